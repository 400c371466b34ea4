/*
 * Builds the world of a calendar test: a temporary share folder with one subfolder per colleague,
 * each holding a copy of the template database that contains the colleague's user. After each
 * addition the whole colleague list is written into the current user's calendar-user settings, so
 * the settings always match m_colleagues. Login goes through the wrapped PracticeWindow and then
 * shows the calendar page. The static helpers open a fresh connection on any database file to seed
 * or read appointments apart from the window's own connection.
 */
#include "CalendarPractice.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/options/UserSettings.h"
#include "core/options/optionsCalendarUsers.h"
#include "core/users/Password.h"
#include "core/users/PasswordCheck.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>

CalendarPractice::CalendarPractice() = default;

CalendarPractice::Colleague CalendarPractice::addColleague(Colleague colleague)
{
    // The folder ends in a slash; for example, share "/tmp/x" and user "juris" give
    // "/tmp/x/juris/", which is also what the list row's path holds.
    colleague.folder = m_share.filePath(colleague.user) + QLatin1Char('/');
    QDir().mkpath(colleague.folder);
    colleague.database = QDir(colleague.folder).filePath(DefaultDatabaseFile);
    QFile::copy(QDir(TestSupport::programDir()).filePath(DefaultDatabaseFile), colleague.database);
    // The copy is made owner read/write, so the colleague's database can be written whatever
    // permissions it came with.
    QFile::setPermissions(colleague.database, QFile::ReadOwner | QFile::WriteOwner);
    THdbc db;
    db.Attributes = {QStringLiteral("DBQ=") + colleague.database};
    AddUserWhenMissing(&db, colleague.user, colleague.password);
    // The connection used to add the user is closed here rather than left open on the file.
    db.Disconnect();
    m_colleagues.append(colleague);
    // The whole list is rewritten, so each call keeps the colleagues listed before it.
    writeList();
    return colleague;
}

void CalendarPractice::listColleague(const Colleague& colleague)
{
    // Folder and database are taken as the caller set them; nothing is created on disk.
    m_colleagues.append(colleague);
    writeList();
}

void CalendarPractice::writeList()
{
    QList<CalendarUserRow> rows;
    for (const Colleague& c : std::as_const(m_colleagues)) {
        CalendarUserRow row;
        row.checked = c.checked;
        row.user = c.user;
        // An empty display name falls back to the user name.
        row.name = c.name.isEmpty() ? c.user : c.name;
        // The colour is stored as a decimal string: the default 0x0000FF becomes "255".
        row.color = QString::number(c.color);
        row.path = c.folder;
        row.interval = c.interval;
        // A non-empty keptPassword is scrambled instead of the real password, so a test can list a
        // password that does not match the colleague's database.
        row.storedPasswd = ScramblePassword(c.user, c.keptPassword.isEmpty() ? c.password : c.keptPassword);
        rows.append(row);
    }
    // The list is written under CurrentUser, which the PracticeWindow constructor has already set.
    WriteCalendarUserSections(CurrentUser, rows);
}

void CalendarPractice::setCalendarOption(const QString& key, int value)
{
    MyRegistry reg;
    // For example, user "anna" gives the section "Users\anna\Calendar".
    reg.OpenSection(QStringLiteral("Users\\") + CurrentUser + QStringLiteral("\\Calendar"));
    reg.WriteInteger(key, value);
}

TfmMain* CalendarPractice::logIn()
{
    TfmMain* window = m_practice.logIn();
    window->ShowPageByTag(CalendarPageTag);
    return window;
}

TCalendarPage* CalendarPractice::calendar()
{
    return window()->CalendarPage();
}

int CalendarPractice::addAppointment(const QString& database, const QDateTime& start, const QDateTime& end,
    const QString& note)
{
    THdbc db;
    db.Attributes = {QStringLiteral("DBQ=") + database};
    // Each static helper builds its own connection from the DBQ attribute, independent of the
    // window's data module.
    return CalendarStore::InsertAppointment(db, start, end, note);
}

QList<TAppointment> CalendarPractice::appointments(const QString& database)
{
    THdbc db;
    db.Attributes = {QStringLiteral("DBQ=") + database};
    // The range from 1900 to 2999 is wide enough to return every stored appointment.
    return CalendarStore::LoadAppointments(db, QDate(1900, 1, 1), QDate(2999, 12, 31), true);
}

void CalendarPractice::execute(const QString& database, const QString& sql)
{
    THdbc db;
    db.Attributes = {QStringLiteral("DBQ=") + database};
    THstmt stmt(&db);
    stmt.SetSQL(sql);
    stmt.Execute();
}
