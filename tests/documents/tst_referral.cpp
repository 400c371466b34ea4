/*
 * Qt Test cases drive the referral dialog TfmNosuut against a scratch practice database and check
 * three things: what it stores, what its combo boxes suggest, and what its report prints. init
 * builds a fresh DocumentPractice before every test function and data row, and cleanup drops it,
 * so rows inserted in one case never reach another. Dialog cases first seed rows with the
 * fixture's helpers and call showPatient. They then build TfmNosuut with true for a new record or
 * false to edit the current one. Printed text is read back from a PDF written after printToPdf, or
 * from the PageModel captured by the preview hook; report-only cases fill TqrNosutijums directly
 * with FillNosutijumsReport.
 */
#include "core/data/datamod.h"
#include "core/print/DateWords.h"
#include "documents/dialogNosuut.h"
#include "documents/reports/repNosutijums.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TextMeasure.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace {

// Long enough that it cannot fit on the reason's first printed line, so the report must carry it
// on below. Doubled or repeated five times in later cases, it fills more lines and pages.
const QString LongReason
    = QStringLiteral("Pacientam trīs nedēļas pastāvīgas galvassāpes un reiboņi, asinsspiediens līdz 180/100, "
                     "lūdzu izvērtēt sekundāras hipertensijas iespēju un precizēt turpmāko ārstēšanas taktiku");

QString dateInWords(const QDate& date)
{
    // The checks compare this text with the printed date. Its last space-separated word must be
    // the long month name, which longReferralAtEveryPrintSize searches for on its own.
    return FormatDateLv(date, QStringLiteral("yyyy'. g. 'dd'. 'mmmm"));
}

// Returns the texts of every list item in order, so a whole suggestion list can be compared at
// once.
QStringList comboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

void typeInto(QComboBox* combo, const QString& text)
{
    // Sets only the edit text and picks no list item, leaving the field as a typing user would;
    // the dialog must take whatever text stands there.
    combo->setEditText(text);
}

// Substring match, because a printed line holds a caption and its value together; an empty list
// gives false.
bool hasLineContaining(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines)
        if (line.contains(text))
            return true;
    return false;
}

} // namespace

// The referral: its number, date and texts as stored, its suggestion lists
// and its printed form.
class ReferralTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numbering_data();
    void numbering();
    void editingKeepsNumberAndDate();
    void savedWithoutDateGetsToday_data();
    void savedWithoutDateGetsToday();
    void suggestionLists();
    void insurerListShowsItsWholeText();
    void printedReferralReadsBack_data();
    void printedReferralReadsBack();
    void doctorComesFromTheOptionsForm();
    void reasonContinuesInTheMemo_data();
    void reasonContinuesInTheMemo();
    void longDiagnosisIsCutAtAWholeWord();
    void emptyValuesKeepTheirCaptions();
    void previewAndPdfBreakLinesAlike();
    void longReferralAtEveryPrintSize_data();
    void longReferralAtEveryPrintSize();

private:
    // Recreated by init before each test function and data row, and released in cleanup.
    std::unique_ptr<DocumentPractice> m_practice;
};

void ReferralTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    // A fixture that failed to set up stops the case here instead of failing later in unrelated
    // checks.
    QVERIFY(m_practice->isValid());
}

void ReferralTest::cleanup()
{
    m_practice.reset();
}

// Each row seeds this patient's referral numbers, optionally deletes one, and seeds another
// patient's numbers. It then names the number a new referral must get: this patient's largest
// remaining number plus one. For example, {2, 9} gives 10, and deleting 3 from {1, 2, 3} leaves 2
// as the largest, giving 3.
void ReferralTest::numbering_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QList<int>>("otherPatient");
    QTest::addColumn<int>("expected");
    QTest::newRow("first referral") << QList<int>{} << 0 << QList<int>{} << 1;
    QTest::newRow("after 1, 2 and 3") << QList<int>{1, 2, 3} << 0 << QList<int>{} << 4;
    QTest::newRow("2 deleted in between") << QList<int>{1, 2, 3} << 2 << QList<int>{} << 4;
    QTest::newRow("the largest deleted") << QList<int>{1, 2, 3} << 3 << QList<int>{} << 3;
    QTest::newRow("largest, not the count") << QList<int>{2, 9} << 0 << QList<int>{} << 10;
    QTest::newRow("another patient's numbers do not count") << QList<int>{} << 0 << QList<int>{7} << 1;
}

void ReferralTest::numbering()
{
    QFETCH(QList<int>, numbers);
    QFETCH(int, deleted);
    QFETCH(QList<int>, otherPatient);
    QFETCH(int, expected);
    // The second patient exists in every row, so the last check can show its referrals were left
    // untouched.
    const int other = m_practice->addPatient("Anna", "Ozola", "010101-10006");
    for (int n : otherPatient)
        m_practice->addReferral(other, n, QDate(2024, 1, 1));
    for (int n : numbers)
        m_practice->addReferral(m_practice->Pacid, n, QDate(2024, 1, 1));
    // Zero means no deletion, since the seeded numbers start at 1.
    if (deleted)
        m_practice->exec("DELETE FROM nosutijums WHERE Pacid = ? AND Nosnr = ?", {m_practice->Pacid, deleted});
    m_practice->showPatient(m_practice->Pacid);

    m_practice->startNewReferral();
    TfmNosuut dialog(*DM1, true);
    typeInto(dialog.cbDiagnosis, "Hipertensija");
    // Only the diagnosis is typed; FormClose with Accepted saves the new row and must report
    // success.
    QVERIFY(dialog.FormClose(QDialog::Accepted));

    // After saving, the dataset must be back in browse state rather than left inserting or
    // editing.
    QCOMPARE(DM1->setNosutijums->State(), dsBrowse);
    // The new row is found by its diagnosis, because its number is the thing under test.
    const QVariant stored = m_practice->value("SELECT Nosnr FROM nosutijums WHERE Pacid = ? AND Diag = 'Hipertensija'",
        {m_practice->Pacid});
    QCOMPARE(stored.toInt(), expected);
    QCOMPARE(m_practice->count("nosutijums", other), int(otherPatient.size()));
}

void ReferralTest::editingKeepsNumberAndDate()
{
    // Number 5 and a fixed date make any renumbering or re-dating on save visible.
    const int nosid = m_practice->addReferral(m_practice->Pacid, 5, QDate(2024, 3, 5), "Gripa");
    m_practice->exec("UPDATE nosutijums SET \"Where\" = 'Okulists', Why = 'Redze', Insurance = 'BTA' WHERE Nosid = ?",
        {nosid});
    m_practice->showPatient(m_practice->Pacid);

    // false opens the current row for editing instead of starting a new referral.
    TfmNosuut dialog(*DM1, false);
    // The controls show the row.
    QCOMPARE(dialog.cbDiagnosis->currentText(), QStringLiteral("Gripa"));
    QCOMPARE(dialog.edWhere->currentText(), QStringLiteral("Okulists"));
    QCOMPARE(dialog.edMotive->currentText(), QStringLiteral("Redze"));
    QCOMPARE(dialog.cbInsurance->currentText(), QStringLiteral("BTA"));
    typeInto(dialog.cbDiagnosis, "Gripa, komplikācijas");
    QVERIFY(dialog.FormClose(QDialog::Accepted));

    // Still one row: the edit updated the referral rather than inserting a copy.
    QCOMPARE(m_practice->count("nosutijums", m_practice->Pacid), 1);
    QCOMPARE(m_practice->value("SELECT Nosnr FROM nosutijums WHERE Nosid = ?", {nosid}).toInt(), 5);
    // Dat comes back as "yyyy-MM-dd 00:00:00" text; the stored date must survive the save.
    QCOMPARE(m_practice->value("SELECT Dat FROM nosutijums WHERE Nosid = ?", {nosid}).toString(),
        QStringLiteral("2024-03-05 00:00:00"));
    QCOMPARE(m_practice->value("SELECT Diag FROM nosutijums WHERE Nosid = ?", {nosid}).toString(),
        QStringLiteral("Gripa, komplikācijas"));
}

// Both a new referral and an existing row whose date is null must receive today's date when saved.
void ReferralTest::savedWithoutDateGetsToday_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::newRow("new referral") << true;
    QTest::newRow("existing referral without date") << false;
}

void ReferralTest::savedWithoutDateGetsToday()
{
    QFETCH(bool, isNew);
    if (isNew)
        m_practice->startNewReferral();
    else {
        // An empty QVariant stores a null date.
        m_practice->addReferral(m_practice->Pacid, 1, QVariant());
        m_practice->showPatient(m_practice->Pacid);
    }
    TfmNosuut dialog(*DM1, isNew);
    // Texts go into the row as typed, apostrophes and Latvian letters included.
    typeInto(dialog.cbDiagnosis, "Bronhīts (J20)");
    typeInto(dialog.edWhere, "O'Brien klīnika");
    typeInto(dialog.edMotive, "Konsultācija");
    typeInto(dialog.cbInsurance, "NVD");
    QVERIFY(dialog.FormClose(QDialog::Accepted));

    const QVariantList row{m_practice->Pacid};
    QCOMPARE(m_practice->count("nosutijums", m_practice->Pacid), 1);
    // Today at midnight, in the text form the database returns.
    QCOMPARE(m_practice->value("SELECT Dat FROM nosutijums WHERE Pacid = ?", row).toString(),
        QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00");
    QCOMPARE(m_practice->value("SELECT Diag FROM nosutijums WHERE Pacid = ?", row).toString(),
        QStringLiteral("Bronhīts (J20)"));
    QCOMPARE(m_practice->value("SELECT \"Where\" FROM nosutijums WHERE Pacid = ?", row).toString(),
        QStringLiteral("O'Brien klīnika"));
    QCOMPARE(m_practice->value("SELECT Why FROM nosutijums WHERE Pacid = ?", row).toString(),
        QStringLiteral("Konsultācija"));
    QCOMPARE(m_practice->value("SELECT Insurance FROM nosutijums WHERE Pacid = ?", row).toString(),
        QStringLiteral("NVD"));
}

void ReferralTest::suggestionLists()
{
    const int pacid = m_practice->Pacid;
    const int other = m_practice->addPatient("Anna", "Ozola", "010101-10006");
    // Checkups are seeded for both patients, but only the shown patient's two must become
    // diagnosis suggestions. The empty code of the second one leaves its suggestion without
    // parentheses.
    m_practice->exec("INSERT INTO checkup (Pacid, Diagnosis, Diagcode) VALUES (?, 'Hipertensija', 'I10'), "
                     "(?, 'Gripa', ''), (?, 'Cita diagnoze', 'Z00')",
        {pacid, pacid, other});
    // The insurer and policy number appear as the second insurance suggestion.
    m_practice->exec("UPDATE patient SET Picomp = 'BTA', Ppolicyid = '123' WHERE Pacid = ?", {pacid});
    // Over all patients: Kardiologs 3 times, Neirologs twice, blanks, and
    // twenty places once each.
    const QList<std::pair<QString, int>> where{{"Kardiologs", 3}, {"Neirologs", 2}, {"  ", 4}};
    // i % 2 alternates the two patients, so places are counted over all patients, not only the
    // shown one.
    for (const auto& [text, times] : where)
        for (int i = 0; i < times; ++i)
            m_practice->exec("INSERT INTO nosutijums (Pacid, \"Where\", Why) VALUES (?, ?, 'Kontrole')",
                {i % 2 ? pacid : other, text});
    // Neither the null place nor the blank ones may become suggestions, but this row's reason
    // still counts.
    m_practice->exec("INSERT INTO nosutijums (Pacid, \"Where\", Why) VALUES (?, NULL, 'Izmeklēšana')", {other});
    // Twenty more distinct places bring the non-blank places to 22, more than the 15 the list must
    // hold.
    for (int i = 1; i <= 20; ++i)
        m_practice->exec("INSERT INTO nosutijums (Pacid, \"Where\") VALUES (?, ?)",
            {other, QString("Vieta %1").arg(i)});
    m_practice->showPatient(pacid);

    TfmNosuut dialog(*DM1, true);
    // A diagnosis is shown with its code in parentheses only when a code exists.
    QCOMPARE(comboItems(dialog.cbDiagnosis), (QStringList{"Hipertensija (I10)", "Gripa"}));
    const QStringList places = comboItems(dialog.edWhere);
    // The 22 distinct places are cut to 15, most frequent first: Kardiologs (3 rows) before
    // Neirologs (2).
    QCOMPARE(places.size(), 15);
    QCOMPARE(places.mid(0, 2), (QStringList{"Kardiologs", "Neirologs"}));
    QVERIFY(!places.contains(QString()));
    // Kontrole stands on nine rows (3 + 2 + 4) and Izmeklēšana on one; the twenty place-only rows
    // have no reason and add nothing.
    QCOMPARE(comboItems(dialog.edMotive), (QStringList{"Kontrole", "Izmeklēšana"}));
    // NVD is always the first entry; the patient's insurer follows, with the policy number after
    // "pol. # ".
    QCOMPARE(comboItems(dialog.cbInsurance), (QStringList{"NVD", "BTA, pol. # 123"}));
    // A new referral starts empty: the lists only suggest.
    for (const QComboBox* combo : {dialog.cbDiagnosis, dialog.edWhere, dialog.edMotive, dialog.cbInsurance})
        QCOMPARE(combo->currentText(), QString());
}

void ReferralTest::insurerListShowsItsWholeText()
{
    // Setting Pgroup too adds a group part, making the entry far wider than the narrowed field
    // below.
    m_practice
        ->exec("UPDATE patient SET Picomp = 'Apdrošināšanas akciju sabiedrība Balta', Ppolicyid = 'BAL-2026-00123456',"
               " Pgroup = '12' WHERE Pacid = ?",
            {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TfmNosuut dialog(*DM1, true);
    dialog.show();
    // Popup geometry is only real for a window on screen, so the dialog must be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList items = comboItems(dialog.cbInsurance);
    QCOMPARE(items.size(), 2);
    // Entry format: company, then ", pol. # " and the policy, then ", gr. # " and the group.
    QCOMPARE(items.at(1), QString("Apdrošināšanas akciju sabiedrība Balta, pol. # BAL-2026-00123456, gr. # 12"));
    // The field is narrower than the line; its drop-down is not.
    dialog.cbInsurance->setFixedWidth(120);
    dialog.cbInsurance->showPopup();
    QAbstractItemView* list = dialog.cbInsurance->view();
    QVERIFY(list->isVisible());
    // The text is measured with the popup list's own font, so the check holds whatever font the
    // style gives it.
    const int textWidth = list->fontMetrics().horizontalAdvance(items.at(1));
    // The message shows both widths, so a failure tells how much of the text is cut off.
    QVERIFY2(list->viewport()->width() >= textWidth,
        qPrintable(QString("%1 < %2").arg(list->viewport()->width()).arg(textWidth)));
    dialog.cbInsurance->hidePopup();
}

// A saved referral must print its stored date; a new, unsaved one prints today's.
void ReferralTest::printedReferralReadsBack_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved referral: its own date") << true;
    QTest::newRow("new referral before saving: today") << false;
}

void ReferralTest::printedReferralReadsBack()
{
    QFETCH(bool, saved);
    QDate date = QDate::currentDate();
    if (saved) {
        date = QDate(2024, 3, 5);
        m_practice->addReferral(m_practice->Pacid, 1, date, "Gripa");
        m_practice->showPatient(m_practice->Pacid);
    } else {
        m_practice->startNewReferral();
    }
    // A saved referral is opened for editing; otherwise a new one is started.
    TfmNosuut dialog(*DM1, !saved);
    // In the saved case the typed values replace the stored "Gripa". The print must therefore show
    // the fields' current texts, not the row's.
    typeInto(dialog.cbDiagnosis, "Hipertensija (I10)");
    typeInto(dialog.edWhere, "Kardiologs");
    typeInto(dialog.edMotive, "Konsultācija");
    typeInto(dialog.cbInsurance, "NVD");
    const QString pdf = m_practice->path("referral.pdf");
    // Sends the next print to this PDF instead of a printer; it must come before btPrintClick.
    DocumentPractice::printToPdf(pdf);
    QVERIFY(dialog.btPrintClick(dialog.btPrint));

    const QStringList lines = TestSupport::pdfLines(pdf);
    // Lines with no value typed here come from the practice, patient and doctor set up by the
    // fixture. Each expected text only has to appear inside some PDF line.
    const QStringList expected{
        "MEDICĪNISKĀ DOKUMENTĀCIJA",
        "Veidlapa Nr. 028/u",
        "NOSŪTĪJUMS UZ KONSULTĀCIJU UN UZ",
        "PALĪGDIAGNOSTIKAS KABINETIEM",
        "Ģimenes ārsta prakse Liepa",
        "Vārds, uzvārds Jānis Bērziņš",
        "Personas kods 310199-12344",
        "Apdrošinātājs NVD",
        "Adrese Skolas iela 5-2, Valmiera, LV-4201",
        "Diagnoze Hipertensija (I10)",
        "Nosūtīts uz Kardiologs",
        "Nosūtīšanas iemesls un mērķis Konsultācija",
        "ģimenes ārsts",
        "Ilze Kalniņa",
        "1-010170-12345",
        dateInWords(date),
        "Slēdziens",
    };
    for (const QString& text : expected)
        QVERIFY2(hasLineContaining(lines, text), qPrintable(text + " not in:\n" + lines.join('\n')));
    // Checks that the month-name table is indexed from 1: March, month 3, must close the printed
    // date.
    QVERIFY(dateInWords(QDate(2024, 3, 5)).endsWith(MonthNamesLong[3]));
    // Printing writes nothing.
    QCOMPARE(m_practice->count("nosutijums", m_practice->Pacid), saved ? 1 : 0);
}

void ReferralTest::doctorComesFromTheOptionsForm()
{
    // With an empty print-settings source, the doctor must come from the user settings changed
    // below.
    SetPrintSettingsSource({});
    // The guard restores the user settings when the function returns, including the early return
    // of a failed check.
    const auto restore = qScopeGuard([] { TestSupport::resetUserSettings(); });
    TestSupport::changeUserSettings([](TUserSettings& settings) {
        settings.Set("\\Info", "First", "Pēteris");
        settings.Set("\\Info", "Last", "Liepiņš");
        settings.Set("\\Info", "Socsec", "020202-20202");
        settings.SetDocSpecialities({{"01", "internists"}, {"02", "ķirurgs"}});
        // Spec indexes the speciality list from 0, so 1 selects the second pair, and its name
        // "ķirurgs" must print.
        settings.Set("\\Info", "Spec", 1);
    });

    m_practice->startNewReferral();
    TfmNosuut dialog(*DM1, true);
    PageModel previewed;
    // The hook receives the page model in place of a preview window, so the preview's texts can be
    // checked without showing anything.
    ReportOutput::setPreviewStep([&](const PageModel& model, QWidget*) { previewed = model; });
    QVERIFY(dialog.btPrintClick(dialog.btPreview));

    const QStringList texts = previewed.texts();
    QVERIFY2(texts.contains("ķirurgs"), qPrintable(texts.join('|')));
    QVERIFY(texts.contains("Pēteris Liepiņš"));
    // The doctor's personal code is printed with a "1-" prefix.
    QVERIFY(texts.contains("1-020202-20202"));
    QVERIFY(!texts.contains("Ārsts"));
}

// Each row gives a reason, the expected first-line caption and the expected memo text. An empty
// firstLine marks the long case, which is checked by rules instead of exact text.
void ReferralTest::reasonContinuesInTheMemo_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("rest");
    // A short reason fits beside the caption, keeping a trailing space, and leaves the memo empty.
    QTest::newRow("short reason: one line") << "Kontrole"
                                            << "Kontrole "
                                            << "";
    // Text after CR LF moves to the memo, and the line break itself is not printed.
    QTest::newRow("line break ends the first line") << "Konsultācija\r\nPēc tam kontrole"
                                                    << "Konsultācija "
                                                    << "Pēc tam kontrole";
    QTest::newRow("long reason goes on below") << LongReason << ""
                                               << "";
}

void ReferralTest::reasonContinuesInTheMemo()
{
    QFETCH(QString, reason);
    QFETCH(QString, firstLine);
    QFETCH(QString, rest);
    TqrNosutijums form;
    // Only the reason and the date are filled; the other values stay empty.
    FillNosutijumsReport(form, CurrentPatientOf(*DM1->setPatient),
        {QString(), QString(), reason, QString(), QDate(2024, 3, 5)});

    const QString beside = form.qrlMotive->caption();
    // Trimmed so that the memo's padding and line ends do not affect the comparison.
    const QString below = form.qrmMotive->lines().trimmed();
    if (!firstLine.isEmpty()) {
        QCOMPARE(beside, firstLine);
        QCOMPARE(below, rest);
    } else {
        // Whole words fill the first line; the rest follows in the memo.
        QVERIFY(!beside.trimmed().isEmpty());
        QVERIFY(!below.isEmpty());
        // The first line must fit within 75 mm.
        QVERIFY(TextMeasure::textWidthMm(beside.trimmed(), form.qrlMotive->font()) <= 75);
        // Label and memo together hold the whole reason, spacing aside.
        QCOMPARE((beside + below).simplified(), reason.simplified());
        // The label ends at a word boundary: the reason carries on with a space right after it.
        QVERIFY(reason.startsWith(beside.trimmed() + ' '));
    }
    // Every word is printed once, and the form stays on one page.
    const PageModel model = form.render();
    QCOMPARE(model.pages.size(), 1);
    // Counting the reason's last word over all printed lines would catch text printed both beside
    // the caption and in the memo.
    const QStringList printedWords = model.lineTexts().join(' ').split(' ', Qt::SkipEmptyParts);
    const QString lastWord = reason.split(QRegularExpression("\\s+")).last();
    QCOMPARE(printedWords.count(lastWord), 1);
}

void ReferralTest::longDiagnosisIsCutAtAWholeWord()
{
    const QString diagnosis
        = QStringLiteral("Esenciāla (primāra) hipertensija ar sirds bojājumu un sastrēguma sirds mazspēju, "
                         "otrā stadija, augsts kardiovaskulāro komplikāciju risks beigasvārds");
    TqrNosutijums form;
    FillNosutijumsReport(form, CurrentPatientOf(*DM1->setPatient),
        {diagnosis, QString(), QString(), QString(), QDate(2024, 3, 5)});
    const QString printed = form.qrlDiagnosis->caption().trimmed();
    QVERIFY(!printed.isEmpty());
    // The printed part must be a prefix of the diagnosis that ends before a space, so no word is
    // split.
    QVERIFY(diagnosis.startsWith(printed + ' '));
    // The cut text must fit the label's width.
    QVERIFY(TextMeasure::textWidthMm(printed, form.qrlDiagnosis->font()) <= form.qrlDiagnosis->width());
    // What does not fit the one line is not printed anywhere.
    QVERIFY(!form.render().lineTexts().join(' ').contains("beigasvārds"));
}

// A new patient without address, insurer or referral values.
void ReferralTest::emptyValuesKeepTheirCaptions()
{
    const int pacid = m_practice->addPatient("Anna", "Ozola", "010101-10006");
    m_practice->showPatient(pacid);
    TqrNosutijums form;
    // {} leaves every referral value empty.
    FillNosutijumsReport(form, CurrentPatientOf(*DM1->setPatient), {});
    QCOMPARE(form.qrlAddress->caption(), QString());
    QCOMPARE(form.qrlDiagnosis->caption(), QString());
    QCOMPARE(form.qrlInsurance->caption(), QString());
    const QStringList lines = form.render().lineTexts();
    // Exact matches: with an empty value, each caption stands alone as a printed line.
    for (const char* caption : {"Apdrošinātājs", "Adrese", "Diagnoze", "Nosūtīts uz"})
        QVERIFY2(lines.contains(QString::fromUtf8(caption)), caption);
    QVERIFY(hasLineContaining(lines, "Anna Ozola"));
}

void ReferralTest::previewAndPdfBreakLinesAlike()
{
    m_practice->startNewReferral();
    TfmNosuut dialog(*DM1, true);
    // A long diagnosis and a doubled long reason force wrapped lines, which are what the two
    // outputs must agree on.
    typeInto(dialog.cbDiagnosis, "Esenciāla (primāra) hipertensija ar sirds bojājumu un sastrēguma sirds mazspēju");
    typeInto(dialog.edMotive, LongReason + " " + LongReason);
    PageModel previewed;
    ReportOutput::setPreviewStep([&](const PageModel& model, QWidget*) { previewed = model; });
    QVERIFY(dialog.btPrintClick(dialog.btPreview));
    const QString pdf = m_practice->path("referral.pdf");
    DocumentPractice::printToPdf(pdf);
    QVERIFY(dialog.btPrintClick(dialog.btPrint));

    QVERIFY(!previewed.isEmpty());
    // The PDF's extracted lines must match the preview's page model line for line, wrap points
    // included.
    QCOMPARE(TestSupport::pdfLines(pdf), previewed.lineTexts());
}

void ReferralTest::longReferralAtEveryPrintSize_data()
{
    QTest::addColumn<int>("fontSizeIndex");
    QTest::newRow("Mazs") << 0;
    QTest::newRow("Vidējs") << 1;
    QTest::newRow("Liels") << 2;
}

void ReferralTest::longReferralAtEveryPrintSize()
{
    QFETCH(int, fontSizeIndex);
    // Long doctor and patient names plus long texts, at each print size, force wrapping and more
    // than one page.
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    m_practice->Settings.doctorSpecName = QStringLiteral("ģimenes ārsts, internists un kardiologs");
    m_practice->Settings.doctorFirst = QStringLiteral("Anna-Marija Kristīne");
    m_practice->Settings.doctorLast = QStringLiteral("Pētersone-Kalniņa-Vītoliņa");
    const int pacid = m_practice->addPatient(QStringLiteral("Aleksandra Marija Elizabete"),
        QStringLiteral("Dzērvīte-Jaunzeme-Ozoliņa-Bērziņa"), QStringLiteral("010101-10006"),
        QStringLiteral("Brīvības gatve 214 k-3 dz. 117"), QStringLiteral("Rīga"), QStringLiteral("LV-1039"));
    m_practice->showPatient(pacid);
    m_practice->startNewReferral();
    TfmNosuut dialog(*DM1, true);
    typeInto(dialog.cbDiagnosis, "Esenciāla (primāra) hipertensija ar sirds bojājumu");
    typeInto(dialog.edWhere, "Paula Stradiņa Klīniskās universitātes slimnīcas kardiologa konsultācija");
    QString reason;
    // Five copies of LongReason joined by spaces; the trailing space is trimmed before typing.
    for (int i = 0; i < 5; ++i)
        reason += LongReason + QStringLiteral(" ");
    typeInto(dialog.edMotive, reason.trimmed());
    const QString pdf = m_practice->path("long.pdf");
    DocumentPractice::printToPdf(pdf);
    // mouseClick goes through the button as a user would, instead of calling btPrintClick
    // directly.
    QTest::mouseClick(dialog.btPrint, Qt::LeftButton);
    // Keeps a copy of the PDF for each print size so it can be looked at.
    DocumentPractice::keepForLooking(pdf, QStringLiteral("referral-long-%1").arg(fontSizeIndex));

    // The page model: nothing outside its label or the paper's printable
    // part, nothing drawn over anything else.
    PageModel previewed;
    // The hook is installed after printing, so only the preview's page model is captured.
    ReportOutput::setPreviewStep([&](const PageModel& model, QWidget*) { previewed = model; });
    QTest::mouseClick(dialog.btPreview, Qt::LeftButton);
    // At least two pages are needed, so that the per-page checks below cover a page break.
    QVERIFY(previewed.pages.size() >= 2);
    QCOMPARE(LayoutCheck::outsideFaults(previewed), QStringList());
    QCOMPARE(LayoutCheck::overlapFaults(previewed), QStringList());

    // The PDF: every page says whose referral it is; the doctor's block
    // stands whole on one page.
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    // Pages are numbered from 0 and words come in page order, so the last word's page plus one
    // gives the page count.
    const int pages = words.last().page + 1;
    QCOMPARE(pages, int(previewed.pages.size()));
    auto pageHas = [&](int page, const QString& text) {
        for (const TestSupport::PdfWord& w : words)
            if (w.page == page && w.text == text)
                return true;
        return false;
    };
    auto pagesWith = [&](const QString& text) {
        QList<int> found;
        for (const TestSupport::PdfWord& w : words)
            if (w.text == text && !found.contains(w.page))
                found.append(w.page);
        return found;
    };
    for (int page = 0; page < pages; ++page) {
        QVERIFY2(pageHas(page, "010101-10006"), qPrintable(QString::number(page)));
        QVERIFY2(pageHas(page, "Aleksandra"), qPrintable(QString::number(page)));
    }
    // If the patient's code ever appears with the doctor's "1-" prefix, the list is left empty and
    // the count check fails. Otherwise it holds the pages that carry the doctor's code.
    const QList<int> doctorPages = pagesWith("1-010101-10006").isEmpty() ? pagesWith("1-010170-12345") : QList<int>{};
    QCOMPARE(doctorPages.size(), 1);
    for (const char* part : {"Slēdziens", "Paraksts"})
        QCOMPARE(pagesWith(QString::fromUtf8(part)), doctorPages);
    // The last word of the date in words is the month name; the date must share the doctor's page
    // too.
    QCOMPARE(pagesWith(dateInWords(QDate::currentDate()).split(' ').last()), doctorPages);
}

ORDIVALE_TEST(ReferralTest)
#include "tst_referral.moc"
