#include "clinical/import/import.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "support/ModalDialogs.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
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
    void firstImportShowsTheFirstPatient();
    void importAsksAboutAnUnsavedPatientFirst_data();
    void importAsksAboutAnUnsavedPatientFirst();
};

namespace {
// How often the test looks for the wizard, 10 ms apart.
constexpr int WizardTries = 30;

// Imports the patients of a file written for it, as the user steps through
// the wizard: the file's heading row goes, and its columns get the captions
// of these items of the heading menu, in order.
void ImportFile(TfmImport* wizard, const QString& path, const QString& content, const QList<int>& captions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
    file.close();
    wizard->btNext->click();
    wizard->edImport->setText(path);
    wizard->btNext->click();
    wizard->btNext->click(); // the delimiter as detected
    wizard->asgImport->setCurrentIndex(wizard->asgImport->model()->index(0, 0));
    QTest::keyClick(wizard->asgImport, Qt::Key_Delete);
    wizard->miImportClick(-1); // no column chosen: nothing
    for (int column = 0; column < captions.size(); ++column) {
        wizard->asgImportRightClickCell(0, column);
        wizard->miImportClick(captions[column]);
        wizard->pmImport->hide();
    }
    wizard->btNext->click();
    wizard->btNext->click();
}

// The items of the heading menu.
constexpr int CodeItem = 0, SurnameItem = 1, FirstNameItem = 2;

void ImportTwoPatients(TfmImport* wizard, const QString& path)
{
    ImportFile(wizard, path, QStringLiteral("Uzvārds;Vārds\r\nĀboliņa;Anna\r\nBērziņš;Pēteris\r\n"),
        {SurnameItem, FirstNameItem});
    QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("2"));
    wizard->btNext->click(); // "Beigt"
}
} // namespace

void ImportCommandTest::usableAfterLogin()
{
    PracticeWindow practice;
    QVERIFY(!Named<QAction>(practice.window(), "miImport")->isEnabled());
    practice.logIn();
    QVERIFY(Named<QAction>(practice.window(), "miImport")->isEnabled());
    QCOMPARE(Named<QAction>(practice.window(), "miImport")->text(), QStringLiteral("&Importēt..."));
    bool inDataMenu = false;
    for (QAction* menu : practice.window()->menuBar()->actions()) {
        if (menu->menu() && menu->menu()->actions().contains(Named<QAction>(practice.window(), "miImport")))
            inDataMenu = menu->menu()->actions().contains(Named<QAction>(practice.window(), "miBackup"));
    }
    QVERIFY(inDataMenu);
}

void ImportCommandTest::importShowsPatientList()
{
    PracticeWindow practice;
    practice.addPatient(QStringLiteral("Zariņš"), QStringLiteral("Jānis"));
    TfmMain* window = practice.logIn();
    QVERIFY(window->ShowPageByTag(CalendarPageTag));
    QTemporaryDir dir;
    bool leftOpen = true;
    WhenShown<TfmImport>(
        [&](TfmImport* wizard) { ImportTwoPatients(wizard, dir.filePath(QStringLiteral("saraksts.csv"))); }, &leftOpen);
    Named<QAction>(window, "miImport")->trigger();
    QVERIFY(!leftOpen);
    QCOMPARE(window->ActivePageTag(), int(PatientsPageTag));
    QCOMPARE(practice.listedSurnames(), (QStringList{"Āboliņa", "Bērziņš", "Zariņš"}));
}

void ImportCommandTest::firstImportShowsTheFirstPatient()
{
    PracticeWindow practice;
    TfmMain* window = practice.logIn();
    QCOMPARE(window->RecordCountShown(), QStringLiteral("0 ieraksti"));
    QTemporaryDir dir;
    bool leftOpen = true;
    WhenShown<TfmImport>(
        [&](TfmImport* wizard) {
            ImportFile(wizard, dir.filePath(QStringLiteral("saraksts.csv")),
                QStringLiteral("Uzvārds;Vārds;Personas kods\r\nĀboliņa;Anna;150385-12346\r\nBērziņš;Pēteris;\r\n"),
                {SurnameItem, FirstNameItem, CodeItem});
            QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("2"));
            wizard->btNext->click(); // "Beigt"
        },
        &leftOpen);
    Named<QAction>(window, "miImport")->trigger();
    QVERIFY(!leftOpen);

    // The list stands on its first patient, with her age and the count.
    QCOMPARE(practice.currentSurname(), QStringLiteral("Āboliņa"));
    const auto* age = window->findChild<QLabel*>(QStringLiteral("lbAge"));
    QVERIFY(age);
    QCOMPARE(age->text(), TDM1::AgeText(QDate(1985, 3, 15), QDate::currentDate()));
    QCOMPARE(window->RecordCountShown(), QStringLiteral("2 ieraksti"));
    QVERIFY(window->PageButton(CheckupPageTag)->isEnabled());
}

void ImportCommandTest::importAsksAboutAnUnsavedPatientFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<bool>("stored");
    QTest::newRow("Yes saves, then imports") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("No drops it, then imports") << int(QMessageBox::No) << true << false;
    QTest::newRow("Cancel keeps the edit, no import") << int(QMessageBox::Cancel) << false << false;
}

// The import reads the patient list again when it is done: a patient's
// edit must not be saved by it unasked.
void ImportCommandTest::importAsksAboutAnUnsavedPatientFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, imported);
    QFETCH(bool, stored);
    PracticeWindow practice;
    const int pacid = practice.addPatient(QStringLiteral("Zariņš"), QStringLiteral("Jānis"));
    TfmMain* window = practice.logIn();
    auto* address = window->findChild<QLineEdit*>(QStringLiteral("DBEdit6"));
    address->setFocus();
    const QString typed = QStringLiteral("Rīga, Ķīpsalas iela 6");
    TestSupport::typeText(address, typed);

    QTemporaryDir dir;
    bool shown = false;
    bool leftOpen = true;
    WhenShown<TfmImport>(
        [&](TfmImport* wizard) {
            shown = true;
            ImportTwoPatients(wizard, dir.filePath(QStringLiteral("saraksts.csv")));
        },
        &leftOpen, WizardTries);
    TestSupport::ScriptedMessages messages({QMessageBox::StandardButton(answer)});
    Named<QAction>(window, "miImport")->trigger();
    // No wizard: the watch for it ends before its captures go.
    if (!imported)
        QTest::qWait(WizardTries * 10 + 200);
    QCOMPARE(practice.storedValue(QStringLiteral("SELECT Address FROM patient WHERE Pacid = ?"), pacid),
        stored ? typed : QString());
    QCOMPARE(messages.texts(),
        QStringList{QStringLiteral("Nav saglabātas izmaiņas.\nVai vēlaties saglabāt izmaiņas?")});
    QCOMPARE(shown, imported);
    QCOMPARE(leftOpen, !imported);
    QCOMPARE(DM1->setPatient->State(), imported ? dsBrowse : dsEdit);
    if (!imported)
        QCOMPARE(address->text(), typed);
}

ORDIVALE_TEST(ImportCommandTest)
#include "tst_importcommand.moc"
