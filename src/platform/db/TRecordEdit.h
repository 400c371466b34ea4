#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include "platform/db/TOEDataSet.h"

#include <QList>
#include <QVariant>

#include <functional>

// A dialog's edit of one or more data-set rows, written together or not at
// all. It begins the edit of each row it is given, or joins the one already
// under way; Post writes every row it holds in one transaction with what the
// caller writes beside them, and on a failure rolls all of it back and leaves
// each row in edit with the values it had, so that a second save writes it
// again. Cancel undoes only the edits this session began itself.
class TRecordEdit {
public:
    TRecordEdit() = default;
    TRecordEdit(const TRecordEdit&) = delete;
    TRecordEdit& operator=(const TRecordEdit&) = delete;

    // Begins an edit of the current row unless the data set edits or
    // inserts already; false when an event refused it.
    bool Edit(TOEDataSet* set);
    // Begins a new row of this session's own; false when refused.
    bool Append(TOEDataSet* set);
    // Whether the data set stands in a row this session appended.
    bool Appended(const TOEDataSet* set) const;

    // Posts every data set given, in that order; then `alsoWrite` runs in
    // the same transaction (on the rows' connection). False when an event refused a post: what was
    // written is rolled back and every row stays in edit. A thrown error
    // does the same and goes on to the caller.
    bool Post(const std::function<void()>& alsoWrite = {});
    // Cancels what this session began and still stands; joined edits stay.
    void Cancel();

private:
    struct Entry {
        TOEDataSet* Set = nullptr;
        TDataSetState Began = dsBrowse; // dsEdit or dsInsert when this session began it
        TDataSetState State = dsBrowse;
        QVariantList Values;
    };

    Entry& entry(TOEDataSet* set);
    bool postAll(const std::function<void()>& alsoWrite);
    void keepValues();
    void restoreAfterRollback();

    QList<Entry> m_entries;
};
