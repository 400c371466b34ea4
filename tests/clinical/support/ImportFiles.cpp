/*
 * Writes import input files for tests. WriteXls turns the sheets into JSON in a temporary file and
 * runs a Python script that writes the workbook with xlwt. WriteText encodes text, adding a
 * byte-order mark for two of its encodings, and hands the bytes to WriteBytes.
 */
#include "ImportFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QtDebug>

namespace ImportFiles {

bool WriteXls(const QString& path, const QList<QList<QVariantList>>& sheets)
{
    QJsonArray book;
    for (const QList<QVariantList>& sheet : sheets) {
        QJsonArray rows;
        for (const QVariantList& row : sheet)
            rows.append(QJsonArray::fromVariantList(row));
        book.append(rows);
    }
    // The temporary file stays open and on disk until this function returns, which is after Python
    // has read it.
    QTemporaryFile data;
    if (!data.open())
        return false;
    data.write(QJsonDocument(book).toJson());
    // The data is flushed so the separate process sees the whole JSON file.
    data.flush();
    // Sheets are named Lapa1, Lapa2 and so on. Invalid QVariant cells become JSON null and are
    // left blank.
    static const char* const script = R"(import json, sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
for n, rows in enumerate(json.load(open(sys.argv[2], encoding='utf-8'))):
    sheet = book.add_sheet('Lapa%d' % (n + 1))
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value is not None:
                sheet.write(r, c, value)
book.save(sys.argv[1])
)";
    QProcess python;
    // Debian's interpreter, which sees python3-xlwt.
    python.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QString::fromLatin1(script), path, data.fileName()});
    // A process that failed to start or ran past 60 seconds also makes waitForFinished return
    // false.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << "xlwt:" << python.readAllStandardError();
        return false;
    }
    return true;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // This is true only if the file opened, was emptied, and every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool WriteText(const QString& path, const QString& text, const QString& encoding)
{
    QByteArray bytes;
    if (encoding == QLatin1String("utf-8")) {
        bytes = text.toUtf8();
    } else if (encoding == QLatin1String("utf-8-bom")) {
        // EF BB BF is the UTF-8 byte-order mark.
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
    } else if (encoding == QLatin1String("utf-16le-bom")) {
        QStringEncoder utf16(QStringConverter::Utf16LE);
        // FF FE is the little-endian UTF-16 byte-order mark.
        bytes = "\xFF\xFE" + QByteArray(utf16(text));
    } else {
        // Any other name goes to QStringEncoder as given. If the encoder reports an error, no file
        // is written.
        QStringEncoder baltic(qPrintable(encoding));
        bytes = baltic(text);
        if (baltic.hasError())
            return false;
    }
    return WriteBytes(path, bytes);
}

} // namespace ImportFiles
