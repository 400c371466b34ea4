/*
 * Tests TfmDlgMedIzzina against a DocumentPractice that init builds before each test and cleanup
 * destroys after resetting DM1->Openers. Records are seeded with raw SQL and the patient is shown.
 * The dialog is then either built directly or opened through the registered openers on Append. The
 * test compares its fields, the stored medizzina row, or the text lines read back from a PDF its
 * print button produced. The lab and vaccination lists of a new certificate are checked
 * table-driven, and a stored certificate must keep its lab text after later analyses are added.
 */
#include "core/data/datamod.h"
#include "documents/DocumentDialogs.h"
#include "documents/DocumentTexts.h"
#include "documents/dialogMedIzzina.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

} // namespace

// The medical certificate: a new one lists the patient's analyses and
// vaccinations; a stored one shows what was stored; the form carries the
// day it is printed.
class MedIzzinaTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newCertificateListsTheRecords_data();
    void newCertificateListsTheRecords();
    void savedThroughTheOpenerAndReopened();
    void printedFormReadsBack();
    void patientWithoutBirthDate();

private:
    // Rebuilt by init before every test and destroyed by cleanup after it, so no test sees
    // another's rows or settings.
    std::unique_ptr<DocumentPractice> m_practice;
};

void MedIzzinaTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
}

void MedIzzinaTest::cleanup()
{
    // Openers are reset before the practice goes, so openers registered by one test never carry
    // into the next test's Append.
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void MedIzzinaTest::newCertificateListsTheRecords_data()
{
    QTest::addColumn<QStringList>("laboratory");   // "date|analysis|result", date may be empty
    QTest::addColumn<QStringList>("vaccinations"); // "date|vaccine"
    QTest::addColumn<QString>("labText");
    QTest::addColumn<QString>("vaccinationText");
    // Expected texts show the rule each row exercises: dates as dd.MM.yyyy, two spaces between
    // parts, oldest first, undated rows last, one line per record.
    QTest::newRow("no records") << QStringList{} << QStringList{} << ""
                                << "";
    // Inserted out of order: 2023-11-20 sorts before 2024-01-15 and 2024-05-02, so the analysis
    // inserted second leads the expected text.
    QTest::newRow("oldest first")
        << QStringList{"2024-05-02|Glikoze|5,1 mmol/l", "2023-11-20|Hemoglobīns|135 g/l", "2024-01-15|CRO|< 5"}
        << QStringList{"2020-09-01|Td", "2015-03-10|MMR"}
        << "20.11.2023  Hemoglobīns  135 g/l\n15.01.2024  CRO  < 5\n02.05.2024  Glikoze  5,1 mmol/l"
        << "10.03.2015  MMR\n01.09.2020  Td";
    // An empty date becomes SQL NULL; such a row follows the dated ones and prints with no date
    // part, so "|BCG" is expected as just "BCG".
    QTest::newRow("rows without a date last") << QStringList{"|Urīna analīze|norma", "2024-02-01|ALAT|30 U/l"}
                                              << QStringList{"|BCG"} << "01.02.2024  ALAT  30 U/l\nUrīna analīze  norma"
                                              << "BCG";
    // The embedded newline and trailing space are folded: "Leikocīti 6,1\nEritrocīti 4,5 " is
    // expected as one line ending at "4,5".
    QTest::newRow("a result of several lines on one line")
        << QStringList{"2024-02-01|Asins aina|Leikocīti 6,1\nEritrocīti 4,5 "} << QStringList{}
        << "01.02.2024  Asins aina  Leikocīti 6,1 Eritrocīti 4,5"
        << "";
}

void MedIzzinaTest::newCertificateListsTheRecords()
{
    QFETCH(QStringList, laboratory);
    QFETCH(QStringList, vaccinations);
    QFETCH(QString, labText);
    QFETCH(QString, vaccinationText);
    const int pacid = m_practice->Pacid;
    // A second patient with its own laboratory row ("Cita"); it appears in no expected text, so
    // the certificate must list only the shown patient's records.
    const int other = m_practice->addPatient("Anna", "Ozola", "010101-10006");
    m_practice
        ->exec("INSERT INTO laboratory (Pacid, Dat, Analize, Rezultats) VALUES (?, '2024-01-01 00:00:00', 'Cita', 'x')",
            {other});
    for (const QString& row : laboratory) {
        // split('|') keeps an empty first part, so an undated row still yields parts[0] empty and
        // parts[1] and parts[2] filled.
        const QStringList parts = row.split('|');
        m_practice->exec("INSERT INTO laboratory (Pacid, Dat, Analize, Rezultats) VALUES (?, ?, ?, ?)",
            {pacid, parts[0].isEmpty() ? QVariant() : QVariant(parts[0] + " 00:00:00"), parts[1], parts[2]});
    }
    for (const QString& row : vaccinations) {
        const QStringList parts = row.split('|');
        m_practice->exec("INSERT INTO vaccination (Pacid, Dat, Type) VALUES (?, ?, ?)",
            {pacid, parts[0].isEmpty() ? QVariant() : QVariant(parts[0] + " 00:00:00"), parts[1]});
    }
    m_practice->showPatient(pacid);
    m_practice->startNew(DM1->setMedIzzina);
    // No call comes between construction and the comparisons, so the lab and vaccination texts
    // must already be filled when the dialog is built with true.
    TfmDlgMedIzzina dialog(*DM1, true);
    QCOMPARE(dialog.edLab->toPlainText(), labText);
    QCOMPARE(dialog.edPotes->toPlainText(), vaccinationText);
    // The free-text fields of a new certificate all start empty.
    for (const QString& empty : {dialog.edKam->text(), dialog.edSlimibas->toPlainText(), dialog.edSledziens->text()})
        QCOMPARE(empty, QString());
}

void MedIzzinaTest::savedThroughTheOpenerAndReopened()
{
    m_practice->exec(
        "INSERT INTO laboratory (Pacid, Dat, Analize, Rezultats) VALUES (?, '2024-01-01 00:00:00', 'CRO', '< 5')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    // With the dialogs registered and openDialogsOnInsert set, Append on setMedIzzina shows
    // TfmDlgMedIzzina; WhenDialogShown fills and saves it.
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    WhenDialogShown<TfmDlgMedIzzina>([](TfmDlgMedIzzina* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Medicīniskā izziņa"));
        TestSupport::typeText(dialog->edKam, "Rīgas Tehniskā universitāte");
        // Trailing blank lines are kept: the stored Slimibas below is compared with "Vējbakas\n\n"
        // unchanged.
        dialog->edSlimibas->setPlainText("Vējbakas\n\n");
        dialog->edDati->setPlainText("Vesels");
        TestSupport::typeText(dialog->edSledziens, "Var mācīties");
        dialog->btSave->click();
    });
    QVERIFY(DM1->setMedIzzina->Append());
    QStringList row;
    // Read one column at a time in this order: Stavoklis holds what edDati got, Konsult and Potes
    // stay empty, Lab is the one seeded analysis and Dat is today at midnight.
    for (const char* column : {"Kam", "Slimibas", "Stavoklis", "Konsult", "Lab", "Potes", "Sledziens", "Dat"})
        row.append(m_practice->value(QStringLiteral("SELECT %1 FROM medizzina").arg(column)).toString());
    QCOMPARE(row,
        (QStringList{"Rīgas Tehniskā universitāte", "Vējbakas\n\n", "Vesels", "", "01.01.2024  CRO  < 5", "",
            "Var mācīties", QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00"}));

    // Later analyses do not change a stored certificate.
    m_practice->exec(
        "INSERT INTO laboratory (Pacid, Dat, Analize, Rezultats) VALUES (?, '2024-06-01 00:00:00', 'ALAT', '30')",
        {m_practice->Pacid});
    // Backdating Dat lets the last check show that reopening and saving leave the stored date
    // alone instead of stamping today.
    m_practice->exec("UPDATE medizzina SET Dat = '2024-02-01 00:00:00'");
    m_practice->showPatient(m_practice->Pacid);
    WhenDialogShown<TfmDlgMedIzzina>([](TfmDlgMedIzzina* dialog) {
        // Opened for the existing row, so the lab text must still be the stored CRO line, not one
        // including the ALAT row added after saving.
        QVERIFY(!dialog->IsNew);
        QCOMPARE(dialog->edLab->toPlainText(), QStringLiteral("01.01.2024  CRO  < 5"));
        QCOMPARE(dialog->edKam->text(), QStringLiteral("Rīgas Tehniskā universitāte"));
        dialog->btSave->click();
    });
    DM1->EditMedIzzina();
    QCOMPARE(m_practice->value("SELECT Dat FROM medizzina").toString(), QStringLiteral("2024-02-01 00:00:00"));
    // Saving an existing certificate updates it in place: still exactly one row for the patient.
    QCOMPARE(m_practice->count("medizzina", m_practice->Pacid), 1);
}

void MedIzzinaTest::printedFormReadsBack()
{
    m_practice->Settings.practicePhone = "64112233";
    // Sex and birth date are set so the sex and birth-date items of the form have values to print.
    m_practice->exec("UPDATE patient SET Sex = 'vīr', Dat = '2008-07-21 00:00:00' WHERE Pacid = ?",
        {m_practice->Pacid});
    // The stored certificate is dated 2024-02-01; the issue-date check further down must find
    // today instead.
    m_practice->exec("INSERT INTO medizzina (Pacid, Dat, Kam) VALUES (?, '2024-02-01 00:00:00', 'Cēsu tehnikums')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgMedIzzina dialog(*DM1, false);
    QString analyses;
    // Twelve lines from "01.02.2024  Analīze nr. 1  norma" to "12.02.2024  Analīze nr. 12  norma",
    // the day padded to two digits with '0'.
    for (int day = 1; day <= 12; ++day)
        analyses += QStringLiteral("%1.02.2024  Analīze nr. %2  norma\n").arg(day, 2, 10, QLatin1Char('0')).arg(day);
    // trimmed drops the final newline, so the text ends on the twelfth analysis.
    dialog.edLab->setPlainText(analyses.trimmed());
    dialog.edSledziens->setText("Var mācīties bez ierobežojumiem");
    const QString pdf = m_practice->path("medizzina.pdf");
    // Set before the click so btPrint's output is written to pdf and can be read back.
    DocumentPractice::printToPdf(pdf);
    dialog.btPrint->click();
    DocumentPractice::keepForLooking(pdf, "medizzina");
    const QStringList lines = TestSupport::pdfLines(pdf);
    const QString all = lines.join('\n');
    // Expected texts use single spaces even where edLab had two, so they match the read-back lines
    // word for word.
    for (const char* text : {"MEDICĪNISKĀ IZZIŅA", "Veidlapa Nr. 086/u-99", "Tālr. 64112233",
             "1. Mācību iestāde, darbavieta, Cēsu tehnikums", "2. Vārds, uzvārds Jānis Bērziņš",
             "3. Personas kods 310199-12344", "4. Dzimums vīr.", "5. Dzimšanas gads un datums 21.07.2008",
             "6. Dzīvesvietas adrese Skolas iela 5-2, Valmiera, LV-4201", "Analīze nr. 12 norma",
             "12. Slēdziens Var mācīties bez ierobežojumiem", "Z. v.", "Ilze Kalniņa", "1-010170-12345"})
        QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
    // The day of printing, not the certificate's own date.
    QVERIFY(lines.contains(CertificateIssueDateText(QDate::currentDate())));
    // The first analysis beside the caption, every one printed once.
    QVERIFY(DocumentPractice::lineStarting(lines, "10. Laboratoriskie izmeklējumi")
                .contains("01.02.2024 Analīze nr. 1 norma"));
    // Each of the twelve analyses must occur exactly once: none dropped, none printed twice.
    for (int day = 1; day <= 12; ++day)
        QCOMPARE(all.count(QStringLiteral("Analīze nr. %1 norma").arg(day)), 1);
}

void MedIzzinaTest::patientWithoutBirthDate()
{
    // Nothing here sets Sex or Dat on the patient, and the sex and birth-date items must then
    // print as bare captions.
    m_practice->startNew(DM1->setMedIzzina);
    TfmDlgMedIzzina dialog(*DM1, true);
    const QString pdf = m_practice->path("medizzina.pdf");
    DocumentPractice::printToPdf(pdf);
    dialog.btPrint->click();
    const QStringList lines = TestSupport::pdfLines(pdf);
    QCOMPARE(DocumentPractice::lineStarting(lines, "5. Dzimšanas gads un datums"),
        QStringLiteral("5. Dzimšanas gads un datums"));
    QCOMPARE(DocumentPractice::lineStarting(lines, "4. Dzimums"), QStringLiteral("4. Dzimums"));
}

ORDIVALE_TEST(MedIzzinaTest)
#include "tst_medizzina.moc"
