/*
 * Builds the CSV text field by field and line by line, then encodes the whole text at once and
 * hands it to WriteWholeFile.
 */
#include "platform/io/CsvWriter.h"

#include "platform/io/WholeFile.h"

#include <QStringEncoder>

QString CsvWriter::Field(const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("\"\"");
    // A field without any of these characters goes out unchanged, so abc stays abc, while a"b
    // becomes "a""b".
    const bool quoted = value.contains(u',') || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r');
    if (!quoted)
        return value;
    QString inner = value;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString CsvWriter::Line(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        line += Field(fields.at(i));
    }
    return line + QStringLiteral("\r\n");
}

QByteArray CsvWriter::Encode(const QList<QStringList>& rows, const char* codePage)
{
    QString text;
    for (const QStringList& row : rows)
        text += Line(row);
    QStringEncoder encoder(codePage);
    // When Qt does not know the code page's name, the text falls back to UTF-8 instead of failing.
    if (!encoder.isValid())
        return text.toUtf8();
    return encoder.encode(text);
}

bool CsvWriter::Write(const QString& path, const QList<QStringList>& rows, const char* codePage, QString* error)
{
    return WriteWholeFile(path, Encode(rows, codePage), error);
}
