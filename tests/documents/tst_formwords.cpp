/*
 * Fills each printed form of the program with the longest texts its columns allow, prints it to
 * PDF and reads the words back. Each entry of Forms builds one form against the patient and
 * practice that init sets up and returns a Printed. That is either a laid-out page model, which
 * the test writes to PDF itself, or the path of a PDF the form's own print path wrote.
 * everyWordPrintedApart then counts every word of the listed texts among the words pdftotext
 * found, and checks that no two words on a page overlap by more than OverlapMm both ways. Each
 * form runs at font size indexes 0 and 2.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/print/repfunkc.h"
#include "documents/CitologRules.h"
#include "documents/LapaReportFill.h"
#include "documents/NarkoPsihoJournal.h"
#include "documents/dialogAmbMedKarte.h"
#include "documents/dialogCitolog.h"
#include "documents/dialogDEAK.h"
#include "documents/dialogIzraksts.h"
#include "documents/dialogMedIzzina.h"
#include "documents/dialogNarkoPsiho.h"
#include "documents/dialogNosuut.h"
#include "documents/dialogPatoHist.h"
#include "documents/dialogPrintChoose.h"
#include "documents/dialogSlimIzzina.h"
#include "documents/dialogUztriepe.h"
#include "documents/reports/repAmbMedKarte.h"
#include "documents/reports/repCitolog.h"
#include "documents/reports/repDEAK.h"
#include "documents/reports/repDNLReport.h"
#include "documents/reports/repIzraksts.h"
#include "documents/reports/repLapaA.h"
#include "documents/reports/repLapaB.h"
#include "documents/reports/repMedIzzina.h"
#include "documents/reports/repNarkoPsiho.h"
#include "documents/reports/repNarkoPsihoConsent.h"
#include "documents/reports/repNosutijums.h"
#include "documents/reports/repPatoHist.h"
#include "documents/reports/repSlimIzzina.h"
#include "documents/reports/repUztriepe.h"
#include "platform/db/THstmt.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace FormWords {

// A doctor's text as long as its column allows: realistic words with
// Latvian letters, cut at the last whole word within `length` characters.
QString ClinicalText(int length)
{
    // The paragraph ends in a space, so repeated copies join as separate words.
    static const QString paragraph = QStringLiteral(
        "Pacientei trīs nedēļas pastāvīgas galvassāpes, reiboņi un nogurums; asinsspiediens līdz 180/100 mm Hg, "
        "pulss 92 reizes minūtē. Ārstēšanā lietots enalaprils 10 mg divreiz dienā bez būtiska uzlabojuma. Lūdzu "
        "izvērtēt sekundāras hipertensijas iespēju, nieru artēriju stenozi un vairogdziedzera funkciju, precizēt "
        "turpmāko ārstēšanas taktiku un kontroli pēc ārstēšanas, 3 mēnešos. Ģimenē sirds un asinsvadu slimības, "
        "tēvam miokarda infarkts 54 gadu vecumā; smēķē 15 gadus, pēdējā gadā atmetusi. ");
    QString text;
    // The paragraph is repeated until the text reaches the length; any length up to the
    // paragraph's own size takes one copy.
    while (text.size() < length)
        text += paragraph;
    // One character past the length is kept, so a word ending exactly at the limit survives. For
    // 9, left(10) is "Pacientei ", the last space is at 9, and left(9) gives "Pacientei". For 10,
    // left(11) is "Pacientei t" and the cut falls back to the same word.
    text = text.left(length + 1);
    const qsizetype cut = text.lastIndexOf(u' ');
    // If there is no space past index 0, the text is cut hard at the length; trimmed removes any
    // blank left at the ends.
    return text.left(cut > 0 ? cut : length).trimmed();
}

// Three coded diagnoses in one string; forms are given it alone, cut, or followed by clinical
// text.
const QString Diagnosis
    = QStringLiteral("I10 Esenciāla (primāra) hipertensija; E11.9 Insulīnneatkarīgs cukura diabēts bez komplikācijām; "
                     "E78.0 Tīra hiperholesterinēmija");

// What the practice, the doctor and the patient bring to every form: as long
// as their settings and columns allow.
const QString PracticeAddress = QStringLiteral("Brīvības gatve 214 k-3, Purvciems, Rīga, LV-1039, Latvijas Republika");
const QString PracticePhone = QStringLiteral("64112233, 29123456");
const QString PracticeRegNr = QStringLiteral("R-4200123");
const QString PracticeCode = QStringLiteral("420200001");
const QString DoctorFirst = QStringLiteral("Anna-Marija");
const QString DoctorLast = QStringLiteral("Pētersone-Kalniņa");
const QString DoctorSocsec = QStringLiteral("010170-12345");
const QString First = QStringLiteral("Aleksandra Elizabete");
const QString Last = QStringLiteral("Dzērvīte-Jaunzemīte");
const QString Socsec = QStringLiteral("010101-10006");
const QString Address = QStringLiteral("Brīvības gatve 214 k-3 dz. 117, Purvciema apkaime");
const QString City = QStringLiteral("Rīga");
const QString Zip = QStringLiteral("LV-1039");
const QString Employer = QStringLiteral("SIA Ziemeļvidzemes Kokapstrādes Rūpnīca");
const QString Occupation = QStringLiteral("galdniece un montētāja");

// A laid-out form and the texts given to it that it must print whole (the
// texts a form cuts by its own rule are given but not listed).
struct Printed {
    // The rendered pages; left empty when the form printed itself to Pdf.
    PageModel Model;
    QString Pdf; // when the form went through its own print path
    // The words of these texts are counted together, so a word must appear in the PDF as often as
    // all these texts give it.
    QStringList Whole;
};

QStringList HeaderTexts()
{
    // The practice header as the forms are expected to print it from the settings init stores.
    return {PracticeAddress, QStringLiteral("Tālr. ") + PracticePhone,
        PracticeRegNr + QStringLiteral(", kods ") + PracticeCode};
}

QStringList DoctorTexts()
{
    return {DoctorFirst + u' ' + DoctorLast};
}

template <class Form>
void Prepare(Form& form)
{
    // Every form takes the print font size from the settings before it is filled. The practice
    // header is filled only for forms whose name label or address memo is set.
    ApplyPrintFontSize(&form);
    if (form.qrlPracticeName || form.qrmPracticeAddress)
        FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
}

Printed Referral()
{
    TqrNosutijums form;
    Prepare(form);
    // The motive is checked whole; the other clinical texts are given but left out of Whole, since
    // the form may cut them by its own rule.
    const QString motive = ClinicalText(255);
    FillNosutijumsReport(form, CurrentPatientOf(*DM1->setPatient),
        {Diagnosis, ClinicalText(100), motive, ClinicalText(50), QDate(2025, 3, 5)});
    return {form.render(), {},
        HeaderTexts() + DoctorTexts()
            + QStringList{First + u' ' + Last, Socsec, motive, QStringLiteral("1-") + DoctorSocsec}};
}

Printed Izraksts()
{
    TqrIzraksts form;
    Prepare(form);
    // One ticked date stands for all four optional dates of the extract.
    const TIzrakstsDate given{QDate(2025, 3, 1), true};
    const QString office = ClinicalText(100);
    const QString diagnosis = Diagnosis + u' ' + ClinicalText(600);
    const QString description = ClinicalText(900);
    const QString instruction = ClinicalText(650);
    FillIzrakstsReport(form, CurrentPatientOf(*DM1->setPatient),
        {office, given, given, given, given, diagnosis, description, instruction, QDate(2025, 3, 5)});
    return {form.render(), {},
        HeaderTexts() + DoctorTexts()
            + QStringList{office, First + u' ' + Last, Socsec, diagnosis, description, instruction}};
}

Printed MedIzzina()
{
    TqrMedIzzina form;
    ApplyPrintFontSize(&form);
    const TMedIzzinaTexts texts{ClinicalText(100), ClinicalText(255), ClinicalText(255), ClinicalText(255),
        ClinicalText(255), ClinicalText(200), ClinicalText(50), QDate(2025, 3, 10)};
    FillMedIzzinaReport(form, CurrentPatientOf(*DM1->setPatient), texts);
    return {form.render(), {},
        HeaderTexts() + DoctorTexts()
            + QStringList{First + u' ' + Last, Socsec, texts.Kam, texts.Slimibas, texts.Dati, texts.Konsult, texts.Lab,
                texts.Potes, texts.Sledziens}};
}

Printed DEAK()
{
    TqrDEAK form;
    Prepare(form);
    TDEAKTexts texts{ClinicalText(100), QStringLiteral("III"), ClinicalText(700), ClinicalText(650), ClinicalText(650),
        QStringLiteral("145"), ClinicalText(255), ClinicalText(650), ClinicalText(650), ClinicalText(650),
        ClinicalText(255), Diagnosis + u' ' + ClinicalText(120), ClinicalText(255), ClinicalText(255),
        DEAKGrounds().value(5), QDate(2025, 3, 10)};
    FillDEAKReport(form, CurrentPatientOf(*DM1->setPatient), texts);
    return {form.render(), {},
        HeaderTexts() + DoctorTexts()
            + QStringList{First + u' ' + Last, Socsec, Employer, Occupation, texts.ProfChange, texts.History,
                texts.TreatedOut, texts.TreatedIn, texts.Days, texts.Stavoklis, texts.SpecApskate, texts.Rentg,
                texts.Lab, texts.DiagPam, texts.DiagKompl, texts.DiagBlakus, texts.Ground}};
}

Printed SlimIzzina()
{
    TqrSlimIzzina form;
    ApplyPrintFontSize(&form);
    const QString diagnosis = Diagnosis + u' ' + ClinicalText(600);
    const QString contact = ClinicalText(50);
    FillSlimIzzinaReport(form, CurrentPatientOf(*DM1->setPatient),
        {ClinicalText(100), diagnosis, contact, QDate(2025, 3, 3), true, QDate(2025, 3, 7), true, QDate(2025, 3, 10)});
    return {form.render(), {},
        HeaderTexts() + DoctorTexts() + QStringList{First + u' ' + Last, Socsec, diagnosis, contact}};
}

Printed PatoHist()
{
    TqrPatoHist form;
    Prepare(form);
    FillPatoHistReport(form, CurrentPatientOf(*DM1->setPatient),
        {ClinicalText(40), QDate(2025, 3, 4), true, ClinicalText(40), ClinicalText(900), Diagnosis,
            QDateTime(QDate(2025, 3, 4), QTime(10, 30)), QDate(2025, 3, 5)});
    // This form is expected to show only the doctor's last name, not the full name.
    return {form.render(), {}, HeaderTexts() + QStringList{DoctorLast, First + u' ' + Last, Socsec}};
}

Printed Uztriepe()
{
    TqrUztriepe form;
    Prepare(form);
    FillUztriepeReport(form, CurrentPatientOf(*DM1->setPatient),
        {QStringLiteral("123456789"), 255, QDate(2025, 9, 30)});
    return {form.render(), {},
        HeaderTexts() + QStringList{QStringLiteral("UZTRIEPE Nr. 123456789"), First + u' ' + Last}};
}

Printed Citolog()
{
    TqrCitolog form;
    Prepare(form);
    TCitologTexts sheet;
    sheet.Number = QStringLiteral("123456");
    sheet.Referral = CitologReferralKinds().value(1);
    sheet.Preparation = CitologPreparations().value(1);
    // All materials and risk groups are chosen, and each list is expected to print joined by
    // commas.
    sheet.Materials = CitologMaterials();
    sheet.RiskGroups = CitologRiskGroups();
    sheet.Anamnesis = ClinicalText(150);
    // This is cut to 150 characters and may split a word; Whole holds the same cut text, so the
    // split word is what is looked for.
    sheet.Diagnosis = Diagnosis.left(150);
    sheet.LastMenstruation = QDate(2025, 9, 30);
    sheet.HasLastMenstruation = true;
    sheet.Cycle = QStringLiteral("28-30d");
    sheet.CycleDisorders = ClinicalText(60);
    sheet.Menopause = QStringLiteral("12");
    sheet.LeftBreast = true;
    sheet.LastNumber = QStringLiteral("123456");
    sheet.LastDate = QDate(2024, 9, 30);
    sheet.HasLastDate = true;
    sheet.LastResult = ClinicalText(255);
    sheet.Author = CitologAuthors().value(1);
    sheet.Date = QDate(2025, 12, 24);
    sheet.PrintedOn = QDate(2025, 12, 24);
    FillCitologReport(form, CurrentPatientOf(*DM1->setPatient), sheet);
    return {form.render(), {},
        HeaderTexts()
            + QStringList{First + u' ' + Last, Socsec, PatientAddressLine(Address, City, Zip),
                sheet.Materials.join(QStringLiteral(", ")), sheet.RiskGroups.join(QStringLiteral(", ")),
                sheet.Anamnesis, sheet.Diagnosis, sheet.CycleDisorders, sheet.LastResult, sheet.Referral,
                sheet.Preparation, sheet.Author}};
}

Printed NarkoPsiho()
{
    TqrNarkoPsiho form;
    ApplyPrintFontSize(&form);
    const QString ground = ClinicalText(60);
    FillNarkoPsihoReport(form, CurrentPatientOf(*DM1->setPatient), {1, 2, ground, QDate(2025, 6, 9)});
    // On this form the name is expected last name first.
    return {form.render(), {}, {ground, Last + u' ' + First}};
}

Printed NarkoPsihoConsent()
{
    TqrNarkoPsihoConsent form;
    ApplyPrintFontSize(&form);
    const QString ground = ClinicalText(60);
    FillNarkoPsihoConsent(form, CurrentPatientOf(*DM1->setPatient), 0, ground, QDate(2025, 6, 9));
    return {form.render(), {}, {ground, First + u' ' + Last, Socsec}};
}

Printed AmbMedKarte(bool a5)
{
    TqrAmbMedKarte form;
    Prepare(form);
    FillAmbMedKarteReport(form, CurrentPatientOf(*DM1->setPatient),
        {a5, QStringLiteral("12345"), QStringLiteral("A(II) Rh+"), ClinicalText(60), ClinicalText(30), ClinicalText(60),
            ClinicalText(60), ClinicalText(30), ClinicalText(60), ClinicalText(30), ClinicalText(60)});
    return {form.render(), {},
        HeaderTexts() + QStringList{First, Last, Employer, PatientAddressLine(Address, City, Zip)}};
}

template <class Form>
Printed Lapa(TLapaType type)
{
    Form form;
    ApplyPrintFontSize(&form);
    TLapaPrint sheet;
    sheet.Type = type;
    sheet.Continuation = true;
    sheet.TurpType = QStringLiteral("A");
    sheet.TurpNr = QStringLiteral("1234567890");
    sheet.RegNr = QStringLiteral("2147483647");
    sheet.Issued = QDate(2025, 3, 28);
    sheet.Cause = 6;
    sheet.ChildName = QStringLiteral("Pēteris Bērziņš");
    sheet.ChildSocsec = QStringLiteral("010120-20005");
    sheet.FirstDay = QDate(2025, 3, 1);
    sheet.From = QDate(2025, 3, 11);
    sheet.Until = QDate(2025, 3, 27);
    sheet.Future = 1;
    sheet.Notes = ClinicalText(255);
    FillLapaReport(form, CurrentPatientOf(*DM1->setPatient), sheet);
    QStringList whole{First + u' ' + Last, DoctorFirst + u' ' + DoctorLast, PracticeRegNr,
        QStringLiteral("kods ") + PracticeCode};
    // Sheet A is expected to name the employer; sheet B names the child and the patient's address
    // instead.
    whole += type == TLapaType::A ? QStringList{Employer}
                                  : QStringList{sheet.ChildName, PatientAddressLine(Address, City, Zip)};
    return {form.render(), {}, whole};
}

Printed Journal(const QString& pdf)
{
    // The journal reads its rows from the database, so a record for the current patient is
    // inserted before printing.
    const int pacid = DM1->setPatient->FieldByName(QStringLiteral("Pacid"))->AsInteger();
    const QString ground = ClinicalText(60);
    THstmt stmt(DM1->Hdbc1);
    stmt.SetSQL(
        QStringLiteral("INSERT INTO narkopsiho (Pacid, Dat, Tips, Doctips, Pamatojums) VALUES (?, ?, 0, 0, ?)"));
    stmt.BindParam(1, pacid);
    // This date lies inside the month the journal is asked for below.
    stmt.BindParam(2, QStringLiteral("2025-03-05 00:00:00"));
    stmt.BindParam(3, ground);
    stmt.Execute();
    stmt.Close();
    // The journal prints dates in the display format; cleanup sets the same format back after each
    // row.
    SetDisplayDateFormat(QStringLiteral("dd.MM.yyyy"));
    // The next print goes to this file, so the journal takes its own print path and Printed
    // carries the path with no model.
    DocumentPractice::printToPdf(pdf);
    // If printing fails, an empty Printed is returned, with no texts to check.
    if (!PrintNarkoPsihoJournal(*DM1->setReport, QDate(2025, 3, 1), QDate(2025, 3, 31), nullptr))
        return {};
    // The practice name is the one init stores in the settings.
    return {{}, pdf, {Last + u' ' + First, Socsec, Address, CurrentPrintSettings().practiceName, ground}};
}

Printed DNLReport()
{
    const int pacid = DM1->setPatient->FieldByName(QStringLiteral("Pacid"))->AsInteger();
    const QString start = ClinicalText(70);
    const QString end = Diagnosis.left(70);
    const QString notes = ClinicalText(70);
    THstmt stmt(DM1->Hdbc1);
    stmt.SetSQL(
        QStringLiteral("INSERT INTO dnl (Pacid, Dat, Code, Nr, Startdiag, Enddiag, Doc1, Doc2, Datfrom, Datto, Notes)"
                       " VALUES (?, '2025-03-05 00:00:00', 'B', 2147483647, ?, ?, ?, ?, '2025-03-05 00:00:00',"
                       " '2025-03-27 00:00:00', ?)"));
    // Thirty identical rows fill the list with many lines of the longest texts. The one statement
    // is rebound, executed and closed for each row.
    for (int row = 0; row < 30; ++row) {
        stmt.BindParam(1, pacid);
        stmt.BindParam(2, start);
        stmt.BindParam(3, end);
        stmt.BindParam(4, DoctorLast + QStringLiteral(" Ozoliņa"));
        stmt.BindParam(5, DoctorLast + QStringLiteral(" Liepiņa"));
        stmt.BindParam(6, notes);
        stmt.Execute();
        stmt.Close();
    }
    // The report reads the rows dated within March 2025 through the connection.
    TqrDNLReport report(DM1->Hdbc1, QDate(2025, 3, 1), QDate(2025, 3, 31));
    ApplyPrintFontSize(&report);
    return {report.render(), {},
        {First + u' ' + Last, Address + u' ' + City, Employer + u' ' + Occupation, start, end,
            DoctorLast + QStringLiteral(" Ozoliņa"), DoctorLast + QStringLiteral(" Liepiņa"), notes}};
}

Printed Anamnesis(const QString& pdf)
{
    const int pacid = DM1->setPatient->FieldByName(QStringLiteral("Pacid"))->AsInteger();
    const QString answer = ClinicalText(250);
    const QString question = QStringLiteral("Kādas hroniskas slimības ir bijušas, kādas operācijas veiktas un kad?");
    THstmt stmt(DM1->Hdbc1);
    // The question is stored as history field S1 and the answer under the same column of the
    // patient's history, so the printout can pair them.
    stmt.SetSQL(QStringLiteral("INSERT INTO temp_resource (Type, Name, Des) VALUES ('history_fields', 'S1', ?)"));
    stmt.BindParam(1, question);
    stmt.Execute();
    stmt.Close();
    stmt.SetSQL(QStringLiteral("INSERT INTO history (Pacid, S1) VALUES (?, ?)"));
    stmt.BindParam(1, pacid);
    stmt.BindParam(2, answer);
    stmt.Execute();
    stmt.Close();
    TfmDlgRepChoose dialog(*DM1);
    dialog.show();
    // Only the history is ticked; the words expected back are those of the question and the
    // answer.
    dialog.cbPatientName->setChecked(false);
    dialog.cbHistory->setChecked(true);
    DocumentPractice::printToPdf(pdf);
    // The click prints into the file set by printToPdf just before.
    dialog.btPrint->click();
    return {{}, pdf, {question, answer}};
}

struct FormCase {
    const char* Name;
    // Takes the PDF path; forms that render a model ignore it.
    std::function<Printed(const QString& pdf)> Print;
};

// Adapts a form function that takes no arguments to the FormCase signature by dropping the path.
template <Printed (*Render)()>
Printed Laid(const QString&)
{
    return Render();
}

// The position in this array is the form index that the data rows store; each entry yields two
// rows.
const FormCase Forms[] = {
    {"referral 028/u", Laid<Referral>},
    {"discharge extract 027/u", Laid<Izraksts>},
    {"medical certificate 086/u-99", Laid<MedIzzina>},
    {"disability-commission referral 088/u", Laid<DEAK>},
    {"sick certificate 095/u", Laid<SlimIzzina>},
    {"pathohistology referral 014/u", Laid<PatoHist>},
    {"smear referral 218/u", Laid<Uztriepe>},
    {"cytology referral 203/u", Laid<Citolog>},
    {"register request, annex 2", Laid<NarkoPsiho>},
    {"register consent, annex 9", Laid<NarkoPsihoConsent>},
    {"register journal, annex 8", Journal},
    {"outpatient card 025/u on A4", [](const QString&) { return AmbMedKarte(false); }},
    {"outpatient card 025/u on A5", [](const QString&) { return AmbMedKarte(true); }},
    {"sick-leave sheet A", [](const QString&) { return Lapa<TqrLapaA>(TLapaType::A); }},
    {"sick-leave sheet B", [](const QString&) { return Lapa<TqrLapaB>(TLapaType::B); }},
    {"sick-leave sheet list", Laid<DNLReport>},
    {"record printout, anamnesis", Anamnesis},
};

// Two printed words whose boxes share more than this each way lie on each
// other (pdftotext's boxes of neighbouring lines may touch).
constexpr double OverlapMm = 0.3;

// A word as it is compared: without the commas a list puts after it.
QString Bare(QString word)
{
    // Strips every trailing comma: "Rīga," and "Rīga,," both become "Rīga", and a word made only
    // of commas becomes empty.
    while (word.endsWith(u','))
        word.chop(1);
    return word;
}

QStringList WordsOf(const QString& text)
{
    QStringList words;
    // Splits on any run of whitespace, line breaks included, and drops empty parts, so multi-line
    // texts compare word by word.
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        words.append(Bare(word));
    return words;
}

} // namespace FormWords

// Every form at the default and the large print size, filled with texts as
// long as their columns allow, printed to PDF and read back by pdftotext:
// every word given to the form is printed (where the form's own rule does
// not cut the field), and no printed word lies on another.
class FormWordsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyWordPrintedApart_data();
    void everyWordPrintedApart();

private:
    // A practice made afresh in init and dropped in cleanup; its folder holds the PDFs of each
    // row.
    std::unique_ptr<DocumentPractice> m_practice;
};

void FormWordsTest::init()
{
    using namespace FormWords;
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    SetProgramFolder(m_practice->path(QString()));
    CurrentUser = QStringLiteral("anna");
    // Every practice and doctor setting is filled with the long values the forms must print whole.
    PrintSettings& s = m_practice->Settings;
    s.practiceName = QStringLiteral("Ģimenes ārstes Annas-Marijas Pētersones-Kalniņas prakse \"Veselība\"");
    s.practiceAddress = PracticeAddress;
    s.practicePhone = PracticePhone;
    s.practiceRegNr = PracticeRegNr;
    s.practiceCode = PracticeCode;
    s.doctorFirst = DoctorFirst;
    s.doctorLast = DoctorLast;
    s.doctorSocsec = DoctorSocsec;
    s.doctorSpecName = QStringLiteral("ģimenes ārsts");
    const int pacid = m_practice->addPatient(First, Last, Socsec, Address, City, Zip);
    // The employer, occupation and other patient fields that addPatient does not take are set
    // afterwards by an update.
    m_practice->exec("UPDATE patient SET Emp = ?, Occup = ?, Sex = 'siev', Dat = '1971-05-04 00:00:00',"
                     " Phone = '64212345', Mobphone = '29876543' WHERE Pacid = ?",
        {Employer, Occupation, pacid});
    // Makes the patient current; every form reads it through DM1->setPatient.
    m_practice->showPatient(pacid);
}

void FormWordsTest::cleanup()
{
    // The journal case changes the display date format, so it is set back here before the next
    // row.
    SetDisplayDateFormat(QStringLiteral("dd.MM.yyyy"));
    CurrentUser.clear();
    m_practice.reset();
}

void FormWordsTest::everyWordPrintedApart_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("fontSizeIndex");
    // Each form runs at font size indexes 0 and 2, so 17 forms give 34 rows.
    for (int f = 0; f < int(std::size(FormWords::Forms)); ++f)
        for (const auto& [size, name] : {std::pair{0, "Mazs"}, std::pair{2, "Liels"}})
            QTest::addRow("%s, %s", FormWords::Forms[f].Name, name) << f << size;
}

void FormWordsTest::everyWordPrintedApart()
{
    using namespace FormWords;
    QFETCH(int, form);
    QFETCH(int, fontSizeIndex);
    // This is set before printing, since each form applies the print font size while it is built.
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    const QString pdf = m_practice->path(QStringLiteral("form.pdf"));
    // Removes any file left from an earlier row, so only a file this row writes can be read back.
    QFile::remove(pdf);
    const Printed printed = FormWords::Forms[form].Print(pdf);
    // Forms that printed themselves have already written the PDF; the others are written from
    // their model here.
    if (printed.Pdf.isEmpty())
        QVERIFY(ReportOutput::writePdf(printed.Model, pdf, QStringLiteral("form")));
    // Keeps a named copy for each form and size, for looking at by eye.
    DocumentPractice::keepForLooking(pdf, QStringLiteral("words-%1-%2").arg(form).arg(fontSizeIndex));
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(pdf);
    QVERIFY(!words.isEmpty());

    // Every word given, as often as it was given.
    QHash<QString, int> printedCount;
    for (const TestSupport::PdfWord& word : words)
        ++printedCount[Bare(word.text)];
    QHash<QString, int> givenCount;
    QStringList missing;
    for (const QString& text : printed.Whole) {
        for (const QString& word : WordsOf(text)) {
            // A word given n times must be printed at least n times. A word listed twice but found
            // once is reported at its second occurrence. Printed words that were not given are not
            // checked.
            if (++givenCount[word] > printedCount.value(word))
                missing.append(QStringLiteral("\"%1\" of \"%2\"").arg(word, text.left(60)));
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not printed: ") + missing.join(QStringLiteral("; "))));

    // No printed word on another.
    QStringList overlaps;
    // Every pair of words on the same page is compared once.
    for (int i = 0; i < words.size(); ++i) {
        for (int j = i + 1; j < words.size(); ++j) {
            if (words[i].page != words[j].page)
                continue;
            const QRectF common = words[i].mm.intersected(words[j].mm);
            // Both the width and the height of the shared area must exceed the limit. For example,
            // boxes that share 0.5 mm across but only 0.1 mm down pass as touching lines.
            if (common.width() > OverlapMm && common.height() > OverlapMm)
                overlaps.append(QStringLiteral("page %1: \"%2\" on \"%3\"")
                                    .arg(words[i].page + 1)
                                    .arg(words[i].text, words[j].text));
        }
    }
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join('\n')));
}

ORDIVALE_TEST(FormWordsTest)
#include "tst_formwords.moc"
