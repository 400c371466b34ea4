#include "platform/io/XlsReader.h"

#include <QFile>
#include <cmath>
#include <freexl.h>

namespace {

// freexl wants the handle closed whatever happened to it.
class FreexlHandle {
public:
    explicit FreexlHandle(const QString& path)
    {
        m_status = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    }
    ~FreexlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreexlHandle(const FreexlHandle&) = delete;
    FreexlHandle& operator=(const FreexlHandle&) = delete;

    int status() const { return m_status; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
    int m_status = FREEXL_OK;
};

QString numberText(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return QString();
    }
}

[[noreturn]] void notWorkbook(const char* step, int status)
{
    throw ESheetFormat(QStringLiteral("freexl: %1 (%2)").arg(QLatin1String(step)).arg(status));
}

} // namespace

QList<QStringList> ReadXlsSheet(const QString& path, int maxColumns)
{
    FreexlHandle xls(path);
    if (xls.status() != FREEXL_OK)
        notWorkbook("open", xls.status());
    unsigned int sheets = 0;
    if (int rc = freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets); rc != FREEXL_OK || sheets == 0)
        notWorkbook("no worksheet", rc);
    if (int rc = freexl_select_active_worksheet(xls.get(), 0); rc != FREEXL_OK)
        notWorkbook("select worksheet", rc);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (int rc = freexl_worksheet_dimensions(xls.get(), &rows, &columns); rc != FREEXL_OK)
        notWorkbook("dimensions", rc);
    const int width = qMin<int>(columns, maxColumns);
    QList<QStringList> result;
    result.reserve(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(width);
        for (int c = 0; c < width; ++c) {
            FreeXL_CellValue cell {};
            if (int rc = freexl_get_cell_value(xls.get(), r, (unsigned short)c, &cell); rc != FREEXL_OK)
                notWorkbook("cell", rc);
            row.append(cellText(cell));
        }
        result.append(std::move(row));
    }
    return result;
}
