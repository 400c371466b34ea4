/*
 * Exercises the login dialog TfmParole against real user databases created in a temporary program
 * folder. initTestCase creates anna's database once with a known password. init clears anna's
 * registry section and the globals CurrentUser and CurrentProfileFolder, so each test starts with
 * no stored profile. login fills the two edit fields and calls LogIn. The tests cover password
 * matching, names with no row or that lead out of the folder, a profile folder whose database is
 * missing, and damaged database files, checking the dialog's result, the messages with their icons
 * and buttons, and the connection's state.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/users/parole.h"
#include "platform/db/THdbc.h"
#include "support/UserDatabase.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The question asked whenever a user's database cannot be opened; for damaged files it follows the
// file's own error message.
const QString CannotOpen
    = QStringLiteral("Nevar atvērt lietotāja datubāzi. Ja tā ir tīklā, pārbaudiet tīkla savienojumu.\n"
                     "Vai vēlaties atvērt datubāzi pēc noklusēšanas?\n"
                     "Nospiediet 'Yes', lai mēģinātu atvērt datubāzi pēc noklusēšanas.\n"
                     "Nospiediet 'No', lai veidotu jaunu lietotāju.\n"
                     "Nospiediet 'Cancel', lai mēģinātu vēlreiz.");
}

class ParoleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void password_data();
    void password();
    void unknownUser();
    void nameThatLeadsOutIsNoUser();
    void missingDatabaseAnswers_data();
    void missingDatabaseAnswers();
    void userNameFilledFromCurrentUser();
    void damagedDatabaseRefusedAtLogin_data();
    void damagedDatabaseRefusedAtLogin();

private:
    // Lives for the whole test case as the program folder, and each user's database sits in a
    // subfolder named after that user.
    QTemporaryDir m_dir;
    // One connection shared by every dialog in the test case; each test gives its address to the
    // dialog's Hdbc1.
    THdbc m_hdbc;
    QString m_database;
    int login(const QString& user, const QString& password);
};

void ParoleTest::initTestCase()
{
    SetProgramFolder(m_dir.path());
    m_database = QDir(m_dir.filePath("anna")).filePath("tervix.mdb");
    // Created once for all tests; the damaged files are made under other user names, so this
    // database stays whole.
    UserDatabase::CreateWithUser(m_database, "anna", "Slepens1");
}

void ParoleTest::init()
{
    MyRegistry reg;
    // With anna's section gone, login falls back to the folder <dir>/anna, as the password test
    // checks.
    reg.DeleteSection("Users\\anna");
    // Globals set by one login would otherwise carry into the next test.
    CurrentUser.clear();
    CurrentProfileFolder.clear();
}

int ParoleTest::login(const QString& user, const QString& password)
{
    TfmParole dialog;
    // Hdbc1 must be set before LogIn, which opens this connection on the user's database.
    dialog.Hdbc1 = &m_hdbc;
    dialog.Edit1->setText(user);
    dialog.Edit2->setText(password);
    return dialog.LogIn();
}

void ParoleTest::password_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right") << "Slepens1" << true;
    QTest::newRow("wrong") << "Slepens2" << false;
    // The comparison is exact, so a change of case fails just as a wrong password does.
    QTest::newRow("other case") << "slepens1" << false;
    QTest::newRow("empty") << "" << false;
}

void ParoleTest::password()
{
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    TestSupport::ScriptedMessages messages;
    // A wrong password keeps the dialog open (StayOpen) rather than rejecting it.
    QCOMPARE(login("anna", password), accepted ? int(QDialog::Accepted) : TfmParole::StayOpen);
    // User, profile folder and open database are set before the password is judged, so they match
    // on both outcomes.
    QCOMPARE(CurrentUser, QStringLiteral("anna"));
    QCOMPARE(CurrentProfileFolder, m_dir.filePath("anna"));
    QCOMPARE(m_hdbc.DatabaseFile(), m_database);
    if (accepted) {
        QVERIFY(messages.shown().isEmpty());
    } else {
        QCOMPARE(messages.texts(), QStringList{"Parole nav pareiza. Mēģiniet vēlreiz."});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    }
}

void ParoleTest::unknownUser()
{
    // A profile folder pointing at anna's database that has no row for "juris".
    {
        MyRegistry reg;
        reg.OpenSection("Users\\juris");
        // juris's profile folder points at anna's folder, so the database opens but has no row for
        // juris, which is shown as an error and not as a warning.
        reg.WriteString("ProfileFolder", m_dir.filePath("anna"));
    }
    TestSupport::ScriptedMessages messages;
    QCOMPARE(login("juris", "x"), TfmParole::StayOpen);
    QCOMPARE(messages.texts(), QStringList{"Lietotājs nav datubāzē."});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
}

void ParoleTest::nameThatLeadsOutIsNoUser()
{
    TestSupport::ScriptedMessages messages;
    // A name with a parent-folder step counts as an unknown user, even with anna's right password.
    QCOMPARE(login("../anna", "Slepens1"), TfmParole::StayOpen);
    QCOMPARE(messages.texts(), QStringList{"Lietotājs nav datubāzē."});
}

void ParoleTest::missingDatabaseAnswers_data()
{
    // Each row gives the scripted answer to the one question, the expected LogIn result and the
    // number of messages shown.
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("questions");
    QTest::newRow("yes opens the default folder")
        << QList<QMessageBox::StandardButton>{QMessageBox::Yes} << int(QDialog::Accepted) << 1;
    QTest::newRow("no asks for a new user")
        << QList<QMessageBox::StandardButton>{QMessageBox::No} << TfmParole::mrYes << 1;
    QTest::newRow("cancel stays") << QList<QMessageBox::StandardButton>{QMessageBox::Cancel} << TfmParole::StayOpen
                                  << 1;
}

void ParoleTest::missingDatabaseAnswers()
{
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    {
        MyRegistry reg;
        reg.OpenSection("Users\\anna");
        // A profile folder whose database does not exist.
        reg.WriteString("ProfileFolder", m_dir.filePath("network/anna"));
    }
    TestSupport::ScriptedMessages messages(answers);
    TfmParole dialog;
    dialog.Hdbc1 = &m_hdbc;
    dialog.Edit1->setText("anna");
    dialog.Edit2->setText("Slepens1");
    QTEST(dialog.LogIn(), "result");
    QTEST(int(messages.shown().size()), "questions");
    QCOMPARE(messages.texts().first(), CannotOpen);
    QCOMPARE(messages.shown().first().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Cancel keeps the dialog open with the name selected, ready to be retyped.
    if (answers.first() == QMessageBox::Cancel)
        QCOMPARE(dialog.Edit1->selectedText(), QStringLiteral("anna"));
    // Yes falls back to the default folder under the program folder.
    if (answers.first() == QMessageBox::Yes)
        QCOMPARE(CurrentProfileFolder, m_dir.filePath("anna"));
    // The missing database was not created.
    QVERIFY(!QFileInfo::exists(m_dir.filePath("network/anna/tervix.mdb")));
}

void ParoleTest::userNameFilledFromCurrentUser()
{
    CurrentUser = "anna";
    TfmParole dialog;
    // A new dialog takes its user name from the global CurrentUser and hides what is typed as the
    // password.
    QCOMPARE(dialog.Edit1->text(), QStringLiteral("anna"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pieteikšanās"));
    QCOMPARE(dialog.Edit2->echoMode(), QLineEdit::Password);
}

void ParoleTest::damagedDatabaseRefusedAtLogin_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("cut short by 100 bytes") << "ilze"
                                            << "truncate"
                                            << "Datubāzes datne \"%1\" ir bojāta: tā ir īsāka (%2 "
                                               "baiti), nekā norāda tās galvene (%3 baiti), un daļa "
                                               "ierakstu tajā ir zudusi. Datne netika atvērta; "
                                               "atjaunojiet to no rezerves kopijas.";
    QTest::newRow("a folder in its place") << "liga"
                                           << "folder"
                                           << "Datubāzes datnes vietā \"%1\" ir direktorija, nevis datne.";
}

void ParoleTest::damagedDatabaseRefusedAtLogin()
{
    QFETCH(QString, user);
    QFETCH(QString, damage);
    QFETCH(QString, message);
    const QString database = QDir(m_dir.filePath(user)).filePath("tervix.mdb");
    // The whole file's size before cutting, used in the expected message; it stays 0 in the folder
    // case.
    qint64 whole = 0;
    if (damage == "truncate") {
        UserDatabase::CreateWithUser(database, user, "Slepens1");
        QFile f(database);
        whole = f.size();
        QVERIFY(f.resize(whole - 100));
        // The message names the native path, the cut size and the size the header claims: a file
        // of N bytes cut to N − 100 gives %2 = N − 100 and %3 = N.
        message = message.arg(QDir::toNativeSeparators(database)).arg(whole - 100).arg(whole);
    } else {
        // mkpath makes a directory that carries the database file's own name.
        QVERIFY(QDir().mkpath(database));
        message = message.arg(QDir::toNativeSeparators(database));
    }
    // SHA-1 of the file's bytes, or an empty array when it cannot be opened as a file, as for the
    // folder; the same value afterwards shows login left the file untouched.
    const auto digest = [&] {
        QFile f(database);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                           : QByteArray();
    };
    const QByteArray before = digest();

    // Two scripted answers: Ok for the damage error, then Cancel for the CannotOpen question that
    // follows it.
    TestSupport::ScriptedMessages messages({QMessageBox::Ok, QMessageBox::Cancel});
    TfmParole dialog;
    dialog.Hdbc1 = &m_hdbc;
    dialog.Edit1->setText(user);
    dialog.Edit2->setText("Slepens1");
    // This test starts the login through the OK button, not by calling LogIn.
    dialog.btOk->click();
    QCOMPARE(messages.texts(), QStringList({message, CannotOpen}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(dialog.result(), 0); // still open
    // No connection is left open, and no file ending in -journal is left beside the database.
    QVERIFY(!m_hdbc.Connected());
    QCOMPARE(digest(), before);
    QVERIFY(!QFileInfo::exists(database + "-journal"));
}

ORDIVALE_TEST(ParoleTest)
#include "tst_parole.moc"
