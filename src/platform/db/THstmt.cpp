/*
 * Runs one SQL statement on a THdbc connection and holds its whole result in memory. Execute
 * translates the SQL through SqlDialect, binds the named and positional values, runs it through
 * THdbc::Exec and, for a SELECT, copies every row into m_rows before it returns. Fetch then only
 * moves an index through those rows, and the Col readers convert values of the current row; the
 * name-based readers first turn the name into a 1-based column number. Close and the connection's
 * aboutToDisconnect signal both drop the held result through release.
 */
#include "platform/db/THstmt.h"

#include "platform/db/EDataMisuse.h"
#include "platform/db/EODBC.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/THdbc.h"

#include <QSqlError>
#include <QSqlQuery>

THstmt::THstmt(THdbc* hdbc, QObject* parent)
    : QObject(parent)
    , m_hdbc(hdbc)
{
    // The result is dropped before the connection closes, so no rows outlive it; the SQL and the
    // bound values stay for the next Execute.
    connect(hdbc, &THdbc::aboutToDisconnect, this, &THstmt::release);
}

THstmt::~THstmt() = default;

// Clears only the result and the cursor; the SQL, the bound values and LastInsertId stay, so Close
// resets m_rowsAffected itself.
void THstmt::release()
{
    m_record = QSqlRecord();
    m_rows.clear();
    m_next = 0;
    m_onRow = false;
}

void THstmt::SetSQL(const QString& sql)
{
    // Closing first keeps rows of the old statement from being read as if the new one had produced
    // them.
    Close();
    m_sql = sql;
    m_named.clear();
    m_positional.clear();
}

void THstmt::BindParam(const QString& name, const QVariant& value)
{
    // ":CustId" and "custid" both become key "custid", the form Execute looks up.
    QString key = name.startsWith(u':') ? name.mid(1) : name;
    m_named.insert(key.toLower(), value);
}

void THstmt::BindParam(int index, const QVariant& value)
{
    // Binding the same index again replaces the earlier value.
    m_positional.insert(index, value);
}

void THstmt::Execute()
{
    Close();
    // Translate gives the text SQLite runs and, in placeholder order, each parameter's name, empty
    // for a "?".
    const SqlDialect::Statement statement = SqlDialect::Translate(m_sql);
    QSqlQuery query(m_hdbc->Database());
    query.setForwardOnly(true);
    if (!query.prepare(statement.sql))
        throw THdbc::ErrorFrom(query.lastError());
    // Each "?" takes the value bound to its number among the "?" marks: for "a = ? AND b = :x AND
    // c = ?" the first "?" takes BindParam(1), ":x" the named value and the second "?"
    // BindParam(2). An unbound "?" binds a null value, while an unbound name throws.
    int positional = 0;
    for (int i = 0; i < statement.parameters.size(); ++i) {
        const QString& name = statement.parameters[i];
        QVariant value;
        if (name.isEmpty()) {
            value = m_positional.value(++positional);
        } else {
            const auto it = m_named.constFind(name.toLower());
            if (it == m_named.constEnd())
                throw EDataMisuse(QStringLiteral("Parametram :%1 nav vērtības.").arg(name));
            value = *it;
        }
        // Values are bound by their place among all placeholders, after ToStorage turns them into
        // their stored form.
        query.bindValue(i, SqlDialect::ToStorage(value));
    }
    // Exec throws on failure; the result was already cleared above, so a failed statement leaves
    // nothing to fetch.
    m_hdbc->Exec(query);
    if (query.isSelect()) {
        m_record = query.record();
        const int columns = int(m_record.count());
        // Reads every row now, on a forward-only query, so nothing of the statement stays open
        // once Execute returns.
        while (query.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(query.value(c));
            m_rows.append(std::move(row));
        }
        // An error part way through the rows leaves no half result: release drops the rows read so
        // far before the exception leaves.
        if (query.lastError().isValid()) {
            const EODBC error = THdbc::ErrorFrom(query.lastError());
            release();
            throw error;
        }
    } else {
        // Only a statement without a result sets these; after a SELECT RowsAffected stays 0 from
        // Close and LastInsertId keeps its earlier value.
        m_rowsAffected = query.numRowsAffected();
        m_lastInsertId = query.lastInsertId().toLongLong();
    }
}

bool THstmt::Fetch()
{
    // The first call moves to row 1 and m_next becomes 1, so the current row is m_next - 1; past
    // the end m_onRow turns false while m_next stays at the row count, so every later call returns
    // false too.
    m_onRow = m_next < m_rows.size();
    if (m_onRow)
        ++m_next;
    return m_onRow;
}

void THstmt::Close()
{
    release();
    m_rowsAffected = 0;
}

int THstmt::ColCount() const
{
    return int(m_record.count());
}

QString THstmt::ColName(int column) const
{
    // No range check here, unlike ColValue; the number is 1-based.
    return m_record.fieldName(column - 1);
}

QVariant THstmt::ColValue(int column) const
{
    // The column number is checked even when no row is current; before the first Fetch or after
    // the last one the value is an invalid QVariant.
    if (column < 1 || column > ColCount())
        throw EDataMisuse(QStringLiteral("Kolonnas numurs %1 ir ārpus robežām.").arg(column));
    if (!m_onRow)
        return {};
    return m_rows[m_next - 1].value(column - 1);
}

bool THstmt::ColIsNull(int column) const
{
    return ColValue(column).isNull();
}

QString THstmt::ColString(int column) const
{
    const QVariant value = ColValue(column);
    return value.isNull() ? QString() : value.toString();
}

int THstmt::ColInteger(int column) const
{
    // The 64-bit value is cut down to int by the cast.
    return int(ColInt64(column));
}

qint64 THstmt::ColInt64(int column) const
{
    const QVariant value = ColValue(column);
    if (value.isNull())
        return 0;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? number : qint64(value.toDouble());
}

double THstmt::ColDouble(int column) const
{
    const QVariant value = ColValue(column);
    return value.isNull() ? 0.0 : value.toDouble();
}

QDate THstmt::ColDate(int column) const
{
    // ParseDateTime decides how a stored value becomes a date and time; only the date part is
    // kept.
    return SqlDialect::ParseDateTime(ColValue(column)).date();
}

QDateTime THstmt::ColDateTime(int column) const
{
    return SqlDialect::ParseDateTime(ColValue(column));
}

int THstmt::columnIndex(const QString& name) const
{
    const int index = int(m_record.indexOf(name));
    if (index < 0)
        throw EDataMisuse(QStringLiteral("Kolonna \"%1\" nav atrasta.").arg(name));
    // The 0-based record index becomes the 1-based number the Col readers take; an unknown name
    // throws even when no row is current.
    return index + 1;
}

QVariant THstmt::ColValue(const QString& name) const
{
    return ColValue(columnIndex(name));
}
bool THstmt::ColIsNull(const QString& name) const
{
    return ColIsNull(columnIndex(name));
}
QString THstmt::ColString(const QString& name) const
{
    return ColString(columnIndex(name));
}
int THstmt::ColInteger(const QString& name) const
{
    return ColInteger(columnIndex(name));
}
qint64 THstmt::ColInt64(const QString& name) const
{
    return ColInt64(columnIndex(name));
}
double THstmt::ColDouble(const QString& name) const
{
    return ColDouble(columnIndex(name));
}
QDate THstmt::ColDate(const QString& name) const
{
    return ColDate(columnIndex(name));
}
QDateTime THstmt::ColDateTime(const QString& name) const
{
    return ColDateTime(columnIndex(name));
}
