#pragma once

#include "clinical/laboratory/LabOrderGrid.h"

#include <QTableWidget>

// The order grid of the laboratory dialog: name, number, colour and price of
// each ordered analysis, at least one row. Enter moves to the next cell and,
// from the last cell of the last row, appends an empty row; the Delete key
// removes the current row (the only row is cleared instead).
class TLabOrderTable : public QTableWidget {
    Q_OBJECT
public:
    explicit TLabOrderTable(QWidget* parent = nullptr);

    enum Column { ColName, ColNumber, ColColour, ColPrice, ColumnCount };

    // The data rows (every cell as text), top to bottom.
    QList<QStringList> DataRows() const;
    // Exactly one row, whose first three cells are empty.
    bool IsEmptyGrid() const;
    // The whole grid, its heading row first, as the stream text keeps it.
    TGridCells Cells() const;
    // Clears the grid completely and shows the data rows of the cells (the
    // heading row is the grid's own); at least one row stays.
    void SetCells(const TGridCells& cells);

    void SetRow(int row, const QStringList& cells);
    void MoveToNextCell();
    void DeleteCurrentRow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
