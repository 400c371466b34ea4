/*
 * Tests the work-time settings from two sides. The free helpers validate a time cell, fill a
 * seven-row grid from the semicolon-separated text and build the text back from the grid. The
 * options form TfmOptions saves the user's own hours through Hdbc1 and a colleague's hours through
 * Hdbc2 and a modal dialog. init gives each test reset user settings, a temporary program folder
 * with user anna's database, and a database for user peteris in a share folder. ScriptedMessages
 * records the messages, and UserDatabase::WorkTimeText reads the saved text back from a file.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/options/dialogWorkTime.h"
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
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class WorkTimeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void validation_data();
    void validation();
    void fillAndBuild();
    void ownHoursInsertThenUpdate();
    void colleagueLogin_data();
    void colleagueLogin();
    void colleagueSaveAndCancel();
    void failedSaveOfOwnHoursSaysWhy();
    void damagedColleagueDatabaseIsNotRead();

private:
    // Held by pointer so init can make a new directory for every test. It is declared before the
    // connections, so it is destroyed after them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<THdbc> m_own;
    THdbc m_colleague;
    QString m_colleagueDb;
    void addColleague(TfmOptions& form, const QString& password);
};

void WorkTimeTest::init()
{
    // Settings are reset first, so calendar users written into settings by an earlier test do not
    // carry over.
    TestSupport::resetUserSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_dir->path());
    CurrentUser = "anna";
    CurrentProfileFolder = m_dir->filePath("anna");
    UserDatabase::Create(m_dir->filePath("anna/tervix.mdb"));
    m_own = UserDatabase::ConnectionTo(m_dir->filePath("anna/tervix.mdb"));
    m_colleagueDb = m_dir->filePath("share/peteris/tervix.mdb");
    UserDatabase::CreateWithUser(m_colleagueDb, "peteris", "Kolega1");
}

void WorkTimeTest::validation_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("other");
    // column 1 is a start time and 2 an end time. other is the opposite cell of the same day.
    // shown is the text the cell keeps.
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::newRow("start after end") << 1 << "19:00"
                                     << "18:00" << QString();
    QTest::newRow("end after start") << 2 << "19:00"
                                     << "9:00"
                                     << "19:00";
    QTest::newRow("end before start") << 2 << "8:00"
                                      << "9:00" << QString();
    QTest::newRow("leading zero dropped") << 1 << "08:30"
                                          << "18:00"
                                          << "8:30";
    // A one-digit minute is padded, so "7:5" becomes "7:05", while a leading zero of the hour is
    // dropped, as "08:30" becomes "8:30".
    QTest::newRow("minutes padded") << 1 << "7:5"
                                    << "18:00"
                                    << "7:05";
    QTest::newRow("not a time") << 1 << "abc"
                                << "18:00" << QString();
    QTest::newRow("hour 25") << 1 << "25:00"
                             << "18:00" << QString();
    // An unreadable opposite cell does not block the value, and an equal start and end are
    // accepted.
    QTest::newRow("other unreadable") << 1 << "23:00"
                                      << ""
                                      << "23:00";
    QTest::newRow("equal") << 1 << "18:00"
                           << "18:00"
                           << "18:00";
}

void WorkTimeTest::validation()
{
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, other);
    QFETCH(QString, shown);
    const auto result = ValidateWorkTimeCell(column, value, other);
    // A refused value yields an empty optional, which value_or turns into the empty text the data
    // rows use for refusal.
    QCOMPARE(result.value_or(QString()), shown);
}

void WorkTimeTest::fillAndBuild()
{
    QTableWidget grid;
    SetupWorkTimeGrid(&grid, {84, 40, 53});
    FillWorkTimeGrid(&grid, DefaultWorkTimeText());
    QCOMPARE(grid.rowCount(), 7);
    // Row 0 is the first day of the week shown in the grid. Its name cell cannot be edited.
    QCOMPARE(grid.item(0, 0)->text(), QStringLiteral("Svētdiena"));
    QVERIFY(!(grid.item(0, 0)->flags() & Qt::ItemIsEditable));
    QCOMPARE(WorkTimeTextFromGrid(&grid), DefaultWorkTimeText());
    // The default text holds the same start and end pair seven times, once per row.
    QCOMPARE(DefaultWorkTimeText().count("9:00;18:00;"), 7);

    // Pieces missing at the end leave their cells empty.
    FillWorkTimeGrid(&grid, "8:00;16:00;10:00");
    QCOMPARE(grid.item(0, 2)->text(), QStringLiteral("16:00"));
    QCOMPARE(grid.item(1, 1)->text(), QString());
    QCOMPARE(WorkTimeTextFromGrid(&grid).left(14), QStringLiteral("8:00;16:00;;;;"));
}

void WorkTimeTest::ownHoursInsertThenUpdate()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_own.get();
    form.LoadCalendarUsers();
    QCOMPARE(WorkTimeTextFromGrid(NamedChild<QTableWidget>(&form, "asgWorkTime")), DefaultWorkTimeText());
    NamedChild<QTableWidget>(&form, "asgWorkTime")->item(1, 1)->setText("8:00");
    // The own database starts without work hours, so the first save inserts a row and the second
    // save updates it.
    QVERIFY(form.SaveWorkTime());
    const QString path = m_dir->filePath("anna/tervix.mdb");
    // Row 1 is the second pair in the text: "9:00;18:00;" for row 0, then "8:00;18:00;".
    QVERIFY(UserDatabase::WorkTimeText(path).startsWith("9:00;18:00;8:00;18:00;"));
    NamedChild<QTableWidget>(&form, "asgWorkTime")->item(1, 2)->setText("12:00");
    QVERIFY(form.SaveWorkTime());
    QVERIFY(UserDatabase::WorkTimeText(path).startsWith("9:00;18:00;8:00;12:00;"));

    TfmOptions next(nullptr);
    next.Hdbc1 = m_own.get();
    next.LoadCalendarUsers();
    QCOMPARE(NamedChild<QTableWidget>(&next, "asgWorkTime")->item(1, 2)->text(), QStringLiteral("12:00"));

    // A database that cannot be written keeps the form open.
    TfmOptions away(nullptr);
    // A database file in a folder that does not exist. Saving through it fails, and the form
    // switches to the calendar page instead of closing.
    auto missing = UserDatabase::ConnectionTo(m_dir->filePath("gone/tervix.mdb"));
    away.Hdbc1 = missing.get();
    TestSupport::ScriptedMessages messages;
    QVERIFY(!away.SaveSettings());
    QCOMPARE(NamedChild<QTabWidget>(&away, "pcOptions")->currentWidget(), NamedChild<QWidget>(&away, "tsCalendar"));
}

// Writes calendar user 1 of anna into the settings: name, scrambled password, colour and share
// folder. It loads them into the form and selects row 0's user cell, so btWorkTimeCUClick acts on
// this colleague.
void WorkTimeTest::addColleague(TfmOptions& form, const QString& password)
{
    MyRegistry reg;
    reg.OpenSection(CalendarUserSection("anna", 1));
    reg.WriteString("User", "peteris");
    reg.WriteString("Passwd", ScramblePassword("peteris", password));
    reg.WriteInteger("Color", 255);
    reg.WriteString("Path", m_dir->filePath("share/peteris"));
    form.Hdbc1 = m_own.get();
    form.Hdbc2 = &m_colleague;
    form.LoadCalendarUsers();
    NamedChild<QTableWidget>(&form, "asgCU")->setCurrentCell(0, cuUser);
}

void WorkTimeTest::colleagueLogin_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    // The wrong password differs from the real one only in the case of its first letter, so the
    // login is expected to fail on case alone.
    QTest::newRow("wrong password") << "kolega1"
                                    << "share/peteris"
                                    << "Nepareizs lietotāja vārds vai parole.";
    QTest::newRow("missing database") << "Kolega1"
                                      << "share/nobody"
                                      << "Nevar piekonektēties datubāzei.";
}

void WorkTimeTest::colleagueLogin()
{
    QFETCH(QString, password);
    QFETCH(QString, folder);
    TfmOptions form(nullptr);
    addColleague(form, password);
    // Replaces row 0's folder, so "missing database" points to a folder without a database file.
    form.SetCalendarUserFolder(0, m_dir->filePath(folder));
    TestSupport::ScriptedMessages messages;
    form.btWorkTimeCUClick();
    QTEST(messages.texts().value(0), "message");
    // After a failed login the colleague connection is closed, and the colleague database still
    // has no work-time row.
    QVERIFY(!m_colleague.Connected());
    QVERIFY(UserDatabase::WorkTimeText(m_colleagueDb).isNull());
}

void WorkTimeTest::colleagueSaveAndCancel()
{
    TfmOptions form(nullptr);
    addColleague(form, "Kolega1");
    TestSupport::ScriptedMessages messages;
    // Cancel writes nothing.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmDialogWorkTime*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(NamedChild<QTableWidget>(dialog, "asgWorkTime")->item(3, 1)->text(), QStringLiteral("9:00"));
        NamedChild<QTableWidget>(dialog, "asgWorkTime")->item(3, 1)->setText("7:00");
        dialog->reject();
    });
    form.btWorkTimeCUClick();
    QVERIFY(UserDatabase::WorkTimeText(m_colleagueDb).isNull());
    // "&Saglabāt" inserts the colleague's row, and the next save updates it.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmDialogWorkTime*>(QApplication::activeModalWidget());
        NamedChild<QTableWidget>(dialog, "asgWorkTime")->item(3, 1)->setText("7:00");
        dialog->accept();
    });
    form.btWorkTimeCUClick();
    // Row 3 is the fourth pair in the text, so the first three default pairs come before "7:00".
    QVERIFY(UserDatabase::WorkTimeText(m_colleagueDb).startsWith("9:00;18:00;9:00;18:00;9:00;18:00;7:00;"));
    // A second save for the same folder updates the inserted row back to the default text without
    // showing any message.
    QVERIFY(form.SaveColleagueWorkTime(m_dir->filePath("share/peteris"), DefaultWorkTimeText(), true));
    QCOMPARE(UserDatabase::WorkTimeText(m_colleagueDb), DefaultWorkTimeText());
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!m_colleague.Connected());
}

void WorkTimeTest::failedSaveOfOwnHoursSaysWhy()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_own.get();
    form.LoadCalendarUsers();
    // The form starts on another page, so the test can see that the failure switches to the
    // calendar page.
    NamedChild<QTabWidget>(&form, "pcOptions")->setCurrentWidget(NamedChild<QWidget>(&form, "tsInfo"));
    form.show();
    // The user's database went away (a network folder lost).
    m_own->Disconnect();
    QVERIFY(QFile::remove(m_dir->filePath("anna/tervix.mdb")));
    TestSupport::ScriptedMessages messages;
    NamedChild<QPushButton>(&form, "btOk")->click();
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.texts().first().startsWith("Darba laiku nevar saglabāt datubāzē.\nDatubāzes datne \""),
        qPrintable(messages.texts().first()));
    QVERIFY(messages.texts().first().contains("nav atrasta"));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY(form.isVisible());
    QCOMPARE(NamedChild<QTabWidget>(&form, "pcOptions")->currentWidget(), NamedChild<QWidget>(&form, "tsCalendar"));
    // No settings file is written when the work-time save fails, so the form's other settings are
    // not stored either.
    QVERIFY(!QFile::exists(MyRegistry::ChosenSettingsFile()));
}

void WorkTimeTest::damagedColleagueDatabaseIsNotRead()
{
    TestSupport::ScriptedMessages messages;
    TfmOptions form(nullptr);
    form.Hdbc1 = m_own.get();
    form.Hdbc2 = &m_colleague;
    addColleague(form, "Kolega1");
    QFile file(m_colleagueDb);
    const qint64 whole = file.size();
    // Cuts 100 bytes off the colleague's database. The Ok answer replies to the error box.
    QVERIFY(file.resize(whole - 100));
    messages.answerNext(QMessageBox::Ok);
    form.btWorkTimeCUClick();
    QCOMPARE(messages.texts().last(), QStringLiteral("Nevar piekonektēties datubāzei."));
    QVERIFY(!m_colleague.Connected());
    // The damaged file keeps its cut size: the failed connection does not rewrite or repair it.
    QCOMPARE(QFileInfo(m_colleagueDb).size(), whole - 100);
}

ORDIVALE_TEST(WorkTimeTest)
#include "tst_worktime.moc"
