/*
 * Serves a suggestion list from memory while the table's greatest key is still the one seen when
 * the list was read, and otherwise reads it again. The new read uses the database's kept counts
 * when those exist and cover the columns, and FunkcLists otherwise. Forget drops every list of one
 * table.
 */
#include "mainwindow/pages/SuggestionCache.h"

#include "core/common/FunkcLists.h"
#include "core/data/SuggestionCounts.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"

namespace {

QVariant NewestKey(THdbc* hdbc, const QString& table, const QString& key)
{
    return Sql::Scalar(hdbc,
        QStringLiteral("SELECT max(%1) FROM %2").arg(SqlDialect::QuoteName(key), SqlDialect::QuoteName(table)));
}

} // namespace

QStringList TSuggestionCache::FrequentValues(THdbc* hdbc, const QString& table, const QString& key,
    const QString& columns, int limit)
{
    // One list per table, columns and limit: table "checkup", columns "Diagnosis" and limit 30 are
    // kept under "checkup|Diagnosis|30".
    const QString name = table + u'|' + columns + u'|' + QString::number(limit);
    const QVariant newest = NewestKey(hdbc, table, key);
    const auto found = m_lists.constFind(name);
    if (found != m_lists.constEnd() && found->Newest == newest)
        return found->Values;
    if (!m_countsKept)
        m_countsKept = SuggestionCounts::AreKept(hdbc);
    QStringList values;
    if (*m_countsKept && SuggestionCounts::IsCounted(table, columns)) {
        values = SuggestionCounts::FrequentValues(hdbc, table, columns, limit);
    } else {
        QStringList tables;
        // One table name per column, as FunkcLists takes them: "Sua,Sub,Suc,Sud" has three commas,
        // so four copies of the table are joined.
        for (qsizetype i = 0; i < columns.count(u',') + 1; ++i)
            tables.append(table);
        values = ::FrequentValues(hdbc, tables.join(u','), columns, limit, 0);
    }
    m_lists.insert(name, {table, newest, values});
    return values;
}

void TSuggestionCache::Forget(const QString& table)
{
    for (auto it = m_lists.begin(); it != m_lists.end();) {
        if (it->Table == table)
            it = m_lists.erase(it);
        else
            ++it;
    }
}
