/*
 * Wraps one of the two grouped tables behind parameterized statements and fills a section list box
 * from it. Each statement is a template whose %1 is replaced by the checked table name, while
 * every name goes in as a bound value. All lookups go through any() and all changes through run().
 * FillSectionListFromTable reads the entries once, already ordered by group, and turns each run of
 * equal groups into one sorted section.
 */
#include "clinical/common/SectionTable.h"

#include "platform/db/OneOffSql.h"
#include "platform/widgets/TSectionListBox.h"

#include <QStringList>

namespace {

// The tables kept in groups; no other name ever reaches a statement.
const QStringList GroupedTableNames = {QStringLiteral("temp_ref_src"), QStringLiteral("temp_prescribe")};

// An unknown name fails the assertion in debug builds. In release builds it falls back to the
// first listed table, so the name put into %1 is always one of the two.
QString checkedGroupedTable(const QString& table)
{
    Q_ASSERT(GroupedTableNames.contains(table));
    return GroupedTableNames.contains(table) ? table : GroupedTableNames.first();
}

} // namespace

TGroupedTable::TGroupedTable(const QString& table, THdbc* hdbc)
    : m_table(checkedGroupedTable(table))
    , m_hdbc(hdbc)
{
}

QList<TGroupedTable::Entry> TGroupedTable::Entries() const
{
    QList<Entry> entries;
    // Rows are ordered only by Parent, so names inside a group come in the database's order;
    // FillSectionListFromTable sorts each section afterwards.
    for (const QVariantList& row :
        Sql::Rows(m_hdbc, QStringLiteral("SELECT Name, Parent FROM %1 ORDER BY Parent COLLATE LV").arg(m_table)))
        entries.append({row.value(0).toString(), row.value(1).toString()});
    return entries;
}

bool TGroupedTable::any(const QString& sql, const TSqlValues& values) const
{
    // Any count above zero gives true, so one match and many matches look alike.
    return Sql::Scalar(m_hdbc, sql.arg(m_table), values).toInt() > 0;
}

void TGroupedTable::run(const QString& sql, const TSqlValues& values) const
{
    Sql::Exec(m_hdbc, sql.arg(m_table), values);
}

bool TGroupedTable::NameExists(const QString& name) const
{
    return any(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = :name COLLATE LV"),
        {{QStringLiteral("name"), name}});
}

bool TGroupedTable::GroupExists(const QString& parent) const
{
    return any(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Parent = :parent COLLATE LV"),
        {{QStringLiteral("parent"), parent}});
}

void TGroupedTable::RenameGroup(const QString& oldName, const QString& newName) const
{
    run(QStringLiteral("UPDATE %1 SET Parent = :new WHERE Parent = :old"),
        {{QStringLiteral("new"), newName}, {QStringLiteral("old"), oldName}});
}

void TGroupedTable::DeleteGroup(const QString& parent) const
{
    run(QStringLiteral("DELETE FROM %1 WHERE Parent = :parent"), {{QStringLiteral("parent"), parent}});
}

void TGroupedTable::RenameEntry(const QString& oldName, const QString& newName) const
{
    run(QStringLiteral("UPDATE %1 SET Name = :new WHERE Name = :old"),
        {{QStringLiteral("new"), newName}, {QStringLiteral("old"), oldName}});
}

void TGroupedTable::DeleteEntry(const QString& name) const
{
    run(QStringLiteral("DELETE FROM %1 WHERE Name = :name"), {{QStringLiteral("name"), name}});
}

void FillSectionListFromTable(TSectionListBox* list, const QString& table, THdbc* hdbc)
{
    list->ClearSections();
    const QList<TGroupedTable::Entry> entries = TGroupedTable(table, hdbc).Entries();
    // A section of -1 means no section is open yet, so the first entry always starts one, even
    // when its Parent is empty and equals the initial parent. For entries (A,x), (B,x), (C,y),
    // section x gets A and B and is sorted when y begins; then y gets C.
    int section = -1;
    QString parent;
    for (const TGroupedTable::Entry& entry : entries) {
        if (section < 0 || entry.Parent != parent) {
            if (section >= 0)
                list->SortSection(section);
            parent = entry.Parent;
            section = list->AddSection(parent);
        }
        list->AddItem(section, entry.Name);
    }
    // The last run has no later group change to trigger its sort, so it is sorted here. With no
    // entries, no section exists and nothing is sorted.
    if (section >= 0)
        list->SortSection(section);
}
