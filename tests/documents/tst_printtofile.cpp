#include "documents/dialogNosuut.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

// A form printed into a PDF file through the printer set-up's "Drukāt datnē
// (PDF)", from the print button or from the preview's print button: the file
// holds the form and is the owner's and the group's only, whatever the
// user's umask.
class PrintToFileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void printedFileIsKeptFromOthers_data();
    void printedFileIsKeptFromOthers();

private:
    std::unique_ptr<DocumentPractice> m_practice;
};

void PrintToFileTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
}

void PrintToFileTest::cleanup()
{
    m_practice.reset();
}

void PrintToFileTest::printedFileIsKeptFromOthers_data()
{
    QTest::addColumn<bool>("fromPreview");
    QTest::newRow("print button") << false;
    QTest::newRow("preview's print button") << true;
}

void PrintToFileTest::printedFileIsKeptFromOthers()
{
    QFETCH(bool, fromPreview);
    const TestSupport::ScopedUmask permissive(0);
    const QString pdf = m_practice->path(QStringLiteral("nosutijums.pdf"));
    m_practice->startNewReferral();
    TfmNosuut dialog(*DM1, true);
    dialog.cbDiagnosis->setEditText(QStringLiteral("Hipertensija (I10)"));
    bool answered = false;
    if (fromPreview) {
        // The real preview, whose print button asks for the printer.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            const auto closeAnyway = qScopeGuard([preview] {
                if (preview->isVisible())
                    preview->reject();
            });
            const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            QAction* printAction = nullptr;
            for (QAction* action : preview->findChildren<QAction*>())
                if (action->text() == print)
                    printAction = action;
            QVERIFY(printAction);
            TestSupport::printIntoFileWhenAsked(pdf, &answered);
            printAction->trigger();
        });
        dialog.btPreview->click();
    } else {
        TestSupport::printIntoFileWhenAsked(pdf, &answered);
        dialog.btPrint->click();
    }
    QVERIFY(answered);
    QVERIFY2(TestSupport::pdfLines(pdf).join(u'\n').contains(QStringLiteral("Diagnoze Hipertensija (I10)")),
        qPrintable(TestSupport::pdfLines(pdf).join(u'\n')));
    QVERIFY(TestSupport::OwnerAndGroupOnly(pdf));
}

ORDIVALE_TEST(PrintToFileTest)
#include "tst_printtofile.moc"
