/*
 * Each call runs one statement on a THstmt of its own: runOneOff sets the text, binds the values
 * and executes, and the caller then reads the answer before the statement goes out of scope.
 * Scalar, Rows, Exec and Insert share that path, and NonBlankTexts filters what Rows returns.
 */
#include "platform/db/OneOffSql.h"

#include "platform/db/THstmt.h"

void TSqlValues::BindTo(THstmt& stmt) const
{
    for (const auto& [name, value] : m_named)
        stmt.BindParam(name, value);
    // Positional values go to 1-based indices, so the first "?" gets m_positional[0].
    for (int i = 0; i < m_positional.size(); ++i)
        stmt.BindParam(i + 1, m_positional.at(i));
}

namespace {

void runOneOff(THstmt& stmt, const QString& sql, const TSqlValues& values)
{
    stmt.SetSQL(sql);
    values.BindTo(stmt);
    stmt.Execute();
}

} // namespace

QVariant Sql::Scalar(THdbc* hdbc, const QString& sql, const TSqlValues& values)
{
    THstmt stmt(hdbc);
    runOneOff(stmt, sql, values);
    // With no result columns there is no Fetch, so a statement that returns no rows yields an
    // invalid QVariant.
    return stmt.ColCount() > 0 && stmt.Fetch() ? stmt.ColValue(1) : QVariant();
}

QList<QVariantList> Sql::Rows(THdbc* hdbc, const QString& sql, const TSqlValues& values)
{
    THstmt stmt(hdbc);
    runOneOff(stmt, sql, values);
    QList<QVariantList> rows;
    while (stmt.Fetch()) {
        QVariantList row;
        for (int column = 1; column <= stmt.ColCount(); ++column)
            row.append(stmt.ColValue(column));
        rows.append(row);
    }
    return rows;
}

QStringList Sql::NonBlankTexts(THdbc* hdbc, const QString& sql, const TSqlValues& values, int limit)
{
    QStringList texts;
    for (const QVariantList& row : Rows(hdbc, sql, values)) {
        // The limit is checked before each row and blanks do not count toward it. With limit 2 and
        // rows " a", "", "b", "c", the result is "a", "b". Rows has already read every row by
        // then.
        if (limit > 0 && texts.size() >= limit)
            break;
        const QString text = row.value(0).toString().trimmed();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

qint64 Sql::Exec(THdbc* hdbc, const QString& sql, const TSqlValues& values)
{
    THstmt stmt(hdbc);
    runOneOff(stmt, sql, values);
    return stmt.RowsAffected();
}

qint64 Sql::Insert(THdbc* hdbc, const QString& sql, const TSqlValues& values)
{
    THstmt stmt(hdbc);
    runOneOff(stmt, sql, values);
    return stmt.LastInsertId();
}
