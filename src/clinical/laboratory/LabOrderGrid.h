#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The laboratory order grid as text, and the rules of its cells.

// A string grid's cells, heading row included: Rows[row][column]; every row
// has ColCount cells.
struct TGridCells {
    int ColCount = 0;
    int RowCount = 0;
    QList<QStringList> Rows;
};
TGridCells EmptyGridCells(int colCount, int rowCount);

// The grid as its stream-save writes it (order templates keep this text):
// "columns,rows", then one "column,row,text" line per non-empty cell in row
// order, lines ended by CR LF; a CR in a cell is written as TAB, an LF as the
// character 8.
QString GridStreamText(const TGridCells& cells);

// What reading such a text gave: the counts and the cells up to the first
// line that does not parse, and that line's number (1-based; 0 when all
// were read). A text whose first line gives no counts reads as no grid.
struct TGridStreamRead {
    TGridCells Cells;
    int ErrorLine = 0;
};
TGridStreamRead ReadGridStream(const QString& text);
QString GridStreamErrorMessage(const TGridStreamRead& read);

// The text an hour edit keeps when it is left: blank stays blank; a time of
// day (an hour alone is one) becomes its hour alone ("14:30" gives "14",
// "8:05" gives "8"); anything else becomes the current hour.
QString LabHourText(const QString& typed, int currentHour);

// A price cell read as a number: the system's format first, then with "."
// as the decimal separator. False when it is neither.
bool LabPriceCell(const QString& text, double* value);
// A price as the grid shows it: two decimals in the system's format.
QString LabPriceCellText(double price);
