/*
 * Builds the owners of the calendar tabs and opens colleagues' databases. TCalendarOwner's makers
 * fill in defaults for a missing slot length, name or colour. A TColleagueSession points the
 * shared connection at the colleague's database file, Open connects it and checks the colleague's
 * login, and the destructor disconnects. ColleagueLoginMatches remembers each login it verified
 * for the rest of the run, under a digest of the file, user, stored hash and kept password, so
 * later loads skip the slow password check.
 */
#include "mainwindow/calendar/CalendarOwner.h"

#include "core/common/globals.h"
#include "core/options/UserSettings.h"
#include "core/options/optionsCalendarUsers.h"
#include "core/users/Password.h"
#include "core/users/PasswordCheck.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSet>

namespace {

constexpr int OwnerDefaultSlotMinutes = 30;

// Verified logins of this run, each as a digest of the database file, the
// user, the stored hash read from the database and the kept password.
QSet<QByteArray>& VerifiedColleagueLogins()
{
    // Function-local statics, made on first use and kept for the rest of the run.
    static QSet<QByteArray> verified;
    return verified;
}

// The slow checks this run has made.
int& VerifiedPasswordCount()
{
    static int count = 0;
    return count;
}

QByteArray LoginDigest(const QString& file, const QString& user, const QString& hash, const QString& storedPasswd)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString& part : {file, user, hash, storedPasswd}) {
        digest.addData(part.toUtf8());
        // A zero byte after each part keeps the parts apart: user "ab" with hash "c" and user "a"
        // with hash "bc" give different digests.
        digest.addData(QByteArrayView("\0", 1));
    }
    return digest.result();
}

} // namespace

TCalendarOwner TCalendarOwner::Own(const QString& user, int slotMinutes)
{
    TCalendarOwner owner;
    owner.User = user;
    owner.Name = user;
    owner.SlotMinutes = slotMinutes > 0 ? slotMinutes : OwnerDefaultSlotMinutes;
    return owner;
}

TCalendarOwner TCalendarOwner::Colleague(int row, const CalendarUserRow& data)
{
    TCalendarOwner owner;
    owner.Row = row;
    owner.User = data.user;
    owner.Name = data.name.isEmpty() ? data.user : data.name;
    owner.Path = data.path;
    owner.StoredPasswd = data.storedPasswd;
    const QColor color = ColorFromNumberText(data.color);
    owner.Color = color.isValid() ? color : QColor(0, 0, 255);
    const int minutes = data.interval.toInt();
    // toInt gives 0 for text that is no number, so an empty or bad interval also takes the
    // 30-minute default.
    owner.SlotMinutes = minutes > 0 ? minutes : OwnerDefaultSlotMinutes;
    return owner;
}

TColleagueSession::TColleagueSession(THdbc* connection, const TCalendarOwner& owner)
    : m_connection(connection)
    , m_owner(owner)
{
    m_connection->Disconnect();
    // The attributes name the default database file in the colleague's folder; Open's Connect uses
    // them.
    m_connection->Attributes = {QStringLiteral("DBQ=") + QDir(owner.Path).filePath(DefaultDatabaseFile)};
}

TColleagueSession::~TColleagueSession()
{
    m_connection->Disconnect();
}

TColleagueAccess TColleagueSession::Open()
{
    // A folder that names no place of its own would be looked for beside
    // whatever the program runs in.
    if (m_owner.Path.trimmed().isEmpty() || !QDir::isAbsolutePath(m_owner.Path))
        return TColleagueAccess::CannotConnect;
    // EODBC from connecting or from reading the login maps to CannotConnect and leaves the
    // connection closed.
    try {
        m_connection->Connect();
        if (!ColleagueLoginMatches(m_connection, m_owner.User, m_owner.StoredPasswd)) {
            m_connection->Disconnect();
            return TColleagueAccess::WrongPassword;
        }
        return TColleagueAccess::Open;
    } catch (const EODBC&) {
        m_connection->Disconnect();
        return TColleagueAccess::CannotConnect;
    }
}

int ColleaguePasswordChecks()
{
    return VerifiedPasswordCount();
}

bool ColleagueLoginMatches(THdbc* connection, const QString& user, const QString& storedPasswd)
{
    QString hash;
    if (user.isEmpty() || !ReadStoredPassword(connection, user, &hash) || hash.isEmpty())
        return false;
    // The hash is read afresh each time, so a password changed in the database gives a new key and
    // a fresh check.
    const QByteArray key = LoginDigest(connection->DatabaseFile(), user, hash, storedPasswd);
    if (VerifiedColleagueLogins().contains(key))
        return true;
    // Counted before the result is known, so failed checks count too; only a success is
    // remembered.
    ++VerifiedPasswordCount();
    if (!VerifyPassword(UnscramblePassword(user, storedPasswd), hash))
        return false;
    VerifiedColleagueLogins().insert(key);
    return true;
}
