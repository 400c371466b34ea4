/*
 * Renders every printed document form at each of three print font sizes, filled with usual and
 * with overlong texts. Each resulting PageModel is checked with LayoutCheck for text outside its
 * place, overlapping text and, for usual texts, text that was cut. Each renderer follows the same
 * order: create the report, apply the print font size, fill the practice header where the form has
 * one, fill it from the current patient with the Filling's texts, and return render(). everyForm
 * changes the practice settings and, for long texts, makes a long-named patient current before
 * rendering, because the renderers read DM1's current patient. A second test checks that a
 * caption's text continued into the memo below sits exactly one line height lower.
 */
#include "core/data/datamod.h"
#include "core/print/repfunkc.h"
#include "documents/CitologRules.h"
#include "documents/LapaReportFill.h"
#include "documents/dialogAmbMedKarte.h"
#include "documents/dialogCitolog.h"
#include "documents/dialogDEAK.h"
#include "documents/dialogIzraksts.h"
#include "documents/dialogMedIzzina.h"
#include "documents/dialogNarkoPsiho.h"
#include "documents/dialogNosuut.h"
#include "documents/dialogPatoHist.h"
#include "documents/dialogSlimIzzina.h"
#include "documents/dialogUztriepe.h"
#include "documents/reports/repAmbMedKarte.h"
#include "documents/reports/repCitolog.h"
#include "documents/reports/repDEAK.h"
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
#include "platform/report/LayoutCheck.h"
#include "platform/report/TextMeasure.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace {

// How full a form is filled: as a doctor usually fills it, or with the
// longest texts a doctor might give.
enum class Filling { Usual, Long };

// One long sentence. Long filling repeats it twice in every free-text field, so each field
// overflows the place it is given.
const QString LongWords = QStringLiteral(
    "Pacientam trīs nedēļas pastāvīgas galvassāpes un reiboņi, asinsspiediens līdz 180/100, lūdzu izvērtēt "
    "sekundāras hipertensijas iespēju un precizēt turpmāko ārstēšanas taktiku, ieskaitot medikamentu korekciju");

// Usual filling returns the given UTF-8 text; Long filling ignores it and returns the doubled
// LongWords.
QString texts(Filling filling, const char* usual)
{
    return filling == Filling::Usual ? QString::fromUtf8(usual) : LongWords + QStringLiteral(" ") + LongWords;
}

// One printed form of the program, filled and laid out.
using FormRenderer = std::function<PageModel(Filling)>;

// A form under test; most name the patient by the personal code on every
// page, a few (the smear referral) by the name alone.
struct FormCase {
    const char* Name;
    FormRenderer Render;
    // False means each page must contain the patient's name rather than the digits of the personal
    // code.
    bool NamesByCode = true;
};

PageModel referral(Filling filling)
{
    TqrNosutijums form;
    // The font size is applied before filling, the same order as in every other renderer.
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    // CurrentPatientOf reads whichever patient is current in setPatient. In long-text rows that is
    // the patient everyForm adds and shows.
    FillNosutijumsReport(form, CurrentPatientOf(*DM1->setPatient),
        {texts(filling, "Hipertensija (I10)"), texts(filling, "Kardiologs"), texts(filling, "Konsultācija"),
            texts(filling, "NVD"), QDate(2024, 3, 5)});
    return form.render();
}

TLapaPrint lapaSheet(Filling filling, TLapaType type)
{
    TLapaPrint sheet;
    sheet.Type = type;
    sheet.Continuation = true;
    sheet.TurpType = QStringLiteral("A");
    // Long filling uses the widest numbers: ten digits here, and 2147483647, the largest 32-bit
    // int, for the registration number.
    sheet.TurpNr = filling == Filling::Usual ? QStringLiteral("123") : QStringLiteral("1234567890");
    sheet.RegNr = filling == Filling::Usual ? QStringLiteral("15") : QStringLiteral("2147483647");
    sheet.Issued = QDate(2025, 3, 28);
    sheet.Cause = 6;
    sheet.ChildName = texts(filling, "Pēteris Bērziņš");
    sheet.ChildSocsec = QStringLiteral("010120-20005");
    sheet.FirstDay = QDate(2025, 3, 1);
    sheet.From = QDate(2025, 3, 11);
    sheet.Until = QDate(2025, 3, 27);
    sheet.Future = 1;
    sheet.Notes = texts(filling, "Nosūtīts pie kardiologa");
    return sheet;
}

// Both sick-leave sheets share the same sheet data and fill call; only the report class and the
// type differ.
template <class Form>
PageModel lapa(Filling filling, TLapaType type)
{
    Form form;
    ApplyPrintFontSize(&form);
    FillLapaReport(form, CurrentPatientOf(*DM1->setPatient), lapaSheet(filling, type));
    return form.render();
}

PageModel izraksts(Filling filling)
{
    TqrIzraksts form;
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    // One date with its flag, used for all four date fields of the extract.
    const TIzrakstsDate given{QDate(2025, 3, 1), true};
    FillIzrakstsReport(form, CurrentPatientOf(*DM1->setPatient),
        {texts(filling, "Valmieras slimnīca"), given, given, given, given, texts(filling, "Pneimonija"),
            texts(filling, "Slimo kopš 1. marta."), texts(filling, "Kontrole pēc nedēļas."), QDate(2025, 3, 5)});
    return form.render();
}

PageModel slimIzzina(Filling filling)
{
    TqrSlimIzzina form;
    ApplyPrintFontSize(&form);
    FillSlimIzzinaReport(form, CurrentPatientOf(*DM1->setPatient),
        {texts(filling, "Valmieras Pārgaujas ģimnāzija"), texts(filling, "Vējbakas"), texts(filling, "ar brāli"),
            QDate(2025, 3, 3), true, QDate(2025, 3, 7), true, QDate(2025, 3, 10)});
    return form.render();
}

PageModel medIzzina(Filling filling)
{
    TqrMedIzzina form;
    ApplyPrintFontSize(&form);
    FillMedIzzinaReport(form, CurrentPatientOf(*DM1->setPatient),
        {texts(filling, "Cēsu tehnikums"), texts(filling, "Vējbakas"), texts(filling, "Vesels"),
            texts(filling, "Okulists"), texts(filling, "01.02.2024  CRO  < 5"), texts(filling, "10.03.2015  MMR"),
            texts(filling, "Var mācīties"), QDate(2025, 3, 10)});
    return form.render();
}

PageModel deak(Filling filling)
{
    TqrDEAK form;
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    FillDEAKReport(form, CurrentPatientOf(*DM1->setPatient),
        {texts(filling, "Pārcelts uz vieglāku darbu"), QStringLiteral("III"), texts(filling, "Slimo kopš 2019."),
            texts(filling, "Fizioterapija"), texts(filling, "Stacionārā"), QStringLiteral("45"),
            texts(filling, "M17 Gonartroze"), texts(filling, "Gaita klibojoša"), texts(filling, "Ortopēds"),
            texts(filling, "RTG"), texts(filling, "Norma"), texts(filling, "M17.0 Gonartroze"),
            texts(filling, "Kontraktūra"), texts(filling, "Hipertensija"), DEAKGrounds().value(5), QDate(2025, 3, 10)});
    return form.render();
}

PageModel patoHist(Filling filling)
{
    TqrPatoHist form;
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    FillPatoHistReport(form, CurrentPatientOf(*DM1->setPatient),
        {texts(filling, "Ķirurģijas"), QDate(2025, 3, 4), true, texts(filling, "1 - āda, 1 objekts"),
            texts(filling, "Veidojums ādā, aug."), texts(filling, "Ādas veidojums (D48.5)"),
            QDateTime(QDate(2025, 3, 4), QTime(10, 30)), QDate(2025, 3, 5)});
    return form.render();
}

PageModel uztriepe(Filling filling)
{
    TqrUztriepe form;
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    FillUztriepeReport(form, CurrentPatientOf(*DM1->setPatient),
        {filling == Filling::Usual ? QStringLiteral("12") : QStringLiteral("123456789"), 255, QDate(2025, 9, 30)});
    return form.render();
}

PageModel citolog(Filling filling)
{
    TqrCitolog form;
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    TCitologTexts sheet;
    // Long filling ticks every material and risk group and uses the longest numbers. Usual filling
    // takes the first two materials and only the third risk group (mid(2, 1)).
    const bool all = filling == Filling::Long;
    sheet.Number = all ? QStringLiteral("123456") : QStringLiteral("3");
    sheet.Referral = CitologReferralKinds().value(1);
    sheet.Preparation = CitologPreparations().value(1);
    sheet.Materials = all ? CitologMaterials() : CitologMaterials().mid(0, 2);
    sheet.RiskGroups = all ? CitologRiskGroups() : CitologRiskGroups().mid(2, 1);
    sheet.Anamnesis = texts(filling, "Dzemdības 2x");
    sheet.Diagnosis = texts(filling, "Cervicīts");
    sheet.LastMenstruation = QDate(2025, 9, 30);
    sheet.HasLastMenstruation = true;
    sheet.Cycle = all ? QStringLiteral("28-30d") : QStringLiteral("28");
    sheet.CycleDisorders = texts(filling, "nav");
    sheet.Menopause = QStringLiteral("12");
    sheet.LeftBreast = true;
    sheet.LastNumber = all ? QStringLiteral("123456") : QStringLiteral("2");
    sheet.LastDate = QDate(2024, 9, 30);
    sheet.HasLastDate = true;
    sheet.LastResult = texts(filling, "Norma");
    sheet.Author = CitologAuthors().value(1);
    sheet.Date = QDate(2025, 12, 24);
    sheet.PrintedOn = QDate(2025, 12, 24);
    FillCitologReport(form, CurrentPatientOf(*DM1->setPatient), sheet);
    return form.render();
}

PageModel narkoPsiho(Filling filling)
{
    TqrNarkoPsiho form;
    ApplyPrintFontSize(&form);
    FillNarkoPsihoReport(form, CurrentPatientOf(*DM1->setPatient),
        {1, 2, texts(filling, "autovadītāja veselības pārbaude"), QDate(2025, 6, 9)});
    return form.render();
}

PageModel narkoPsihoConsent(Filling filling)
{
    TqrNarkoPsihoConsent form;
    ApplyPrintFontSize(&form);
    FillNarkoPsihoConsent(form, CurrentPatientOf(*DM1->setPatient), 0, texts(filling, "autovadītāja"),
        QDate(2025, 6, 9));
    return form.render();
}

PageModel ambMedKarte(Filling filling, bool a5)
{
    TqrAmbMedKarte form;
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    FillAmbMedKarteReport(form, CurrentPatientOf(*DM1->setPatient),
        {a5, texts(filling, "12345"), texts(filling, "A(II) Rh+"), texts(filling, "Penicilīns"),
            texts(filling, "nātrene"), texts(filling, "2010. g., 2 devas"), texts(filling, "01.09.2011 MMR"),
            texts(filling, "nav"), texts(filling, "2015. g. apendektomija"), texts(filling, "nav"),
            texts(filling, "Vējbakas")});
    return form.render();
}

// The array index is the form number in everyForm's rows. The smear referral is the only entry
// that names the patient without the personal code.
const FormCase Forms[] = {
    {"outpatient card 025/u on A4", [](Filling f) { return ambMedKarte(f, false); }},
    {"outpatient card 025/u on A5", [](Filling f) { return ambMedKarte(f, true); }},
    {"register request, annex 2", narkoPsiho},
    {"register consent, annex 9", narkoPsihoConsent},
    {"cytology referral 203/u", citolog},
    {"smear referral 218/u", uztriepe, false},
    {"disability-commission referral 088/u", deak},
    {"pathohistology referral 014/u", patoHist},
    {"medical certificate 086/u-99", medIzzina},
    {"sick certificate 095/u", slimIzzina},
    {"discharge extract 027/u", izraksts},
    {"referral 028/u", referral},
    {"sick-leave sheet A", [](Filling f) { return lapa<TqrLapaA>(f, TLapaType::A); }},
    {"sick-leave sheet B", [](Filling f) { return lapa<TqrLapaB>(f, TLapaType::B); }},
};

} // namespace

// Every document form at every print size: nothing is drawn outside its
// label or outside the printable part of the paper, no text is drawn over
// another, every page names the patient; filled as usual, no form text and
// no value is cut.
class FormLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyForm_data();
    void everyForm();
    void continuationFollowsOnTheNextLine_data();
    void continuationFollowsOnTheNextLine();

private:
    std::unique_ptr<DocumentPractice> m_practice;
};

void FormLayoutsTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
}

void FormLayoutsTest::cleanup()
{
    m_practice.reset();
}

void FormLayoutsTest::everyForm_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("fontSizeIndex");
    QTest::addColumn<bool>("longTexts");
    const char* const sizes[] = {"Mazs", "Vidējs", "Liels"};
    // 14 forms, 3 sizes and 2 fillings give 84 rows. Each row name joins the form name, the size
    // name and the filling.
    for (int f = 0; f < int(std::size(Forms)); ++f)
        for (int size = 0; size < 3; ++size)
            for (bool longTexts : {false, true})
                QTest::addRow("%s, %s, %s", Forms[f].Name, sizes[size], longTexts ? "long texts" : "usual texts")
                    << f << size << longTexts;
}

void FormLayoutsTest::everyForm()
{
    QFETCH(int, form);
    QFETCH(int, fontSizeIndex);
    QFETCH(bool, longTexts);
    // Settings are set before rendering. The phone and the two codes are fixed so the header
    // prints the same values in every row.
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    m_practice->Settings.practicePhone = QStringLiteral("64112233");
    m_practice->Settings.practiceRegNr = QStringLiteral("R-4200123");
    m_practice->Settings.practiceCode = QStringLiteral("420200001");
    if (longTexts) {
        // Long practice and doctor texts push the header's lines and signatures to their widest.
        m_practice->Settings.practiceName = QStringLiteral("Ģimenes ārstes Annas-Marijas Pētersones-Kalniņas prakse");
        // An address of three header lines: what stands under the header moves down.
        m_practice->Settings.practiceAddress
            = QStringLiteral("Brīvības gatve 214 k-3, Purvciems, Rīga, LV-1039, Latvijas Republika");
        m_practice->Settings.doctorFirst = QStringLiteral("Anna-Marija Kristīne");
        m_practice->Settings.doctorLast = QStringLiteral("Pētersone-Kalniņa-Vītoliņa");
        m_practice->Settings.doctorSpecName = QStringLiteral("ģimenes ārsts, internists un kardiologs");
        // A patient whose name and address are longer than the usual one. showPatient makes it
        // current, so the renderer below fills it in.
        const int pacid = m_practice->addPatient(QStringLiteral("Aleksandra Marija Elizabete"),
            QStringLiteral("Dzērvīte-Jaunzeme-Ozoliņa-Bērziņa"), QStringLiteral("010101-10006"),
            QStringLiteral("Brīvības gatve 214 k-3 dz. 117"), QStringLiteral("Rīga"), QStringLiteral("LV-1039"));
        m_practice->showPatient(pacid);
    }
    const PageModel model = Forms[form].Render(longTexts ? Filling::Long : Filling::Usual);
    QVERIFY(!model.isEmpty());
    // Outside and overlap faults are checked for every row. Cut texts are checked only for usual
    // filling, since long filling is meant to overflow.
    const QStringList faults = LayoutCheck::outsideFaults(model) + LayoutCheck::overlapFaults(model)
        + (longTexts ? QStringList() : LayoutCheck::cutTexts(model));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // Every page says whose document it is.
    // (the sick-leave sheets give the personal code one digit per box)
    const QString digits = longTexts ? QStringLiteral("01010110006") : QStringLiteral("31019912344");
    // (a name too long for its place is cut at the place's edge)
    const QString name = longTexts ? QStringLiteral("Aleksandra Marija Elizabete") : QStringLiteral("Jānis Bērziņš");
    // Every page is checked, not only the first. With NamesByCode, all non-digits are stripped
    // from the page text. "010101-10006" therefore matches as 01010110006, whether printed in one
    // piece or one digit per box.
    for (int page = 0; page < model.pages.size(); ++page) {
        const QString text = model.pages[page].lineTexts().join(' ');
        QVERIFY2(Forms[form].NamesByCode ? QString(text).remove(QRegularExpression("\\D")).contains(digits)
                                         : text.contains(name),
            qPrintable(QStringLiteral("page %1").arg(page + 1)));
    }
}

namespace {

// A text flowed beside its caption and continued in the memo below: the
// printed form, the last line beside the caption, the memo's first line and
// the memo's line height.
struct Continued {
    PageModel Model;
    QString LastLine;
    QString MemoFirst;
    // In millimetres, from TextMeasure for the memo's font.
    double LineHeight = 0;
};

Continued continued(QrReport& form, const QrLabel* lastLine, const QrLabel* memo)
{
    // MemoFirst is the memo caption's first line after wrapping at the memo's width. value(0)
    // yields an empty string when nothing wraps, which the test rejects.
    return {form.render(), lastLine->caption().trimmed(),
        TextMeasure::wrapText(memo->caption(), memo->font(), memo->width()).value(0),
        TextMeasure::lineHeightMm(memo->font())};
}

using ContinuedForm = std::function<Continued()>;

// Four forms, each with LongWords in the one field that flows from a caption into a memo. Their
// order matches the row names in continuationFollowsOnTheNextLine_data.
const ContinuedForm ContinuedForms[] = {
    [] {
        TqrNosutijums form;
        ApplyPrintFontSize(&form);
        FillNosutijumsReport(form, CurrentPatientOf(*DM1->setPatient),
            {"I10", "Kardiologs", LongWords, "NVD", QDate(2024, 3, 5)});
        return continued(form, form.qrlMotive, form.qrmMotive);
    },
    [] {
        TqrDEAK form;
        ApplyPrintFontSize(&form);
        // All other DEAK texts stay default; only History is long, and it continues through
        // Items[1].
        TDEAKTexts texts;
        texts.History = LongWords;
        FillDEAKReport(form, CurrentPatientOf(*DM1->setPatient), texts);
        return continued(form, form.Items[1].Line, form.Items[1].More);
    },
    [] {
        TqrMedIzzina form;
        ApplyPrintFontSize(&form);
        TMedIzzinaTexts texts;
        texts.Dati = LongWords;
        FillMedIzzinaReport(form, CurrentPatientOf(*DM1->setPatient), texts);
        return continued(form, form.Items[1].Line2, form.Items[1].More);
    },
    [] {
        TqrSlimIzzina form;
        ApplyPrintFontSize(&form);
        FillSlimIzzinaReport(form, CurrentPatientOf(*DM1->setPatient),
            {"Skola", LongWords, "nav", QDate(), false, QDate(), false, QDate(2025, 3, 10)});
        return continued(form, form.qrlDiag, form.qrmDiag);
    },
};

} // namespace

void FormLayoutsTest::continuationFollowsOnTheNextLine_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("fontSizeIndex");
    const char* const names[]
        = {"referral reason", "commission item 9", "certificate item 8", "sick certificate diagnosis"};
    for (int f = 0; f < int(std::size(ContinuedForms)); ++f)
        for (int size : {0, 2})
            QTest::addRow("%s, size %d", names[f], size) << f << size;
}

// The memo's first line stands one line below the last line beside the
// caption, as the next line of a paragraph does.
void FormLayoutsTest::continuationFollowsOnTheNextLine()
{
    QFETCH(int, form);
    QFETCH(int, fontSizeIndex);
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    const Continued printed = ContinuedForms[form]();
    QVERIFY(!printed.LastLine.isEmpty() && !printed.MemoFirst.isEmpty());
    // -1 marks a position not found. The check after the loop demands both positions be found.
    double lineTop = -1;
    double memoTop = -1;
    for (const PageText& text : printed.Model.pages.first().texts) {
        // lineTop keeps the last text matching LastLine, while memoTop keeps only the first text
        // matching MemoFirst.
        if (text.text.trimmed() == printed.LastLine)
            lineTop = text.rect.top();
        if (text.text == printed.MemoFirst && memoTop < 0)
            memoTop = text.rect.top();
    }
    QVERIFY(lineTop > 0 && memoTop > 0);
    // The gap must equal one line height within 0.05 mm. With a 4.2 mm line, for example, the memo
    // must start between 4.15 and 4.25 mm below the last caption line.
    QVERIFY2(qAbs(memoTop - lineTop - printed.LineHeight) < 0.05,
        qPrintable(QStringLiteral("%1 mm below, a line is %2 mm").arg(memoTop - lineTop).arg(printed.LineHeight)));
}

ORDIVALE_TEST(FormLayoutsTest)
#include "tst_formlayouts.moc"
