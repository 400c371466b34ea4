#include "platform/db/KeysQuery.h"

#include "platform/db/SqlDialect.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// "SELECT * FROM ..." or "SELECT p.* FROM ...", the form of every list's query.
const QRegularExpression AllColumnsSelect(QStringLiteral(R"(^\s*SELECT\s+(?:(\w+)\.)?\*\s+(FROM\s.*)$)"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

// An ORDER BY term that names a result column by its number ("2 DESC").
bool numbersAColumn(const QString& term)
{
    static const QRegularExpression number(QStringLiteral(R"(^\d+(\s|$))"));
    return number.match(term).hasMatch();
}

// A query of rows of one table, which can name its key alone safely: its
// order names no result column by number, as the key would be the only one.
bool namesKeyAlone(const QRegularExpressionMatch& all, const QStringList& orderTerms)
{
    static const QRegularExpression compound(QStringLiteral(R"(\b(UNION|INTERSECT|EXCEPT|GROUP\s+BY)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression joined(QStringLiteral(R"(\bJOIN\b|,)"), QRegularExpression::CaseInsensitiveOption);
    return all.hasMatch() && !compound.match(all.captured(2)).hasMatch()
        && !(all.captured(1).isEmpty() && joined.match(all.captured(2)).hasMatch())
        && std::ranges::none_of(orderTerms, numbersAColumn);
}

struct LatvianTerms {
    QStringList expressions;
    QList<bool> descending;
};

// The ORDER BY terms when every one is "expression COLLATE LV [ASC|DESC]";
// none otherwise: a second collation would leave it unclear which one
// SQLite applies.
LatvianTerms latvianTerms(const QStringList& orderTerms)
{
    static const QRegularExpression latvian(QStringLiteral(R"(^(.+?)\s+COLLATE\s+LV(?:\s+(ASC|DESC))?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression collation(QStringLiteral(R"(\bCOLLATE\b)"),
        QRegularExpression::CaseInsensitiveOption);
    LatvianTerms terms;
    for (const QString& term : orderTerms) {
        const QRegularExpressionMatch m = latvian.match(term);
        if (!m.hasMatch() || collation.match(m.captured(1)).hasMatch())
            return {};
        terms.expressions.append(m.captured(1));
        terms.descending.append(m.captured(2).compare(QLatin1StringView("DESC"), Qt::CaseInsensitive) == 0);
    }
    return terms;
}

} // namespace

TKeysQuery KeysQuery(const QString& inner, const QString& keyColumn)
{
    const QString key = SqlDialect::QuoteName(keyColumn);
    const QRegularExpressionMatch all = AllColumnsSelect.match(inner);
    const QString from = all.captured(2);
    const QStringList orderTerms = SqlDialect::OrderByTerms(from);
    if (!namesKeyAlone(all, orderTerms))
        return {QStringLiteral("SELECT %1 FROM (%2)").arg(key, inner), {}};
    const QString alias = all.captured(1);
    const QString keyColumnRead = alias.isEmpty() ? key : alias + u'.' + key;
    const LatvianTerms terms = latvianTerms(orderTerms);
    if (terms.expressions.isEmpty())
        return {QStringLiteral("SELECT %1 %2").arg(keyColumnRead, from), {}};
    return {QStringLiteral("SELECT %1, %2 %3")
                .arg(keyColumnRead, terms.expressions.join(QStringLiteral(", ")), SqlDialect::WithoutOrderBy(from)),
        terms.descending};
}
