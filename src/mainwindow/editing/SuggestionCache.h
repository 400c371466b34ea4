#pragma once

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class THdbc;

// The record pages' suggestion lists (the most frequent values of a column
// over every patient, as stored now) kept while nothing was written to the
// database: a list over a large practice's million check-ups costs a
// second, and the page asks for it at every visit. Whether anything was
// written meanwhile, by any workstation or here (a row added, changed or
// deleted), is one cheap question to the connection. Where the database
// keeps the values' counts, a list is read from them.
class TSuggestionCache {
public:
    TSuggestionCache() = default;
    ~TSuggestionCache();
    TSuggestionCache(const TSuggestionCache&) = delete;
    TSuggestionCache& operator=(const TSuggestionCache&) = delete;

    // As FrequentValues (FunkcLists.h) over one column of `table`, or
    // FrequentValuesTogether over several. Table and column names are the
    // program's own constants.
    QStringList FrequentValues(THdbc* hdbc, const QString& table, const QString& columns, int limit);
    // A new login: the lists and what is known of the database go.
    void Clear()
    {
        m_lists.clear();
        m_countsKept.reset();
    }

private:
    // The lists belong to one connection, and go when it closes: a
    // reopened connection counts its writes afresh.
    void Watch(THdbc* hdbc);

    struct List {
        QVariant Written;
        QStringList Values;
    };
    QHash<QString, List> m_lists;
    // Whether the database keeps the values' counts (SuggestionCounts.h);
    // looked at once per login.
    std::optional<bool> m_countsKept;
    QPointer<THdbc> m_hdbc;
    QMetaObject::Connection m_closing;
};
