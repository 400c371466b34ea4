/*
 * Drives the password-change dialog against a temporary user database that holds the single user
 * "anna" with the password "vecA". Every test hands the dialog the one connection opened in
 * initTestCase. Each test fills the three edits (old password, new password, repeated new
 * password) and calls ChangePassword. It records the shown messages through ScriptedMessages and
 * confirms the stored password with CheckUserLogin. The slots run in declaration order, so
 * refusals still find "vecA" in place; the blank-password test changes it afterwards.
 */
#include "core/common/globals.h"
#include "core/users/PasswordCheck.h"
#include "core/users/changepass.h"
#include "platform/db/THdbc.h"
#include "support/UserDatabase.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class ChangePassTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void blankPasswordChangesAndIsAcceptedAsOld();

private:
    // Lives as long as the test object, so the database file inside it persists across every test
    // slot.
    QTemporaryDir m_dir;
    QString m_database;
    // Owned here; each dialog only receives the raw pointer through Hdbc1.
    std::unique_ptr<THdbc> m_hdbc;
};

void ChangePassTest::initTestCase()
{
    SetProgramFolder(m_dir.path());
    m_database = m_dir.filePath("anna/tervix.mdb");
    UserDatabase::CreateWithUser(m_database, "anna", "vecA");
    m_hdbc = UserDatabase::ConnectionTo(m_database);
    // The dialog reads the user from this global; refusals changes it per row and puts "anna"
    // back.
    CurrentUser = "anna";
}

void ChangePassTest::refusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    // Each row leaves exactly one condition wrong, and the expected text is the first message the
    // dialog shows.
    QTest::newRow("no old") << "anna"
                            << ""
                            << "x"
                            << "x"
                            << "Nav ievadīta vecā parole.";
    QTest::newRow("no new") << "anna"
                            << "vecA"
                            << ""
                            << ""
                            << "Nav ievadīta parole.";
    QTest::newRow("mismatch") << "anna"
                              << "vecA"
                              << "x"
                              << "y"
                              << "Nesakrīt jaunās paroles.";
    // The old password is anna's correct one, so this refusal can only come from the user lookup.
    QTest::newRow("no user") << "juris"
                             << "vecA"
                             << "x"
                             << "x"
                             << "Lietotājs nav datubāzē.";
    // Differs from the stored "vecA" only in letter case, so the comparison must be
    // case-sensitive.
    QTest::newRow("wrong old") << "anna"
                               << "veca"
                               << "x"
                               << "x"
                               << "Vecā parole ir nepareiza.";
}

void ChangePassTest::refusals()
{
    QFETCH(QString, user);
    QFETCH(QString, old);
    QFETCH(QString, first);
    QFETCH(QString, second);
    CurrentUser = user;
    // Created before the dialog so it catches every message; value(0) yields an empty string when
    // nothing was shown, which fails the QTEST.
    TestSupport::ScriptedMessages messages;
    TfmChangePass dialog;
    dialog.Hdbc1 = m_hdbc.get();
    dialog.Edit1->setText(old);
    dialog.Edit2->setText(first);
    dialog.Edit3->setText(second);
    QVERIFY(!dialog.ChangePassword());
    QTEST(messages.texts().value(0), "message");
    CurrentUser = "anna";
    // A refused change must leave the stored password untouched.
    QVERIFY(CheckUserLogin(m_hdbc.get(), "anna", "vecA"));
}

void ChangePassTest::blankPasswordChangesAndIsAcceptedAsOld()
{
    TestSupport::ScriptedMessages messages;
    TfmChangePass dialog;
    dialog.Hdbc1 = m_hdbc.get();
    dialog.Edit1->setText("vecA");
    // Two spaces are set as the new password; if they were trimmed, the login with "  " below
    // would fail.
    dialog.Edit2->setText("  ");
    dialog.Edit3->setText("  ");
    QVERIFY(dialog.ChangePassword());
    QCOMPARE(messages.texts(), QStringList{"Parole ir nomainīta."});
    QVERIFY(!CheckUserLogin(m_hdbc.get(), "anna", "vecA"));
    QVERIFY(CheckUserLogin(m_hdbc.get(), "anna", "  "));

    // The same rule for the old password: blanks are a password.
    dialog.Edit1->setText("  ");
    dialog.Edit2->setText("jauns");
    dialog.Edit3->setText("jauns");
    QVERIFY(dialog.ChangePassword());
    QVERIFY(CheckUserLogin(m_hdbc.get(), "anna", "jauns"));
    // Exactly one row shows that both changes updated anna's row rather than adding one.
    QCOMPARE(UserDatabase::UserRows(m_database, "anna"), 1);
}

ORDIVALE_TEST(ChangePassTest)
#include "tst_changepass.moc"
