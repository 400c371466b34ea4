#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A file that is not what its reader expects; the message is for the log,
// the caller shows its own.
class ESheetFormat : public std::runtime_error {
public:
    explicit ESheetFormat(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// Reads the first worksheet of an Excel 97-2003 workbook (".xls", BIFF5 or
// BIFF8) as text cells, row by row; rows keep their trailing empty cells up
// to the sheet's width (at most maxColumns of them). Numbers read as
// written without a fraction when they have none, with "." otherwise;
// dates as yyyy-mm-dd. The workbook library runs in the outside reader
// (OutsideReader.h). Throws ESheetFormat when the file is no workbook, or
// when the reader crashed on it or ran out of time.
QList<QStringList> ReadXlsSheet(const QString& path, int maxColumns = 256);
