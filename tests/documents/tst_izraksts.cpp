/*
 * Drives the discharge-extract dialog TfmIzraksts against a fresh practice database and checks
 * what it stores and prints. Some tests open it through DM1's record openers, with WhenDialogShown
 * running the checks and clicks once the dialog appears. Others build it directly and close it
 * with FormClose, or print it to a PDF that pdftotext reads back. The global IzrakstsDialogActive
 * is expected to be raised while a dialog is open and lowered after saving, cancelling or a failed
 * construction.
 */
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "documents/DocumentDialogs.h"
#include "documents/dialogIzraksts.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

QString todayStored()
{
    // Today's date in the form the table stores it: a save on 2025-03-05 is expected as
    // "2025-03-05 00:00:00".
    return QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00";
}

} // namespace

// The discharge extract: its number, its optional dates, "save as new", the
// flag that keeps the data module out of the dialog's own insert, and the
// printed form.
class IzrakstsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newExtractThroughTheOpener();
    void saveAsNewKeepsTheOpenedExtract();
    void savingKeepsTheDate();
    void optionalDates_data();
    void optionalDates();
    void printedExtractReadsBack();
    void activeFlagClearedOnEveryWayOut();

private:
    // A fresh practice for each test, made in init and dropped in cleanup.
    std::unique_ptr<DocumentPractice> m_practice;
};

void IzrakstsTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
}

void IzrakstsTest::cleanup()
{
    // RegisterDocumentDialogs replaces the openers on the shared data module, so they are put back
    // to the defaults before the next test.
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void IzrakstsTest::newExtractThroughTheOpener()
{
    // An older extract with number 4 and no office, so the new one is expected to get number 5 and
    // to be the only row with an office.
    m_practice->exec("INSERT INTO izraksts (Pacid, Izrnr, Dat) VALUES (?, 4, '2024-01-01 00:00:00')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    // This runs when the dialog appears during Append below; it fills the dialog and saves.
    WhenDialogShown<TfmIzraksts>([](TfmIzraksts* dialog) {
        QVERIFY(dialog->IsNew);
        QVERIFY(!dialog->btSaveNew->isEnabled());
        for (TMyDateTimePicker* picker :
            {dialog->dtpSaslimshana, dialog->dtpStacNosuut, dialog->dtpStacIest, dialog->dtpStacIzst}) {
            QVERIFY(!picker->Checked());
            // Unticked optional dates still show today's date.
            QCOMPARE(picker->Date(), QDate::currentDate());
        }
        dialog->edOffice->setEditText("P. Stradiņa slimnīca");
        // The text is typed with blanks before it and empty lines after it to check the trimming
        // at save.
        TestSupport::typeText(dialog->edDiagnosis, "  Pneimonija\n\n\n");
        dialog->btSave->click();
    });
    QVERIFY(DM1->setIzraksts->Append());
    const QVariantList newest{m_practice->Pacid};
    QCOMPARE(m_practice->value("SELECT Izrnr FROM izraksts WHERE \"Where\" IS NOT NULL").toInt(), 5);
    QCOMPARE(m_practice->value("SELECT Dat FROM izraksts WHERE Izrnr = 5").toString(), todayStored());
    // The memo's text stored without the blanks and empty lines around it.
    QCOMPARE(m_practice->value("SELECT Diag FROM izraksts WHERE Izrnr = 5").toString(), QStringLiteral("Pneimonija"));
    // The flag is expected down again once the dialog has saved and gone.
    QVERIFY(!IzrakstsDialogActive);
}

void IzrakstsTest::saveAsNewKeepsTheOpenedExtract()
{
    // The opened extract has number 2, an illness date, and no inpatient dates.
    m_practice->exec("INSERT INTO izraksts (Pacid, Izrnr, Dat, \"Where\", Diag, Datsasl) "
                     "VALUES (?, 2, '2024-03-05 00:00:00', 'Slimnīca', 'Gripa', '2024-03-01 00:00:00')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    WhenDialogShown<TfmIzraksts>([](TfmIzraksts* dialog) {
        QVERIFY(!dialog->IsNew);
        QVERIFY(IzrakstsDialogActive);
        QCOMPARE(dialog->edOffice->currentText(), QStringLiteral("Slimnīca"));
        QVERIFY(dialog->dtpSaslimshana->Checked());
        QCOMPARE(dialog->dtpSaslimshana->Date(), QDate(2024, 3, 1));
        QVERIFY(!dialog->dtpStacIzst->Checked());
        QVERIFY(dialog->btSaveNew->isEnabled());
        dialog->edOffice->setEditText("Rehabilitācijas centrs");
        dialog->edDiagnosis->setPlainText("Gripa, atlabšana");
        dialog->btSaveNew->click();
    });
    // This opens the dialog for the current extract, number 2.
    DM1->EditIzraksts();
    // The opened row is kept and a new one is added beside it.
    QCOMPARE(m_practice->count("izraksts", m_practice->Pacid), 2);
    // Reads four columns of the one row with the given office; the two offices differ, so each
    // picks one row.
    auto row = [&](const char* where) {
        QStringList values;
        for (const char* column : {"Izrnr", "Dat", "Diag", "Datsasl"})
            values.append(
                m_practice->value(QStringLiteral("SELECT %1 FROM izraksts WHERE \"Where\" = ?").arg(column), {where})
                    .toString());
        return values;
    };
    QCOMPARE(row("Slimnīca"), (QStringList{"2", "2024-03-05 00:00:00", "Gripa", "2024-03-01 00:00:00"}));
    // The copy gets the next number, today's date, its own office and diagnosis, and keeps the
    // illness date of the opened extract.
    QCOMPARE(row("Rehabilitācijas centrs"),
        (QStringList{"3", todayStored(), "Gripa, atlabšana", "2024-03-01 00:00:00"}));
}

void IzrakstsTest::savingKeepsTheDate()
{
    m_practice->exec("INSERT INTO izraksts (Pacid, Izrnr, Dat) VALUES (?, 1, '2024-03-05 00:00:00')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    // Built directly on the current extract; the tests pass false for an existing extract and true
    // after startNew.
    TfmIzraksts dialog(*DM1, false);
    dialog.edInstruction->setPlainText("Režīms mājās\n");
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    // Saving an existing extract keeps its date and number; the instruction's trailing newline is
    // dropped.
    QCOMPARE(m_practice->value("SELECT Dat FROM izraksts").toString(), QStringLiteral("2024-03-05 00:00:00"));
    QCOMPARE(m_practice->value("SELECT Izrnr FROM izraksts").toInt(), 1);
    QCOMPARE(m_practice->value("SELECT Noraad FROM izraksts").toString(), QStringLiteral("Režīms mājās"));
}

void IzrakstsTest::optionalDates_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::newRow("ticked: stored and printed") << true;
    QTest::newRow("unticked: no date") << false;
}

void IzrakstsTest::optionalDates()
{
    QFETCH(bool, ticked);
    // Begins a new record, which the dialog built with true then fills.
    m_practice->startNew(DM1->setIzraksts);
    TfmIzraksts dialog(*DM1, true);
    dialog.dtpStacIest->setDate(QDate(2025, 2, 3));
    // Only the admission date's tick varies between rows; the discharge date is ticked in both.
    dialog.dtpStacIest->setChecked(ticked);
    dialog.dtpStacIzst->setDate(QDate(2025, 2, 14));
    dialog.dtpStacIzst->setChecked(true);
    const QString pdf = m_practice->path("izraksts.pdf");
    DocumentPractice::printToPdf(pdf);
    dialog.btPrint->click();
    const QStringList lines = TestSupport::pdfLines(pdf);
    // An unticked date prints its label with nothing after it.
    QVERIFY(lines.contains(ticked ? "7.1. iestāšanās datums 03.02.2025" : "7.1. iestāšanās datums"));
    QVERIFY(lines.contains("7.2. izrakstīšanās datums 14.02.2025"));
    QVERIFY(lines.contains("6.1. saslimšanas datums"));
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    const QVariant stored = m_practice->value("SELECT Datiest FROM izraksts WHERE Pacid = ?", {m_practice->Pacid});
    QCOMPARE(stored.isNull(), !ticked);
    if (ticked)
        QCOMPARE(stored.toString(), QStringLiteral("2025-02-03 00:00:00"));
    // The illness date is never ticked here, so it is expected to be stored as null.
    QVERIFY(m_practice->value("SELECT Datsasl FROM izraksts WHERE Pacid = ?", {m_practice->Pacid}).isNull());
}

void IzrakstsTest::printedExtractReadsBack()
{
    // The doctor's code is expected to print with "1-" in front of it.
    m_practice->Settings.doctorSocsec = "010170-12345";
    m_practice->exec("UPDATE patient SET Emp = 'SIA Kokapstrāde', Occup = 'galdnieks' WHERE Pacid = ?",
        {m_practice->Pacid});
    m_practice->exec("INSERT INTO izraksts (Pacid, Izrnr, Dat) VALUES (?, 1, '2024-03-05 00:00:00')",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TfmIzraksts dialog(*DM1, false);
    dialog.edOffice->setEditText("Valmieras slimnīca, Jumaras iela 195, Valmiera");
    dialog.edDiagnosis->setPlainText("J18.9 Pneimonija, neprecizēta");
    dialog.edDescription->setPlainText("Slimo kopš 1. marta.\nĀrstēts ar amoksicilīnu.");
    dialog.edInstruction->setPlainText("Kontrole pēc nedēļas.");
    const QString pdf = m_practice->path("izraksts.pdf");
    DocumentPractice::printToPdf(pdf);
    // The click prints into the file set by printToPdf just before.
    dialog.btPrint->click();
    DocumentPractice::keepForLooking(pdf, "izraksts");
    const QStringList lines = TestSupport::pdfLines(pdf);
    const QString all = lines.join('\n');
    for (const char* text : {"Veidlapa Nr. 027/u", "I Z R A K S T S", "Valmieras slimnīca, Jumaras iela 195, Valmiera",
             "2. Pacienta vārds, uzvārds Jānis Bērziņš", "3. Personas kods 310199-12344",
             "4. Deklarētā dzīvesvieta Skolas iela 5-2, Valmiera, LV-4201",
             "5. Darbavieta, nodarbošanās SIA Kokapstrāde, galdnieks", "J18.9 Pneimonija, neprecizēta",
             "Slimo kopš 1. marta.", "Ārstēts ar amoksicilīnu.", "Kontrole pēc nedēļas.", "Ilze Kalniņa",
             "1-010170-12345", "12. Datums 2024. g. 05. marts"})
        QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
    // The insurance is stored but not printed.
    QVERIFY(!all.contains("NVD"));
}

void IzrakstsTest::activeFlagClearedOnEveryWayOut()
{
    QStringList errors;
    // Collects the message of each std::exception reported to the application while the test runs.
    const ApplicationErrorHandler saved = SetApplicationErrorHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.append(QString::fromUtf8(e.what()));
        }
    });
    // Restores the previous handler however the test ends, early returns from QVERIFY included.
    const auto restore = qScopeGuard([&] { SetApplicationErrorHandler(saved); });
    // A failed save: the dialog stays open and keeps its flag, and lowers it
    // when it goes.
    m_practice->exec("CREATE TRIGGER refuse BEFORE INSERT ON izraksts BEGIN SELECT RAISE(ABORT, 'aizslēgts'); END");
    m_practice->startNew(DM1->setIzraksts);
    {
        TfmIzraksts dialog(*DM1, true);
        dialog.show();
        dialog.btSave->click();
        // Exactly one error is expected for the failed save.
        QCOMPARE(errors.size(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(IzrakstsDialogActive);
        // Cancel closes the dialog, and leaving the block destroys it.
        dialog.btCancel->click();
    }
    QVERIFY(!IzrakstsDialogActive);
    // Cancels the new record started above, before the table is changed again.
    DM1->setIzraksts->Cancel();
    // A dialog that cannot even be built lowers it too.
    m_practice->exec("DROP TRIGGER refuse");
    // With the column renamed, the dialog's constructor is expected to throw.
    m_practice->exec("ALTER TABLE izraksts RENAME COLUMN \"Where\" TO Kam");
    bool thrown = false;
    try {
        TfmIzraksts broken(*DM1, true);
    } catch (const std::exception&) {
        thrown = true;
    }
    QVERIFY(thrown);
    // The flag must be down even though construction never finished.
    QVERIFY(!IzrakstsDialogActive);
}

ORDIVALE_TEST(IzrakstsTest)
#include "tst_izraksts.moc"
