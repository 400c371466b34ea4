#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QVariant>

class THdbc;
class EODBC;
struct sqlite3_stmt;

// One INSERT run for many rows: prepared once, its "?" bound by position
// (1-based) for each row. A file of thousands of rows is written in the time
// the database itself needs; the general statement prepares and names its
// values anew each time. Run it inside a transaction.
class TBulkInsert {
public:
    // Throws EODBC when the statement cannot be prepared.
    TBulkInsert(THdbc* hdbc, const QString& sql);
    ~TBulkInsert();
    TBulkInsert(const TBulkInsert&) = delete;
    TBulkInsert& operator=(const TBulkInsert&) = delete;

    // Text, or NULL for an empty text.
    void BindText(int index, const QString& text);
    // Any value in its stored form (dates as the program stores them).
    void BindValue(int index, const QVariant& value);
    // Writes the row and clears the values. False when the database refused
    // it; Error() then tells why.
    bool Exec();
    // The last refusal, as THdbc::ErrorFrom would report it.
    EODBC Error() const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    // Each parameter's text, kept until the row is written, so that a row
    // costs no allocation once the buffers have grown.
    QList<QByteArray> m_texts;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    int m_code = 0;
    QString m_message;
};
