/*
 * Writes a Visual FoxPro free table. The constructor fixes each field's offset, the null-flag
 * bytes and the header length. Open starts the buffer with a header whose record count is zero,
 * and Append lays each row into one reused record and adds it to the buffer. Finish adds the end
 * mark, patches the count and commits the file.
 */
#include "platform/io/DbfWriter.h"

#include "platform/io/PatientFileMode.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QtEndian>
#include <cerrno>
#include <cstring>

namespace {

constexpr unsigned char VisualFoxProTable = 0x30;
constexpr int DbfHeaderSize = 32;
constexpr int DbfDescriptorSize = 32;
// Visual FoxPro keeps room for the path of a database container after the
// descriptors; a free table leaves it empty.
constexpr int DbfBacklinkSize = 263;
constexpr char DbfHeaderEnd = 0x0D;
constexpr char DbfFileEnd = 0x1A;
constexpr unsigned char DbfSystemField = 0x01;
constexpr unsigned char DbfNullableField = 0x02;
constexpr unsigned char DbfBinaryField = 0x04;
constexpr int DbfFlushSize = 256 * 1024;

int fixedLength(char type, int length)
{
    switch (type) {
    case 'I':
        return 4;
    case 'D':
    case 'T':
        return 8;
    default:
        return length;
    }
}

void putLittle32(char* at, qint32 value)
{
    qToLittleEndian<qint32>(value, at);
}

// Why the file failed: its own words, or the system's when a failure found
// only on closing left it with none ("Unknown error").
QString failureText(const QFileDevice& file, int systemError)
{
    const QString text = file.errorString();
    if (systemError == 0 || text != QCoreApplication::translate("QIODevice", "Unknown error"))
        return text;
    return qt_error_string(systemError);
}

} // namespace

DbfWriter::DbfWriter(const QString& path, const QList<Field>& fields, const char* codePage, unsigned char codePageMark)
    : m_file(path)
    , m_fields(fields)
    , m_codePageMark(codePageMark)
    , m_toCodePage(0x10000, 0)
{
    // A table of the code page's 256 characters, so that a value is turned
    // into bytes without a converter call per value.
    QStringDecoder decoder(codePage);
    // Byte 0 is skipped, so a zero entry means "no byte". Characters that decode to anything but
    // one UTF-16 unit, or to the replacement character, stay unmapped.
    for (int byte = 1; byte < 256; ++byte) {
        const char c = char(byte);
        const QString decoded = decoder.decode(QByteArrayView(&c, 1));
        if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
            m_toCodePage[decoded.at(0).unicode()] = static_cast<unsigned char>(byte);
    }
    int nullable = 0;
    for (Field& field : m_fields) {
        field.Length = fixedLength(field.Type, field.Length);
        m_offsets.append(m_recordLength);
        m_recordLength += field.Length;
        m_nullBits.append(field.Nullable ? nullable++ : -1);
    }
    if (nullable > 0) {
        // One byte for every eight nullable fields, rounded up: 9 nullable fields take 2 bytes,
        // and the ninth uses bit 0 of the second.
        m_nullFlagsLength = (nullable + 7) / 8;
        m_nullFlagsOffset = m_recordLength;
        m_recordLength += m_nullFlagsLength;
    }
    // _NullFlags has a descriptor of its own. Three fields with one nullable give 32 + 32*4 + 1 +
    // 263 = 424 bytes, the 1 being the header-end mark.
    const int descriptors = int(m_fields.size()) + (nullable > 0 ? 1 : 0);
    m_headerLength = DbfHeaderSize + DbfDescriptorSize * descriptors + 1 + DbfBacklinkSize;
    m_record.resize(m_recordLength);
}

DbfWriter::~DbfWriter() = default;

QByteArray DbfWriter::header() const
{
    QByteArray bytes(m_headerLength, '\0');
    char* h = bytes.data();
    const QDate today = QDate::currentDate();
    h[0] = char(VisualFoxProTable);
    h[1] = char(today.year() - 1900);
    h[2] = char(today.month());
    h[3] = char(today.day());
    // Zero when called from Open; Finish overwrites these four bytes once every record is counted.
    putLittle32(h + 4, m_count);
    qToLittleEndian<quint16>(quint16(m_headerLength), h + 8);
    qToLittleEndian<quint16>(quint16(m_recordLength), h + 10);
    h[29] = char(m_codePageMark);

    char* d = h + DbfHeaderSize;
    const auto describe
        = [&d](const QByteArray& name, char type, int offset, int length, int decimals, unsigned char flags) {
              // The buffer is zero-filled, so a short name ends in a zero within its slot and a
              // longer one is cut to 10 bytes.
              std::memcpy(d, name.constData(), size_t(std::min<qsizetype>(name.size(), 10)));
              d[11] = type;
              putLittle32(d + 12, offset);
              d[16] = char(length);
              d[17] = char(decimals);
              d[18] = char(flags);
              d += DbfDescriptorSize;
          };
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        describe(f.Name.toLatin1().toUpper(), f.Type, m_offsets[i], f.Length, f.Decimals,
            f.Nullable ? DbfNullableField : 0);
    }
    if (m_nullFlagsLength > 0)
        describe("_NullFlags", '0', m_nullFlagsOffset, m_nullFlagsLength, 0, DbfSystemField | DbfBinaryField);
    *d = DbfHeaderEnd;
    return bytes;
}

bool DbfWriter::Open()
{
    m_count = 0;
    m_failed = false;
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_error = failureText(m_file, errno);
        return false;
    }
    // The tables hold patients' names and codes.
    LimitToGroup(m_file.handle());
    m_buffer = header();
    return true;
}

void DbfWriter::putText(char* at, int length, const QString& text)
{
    // Only as many UTF-16 units as the field holds are written, and the rest keeps Append's
    // spaces. A unit the table has no byte for, each surrogate half included, becomes '?'.
    const int used = int(std::min<qsizetype>(text.size(), length));
    const ushort* units = text.utf16();
    for (int i = 0; i < used; ++i) {
        const unsigned char byte = m_toCodePage[units[i]];
        at[i] = byte ? char(byte) : '?';
    }
}

void DbfWriter::putValue(char* at, const Field& field, const QVariant& value)
{
    switch (field.Type) {
    case 'I':
        putLittle32(at, value.toInt());
        return;
    case 'D': {
        const QDate date = value.toDate();
        if (date.isValid()) {
            // Digits go from the last place backward, so year*10000+month*100+day comes out as
            // eight digits YYYYMMDD.
            int ymd = date.year() * 10000 + date.month() * 100 + date.day();
            for (int i = 7; i >= 0; --i, ymd /= 10)
                at[i] = char('0' + ymd % 10);
        }
        return;
    }
    case 'T': {
        const QDateTime stamp = value.toDateTime();
        if (stamp.isValid()) {
            // Julian day number, then milliseconds since midnight, each a little-endian 32-bit
            // word. An invalid stamp leaves the zeros Append wrote.
            putLittle32(at, qint32(stamp.date().toJulianDay()));
            putLittle32(at + 4, stamp.time().msecsSinceStartOfDay());
        }
        return;
    }
    case 'N': {
        // With Length 5 and Decimals 2, the value 3.14159 gives "3.14", written after one space.
        // The value 1234.5 gives "1234.50", seven bytes, so the field becomes "*****".
        const QByteArray digits = field.Decimals > 0 ? QByteArray::number(value.toDouble(), 'f', field.Decimals)
                                                     : QByteArray::number(value.toLongLong());
        if (digits.size() > field.Length)
            std::memset(at, '*', size_t(field.Length)); // as the format marks a number too wide
        else
            std::memcpy(at + field.Length - digits.size(), digits.constData(), size_t(digits.size()));
        return;
    }
    default:
        putText(at, field.Length, value.toString());
        return;
    }
}

void DbfWriter::Append(const QVariantList& values)
{
    char* r = m_record.data();
    std::memset(r, ' ', size_t(m_recordLength));
    if (m_nullFlagsLength > 0)
        std::memset(r + m_nullFlagsOffset, 0, size_t(m_nullFlagsLength));
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field& field = m_fields[i];
        char* at = r + m_offsets[i];
        if (field.Type == 'I' || field.Type == 'T')
            std::memset(at, 0, size_t(field.Length));
        // Values missing at the end of the list count as null; a null in a field that is not
        // nullable just leaves it blank.
        const QVariant value = i < values.size() ? values[i] : QVariant();
        if (value.isNull()) {
            if (m_nullBits[i] >= 0) {
                char& flags = r[m_nullFlagsOffset + m_nullBits[i] / 8];
                flags = char(flags | (1 << (m_nullBits[i] % 8)));
            }
            continue;
        }
        putValue(at, field, value);
    }
    m_buffer.append(m_record);
    ++m_count;
    if (m_buffer.size() >= DbfFlushSize)
        flush();
}

bool DbfWriter::flush()
{
    // After the first failure the buffer is still cleared so memory does not grow, and m_error
    // keeps the first error.
    if (!m_failed && m_file.write(m_buffer) != m_buffer.size()) {
        m_failed = true;
        m_error = failureText(m_file, errno);
    }
    m_buffer.clear();
    return !m_failed;
}

bool DbfWriter::Finish()
{
    m_buffer.append(DbfFileEnd);
    bool ok = flush();
    // The record count stands in the header, known only now.
    char count[4];
    putLittle32(count, m_count);
    // Skipped once a write has failed. Seeking to byte 4 rewrites only the count.
    if (ok && !(m_file.seek(4) && m_file.write(count, 4) == 4)) {
        m_error = failureText(m_file, errno);
        ok = false;
    }
    // Only a complete table takes its name; one cut short leaves nothing.
    if (!ok) {
        // After cancelWriting, commit discards what was written, so the path keeps whatever it
        // held before.
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    if (!m_file.commit()) {
        m_error = failureText(m_file, errno);
        return false;
    }
    return true;
}
