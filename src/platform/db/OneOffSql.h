#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>

class THdbc;
class THstmt;

// The values a one-off statement binds: by name to its ":name" marks
// ({{"pacid", pacid}}, name case ignored), or in order to its "?" marks.
class TSqlValues {
public:
    TSqlValues() = default;
    TSqlValues(std::initializer_list<std::pair<QString, QVariant>> named)
        : m_named(named)
    {
    }
    TSqlValues(QVariantList positional)
        : m_positional(std::move(positional))
    {
    }

    // One more named value, for a list of marks made in a loop
    // (":c0", ":c1" ...).
    TSqlValues& Add(const QString& name, const QVariant& value)
    {
        m_named.append({name, value});
        return *this;
    }

    void BindTo(THstmt& stmt) const;

private:
    QList<std::pair<QString, QVariant>> m_named;
    QVariantList m_positional;
};

// Statements run once for one answer, each on a statement of its own that
// is read whole and gone when the call returns, so that nothing a callee
// runs in between can take the result away. A statement runs inside the
// transaction open on its connection. Each throws EODBC as THstmt does.
namespace Sql {

// The first column of the first row; an invalid value when there is none.
QVariant Scalar(THdbc* hdbc, const QString& sql, const TSqlValues& values = {});
// Every row, its columns in the order of the query.
QList<QVariantList> Rows(THdbc* hdbc, const QString& sql, const TSqlValues& values = {});
// The first column's texts, trimmed, blanks left out: at most `limit` of
// them, 0 meaning all.
QStringList NonBlankTexts(THdbc* hdbc, const QString& sql, const TSqlValues& values = {}, int limit = 0);
// A statement that returns no rows; the number of rows it changed.
qint64 Exec(THdbc* hdbc, const QString& sql, const TSqlValues& values = {});
// An INSERT of one row; the key the row was given.
qint64 Insert(THdbc* hdbc, const QString& sql, const TSqlValues& values = {});

} // namespace Sql
