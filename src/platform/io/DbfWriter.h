#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringEncoder>

#include <QVariant>
#include <vector>

// Writes a Visual FoxPro free table (.DBF, table type 0x30): the header,
// the field descriptors with their "can store NULL" flags, the hidden
// _NullFlags field when any field is nullable, the records and the end
// marker. Text is written in one code page (Windows-1257 by default, marked
// in the header) and cut at the column width.
//
// Field types: 'C' character of Length bytes, blank padded; 'N' numeric of
// Length characters with Decimals decimals, right-aligned; 'I' 32-bit
// integer; 'D' date (yyyymmdd); 'T' date-time (Julian day and milliseconds).
// A NULL value in a nullable field sets its bit in _NullFlags; a NULL in a
// field that is not nullable is written as the field's empty value (blanks,
// 0, no date).
class DbfWriter {
public:
    struct Field {
        QString Name; // at most 10 characters (longer names are cut)
        char Type = 'C';
        int Length = 0; // ignored for I, D and T (4, 8, 8)
        int Decimals = 0;
        bool Nullable = false;
    };

    // The code page marks of the header byte 29.
    static constexpr unsigned char Windows1257Mark = 0xCC;

    DbfWriter(const QString& path, const QList<Field>& fields, const char* codePage = "windows-1257",
        unsigned char codePageMark = Windows1257Mark);
    ~DbfWriter();
    DbfWriter(const DbfWriter&) = delete;
    DbfWriter& operator=(const DbfWriter&) = delete;

    // Starts the table beside its place (a file of its own in the same
    // folder); false with ErrorString() when it cannot be written there.
    bool Open();
    // One record, one value per field in field order (missing values NULL).
    // Ints, texts, dates and date-times as their QVariant types.
    void Append(const QVariantList& values);
    // Writes the record count and the end marker and only then puts the
    // table in place of any file of its name. A table that could not be
    // written whole, or that is never finished (the writer destroyed
    // first), leaves no file at all.
    bool Finish();

    QString ErrorString() const { return m_error; }
    int RecordLength() const { return m_recordLength; }
    int HeaderLength() const { return m_headerLength; }
    int RecordCount() const { return m_count; }

    // The fields as written: lengths of the fixed-size types filled in.
    const QList<Field>& Fields() const { return m_fields; }

private:
    QByteArray header() const;
    void putValue(char* at, const Field& field, const QVariant& value);
    void putText(char* at, int length, const QString& text);
    bool flush();

    QSaveFile m_file;
    QList<Field> m_fields;
    QList<int> m_offsets;  // each field's place in the record
    QList<int> m_nullBits; // each field's bit in _NullFlags; -1 when not nullable
    int m_nullFlagsOffset = -1;
    int m_nullFlagsLength = 0;
    int m_recordLength = 1;
    int m_headerLength = 0;
    int m_count = 0;
    unsigned char m_codePageMark;
    // Each UTF-16 unit's byte in the code page; 0 where it has none.
    std::vector<unsigned char> m_toCodePage;
    QByteArray m_buffer;
    QByteArray m_record;
    QString m_error;
    bool m_failed = false;
};
