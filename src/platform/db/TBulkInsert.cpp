/*
 * Runs one prepared SQLite statement row after row on the raw handle behind a THdbc's Qt
 * connection. The constructor translates and prepares the SQL, then sizes one UTF-8 buffer per
 * parameter. Each row is bound with BindValue or BindText and written by Exec, which resets the
 * statement and clears its values; a refusal is kept for Error.
 */
#include "platform/db/TBulkInsert.h"

#include "platform/db/EODBC.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/THdbc.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace {

// Qt's SQLite driver hands over its connection as a variant of type "sqlite3*"; any other driver,
// or no handle, gives null.
sqlite3* bulkInsertHandle(THdbc* hdbc)
{
    const QVariant handle = hdbc->Database().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    return nullptr;
}

} // namespace

TBulkInsert::TBulkInsert(THdbc* hdbc, const QString& sql)
{
    sqlite3* db = bulkInsertHandle(hdbc);
    if (!db)
        throw EODBC::FromDriver(QStringLiteral("Datubāze nav atvērta."));
    const QByteArray text = SqlDialect::Translate(sql).sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const EODBC error = EODBC::FromSqlite(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
        sqlite3_finalize(m_stmt);
        throw error;
    }
    // Slot 0 stays unused so that the 1-based position indexes the list directly: three "?" give
    // four buffers.
    m_texts.resize(sqlite3_bind_parameter_count(m_stmt) + 1);
}

TBulkInsert::~TBulkInsert()
{
    sqlite3_finalize(m_stmt);
}

void TBulkInsert::BindText(int index, const QString& text)
{
    if (text.isEmpty()) {
        sqlite3_bind_null(m_stmt, index);
        return;
    }
    if (index < 1 || index >= m_texts.size()) {
        sqlite3_bind_null(m_stmt, index);
        return;
    }
    QByteArray& buffer = m_texts[index];
    buffer.resize(m_utf8.requiredSpace(text.size()));
    char* end = m_utf8.appendToBuffer(buffer.data(), text);
    buffer.resize(end - buffer.data());
    // SQLITE_STATIC is enough because the bytes stay in m_texts until this position is bound again
    // after Exec.
    sqlite3_bind_text(m_stmt, index, buffer.constData(), int(buffer.size()), SQLITE_STATIC);
}

void TBulkInsert::BindValue(int index, const QVariant& value)
{
    const QVariant stored = SqlDialect::ToStorage(value);
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(m_stmt, index);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(m_stmt, index, stored.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_stmt, index, stored.toDouble());
        break;
    default:
        BindText(index, stored.toString());
        break;
    }
}

bool TBulkInsert::Exec()
{
    const int result = sqlite3_step(m_stmt);
    const bool written = result == SQLITE_DONE;
    if (!written) {
        sqlite3* db = sqlite3_db_handle(m_stmt);
        // Read before the reset, so Error reports this step's refusal.
        m_code = sqlite3_extended_errcode(db);
        m_message = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return written;
}

EODBC TBulkInsert::Error() const
{
    return EODBC::FromSqlite(m_message, m_code);
}
