#pragma once

#include <string>

class ReaderOutput;

// The first worksheet of an Excel 97-2003 workbook as text cells, written
// as the row count, then for each row its cell count and each cell's UTF-8
// text. Rows keep their empty cells up to the sheet's width, at most
// maxColumns of them. Numbers read as written without a fraction when they
// have none; dates as yyyy-mm-dd. False when the file is no workbook.
bool WriteWorkbookCells(const std::string& path, int maxColumns, ReaderOutput& out);
