#include "mainwindow/editing/SuggestionCache.h"

#include "core/common/FunkcLists.h"
#include "core/data/SuggestionCounts.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"

namespace {

// What has been written to the database as the connection sees it: the
// data version moves with every commit of another connection (another
// workstation's too), the total of changes with every row written on this
// one. The same answer twice: nothing was written in between.
QVariant WrittenSoFar(THdbc* hdbc)
{
    return Sql::Scalar(hdbc,
        QStringLiteral("SELECT (SELECT data_version FROM pragma_data_version) || '/' || total_changes()"));
}

} // namespace

TSuggestionCache::~TSuggestionCache()
{
    QObject::disconnect(m_closing);
}

void TSuggestionCache::Watch(THdbc* hdbc)
{
    if (m_hdbc == hdbc)
        return;
    QObject::disconnect(m_closing);
    Clear();
    m_hdbc = hdbc;
    m_closing = QObject::connect(hdbc, &THdbc::aboutToDisconnect, [this] { Clear(); });
}

QStringList TSuggestionCache::FrequentValues(THdbc* hdbc, const QString& table, const QString& columns, int limit)
{
    Watch(hdbc);
    const QString name = table + u'|' + columns + u'|' + QString::number(limit);
    const QVariant written = WrittenSoFar(hdbc);
    const auto found = m_lists.constFind(name);
    if (found != m_lists.constEnd() && found->Written == written)
        return found->Values;
    if (!m_countsKept)
        m_countsKept = SuggestionCounts::AreKept(hdbc);
    QStringList values;
    if (*m_countsKept && SuggestionCounts::IsCounted(table, columns)) {
        values = SuggestionCounts::FrequentValues(hdbc, table, columns, limit);
    } else if (columns.contains(u',')) {
        values = FrequentValuesTogether(hdbc, table, columns, limit);
    } else {
        values = ::FrequentValues(hdbc, table, columns, limit, 0);
    }
    m_lists.insert(name, {written, values});
    return values;
}
