/*
 * Reads back a workbook or CSV file the program wrote, using Python rather than the program's own
 * code. runDump starts one of the dump scripts from the test source folder under /usr/bin/python3
 * and parses its standard output as one JSON object; readXls and readCsv copy that object's fields
 * into plain structs. Any key the script leaves out reads as empty or 0, so a failed run yields
 * only an Error and no sheets or rows.
 */
#include "testsupport/SheetReadBack.h"

#include "testsupport/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace TestSupport {

namespace {

// Runs one of the dump scripts beside this file; its JSON, or an object
// with "error" when it did not run.
QJsonObject runDump(const char* script, const QStringList& arguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        QStringList{QDir(testSourceDir()).filePath(QStringLiteral("testsupport/") + QLatin1String(script))}
            + arguments);
    // The result of the wait is not looked at: after at most a minute, whatever the script has
    // printed is parsed.
    python.waitForFinished(60000);
    const QJsonObject result = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // Any non-empty object is returned as it is, including one in which the script reported its
    // own "error". Empty or unparsable output falls back to standard error, or to the fixed text
    // when Python wrote nothing there either.
    if (!result.isEmpty())
        return result;
    const QString failure = QString::fromUtf8(python.readAllStandardError());
    return QJsonObject{{QStringLiteral("error"), failure.isEmpty() ? QStringLiteral("python did not run") : failure}};
}

} // namespace

XlsCellView XlsSheetView::cell(int row, int column) const
{
    // Both the row count and the length of that row are checked, so a short row, or an index past
    // Rows or Columns, gives an "empty" cell with a null value instead of reading out of range.
    if (row < 0 || row >= Cells.size() || column < 0 || column >= Cells[row].size())
        return {QStringLiteral("empty"), QString(), QString()};
    return Cells[row][column];
}

XlsReadBack readXls(const QString& path)
{
    const QJsonObject all = runDump("xlsdump.py", {path});
    XlsReadBack back;
    back.Error = all.value(QStringLiteral("error")).toString();
    for (const QJsonValue& s : all.value(QStringLiteral("sheets")).toArray()) {
        const QJsonObject o = s.toObject();
        XlsSheetView sheet;
        sheet.Name = o.value(QStringLiteral("name")).toString();
        sheet.Rows = o.value(QStringLiteral("nrows")).toInt();
        sheet.Columns = o.value(QStringLiteral("ncols")).toInt();
        for (const QJsonValue& r : o.value(QStringLiteral("cells")).toArray()) {
            QList<XlsCellView> cells;
            for (const QJsonValue& c : r.toArray()) {
                const QJsonObject cell = c.toObject();
                // JSON numbers come through toVariant as double and strings as QString.
                cells.append({cell.value(QStringLiteral("type")).toString(),
                    cell.value(QStringLiteral("value")).toVariant(), cell.value(QStringLiteral("format")).toString()});
            }
            sheet.Cells.append(cells);
        }
        back.Sheets.append(sheet);
    }
    return back;
}

CsvReadBack readCsv(const QString& path, const QString& encoding)
{
    const QJsonObject all = runDump("csvdump.py", {path, encoding});
    CsvReadBack back;
    back.Error = all.value(QStringLiteral("error")).toString();
    for (const QJsonValue& r : all.value(QStringLiteral("rows")).toArray()) {
        QStringList fields;
        for (const QJsonValue& f : r.toArray())
            fields.append(f.toString());
        back.Rows.append(fields);
    }
    back.CrLfCount = all.value(QStringLiteral("crlf")).toInt();
    back.BareLineFeeds = all.value(QStringLiteral("bare_lf")).toInt();
    return back;
}

} // namespace TestSupport
