/*
 * Builds the patient list's SQL from kept parts: a fixed selection, an optional WHERE filter, and
 * an ORDER BY that always collates by LV. Text and FirstSurnameMatchText share the same filter and
 * order clauses, so a fast search lands within the list as shown. The Like pattern helpers make
 * the escaped values that the LIKE conditions expect.
 */
#include "mainwindow/frame/PatientListQuery.h"

namespace {
const QString SelectPart = QStringLiteral("SELECT p.* FROM patient p");
// The caller binds :fastfind, e.g. to LikePrefixPattern of the typed text; backslash is the escape
// character the pattern helpers use.
const QString FastFindCondition = QStringLiteral("LCASE(p.Last) LIKE :fastfind ESCAPE '\\'");
} // namespace

TPatientListQuery::TPatientListQuery()
    : m_sortColumn(QStringLiteral("p.Last"))
{
}

QString TPatientListQuery::WhereClause() const
{
    return m_filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_filter;
}

QString TPatientListQuery::OrderByClause() const
{
    // Text columns sort by the Latvian alphabet; numbers and ISO dates are
    // not disturbed by a collation.
    QString clause = QStringLiteral(" ORDER BY ") + m_sortColumn + QStringLiteral(" COLLATE LV");
    // With Direction::None no keyword follows, and SQL's default, ascending, applies.
    if (m_direction == Direction::Asc)
        clause += QStringLiteral(" ASC");
    else if (m_direction == Direction::Desc)
        clause += QStringLiteral(" DESC");
    return clause;
}

QString TPatientListQuery::Text() const
{
    return SelectPart + WhereClause() + OrderByClause();
}

void TPatientListQuery::SetFilter(const QString& condition, const QVariantMap& params)
{
    m_filter = condition.trimmed();
    m_params = params;
}

void TPatientListQuery::ClearFilter()
{
    m_filter.clear();
    m_params.clear();
}

void TPatientListQuery::SortByColumn(const QString& fieldName)
{
    const QString column = QStringLiteral("p.") + fieldName;
    // E.g. when sorted ascending by p.Last, a click on Last gives descending; a further click, or
    // a click on another column, gives ascending again.
    const bool reverse = m_sortColumn.compare(column, Qt::CaseInsensitive) == 0 && m_direction == Direction::Asc;
    m_sortColumn = column;
    m_direction = reverse ? Direction::Desc : Direction::Asc;
}

void TPatientListQuery::ResetForReload(const QString& fieldName)
{
    ClearFilter();
    m_sortColumn = fieldName;
    m_direction = Direction::None;
}

QString TPatientListQuery::FirstSurnameMatchText() const
{
    // The filter goes in parentheses so that an OR inside it cannot bind to the fast-find AND.
    const QString where = m_filter.isEmpty()
        ? QStringLiteral(" WHERE ") + FastFindCondition
        : QStringLiteral(" WHERE (") + m_filter + QStringLiteral(") AND ") + FastFindCondition;
    return QStringLiteral("SELECT p.Pacid FROM patient p") + where + OrderByClause() + QStringLiteral(" LIMIT 1");
}

namespace {
QString likePatternEscaped(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() + 2);
    // The text is lower-cased before escaping, so 50%_A becomes 50\%\_a.
    for (const QChar ch : text.toLower()) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += ch;
    }
    return pattern;
}
} // namespace

QString LikePrefixPattern(const QString& text)
{
    return likePatternEscaped(text) + QLatin1Char('%');
}

QString LikeSuffixPattern(const QString& text)
{
    return QLatin1Char('%') + likePatternEscaped(text);
}
