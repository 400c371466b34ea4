#pragma once

#include <QList>
#include <QString>

class THdbc;
class TSqlValues;
class TSectionListBox;

// A table of named entries kept in groups (`Name`, unique over the table,
// and `Parent`, the group's name): the reference sources `temp_ref_src` and
// the prescription templates `temp_prescribe`. A group lives in the table
// only through its entries. Names compare as a reader does, case ignored;
// the table's name is the program's own constant, every name a parameter.
class TGroupedTable {
public:
    TGroupedTable(const QString& table, THdbc* hdbc);

    struct Entry {
        QString Name;
        QString Parent;
    };
    // Every entry, ordered by group.
    QList<Entry> Entries() const;

    bool NameExists(const QString& name) const;
    bool GroupExists(const QString& parent) const;
    void RenameGroup(const QString& oldName, const QString& newName) const;
    void DeleteGroup(const QString& parent) const;
    void RenameEntry(const QString& oldName, const QString& newName) const;
    void DeleteEntry(const QString& name) const;

    const QString& Table() const { return m_table; }

private:
    void run(const QString& sql, const TSqlValues& values) const;
    bool any(const QString& sql, const TSqlValues& values) const;

    QString m_table;
    THdbc* m_hdbc;
};

// Fills the list from the table: one section per run of entries with the
// same group (exact comparison) in the table's group order, its items the
// run's names sorted.
void FillSectionListFromTable(TSectionListBox* list, const QString& table, THdbc* hdbc);
