/*
 * Helpers for section lists backed by a grouped table: adding an entry in sorted order, and
 * deleting a group or an entry after asking.
 */
#include "clinical/common/SectionListEdits.h"

#include "clinical/common/SectionTable.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TSectionListBox.h"

// Sorting happens before the lookup, so the selection lands on the item's sorted position.
void PlaceSortedAndSelect(TSectionListBox* list, int section, const QString& name)
{
    list->AddItem(section, name);
    list->SortSection(section);
    list->Select(section, list->FindItem(section, name));
}

// The question gets the name through arg. Cancelling returns false and leaves both the table and
// the list as they were.
bool DeleteGroupAsked(TSectionListBox* list, int section, const TGroupedTable& table, const QString& question,
    QWidget* owner)
{
    const QString name = list->SectionCaption(section);
    if (!AppMessageBox::askDelete(question.arg(name), owner))
        return false;
    table.DeleteGroup(name);
    list->RemoveSection(section);
    return true;
}

bool DeleteEntryAsked(TSectionListBox* list, int section, int item, const TGroupedTable& table, const QString& question,
    QWidget* owner)
{
    const QString name = list->Items(section).at(item);
    if (!AppMessageBox::askDelete(question.arg(name), owner))
        return false;
    table.DeleteEntry(name);
    list->RemoveItem(section, item);
    return true;
}
