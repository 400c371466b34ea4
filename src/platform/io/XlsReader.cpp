#include "platform/io/XlsReader.h"

#include "platform/io/OutsideReader.h"

#include <QtEndian>

namespace {

// Long enough for the largest sheet a workbook holds; a damaged file that
// makes the library loop gives up after it.
constexpr int WorkbookTimeLimitMs = 8000;

[[noreturn]] void notWorkbook(const QString& path, const char* why)
{
    throw ESheetFormat(QStringLiteral("%1: %2").arg(path, QLatin1String(why)));
}

// The reader's answer: the row count, then per row the cell count and each
// cell's UTF-8 text, counts and lengths as little-endian 32-bit numbers.
class CellStream {
public:
    explicit CellStream(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    bool count(quint32* value)
    {
        if (m_bytes.size() - m_at < 4)
            return false;
        *value = qFromLittleEndian<quint32>(m_bytes.constData() + m_at);
        m_at += 4;
        return true;
    }
    bool text(QString* value)
    {
        quint32 length = 0;
        if (!count(&length) || quint64(m_bytes.size() - m_at) < length)
            return false;
        *value = QString::fromUtf8(m_bytes.constData() + m_at, qsizetype(length));
        m_at += qsizetype(length);
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }
    qsizetype left() const { return m_bytes.size() - m_at; }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

} // namespace

QList<QStringList> ReadXlsSheet(const QString& path, int maxColumns)
{
    const std::optional<QByteArray> answer
        = OutsideReader::Run({QStringLiteral("xls"), path, QString::number(maxColumns)}, QByteArray(),
            WorkbookTimeLimitMs);
    if (!answer)
        notWorkbook(path, "the workbook reader could not read it");
    CellStream cells(*answer);
    quint32 rows = 0;
    // Each row takes at least its four-byte count.
    if (!cells.count(&rows) || rows > cells.left() / 4)
        notWorkbook(path, "no sheet");
    QList<QStringList> result;
    result.reserve(rows);
    for (quint32 r = 0; r < rows; ++r) {
        quint32 width = 0;
        if (!cells.count(&width) || width > quint32(maxColumns) || width > cells.left() / 4)
            notWorkbook(path, "row cut short");
        QStringList row;
        row.reserve(width);
        for (quint32 c = 0; c < width; ++c) {
            QString text;
            if (!cells.text(&text))
                notWorkbook(path, "cell cut short");
            row.append(std::move(text));
        }
        result.append(std::move(row));
    }
    if (!cells.atEnd())
        notWorkbook(path, "more than the sheet");
    return result;
}
