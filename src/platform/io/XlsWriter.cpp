#include "platform/io/XlsWriter.h"

#include "platform/io/CompoundFile.h"
#include "platform/io/WholeFile.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// The records of a BIFF8 workbook with one worksheet, in the order Excel 97
// reads them: the globals substream (fonts, cell formats, the sheet's entry,
// the shared strings) and then the worksheet substream (its extent, column
// widths, the cells and its window). Every record is a 2-byte type, a 2-byte
// length and at most 8224 bytes of data; longer data goes on in CONTINUE
// records.
namespace Biff8 {

enum RecordType : quint16 {
    BOF = 0x0809,
    EOFRecord = 0x000A,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    DATEMODE = 0x0022,
    FONT = 0x0031,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    EXTSST = 0x00FF,
    DIMENSIONS = 0x0200,
    COLINFO = 0x007D,
    LABELSST = 0x00FD,
    NUMBER = 0x0203,
    WINDOW2 = 0x023E,
};

constexpr int MaxRecordData = 8224;
constexpr quint16 Version = 0x0600;
constexpr quint16 GlobalsSubstream = 0x0005;
constexpr quint16 WorksheetSubstream = 0x0010;
constexpr quint16 UnicodeCodePage = 1200;
// Excel reads a workbook stream smaller than this from the container's
// small-block area, which some readers handle poorly; short workbooks are
// padded after their last record.
constexpr int MinimumStreamSize = 4096;

// Cell formats: 15 style formats and the default cell format that every
// workbook starts with, then the program's own (one per XlsSheet::Style).
constexpr int StyleXfCount = 15;
constexpr int DefaultCellXf = 15;
constexpr quint16 BuiltInTwoDecimals = 2; // "0.00"
// FONT records are numbered 0, 1, 2, 3, 5, ...: index 4 does not exist.
constexpr quint16 BoldFontIndex = 5;

// Little-endian data of one record.
class Data {
public:
    Data& u8(quint8 v)
    {
        m_bytes.append(char(v));
        return *this;
    }
    Data& u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_bytes.append(b, 2);
        return *this;
    }
    Data& u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    Data& f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        m_bytes.append(b, 8);
        return *this;
    }
    Data& utf16(const QString& text)
    {
        for (const QChar c : text)
            u16(c.unicode());
        return *this;
    }
    // A string with a one-byte length (sheet and font names), always in
    // UTF-16.
    Data& shortString(const QString& text)
    {
        const QString cut = text.left(255);
        return u8(quint8(cut.size())).u8(0x01).utf16(cut);
    }
    const QByteArray& bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

class Stream {
public:
    void record(quint16 type, const Data& data) { record(type, data.bytes()); }
    void record(quint16 type, const QByteArray& data)
    {
        Data header;
        header.u16(type).u16(quint16(data.size()));
        m_bytes.append(header.bytes());
        m_bytes.append(data);
    }
    qsizetype position() const { return m_bytes.size(); }
    void patchU32(qsizetype at, quint32 value) { qToLittleEndian(value, m_bytes.data() + at); }
    void padTo(qsizetype size)
    {
        if (m_bytes.size() < size)
            m_bytes.append(QByteArray(size - m_bytes.size(), '\0'));
    }
    QByteArray& bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

Data bof(quint16 substream)
{
    Data d;
    // Built by Excel 97's build and year numbers, as its own files say.
    d.u16(Version).u16(substream).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x00000006);
    return d;
}

Data font(bool bold)
{
    Data d;
    d.u16(200)                 // 10 points, in twentieths
        .u16(0)                // no italics, strike-out ...
        .u16(0x7FFF)           // the window text colour
        .u16(bold ? 700 : 400) // weight
        .u16(0)                // neither super- nor subscript
        .u8(0)                 // no underline
        .u8(0)                 // family
        .u8(0)                 // character set
        .u8(0)
        .shortString(QStringLiteral("Arial"));
    return d;
}

// A cell format: a style format (the first fifteen) or a cell format whose
// parent is the Normal style.
Data xf(quint16 fontIndex, quint16 format, bool isStyle, quint8 usedAttributes)
{
    Data d;
    const quint16 protection = isStyle ? 0xFFF5 : 0x0001; // locked; a style has no parent
    d.u16(fontIndex)
        .u16(format)
        .u16(protection)
        .u8(0x20) // general horizontal alignment, bottom vertical
        .u8(0)    // no rotation
        .u8(0)    // no indent
        .u8(usedAttributes)
        .u32(0)       // no borders
        .u32(0)       // no border colours, no pattern
        .u16(0x20C0); // pattern colours: the window's
    return d;
}

// Where a shared string starts, for the index Excel keeps of them.
struct StringPlace {
    qsizetype streamPosition;
    quint16 recordOffset;
};

// The shared-string table: the unique texts of the sheet, numbered in the
// order they first appear.
class SharedStrings {
public:
    quint32 indexOf(const QString& text)
    {
        ++m_total;
        const auto found = m_index.constFind(text);
        if (found != m_index.cend())
            return *found;
        const quint32 index = quint32(m_strings.size());
        m_index.insert(text, index);
        m_strings.append(text);
        return index;
    }

    // Writes SST with its CONTINUE records and then EXTSST. A string's
    // length and flags never part; its characters may, and the CONTINUE
    // that carries on the characters starts with the flags byte again.
    void write(Stream& out) const
    {
        QList<StringPlace> places;
        QList<std::pair<quint16, QByteArray>> records;
        QByteArray current;
        Data head;
        head.u32(m_total).u32(quint32(m_strings.size()));
        current = head.bytes();
        quint16 type = SST;
        qsizetype recordStart = out.position();
        const auto flush = [&] {
            records.append({type, current});
            recordStart += 4 + current.size();
            current.clear();
            type = CONTINUE;
        };
        for (const QString& text : m_strings) {
            if (MaxRecordData - current.size() < 5)
                flush();
            places.append({recordStart + 4 + current.size(), quint16(4 + current.size())});
            Data header;
            header.u16(quint16(text.size())).u8(0x01);
            current.append(header.bytes());
            qsizetype done = 0;
            while (done < text.size()) {
                const qsizetype room = (MaxRecordData - current.size()) / 2;
                if (room == 0) {
                    flush();
                    current.append(char(0x01));
                    continue;
                }
                const qsizetype take = std::min(room, text.size() - done);
                Data chars;
                chars.utf16(text.mid(done, take));
                current.append(chars.bytes());
                done += take;
            }
        }
        flush();
        for (const auto& [recordType, data] : records)
            out.record(recordType, data);
        writeIndex(out, places);
    }

private:
    void writeIndex(Stream& out, const QList<StringPlace>& places) const
    {
        // Buckets of at least 8 strings, at most 128 buckets.
        const int perBucket = std::max<int>(8, int((places.size() + 127) / 128));
        Data d;
        d.u16(quint16(perBucket));
        for (qsizetype i = 0; i < places.size(); i += perBucket)
            d.u32(quint32(places[i].streamPosition)).u16(places[i].recordOffset).u16(0);
        out.record(EXTSST, d);
    }

    QHash<QString, quint32> m_index;
    QStringList m_strings;
    quint32 m_total = 0;
};

quint16 cellFormatOf(XlsSheet::Style style)
{
    return quint16(DefaultCellXf + 1 + int(style));
}

void writeFormats(Stream& out)
{
    for (int i = 0; i < 4; ++i)
        out.record(FONT, font(false));
    out.record(FONT, font(true));
    out.record(XF, xf(0, 0, true, 0x00));
    for (int i = 1; i < StyleXfCount; ++i)
        out.record(XF, xf(0, 0, true, 0xF4));
    out.record(XF, xf(0, 0, false, 0x00));
    // One per XlsSheet::Style, in its order.
    out.record(XF, xf(0, 0, false, 0x00));
    out.record(XF, xf(BoldFontIndex, 0, false, 0x08));
    out.record(XF, xf(0, BuiltInTwoDecimals, false, 0x04));
    out.record(XF, xf(BoldFontIndex, BuiltInTwoDecimals, false, 0x0C));
    Data normal;
    normal.u16(0x8000).u8(0x00).u8(0xFF); // the built-in style "Normal" on the first format
    out.record(STYLE, normal);
}

// The globals; returns where the sheet entry's position of the sheet's BOF
// is to be written.
qsizetype writeGlobals(Stream& out, const XlsSheet& sheet, const SharedStrings& strings)
{
    out.record(BOF, bof(GlobalsSubstream));
    out.record(CODEPAGE, Data().u16(UnicodeCodePage));
    Data window;
    window.u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258);
    out.record(WINDOW1, window);
    out.record(DATEMODE, Data().u16(0));
    writeFormats(out);
    const qsizetype sheetPosition = out.position() + 4;
    Data entry;
    entry.u32(0).u8(0).u8(0).shortString(sheet.name());
    out.record(BOUNDSHEET, entry);
    strings.write(out);
    out.record(EOFRecord, QByteArray());
    return sheetPosition;
}

void writeCells(Stream& out, const XlsSheet& sheet, SharedStrings& strings)
{
    for (int r = 0; r < sheet.rowCount(); ++r) {
        const QList<XlsSheet::Cell>& row = sheet.row(r);
        for (int c = 0; c < row.size(); ++c) {
            const XlsSheet::Cell& cell = row.at(c);
            if (cell.kind == XlsSheet::Cell::Kind::Empty)
                continue;
            Data d;
            d.u16(quint16(r)).u16(quint16(c)).u16(cellFormatOf(cell.style));
            if (cell.kind == XlsSheet::Cell::Kind::Text) {
                d.u32(strings.indexOf(cell.text));
                out.record(LABELSST, d);
            } else {
                d.f64(cell.number);
                out.record(NUMBER, d);
            }
        }
    }
}

Stream worksheet(const XlsSheet& sheet, SharedStrings& strings)
{
    Stream out;
    out.record(BOF, bof(WorksheetSubstream));
    Data extent;
    extent.u32(0).u32(quint32(sheet.rowCount())).u16(0).u16(quint16(sheet.columnCount())).u16(0);
    out.record(DIMENSIONS, extent);
    for (int c = 0; c < sheet.columnCount(); ++c) {
        if (const int width = sheet.columnWidth(c); width > 0) {
            Data info;
            info.u16(quint16(c))
                .u16(quint16(c))
                .u16(quint16(std::min(width, 255) * 256))
                .u16(DefaultCellXf)
                .u16(0)
                .u16(0);
            out.record(COLINFO, info);
        }
    }
    writeCells(out, sheet, strings);
    Data window;
    // Grid lines, headings, zeros shown; the sheet selected and active.
    window.u16(0x06B6).u16(0).u16(0).u32(0x40).u16(0).u16(0).u32(0);
    out.record(WINDOW2, window);
    out.record(EOFRecord, QByteArray());
    return out;
}

} // namespace Biff8

XlsSheet::XlsSheet(const QString& name)
    : m_name(name)
{
}

XlsSheet::Cell* XlsSheet::cell(int row, int column)
{
    if (row < 0 || column < 0 || row >= MaxRows || column >= MaxColumns)
        return nullptr;
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    QList<Cell>& cells = m_rows[row];
    if (column >= cells.size())
        cells.resize(column + 1);
    m_columns = std::max(m_columns, column + 1);
    return &cells[column];
}

void XlsSheet::setText(int row, int column, const QString& text, Style style)
{
    if (text.isEmpty())
        return;
    if (Cell* c = cell(row, column)) {
        c->kind = Cell::Kind::Text;
        c->text = text.left(MaxTextLength);
        c->style = style;
    }
}

void XlsSheet::setNumber(int row, int column, double value, Style style)
{
    if (Cell* c = cell(row, column)) {
        c->kind = Cell::Kind::Number;
        c->number = value;
        c->style = style;
    }
}

void XlsSheet::setColumnWidth(int column, int characters)
{
    if (column < 0 || column >= MaxColumns)
        return;
    if (column >= m_widths.size())
        m_widths.resize(column + 1);
    m_widths[column] = characters;
}

QByteArray XlsWriter::WorkbookStream(const XlsSheet& sheet)
{
    // The sheet's records come first, so the shared strings it uses are
    // known when the globals are written before it.
    Biff8::SharedStrings strings;
    Biff8::Stream sheetRecords = Biff8::worksheet(sheet, strings);
    Biff8::Stream out;
    const qsizetype sheetEntry = Biff8::writeGlobals(out, sheet, strings);
    out.patchU32(sheetEntry, quint32(out.position()));
    out.bytes().append(sheetRecords.bytes());
    out.padTo(Biff8::MinimumStreamSize);
    return out.bytes();
}

QByteArray XlsWriter::WorkbookFile(const XlsSheet& sheet, QString* error)
{
    return CompoundFile::Build({{QStringLiteral("Workbook"), WorkbookStream(sheet)}}, error);
}

bool XlsWriter::Write(const QString& path, const XlsSheet& sheet, QString* error)
{
    const QByteArray file = WorkbookFile(sheet, error);
    return !file.isEmpty() && WriteWholeFile(path, file, error);
}
