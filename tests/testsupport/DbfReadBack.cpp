/*
 * Runs a Python script that reads one DBF table with two independent readers and prints both
 * results as one JSON object, then turns each reader's part into a DbfReaderView of fields,
 * records and header figures. readDbf starts the script and waits, viewFrom converts one part, and
 * column and value look cells up by field name. When the script prints nothing usable, both views
 * carry its error output.
 */
#include "testsupport/DbfReadBack.h"

#include "testsupport/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace TestSupport {

namespace {

DbfReaderView viewFrom(const QJsonObject& part)
{
    DbfReaderView view;
    // A reader missing from the output gives an empty object here, so it shows as an error rather
    // than as an empty table that read fine.
    if (part.isEmpty()) {
        view.Error = QStringLiteral("no output");
        return view;
    }
    view.Error = part.value(QStringLiteral("error")).toString();
    for (const QJsonValue& f : part.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject o = f.toObject();
        view.Fields.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("type")).toString(),
            o.value(QStringLiteral("length")).toInt(), o.value(QStringLiteral("decimals")).toInt(),
            o.value(QStringLiteral("nullable")).toBool()});
    }
    for (const QJsonValue& r : part.value(QStringLiteral("records")).toArray()) {
        QVariantList values;
        for (const QJsonValue& v : r.toArray())
            values.append(v.isNull() ? QVariant() : v.toVariant());
        view.Records.append(values);
    }
    // A figure the reader did not give stays -1, as in the struct's defaults.
    view.Count = part.value(QStringLiteral("count")).toInt(-1);
    view.HeaderLength = part.value(QStringLiteral("header_length")).toInt(-1);
    view.RecordLength = part.value(QStringLiteral("record_length")).toInt(-1);
    return view;
}

} // namespace

int DbfReaderView::column(const QString& name) const
{
    // Case-insensitive, and the first matching field wins.
    for (int i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DbfReaderView::value(int record, const QString& field) const
{
    const int c = column(field);
    // A marker string rather than an invalid variant, because an invalid variant already means
    // NULL; a failed comparison then shows that the cell was absent.
    if (record < 0 || record >= Records.size() || c < 0 || c >= Records[record].size())
        return QStringLiteral("<missing>");
    return Records[record][c];
}

DbfReadBack readDbf(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        {QDir(testSourceDir()).filePath(QStringLiteral("testsupport/dbfdump.py")), path});
    // Waits at most a minute; whatever standard output exists by then is parsed.
    python.waitForFinished(60000);
    const QJsonObject all = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    DbfReadBack back{viewFrom(all.value(QStringLiteral("dbfread")).toObject()),
        viewFrom(all.value(QStringLiteral("dbf")).toObject())};
    // An empty top-level object overrides each view's "no output" with the script's error text, or
    // a fixed message when that is empty too.
    if (all.isEmpty()) {
        const QString failure = QString::fromUtf8(python.readAllStandardError());
        back.DbfRead.Error = back.Dbf.Error = failure.isEmpty() ? QStringLiteral("python did not run") : failure;
    }
    return back;
}

} // namespace TestSupport
