#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace TestSupport {

// A cell as xlrd (Debian's python3-xlrd) read it: its type ("text",
// "number", "empty" ...), its value and the number format of its XF.
struct XlsCellView {
    QString Type;
    QVariant Value;
    QString Format;
};

// One worksheet as xlrd read it.
struct XlsSheetView {
    QString Name;
    int Rows = 0;
    int Columns = 0;
    QList<QList<XlsCellView>> Cells;

    // The cell, or an empty one beyond the sheet's extent.
    XlsCellView cell(int row, int column) const;
};

struct XlsReadBack {
    QString Error; // empty when xlrd read the workbook
    QList<XlsSheetView> Sheets;
};

// Reads the workbook with xlrd through Debian's /usr/bin/python3.
XlsReadBack readXls(const QString& path);

struct CsvReadBack {
    QString Error; // empty when Python's csv module read the file
    QList<QStringList> Rows;
    int CrLfCount = 0;     // line ends "\r\n"
    int BareLineFeeds = 0; // "\n" without "\r" before it
};

// Reads the file with Python's csv module in the encoding (a Python codec
// name, "cp1257").
CsvReadBack readCsv(const QString& path, const QString& encoding);

} // namespace TestSupport
