#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

class THdbc;
struct CalendarUserRow;

// A calendar the views show: the user's own or a colleague's from the
// options list, as it stood when the tabs were built. Each planner item
// keeps the owner of the load that made it, and its changes go there.
struct TCalendarOwner {
    int Row = 0; // 0: the own calendar; else the colleague's row of the list, from 1
    QString User;
    QString Name; // the tab's caption
    QString Path; // the colleague's database folder
    QString StoredPasswd;
    QColor Color = QColor(0, 0, 255);
    int SlotMinutes = 30;

    bool IsOwn() const { return Row == 0; }
    bool SameCalendar(const TCalendarOwner& other) const
    {
        return Row == other.Row && User == other.User && Path == other.Path;
    }
    static TCalendarOwner Own(const QString& user, int slotMinutes);
    static TCalendarOwner Colleague(int row, const CalendarUserRow& data);
};
Q_DECLARE_METATYPE(TCalendarOwner)

enum class TColleagueAccess { Open, WrongPassword, CannotConnect };

// A colleague's database on the second connection for the span of one load
// or one change: pointed at the colleague's file and connected by Open,
// which also checks the colleague's login; disconnected again when the
// session ends.
class TColleagueSession {
public:
    TColleagueSession(THdbc* connection, const TCalendarOwner& owner);
    ~TColleagueSession();
    TColleagueSession(const TColleagueSession&) = delete;
    TColleagueSession& operator=(const TColleagueSession&) = delete;

    TColleagueAccess Open();

private:
    THdbc* m_connection;
    TCalendarOwner m_owner;
};

// Whether the colleague's password kept in the settings (its stored
// scramble) is that colleague's password in the database on connection.
// The slow hash is verified once per run for the same stored hash and
// password; a password changed since then is verified afresh. Throws EODBC
// when the database cannot be read.
bool ColleagueLoginMatches(THdbc* connection, const QString& user, const QString& storedPasswd);
// How many slow checks of colleagues' passwords this run has made.
int ColleaguePasswordChecks();
