#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QElapsedTimer>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QSqlQuery;
struct sqlite3_stmt;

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
    // Seconds a statement waits while another workstation holds the
    // database's lock; 0: the default wait. On the program's main thread
    // the wait shows the wait cursor and keeps the windows painted.
    int LoginTimeOut = 0;

    // Throws EODBC when the file is missing, cannot be opened or is not a
    // SQLite database; the message names the file.
    void Connect();
    // Closes every statement and data set on the connection first; an
    // edit still open in a data set is dropped, never posted.
    void Disconnect();
    bool Connected() const { return m_connected; }
    // True while Disconnect closes what runs on the connection.
    bool Disconnecting() const { return m_disconnecting; }

    // The value of one attribute ("DBQ", "SourceDB" ...), case ignored.
    QString Attribute(const QString& name) const;
    // The path of the "DBQ=" attribute.
    QString DatabaseFile() const;
    // The open database; connects first.
    QSqlDatabase Database();
    QString ConnectionName() const { return m_name; }

    // The exception for a failed Qt SQL call, with the duplicate-key code
    // mapped to EODBC::DuplicateKey.
    static EODBC ErrorFrom(const QSqlError& error);
    // Prepares the statement on the query, binds the values by position in
    // their stored form and runs it; a failure throws as ErrorFrom says.
    void ExecBound(QSqlQuery& query, const QString& sql, const QVariantList& values);
    // Runs the prepared query, or the SQL text on it; a failure throws as
    // ErrorFrom says.
    void Exec(QSqlQuery& query);
    void Exec(QSqlQuery& query, const QString& sql);
    // The first column of every row of a statement with its values bound
    // as ExecBound binds them, read straight from SQLite as Qt SQL would
    // give them: a list's keys, without a Qt row for each of its rows. A
    // failure throws as ErrorFrom says.
    QVariantList FirstColumn(const QString& sql, const QVariantList& values);
    // The same first column, in the order of the columns after it as
    // "ORDER BY ... COLLATE LV" orders them, one flag a column for a
    // descending one; rows that tie come in the order SQLite gave them.
    QVariantList FirstColumnInLatvianOrder(const QString& sql, const QVariantList& values,
        const QList<bool>& descending);

    // How long a statement waits for another workstation's lock now, in
    // milliseconds.
    int LockWaitMs() const;

    // Savepoint names for nested transactions on this connection.
    int NextSavepoint() { return ++m_savepoints; }
    // Whether a transaction is open on the connection; connects first.
    bool InTransaction();

signals:
    void aboutToDisconnect();

private:
    friend class TBriefLockWait;
    [[noreturn]] void fail(const QString& text);
    // SQLite's busy handler: true while the statement should wait on.
    static int busyHandler(void* self, int count);
    bool waitForLock(int count);
    // The statement that waited is done: the normal cursor again.
    void endLockWait();
    void paintWhileWaiting();
    template <typename Run>
    void run(QSqlQuery& query, Run&& statement);
    // Runs the statement straight on SQLite, `row` called at each row.
    void eachRow(const QString& sql, const QVariantList& values, const std::function<void(sqlite3_stmt*)>& row);

    QString m_name;
    bool m_connected = false;
    bool m_disconnecting = false;
    int m_savepoints = 0;
    int m_briefWaitMs = -1;       // 0 and more while a TBriefLockWait lives
    QElapsedTimer m_waiting;      // since the wait going on began
    qint64 m_eventsProcessed = 0; // when the windows were last painted, on that clock
    bool m_waitCursorShown = false;
    bool m_processingEvents = false;
};

// While it lives, statements on the connection wait only this long for
// another workstation's lock, show nothing while they wait, and then fail
// as busy (EODBC::IsBusy): for reads that may simply try again later.
// NoWaitMs fails at once: for what a keystroke reads.
class TBriefLockWait {
public:
    static constexpr int DefaultMs = 250;
    static constexpr int NoWaitMs = 0;
    explicit TBriefLockWait(THdbc* hdbc, int ms = DefaultMs);
    ~TBriefLockWait();
    TBriefLockWait(const TBriefLockWait&) = delete;
    TBriefLockWait& operator=(const TBriefLockWait&) = delete;

private:
    THdbc* m_hdbc;
    int m_previous;
};
