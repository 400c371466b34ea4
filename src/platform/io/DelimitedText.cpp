/*
 * Turns a file's bytes into rows of fields: DecodeText picks the encoding from a byte-order mark,
 * else strict UTF-8, else Windows-1257, and refuses text that looks binary. DetectDelimiter scores
 * each candidate by how many of the first lines split into the same field count. Parse then walks
 * the text once, copying unquoted stretches in runs, and Read chains opening the file, DecodeText
 * and Parse, so every failure surfaces as ESheetFormat.
 */
#include "platform/io/DelimitedText.h"

#include "platform/io/XlsReader.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace {

// How many non-empty lines fieldCounts samples per candidate.
constexpr int DelimiterSampleLines = 50;

// Any NUL means binary at once; otherwise it needs more than four other control characters and
// more than one per hundred characters, so 5 controls in 10000 characters (500 < 10000) still
// count as text.
bool looksBinary(const QString& text)
{
    qsizetype controls = 0;
    for (const QChar c : text) {
        if (c.isNull())
            return true;
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
            ++controls;
    }
    // A stray form feed or end-of-file mark is still text.
    return controls > 4 && controls * 100 > text.size();
}

// The number of fields each of the first lines splits into, quotes honoured.
QList<int> fieldCounts(const QString& text, QChar delimiter)
{
    // Line breaks inside quotes do not end a line, and a doubled quote toggles twice and so leaves
    // the state as it was.
    QList<int> counts;
    int fields = 1;
    bool quoted = false;
    bool lineHasText = false;
    for (qsizetype i = 0; i < text.size() && counts.size() < DelimiterSampleLines; ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            // Empty lines, including the gap a CR LF pair would otherwise leave, add no count.
            if (lineHasText)
                counts.append(fields);
            fields = 1;
            lineHasText = false;
            continue;
        } else if (!quoted && c == delimiter) {
            ++fields;
        }
        lineHasText = true;
    }
    if (lineHasText && counts.size() < DelimiterSampleLines)
        counts.append(fields);
    return counts;
}

// How many of the lines share the most common field count above one.
int evenness(const QList<int>& counts)
{
    // Counts of one are skipped, so a candidate that never splits scores 0; counts {3,3,2,3,1}
    // score 3.
    QHash<int, int> lines;
    int best = 0;
    for (int n : counts) {
        if (n > 1)
            best = qMax(best, ++lines[n]);
    }
    return best;
}

} // namespace

namespace DelimitedText {

QString DecodeText(const QByteArray& bytes)
{
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = utf16(bytes.mid(2));
    } else {
        // Stateless decodes the whole buffer in one call, so an incomplete sequence at its end is
        // not held back as pending state.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = utf8(bytes);
        if (utf8.hasError()) {
            QStringDecoder baltic("windows-1257");
            text = baltic(bytes);
        }
    }
    if (looksBinary(text))
        throw ESheetFormat(QStringLiteral("not a text file"));
    return text;
}

QChar DetectDelimiter(const QString& text)
{
    QChar chosen;
    int best = 0;
    // Only a strictly higher score replaces the choice, so a tie keeps the earlier candidate, and
    // all-zero scores leave the null QChar.
    for (const QChar candidate : AutoCandidates) {
        const int score = evenness(fieldCounts(text, candidate));
        if (score > best) {
            best = score;
            chosen = candidate;
        }
    }
    return chosen;
}

QList<QStringList> Parse(const QString& text, QChar delimiter, int maxColumns)
{
    // If detection also returns null, the delimiter branch below never fires and each line becomes
    // a single field.
    if (delimiter.isNull())
        delimiter = DetectDelimiter(text);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    // Unquoted text is taken a run at a time rather than a character at a
    // time: a file of ten thousand patients reads in a few milliseconds.
    qsizetype runStart = -1;
    bool quoted = false;
    bool fieldStarted = false; // the line has something, even an empty field
    const QStringView all(text);
    // Flushes the pending run [runStart, at) into field; runStart -1 means no run is open.
    const auto endRun = [&](qsizetype at) {
        if (runStart >= 0)
            field.append(all.mid(runStart, at - runStart));
        runStart = -1;
    };
    const auto endField = [&](qsizetype at) {
        endRun(at);
        // Fields past maxColumns are still read to their end but dropped.
        if (row.size() < maxColumns)
            row.append(field);
        field = QString();
    };
    const auto endRow = [&](qsizetype at) {
        endField(at);
        const qsizetype width = row.size();
        rows.append(std::move(row));
        row = QStringList();
        // The next row will likely have the same width.
        row.reserve(width);
        fieldStarted = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                endRun(i);
                // A doubled quote inside quotes yields one literal quote and stays quoted.
                if (i + 1 < n && text[i + 1] == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (runStart < 0) {
                runStart = i;
            }
            continue;
        }
        // A quote opens quoting only at a field's start; inside unquoted text it is kept as an
        // ordinary character.
        if (c == u'"' && field.isEmpty() && runStart < 0) {
            quoted = true;
            fieldStarted = true;
        } else if (!delimiter.isNull() && c == delimiter) {
            endField(i);
            fieldStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            // An empty line still yields a row holding one empty field.
            endRow(i);
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else {
            if (runStart < 0)
                runStart = i;
            fieldStarted = true;
        }
    }
    endRun(n);
    // A last line without a line break is kept, while a trailing break adds no extra row because
    // endRow reset fieldStarted.
    if (fieldStarted || !field.isEmpty())
        endRow(n);
    return rows;
}

QList<QStringList> Read(const QString& path, QChar delimiter, int maxColumns)
{
    QFile file(path);
    // A file that cannot be opened is reported as ESheetFormat with the system's reason.
    if (!file.open(QIODevice::ReadOnly))
        throw ESheetFormat(file.errorString());
    return Parse(DecodeText(file.readAll()), delimiter, maxColumns);
}

} // namespace DelimitedText
