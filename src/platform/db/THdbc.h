#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQuery;

class QSqlError;
class EODBC;

// A database connection. Its attribute list names the file ("DBQ=path");
// it connects on first use and never creates a missing database.
class THdbc : public QObject {
    Q_OBJECT
public:
    explicit THdbc(QObject* parent = nullptr);
    ~THdbc() override;

    QString Driver;
    // Kept for the settings that supply it; SQLite files carry no password.
    QString Password;
    QStringList Attributes;
    int LoginTimeOut = 0; // seconds; 0: the default wait on a locked file

    // Throws EODBC when the file is missing, cannot be opened or is not a
    // SQLite database; the message names the file.
    void Connect();
    // Closes every statement and data set on the connection first.
    void Disconnect();
    bool Connected() const { return m_connected; }

    // The value of one attribute ("DBQ", "SourceDB" ...), case ignored.
    QString Attribute(const QString& name) const;
    // The path of the "DBQ=" attribute.
    QString DatabaseFile() const;
    // The open database; connects first.
    QSqlDatabase database();
    QString connectionName() const { return m_name; }

    // The exception for a failed Qt SQL call, with the duplicate-key code
    // mapped to EODBC::DuplicateKey.
    static EODBC ErrorFrom(const QSqlError& error);
    // Prepares the statement on the query, binds the values by position in
    // their stored form and runs it; a failure throws as ErrorFrom says.
    static void ExecBound(QSqlQuery& query, const QString& sql, const QVariantList& values);

    // Savepoint names for nested transactions on this connection.
    int nextSavepoint() { return ++m_savepoints; }
    // Whether a transaction is open on the connection; connects first.
    bool InTransaction();

signals:
    void aboutToDisconnect();

private:
    [[noreturn]] void fail(const QString& text);

    QString m_name;
    bool m_connected = false;
    int m_savepoints = 0;
};
