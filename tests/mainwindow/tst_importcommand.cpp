/*
 * Tests the data menu's import command on a main window set up by PracticeWindow. The first test
 * checks that the action is disabled before login and enabled after it, has the expected caption,
 * and sits in the same menu as the backup action. The second test writes a small
 * semicolon-separated UTF-8 list to a temporary folder and registers a handler that drives the
 * wizard once it appears. It then triggers the command and checks that the wizard is gone, the
 * patients page is active, and the list shows the imported surnames beside the one added earlier.
 */
#include "clinical/import.h"
#include "core/data/datamod.h"
#include "mainwindow/PageTable.h"
#include "support/ModalDialogs.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// The data menu's "&Importēt...": the real wizard, modal over the main
// window, and the patient list that shows the new patients after it.
class ImportCommandTest : public QObject {
    Q_OBJECT
private slots:
    void usableAfterLogin();
    void importShowsPatientList();
};

void ImportCommandTest::usableAfterLogin()
{
    PracticeWindow practice;
    QVERIFY(!practice.window()->miImport->isEnabled());
    practice.logIn();
    QVERIFY(practice.window()->miImport->isEnabled());
    QCOMPARE(practice.window()->miImport->text(), QStringLiteral("&Importēt..."));
    bool inDataMenu = false;
    // A top-level menu that holds the import action sets the flag to whether it also holds the
    // backup action. Menus without the import action leave the flag as it was.
    for (QAction* menu : practice.window()->menuBar()->actions()) {
        if (menu->menu() && menu->menu()->actions().contains(practice.window()->miImport))
            inDataMenu = menu->menu()->actions().contains(practice.window()->miBackup);
    }
    QVERIFY(inDataMenu);
}

void ImportCommandTest::importShowsPatientList()
{
    PracticeWindow practice;
    practice.addPatient(QStringLiteral("Zariņš"), QStringLiteral("Jānis"));
    TfmMain* window = practice.logIn();
    // Starting on the calendar page means the final page check shows that the import itself
    // switched to the patient list.
    QVERIFY(window->ShowPageByTag(CalendarPageTag));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saraksts.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A heading row and two patients with CRLF line ends, written as UTF-8 so the accented letters
    // reach the wizard intact.
    file.write(QStringLiteral("Uzvārds;Vārds\r\nĀboliņa;Anna\r\nBērziņš;Pēteris\r\n").toUtf8());
    file.close();

    // Its address goes to WhenShown. After the modal wizard returns, the test expects it to be
    // false, so a wizard that is still open fails the test.
    bool leftOpen = true;
    // The handler is registered before the trigger because the modal wizard blocks the trigger
    // call until it closes. All the clicking happens inside the handler.
    WhenShown<TfmImport>(
        [&](TfmImport* wizard) {
            wizard->btNext->click();
            wizard->edImport->setText(path);
            wizard->btNext->click();
            wizard->btNext->click(); // the delimiter as detected
            // The file's own heading row goes; its columns get their captions.
            wizard->asgImport->setCurrentIndex(wizard->asgImport->model()->index(0, 0));
            QTest::keyClick(wizard->asgImport, Qt::Key_Delete);
            wizard->miImportClick(-1); // no column chosen: nothing
            // Right-clicking a cell opens pmImport, and the click picks caption 1 for column 0.
            // The popup is hidden by hand before the next right-click.
            wizard->asgImportRightClickCell(0, 0);
            wizard->miImportClick(1);
            wizard->pmImport->hide();
            wizard->asgImportRightClickCell(0, 1);
            wizard->miImportClick(2);
            wizard->pmImport->hide();
            wizard->btNext->click();
            wizard->btNext->click();
            // The count is 2 because the heading row was deleted, so only Āboliņa and Bērziņš were
            // added.
            QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("2"));
            wizard->btNext->click(); // "Beigt"
        },
        &leftOpen);
    window->miImport->trigger();
    QVERIFY(!leftOpen);
    QCOMPARE(window->ActivePageTag(), int(PatientsPageTag));
    // Zariņš came from addPatient before login. The two imported patients join him in the order
    // the list shows.
    QCOMPARE(practice.listedSurnames(), (QStringList {"Āboliņa", "Bērziņš", "Zariņš"}));
}

#include "tst_importcommand.moc"
ORDIVALE_TEST(ImportCommandTest)
