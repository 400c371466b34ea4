#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QList>
#include <QString>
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

    void BindTo(THstmt& stmt) const;

private:
    QList<std::pair<QString, QVariant>> m_named;
    QVariantList m_positional;
};

// Statements run once for one answer, each on a statement of its own that
// is read whole and gone when the call returns: nothing a callee runs in
// between can take the result away, as it could on a shared THstmt. Each
// throws EODBC as THstmt does.
namespace Sql {

// The first column of the first row; an invalid value when there is none.
QVariant Scalar(THdbc* hdbc, const QString& sql, const TSqlValues& values = {});
// Every row, its columns in the order of the query.
QList<QVariantList> Rows(THdbc* hdbc, const QString& sql, const TSqlValues& values = {});
// A statement that returns no rows; the number of rows it changed.
qint64 Exec(THdbc* hdbc, const QString& sql, const TSqlValues& values = {});

} // namespace Sql
