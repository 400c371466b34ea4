/*
 * Fills a section list from the named table; without a data module or list, nothing happens.
 */
#include "mainwindow/frame/main.h"

#include "clinical/common/SectionTable.h"
#include "core/data/DataModuleParts.h"

void TfmMain::FillSectionList(TSectionListBox* list, const QString& table)
{
    if (DM1 && list)
        FillSectionListFromTable(list, table, UserConnection());
}
