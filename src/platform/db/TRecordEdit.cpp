#include "platform/db/TRecordEdit.h"

#include "platform/db/TTransaction.h"

#include <utility>

TRecordEdit::Entry& TRecordEdit::entry(TOEDataSet* set)
{
    for (Entry& e : m_entries) {
        if (e.Set == set)
            return e;
    }
    Entry added;
    added.Set = set;
    m_entries.append(added);
    return m_entries.last();
}

bool TRecordEdit::Edit(TOEDataSet* set)
{
    Entry& e = entry(set);
    if (set->IsEditing())
        return true;
    if (!set->Edit())
        return false;
    e.Began = dsEdit;
    return true;
}

bool TRecordEdit::Append(TOEDataSet* set)
{
    if (!set->Append())
        return false;
    entry(set).Began = dsInsert;
    return true;
}

bool TRecordEdit::Appended(const TOEDataSet* set) const
{
    for (const Entry& e : m_entries) {
        if (e.Set == set)
            return e.Began == dsInsert && set->State() == dsInsert;
    }
    return false;
}

bool TRecordEdit::Post(const std::function<void()>& alsoWrite)
{
    keepValues();
    try {
        if (!postAll(alsoWrite)) {
            restoreAfterRollback();
            return false;
        }
    } catch (...) {
        restoreAfterRollback();
        throw;
    }
    m_entries.clear();
    return true;
}

bool TRecordEdit::postAll(const std::function<void()>& alsoWrite)
{
    // A single row's post is one statement and needs no transaction: its
    // events then run outside one, as they always did.
    if (m_entries.isEmpty()) {
        if (alsoWrite)
            alsoWrite();
        return true;
    }
    if (m_entries.size() == 1 && !alsoWrite)
        return m_entries.first().Set->Post();
    TTransaction transaction(m_entries.first().Set->Hdbc());
    for (const Entry& e : std::as_const(m_entries)) {
        if (!e.Set->Post())
            return false;
    }
    if (alsoWrite)
        alsoWrite();
    transaction.Commit();
    return true;
}

void TRecordEdit::keepValues()
{
    for (Entry& e : m_entries) {
        // Bound controls write what they hold first, as Post lets them.
        emit e.Set->updateData();
        e.State = e.Set->State();
        e.Values.clear();
        for (int i = 0; i < e.Set->FieldCount(); ++i)
            e.Values.append(e.Set->Field(i)->Value());
    }
}

void TRecordEdit::restoreAfterRollback()
{
    // The database has rolled the posted rows back while their data sets
    // still show them as written: read the rows anew and take each one up
    // again as it was.
    for (Entry& e : m_entries) {
        TOEDataSet* set = e.Set;
        if ((e.State != dsEdit && e.State != dsInsert) || set->IsEditing())
            continue;
        set->Refresh();
        if (e.State == dsInsert) {
            // The row being entered again, not a new one of the user's.
            const TOEDataSet::Event::Pause newRecordPaused(set->OnNewRecord);
            if (!set->Append())
                continue;
        } else if (!set->Edit()) {
            continue;
        }
        for (int i = 0; i < set->FieldCount() && i < e.Values.size(); ++i) {
            if (set->Field(i)->CanModify())
                set->Field(i)->SetValue(e.Values.at(i));
        }
    }
}

void TRecordEdit::Cancel()
{
    for (const Entry& e : std::as_const(m_entries)) {
        if (e.Began != dsBrowse && e.Set->State() == e.Began)
            e.Set->Cancel();
    }
    m_entries.clear();
}
