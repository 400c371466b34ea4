/*
 * Checks how the program's long-lived objects shut down over a copy of a real practice database.
 * init copies the shared database and the user's database into a temporary program folder and sets
 * the current user and profile. It then uses a second connection to insert a patient and an empty
 * check-up for that patient. The test makes TProgramObjects, logs in, types into the check-up
 * memo, closes the main window answering the unsaved-changes question with Yes or with No, and
 * then destroys the objects. Signals from every DM1 data set are watched so that any activity
 * after DM1's destruction is caught. At the end the second connection reads back what was stored.
 */
#include "app/ProgramObjects.h"
#include "clinical/classifier/dialogDiagTree.h"
#include "clinical/photos/photos.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/options/options.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::ScriptedMessages;

// The program's five long-lived objects as the program makes and ends them,
// over a real practice database: the user closes the real window with a
// check-up being edited, answers the question, and the objects go.
class ProgramObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closingWithAnEditRunsNothingAfterTheDataModule_data();
    void closingWithAnEditRunsNothingAfterTheDataModule();

private:
    // Reads the check-up text through the second connection, giving an empty string when no row is
    // fetched.
    QString storedCheckup();

    // Temporary program folder. cleanup resets it last, after the second connection on its
    // database has been closed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<THdbc> m_other; // another workstation on the same file
    // Id of the patient inserted in init, read back with MAX(Pacid).
    int m_pacid = 0;
};

namespace {
// The exact question the close must ask, and it must ask it only once.
const QString UnsavedQuestion = QStringLiteral("Nav saglabātas izmaiņas.\nVai vēlaties saglabāt izmaiņas?");
const QString TypedText = QStringLiteral("Klepo, Ķekava");

// Runs one statement with a single positional parameter and closes it without reading any result.
void runOn(THdbc* hdbc, const QString& sql, const QVariant& value)
{
    THstmt stmt(hdbc);
    stmt.SetSQL(sql);
    stmt.BindParam(1, value);
    stmt.Execute();
    stmt.Close();
}
} // namespace

void ProgramObjectsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_dir->path());
    const QDir program(TestSupport::programDir());
    QVERIFY(QFile::copy(program.filePath(QStringLiteral("dati.mdb")), m_dir->filePath(QStringLiteral("dati.mdb"))));
    const QString profile = m_dir->filePath(QStringLiteral("anna"));
    QVERIFY(QDir().mkpath(profile));
    const QString database = QDir(profile).filePath(QStringLiteral("tervix.mdb"));
    QVERIFY(QFile::copy(program.filePath(QStringLiteral("tervix.mdb")), database));
    // Makes the copy readable and writable by its owner, whatever the source file's permissions
    // were.
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    CurrentUser = QStringLiteral("anna");
    CurrentProfileFolder = profile;

    m_other = std::make_unique<THdbc>();
    // Opens the profile's copy through a connection of its own, as another workstation on the same
    // file would.
    m_other->Attributes = {QStringLiteral("DBQ=") + database};
    runOn(m_other.get(), QStringLiteral("INSERT INTO patient (Last, First) VALUES ('Ābele', ?)"),
        QStringLiteral("Anna"));
    THstmt last(m_other.get());
    last.SetSQL(QStringLiteral("SELECT MAX(Pacid) FROM patient"));
    last.Execute();
    // MAX takes the highest Pacid, which is the patient just inserted.
    QVERIFY(last.Fetch());
    m_pacid = last.ColInteger(1);
    last.Close();
    // Check-up number 1 is inserted with no check-up text, so storedCheckup reads empty unless the
    // close saves the edit.
    runOn(m_other.get(), QStringLiteral("INSERT INTO checkup (Pacid, Checknr) VALUES (?, 1)"), m_pacid);
}

void ProgramObjectsTest::cleanup()
{
    // The connection is released before the folder that holds its database file is removed.
    m_other.reset();
    CurrentUser.clear();
    CurrentProfileFolder.clear();
    m_dir.reset();
}

QString ProgramObjectsTest::storedCheckup()
{
    THstmt stmt(m_other.get());
    stmt.SetSQL(QStringLiteral("SELECT Checkup FROM checkup WHERE Pacid = :pacid"));
    stmt.BindParam(QStringLiteral("pacid"), m_pacid);
    stmt.Execute();
    const QString text = stmt.Fetch() ? stmt.ColString(1) : QString();
    stmt.Close();
    return text;
}

void ProgramObjectsTest::closingWithAnEditRunsNothingAfterTheDataModule_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    // No leaves the check-up as it was inserted; Yes stores the typed text when the question is
    // answered.
    QTest::newRow("No: the edit is dropped") << int(QMessageBox::No) << QString();
    QTest::newRow("Yes: saved at the question") << int(QMessageBox::Yes) << TypedText;
}

void ProgramObjectsTest::closingWithAnEditRunsNothingAfterTheDataModule()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    auto objects = std::make_unique<TProgramObjects>();
    // Making the objects must set all five globals.
    QVERIFY(fmMain && DM1 && fmOptions && fmPhotos && fmDialogDiagTree);
    // The login dialog's part: the user's database, no desktop around.
    DM1->Hdbc1->Attributes = {QStringLiteral("DBQ=") + QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile)};
    TMainWindowSystem& system = objects->MainWindowSystem();
    // These hooks stop the close from quitting the test run, make the window count as active, and
    // skip the schema check on the copied database.
    system.QuitProgram = [] {};
    system.IsMainWindowActive = [](const QWidget&) { return true; };
    system.CheckDatabaseSchema = [](THdbc&) {};
    fmMain->LogIn();
    // Clicking the page button brings up the check-up page, where the DBMemo2 editor lives.
    QTest::mouseClick(fmMain->PageButton(CheckupPageTag), Qt::LeftButton);
    QCOMPARE(fmMain->ActivePageTag(), CheckupPageTag);
    auto* memo = fmMain->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo2"));
    QVERIFY(memo);
    TestSupport::typeInto(memo, TypedText);
    // Typing leaves the check-up data set in edit state, and that state is what makes closing ask
    // the question.
    QCOMPARE(DM1->setCheckup->State(), dsEdit);

    // Whatever a data set does once the module is going is counted: a
    // close, a reopen, a post, a scroll all tell their views.
    QObject watcher;
    // Set when DM1 is destroyed. Any note that arrives after that point is recorded as a failure.
    bool gone = false;
    QStringList afterwards;
    // Every connection uses watcher as its context, so all of them end when the watcher leaves
    // scope at the end of the test.
    connect(DM1, &QObject::destroyed, &watcher, [&gone] { gone = true; });
    for (TOEDataSet* set : DM1->DataSets()) {
        const QString name = set->objectName();
        // Captures the data set's name by value, so that a note can still record it when it
        // arrives after DM1 is gone.
        const auto note = [&gone, &afterwards, name] {
            if (gone)
                afterwards.append(name);
        };
        connect(set, &TOEDataSet::stateChanged, &watcher, note);
        connect(set, &TOEDataSet::recordChanged, &watcher, note);
        connect(set, &TOEDataSet::rowsReset, &watcher, note);
    }

    // Answers the one expected question with this row's button.
    ScriptedMessages messages({QMessageBox::StandardButton(answer)});
    // close succeeds only once the question is answered and the window accepts being closed.
    QVERIFY(fmMain->close());
    QCOMPARE(messages.texts(), QStringList{UnsavedQuestion});
    // Destroys the objects. Any data set signal from here on lands in afterwards.
    objects.reset();
    QVERIFY(gone);
    QCOMPARE(afterwards, QStringList());
    // Each global is null again once the objects are gone.
    QVERIFY(!fmMain && !DM1 && !fmOptions && !fmPhotos && !fmDialogDiagTree);
    // The No row expects an empty string and the Yes row expects the typed text.
    QCOMPARE(storedCheckup(), stored);
}

ORDIVALE_TEST(ProgramObjectsTest)
#include "tst_programobjects.moc"
