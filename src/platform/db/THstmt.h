#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class THdbc;

// A statement on a connection: set the SQL, bind, execute, fetch, read
// columns by 1-based number or by name. NULL reads as 0, empty text or an
// invalid date. The result is read whole at Execute, so a statement never
// holds the database locked between calls. Each statement belongs to the
// routine that made it; one-off statements go through Sql::Scalar, Rows and
// Exec (OneOffSql.h), each on a statement of its own. A missing column or
// parameter value throws EDataMisuse, a database failure EODBC.
class THstmt : public QObject {
    Q_OBJECT
public:
    explicit THstmt(THdbc* hdbc, QObject* parent = nullptr);
    ~THstmt() override;

    THdbc* Hdbc() const { return m_hdbc; }

    QString SQL() const { return m_sql; }
    // Ends the previous result and forgets the bound values.
    void SetSQL(const QString& sql);

    // ":name" placeholders, name case ignored; "?" placeholders by their
    // 1-based position among the "?" of the text.
    void BindParam(const QString& name, const QVariant& value);
    void BindParam(int index, const QVariant& value);

    // Connects first when needed. Throws EODBC.
    void Execute();
    // Moves to the next row; false when there is none.
    bool Fetch();
    void Close();

    int ColCount() const;
    QString ColName(int column) const;

    QVariant ColValue(int column) const;
    bool ColIsNull(int column) const;
    QString ColString(int column) const;
    int ColInteger(int column) const;
    qint64 ColInt64(int column) const;
    double ColDouble(int column) const;
    QDate ColDate(int column) const;
    QDateTime ColDateTime(int column) const;

    QVariant ColValue(const QString& name) const;
    bool ColIsNull(const QString& name) const;
    QString ColString(const QString& name) const;
    int ColInteger(const QString& name) const;
    qint64 ColInt64(const QString& name) const;
    double ColDouble(const QString& name) const;
    QDate ColDate(const QString& name) const;
    QDateTime ColDateTime(const QString& name) const;

    qint64 RowsAffected() const { return m_rowsAffected; }
    // The key the last INSERT gave its row.
    qint64 LastInsertId() const { return m_lastInsertId; }

private:
    int columnIndex(const QString& name) const;
    void release();

    THdbc* m_hdbc;
    QString m_sql;
    QMap<QString, QVariant> m_named;  // lower-case name -> value
    QMap<int, QVariant> m_positional; // 1-based index -> value
    QSqlRecord m_record;
    QList<QVariantList> m_rows;
    qsizetype m_next = 0;
    bool m_onRow = false;
    qint64 m_rowsAffected = 0;
    qint64 m_lastInsertId = 0;
};
