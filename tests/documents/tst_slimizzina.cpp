/*
 * Qt Test cases drive the sick-certificate dialog TfmDlgSlimIzzina on a scratch practice database.
 * They open it through the registered dialog openers, save it, reopen stored rows, and read its
 * printed form back from a PDF. Each test function and data row gets a fresh DocumentPractice from
 * init. cleanup also resets DM1's openers, so openers registered by one case do not open dialogs
 * in the next. Printing goes through printedLines, which clicks the dialog's print button with
 * output sent to a PDF and returns that PDF's text lines.
 */
#include "core/data/datamod.h"
#include "documents/DocumentDialogs.h"
#include "documents/DocumentTexts.h"
#include "documents/dialogSlimIzzina.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// A non-empty name also keeps a copy of the PDF under that name for looking at.
QStringList printedLines(DocumentPractice& practice, TfmDlgSlimIzzina& dialog, const QString& name = QString())
{
    const QString pdf = practice.path("izzina.pdf");
    // This must precede the click so that the print lands in this file.
    DocumentPractice::printToPdf(pdf);
    dialog.btPrint->click();
    if (!name.isEmpty())
        DocumentPractice::keepForLooking(pdf, name);
    return TestSupport::pdfLines(pdf);
}

} // namespace

// The sick certificate for school or kindergarten: the contact choice, the
// optional release dates, and the day of issue that is the day of printing.
class SlimIzzinaTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newCertificateThroughTheOpener();
    void contactPrinted_data();
    void contactPrinted();
    void releaseDates_data();
    void releaseDates();
    void storedCertificateShowsItsRow();
    void printedFormReadsBack();

private:
    // Recreated by init for each test function and data row, and released in cleanup.
    std::unique_ptr<DocumentPractice> m_practice;
};

void SlimIzzinaTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
}

void SlimIzzinaTest::cleanup()
{
    // RegisterDocumentDialogs stores openers in DM1; clearing them keeps later inserts from
    // opening dialogs.
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void SlimIzzinaTest::newCertificateThroughTheOpener()
{
    // Registering the dialogs and making inserts open them lets the Append below show the
    // certificate dialog.
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    // The callback runs when the dialog shows and works it as a user would. It checks the defaults
    // (contact choice 1, both release dates unchecked), types the addressee and diagnosis, and
    // saves.
    WhenDialogShown<TfmDlgSlimIzzina>([](TfmDlgSlimIzzina* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Izziņa"));
        QCOMPARE(dialog->btCancel->text(), QStringLiteral("Aizvērt"));
        QCOMPARE(dialog->rgKontakts->ItemIndex(), 1);
        QVERIFY(!dialog->dtpFrom->Checked() && !dialog->dtpTill->Checked());
        TestSupport::typeText(dialog->edKam, "Cēsu 1. pamatskola");
        dialog->edDiag->setEditText("Vējbakas");
        dialog->btSave->click();
    });
    // The rows checked below are what the dialog opened by this insert saved.
    QVERIFY(DM1->setIzzina->Append());
    const QVariantList patient{m_practice->Pacid};
    QCOMPARE(m_practice->value("SELECT Kontakts FROM izzina WHERE Pacid = ?", patient).toInt(), 1);
    QCOMPARE(m_practice->value("SELECT Kam FROM izzina WHERE Pacid = ?", patient).toString(),
        QStringLiteral("Cēsu 1. pamatskola"));
    QCOMPARE(m_practice->value("SELECT Diag FROM izzina WHERE Pacid = ?", patient).toString(),
        QStringLiteral("Vējbakas"));
    // The day of issue is stored as today, and the unchecked release dates are stored as NULL.
    QCOMPARE(m_practice->value("SELECT Dat FROM izzina WHERE Pacid = ?", patient).toString(),
        QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00");
    QVERIFY(m_practice->value("SELECT Datfrom FROM izzina WHERE Pacid = ?", patient).isNull());
    QVERIFY(m_practice->value("SELECT Dattill FROM izzina WHERE Pacid = ?", patient).isNull());
}

void SlimIzzinaTest::contactPrinted_data()
{
    // Each row picks a contact button and gives the text the contact line must end with. Only
    // choice 2 prints the typed contact text instead of a fixed word.
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("printed");
    QTest::newRow("ir") << 0 << "ir";
    QTest::newRow("nav") << 1 << "nav";
    QTest::newRow("ar kādu") << 2 << "ar brāli (vējbakas)";
}

void SlimIzzinaTest::contactPrinted()
{
    QFETCH(int, choice);
    QFETCH(QString, printed);
    m_practice->startNew(DM1->setIzzina);
    TfmDlgSlimIzzina dialog(*DM1, true);
    dialog.rgKontakts->Button(choice)->click();
    // The text is typed in every row, so rows 0 and 1 show it is left out of the print but still
    // saved.
    TestSupport::typeText(dialog.edKontakts, "ar brāli (vējbakas)");
    const QStringList lines = printedLines(*m_practice, dialog);
    // lineStarting finds the printed line that begins with the caption, and that whole line is
    // compared.
    QCOMPARE(DocumentPractice::lineStarting(lines, "Kontakts ar infekcijas slimnieku"),
        "Kontakts ar infekcijas slimnieku " + printed);
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    // The text is kept whatever is chosen.
    QCOMPARE(m_practice->value("SELECT Kont_text FROM izzina").toString(), QStringLiteral("ar brāli (vējbakas)"));
    // Kontakts stores the index of the chosen button.
    QCOMPARE(m_practice->value("SELECT Kontakts FROM izzina").toInt(), choice);
}

void SlimIzzinaTest::releaseDates_data()
{
    QTest::addColumn<bool>("fromGiven");
    QTest::addColumn<bool>("tillGiven");
    QTest::newRow("both") << true << true;
    QTest::newRow("from only") << true << false;
    QTest::newRow("none") << false << false;
}

void SlimIzzinaTest::releaseDates()
{
    QFETCH(bool, fromGiven);
    QFETCH(bool, tillGiven);
    m_practice->startNew(DM1->setIzzina);
    TfmDlgSlimIzzina dialog(*DM1, true);
    dialog.dtpFrom->setDate(QDate(2025, 3, 3));
    // Both dates are set even when unchecked: an unchecked date must print nothing and store NULL.
    dialog.dtpFrom->setChecked(fromGiven);
    dialog.dtpTill->setDate(QDate(2025, 3, 7));
    dialog.dtpTill->setChecked(tillGiven);
    const QStringList lines = printedLines(*m_practice, dialog);
    // Dates print as dd.MM.yyyy after "no" and "līdz". For example, from only gives "pirmsskolas
    // vecuma bērnu no 03.03.2025 līdz".
    const QString expected = QStringLiteral("pirmsskolas vecuma bērnu no%1 līdz%2")
                                 .arg(fromGiven ? " 03.03.2025" : "", tillGiven ? " 07.03.2025" : "");
    QCOMPARE(DocumentPractice::lineStarting(lines, "pirmsskolas vecuma bērnu"), expected);
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    QCOMPARE(m_practice->value("SELECT Datfrom FROM izzina").isNull(), !fromGiven);
    QCOMPARE(m_practice->value("SELECT Dattill FROM izzina").isNull(), !tillGiven);
    if (fromGiven)
        QCOMPARE(m_practice->value("SELECT Datfrom FROM izzina").toString(), QStringLiteral("2025-03-03 00:00:00"));
}

void SlimIzzinaTest::storedCertificateShowsItsRow()
{
    // Stored row: contact 0, from-date set, till-date NULL, day of issue 2024-01-10.
    m_practice
        ->exec("INSERT INTO izzina (Pacid, Dat, Kam, Diag, Datfrom, Dattill, Kontakts, Kont_text) VALUES "
               "(?, '2024-01-10 00:00:00', 'Bērnudārzs Saulīte', 'Angīna', '2024-01-08 00:00:00', NULL, 0, 'māsa')",
            {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    {
        // The scope closes this dialog before the table is changed and read again.
        TfmDlgSlimIzzina dialog(*DM1, false);
        QCOMPARE(dialog.edKam->text(), QStringLiteral("Bērnudārzs Saulīte"));
        QCOMPARE(dialog.edDiag->currentText(), QStringLiteral("Angīna"));
        QCOMPARE(dialog.rgKontakts->ItemIndex(), 0);
        QCOMPARE(dialog.edKontakts->text(), QStringLiteral("māsa"));
        QVERIFY(dialog.dtpFrom->Checked());
        QCOMPARE(dialog.dtpFrom->Date(), QDate(2024, 1, 8));
        QVERIFY(!dialog.dtpTill->Checked());
        // Printed on a later day: that day is the day of issue.
        const QStringList lines = printedLines(*m_practice, dialog);
        QCOMPARE(DocumentPractice::lineStarting(lines, "Izsniegšanas datums"),
            "Izsniegšanas datums " + CertificateIssueDateText(QDate::currentDate()));
        QVERIFY(dialog.FormClose(QDialog::Accepted));
    }
    // Printing on a later day changed the printed day of issue but not the stored Dat.
    QCOMPARE(m_practice->value("SELECT Dat FROM izzina").toString(), QStringLiteral("2024-01-10 00:00:00"));
    // A stored contact value no choice stands for is kept.
    m_practice->exec("UPDATE izzina SET Kontakts = 7");
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgSlimIzzina odd(*DM1, false);
    // No button stands for 7, so none is selected; saving must still write 7 back unchanged.
    QCOMPARE(odd.rgKontakts->ItemIndex(), -1);
    QVERIFY(odd.FormClose(QDialog::Accepted));
    QCOMPARE(m_practice->value("SELECT Kontakts FROM izzina").toInt(), 7);
}

void SlimIzzinaTest::printedFormReadsBack()
{
    // These practice details must appear on the form, next to those the fixture supplies.
    m_practice->Settings.practicePhone = "64112233";
    m_practice->Settings.practiceRegNr = "R-4200123";
    m_practice->Settings.practiceCode = "420200001";
    // The patient's birth date must print as 04.05.2016.
    m_practice->exec("UPDATE patient SET Dat = '2016-05-04 00:00:00' WHERE Pacid = ?", {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    m_practice->startNew(DM1->setIzzina);
    TfmDlgSlimIzzina dialog(*DM1, true);
    TestSupport::typeText(dialog.edKam, "Valmieras Pārgaujas ģimnāzija");
    dialog.edDiag->setEditText("Akūta augšējo elpceļu infekcija");
    const QStringList lines = printedLines(*m_practice, dialog, "slimizzina");
    const QString all = lines.join('\n');
    // Each text is searched in the PDF's lines joined by newlines, so a text broken across two
    // lines would not be found.
    for (const char* text :
        {"Veidlapa Nr. 095/u", "IZZIŅA", "(vajadzīgo pasvītrot)", "Rīgas iela 1, Cēsis", "Tālr. 64112233",
            "R-4200123, kods 420200001", "Valmieras Pārgaujas ģimnāzija", "Vārds, uzvārds Jānis Bērziņš",
            "Personas kods 310199-12344", "Dzimšanas datums 04.05.2016", "Diagnoze Akūta augšējo elpceļu infekcija",
            "Kontakts ar infekcijas slimnieku nav", "ģimenes ārsts", "Ilze Kalniņa", "1-010170-12345", "Z. v."})
        QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
}

ORDIVALE_TEST(SlimIzzinaTest)
#include "tst_slimizzina.moc"
