#pragma once

#include <QString>

class QWidget;
class TGroupedTable;
class TSectionListBox;

// The edits that a section list and its grouped table make together, as the
// prescription templates and the reference sources both offer them.

// Puts the name into the section at its sorted place and selects it.
void PlaceSortedAndSelect(TSectionListBox* list, int section, const QString& name);

// Asks the question (its "%1" takes the group's or the entry's name) and on
// Yes deletes the group with its entries, or the entry, from the table and
// from the list; false when the user said No.
bool DeleteGroupAsked(TSectionListBox* list, int section, const TGroupedTable& table, const QString& question,
    QWidget* owner);
bool DeleteEntryAsked(TSectionListBox* list, int section, int item, const TGroupedTable& table, const QString& question,
    QWidget* owner);
