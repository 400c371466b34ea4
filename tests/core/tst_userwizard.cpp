/*
 * Drives TfmUserWizard through its pages and CreateUser. It checks the refusals on each page, the
 * files and settings a new profile gets, and how a failure leaves the earlier user and connection
 * in place. init() builds a fresh temporary program folder for each test, with a template
 * database, a plugins_source folder holding two .rec files and a subfolder, and a photos folder.
 * It also logs in a user anna whose profile path lies in that folder. cleanup() undoes the
 * read-only flag, the standard-path test mode and the connection, so no test leaks into the next.
 * Message boxes are scripted with ScriptedMessages, whose answers are consumed in order.
 */
#include "core/common/MyRegistry.h"
#include "core/common/ProfileFolders.h"
#include "core/common/globals.h"
#include "core/users/PasswordCheck.h"
#include "core/users/parole.h"
#include "core/users/userwizard.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "support/UserDatabase.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include <QSignalSpy>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class UserWizardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void namePageChecks_data();
    void namePageChecks();
    void existingFolderNeedsYes();
    void nameOfAnExistingUserInOtherCase_data();
    void nameOfAnExistingUserInOtherCase();
    void passwordPageChecks_data();
    void passwordPageChecks();
    void photoFolderMustExist();
    void backKeepsValuesAndFinishOnlyOnLastPage();
    void createsUserEndToEnd();
    void existingUserNeedsTheirOwnPassword();
    void readOnlyProgramFolderKeepsProfilesInTheDataFolder();
    void pictureIsShown();
    void missingTemplateStopsAndLeavesNothing();
    void failedInsertRestoresConnection();
    void fullDiskStopsTheCopyAndSaysWhy();

private:
    // Recreated in each init(); replacing the pointer destroys the previous QTemporaryDir, which
    // removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Connection that the wizard uses and replaces; tests check which database file it ends up on
    // and whether it is connected.
    THdbc m_hdbc;
    void fill(TfmUserWizard& w, const QString& user = QString::fromUtf8("o'brien"));
    void walkToFinish(TfmUserWizard& w);
};

void UserWizardTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The temporary folder becomes the program folder, so profiles the wizard creates beside the
    // program land inside it.
    SetProgramFolder(m_dir->path());
    // Template database that CreateUser copies into each new profile.
    UserDatabase::Create(m_dir->filePath("tervix.mdb"));
    QDir().mkpath(m_dir->filePath("plugins_source"));
    // Two plugin files that a new profile's plugins folder must receive; the sub folder created
    // below must not be copied.
    for (const char* name : {"Recepte.rec", "Kvits.rec"}) {
        QFile f(QDir(m_dir->filePath("plugins_source")).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Main]\nTitle=") + name + "\n");
    }
    QDir().mkpath(m_dir->filePath("plugins_source/sub"));
    QDir().mkpath(m_dir->filePath("photos"));
    // A logged-in user, so tests can check that failures leave CurrentUser and the profile path as
    // they were; no folder is made for anna.
    CurrentUser = "anna";
    CurrentProfileFolder = m_dir->filePath("anna");
}

void UserWizardTest::cleanup()
{
    // These are reset here rather than in the tests, so a failing check cannot leave them set for
    // the next test.
    SetProgramFolderReadOnlyForTests(false);
    QStandardPaths::setTestModeEnabled(false);
    m_hdbc.Disconnect();
}

void UserWizardTest::fill(TfmUserWizard& w, const QString& user)
{
    // Hdbc1 is set first so every page that touches the database uses the test's connection.
    w.Hdbc1 = &m_hdbc;
    w.Edit1->setText(user);
    w.Edit4->setText(QString::fromUtf8("Jānis"));
    w.Edit5->setText(QString::fromUtf8("Bērziņš"));
    w.Edit2->setText("Parole1");
    w.Edit3->setText("Parole1");
    // Index 4 is the value later read back as DateFormat.
    w.ComboBox1->setCurrentIndex(4);
    w.Edit6->setText(m_dir->filePath("photos"));
    // click() emits clicked as a user's click would, which setChecked() does not.
    w.CheckBox1->click();
    w.CheckBox2->setChecked(true);
}

void UserWizardTest::walkToFinish(TfmUserWizard& w)
{
    // Four accepted Next steps go from the name page to the finish page, index 4.
    for (int i = 0; i < 4; ++i)
        QVERIFY(w.btNextClick());
    QCOMPARE(w.nbWizard->currentWidget()->objectName(), QStringLiteral("nbpFinish"));
}

void UserWizardTest::namePageChecks_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("message");
    // Every row expects its message to be shown first and the wizard to stay on page 0 with Back
    // disabled.
    QTest::newRow("blank user") << "   "
                                << "a"
                                << "b"
                                << "Tukšs lauks \"Lietotāja vārds\".";
    QTest::newRow("no first name") << "janis"
                                   << " "
                                   << "b"
                                   << "Tukšs lauks \"Vārds\".";
    QTest::newRow("no surname") << "janis"
                                << "a"
                                << ""
                                << "Tukšs lauks \"Uzvārds\".";
    // A separator, dot names, a leading dot, brackets, wildcards and control characters all get
    // this one message.
    const QString badName = "Lietotāja vārds nedrīkst sākties ar punktu, un tajā nedrīkst būt zīmes "
                            "/ \\ : * ? \" < > | [ ] un vadības zīmes.";
    QTest::newRow("separator") << "a/b"
                               << "a"
                               << "b" << badName;
    QTest::newRow("the program's folder") << "."
                                          << "a"
                                          << "b" << badName;
    QTest::newRow("the folder above") << ".."
                                      << "a"
                                      << "b" << badName;
    QTest::newRow("hidden folder") << ".anna"
                                   << "a"
                                   << "b" << badName;
    QTest::newRow("bracket") << "a]b"
                             << "a"
                             << "b" << badName;
    QTest::newRow("wildcard") << "an*"
                              << "a"
                              << "b" << badName;
    QTest::newRow("control") << "a\tb"
                             << "a"
                             << "b" << badName;
    // Names that match an entry of the program folder get this message, matched without regard to
    // case; the message names the entry as it is spelled on disk, so TERVIX.MDB reports
    // tervix.mdb.
    const QString own = "Vārds \"%1\" pieder programmas datnei vai direktorijai. Izvēlieties citu lietotāja vārdu.";
    QTest::newRow("a folder the program ships") << "help"
                                                << "a"
                                                << "b" << own.arg("help");
    QTest::newRow("template database") << "tervix.mdb"
                                       << "a"
                                       << "b" << own.arg("tervix.mdb");
    QTest::newRow("template database in capitals") << "TERVIX.MDB"
                                                   << "a"
                                                   << "b" << own.arg("tervix.mdb");
}

void UserWizardTest::namePageChecks()
{
    QFETCH(QString, user);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // help is created with a file in it so the name matches a real folder of the program.
    QDir().mkpath(m_dir->filePath("help"));
    QFile page(m_dir->filePath("help/index.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    TestSupport::ScriptedMessages messages;
    TfmUserWizard w;
    w.Edit1->setText(user);
    w.Edit4->setText(first);
    w.Edit5->setText(last);
    QFETCH(QString, message);
    // The button itself is clicked, so the check runs through its connected slot; texts().value(0)
    // gives an empty string when nothing was shown.
    w.btNext->click();
    QCOMPARE(messages.texts().value(0), message);
    // Accepting the page would move to index 1 and enable Back.
    QCOMPARE(w.nbWizard->currentIndex(), message.isEmpty() ? 1 : 0);
    QCOMPARE(w.btBack->isEnabled(), message.isEmpty());
}

void UserWizardTest::existingFolderNeedsYes()
{
    // The folder exists but holds no database, so the wizard asks whether to go on instead of
    // refusing outright.
    QDir().mkpath(m_dir->filePath("janis"));
    TestSupport::ScriptedMessages messages({QMessageBox::No, QMessageBox::Yes});
    TfmUserWizard w;
    fill(w, "janis");
    // The first answer, No, keeps the wizard on page 0; the second, Yes, lets the same step
    // through.
    QVERIFY(!w.btNextClick());
    QCOMPARE(messages.texts().first(), QStringLiteral("Lietotājs \"janis\" jau eksistē. Vai vēlaties turpināt?"));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    QVERIFY(w.btNextClick());
    QCOMPARE(w.nbWizard->currentIndex(), 1);
}

void UserWizardTest::passwordPageChecks_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank") << "  "
                           << "  "
                           << "Tukšs Paroles lauks.";
    // Passwords are compared case-sensitively, so abc and abC differ.
    QTest::newRow("mismatch") << "abc"
                              << "abC"
                              << "Paroles nesakrīt.";
    QTest::newRow("fine") << "abc"
                          << "abc" << QString();
}

void UserWizardTest::passwordPageChecks()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    TestSupport::ScriptedMessages messages;
    TfmUserWizard w;
    fill(w);
    // Passes the name page so the password fields are checked next.
    QVERIFY(w.btNextClick());
    w.Edit2->setText(first);
    w.Edit3->setText(second);
    // btNextClick returns true only when the page is accepted, which for these rows is exactly
    // when no message is expected.
    QCOMPARE(w.btNextClick(), message.isEmpty());
    QCOMPARE(messages.texts().value(0), message);
}

void UserWizardTest::photoFolderMustExist()
{
    TestSupport::ScriptedMessages messages;
    TfmUserWizard w;
    fill(w);
    // Three steps reach the photo page, index 3.
    for (int i = 0; i < 3; ++i)
        QVERIFY(w.btNextClick());
    w.Edit6->setText(m_dir->filePath("nowhere"));
    // A missing folder is refused with a single message rather than created.
    QVERIFY(!w.btNextClick());
    QCOMPARE(messages.texts(), QStringList{"Fotogrāfiju direktorija neeksistē."});
}

void UserWizardTest::backKeepsValuesAndFinishOnlyOnLastPage()
{
    TfmUserWizard w;
    fill(w);
    // Finish stays disabled until the last page, and Back stays disabled until page 1.
    QVERIFY(!w.btFinish->isEnabled());
    QVERIFY(w.btNextClick());
    QVERIFY(w.btBack->isEnabled());
    w.btBackClick();
    QCOMPARE(w.nbWizard->currentIndex(), 0);
    QVERIFY(!w.btBack->isEnabled());
    // Going back keeps what was typed.
    QCOMPARE(w.Edit1->text(), QStringLiteral("o'brien"));
    walkToFinish(w);
    QVERIFY(w.btFinish->isEnabled());
    // On the finish page Next and Finish swap their enabled states, and one step back swaps them
    // again.
    QVERIFY(!w.btNext->isEnabled());
    w.btBackClick();
    QVERIFY(!w.btFinish->isEnabled());
    QVERIFY(w.btNext->isEnabled());
}

void UserWizardTest::createsUserEndToEnd()
{
    TestSupport::ScriptedMessages messages;
    TfmUserWizard w;
    fill(w);
    walkToFinish(w);
    // CreateUser is called directly; its failures would appear as messages, so an empty log goes
    // with success.
    QVERIFY(w.CreateUser());
    QVERIFY(messages.shown().isEmpty());

    // The profile folder is named after the user inside the program folder; the apostrophe in the
    // name checks quoting all the way from the path to the database and the settings.
    const QString folder = m_dir->filePath("o'brien");
    const QString database = QDir(folder).filePath("tervix.mdb");
    QVERIFY(QFileInfo(database).isFile());
    // Only the top-level files of plugins_source are copied; entryList sorted by name gives Kvits
    // before Recepte.
    QCOMPARE(QDir(QDir(folder).filePath("plugins")).entryList(QDir::Files, QDir::Name),
        QStringList({"Kvits.rec", "Recepte.rec"}));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath("plugins/sub")));
    // After success the wizard logs the new user in: CurrentUser, the profile path and m_hdbc all
    // point at the new profile, and its password works.
    QCOMPARE(CurrentUser, QStringLiteral("o'brien"));
    QCOMPARE(CurrentProfileFolder, folder);
    QCOMPARE(m_hdbc.DatabaseFile(), database);
    QVERIFY(CheckUserLogin(&m_hdbc, "o'brien", "Parole1"));

    MyRegistry reg;
    reg.OpenSection("Options");
    QCOMPARE(reg.ReadString("LastUser", QString()), QStringLiteral("o'brien"));
    reg.OpenSection("Users\\o'brien");
    QCOMPARE(reg.ReadInteger("DateFormat", -1), 4);
    QCOMPARE(reg.ReadString("ImageDir", QString()), m_dir->filePath("photos"));
    QVERIFY(reg.ReadBool("RenamePhotoOnAdd", false));
    QVERIFY(reg.ReadBool("IncludeOldPhotoNameOnAdd", false));
    // A profile in the default place stores no ProfileFolder value.
    QVERIFY(!reg.ValueExists("ProfileFolder"));
    // First and last names live in an Info subsection.
    reg.OpenSection("Users\\o'brien\\Info");
    QCOMPARE(reg.ReadString("First", QString()), QString::fromUtf8("Jānis"));
    QCOMPARE(reg.ReadString("Last", QString()), QString::fromUtf8("Bērziņš"));
}

void UserWizardTest::nameOfAnExistingUserInOtherCase_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("folderBesideProgram");
    QTest::addColumn<QString>("typed");
    // One row finds the user through a profile folder with a database beside the program. The
    // other finds them only through a settings section whose ProfileFolder points elsewhere. In
    // both rows the typed name differs from the existing one only in case.
    QTest::newRow("profile folder") << "Janis" << true << "janis";
    QTest::newRow("only the settings know the user") << "Ilze" << false << "ILZE";
}

void UserWizardTest::nameOfAnExistingUserInOtherCase()
{
    QFETCH(QString, existing);
    QFETCH(bool, folderBesideProgram);
    QFETCH(QString, typed);
    if (folderBesideProgram) {
        UserDatabase::CreateWithUser(QDir(m_dir->filePath(existing)).filePath("tervix.mdb"), existing, "old");
    } else {
        MyRegistry reg;
        reg.OpenSection("Users\\" + existing);
        reg.WriteString("ProfileFolder", "/srv/tikls/" + existing);
    }
    TestSupport::ScriptedMessages messages;
    TfmUserWizard w;
    fill(w, typed);
    w.btNext->click();
    // The refusal names the existing spelling, keeps page 0 and creates no folder for the typed
    // name.
    QCOMPARE(messages.texts(),
        QStringList{
            QString("Lietotājs \"%1\" jau eksistē. Lietotāju vārdos lielos un mazos burtus neatšķir.").arg(existing)});
    QCOMPARE(w.nbWizard->currentIndex(), 0);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(typed)));
}

void UserWizardTest::existingUserNeedsTheirOwnPassword()
{
    // A colleague's profile: their practice database with their password.
    const QString database = m_dir->filePath("janis/tervix.mdb");
    // An existing profile whose database already holds janis with a different password, plus a row
    // that must survive.
    UserDatabase::CreateWithUser(database, "janis", "Vecā1");
    {
        auto hdbc = UserDatabase::ConnectionTo(database);
        THstmt stmt(hdbc.get());
        stmt.SetSQL("INSERT INTO temp_resource (Type, Des) VALUES ('keep', 'data')");
        stmt.Execute();
    }
    // Yes answers the existing-user question on the name page, which is the only question before
    // Finish.
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    TfmUserWizard w;
    fill(w, "janis"); // a password of its own, not janis's
    for (int i = 0; i < 4; ++i)
        w.btNext->click();
    // Finish refuses to overwrite janis's password. It returns to the password page with the
    // dialog still open, and leaves the stored password, the current user, the connection and
    // LastUser untouched.
    w.btFinish->click();
    QCOMPARE(messages.texts().last(),
        QString("Lietotājs \"janis\" jau ir savā datubāzē ar citu paroli. Ievadiet viņa paroli; esoša lietotāja "
                "paroli var nomainīt tikai ar \"Paroles maiņa\", zinot veco paroli."));
    QCOMPARE(w.nbWizard->currentWidget()->objectName(), QStringLiteral("nbpPasswd"));
    QCOMPARE(w.result(), 0); // still open
    QCOMPARE(CurrentUser, QStringLiteral("anna"));
    QVERIFY(!m_hdbc.Connected());
    {
        auto check = UserDatabase::ConnectionTo(database);
        QVERIFY(CheckUserLogin(check.get(), "janis", QString::fromUtf8("Vecā1")));
        QVERIFY(!CheckUserLogin(check.get(), "janis", "Parole1"));
    }
    MyRegistry reg;
    reg.OpenSection("Options");
    QVERIFY(!reg.ValueExists("LastUser"));

    // With janis's own password the wizard logs janis in and keeps the data.
    w.Edit2->setText(QString::fromUtf8("Vecā1"));
    // From the password page, index 1, three steps reach the finish page again.
    w.Edit3->setText(QString::fromUtf8("Vecā1"));
    for (int i = 0; i < 3; ++i)
        w.btNext->click();
    w.btFinish->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(CurrentUser, QStringLiteral("janis"));
    // The existing user row is reused rather than duplicated, and the database is kept, as the
    // surviving row shows.
    QCOMPARE(UserDatabase::UserRows(database, "janis"), 1);
    QVERIFY(CheckUserLogin(&m_hdbc, "janis", QString::fromUtf8("Vecā1")));
    auto hdbc = UserDatabase::ConnectionTo(database);
    THstmt stmt(hdbc.get());
    stmt.SetSQL("SELECT Des FROM temp_resource WHERE Type = 'keep'");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
}

void UserWizardTest::readOnlyProgramFolderKeepsProfilesInTheDataFolder()
{
    // Test mode points the standard locations at test folders; the data folder and settings file
    // are cleared so earlier runs cannot affect the result.
    QStandardPaths::setTestModeEnabled(true);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(data).removeRecursively();
    QFile::remove(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath("ordivale.ini"));
    // The program folder is treated as read-only, and its listing is taken now so the test can
    // show later that nothing was written there.
    SetProgramFolderReadOnlyForTests(true);
    const QStringList programFiles = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    TestSupport::ScriptedMessages messages;
    TfmUserWizard w;
    fill(w, "liga");
    for (int i = 0; i < 4; ++i)
        w.btNext->click();
    w.btFinish->click();
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // The profile goes to the app data folder with its database and plugins, and the settings file
    // is chosen outside the program folder.
    const QString folder = QDir(data).filePath("liga");
    QCOMPARE(CurrentProfileFolder, folder);
    QVERIFY(QFileInfo(QDir(folder).filePath("tervix.mdb")).isFile());
    QVERIFY(QFileInfo(QDir(folder).filePath("plugins/Recepte.rec")).isFile());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), programFiles);
    QVERIFY(!MyRegistry::ChosenSettingsFile().startsWith(m_dir->path()));

    // The next login finds the profile by the default rule.
    m_hdbc.Disconnect();
    // Clearing the session means the login dialog has to find the profile by itself.
    CurrentUser.clear();
    CurrentProfileFolder.clear();
    TfmParole login;
    login.Hdbc1 = &m_hdbc;
    login.Edit1->setText("liga");
    login.Edit2->setText("Parole1");
    // Logging in with name and password finds the data-folder profile without any stored path.
    login.btOk->click();
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(CurrentProfileFolder, folder);
    // Removes the profile so the shared test data folder starts empty next time.
    QDir(data).removeRecursively();
}

void UserWizardTest::pictureIsShown()
{
    TfmUserWizard w;
    // The wizard shows a picture as soon as it is built.
    QVERIFY(!w.Image1->pixmap().isNull());
}

void UserWizardTest::missingTemplateStopsAndLeavesNothing()
{
    // Without the template the copy fails before anything is created.
    QVERIFY(QFile::remove(m_dir->filePath("tervix.mdb")));
    TestSupport::ScriptedMessages messages;
    TfmUserWizard w;
    fill(w, "liga");
    walkToFinish(w);
    // One error message starting with the copy text; no profile folder is left, the current user
    // stays anna and the wizard stays on the finish page, index 4.
    QVERIFY(!w.CreateUser());
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.texts().first().startsWith("Kļūda kopējot pamatdatus.\n"));
    QVERIFY(!QFileInfo::exists(m_dir->filePath("liga")));
    QCOMPARE(CurrentUser, QStringLiteral("anna"));
    QCOMPARE(w.nbWizard->currentIndex(), 4);
}

void UserWizardTest::failedInsertRestoresConnection()
{
    // A template without the table `user` cannot take the new user.
    QFile f(m_dir->filePath("tervix.mdb"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 2048 bytes of x cannot be opened as a database, so the step after copying fails.
    f.write(QByteArray(2048, 'x'));
    f.close();
    TestSupport::ScriptedMessages messages;
    TfmUserWizard w;
    // Counts previousDatabaseRestored to show the earlier connection was put back exactly once.
    QSignalSpy restored(&w, &TfmUserWizard::previousDatabaseRestored);
    fill(w, "liga");
    walkToFinish(w);
    QVERIFY(!w.CreateUser());
    QVERIFY(messages.texts().first().startsWith("Nevar pieslēgties lietotāja datubāzei.\nKļūdas paziņojums: "));
    QCOMPARE(restored.count(), 1);
    // Unlike the copy failures, this one closes the wizard as rejected. Before closing, it
    // reconnects m_hdbc to anna's database and removes the half-made profile and its settings
    // section.
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(m_hdbc.DatabaseFile(), QDir(m_dir->filePath("anna")).filePath("tervix.mdb"));
    QVERIFY(!QFileInfo::exists(m_dir->filePath("liga")));
    QCOMPARE(CurrentUser, QStringLiteral("anna"));
    MyRegistry reg;
    QVERIFY(!reg.SectionExists("Users\\liga"));
}

// The program's folder, where the new profile goes, has no room left: the
// doctor reads which file could not be copied and why, in Latvian.
void UserWizardTest::fullDiskStopsTheCopyAndSaysWhy()
{
    const QString program = m_dir->filePath("disk");
    // A 4 MiB folder that reports a full disk; where such a disk cannot be made, the test is
    // skipped rather than failed.
    UnwritableFolder disk(program, UnwritableFolder::Kind::Full, 4 * 1024 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    // The template and plugins_source go onto the small disk, which then becomes the program
    // folder.
    QVERIFY(QFile::copy(m_dir->filePath("tervix.mdb"), QDir(program).filePath("tervix.mdb")));
    QVERIFY(QDir().mkpath(QDir(program).filePath("plugins_source")));
    SetProgramFolder(program);
    QVERIFY(disk.Close());
    TestSupport::ScriptedMessages messages;
    TfmUserWizard w;
    fill(w, "liga");
    walkToFinish(w);
    // A real mouse click on Finish, so the whole button path runs rather than CreateUser alone.
    QTest::mouseClick(w.btFinish, Qt::LeftButton);
    // The message shows the copy target in native separators, followed by the reason.
    const QString copy = QDir::toNativeSeparators(QDir(program).filePath("liga/tervix.mdb"));
    QCOMPARE(messages.texts(), QStringList{"Kļūda kopējot pamatdatus.\n" + copy + ": Diskā nav brīvas vietas"});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY(!QFileInfo::exists(QDir(program).filePath("liga")));
    QCOMPARE(CurrentUser, QStringLiteral("anna"));
    QCOMPARE(w.nbWizard->currentIndex(), 4);
    // Points the program folder back at the test's temporary root.
    SetProgramFolder(m_dir->path());
}

ORDIVALE_TEST(UserWizardTest)
#include "tst_userwizard.moc"
