/*
 * Tests the patient-record printout end to end. Each test writes rows into the practice database
 * through DocumentPractice and sets the section boxes of TfmDlgRepChoose, mostly through chooser.
 * It then either prints with the print button into a PDF, whose text lines and word boxes are read
 * back, or catches the preview's PageModel through ReportOutput::setPreviewStep. init fills the
 * patient row and shows that patient before every test. cleanup puts back the display date format
 * and the user that some tests change. printed arranges the PDF target before it clicks print,
 * because the click itself runs the printing.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "documents/dialogPrintChoose.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The dialog as the print command shows it, with only the named section
// boxes ticked.
std::unique_ptr<TfmDlgRepChoose> chooser(const QStringList& ticked)
{
    // The dialog is shown first, as the print command shows it, and only then are its boxes
    // overridden.
    auto dialog = std::make_unique<TfmDlgRepChoose>(*DM1);
    dialog->show();
    // Check boxes that are children of either date picker are skipped, so the period stays as the
    // dialog set it unless a test uses tickDate. Every other box is ticked only if its object name
    // is in the list. An empty list therefore unticks all of them, including the name box that is
    // ticked by default.
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        if (box->parent() != dialog->dtpFrom && box->parent() != dialog->dtpTo)
            box->setChecked(ticked.contains(box->objectName()));
    return dialog;
}

// The picker is checked before its date is set, because periodBounds leaves an unchecked picker to
// mean no bound on that side.
void tickDate(TMyDateTimePicker* picker, const QDate& date)
{
    picker->setChecked(true);
    picker->setDate(date);
}

} // namespace

// The patient-record printout: the chooser's boxes, period, paper and start
// height, through the PDF its print button really prints.
class RecordPrintoutTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before and cleanup after each test function, and again for each data row.
    // Every row therefore starts from a fresh practice.
    void init();
    void cleanup();
    void onlyTheNameIsOneLine();
    void onlyInsurancePrintsItsBlockAlone();
    void periodBounds_data();
    void periodBounds();
    void optionalLinesFollowTheirBoxes_data();
    void optionalLinesFollowTheirBoxes();
    void everySectionReadsBack();
    void layoutAtEveryPrintSize_data();
    void layoutAtEveryPrintSize();
    void paymentSumsToTheCent();
    void largePaymentsPrintUngrouped();
    void startHeight_data();
    void startHeight();
    void anamnesisQuestionsAndSecondLines();
    void writtenAnswerAcrossThePage();
    void noAnamnesisNoSection();
    void datesKeepTheirFormWhateverTheDisplayFormat();
    void paperChoiceIsOfferedAgain();
    void cancelledSetupPrintsNothing();

private:
    // Prints with the dialog's print button; the PDF's lines.
    QStringList printed(TfmDlgRepChoose& dialog, const QString& name = QStringLiteral("record"));
    // The single PDF path that every print in a test overwrites.
    QString m_pdf;
    // Recreated by init for each test and released in cleanup.
    std::unique_ptr<DocumentPractice> m_practice;
};

void RecordPrintoutTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    // Points the program folder at the practice's root path, so that whatever the program keeps
    // there is kept inside the practice.
    SetProgramFolder(m_practice->path(QString()));
    // The user name decides the registry section under which the paper choice is stored, as
    // paperChoiceIsOfferedAgain reads it back from Users\<user>\Print.
    CurrentUser = QStringLiteral("anna");
    m_pdf = m_practice->path(QStringLiteral("record.pdf"));
    // Fills in the patient fields that the insurance and info blocks print. Secondary group and
    // valid-until are left empty, so those captions print without a value.
    m_practice->exec("UPDATE patient SET Dat = '1999-01-31 00:00:00', Phone = '64212345', Picomp = 'BTA',"
                     " Pgroup = 'G7', Ppolicyid = 'P-100', Pinsured = 'Jānis Bērziņš', Phlong = '2010-12-31 00:00:00',"
                     " Sicomp = 'Ergo', Occup = 'skolotājs', Emp = 'Valmieras skola', Spname = 'Anna' WHERE Pacid = ?",
        {m_practice->Pacid});
    // The patient is shown after the update, so the printouts read the values just written.
    m_practice->showPatient(m_practice->Pacid);
}

void RecordPrintoutTest::cleanup()
{
    // Resets the format that datesKeepTheirFormWhateverTheDisplayFormat changes, so later tests
    // print and show dd.MM.yyyy again.
    SetDisplayDateFormat(QStringLiteral("dd.MM.yyyy"));
    CurrentUser.clear();
    m_practice.reset();
}

QStringList RecordPrintoutTest::printed(TfmDlgRepChoose& dialog, const QString& name)
{
    // The old file is removed first, so a print that writes nothing cannot pass by reading the
    // previous test's PDF.
    QFile::remove(m_pdf);
    // The PDF target has to be arranged before the click, since the print runs inside the click.
    DocumentPractice::printToPdf(m_pdf);
    dialog.btPrint->click();
    // Keeps a copy under the given name, so a failing printout can be looked at afterwards.
    DocumentPractice::keepForLooking(m_pdf, name);
    return TestSupport::pdfLines(m_pdf);
}

void RecordPrintoutTest::onlyTheNameIsOneLine()
{
    // Built directly rather than through chooser, so the default ticks are seen untouched.
    auto dialog = std::make_unique<TfmDlgRepChoose>(*DM1);
    dialog->show();
    // Ticked by default, alone.
    QVERIFY(dialog->cbPatientName->isChecked());
    for (QCheckBox* box : {dialog->cbPatient, dialog->cbCheckup, dialog->cbHistory, dialog->cbAccount})
        QVERIFY(!box->isChecked());
    // Exactly one line is expected, so any other section printing by default would fail here.
    QCOMPARE(printed(*dialog), QStringList{QStringLiteral("Pacients: Jānis Bērziņš")});
    // The dialog stays for another print.
    QVERIFY(dialog->isVisible());
}

void RecordPrintoutTest::onlyInsurancePrintsItsBlockAlone()
{
    // chooser also unticks the default name box, so the insurance block has to start the printout
    // on its own.
    const auto dialog = chooser({"cbInsurance"});
    const QStringList lines = printed(*dialog, QStringLiteral("record-insurance"));
    QCOMPARE(lines.value(0), QStringLiteral("Apdrošināšana:"));
    QVERIFY(lines.contains(QStringLiteral("Primārā sab.: BTA Sekundārā sab.: Ergo")));
    QVERIFY(lines.contains(QStringLiteral("Grupas #: G7 Grupas #:")));
    QVERIFY(lines.contains(QStringLiteral("Līdz: 31.12.2010 Līdz:")));
    // No line of the patient, personal-code or work blocks may appear anywhere in the printout.
    for (const QString& line : lines)
        for (const char* other : {"Pacients:", "Personas kods:", "Darbs:", "Profesija:"})
            QVERIFY2(!line.startsWith(QLatin1String(other)), qPrintable(line));
}

// Two check-ups, on 5 March and 10 April 2009. An invalid QDate means that bound stays unticked.
void RecordPrintoutTest::periodBounds_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("checkups");

    const QDate march(2009, 3, 5);
    const QDate april(2009, 4, 10);
    QTest::newRow("no bounds") << QDate() << QDate() << QStringList{"Apskate # 1", "Apskate # 2"};
    // 11 April is past both check-ups, including the one at 14:30 on the 10th, so nothing prints.
    QTest::newRow("from after every check-up") << april.addDays(1) << QDate() << QStringList{};
    QTest::newRow("to on a check-up's day") << QDate() << march << QStringList{"Apskate # 1"};
    // A from bound of 10 April keeps the 14:30 check-up, so the lower bound compares by day and
    // not from midnight.
    QTest::newRow("from on a check-up's day") << april << QDate() << QStringList{"Apskate # 2"};
    QTest::newRow("one day") << march << march << QStringList{"Apskate # 1"};
    // Ends on 4 March, one day before the first check-up, so both are excluded.
    QTest::newRow("before both") << QDate(2008, 1, 1) << QDate(2009, 3, 4) << QStringList{};
}

void RecordPrintoutTest::periodBounds()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, checkups);
    // The second one at a time of day: still a record of its day.
    m_practice
        ->exec("INSERT INTO checkup (Pacid, Checknr, Dat, Diagnosis) VALUES (?, 1, '2009-03-05 00:00:00', 'Gripa'),"
               " (?, 2, '2009-04-10 14:30:00', 'Angīna')",
            {m_practice->Pacid, m_practice->Pacid});
    const auto dialog = chooser({"cbCheckup"});
    if (from.isValid())
        tickDate(dialog->dtpFrom, from);
    if (to.isValid())
        tickDate(dialog->dtpTo, to);
    const QStringList lines = printed(*dialog);
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("Apskate #")))
            found.append(line.section(QStringLiteral(" Datums:"), 0, 0));
    QCOMPARE(found, checkups);
    // A section left out leaves nothing of itself: not even its captions.
    if (checkups.isEmpty())
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(" | ")));
}

// Each row ticks a section and sets its optional box. When the box is not ticked, the row expects
// no line starting with the caption at all.
void RecordPrintoutTest::optionalLinesFollowTheirBoxes_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("optional");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("line");
    QTest::newRow("conclusion asked") << "cbCheckup"
                                      << "cbKonsultSleedz" << true << "Konsult. slēdz.: Kontrole pēc mēneša";
    QTest::newRow("conclusion not asked") << "cbCheckup"
                                          << "cbKonsultSleedz" << false << "Konsult. slēdz.:";
    QTest::newRow("description asked") << "cbSurgery"
                                       << "cbSurgeryRep" << true << "Manip. apraksts: Brūce sašūta";
    QTest::newRow("description not asked") << "cbSurgery"
                                           << "cbSurgeryRep" << false << "Manip. apraksts:";
}

void RecordPrintoutTest::optionalLinesFollowTheirBoxes()
{
    QFETCH(QString, section);
    QFETCH(QString, optional);
    QFETCH(bool, ticked);
    QFETCH(QString, line);
    m_practice
        ->exec("INSERT INTO checkup (Pacid, Checknr, Dat, Checkup, KonsSleedz) VALUES (?, 1, '2009-03-05 00:00:00',"
               " 'Rīkle apsārtusi', 'Kontrole pēc mēneša')",
            {m_practice->Pacid});
    // Both a check-up and a surgery are inserted, so whichever section a row ticks has a record to
    // print.
    m_practice->exec("INSERT INTO surgery (Pacid, Sunr, Dat, Sua, Report) VALUES (?, 1, '2009-03-06 00:00:00',"
                     " 'Brūces šūšana', 'Brūce sašūta')",
        {m_practice->Pacid});
    const auto dialog = chooser({section});
    dialog->findChild<QCheckBox*>(optional)->setChecked(ticked);
    const QStringList lines = printed(*dialog);
    QVERIFY(!lines.isEmpty());
    // The caption is the text up to the first colon, plus the colon. The lookup returns empty when
    // no line starts with it, and that must happen exactly when the box is unticked.
    QCOMPARE(DocumentPractice::lineStarting(lines, line.section(u':', 0, 0) + u':').isEmpty(), !ticked);
    if (ticked)
        QVERIFY(lines.contains(line));
}

// One record per section, printed with every section ticked and read back against the expected
// lines.
void RecordPrintoutTest::everySectionReadsBack()
{
    const int p = m_practice->Pacid;
    m_practice
        ->exec("INSERT INTO checkup (Pacid, Checknr, Dat, Diagnosis, Diagcode, BlakusDiag, Komplik, Checkup) VALUES"
               " (?, 3, '2009-03-05 00:00:00', 'Akūta faringīts', 'J02.9', 'Hipertensija', 'Nav', 'Rīkle apsārtusi')",
            {p});
    m_practice->exec("INSERT INTO surgery (Pacid, Sunr, Dat, Diagnosis, Sua, Suacode, Punktia, Sub) VALUES"
                     " (?, 2, '2009-03-06 00:00:00', 'Brūce', 'Brūces šūšana', '10101', 12, 'Pārsiešana')",
        {p});
    m_practice->exec("INSERT INTO vaccination (Pacid, Vacnr, Dat, Type, Info, Surname, Notes) VALUES"
                     " (?, 1, '2009-02-01 00:00:00', 'Gripa', '0,5 ml, sērija A12', 'Ozola', 'Bez reakcijas')",
        {p});
    m_practice->exec("INSERT INTO laboratory (Pacid, Labnr, Dat, Realdat, Analize, Rezultats, Cena) VALUES"
                     " (?, 4, '2009-03-07 00:00:00', '2009-03-09 00:00:00', 'Asins analīze', 'Norma', 4.5)",
        {p});
    m_practice->exec("INSERT INTO dnl (Pacid, Dat, Code, Nr, Datfrom, Datto) VALUES"
                     " (?, '2009-03-05 00:00:00', 'A', 123456, '2009-03-05 00:00:00', '2009-03-12 00:00:00')",
        {p});
    m_practice->exec("INSERT INTO nosutijums (Pacid, Nosnr, Dat, Diag, \"Where\", Why, Sledziens) VALUES"
                     " (?, 5, '2009-03-08 00:00:00', 'Faringīts', 'LOR ārstam', 'Konsultācija', 'Tonzilektomija')",
        {p});
    m_practice->exec("INSERT INTO izraksts (Pacid, Izrnr, Dat, Diag, \"Where\", Apraksts, Noraad) VALUES"
                     " (?, 6, '2009-03-09 00:00:00', 'Pneimonija', 'Darba devējam', 'Ārstēts', 'Atpūta')",
        {p});
    const auto dialog = chooser({"cbPatientName", "cbPatient", "cbInfo", "cbCheckup", "cbSurgery", "cbPotes",
        "cbLaboratory", "cbDNL", "cbNosutijums", "cbIzraksts"});
    const QStringList lines = printed(*dialog, QStringLiteral("record-all"));
    // "Pacienta vecums: 10" comes from the 31.01.1999 birth date and the 01.02.2009 vaccination:
    // 10 full years. The price 4.5 prints as "4,50" with a comma and two decimals.
    const QStringList expected{
        "Pacients: Jānis Bērziņš",
        "Personas kods: 310199-12344 Dz. datums: 31.01.1999",
        "Telefons: 64212345 Mob. telefons:",
        "Adrese: Skolas iela 5-2 Pilsēta: Valmiera",
        "Pasta indekss: LV-4201 Reģistrācijas #:",
        "Darbs: Dzīvesbiedrs:",
        "Profesija: skolotājs Vārds: Anna",
        "Darba devējs: Valmieras skola Profesija:",
        "Apskate # 3 Datums: 05.03.2009",
        "Diagnoze: Akūta faringīts",
        "Diagnozes kods: J02.9",
        "Blakusdiagnoze: Hipertensija",
        "Komplikācijas: Nav",
        "Apskate: Rīkle apsārtusi",
        "Manipulācija # 2 Datums: 06.03.2009",
        "Manipulācija A: Brūces šūšana",
        "Kods: 10101 Punkti: 12",
        "Manipulācija B: Pārsiešana",
        "Potes tips: Gripa",
        "Pacienta vecums: 10 Datums: 01.02.2009",
        "Deva, sērija, izgat.: 0,5 ml, sērija A12",
        "Med. darbinieks: Ozola",
        "Piezīmes: Bez reakcijas",
        "Labor. izmekl. # 4 Datums: 07.03.2009",
        "Analīze: Asins analīze",
        "Cena: 4,50 Izpildīts: 09.03.2009",
        "Rezultāts: Norma",
        "DNL Datums Tips Nr No Līdz",
        "05.03.2009 A 123456 05.03.2009 12.03.2009",
        "Nosūtījums # 5 Datums: 08.03.2009",
        "Nosūtīts uz: LOR ārstam",
        "Slēdziens: Tonzilektomija",
        "Izraksts # 6 Datums: 09.03.2009",
        "Kam domāts: Darba devējam",
        "Norādījumi: Atpūta",
    };
    // Each expected line is there, in this order.
    qsizetype at = 0;
    // The expected lines must appear as an ordered subsequence: other lines may come between them,
    // but each search starts just after the previous match. For example, a match at index 9 makes
    // the next search begin at 10.
    for (const QString& line : expected) {
        const qsizetype found = lines.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(line + "\n in: " + lines.join("\n")));
        at = found + 1;
    }
}

// 3 sizes × 2 papers × 2 text lengths gives 12 rows, named like "size 1, A5, long texts".
void RecordPrintoutTest::layoutAtEveryPrintSize_data()
{
    QTest::addColumn<int>("fontSizeIndex");
    QTest::addColumn<bool>("a5");
    QTest::addColumn<bool>("longTexts");
    for (int size = 0; size < 3; ++size)
        for (bool a5 : {false, true})
            for (bool longTexts : {false, true})
                QTest::addRow("size %d, %s, %s", size, a5 ? "A5" : "A4", longTexts ? "long texts" : "usual texts")
                    << size << a5 << longTexts;
}

// Every section filled, at every print size on both papers: nothing drawn
// outside its place or the paper, no text over another, and with usual
// texts nothing cut.
void RecordPrintoutTest::layoutAtEveryPrintSize()
{
    QFETCH(int, fontSizeIndex);
    QFETCH(bool, a5);
    QFETCH(bool, longTexts);
    // The print size comes from the practice settings, so it is set before the preview is built.
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    const QString words
        = QStringLiteral("Pacientam trīs nedēļas pastāvīgas galvassāpes un reiboņi, asinsspiediens līdz "
                         "180/100, lūdzu izvērtēt sekundāras hipertensijas iespēju");
    // The long text is the sentence twice, joined by a space. The short "Gripa" has 5 characters,
    // so no left() call below shortens it.
    const QString t = longTexts ? words + u' ' + words : QStringLiteral("Gripa");
    const int p = m_practice->Pacid;
    m_practice
        ->exec("UPDATE patient SET Address = ?, Emp = ?, Note = ?, Picomp = ?, Sicomp = ?, Rsource = ? WHERE Pacid = ?",
            {t.left(50), t.left(40), t.left(255), t.left(30), t.left(30), t.left(30), p});
    m_practice->exec(
        "INSERT INTO checkup (Pacid, Checknr, Dat, Diagnosis, Diagcode, BlakusDiag, Komplik, Checkup, KonsSleedz)"
        " VALUES (?, 1234, '2009-03-05 00:00:00', ?, 'J06.9', ?, ?, ?, ?)",
        {p, t, t, t, t, t});
    m_practice->exec("INSERT INTO surgery (Pacid, Sunr, Dat, Diagnosis, Sua, Suacode, Punktia, Sub, Report)"
                     " VALUES (?, 12, '2009-03-06 00:00:00', ?, ?, '10101', 120, ?, ?)",
        {p, t, t.left(100), t.left(100), t});
    m_practice->exec("INSERT INTO accounting (Pacid, Dat, Service, Charge, Paid, Source) VALUES"
                     " (?, '2009-03-05 00:00:00', ?, 123456.78, 99999.99, ?)",
        {p, t.left(30), t.left(20)});
    m_practice->exec("INSERT INTO vaccination (Pacid, Dat, Type, Info, Surname, Notes) VALUES"
                     " (?, '2009-02-01 00:00:00', ?, ?, ?, ?)",
        {p, t.left(100), t.left(100), t.left(20), t});
    m_practice->exec("INSERT INTO laboratory (Pacid, Labnr, Dat, Realdat, Analize, Rezultats, Cena) VALUES"
                     " (?, 4, '2009-03-07 00:00:00', '2009-03-09 00:00:00', ?, ?, 1234.5)",
        {p, t.left(100), t});
    // 2147483647 is the largest 32-bit signed integer: the widest number the DNL table can be
    // asked to show.
    m_practice->exec("INSERT INTO dnl (Pacid, Dat, Code, Nr, Datfrom, Datto) VALUES"
                     " (?, '2009-03-05 00:00:00', 'A', 2147483647, '2009-03-05 00:00:00', '2009-03-12 00:00:00')",
        {p});
    m_practice->exec("INSERT INTO nosutijums (Pacid, Nosnr, Dat, Diag, \"Where\", Why, Sledziens) VALUES"
                     " (?, 5, '2009-03-08 00:00:00', ?, ?, ?, ?)",
        {p, t, t.left(100), t, t});
    m_practice->exec("INSERT INTO izraksts (Pacid, Izrnr, Dat, Diag, \"Where\", Apraksts, Noraad) VALUES"
                     " (?, 6, '2009-03-09 00:00:00', ?, ?, ?, ?)",
        {p, t, t.left(100), t, t});
    // The question captions get the long text too, so the history section's captions are tested
    // for size and not only its answers.
    for (const char* name : {"S1", "B1", "B40", "A14"})
        m_practice->exec("INSERT INTO temp_resource (Type, Name, Des) VALUES ('history_fields', ?, ?)",
            {QString::fromLatin1(name), t});
    m_practice->exec("INSERT INTO history (Pacid, S1, B1, S6, I1, A14) VALUES (?, ?, 1, ?, 1998, 1)",
        {p, t.left(40), t.left(40)});
    // Shown again so that the print reads the patient row changed above.
    m_practice->showPatient(p);

    auto dialog = chooser({"cbPatientName", "cbPatient", "cbInfo", "cbInsurance", "cbCheckup", "cbKonsultSleedz",
        "cbSurgery", "cbSurgeryRep", "cbAccount", "cbPotes", "cbLaboratory", "cbDNL", "cbNosutijums", "cbIzraksts",
        "cbHistory"});
    // Button 1 is A5 and button 0 is A4, matching the paper index read back in
    // paperChoiceIsOfferedAgain.
    dialog->rgPaperSize->Button(a5 ? 1 : 0)->click();
    PageModel model;
    // Replaces the preview step, so the built PageModel is copied into model instead of being
    // shown.
    ReportOutput::setPreviewStep([&model](const PageModel& shown, QWidget*) { model = shown; });
    dialog->btPreview->click();
    const QString all = model.lineTexts().join(u' ');
    // Every section's heading must appear. Otherwise a section that printed nothing would pass the
    // layout checks with nothing to check.
    for (const char* section : {"Pacients:", "Primārā sab.:", "Apskate # 1234", "Manipulācija # 12", "Summa",
             "Potes tips:", "Labor. izmekl. #", "DNL Datums", "Nosūtījums #", "Izraksts #", "Vēsture"})
        QVERIFY2(all.contains(QString::fromUtf8(section)), section);
    // Cut texts count as faults only with usual texts, because long texts are expected to be cut
    // to fit.
    const QStringList faults = LayoutCheck::outsideFaults(model) + LayoutCheck::overlapFaults(model)
        + (longTexts ? QStringList() : LayoutCheck::cutTexts(model));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void RecordPrintoutTest::paymentSumsToTheCent()
{
    // For each row the balance is paid minus charge: 0.2 − 0.1 = 0.10, 0 − 0.2 = −0.20, and 10.7 −
    // 10.7 = 0. The totals are 11.00 charged, 10.90 paid and −0.10 balance. Values such as 0.1 +
    // 0.2 are not exact as doubles, yet they must still print to the cent.
    for (const auto& [charge, paid] : {std::pair{0.1, 0.2}, std::pair{0.2, 0.0}, std::pair{10.7, 10.7}})
        m_practice->exec("INSERT INTO accounting (Pacid, Dat, Service, Charge, Paid, Source) VALUES"
                         " (?, '2009-03-05 00:00:00', 'Apskate', ?, ?, 'Skaidrā')",
            {m_practice->Pacid, charge, paid});
    const auto dialog = chooser({"cbAccount"});
    const QStringList lines = printed(*dialog, QStringLiteral("record-payments"));
    QCOMPARE(lines.value(0), QStringLiteral("Samaksa"));
    QCOMPARE(lines.value(1), QStringLiteral("Datums Pakalpojums Cena Samaksāts Samaksas veids Bilance"));
    QCOMPARE(lines.value(2), QStringLiteral("05.03.2009 Apskate 0,10 0,20 Skaidrā 0,10"));
    QCOMPARE(lines.value(3), QStringLiteral("05.03.2009 Apskate 0,20 0,00 Skaidrā -0,20"));
    QCOMPARE(lines.value(5), QStringLiteral("Summa 11,00 10,90 -0,10"));
    // Six lines: title, header, three payment rows and the sum. The third row, at index 4, is only
    // counted.
    QCOMPARE(lines.size(), 6);
}

// The printout writes amounts by the pattern "0.00": no digit groups, however
// large the sum.
void RecordPrintoutTest::largePaymentsPrintUngrouped()
{
    m_practice->exec("INSERT INTO accounting (Pacid, Dat, Service, Charge, Paid, Source) VALUES"
                     " (?, '2009-03-05 00:00:00', 'Operācija', 12345.5, 1234567.89, 'BTA')",
        {m_practice->Pacid});
    const auto dialog = chooser({"cbAccount"});
    const QStringList lines = printed(*dialog, QStringLiteral("record-large-payments"));
    // The balance is 1234567.89 − 12345.50 = 1222222.39, printed with a decimal comma and no group
    // separators.
    QCOMPARE(lines.value(2), QStringLiteral("05.03.2009 Operācija 12345,50 1234567,89 BTA 1222222,39"));
    QCOMPARE(lines.value(3), QStringLiteral("Summa 12345,50 1234567,89 1222222,39"));
}

// Paper 0 is A4, 297 mm high, and paper 1 is A5 landscape, 148 mm high. A start index n means n
// quarters down. For example, "A4 1/2" expects 10 + 148.5 = 158.5 mm, and "A5 1/4" expects 10 + 37
// = 47 mm.
void RecordPrintoutTest::startHeight_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("top");
    // 10 mm margin, then the chosen part of the printed page's height.
    QTest::newRow("A4 top") << 0 << 0 << 10.0;
    QTest::newRow("A4 1/2") << 0 << 2 << 10.0 + 297.0 / 2;
    QTest::newRow("A4 3/4") << 0 << 3 << 10.0 + 297.0 * 3 / 4;
    QTest::newRow("A5 1/4") << 1 << 1 << 10.0 + 148.0 / 4;
    QTest::newRow("A5 1/2") << 1 << 2 << 10.0 + 148.0 / 2;
}

void RecordPrintoutTest::startHeight()
{
    QFETCH(int, paper);
    QFETCH(int, start);
    QFETCH(double, top);
    const auto dialog = chooser({"cbPatientName"});
    dialog->rgPaperSize->Button(paper)->click();
    dialog->rgStartPos->Button(start)->click();
    printed(*dialog);
    // Words come with their page and a box in millimetres. The first word must be the name caption
    // on the first page.
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(m_pdf);
    QVERIFY(!words.isEmpty());
    const TestSupport::PdfWord& first = words.first();
    QCOMPARE(first.text, QStringLiteral("Pacients:"));
    QCOMPARE(first.page, 0);
    // The word's box starts within its line, just under the line's top.
    QVERIFY2(first.mm.top() >= top - 0.5 && first.mm.top() < top + 2.5, qPrintable(QString::number(first.mm.top())));
}

void RecordPrintoutTest::anamnesisQuestionsAndSecondLines()
{
    const int p = m_practice->Pacid;
    // Z9 has a caption but no answer, and no line for it is expected. A question prints only when
    // it has both a caption and an answer.
    const QList<std::pair<const char*, const char*>> captions{{"S1", "Asinsgrupa"}, {"B1", "Operācijas"},
        {"B5", "Traumas"}, {"B7", "Smēķē"}, {"A2", "Penicilīns"}, {"Z9", "Nav jautājums"}};
    for (const auto& [name, caption] : captions)
        m_practice->exec("INSERT INTO temp_resource (Type, Name, Des) VALUES ('history_fields', ?, ?)",
            {QString::fromUtf8(name), QString::fromUtf8(caption)});
    // B2 is answered but has no caption: the practice does not ask it.
    m_practice->exec("INSERT INTO history (Pacid, S1, B1, S6, I1, B2, B5, S10, I5, B7, A2) VALUES"
                     " (?, 'A(II) Rh+', 1, 'Apendektomija', 1998, 1, 1, 'Kājas lūzums', 2005, 0, 1)",
        {p});
    const auto dialog = chooser({"cbHistory"});
    const QStringList lines = printed(*dialog, QStringLiteral("record-history"));
    const QStringList expected{"Vēsture", "Asinsgrupa A(II) Rh+", "Operācijas Jā", "Apendektomija 1998", "Traumas Jā",
        "Kājas lūzums 2005", "Smēķē Nē", "Penicilīns Jā"};
    QCOMPARE(lines, expected);
    // The second line stands indented under its question.
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(m_pdf);
    double questionLeft = -1;
    double detailLeft = -1;
    for (const TestSupport::PdfWord& word : words) {
        if (word.text == QStringLiteral("Operācijas"))
            questionLeft = word.mm.left();
        if (word.text == QLatin1String("Apendektomija"))
            detailLeft = word.mm.left();
    }
    // The detail must start more than 5 mm to the right of its question's left edge.
    QVERIFY(questionLeft >= 0 && detailLeft > questionLeft + 5);
}

void RecordPrintoutTest::writtenAnswerAcrossThePage()
{
    const QString answer = QStringLiteral(
        "Hipertensija kopš 2010. gada, lieto enalaprilu; 2015. gadā apendektomija, 2019. gadā kreisās kājas "
        "lūzums ar osteosintēzi; alerģija pret penicilīnu, nātrene; tēvam miokarda infarkts 54 gadu vecumā.");
    m_practice->exec(
        "INSERT INTO temp_resource (Type, Name, Des) VALUES ('history_fields', 'S1', 'Hroniskās slimības')");
    m_practice->exec("INSERT INTO history (Pacid, S1) VALUES (?, ?)", {m_practice->Pacid, answer});
    const auto dialog = chooser({"cbHistory"});
    const QStringList lines = printed(*dialog, QStringLiteral("record-history-answer"));
    // The answer must read back whole across the joined lines, so wrapping may only break it at
    // spaces.
    QVERIFY2(lines.join(' ').contains(answer), qPrintable(lines.join('\n')));
    // Under its question, from the left of the page, over few lines.
    double questionBottom = -1;
    double left = 1e9;
    QList<double> tops;
    // Word boxes are taken only after the question word has been met. A word counts as part of the
    // answer when its text occurs in the answer. Its leftmost edge must be under 30 mm, and its
    // distinct tops give the number of lines, which must be at most two.
    for (const TestSupport::PdfWord& word : TestSupport::pdfWords(m_pdf)) {
        if (word.text == QStringLiteral("Hroniskās"))
            questionBottom = word.mm.bottom();
        else if (answer.contains(word.text) && questionBottom > 0) {
            left = std::min(left, word.mm.left());
            if (!tops.contains(word.mm.top()))
                tops.append(word.mm.top());
        }
    }
    QVERIFY(questionBottom > 0);
    QVERIFY2(left < 30, qPrintable(QString::number(left)));
    QVERIFY2(tops.size() <= 2, qPrintable(QString::number(tops.size())));
    // The answer may start no higher than 0.3 mm above the question's bottom edge.
    QVERIFY(*std::min_element(tops.begin(), tops.end()) >= questionBottom - 0.3);
}

void RecordPrintoutTest::noAnamnesisNoSection()
{
    // A caption exists, but the patient has no history row, so the section must leave not even its
    // heading.
    m_practice->exec("INSERT INTO temp_resource (Type, Name, Des) VALUES ('history_fields', 'B1', 'Operācijas')");
    const auto dialog = chooser({"cbPatientName", "cbHistory"});
    QCOMPARE(printed(*dialog), QStringList{QStringLiteral("Pacients: Jānis Bērziņš")});
}

void RecordPrintoutTest::datesKeepTheirFormWhateverTheDisplayFormat()
{
    // The user's format differs from the printout's dd.MM.yyyy, so any leak of one into the other
    // shows.
    SetDisplayDateFormat(QStringLiteral("yyyy-MM-dd"));
    m_practice->exec("INSERT INTO checkup (Pacid, Checknr, Dat) VALUES (?, 1, '2009-03-05 00:00:00')",
        {m_practice->Pacid});
    const auto dialog = chooser({"cbCheckup"});
    tickDate(dialog->dtpTo, QDate(2009, 3, 5));
    const QString shownBefore = dialog->dtpTo->Editor()->text();
    QCOMPARE(shownBefore, QStringLiteral("2009-03-05"));
    // Ticking the to-date runs the printout with a period bound, yet the date still prints as
    // 05.03.2009.
    QCOMPARE(DocumentPractice::lineStarting(printed(*dialog), "Apskate #"),
        QStringLiteral("Apskate # 1 Datums: 05.03.2009"));
    // The screens still show the user's format.
    QCOMPARE(DisplayDateFormat(), QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(dialog->dtpTo->Editor()->text(), shownBefore);
}

void RecordPrintoutTest::paperChoiceIsOfferedAgain()
{
    {
        // The inner block destroys the first dialog before the second is made, so the choice can
        // only come back from what was saved.
        auto dialog = std::make_unique<TfmDlgRepChoose>(*DM1);
        dialog->show();
        // A4, index 0, is the default with nothing saved yet.
        QCOMPARE(dialog->rgPaperSize->ItemIndex(), 0);
        dialog->rgPaperSize->Button(1)->click();
        // A5 prints on A5 paper turned landscape.
        PageModel previewed;
        ReportOutput::setPreviewStep([&previewed](const PageModel& model, QWidget*) { previewed = model; });
        dialog->btPreview->click();
        QCOMPARE(previewed.pages.size(), 1);
        QCOMPARE(previewed.pages[0].paper, PaperSize::A5);
        QCOMPARE(previewed.pages[0].orientation, PaperOrientation::Landscape);
        // Cancel closes the dialog without printing. The A5 choice made before it is still
        // expected to be saved.
        dialog->btCancel->click();
        QVERIFY(!dialog->isVisible());
    }
    auto again = std::make_unique<TfmDlgRepChoose>(*DM1);
    again->show();
    QCOMPARE(again->rgPaperSize->ItemIndex(), 1);
    QVERIFY(again->rgPaperSize->Button(1)->isChecked());
    MyRegistry registry;
    registry.OpenSection(QStringLiteral("Users\\anna\\Print"));
    // The choice is stored as the integer 1 under A5Print. The −1 default makes a missing value
    // fail the comparison.
    QCOMPARE(registry.ReadInteger(QStringLiteral("A5Print"), -1), 1);
}

void RecordPrintoutTest::cancelledSetupPrintsNothing()
{
    auto dialog = std::make_unique<TfmDlgRepChoose>(*DM1);
    dialog->show();
    bool asked = false;
    // Returning false from the print dialog step acts as a cancelled printer set-up.
    ReportOutput::setPrintDialogStep([&asked](QPrinter&, QWidget*) {
        asked = true;
        return false;
    });
    QFile::remove(m_pdf);
    dialog->btPrint->click();
    QVERIFY(asked);
    // A cancelled set-up writes no file and leaves the dialog open for another try.
    QVERIFY(!QFile::exists(m_pdf));
    QVERIFY(dialog->isVisible());
    // Nothing of the print stays open.
    QVERIFY(!DM1->setReport->Active());
    QVERIFY(!DM1->setSubReport->Active());
}

ORDIVALE_TEST(RecordPrintoutTest)
#include "tst_recordprintout.moc"
