/*
 * Owns one named Qt SQLite connection to the file in the DBQ attribute and runs statements on it,
 * through QSqlQuery or straight on the SQLite handle. Connect checks the file, opens it
 * read-write, installs a busy handler and proves the file readable; Database() connects on demand.
 * Each statement path ends with endLockWait, resetting the wait clock and cursor. While a lock is
 * awaited the busy handler polls and repaints, and Database() refuses statements meanwhile.
 */
#include "platform/db/THdbc.h"

#include "platform/db/EDataMisuse.h"
#include "platform/db/EODBC.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/SqliteExtensions.h"
#include "platform/db/SqliteFileCheck.h"
#include "platform/db/TRowOrder.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

namespace {

// Used when LoginTimeOut is zero or negative and no TBriefLockWait is active.
constexpr int DefaultBusyTimeoutMs = 5000;
// How often a waiting statement looks at the lock again, and how long it
// waits before it shows the wait cursor and paints the windows again.
constexpr int LockPollMs = 10;
constexpr int PaintEveryMs = 100;

// While a statement waits, the windows are painted, but no timer acts: its
// tick comes again once the wait is over (a timer's event that is not
// delivered leaves the timer running).
class TimerPostponer : public QObject {
public:
    // Returning true swallows timer events only; all others, painting included, go through.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

// The wait cursor and painting need a GUI application and its own thread.
bool onGuiThread()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && QThread::currentThread() == QCoreApplication::instance()->thread();
}

int nextConnectionNumber()
{
    static int number = 0;
    return ++number;
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    return nullptr;
}

} // namespace

THdbc::THdbc(QObject* parent)
    : QObject(parent)
    , m_name(QStringLiteral("THdbc#%1").arg(nextConnectionNumber()))
{
}

THdbc::~THdbc()
{
    Disconnect();
}

// Attributes hold "NAME=value" entries; the first whose name matches without regard to case wins
// and its value is trimmed, so "dbq= shop.db " gives "shop.db". No match gives empty.
QString THdbc::Attribute(const QString& name) const
{
    const QString prefix = name + u'=';
    for (const QString& attribute : Attributes) {
        if (attribute.startsWith(prefix, Qt::CaseInsensitive))
            return attribute.mid(prefix.size()).trimmed();
    }
    return {};
}

QString THdbc::DatabaseFile() const
{
    return Attribute(QStringLiteral("DBQ"));
}

void THdbc::fail(const QString& text)
{
    throw EODBC::FromDriver(text);
}

void THdbc::Connect()
{
    if (m_connected)
        return;
    const QString file = DatabaseFile();
    if (file.isEmpty())
        fail(QStringLiteral("Datubāzes datne nav norādīta."));
    const QFileInfo info(file);
    if (!info.exists())
        fail(QStringLiteral("Datubāzes datne \"%1\" nav atrasta.").arg(info.absoluteFilePath()));
    // A damaged file is refused before anything reads or writes it.
    if (const QString problem = SqliteFileProblem(file); !problem.isEmpty())
        throw EODBC::FromDriver(problem, EODBC::DamagedFile);
    // Any other non-file that the check above let pass is refused here.
    if (!info.isFile())
        fail(QStringLiteral("Datubāzes datne \"%1\" nav atrasta.").arg(info.absoluteFilePath()));

    QString message;
    {
        // The db copy lives only in this block, so none remains when removeDatabase runs below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // mode=rw: a file removed since the check above is an error, never
        // an empty new database.
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(QStringLiteral("mode=rw"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        // Without the URI option the "mode=rw" query would be taken as part of the file name.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (!db.open()) {
            message = QStringLiteral("Datubāzi \"%1\" nevar atvērt: %2")
                          .arg(info.absoluteFilePath(), db.lastError().databaseText());
        } else if (sqlite3* handle = sqliteHandle(db)) {
            // The handler gets this object, which must outlive the SQLite connection; the
            // destructor's Disconnect closes it first.
            sqlite3_busy_handler(handle, &THdbc::busyHandler, this);
            RegisterSqliteExtensions(handle);
            QSqlQuery probe(db);
            // SQLite opens a file lazily, so a file that is not a database fails only at this
            // first read.
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                message = QStringLiteral("Datne \"%1\" nav SQLite datubāze (%2).")
                              .arg(info.absoluteFilePath(), probe.lastError().databaseText());
            }
            // The probe may itself have waited for a lock; this ends that wait.
            endLockWait();
        } else {
            message = QStringLiteral("Datubāzes draiveris nedod SQLite savienojumu.");
        }
        if (!message.isEmpty())
            db.close();
    }
    if (!message.isEmpty()) {
        // Removing the name lets a later Connect add it again.
        QSqlDatabase::removeDatabase(m_name);
        fail(message);
    }
    m_connected = true;
}

void THdbc::Disconnect()
{
    // m_disconnecting stops a listener of aboutToDisconnect from closing the connection under the
    // others; if a listener throws, the guard clears the flag and the connection stays open.
    if (!m_connected || m_disconnecting)
        return;
    {
        m_disconnecting = true;
        const auto done = qScopeGuard([this] { m_disconnecting = false; });
        emit aboutToDisconnect();
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_connected = false;
}

bool THdbc::InTransaction()
{
    sqlite3* handle = sqliteHandle(Database());
    return handle && sqlite3_get_autocommit(handle) == 0;
}

QSqlDatabase THdbc::Database()
{
    // A statement from the painting of a waiting statement's windows would
    // enter SQLite's connection in the middle of that statement.
    if (m_processingEvents)
        throw EODBC::FromDriver(QStringLiteral("Datubāze ir aizņemta."), SQLITE_BUSY);
    Connect();
    return QSqlDatabase::database(m_name, false);
}

template <typename Run>
void THdbc::run(QSqlQuery& query, Run&& statement)
{
    // Ends the lock wait whether the statement succeeds or throws.
    struct WaitEnd {
        THdbc* hdbc;
        ~WaitEnd() { hdbc->endLockWait(); }
    } end{this};
    if (!statement())
        throw ErrorFrom(query.lastError());
}

void THdbc::ExecBound(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    run(query, [&] {
        if (!query.prepare(sql))
            return false;
        // Values bind by position from 0, each in its stored form.
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, SqlDialect::ToStorage(values[i]));
        return query.exec();
    });
}

namespace {

// Binds one value in its stored form as Qt's SQLite driver does.
int bindStoredValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // A null variant binds SQL NULL whatever its type.
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with this local.
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    default: {
        const QString text = value.toString();
        // Bound as UTF-16 with a length in bytes: five characters give 10.
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

// A column's value as Qt's SQLite driver reads it.
QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
            sqlite3_column_bytes(statement, column));
    case SQLITE_NULL:
        // SQL NULL comes back as a null QString variant, as the driver gives it.
        return QVariant(QMetaType::fromType<QString>());
    default:
        // The byte count halves into characters: 10 bytes give 5.
        return QString(static_cast<const QChar*>(sqlite3_column_text16(statement, column)),
            sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar)));
    }
}

} // namespace

void THdbc::eachRow(const QString& sql, const QVariantList& values, const std::function<void(sqlite3_stmt*)>& row)
{
    // Database() connects on demand and throws while windows are painted during a lock wait.
    sqlite3* handle = sqliteHandle(Database());
    if (!handle)
        fail(QStringLiteral("Datubāzes draiveris nedod SQLite savienojumu."));
    struct Statement {
        sqlite3_stmt* s = nullptr;
        // Finalizes on every exit, thrown or not; finalizing null does nothing.
        ~Statement() { sqlite3_finalize(s); }
    } statement;
    struct WaitEnd {
        THdbc* hdbc;
        ~WaitEnd() { hdbc->endLockWait(); }
    } end{this};
    // Reads the handle's last error at the moment of each throw.
    const auto failure = [handle] {
        return EODBC::FromSqlite(QString::fromUtf8(sqlite3_errmsg(handle)), sqlite3_extended_errcode(handle));
    };
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement.s, nullptr) != SQLITE_OK)
        throw failure();
    // The counts must match exactly: a statement with three "?" and two values throws EDataMisuse.
    if (sqlite3_bind_parameter_count(statement.s) != values.size())
        throw EDataMisuse(QStringLiteral("Vaicājumam vajag %1 vērtības, dotas %2.")
                              .arg(sqlite3_bind_parameter_count(statement.s))
                              .arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        if (bindStoredValue(statement.s, i + 1, SqlDialect::ToStorage(values[i])) != SQLITE_OK)
            throw failure();
    int result = SQLITE_ROW;
    // The callback sees the statement on its current row; column pointers it reads last only until
    // the next step.
    while ((result = sqlite3_step(statement.s)) == SQLITE_ROW)
        row(statement.s);
    // Anything but SQLITE_DONE, such as a busy or constraint result, throws with the handle's
    // error.
    if (result != SQLITE_DONE)
        throw failure();
}

QVariantList THdbc::FirstColumn(const QString& sql, const QVariantList& values)
{
    QVariantList column;
    // Only column 0 is read; a query with no rows gives an empty list.
    eachRow(sql, values, [&](sqlite3_stmt* s) { column.append(columnValue(s, 0)); });
    return column;
}

namespace {

void addOrderTerm(TRowOrder& order, sqlite3_stmt* s, int column)
{
    // The column's own storage class picks the term, so no value is converted; text is passed as
    // UTF-8 bytes.
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        order.AddInteger(sqlite3_column_int64(s, column));
        break;
    case SQLITE_FLOAT:
        order.AddReal(sqlite3_column_double(s, column));
        break;
    case SQLITE_NULL:
        order.AddNull();
        break;
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
        order.AddBlob(QByteArrayView(bytes, sqlite3_column_bytes(s, column)));
        break;
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        order.AddText(QByteArrayView(text, sqlite3_column_bytes(s, column)));
        break;
    }
    }
}

} // namespace

namespace {

// A list's keys as they are read: whole numbers, as nearly every key is,
// eight bytes each, until some other value turns them into variants.
class KeysRead {
public:
    void Add(sqlite3_stmt* s)
    {
        // Stays a list of integers while every key so far is one.
        if (m_variants.isEmpty() && sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
            m_integers.push_back(sqlite3_column_int64(s, 0));
            return;
        }
        // The first other key converts all earlier ones: keys 5, 7 then 'A' become the variants 5,
        // 7, 'A'.
        if (m_variants.isEmpty()) {
            m_variants.reserve(qsizetype(m_integers.size()) + 1);
            for (const qint64 key : m_integers)
                m_variants.append(QVariant(qlonglong(key)));
            m_integers = {};
        }
        m_variants.append(columnValue(s, 0));
    }

    // The order lists row positions; each is read from whichever store is in use.
    QVariantList InOrder(const QList<int>& order)
    {
        QVariantList keys;
        keys.reserve(order.size());
        for (const int row : order)
            keys.append(m_variants.isEmpty() ? QVariant(qlonglong(m_integers[std::size_t(row)])) : m_variants[row]);
        return keys;
    }

private:
    std::vector<qint64> m_integers;
    QVariantList m_variants;
};

} // namespace

QVariantList THdbc::FirstColumnInLatvianOrder(const QString& sql, const QVariantList& values,
    const QList<bool>& descending)
{
    KeysRead keys;
    TRowOrder order(descending);
    const int terms = int(descending.size());
    // Column 0 is the key and columns 1 to n the terms, one per descending flag: flags {false,
    // true} sort on columns 1 and 2.
    eachRow(sql, values, [&](sqlite3_stmt* s) {
        keys.Add(s);
        for (int term = 0; term < terms; ++term)
            addOrderTerm(order, s, term + 1);
        order.EndRow();
    });
    return keys.InOrder(order.Order());
}

void THdbc::Exec(QSqlQuery& query)
{
    run(query, [&] { return query.exec(); });
}

void THdbc::Exec(QSqlQuery& query, const QString& sql)
{
    run(query, [&] { return query.exec(sql); });
}

int THdbc::LockWaitMs() const
{
    // A brief wait, even of 0 ms, takes precedence.
    if (m_briefWaitMs >= 0)
        return m_briefWaitMs;
    // LoginTimeOut counts seconds: 3 gives 3000 ms.
    return LoginTimeOut > 0 ? LoginTimeOut * 1000 : DefaultBusyTimeoutMs;
}

int THdbc::busyHandler(void* self, int count)
{
    // Nonzero makes SQLite retry; zero makes the statement fail with SQLITE_BUSY.
    return static_cast<THdbc*>(self)->waitForLock(count) ? 1 : 0;
}

bool THdbc::waitForLock(int count)
{
    // SQLite passes 0 on the first call for a lock, so each new wait starts its own clock.
    if (count == 0 || !m_waiting.isValid()) {
        m_waiting.start();
        m_eventsProcessed = 0;
    }
    const qint64 waited = m_waiting.elapsed();
    if (waited >= LockWaitMs())
        return false;
    // A user's own statement: the wait shows, and the windows stay painted.
    if (m_briefWaitMs < 0 && !m_processingEvents && waited - m_eventsProcessed >= PaintEveryMs && onGuiThread()) {
        // Painting comes every further 100 ms: at 100 ms waited it paints and records 100, next at
        // 200. Brief waits, and a wait while painting is under way, only sleep.
        m_eventsProcessed = waited;
        if (!m_waitCursorShown) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_waitCursorShown = true;
        }
        paintWhileWaiting();
    }
    // Sleeps 10 ms between checks of the lock.
    QThread::msleep(LockPollMs);
    return true;
}

void THdbc::paintWhileWaiting()
{
    // Set first so that Database() refuses statements from the handlers that run here.
    m_processingEvents = true;
    TimerPostponer postponer;
    QCoreApplication::instance()->installEventFilter(&postponer);
    // Keyboard and mouse input stays queued; timer ticks are held back by the filter.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeEventFilter(&postponer);
    m_processingEvents = false;
}

void THdbc::endLockWait()
{
    m_waiting.invalidate();
    if (!m_waitCursorShown)
        return;
    // Restored only when set, so the override cursor stack stays balanced.
    m_waitCursorShown = false;
    QGuiApplication::restoreOverrideCursor();
}

TBriefLockWait::TBriefLockWait(THdbc* hdbc, int ms)
    : m_hdbc(hdbc)
    , m_previous(hdbc->m_briefWaitMs)
{
    // The previous value is kept so nested brief waits restore one another in order.
    hdbc->m_briefWaitMs = ms;
}

TBriefLockWait::~TBriefLockWait()
{
    m_hdbc->m_briefWaitMs = m_previous;
}

EODBC THdbc::ErrorFrom(const QSqlError& error)
{
    // A native code that is not a number becomes 0.
    const int code = error.nativeErrorCode().toInt();
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    return EODBC::FromSqlite(text, code);
}
