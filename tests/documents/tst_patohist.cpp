/*
 * Tests TfmDialogPatoHist and its printed form against a DocumentPractice whose doctorDepartment
 * init sets. Referrals are created through the registered openers, or by building the dialog with
 * true after startNew. Stored ones are seeded by SQL and reopened with false. Checks cover stored
 * columns, per-patient Phnr numbering, the Izmdattim sending time and the lines read back from the
 * printed PDF. sendingTime formats an expected sending time the way the form prints it, and
 * LongDati is clinical text longer than the form prints.
 */
#include "core/data/datamod.h"
#include "core/print/DateWords.h"
#include "documents/DocumentDialogs.h"
#include "documents/dialogPatoHist.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

QString sendingTime(const QDateTime& moment)
{
    // simplified turns the two spaces before "plkst." into one, so the expected text has single
    // spaces throughout.
    return FormatDateTimeLv(moment, QStringLiteral("yyyy'. g. 'dd'. 'mmmm'  plkst. 'hh':'nn")).simplified();
}

// Ordinary words separated by single spaces, ending in a marker word that must not be printed; the
// five-line check relies on the single spaces.
const QString LongDati = QStringLiteral(
    "Veidojums kreisā apakšstilba ādā pamanīts pirms diviem gadiem, pēdējos trīs mēnešos audzis, "
    "izmērs 12 x 8 mm, nelīdzenām malām, tumši brūns, vietām asiņo; ārstēšana nav veikta; "
    "limfmezgli nav palielināti; citi veidojumi nav atrasti; pacients strādā ārā, daudz saulē; "
    "ģimenē melanoma tēvam; izgriezts ar 5 mm robežu veselos audos; brūce sašūta; "
    "materiāls fiksēts formalīnā; lūdzu izvērtēt robežas un invāzijas dziļumu pēc Breslova; "
    "iepriekš 2019. gadā izgriezts nēvuss labajā plecā, histoloģiski labdabīgs; alerģiju nav; "
    "asinsspiediens normāls, cukura diabēta nav, citu hronisku slimību nav, regulāri medikamentus nelieto; "
    "BEIGAS-TEKSTA-KAS-NEIETILPST");

} // namespace

// The pathohistology referral: its number per patient, the optional
// operation date, the sending time stamped once, and its printed form with
// the age on the day of printing and the department of today.
class PatoHistTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newReferralThroughTheOpener();
    void numbering_data();
    void numbering();
    void storedReferralKeepsNumberAndSendingTime();
    void operationDateLeftOut();
    void printedFormReadsBack();
    void printedAgeAndDepartmentAreOfToday();

private:
    std::unique_ptr<DocumentPractice> m_practice;
};

void PatoHistTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    // The department comes from this setting; the dialog and the print show it, and no test reads
    // it from the patohist row.
    m_practice->Settings.doctorDepartment = QStringLiteral("Ķirurģijas");
}

void PatoHistTest::cleanup()
{
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void PatoHistTest::newReferralThroughTheOpener()
{
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    // One second earlier so a sending time stored in whole seconds still compares as at or after
    // before.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmDialogPatoHist*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Nosūtījums patologhistoloģiskai izmeklēšanai"));
        QCOMPARE(dialog->edNodala->text(), QStringLiteral("Ķirurģijas"));
        // The operation date starts ticked on today, so Opdat is stored as today as well.
        QVERIFY(dialog->dtp1->Checked());
        QCOMPARE(dialog->dtp1->Date(), QDate::currentDate());
        TestSupport::typeText(dialog->edCount, "1 - āda, 1 objekts");
        dialog->meDati->setPlainText(QStringLiteral("Veidojums ādā.\nAug."));
        dialog->edDiagnosis->setEditText(QStringLiteral("Ādas veidojums (D48.5)"));
        dialog->btSave->click();
    });
    QVERIFY(DM1->setPatoHist->Append());
    const QVariantList patient{m_practice->Pacid};
    QCOMPARE(m_practice->count("patohist", m_practice->Pacid), 1);
    // The first referral of a patient gets number 1.
    QCOMPARE(m_practice->value("SELECT Phnr FROM patohist WHERE Pacid = ?", patient).toInt(), 1);
    const QString today = QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00";
    QCOMPARE(m_practice->value("SELECT Dat FROM patohist WHERE Pacid = ?", patient).toString(), today);
    QCOMPARE(m_practice->value("SELECT Opdat FROM patohist WHERE Pacid = ?", patient).toString(), today);
    QCOMPARE(m_practice->value("SELECT Objcount FROM patohist WHERE Pacid = ?", patient).toString(),
        QStringLiteral("1 - āda, 1 objekts"));
    QCOMPARE(m_practice->value("SELECT Dati FROM patohist WHERE Pacid = ?", patient).toString(),
        QStringLiteral("Veidojums ādā.\nAug."));
    QCOMPARE(m_practice->value("SELECT Diagnosis FROM patohist WHERE Pacid = ?", patient).toString(),
        QStringLiteral("Ādas veidojums (D48.5)"));
    const QDateTime sent
        = QDateTime::fromString(m_practice->value("SELECT Izmdattim FROM patohist WHERE Pacid = ?", patient).toString(),
            "yyyy-MM-dd HH:mm:ss");
    QVERIFY2(sent >= before && sent <= QDateTime::currentDateTime(), qPrintable(sent.toString()));
    // The department is the doctor's setting: it is not stored.
    QVERIFY(!m_practice->value("SELECT * FROM patohist WHERE Pacid = ?", patient).toString().contains("Ķirurģijas"));

    // Cancelled: no row.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QVERIFY(!DM1->setPatoHist->Append());
    QCOMPARE(m_practice->count("patohist", m_practice->Pacid), 1);
}

void PatoHistTest::numbering_data()
{
    // The new number is one above the patient's own highest Phnr, gaps kept: {1, 4} gives 5, {2}
    // beside another patient's 7 gives 3, none gives 1.
    QTest::addColumn<QList<int>>("own");
    QTest::addColumn<QList<int>>("other");
    QTest::addColumn<int>("expected");
    QTest::newRow("first") << QList<int>{} << QList<int>{} << 1;
    QTest::newRow("next") << QList<int>{1, 2} << QList<int>{} << 3;
    QTest::newRow("after a deleted one") << QList<int>{1, 4} << QList<int>{} << 5;
    QTest::newRow("other patient's numbers do not count") << QList<int>{} << QList<int>{1, 2, 9} << 1;
    QTest::newRow("both") << QList<int>{2} << QList<int>{7} << 3;
}

void PatoHistTest::numbering()
{
    QFETCH(QList<int>, own);
    QFETCH(QList<int>, other);
    QFETCH(int, expected);
    const int otherPatient = m_practice->addPatient("Anna", "Liepa", "010180-10008");
    for (int number : own)
        m_practice->exec("INSERT INTO patohist (Pacid, Phnr, Dat) VALUES (?, ?, '2024-01-01 00:00:00')",
            {m_practice->Pacid, number});
    for (int number : other)
        m_practice->exec("INSERT INTO patohist (Pacid, Phnr, Dat) VALUES (?, ?, '2024-01-01 00:00:00')",
            {otherPatient, number});
    m_practice->showPatient(m_practice->Pacid);
    m_practice->startNew(DM1->setPatoHist);
    TfmDialogPatoHist dialog(*DM1, true);
    // FormClose with Accepted saves the new referral without clicking btSave.
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    // expected is above every seeded own number, so MAX(Phnr) is the new row's number.
    QCOMPARE(m_practice->value("SELECT MAX(Phnr) FROM patohist WHERE Pacid = ?", {m_practice->Pacid}).toInt(),
        expected);
}

void PatoHistTest::storedReferralKeepsNumberAndSendingTime()
{
    m_practice->exec("INSERT INTO patohist (Pacid, Phnr, Dat, Opdat, Objcount, Dati, Diagnosis, Izmdattim) VALUES "
                     "(?, 4, '2024-02-03 00:00:00', '2024-02-01 00:00:00', '2 objekti', 'Dati', 'Diagnoze', "
                     "'2024-02-03 09:15:00')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    {
        TfmDialogPatoHist dialog(*DM1, false);
        QCOMPARE(dialog.edCount->text(), QStringLiteral("2 objekti"));
        QCOMPARE(dialog.meDati->toPlainText(), QStringLiteral("Dati"));
        QCOMPARE(dialog.edDiagnosis->currentText(), QStringLiteral("Diagnoze"));
        QVERIFY(dialog.dtp1->Checked());
        QCOMPARE(dialog.dtp1->Date(), QDate(2024, 2, 1));
        QCOMPARE(dialog.edNodala->text(), QStringLiteral("Ķirurģijas"));
        // Reprinted later, it still carries the time the material was sent.
        const QStringList lines = m_practice->printLines(dialog.btPrint);
        QVERIFY2(lines.contains(sendingTime(QDateTime(QDate(2024, 2, 3), QTime(9, 15)))), qPrintable(lines.join('\n')));
        // Typed text is appended after the existing "2 objekti", as the stored value below shows.
        TestSupport::typeText(dialog.edCount, ", 3");
        dialog.btSave->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // Only Objcount changes on saving; Phnr, Dat and Izmdattim keep their stored values.
    QCOMPARE(m_practice->value("SELECT Objcount FROM patohist").toString(), QStringLiteral("2 objekti, 3"));
    QCOMPARE(m_practice->value("SELECT Phnr FROM patohist").toInt(), 4);
    QCOMPARE(m_practice->value("SELECT Dat FROM patohist").toString(), QStringLiteral("2024-02-03 00:00:00"));
    QCOMPARE(m_practice->value("SELECT Izmdattim FROM patohist").toString(), QStringLiteral("2024-02-03 09:15:00"));
}

void PatoHistTest::operationDateLeftOut()
{
    m_practice->startNew(DM1->setPatoHist);
    {
        TfmDialogPatoHist dialog(*DM1, true);
        // Clicking the check box unticks the operation date before printing.
        dialog.dtp1->CheckBox()->click();
        QVERIFY(!dialog.dtp1->Checked());
        const QStringList lines = m_practice->printLines(dialog.btPrint);
        // An unticked date prints the caption alone and is stored as NULL.
        QCOMPARE(DocumentPractice::lineStarting(lines, "6. Operācijas datums un veids"),
            QStringLiteral("6. Operācijas datums un veids"));
        QVERIFY(dialog.FormClose(QDialog::Accepted));
    }
    QVERIFY(m_practice->value("SELECT Opdat FROM patohist").isNull());
    // Shown again: unticked, on today.
    m_practice->showPatient(m_practice->Pacid);
    TfmDialogPatoHist dialog(*DM1, false);
    // A NULL Opdat reopens unticked, with the picker on today.
    QVERIFY(!dialog.dtp1->Checked());
    QCOMPARE(dialog.dtp1->Date(), QDate::currentDate());
    dialog.dtp1->setDate(QDate(2025, 5, 6));
    dialog.dtp1->setChecked(true);
    const QStringList lines = m_practice->printLines(dialog.btPrint);
    // Ticking it again prints the picker's date as dd.MM.yyyy after the caption.
    QCOMPARE(DocumentPractice::lineStarting(lines, "6. Operācijas datums un veids"),
        QStringLiteral("6. Operācijas datums un veids 06.05.2025"));
}

void PatoHistTest::printedFormReadsBack()
{
    m_practice->exec("UPDATE patient SET Sex = 'vīr', Dat = '1960-02-29 00:00:00' WHERE Pacid = ?",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    m_practice->startNew(DM1->setPatoHist);
    TfmDialogPatoHist dialog(*DM1, true);
    TestSupport::typeText(dialog.edCount, "1 - āda, 1 objekts");
    dialog.meDati->setPlainText(LongDati);
    dialog.edDiagnosis->setEditText(QStringLiteral("Ādas veidojums kreisā apakšstilba rajonā, aizdomas par melanomu"));
    // Taken just before printing; the sending time may fall in this minute or the next, so both
    // are accepted below.
    const QDateTime printedAt = QDateTime::currentDateTime();
    const QStringList lines = m_practice->printLines(dialog.btPrint, "patohist");
    const QString all = lines.join('\n');
    for (const char* text : {"MEDICĪNISKĀ DOKUMENTĀCIJA", "Veidlapa Nr. 014/u",
             "Apstiprināta ar Labklājības ministrijas", "1997. gada 4. decembra rīkojumu Nr. 393",
             "NOSŪTĪJUMS PATOLOGHISTOLOĢISKAI IZMEKLĒŠANAI", "materiāla nosūtīšanas datums un laiks",
             "Nodaļa Ķirurģijas", "Stacionārā slimnieka karte (ambulatoriskā karte) Nr.",
             "1. Slimnieka vārds, uzvārds Jānis Bērziņš personas kods 310199-12344", "2. Dzimums vīr",
             "4. Pirmreizēja, otrreizēja biopsija (vajadzīgo pasvītrot).",
             "7. Materiāla marķējums, objektu skaits 1 - āda, 1 objekts", "8. Klīniskie dati Veidojums",
             "menstruālās funkcijas traucējuma raksturu, asiņošanas sākuma datumu",
             "9. Klīniskā diagnoze Ādas veidojums", "Ārstējošā ārsta uzvārds Kalniņa", "1-010170-12345", "Paraksts",
             "Patologhistoloģiskais izmeklējums Nr.", "Makro- un mikroskopiskais apraksts",
             "Patologhistoloģiskais slēdziens (diagnoze)", "Laboranta uzvārds",
             "* Aizpilda caur kopējamo papīru divos eksemplāros"})
        QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
    // A new referral printed before saving is sent now.
    QVERIFY2(all.contains(sendingTime(printedAt)) || all.contains(sendingTime(printedAt.addSecs(60))), qPrintable(all));
    // The clinical data takes five lines and ends at a whole word; the
    // rest is not printed.
    QVERIFY(!all.contains("BEIGAS"));
    // The line after the last hint line is taken as the fifth line of clinical data.
    const int lastHint = lines.indexOf("menstruālās funkcijas traucējuma raksturu, asiņošanas sākuma datumu");
    QVERIFY(lastHint > 0 && lastHint + 1 < lines.size());
    // Its last two words must be consecutive words of LongDati, so the line ends on a whole word
    // rather than part of one.
    const QStringList fifth = lines[lastHint + 1].split(' ');
    const QStringList words = LongDati.split(' ');
    const qsizetype lastWord = words.indexOf(fifth.last());
    QVERIFY2(lastWord > 0 && words[lastWord - 1] == fifth[fifth.size() - 2], qPrintable(lines[lastHint + 1]));
    // Only the doctor's surname is printed.
    QVERIFY(!all.contains("Ilze"));
}

void PatoHistTest::printedAgeAndDepartmentAreOfToday()
{
    // Born 40 years before tomorrow: 39 today, though 40 on no stored date.
    const QDate birth = QDate::currentDate().addDays(1).addYears(-40);
    m_practice->exec("UPDATE patient SET Dat = ? WHERE Pacid = ?",
        {birth.toString("yyyy-MM-dd 00:00:00"), m_practice->Pacid});
    // Dat is a year ahead and Izmdattim is in 2000; on neither date is the age 39, so 39 can only
    // come from today.
    m_practice->exec("INSERT INTO patohist (Pacid, Phnr, Dat, Izmdattim) VALUES (?, 1, ?, '2000-01-01 10:00:00')",
        {m_practice->Pacid, QDate::currentDate().addYears(1).toString("yyyy-MM-dd 00:00:00")});
    // Changed after init so the print must use the current setting.
    m_practice->Settings.doctorDepartment = QStringLiteral("Ginekoloģijas");
    m_practice->showPatient(m_practice->Pacid);
    {
        TfmDialogPatoHist dialog(*DM1, false);
        const QStringList lines = m_practice->printLines(dialog.btPrint);
        QVERIFY2(DocumentPractice::lineStarting(lines, "2. Dzimums").endsWith("3. Vecums 39"),
            qPrintable(lines.join('\n')));
        QCOMPARE(DocumentPractice::lineStarting(lines, "Nodaļa"), QStringLiteral("Nodaļa Ginekoloģijas"));
    }
    // No birth date: no age.
    m_practice->exec("UPDATE patient SET Dat = NULL WHERE Pacid = ?", {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TfmDialogPatoHist dialog(*DM1, false);
    const QStringList lines = m_practice->printLines(dialog.btPrint);
    QVERIFY2(DocumentPractice::lineStarting(lines, "2. Dzimums").endsWith("3. Vecums"), qPrintable(lines.join('\n')));
}

ORDIVALE_TEST(PatoHistTest)
#include "tst_patohist.moc"
