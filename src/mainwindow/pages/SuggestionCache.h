#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class THdbc;

// The record pages' suggestion lists (the most frequent earlier values of a
// column over every patient) read again only when they may have changed: a
// list over a large practice's million check-ups costs a second, and the
// page asks for it at every visit. A list is read anew once the table has
// a newer row than when it was read (another workstation's rows included),
// or after Forget (a row of the table was changed here). Where the database
// keeps the values' counts, a list is read from them.
class TSuggestionCache {
public:
    // As FrequentValues (FunkcLists.h) over `columns` of `table`; `key` is
    // the table's autonumber key. Table and column names are the program's
    // own constants.
    QStringList FrequentValues(THdbc* hdbc, const QString& table, const QString& key, const QString& columns,
        int limit);
    void Forget(const QString& table);
    // A new login: the lists and what is known of the database go.
    void Clear()
    {
        m_lists.clear();
        m_countsKept.reset();
    }

private:
    struct List {
        QString Table;
        QVariant Newest;
        QStringList Values;
    };
    QHash<QString, List> m_lists;
    // Whether the database keeps the values' counts (SuggestionCounts.h);
    // looked at once per login.
    std::optional<bool> m_countsKept;
};
