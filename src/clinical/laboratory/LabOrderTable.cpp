/*
 * Builds the laboratory order table, a four-column QTableWidget, and gives it spreadsheet-like
 * keys. Enter moves on whether or not a cell is being edited: keyPressEvent handles it outside an
 * editor and CellDelegate inside one, and both end in MoveToNextCell. Cells and SetCells convert
 * between the table and TGridCells, whose row 0 is the heading row, so grid row r+1 is table row
 * r.
 */
#include "clinical/laboratory/LabOrderTable.h"

#include "platform/widgets/ColumnWidths.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace LabTableTexts {

// The three arrays are indexed by Column and each has ColumnCount entries: the heading, a base
// width and a sample of the widest value.
const char* const Headings[] = {"Analīzes nozīmējums", "#", "Krāsa", "Cena"};
const int Widths[] = {215, 40, 40, 42};
const char* const WidestValues[] = {"", "36400", "S vai Za", "14.00"};

// Enter in a cell editor stores the cell and moves on, as outside one.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TLabOrderTable* table)
        : QStyledItemDelegate(table)
        , m_table(table)
    {
    }

protected:
    // QStyledItemDelegate installs itself as the event filter of the editors it creates, so this
    // sees an editor's keys before the editor does.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (auto* editor = qobject_cast<QWidget*>(object);
                editor && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // The data is committed before the editor is closed, so the typed text is stored.
                // Returning true keeps the default Enter handling from running as well.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_table->MoveToNextCell();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TLabOrderTable* m_table;
};

} // namespace LabTableTexts

TLabOrderTable::TLabOrderTable(QWidget* parent)
    : QTableWidget(1, ColumnCount, parent)
{
    QStringList headings;
    for (const char* heading : LabTableTexts::Headings)
        headings.append(QString::fromUtf8(heading));
    setHorizontalHeaderLabels(headings);
    const QFontMetrics metrics = fontMetrics();
    for (int c = 0; c < ColumnCount; ++c) {
        setColumnWidth(c,
            FittingColumnWidth(metrics, LabTableTexts::Widths[c], headings[c],
                QString::fromUtf8(LabTableTexts::WidestValues[c])));
    }
    // The name column takes whatever width the other columns leave.
    horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setItemDelegate(new LabTableTexts::CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QList<QStringList> TLabOrderTable::DataRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c) {
            const QTableWidgetItem* cell = item(r, c);
            // A cell that was never set has no item and reads as empty text.
            cells.append(cell ? cell->text() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

bool TLabOrderTable::IsEmptyGrid() const
{
    if (rowCount() != 1)
        return false;
    const QStringList row = DataRows().value(0);
    // The price cell is not checked, so a single row that holds only a price still counts as
    // empty.
    return row.value(ColName).isEmpty() && row.value(ColNumber).isEmpty() && row.value(ColColour).isEmpty();
}

TGridCells TLabOrderTable::Cells() const
{
    TGridCells cells;
    cells.ColCount = ColumnCount;
    // RowCount is one more than the table's rows, for the heading row that is added first.
    cells.RowCount = rowCount() + 1;
    QStringList heading;
    for (int c = 0; c < ColumnCount; ++c)
        heading.append(horizontalHeaderItem(c)->text());
    cells.Rows.append(heading);
    cells.Rows.append(DataRows());
    return cells;
}

void TLabOrderTable::SetCells(const TGridCells& cells)
{
    clearContents();
    // Row 0 of the cells is the heading and is skipped. RowCount 3 gives two table rows, and a
    // grid with only a heading still gets one empty row.
    setRowCount(std::max(1, cells.RowCount - 1));
    for (int r = 1; r < cells.Rows.size(); ++r)
        SetRow(r - 1, cells.Rows[r].mid(0, ColumnCount));
}

void TLabOrderTable::SetRow(int row, const QStringList& cells)
{
    for (int c = 0; c < ColumnCount; ++c) {
        // value gives empty text for a missing entry, so an empty list clears the whole row.
        auto* cell = new QTableWidgetItem(cells.value(c));
        if (c == ColPrice)
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, c, cell);
    }
}

void TLabOrderTable::MoveToNextCell()
{
    // With no current cell, -1 becomes 0, so the move starts from the first cell.
    const int row = std::max(0, currentRow());
    const int column = std::max(0, currentColumn());
    if (column + 1 < ColumnCount) {
        setCurrentCell(row, column + 1);
        return;
    }
    // From the last column of the last row a row is appended: at (2, 3) in a three-row table, row
    // 3 is added and (3, 0) becomes current.
    if (row + 1 >= rowCount())
        insertRow(rowCount());
    setCurrentCell(row + 1, 0);
}

void TLabOrderTable::DeleteCurrentRow()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The table always keeps at least one row, so the last row is blanked instead of removed.
    if (rowCount() == 1) {
        SetRow(0, QStringList());
        return;
    }
    removeRow(row);
}

void TLabOrderTable::keyPressEvent(QKeyEvent* event)
{
    // While a cell is being edited, the keys go on to the base class and the editor, where the
    // delegate handles Enter.
    if (state() != QAbstractItemView::EditingState) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MoveToNextCell();
            return;
        case Qt::Key_Delete:
            DeleteCurrentRow();
            return;
        default:
            break;
        }
    }
    QTableWidget::keyPressEvent(event);
}
