/*
 * Keeps each data set's pending edit and later hands it back through ResumeEdit.
 */
#include "platform/db/TKeptEdits.h"

TKeptEdits::TKeptEdits(const QList<TOEDataSet*>& sets)
{
    for (TOEDataSet* set : sets) {
        if (std::optional<TPendingEdit> edit = set->PendingEdit())
            m_edits.append({set, std::move(*edit)});
    }
}

void TKeptEdits::Resume() const
{
    for (const auto& [set, edit] : m_edits) {
        // The QPointer is null once its data set has been destroyed; that edit is skipped.
        if (set)
            set->ResumeEdit(edit);
    }
}
