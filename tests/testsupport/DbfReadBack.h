#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace TestSupport {

// What one independent DBF reader saw in a table.
struct DbfReaderView {
    QString Error; // empty when the reader read the table
    struct Field {
        QString Name;
        QString Type;
        int Length = 0;
        int Decimals = 0;
        bool Nullable = false; // dbfread only
    };
    QList<Field> Fields;
    // One list per record, in field order: texts without trailing blanks,
    // dates "yyyy-MM-dd", date-times "yyyy-MM-dd hh:mm:ss", numbers as
    // numbers, NULL as an invalid variant (dbfread only).
    QList<QVariantList> Records;
    int Count = -1;
    int HeaderLength = -1; // dbfread only
    int RecordLength = -1; // dbfread only

    int column(const QString& name) const;
    QVariant value(int record, const QString& field) const;
};

struct DbfReadBack {
    DbfReaderView DbfRead; // python3-dbfread, NULLs decoded from _NullFlags
    DbfReaderView Dbf;     // python3-dbf
};

// Reads the table with both readers through Debian's /usr/bin/python3.
DbfReadBack readDbf(const QString& path);

} // namespace TestSupport
