/*
 * Catches a SQLite file that is shorter than its header says, which means part of it was lost. The
 * returned Latvian message names the file. Empty text means no problem was found, the file could
 * not be opened, or its header gives no size that can be relied on.
 */
#include "platform/db/SqliteFileCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int SqliteHeaderSize = 100;
const QByteArray SqliteMagic("SQLite format 3\0", 16);

// Reads `width` bytes as one big-endian number: the bytes 0x10 0x00 give 4096.
quint32 bigEndian(const QByteArray& bytes, int offset, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

// The size the header declares, or -1 when it declares none that can be
// trusted (a writer older than SQLite 3.7 leaves the count stale; the two
// change counters then differ).
qint64 declaredSize(const QByteArray& header)
{
    if (header.size() < SqliteHeaderSize || !header.startsWith(SqliteMagic))
        return -1;
    const quint32 pageField = bigEndian(header, 16, 2);
    // The two-byte field cannot hold 65536, so the value 1 stands for it.
    const qint64 pageSize = pageField == 1 ? 65536 : pageField;
    const quint32 pages = bigEndian(header, 28, 4);
    const bool countValid = bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    if (pageSize < 512 || pages == 0 || !countValid)
        return -1;
    // A page size of 4096 and 10 pages give 40960 expected bytes.
    return pageSize * pages;
}

} // namespace

QString SqliteFileProblem(const QString& path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.isDir())
        return QStringLiteral("Datubāzes datnes vietā \"%1\" ir direktorija, nevis datne.").arg(shown);
    QFile file(path);
    // A file that cannot be read is not reported here.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 expected = declaredSize(file.read(SqliteHeaderSize));
    // The file passes when it is at least as long as the header declares, or when the header
    // declares no size.
    if (expected < 0 || info.size() >= expected)
        return QString();
    return QStringLiteral("Datubāzes datne \"%1\" ir bojāta: tā ir īsāka (%2 baiti), nekā norāda tās galvene "
                          "(%3 baiti), un daļa ierakstu tajā ir zudusi. Datne netika atvērta; atjaunojiet to "
                          "no rezerves kopijas.")
        .arg(shown)
        .arg(info.size())
        .arg(expected);
}
