/*
 * Checks the behaviour every document dialog shares, mostly on the referral dialog TfmNosuut, plus
 * save-as-new on CopyableDocument, a small subclass that reuses the discharge extract's
 * descriptor. Each test gets a fresh DocumentPractice in init. init also swaps in an error handler
 * that collects error messages in m_errors instead of showing them, so a failed save can be
 * asserted on. cleanup restores that handler and clears DM1's dialog openers, because DM1 is
 * shared by every test. Modal dialogs are driven through whenShown, and printing is redirected
 * through ReportOutput::setPrintDialogStep, so no real printer dialog appears.
 */
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "documents/DocumentDialogs.h"
#include "documents/dialogIzraksts.h"
#include "documents/dialogNosuut.h"
#include "platform/report/ReportOutput.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs `steps` on the modal document dialog once the modal loop has shown it.
void whenShown(const std::function<void(TfmNosuut*)>& steps)
{
    // A zero-delay single shot runs only once control is back in an event loop, which here is the
    // modal loop of exec() or of the opener's dialog, so activeModalWidget finds the dialog. steps
    // is captured by value because whenShown has returned by the time the timer fires.
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<TfmNosuut*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        steps(dialog);
    });
}

// A document with "save as new", as the discharge extract has it.
class CopyableDocument : public TDocumentDialog {
public:
    // A copy of TfmIzraksts::Document that differs only in FormName, built by the initializer
    // after the class.
    static const TDocumentDescriptor Document;
    explicit CopyableDocument(bool isNew)
        : TDocumentDialog(*DM1, Document, isNew, nullptr)
    {
        // The only field of this test document. When editing, it starts from the current row's
        // Where value; a new document starts with it empty.
        edOffice = AddSuggestionCombo("edOffice", QStringLiteral("Iestāde"));
        if (!isNew)
            edOffice->setEditText(DataSet()->FieldByName("Where")->AsString());
    }
    QComboBox* edOffice;

protected:
    // Called by the base dialog when it stores the row. It writes the combo's text into Where,
    // which is how the copy in saveAsNewAddsACopy ends up with the office typed into the dialog.
    void WriteFields(TOEDataSet* dataSet) override { dataSet->FieldByName("Where")->SetValue(edOffice->currentText()); }
    // Reports success without producing any output.
    bool PrintDocument(bool) override { return true; }
};
// The discharge extract's own description under a form name of its own.
const TDocumentDescriptor CopyableDocument::Document = [] {
    // Copied by value, so renaming the form leaves TfmIzraksts::Document as it was.
    TDocumentDescriptor document = TfmIzraksts::Document;
    document.FormName = "fmCopyable";
    return document;
}();

} // namespace

// The behaviour every document dialog shares, shown on the referral: its
// buttons, the modal results the data module reads, writing only on save,
// printing from the controls as they stand, and the hot-key texts.
class DocumentDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttons();
    void enterPrintsAndEscCancels();
    void printThenCancelStoresNothing_data();
    void printThenCancelStoresNothing();
    void savedThroughTheOpener();
    void failedSaveKeepsTheDialogOpen();
    void cancelAfterFailedEditWritesNothing();
    void saveAsNewAddsACopy();
    void hotKeysInEveryTextControl_data();
    void hotKeysInEveryTextControl();

private:
    // Recreated in init and reset in cleanup, so each test works on a database of its own.
    std::unique_ptr<DocumentPractice> m_practice;
    // Whatever handler was installed before init; cleanup puts it back.
    ApplicationErrorHandler m_savedHandler;
    // The what() text of each error reported during the current test. Tests check both the count
    // and the message.
    QStringList m_errors;
};

void DocumentDialogTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    m_errors.clear();
    // Each error is rethrown only to reach its std::exception message.
    m_savedHandler = SetApplicationErrorHandler([this](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            m_errors.append(QString::fromUtf8(e.what()));
        }
    });
}

void DocumentDialogTest::cleanup()
{
    SetApplicationErrorHandler(m_savedHandler);
    // Drops the openers that RegisterDocumentDialogs and openDialogsOnInsert installed, so the
    // next test starts without dialogs opening on insert.
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void DocumentDialogTest::buttons()
{
    m_practice->startNewReferral();
    // Built directly after startNewReferral, without going through the data module's opener.
    TfmNosuut dialog(*DM1, true);
    QCOMPARE(dialog.objectName(), QStringLiteral("fmNosuut"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nosūtījums"));
    QVERIFY(dialog.IsNew);
    QCOMPARE(dialog.btSave->text(), QStringLiteral("&Saglabāt"));
    QCOMPARE(dialog.btPrint->text(), QStringLiteral("&Drukāt"));
    QCOMPARE(dialog.btPreview->text(), QStringLiteral("&Apskatīt"));
    QCOMPARE(dialog.btCancel->text(), QStringLiteral("Atcelt"));
    // Print being the default button is what makes Enter print, as the next test checks.
    QVERIFY(dialog.btPrint->isDefault());
    QVERIFY(!dialog.btSave->isDefault() && !dialog.btPreview->isDefault());
    // The referral has no "save as new".
    QVERIFY(!dialog.btSaveNew);
    QVERIFY(!dialog.findChild<QPushButton*>("btSaveNew"));
}

void DocumentDialogTest::enterPrintsAndEscCancels()
{
    m_practice->startNewReferral();
    int printed = 0;
    // Counts the calls and returns false, as if printer set-up were cancelled, so nothing is
    // printed.
    ReportOutput::setPrintDialogStep([&](QPrinter&, QWidget*) {
        ++printed;
        return false;
    });
    TfmNosuut dialog(*DM1, true);
    QSize shownSize;
    whenShown([&](TfmNosuut* shown) {
        shownSize = shown->size();
        shown->cbDiagnosis->setFocus();
        // Falls back to the combo's line edit when the application reports no focus widget, so the
        // keys still reach the dialog.
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : shown->cbDiagnosis->lineEdit();
        QTest::keyClick(focused, Qt::Key_Return);
        // Printing leaves the dialog open.
        QVERIFY(shown->isVisible());
        QTest::keyClick(focused, Qt::Key_Escape);
    });
    // Escape ends the modal loop as Rejected.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(printed, 1);
    // A fixed-size window.
    QCOMPARE(dialog.minimumSize(), shownSize);
    QCOMPARE(dialog.maximumSize(), shownSize);
    // Neither printing nor cancelling stored a referral.
    QCOMPARE(m_practice->count("nosutijums", m_practice->Pacid), 0);
}

void DocumentDialogTest::printThenCancelStoresNothing_data()
{
    QTest::addColumn<bool>("printerChosen");
    QTest::newRow("printed, then Atcelt") << true;
    QTest::newRow("printer set-up cancelled") << false;
}

void DocumentDialogTest::printThenCancelStoresNothing()
{
    // True makes the print step accept, writing the printout to a PDF; false makes it refuse, so
    // no file appears.
    QFETCH(bool, printerChosen);
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    const QString pdf = m_practice->path("printed.pdf");
    // The PDF goes into the practice's path, so every run checks a file of its own.
    ReportOutput::setPrintDialogStep([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return printerChosen;
    });
    whenShown([](TfmNosuut* dialog) {
        QVERIFY(dialog->IsNew);
        dialog->cbDiagnosis->setEditText("Gripa");
        dialog->btPrint->click();
        QVERIFY(dialog->isVisible());
        dialog->btCancel->click();
    });
    // The insert command: the data module opens the dialog on the new row
    // and refuses the row when the dialog keeps none.
    QVERIFY(!DM1->setNosutijums->Append());

    QCOMPARE(QFile::exists(pdf), printerChosen);
    if (printerChosen)
        QVERIFY(TestSupport::pdfLines(pdf).join('\n').contains("Diagnoze Gripa"));
    // The refused insert leaves the set browsing with no rows, and nothing reached the table.
    QCOMPARE(DM1->setNosutijums->State(), dsBrowse);
    QCOMPARE(DM1->setNosutijums->RecordCount(), 0);
    QCOMPARE(m_practice->count("nosutijums", m_practice->Pacid), 0);
}

void DocumentDialogTest::savedThroughTheOpener()
{
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    whenShown([](TfmNosuut* dialog) {
        dialog->edWhere->setEditText("Kardiologs");
        dialog->btSave->click();
    });
    // Append returns true here because the dialog was saved, not cancelled.
    QVERIFY(DM1->setNosutijums->Append());
    QCOMPARE(m_practice->value("SELECT \"Where\" FROM nosutijums WHERE Pacid = ?", {m_practice->Pacid}).toString(),
        QStringLiteral("Kardiologs"));
    QCOMPARE(DM1->setNosutijums->State(), dsBrowse);
    // The first referral stored for this patient gets number 1.
    QCOMPARE(DM1->setNosutijums->FieldByName("Nosnr")->AsInteger(), 1);

    // A double click on that row: Atcelt changes nothing.
    whenShown([](TfmNosuut* dialog) {
        QVERIFY(!dialog->IsNew);
        QCOMPARE(dialog->edWhere->currentText(), QStringLiteral("Kardiologs"));
        dialog->edWhere->setEditText("Okulists");
        dialog->btCancel->click();
    });
    // Opens the dialog on the current row, so IsNew is false and the fields show the stored
    // values.
    DM1->EditNosutijums();
    QCOMPARE(m_practice->value("SELECT \"Where\" FROM nosutijums WHERE Pacid = ?", {m_practice->Pacid}).toString(),
        QStringLiteral("Kardiologs"));
    QCOMPARE(m_practice->count("nosutijums", m_practice->Pacid), 1);
}

void DocumentDialogTest::failedSaveKeepsTheDialogOpen()
{
    // Every insert into nosutijums now fails with the given message. That error reaches the
    // collecting handler instead of closing the dialog.
    m_practice->exec("CREATE TRIGGER refuse BEFORE INSERT ON nosutijums BEGIN SELECT RAISE(ABORT, 'aizslēgts'); END");
    m_practice->startNewReferral();
    TfmNosuut dialog(*DM1, true);
    dialog.show();
    dialog.cbDiagnosis->setEditText("Gripa");
    dialog.btSave->click();

    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors[0].contains("aizslēgts"));
    QVERIFY(dialog.isVisible());
    // The typed diagnosis is still there, so the user can retry.
    QCOMPARE(dialog.cbDiagnosis->currentText(), QStringLiteral("Gripa"));

    // Once the database takes the row, the same save goes through.
    m_practice->exec("DROP TRIGGER refuse");
    dialog.btSave->click();
    // With the trigger gone, the same dialog saves, hides and reports Accepted.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_practice->count("nosutijums", m_practice->Pacid), 1);
    QCOMPARE(m_practice->value("SELECT Nosnr FROM nosutijums WHERE Pacid = ?", {m_practice->Pacid}).toInt(), 1);
}

void DocumentDialogTest::cancelAfterFailedEditWritesNothing()
{
    // A stored referral with diagnosis "Gripa"; its Nosid is used to read the row back later.
    const int nosid = m_practice->addReferral(m_practice->Pacid, 4, QDate(2024, 3, 5), "Gripa");
    m_practice->showPatient(m_practice->Pacid);
    // Here it is the update that fails, so the edit dialog's save raises an error.
    m_practice->exec("CREATE TRIGGER refuse BEFORE UPDATE ON nosutijums BEGIN SELECT RAISE(ABORT, 'aizslēgts'); END");
    {
        TfmNosuut dialog(*DM1, false);
        dialog.show();
        dialog.cbDiagnosis->setEditText("Angīna");
        dialog.btSave->click();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(dialog.isVisible());
        dialog.btCancel->click();
        QVERIFY(!dialog.isVisible());
    }
    m_practice->exec("DROP TRIGGER refuse");
    // The edit the dialog began is undone: moving on posts nothing.
    QCOMPARE(DM1->setNosutijums->State(), dsBrowse);
    // Moving and refreshing would post any edit still pending. The value read afterwards shows
    // that the cancel undid the edit.
    DM1->setNosutijums->First();
    DM1->setNosutijums->Refresh();
    QCOMPARE(m_practice->value("SELECT Diag FROM nosutijums WHERE Nosid = ?", {nosid}).toString(),
        QStringLiteral("Gripa"));
}

void DocumentDialogTest::saveAsNewAddsACopy()
{
    const int pacid = m_practice->Pacid;
    // An existing extract numbered 2, so the copy's number can be seen to follow it.
    m_practice
        ->exec("INSERT INTO izraksts (Pacid, Izrnr, Dat, \"Where\") VALUES (?, 2, '2024-03-05 00:00:00', 'Slimnīca')",
            {pacid});
    DM1->setIzraksts->Open();
    {
        CopyableDocument fresh(true);
        // A new document has nothing stored to copy yet.
        QVERIFY(!fresh.btSaveNew->isEnabled());
    }
    {
        CopyableDocument dialog(false);
        // Set while an extract dialog exists; it is clear again once the dialog is destroyed.
        QVERIFY(IzrakstsDialogActive);
        QCOMPARE(dialog.btSaveNew->text(), QStringLiteral("Saglabāt jau&nu"));
        QVERIFY(dialog.btSaveNew->isEnabled());
        dialog.show();
        dialog.edOffice->setEditText("Klīnika");
        // The copy's insert reaches the data module's new-row opener, which
        // leaves the row to the open dialog.
        dialog.btSaveNew->click();
        QVERIFY(!dialog.isVisible());
        // Save-as-new ends the dialog with QMessageBox::Yes, not Accepted. KeepsNewRow accepts
        // that result for the extract, so the inserted copy is kept.
        QCOMPARE(dialog.result(), int(QMessageBox::Yes));
        QVERIFY(RecordDialogOpeners::KeepsNewRow(TRecordDialog::Izraksts, dialog.result()));
    }
    QVERIFY(!IzrakstsDialogActive);
    QCOMPARE(m_practice->count("izraksts", pacid), 2);
    const auto row = [&](const char* where) {
        return QStringList{
            m_practice->value("SELECT Izrnr FROM izraksts WHERE \"Where\" = ?", {where}).toString(),
            m_practice->value("SELECT Dat FROM izraksts WHERE \"Where\" = ?", {where}).toString(),
        };
    };
    QCOMPARE(row("Slimnīca"), (QStringList{"2", "2024-03-05 00:00:00"}));
    // The copy takes the next number, 3, and today's date at midnight. The original keeps its
    // number 2 and its date.
    QCOMPARE(row("Klīnika"), (QStringList{"3", QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00"}));
}

void DocumentDialogTest::hotKeysInEveryTextControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("toLineEdit");
    for (const char* name : {"cbDiagnosis", "edWhere", "edMotive", "cbInsurance"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    // The same key sent to the combo's inner line edit must work too.
    QTest::newRow("cbDiagnosis, key at its line edit") << "cbDiagnosis" << true;
}

void DocumentDialogTest::hotKeysInEveryTextControl()
{
    QFETCH(QString, control);
    QFETCH(bool, toLineEdit);
    // The hotkey table maps Ctrl+D to a text that the dialog inserts at the cursor.
    m_practice->exec("INSERT INTO hotkey (\"Key\", Des) VALUES ('Ctrl+D', 'vēdersāpes')");
    m_practice->startNewReferral();
    TfmNosuut dialog(*DM1, true);
    auto* combo = dialog.findChild<QComboBox*>(control);
    QVERIFY(combo);
    combo->setEditText("abcd");
    // With "abcd" and the cursor at 2, the text goes between "ab" and "cd". The cursor then ends
    // after it at 2 + 10 = 12, since the inserted word has ten UTF-16 units.
    combo->lineEdit()->setCursorPosition(2);
    QWidget* target = toLineEdit ? static_cast<QWidget*>(combo->lineEdit()) : combo;
    QTest::keyClick(target, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(combo->currentText(), QStringLiteral("abvēdersāpescd"));
    QCOMPARE(combo->lineEdit()->cursorPosition(), 2 + int(QStringLiteral("vēdersāpes").size()));
    // A key without a text inserts nothing.
    QTest::keyClick(target, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(combo->currentText(), QStringLiteral("abvēdersāpescd"));
}

ORDIVALE_TEST(DocumentDialogTest)
#include "tst_documentdialog.moc"
