/*
 * Tests TfmDlgNarkoPsiho, the request it prints, its consent form, and the period journal printed
 * by PrintNarkoPsihoJournal or OpenNarkoPsihoJournal. init builds a DocumentPractice with a fixed
 * practice code and installs a preview step that fails the test, so reaching a preview anywhere
 * here fails it. cleanup resets DM1->Openers before dropping the practice. Requests are seeded
 * with addRequest or raw SQL. The dialog, the report form or the journal is then driven, and the
 * saved columns or the PDF text are compared. digitsOf and wordsDate bring printed text into a
 * form the checks can match.
 */
#include "core/data/datamod.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "core/print/DateWords.h"
#include "documents/DocumentDialogs.h"
#include "documents/NarkoPsihoJournal.h"
#include "documents/dialogNarkoPsiho.h"
#include "documents/reports/repNarkoPsiho.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// Removes every space, so a value printed one character per box reads as one string: "4 2 0 2 - 0
// 0 0 0 1" gives "4202-00001".
QString digitsOf(const QString& line)
{
    return QString(line).remove(' ');
}

QString wordsDate(const QDate& date)
{
    // The pattern gives year, "'. g. '", two-digit day, "'. '" and the month word, the same shape
    // as the literal "2025. g. 09. jūnijs" checked for a request dated 2025-06-09.
    return FormatDateLv(date, QStringLiteral("yyyy'. g. 'dd'. 'mmmm"));
}

} // namespace

// The register request, its consent form and the journal of a period.
class NarkoPsihoTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newRequestThroughTheOpener();
    void storedRequestShowsItsChoices();
    void requestFormReadsBack();
    void boxesOfTheRequest_data();
    void boxesOfTheRequest();
    void chosenRegisterUnderlined_data();
    void chosenRegisterUnderlined();
    void consentIsPrintedNeverPreviewed_data();
    void consentIsPrintedNeverPreviewed();
    void journalOfAPeriod();
    void journalKeepsTheNamePartGiven_data();
    void journalKeepsTheNamePartGiven();
    void journalThroughThePeriodPicker();
    void longJournalRepeatsItsHeading();
    void journalRowsGrowToTheirTexts_data();
    void journalRowsGrowToTheirTexts();

private:
    // Inserts a narkopsiho row with Tips and Doctips 0; hasData goes to Zinas_ir and may be a null
    // QVariant to store NULL.
    void addRequest(int pacid, const QString& date, const QString& ground, const QVariant& hasData);

    std::unique_ptr<DocumentPractice> m_practice;
};

void NarkoPsihoTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    // A fixed code lets requestFormReadsBack look for its boxed digits.
    m_practice->Settings.practiceCode = QStringLiteral("4202-00001");
    // Every print in these tests must go to the printer; a preview fails the running test at once.
    ReportOutput::setPreviewStep([](const PageModel&, QWidget*) { QFAIL("previewed"); });
}

void NarkoPsihoTest::cleanup()
{
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void NarkoPsihoTest::addRequest(int pacid, const QString& date, const QString& ground, const QVariant& hasData)
{
    m_practice
        ->exec("INSERT INTO narkopsiho (Pacid, Dat, Tips, Doctips, Pamatojums, Zinas_ir) VALUES (?, ?, 0, 0, ?, ?)",
            {pacid, date, ground, hasData});
}

void NarkoPsihoTest::newRequestThroughTheOpener()
{
    // Three earlier requests with two distinct grounds; the ground combo below must hold two
    // items, so a repeated ground is listed once.
    addRequest(m_practice->Pacid, "2024-01-01 00:00:00", "autovadītāja", 0);
    addRequest(m_practice->Pacid, "2024-01-02 00:00:00", "autovadītāja", 0);
    addRequest(m_practice->Pacid, "2024-01-03 00:00:00", "ieroču atļaujas", 0);
    m_practice->showPatient(m_practice->Pacid);
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    // Runs once the modal dialog from Append is up; the scope guard rejects it if an assertion
    // returns early, so Append cannot wait forever on an open dialog.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmDlgNarkoPsiho*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Pieprasījums"));
        QCOMPARE(dialog->cbTips->currentIndex(), 0);
        QCOMPARE(dialog->cbDocTips->currentIndex(), 0);
        QCOMPARE(dialog->cbTips->itemText(1),
            QStringLiteral("Psihisko traucējumu un psihisko slimību valsts reģistra "));
        QCOMPARE(dialog->cbPamatojums->itemText(0), QStringLiteral("autovadītāja"));
        QCOMPARE(dialog->cbPamatojums->count(), 2);
        QCOMPARE(dialog->btAgree->text(), QStringLiteral("Piekrišanas veidlapa"));
        dialog->cbTips->setCurrentIndex(1);
        dialog->cbDocTips->setCurrentIndex(2);
        // Typed into the editable combo's line edit, so the saved ground need not be one of the
        // listed items.
        TestSupport::typeText(dialog->cbPamatojums->lineEdit(), "darba");
        dialog->btSave->click();
    });
    QVERIFY(DM1->setNarkoPsiho->Append());
    // The highest Narid picks the row saved by the dialog, since the three seeded rows were
    // inserted before it.
    const QString last = "SELECT %1 FROM narkopsiho WHERE Narid = (SELECT MAX(Narid) FROM narkopsiho)";
    QCOMPARE(m_practice->value(last.arg("Tips")).toInt(), 1);
    QCOMPARE(m_practice->value(last.arg("Doctips")).toInt(), 2);
    QCOMPARE(m_practice->value(last.arg("Pamatojums")).toString(), QStringLiteral("darba"));
    // A new request is stored with today's date at midnight and Zinas_ir 0.
    QCOMPARE(m_practice->value(last.arg("Dat")).toString(), QDate::currentDate().toString("yyyy-MM-dd 00:00:00"));
    QCOMPARE(m_practice->value(last.arg("Zinas_ir")).toInt(), 0);
    QCOMPARE(m_practice->value(last.arg("Pacid")).toInt(), m_practice->Pacid);
}

void NarkoPsihoTest::storedRequestShowsItsChoices()
{
    m_practice->exec("INSERT INTO narkopsiho (Pacid, Dat, Tips, Doctips, Pamatojums) VALUES (?, '2024-02-03 00:00:00', "
                     "1, 7, 'Darbs')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    {
        TfmDlgNarkoPsiho dialog(*DM1, false);
        QCOMPARE(dialog.cbTips->currentIndex(), 1);
        QCOMPARE(dialog.cbDocTips->currentIndex(), -1); // no item stands for 7
        QCOMPARE(dialog.cbPamatojums->currentText(), QStringLiteral("Darbs"));
        // FormClose with Accepted saves without a click; the checks after the block require
        // Doctips to stay 7 and Dat to stay unchanged although the combo showed no item.
        QVERIFY(dialog.FormClose(QDialog::Accepted));
    }
    QCOMPARE(m_practice->value("SELECT Doctips FROM narkopsiho").toInt(), 7);
    QCOMPARE(m_practice->value("SELECT Dat FROM narkopsiho").toString(), QStringLiteral("2024-02-03 00:00:00"));
}

void NarkoPsihoTest::requestFormReadsBack()
{
    // A name with a quoted part, too long for one line: the checks look for the part with the
    // quotes and "Cēsu filiāle" as separate pieces.
    m_practice->Settings.practiceName = QStringLiteral("SIA \"Ģimenes ārsta prakse Liepa un partneri\" Cēsu filiāle");
    // Sex 'vīr' is set before showing the patient so the printed sex item has a value.
    m_practice->exec("UPDATE patient SET Sex = 'vīr' WHERE Pacid = ?", {m_practice->Pacid});
    m_practice->exec("INSERT INTO narkopsiho (Pacid, Dat, Tips, Doctips, Pamatojums) VALUES "
                     "(?, '2025-06-09 00:00:00', 0, 1, 'autovadītāja veselības pārbaudes')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgNarkoPsiho dialog(*DM1, false);
    const QStringList lines = m_practice->printLines(dialog.btPrint, "narkopsiho");
    const QString all = lines.join('\n');
    for (const char* text :
        {"Apstiprināts ar veselības ministra", "2003. gada 27. janvāra rīkojumu Nr. 3", "2. pielikums", "PIEPRASĪJUMS",
            "izziņas izsniegšanai no", "Narkoloģisko slimnieku un atkarību izraisošo vielu lietotāju valsts reģistra",
            "un Psihisko traucējumu un psihisko slimību valsts reģistra", "(pasvītrot vajadzīgo)",
            "Izziņas pieprasītājs:", "Ārstniecības iestāde SIA \"Ģimenes ārsta prakse Liepa un partneri\"",
            "Cēsu filiāle", "(iestādes kods)", "Ģimenes ārsts (PVA ārsts)", "Specializēta medicīniskā komisija",
            "Pieprasījuma pamatojums", "autovadītāja veselības pārbaudes", "Persona, par kuru pieprasa",
            "ziņas:", "1. Uzvārds, vārds Bērziņš Jānis", "1 - vīrietis 2 - sieviete",
            "Skolas iela 5-2, Valmiera, LV-4201", "2025. g. 09. jūnijs", "(Atbildīgās personas paraksts, spiedogs)"})
        QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
    // The institution code one digit per box, four, " -", five.
    QVERIFY2(digitsOf(all).contains("4202-00001"), qPrintable(all));
    // The chosen requester is ticked.
    QCOMPARE(DocumentPractice::lineStarting(lines, "X Ārstu komisija"), QStringLiteral("X Ārstu komisija"));
}

void NarkoPsihoTest::boxesOfTheRequest_data()
{
    // Expected lines are compared after digitsOf, so spaces between boxes are gone.
    QTest::addColumn<QString>("socsec");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("codeLine");
    QTest::addColumn<QString>("sexLine");
    QTest::newRow("a woman") << "310199-12344"
                             << "siev"
                             << "2.Personaskods310199-12344"
                             << "3.Dzimums21-vīrietis2-sieviete";
    QTest::newRow("a man") << "310199-12344"
                           << "vīr"
                           << "2.Personaskods310199-12344"
                           << "3.Dzimums11-vīrietis2-sieviete";
    // A code stored without a dash still prints with one after six digits: "31019912344" reads
    // "310199-12344"; an empty sex ticks 1 like 'vīr'.
    QTest::newRow("no sex given") << "31019912344"
                                  << ""
                                  << "2.Personaskods310199-12344"
                                  << "3.Dzimums11-vīrietis2-sieviete";
    // A short code prints only what it has: "3101-99" reads "310199-", the dash still after the
    // sixth digit.
    QTest::newRow("a short code") << "3101-99"
                                  << "siev"
                                  << "2.Personaskods310199-"
                                  << "3.Dzimums21-vīrietis2-sieviete";
}

void NarkoPsihoTest::boxesOfTheRequest()
{
    QFETCH(QString, socsec);
    QFETCH(QString, sex);
    QFETCH(QString, codeLine);
    QFETCH(QString, sexLine);
    m_practice->exec("UPDATE patient SET Socsec = ?, Sex = ? WHERE Pacid = ?", {socsec, sex, m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    // A new, unsaved request is printed straight from the dialog built with true.
    m_practice->startNew(DM1->setNarkoPsiho);
    TfmDlgNarkoPsiho dialog(*DM1, true);
    const QStringList lines = m_practice->printLines(dialog.btPrint);
    QCOMPARE(digitsOf(DocumentPractice::lineStarting(lines, "2. Personas kods")), codeLine);
    QCOMPARE(digitsOf(DocumentPractice::lineStarting(lines, "3. Dzimums")), sexLine);
    // A new request printed before saving carries today's date.
    QVERIFY(lines.join('\n').contains(wordsDate(QDate::currentDate())));
}

void NarkoPsihoTest::chosenRegisterUnderlined_data()
{
    QTest::addColumn<int>("chosen");
    QTest::newRow("narcology") << 0;
    QTest::newRow("psychiatry") << 1;
}

void NarkoPsihoTest::chosenRegisterUnderlined()
{
    QFETCH(int, chosen);
    // Fills the report form directly, without the dialog, for the current patient, passing the
    // chosen register index first and the date 2025-06-09 last.
    TqrNarkoPsiho form;
    FillNarkoPsihoReport(form, CurrentPatientOf(*DM1->setPatient),
        {chosen, 0, QStringLiteral("darba"), QDate(2025, 6, 9)});
    QStringList underlined;
    // value(0) yields an empty page if nothing was rendered, so underlined stays empty and the
    // comparison fails instead of indexing out of range.
    for (const PageText& text : form.render().pages.value(0).texts)
        if (text.font.underline)
            underlined.append(text.text);
    const QStringList lines{QStringLiteral(
                                "Narkoloģisko slimnieku un atkarību izraisošo vielu lietotāju valsts reģistra"),
        QStringLiteral("un Psihisko traucējumu un psihisko slimību valsts reģistra")};
    // Exactly one text is underlined: the register line at the chosen index, 0 for the narcology
    // line and 1 for the psychiatry line.
    QCOMPARE(underlined, QStringList{lines[chosen]});
}

void NarkoPsihoTest::consentIsPrintedNeverPreviewed_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("registerName");
    QTest::newRow("narcology") << 0 << "Narkoloģisko slimnieku un atkarību izraisošo vielu lietotāju valsts reģistrā";
    QTest::newRow("psychiatry") << 1 << "Psihisko traucējumu un psihisko slimību valsts reģistrā";
}

void NarkoPsihoTest::consentIsPrintedNeverPreviewed()
{
    QFETCH(int, chosen);
    QFETCH(QString, registerName);
    m_practice->exec(
        "INSERT INTO narkopsiho (Pacid, Dat, Tips, Doctips, Pamatojums) VALUES (?, '2024-02-03 00:00:00', 0, 0, 'x')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgNarkoPsiho dialog(*DM1, false);
    // The register and ground are changed in the dialog but not saved; the consent must print
    // these unsaved choices.
    dialog.cbTips->setCurrentIndex(chosen);
    dialog.cbPamatojums->setEditText(QStringLiteral("autovadītāja"));
    const QStringList lines
        = m_practice->printLines(dialog.btAgree, QStringLiteral("narkopsiho-consent-%1").arg(chosen));
    const QString all = lines.join(' ');
    QVERIFY2(all.contains("Datu subjekta piekrišanas veidlapa") && all.contains("9. pielikums"), qPrintable(all));
    // Built from the patient's name and personal code, the register name in the form the consent
    // uses, and the ground as typed.
    const QString paragraph = "Es, Jānis Bērziņš, personas kods 310199-12344, piekrītu uzziņas veikšanai par veselības "
                              "stāvokli un manu personas datu pārbaudei "
        + registerName + " sakarā ar veicamo autovadītāja veselības pārbaudi.";
    QVERIFY2(all.contains(paragraph), qPrintable(all));
    // The consent is dated the day it is printed, not the request's day.
    QVERIFY2(all.contains(wordsDate(QDate::currentDate())), qPrintable(all));
    QVERIFY(all.contains("Paraksts"));
    // Printing the consent neither saves nor closes.
    QVERIFY(!dialog.isVisible() || dialog.result() == 0);
    QCOMPARE(m_practice->value("SELECT Tips FROM narkopsiho").toInt(), 0);

    // A cancelled printer set-up prints nothing.
    ReportOutput::setPrintDialogStep([](QPrinter&, QWidget*) { return false; });
    QVERIFY(!dialog.btAgreeClick());
}

void NarkoPsihoTest::journalOfAPeriod()
{
    // A second patient so the journal lists rows of more than one person.
    const int other = m_practice->addPatient("Anna", "Liepa", "010180-10008", "Liepu iela 3", "Cēsis");
    // Two rows fall outside 1–31 March and must not print. The two 1 March rows were inserted
    // second and fourth, so the default patient's row comes first; the 31 March row, inserted
    // first, comes last.
    addRequest(other, "2025-03-31 00:00:00", "ieroču atļaujas", 1);
    // A NULL Zinas_ir prints "Nav" just like 0, while 1 prints "Ir".
    addRequest(m_practice->Pacid, "2025-03-01 00:00:00", "autovadītāja", QVariant());
    addRequest(m_practice->Pacid, "2025-02-28 00:00:00", "pirms perioda", 0);
    addRequest(other, "2025-03-01 00:00:00", "darba", 0);
    addRequest(other, "2025-04-01 00:00:00", "pēc perioda", 0);
    // The journal's date column follows this display format, giving "01.03.2025".
    SetDisplayDateFormat(QStringLiteral("dd.MM.yyyy"));
    const QString pdf = m_practice->path("journal.pdf");
    // Printed twice over the same setReport so a second run must give the same rows; afterwards
    // setReport must be closed.
    for (int print = 0; print < 2; ++print) {
        DocumentPractice::printToPdf(pdf);
        QVERIFY(PrintNarkoPsihoJournal(*DM1->setReport, QDate(2025, 3, 1), QDate(2025, 3, 31), nullptr));
        DocumentPractice::keepForLooking(pdf, "narkopsiho-journal");
        const QStringList lines = TestSupport::pdfLines(pdf);
        const QString all = lines.join('\n');
        for (const char* text : {"8. pielikums", "PIEPRASĪJUMU UN IZZIŅU REĢISTRĀCIJAS ŽURNĀLS",
                 "Ārstniecības iestāde Ģimenes ārsta prakse Liepa", "Nr. p.k.", "Uzvārds, vārds", "Personas kods",
                 "Dzīves vietas adrese", "kas pieprasa izziņu", "Pieprasījuma pamatojums", "Izziņas Nr.", "Ziņas ir /",
                 "Datums", "1 2 3 4 5 6 7 8 9 10"})
            QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
        // The rows of the period, by date and then by key, numbered from 1.
        const QStringList rows = lines.filter(QRegularExpression("^\\d+ \\D"));
        QCOMPARE(rows.size(), 3);
        QVERIFY2(
            rows[0].startsWith(
                "1 Bērziņš Jānis 310199-12344 Skolas iela 5-2 Ģimenes ārsta prakse Liepa autovadītāja Nav 01.03.2025"),
            qPrintable(rows[0]));
        QVERIFY2(rows[1].startsWith(
                     "2 Liepa Anna 010180-10008 Liepu iela 3 Ģimenes ārsta prakse Liepa darba Nav 01.03.2025"),
            qPrintable(rows[1]));
        QVERIFY2(rows[2].startsWith(
                     "3 Liepa Anna 010180-10008 Liepu iela 3 Ģimenes ārsta prakse Liepa ieroču atļaujas Ir 31.03.2025"),
            qPrintable(rows[2]));
        QVERIFY(!all.contains("pirms perioda") && !all.contains("pēc perioda"));
    }
    QVERIFY(!DM1->setReport->Active());
}

void NarkoPsihoTest::journalKeepsTheNamePartGiven_data()
{
    QTest::addColumn<QString>("emptyPart");
    QTest::addColumn<QString>("printed");
    // emptyPart names the patient column set to NULL; the printed row must hold only the other
    // part, with no stray word before the personal code.
    QTest::newRow("no first name") << "First"
                                   << "1 Ozola 010180-10008";
    QTest::newRow("no surname") << "Last"
                                << "1 Anna 010180-10008";
}

// A patient whose first name or surname was left empty keeps the other in
// the journal's "Uzvārds, vārds" column.
void NarkoPsihoTest::journalKeepsTheNamePartGiven()
{
    QFETCH(QString, emptyPart);
    QFETCH(QString, printed);
    const int pacid = m_practice->addPatient("Anna", "Ozola", "010180-10008", "Liepu iela 3", "Cēsis");
    // The column name from the data row is placed into the SQL text; the patient id is bound.
    m_practice->exec(QStringLiteral("UPDATE patient SET %1 = NULL WHERE Pacid = ?").arg(emptyPart), {pacid});
    addRequest(pacid, "2025-03-03 00:00:00", "darba", 0);
    const QString pdf = m_practice->path("journal.pdf");
    DocumentPractice::printToPdf(pdf);
    QVERIFY(PrintNarkoPsihoJournal(*DM1->setReport, QDate(2025, 3, 1), QDate(2025, 3, 31), nullptr));
    const QStringList rows = TestSupport::pdfLines(pdf).filter(QRegularExpression("^\\d+ \\D"));
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].startsWith(printed), qPrintable(rows[0]));
}

void NarkoPsihoTest::journalThroughThePeriodPicker()
{
    // Dated today so it falls inside whatever period covering today the picker proposes.
    addRequest(m_practice->Pacid, QDate::currentDate().toString("yyyy-MM-dd 00:00:00"), "autovadītāja", 0);
    const QString pdf = m_practice->path("journal.pdf");
    DocumentPractice::printToPdf(pdf);
    // The picker proposes this month: the request of today is in it.
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<TfmDateFromTo*>(QApplication::activeModalWidget());
        QVERIFY(picker);
        // The picker's service and patient-type choices are hidden for this journal.
        QVERIFY(!picker->cbService->isVisible() && !picker->rgPatientType->isVisible());
        picker->Button1->click();
    });
    OpenNarkoPsihoJournal(*DM1->setReport, nullptr);
    QVERIFY(TestSupport::pdfLines(pdf).join('\n').contains("1 Bērziņš Jānis"));

    // A cancelled period prints nothing.
    QFile::remove(pdf);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    OpenNarkoPsihoJournal(*DM1->setReport, nullptr);
    QVERIFY(!QFile::exists(pdf));

    // A cancelled printer set-up prints nothing either.
    bool setUpShown = false;
    // Reached only after the period is accepted; setUpShown proves the set-up ran, and returning
    // false cancels it.
    ReportOutput::setPrintDialogStep([&setUpShown](QPrinter&, QWidget*) {
        setUpShown = true;
        return false;
    });
    QTimer::singleShot(0, [] { qobject_cast<TfmDateFromTo*>(QApplication::activeModalWidget())->Button1->click(); });
    OpenNarkoPsihoJournal(*DM1->setReport, nullptr);
    QVERIFY(setUpShown);
    QVERIFY(!QFile::exists(pdf));
}

void NarkoPsihoTest::longJournalRepeatsItsHeading()
{
    // 56 requests, two a day through February 2025, enough to need at least two pages.
    for (int day = 1; day <= 28; ++day)
        for (int i = 0; i < 2; ++i)
            addRequest(m_practice->Pacid, QDate(2025, 2, day).toString("yyyy-MM-dd 00:00:00"), "darba", 0);
    const QString pdf = m_practice->path("journal.pdf");
    DocumentPractice::printToPdf(pdf);
    QVERIFY(PrintNarkoPsihoJournal(*DM1->setReport, QDate(2025, 2, 1), QDate(2025, 2, 28), nullptr));
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    // Pages are counted from the zero-based page of the last word read back.
    const int pages = words.last().page + 1;
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    for (int page = 0; page < pages; ++page) {
        QStringList texts;
        for (const TestSupport::PdfWord& word : words)
            if (word.page == page)
                texts.append(word.text);
        const QString all = texts.join(' ');
        // Each page repeats these heading words, each checked as a whole word from that page.
        for (const char* heading : {"p.k.", "Uzvārds,", "Personas", "paraksts"})
            QVERIFY2(texts.contains(QString::fromUtf8(heading)), qPrintable(QString::number(page) + ": " + all));
        // The title only on the first page.
        QCOMPARE(all.contains("ŽURNĀLS"), page == 0);
    }
    // Numbered on from page to page, to the last request.
    const QStringList lines = TestSupport::pdfLines(pdf);
    // Numbering runs on across pages: exactly one row numbered 56 and none numbered 57.
    QVERIFY(lines.filter(QRegularExpression("^56 Bērziņš Jānis")).size() == 1);
    QVERIFY(lines.filter(QRegularExpression("^57 ")).isEmpty());
}

void NarkoPsihoTest::journalRowsGrowToTheirTexts_data()
{
    QTest::addColumn<int>("fontSizeIndex");
    // Run with font size index 0 and 2, so rows must grow to fit at both sizes.
    QTest::newRow("Mazs") << 0;
    QTest::newRow("Liels") << 2;
}

// A ground as long as its column and a practice name with a quoted part
// print whole; the row's rules reach below its tallest cell.
void NarkoPsihoTest::journalRowsGrowToTheirTexts()
{
    QFETCH(int, fontSizeIndex);
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    m_practice->Settings.practiceName = QStringLiteral("Ģimenes ārstes Annas Pētersones prakse \"Veselības centrs\"");
    const QString ground = QStringLiteral("autovadītāja veselības pārbaude A, B, BE, C1 un CE kat.");
    addRequest(m_practice->Pacid, "2025-03-05 00:00:00", ground, 0);
    addRequest(m_practice->Pacid, "2025-03-06 00:00:00", "darba", 0);
    const QString pdf = m_practice->path("journal.pdf");
    DocumentPractice::printToPdf(pdf);
    QVERIFY(PrintNarkoPsihoJournal(*DM1->setReport, QDate(2025, 3, 1), QDate(2025, 3, 31), nullptr));
    DocumentPractice::keepForLooking(pdf, QStringLiteral("narkopsiho-journal-long-%1").arg(fontSizeIndex));
    QStringList printed;
    double groundBottom = 0;
    // A sentinel above any real top, so a missing "darba" word leaves the check below to fail.
    double nextRowTop = 1e9;
    for (const TestSupport::PdfWord& word : TestSupport::pdfWords(pdf)) {
        printed.append(word.text);
        // "kat." is the last word of the long ground, so its bottom edge is where that cell's text
        // ends.
        if (word.text == QLatin1String("kat."))
            groundBottom = word.mm.bottom();
        // The smallest top among the "darba" words, the ground of the second request; the check
        // treats larger values as lower on the page.
        if (word.text == QLatin1String("darba"))
            nextRowTop = std::min(nextRowTop, word.mm.top());
    }
    const QString all = printed.join(' ');
    QVERIFY2(all.contains(ground), qPrintable(all));
    // The practice name stands in the title and in each row.
    QCOMPARE(printed.count(QStringLiteral("centrs\"")), 3);
    // The next request's row starts below the whole ground.
    QVERIFY2(groundBottom > 0 && groundBottom < nextRowTop, qPrintable(QString::number(groundBottom)));
}

ORDIVALE_TEST(NarkoPsihoTest)
#include "tst_narkopsiho.moc"
