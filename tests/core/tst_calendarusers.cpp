/*
 * Tests the colleague-calendar grid "asgCU" of the options form and its store in MyRegistry
 * sections under user "anna". It covers loading, which skips unreadable sections and hides
 * passwords, and saving, which renumbers sections. It also covers the rules NormaliseCalendarUsers
 * applies both directly and through the form's save, folder cutting, colour limits, deletion, and
 * swatch painting. Each test gets a fresh folder with a user database, and every form gets Hdbc1
 * set to its connection before LoadCalendarUsers.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/options/options.h"
#include "core/options/optionsCalendarUsers.h"
#include "core/users/Password.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/NamedChild.h"
#include "support/UserDatabase.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes section n as one checked colleague. The password is scrambled with the user name, the
// colour is stored as an integer and the interval is "15".
void storeSection(int n, const QString& user, const QString& password, int color, const QString& path = "/data/x/")
{
    MyRegistry reg;
    reg.OpenSection(CalendarUserSection("anna", n));
    reg.WriteBool("Checked", true);
    reg.WriteString("User", user);
    reg.WriteString("Passwd", ScramblePassword(user, password));
    reg.WriteString("Name", user + " name");
    reg.WriteInteger("Color", color);
    reg.WriteString("Path", path);
    reg.WriteString("Interval", "15");
}

// A row that passes every rule: a non-blank user, a password, an absolute folder ending in a
// separator, and an interval; the caller chooses the colour.
CalendarUserRow validRow(const QString& user, const QString& color)
{
    CalendarUserRow row;
    row.user = user;
    row.password = "pw";
    row.color = color;
    row.path = "/srv/" + user + "/";
    row.interval = "30";
    return row;
}

} // namespace

class CalendarUsersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void emptyListIsOneBlankRow();
    void loadShowsRowsWithoutPasswords();
    void unreadableSectionIsSkippedAndRenumbered();
    void validation_data();
    void validation();
    void normalisation();
    void folderRules_data();
    void folderRules();
    void addTwoWithoutColourChangeFails();
    void deleteOnlyColleagueClearsStore();
    void colourRules();
    void swatchPaintedFromColourNumber();
    void passwordNeverShown();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so the connection is destroyed before the temporary folder is removed.
    std::unique_ptr<THdbc> m_hdbc;
};

// Runs before each test and data row, so each one starts with cleared settings, an empty store and
// a new database file.
void CalendarUsersTest::init()
{
    TestSupport::resetUserSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_dir->path());
    CurrentUser = "anna";
    CurrentProfileFolder = m_dir->filePath("anna");
    const QString database = QDir(CurrentProfileFolder).filePath("tervix.mdb");
    UserDatabase::Create(database);
    m_hdbc = UserDatabase::ConnectionTo(database);
}

// An empty store still shows one blank row whose user cell cannot be edited. That row does not
// count as a calendar user.
void CalendarUsersTest::emptyListIsOneBlankRow()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->rowCount(), 1);
    QVERIFY(!form.HasCalendarUsers());
    QVERIFY(form.CalendarUsers().isEmpty());
    QVERIFY(!(NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuUser)->flags() & Qt::ItemIsEditable));
    QCOMPARE(form.GetCUColorCol(), 7);
    QCOMPARE(form.GetCUPasswdCol(), 8);
}

void CalendarUsersTest::loadShowsRowsWithoutPasswords()
{
    storeSection(1, "peteris", "Slepens1", 255);
    storeSection(2, "liga", "otra", 65280);
    {
        MyRegistry reg;
        // ActiveTab 2 is stored so that loading can be checked to emit calendarUsersChanged with
        // it exactly once.
        reg.OpenSection("Users\\anna\\Calendar");
        reg.WriteInteger("ActiveTab", 2);
    }
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    QSignalSpy tabs(&form, &TfmOptions::calendarUsersChanged);
    form.LoadCalendarUsers();
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().first().toInt(), 2);
    const auto rows = form.CalendarUsers();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].user, QStringLiteral("peteris"));
    // The row data carries the unscrambled password, while the visible cell holds only the
    // placeholder.
    QCOMPARE(rows[0].password, QStringLiteral("Slepens1"));
    // Colours stay decimal text: 65280 is 0x00FF00.
    QCOMPARE(rows[1].color, QStringLiteral("65280"));
    QCOMPARE(rows[1].interval, QStringLiteral("15"));
    QVERIFY(rows[0].checked);
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuPassword)->text(), PasswordPlaceholder);
    QVERIFY(NamedChild<QTableWidget>(&form, "asgCU")->isColumnHidden(cuColor));
    QVERIFY(NamedChild<QTableWidget>(&form, "asgCU")->isColumnHidden(cuStoredPasswd));
}

void CalendarUsersTest::unreadableSectionIsSkippedAndRenumbered()
{
    storeSection(1, "peteris", "a", 255);
    // This section has no user name, so loading skips it and only two rows come back.
    storeSection(2, QString(), "b", 100); // no user name
    storeSection(3, "liga", "c", 65280);
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    QCOMPARE(form.CalendarUsers().size(), 2);
    // Saving renumbers the rows: "liga" moves from section 3 to 2, section 3 disappears, and the
    // password is scrambled again for "liga".
    QVERIFY(form.SaveCalendarUsers());
    MyRegistry reg;
    QVERIFY(reg.SectionExists(CalendarUserSection("anna", 2)));
    QVERIFY(!reg.SectionExists(CalendarUserSection("anna", 3)));
    reg.OpenSection(CalendarUserSection("anna", 2));
    QCOMPARE(reg.ReadString("User", QString()), QStringLiteral("liga"));
    QCOMPARE(UnscramblePassword("liga", reg.ReadString("Passwd", QString())), QStringLiteral("c"));
}

void CalendarUsersTest::validation_data()
{
    // Each row set breaks exactly one rule and expects its message; the valid set expects an empty
    // string.
    QTest::addColumn<QList<CalendarUserRow>>("rows");
    QTest::addColumn<QString>("message");
    auto blankUser = validRow("  ", "255");
    auto noPassword = validRow("liga", "255");
    noPassword.password.clear();
    // Both rows have the user "peteris" but different colours, so only the name rule can fail.
    auto sameName = validRow("peteris", "100");
    auto noDrive = validRow("liga", "100");
    noDrive.path = "data\\anna";
    QTest::newRow("blank user") << QList<CalendarUserRow>{blankUser} << "Tukšs lietotāja vārds.";
    QTest::newRow("no password") << QList<CalendarUserRow>{noPassword} << "Nav paroles lietotājam \"liga\".";
    QTest::newRow("same display name") << QList<CalendarUserRow>{validRow("peteris", "255"), sameName}
                                       << "Divi vienādi Vārdi \"peteris\".";
    QTest::newRow("same colour") << QList<CalendarUserRow>{validRow("peteris", "255"), validRow("liga", "255")}
                                 << "Lietotājiem \"liga\" un \"peteris\" vienādas krāsas.";
    QTest::newRow("folder without drive")
        << QList<CalendarUserRow>{noDrive} << "Nepareiza datubāzes direktorija lietotājam \"liga\".";
    QTest::newRow("valid") << QList<CalendarUserRow>{validRow("peteris", "255"), validRow("liga", "100")} << QString();
}

void CalendarUsersTest::validation()
{
    QFETCH(QList<CalendarUserRow>, rows);
    // The rule check alone; the loop below feeds the same rows through the form.
    QTEST(NormaliseCalendarUsers(rows), "message");

    // Through the form: the message, the calendar page, nothing written.
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    for (const auto& row : rows) {
        // Each added row is the last one in the grid. The password goes into the item's UserRole +
        // 1 data because the cell text shows only the placeholder.
        form.AddCalendarUser(row.user);
        const int r = NamedChild<QTableWidget>(&form, "asgCU")->rowCount() - 1;
        NamedChild<QTableWidget>(&form, "asgCU")->item(r, cuPassword)->setData(Qt::UserRole + 1, row.password);
        NamedChild<QTableWidget>(&form, "asgCU")->item(r, cuColor)->setText(row.color);
        NamedChild<QTableWidget>(&form, "asgCU")->item(r, cuPath)->setText(row.path);
    }
    QFETCH(QString, message);
    TestSupport::ScriptedMessages messages;
    // Starting on the Info page makes the switch to the calendar page on error visible.
    NamedChild<QTabWidget>(&form, "pcOptions")->setCurrentWidget(NamedChild<QWidget>(&form, "tsInfo"));
    QCOMPARE(form.SaveSettings(), message.isEmpty());
    MyRegistry reg;
    // With two valid rows section 2 exists. On failure, neither section 1 nor the Info section is
    // written, so the save stopped before any writing.
    if (message.isEmpty()) {
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(reg.SectionExists(CalendarUserSection("anna", 2)));
    } else {
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(NamedChild<QTabWidget>(&form, "pcOptions")->currentWidget(), NamedChild<QWidget>(&form, "tsCalendar"));
        QVERIFY(!reg.SectionExists(CalendarUserSection("anna", 1)));
        QVERIFY(!reg.SectionExists("Users\\anna\\Info"));
    }
}

void CalendarUsersTest::normalisation()
{
    // The user is trimmed and cut to 10 characters: "kristapsberzs" has 13, which leaves
    // "kristapsbe". The blank name takes the cut user.
    QList<CalendarUserRow> rows{validRow(" kristapsberzs ", "255")};
    rows[0].name = "  ";
    QCOMPARE(NormaliseCalendarUsers(rows), QString());
    QCOMPARE(rows[0].user, QStringLiteral("kristapsbe"));
    QCOMPARE(rows[0].name, QStringLiteral("kristapsbe"));
    // The stored password is scrambled with the cut user name, so unscrambling with "kristapsbe"
    // gives back "pw".
    QCOMPARE(UnscramblePassword("kristapsbe", rows[0].storedPasswd), QStringLiteral("pw"));
}

void CalendarUsersTest::folderRules_data()
{
    // The saved folder is the input cut after its last separator. For example, "/srv/data/anna"
    // loses "anna" and becomes "/srv/data/". Backslashes count as separators too, and a network
    // share passes. Relative paths are refused, and their saved value is not checked.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("saved");
    QTest::newRow("typed without separator") << "/srv/data/anna" << true << "/srv/data/";
    QTest::newRow("with separator") << "/srv/data/anna/" << true << "/srv/data/anna/";
    QTest::newRow("database file") << "/data/anna/tervix.mdb" << true << "/data/anna/";
    QTest::newRow("windows drive") << "C:\\Data\\anna" << true << "C:\\Data\\";
    QTest::newRow("windows drive with separator") << "C:\\Data\\anna\\" << true << "C:\\Data\\anna\\";
    QTest::newRow("network share") << "\\\\server\\share\\anna\\" << true << "\\\\server\\share\\anna\\";
    QTest::newRow("relative") << "data/anna" << false << QString();
    QTest::newRow("relative backslashes") << "data\\anna" << false << QString();
}

// The folder as the options form's OK saves it: cut after its last
// separator, in the grid and in the store; a folder without a drive part
// is refused and the store keeps what it had.
void CalendarUsersTest::folderRules()
{
    QFETCH(QString, folder);
    QFETCH(bool, valid);
    QFETCH(QString, saved);
    // The stored path "/data/x/" is what a refused folder must leave in place.
    storeSection(1, "peteris", "pw", 255, "/data/x/");
    TestSupport::ScriptedMessages messages;
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuPath)->setText(folder);
    QCOMPARE(form.SaveCalendarUsers(), valid);
    MyRegistry reg;
    reg.OpenSection(CalendarUserSection("anna", 1));
    if (valid) {
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuPath)->text(), saved);
        QCOMPARE(reg.ReadString("Path", QString()), saved);
    } else {
        QCOMPARE(messages.texts(), QStringList{"Nepareiza datubāzes direktorija lietotājam \"peteris\"."});
        QCOMPARE(reg.ReadString("Path", QString()), QStringLiteral("/data/x/"));
    }
}

// Both new rows get colour 255 and interval 30. Giving each a password and a folder leaves the
// shared colour as the only fault.
void CalendarUsersTest::addTwoWithoutColourChangeFails()
{
    TestSupport::ScriptedMessages messages;
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    form.AddCalendarUser("peteris");
    form.AddCalendarUser("liga");
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->rowCount(), 2);
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->item(1, cuColor)->text(), QStringLiteral("255"));
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->item(1, cuInterval)->text(), QStringLiteral("30"));
    for (int r = 0; r < 2; ++r) {
        NamedChild<QTableWidget>(&form, "asgCU")->item(r, cuPassword)->setData(Qt::UserRole + 1, "x");
        NamedChild<QTableWidget>(&form, "asgCU")->item(r, cuPath)->setText("/srv/x/");
    }
    QVERIFY(!form.SaveCalendarUsers());
    QCOMPARE(messages.texts(), QStringList{"Lietotājiem \"liga\" un \"peteris\" vienādas krāsas."});
}

void CalendarUsersTest::deleteOnlyColleagueClearsStore()
{
    storeSection(1, "peteris", "a", 255);
    storeSection(2, "liga", "b", 100);
    // The answers are taken in order: No for the first question, then Yes for the next two.
    TestSupport::ScriptedMessages messages({QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes});
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    // Row 0 ("peteris") is selected. The question names that user and defaults to No, so the No
    // answer keeps both rows.
    NamedChild<QTableWidget>(&form, "asgCU")->setCurrentCell(0, cuUser);
    form.btDeleteCUClick(); // No
    QCOMPARE(form.CalendarUsers().size(), 2);
    QCOMPARE(messages.shown().first().defaultButton, QMessageBox::No);
    // Two Yes answers delete both colleagues, and the grid falls back to its single blank row.
    form.btDeleteCUClick();
    form.btDeleteCUClick();
    QVERIFY(!form.HasCalendarUsers());
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->rowCount(), 1);
    QCOMPARE(messages.texts().first(),
        QStringLiteral("Vai vēlaties dzēst pieeju pie lietotāja \"peteris\" kalendāra?"));
    form.btDeleteCUClick(); // nothing to delete: no question
    QCOMPARE(messages.shown().size(), 3);
    // Saving an empty list removes both stored sections.
    QVERIFY(form.SaveCalendarUsers());
    MyRegistry reg;
    QVERIFY(!reg.SectionExists(CalendarUserSection("anna", 1)));
    QVERIFY(!reg.SectionExists(CalendarUserSection("anna", 2)));
}

void CalendarUsersTest::colourRules()
{
    TestSupport::ScriptedMessages messages;
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    form.AddCalendarUser("peteris");
    // Colour numbers keep red in the low byte and blue in the high byte, so 0xFF0000 is blue,
    // which is refused. Black (0) is refused as well. The row keeps 255, which is red.
    QVERIFY(!form.SetCalendarUserColor(0, 0xFF0000));
    QVERIFY(!form.SetCalendarUserColor(0, 0));
    QCOMPARE(messages.texts(), QStringList({"Zilo krāsu izmanto pamatlietotājs.", "Melno krāsu izmanto sistēma."}));
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuColor)->text(), QStringLiteral("255"));
    // 0x00FF00 (green, 65280) is accepted, and the current cell then moves to the folder column.
    QVERIFY(form.SetCalendarUserColor(0, 0x00FF00));
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuColor)->text(), QStringLiteral("65280"));
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->currentColumn(), int(cuPath));
}

void CalendarUsersTest::swatchPaintedFromColourNumber()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    // The blank row's swatch is white. A new row's 255 paints pure red.
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuSwatch)->background().color(), QColor(Qt::white));
    form.AddCalendarUser("peteris");
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuSwatch)->background().color(), QColor(255, 0, 0));
    // 0x804020 reads as red 0x20, green 0x40 and blue 0x80, the bytes in reverse order.
    QVERIFY(form.SetCalendarUserColor(0, 0x804020));
    QCOMPARE(NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuSwatch)->background().color(),
        QColor(0x20, 0x40, 0x80));
    QVERIFY(!(NamedChild<QTableWidget>(&form, "asgCU")->item(0, cuSwatch)->flags() & Qt::ItemIsEditable));
}

void CalendarUsersTest::passwordNeverShown()
{
    storeSection(1, "peteris", "Slepens1", 255);
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    // Every column except the hidden stored-password one is checked for the plain password.
    for (int c = 0; c < cuColumnCount; ++c) {
        if (c == cuStoredPasswd)
            continue;
        QVERIFY(!NamedChild<QTableWidget>(&form, "asgCU")->item(0, c)->text().contains("Slepens1"));
    }
}

// Registers the test class with the test runner.
ORDIVALE_TEST(CalendarUsersTest)
#include "tst_calendarusers.moc"
