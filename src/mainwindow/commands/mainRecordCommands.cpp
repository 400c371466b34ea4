/*
 * Gives each record page's grid its own item delegate and adds the voice-note finder item. The
 * constructor is parented to the host's dialog owner and works in a fixed order: it first walks
 * the fixed table of page tags and money columns, then adds the menu item. The host looks up each
 * grid by its tag.
 */
#include "mainwindow/commands/mainRecordCommands.h"

#include "core/controls/DBGrid.h"
#include "mainwindow/commands/RecordPageCommandsHost.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/RecordGridDelegate.h"

#include <QAction>

namespace RecordCommandsTable {

// The record grids with their own drawing (voice notes, memos, money) and
// the money columns of each.
struct DrawnGrid {
    int Tag;
    // The column names handed to the grid's delegate; the list is empty for most tags.
    QStringList MoneyFields;
};
const DrawnGrid DrawnGrids[] = {
    {PatientsPageTag, {}},
    {CheckupPageTag, {}},
    {SurgeryPageTag, {}},
    {AccountingPageTag, {QStringLiteral("Charge"), QStringLiteral("Paid"), QStringLiteral("Bilance")}},
    {LaboratoryPageTag, {QStringLiteral("Cena")}},
    {8, {}},
    {9, {}},
    {10, {}},
    {11, {}},
    {13, {}},
    {15, {}},
    {16, {}},
    {17, {}},
    {18, {}},
};

} // namespace RecordCommandsTable

TRecordPageCommands::TRecordPageCommands(TRecordPageCommandsHost& host)
    : QObject(host.DialogOwner())
    , m_host(host)
{
    setObjectName(QStringLiteral("RecordPageCommands"));
    InstallGridDrawing();
    AddFindSoundsItem();
}

void TRecordPageCommands::InstallGridDrawing()
{
    for (const RecordCommandsTable::DrawnGrid& drawn : RecordCommandsTable::DrawnGrids) {
        // A tag for which the host returns no grid is skipped. Each delegate is parented to its
        // grid, so it lives as long as that grid.
        if (TDBGrid* grid = m_host.Grid(drawn.Tag))
            grid->setItemDelegate(new TRecordGridDelegate(drawn.MoneyFields, grid));
    }
}
