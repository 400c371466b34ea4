/*
 * Turns driver and SQLite failures into EODBC with the source tags in front, gives unique and
 * primary-key violations the one DuplicateKey code, and strips the tags for display; Abort throws
 * the silent EAbort.
 */
#include "platform/db/EODBC.h"

#include <sqlite3.h>

EODBC::EODBC(QString message, int nativeError)
    : Message(std::move(message))
    , NativeError(nativeError)
    , m_what(Message.toUtf8())
{
}

const QString& EODBC::DriverTags()
{
    static const QString tags = QStringLiteral("[Ordivale][SQLite] ");
    return tags;
}

EODBC EODBC::FromDriver(const QString& text, int nativeError)
{
    return EODBC(DriverTags() + text, nativeError);
}

EODBC EODBC::FromSqlite(const QString& text, int resultCode)
{
    // Both violation kinds become -1605; any other extended code passes through unchanged.
    const bool duplicate = resultCode == SQLITE_CONSTRAINT_UNIQUE || resultCode == SQLITE_CONSTRAINT_PRIMARYKEY;
    return FromDriver(text, duplicate ? DuplicateKey : resultCode);
}

const char* EODBC::what() const noexcept
{
    return m_what.constData();
}

bool EODBC::IsBusy() const
{
    // SQLite's codes for a locked database file and a locked table.
    return NativeError == 5 || NativeError == 6;
}

void Abort()
{
    throw EAbort();
}

QString DriverMessageText(const EODBC& error)
{
    // A message without the tags is returned unchanged.
    return error.Message.startsWith(EODBC::DriverTags()) ? error.Message.mid(EODBC::DriverTags().size())
                                                         : error.Message;
}
