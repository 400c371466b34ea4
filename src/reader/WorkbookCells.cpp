/*
 * Reads the first worksheet through freexl and writes it to a ReaderOutput as text. FreexlHandle
 * owns the open handle for the whole call and closes it on every return. cellText turns each cell
 * into text, and numberText prints whole doubles as integers. WriteWorkbookCells writes the counts
 * and texts row by row and flushes every 1024 rows; the caller flushes the rest.
 */
#include "WorkbookCells.h"

#include "ReaderOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <freexl.h>

namespace {

// freexl wants the handle closed whatever happened to it.
class FreexlHandle {
public:
    explicit FreexlHandle(const std::string& path) { m_status = freexl_open(path.c_str(), &m_handle); }
    ~FreexlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreexlHandle(const FreexlHandle&) = delete;
    FreexlHandle& operator=(const FreexlHandle&) = delete;

    bool opened() const { return m_status == FREEXL_OK && m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
    int m_status = FREEXL_OK;
};

std::string numberText(double value)
{
    char text[64];
    // Whole numbers smaller than 1e15 in size print as integers, so 3.0 gives 3; others, such as
    // 2.5, use up to 15 significant digits.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // Dates and times are taken from freexl's text value; a null text gives an empty cell.
        return cell.value.text_value ? std::string(cell.value.text_value) : std::string();
    default:
        return {};
    }
}

} // namespace

bool WriteWorkbookCells(const std::string& path, int maxColumns, ReaderOutput& out)
{
    FreexlHandle xls(path);
    if (!xls.opened())
        return false;
    unsigned int sheets = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return false;
    if (freexl_select_active_worksheet(xls.get(), 0) != FREEXL_OK)
        return false;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK)
        return false;
    // Every row reports the same width, the sheet's columns capped at maxColumns, so empty cells
    // go out as empty texts.
    const int width = std::min<int>(columns, maxColumns);
    out.Count(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        out.Count(std::uint32_t(width));
        for (int c = 0; c < width; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(xls.get(), r, (unsigned short)c, &cell) != FREEXL_OK)
                return false;
            out.Text(cellText(cell));
        }
        // A sheet of many rows goes out a piece at a time.
        if (r % 1024 == 1023 && !out.Flush())
            return false;
    }
    return true;
}
