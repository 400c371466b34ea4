#include "platform/db/THdbc.h"

#include "platform/db/EODBC.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/SqliteExtensions.h"
#include "platform/db/SqliteFileCheck.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

namespace {

constexpr int DefaultBusyTimeoutMs = 5000;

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
    if (!info.isFile())
        fail(QStringLiteral("Datubāzes datne \"%1\" nav atrasta.").arg(info.absoluteFilePath()));

    const int timeoutMs = LoginTimeOut > 0 ? LoginTimeOut * 1000 : DefaultBusyTimeoutMs;
    QString message;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // mode=rw: a file removed since the check above is an error, never
        // an empty new database.
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(QStringLiteral("mode=rw"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(timeoutMs));
        if (!db.open()) {
            message = QStringLiteral("Datubāzi \"%1\" nevar atvērt: %2")
                          .arg(info.absoluteFilePath(), db.lastError().databaseText());
        } else if (sqlite3* handle = sqliteHandle(db)) {
            RegisterSqliteExtensions(handle);
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                message = QStringLiteral("Datne \"%1\" nav SQLite datubāze (%2).")
                              .arg(info.absoluteFilePath(), probe.lastError().databaseText());
            }
        } else {
            message = QStringLiteral("Datubāzes draiveris nedod SQLite savienojumu.");
        }
        if (!message.isEmpty())
            db.close();
    }
    if (!message.isEmpty()) {
        QSqlDatabase::removeDatabase(m_name);
        fail(message);
    }
    m_connected = true;
}

void THdbc::Disconnect()
{
    if (!m_connected)
        return;
    emit aboutToDisconnect();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_connected = false;
}

QSqlDatabase THdbc::database()
{
    Connect();
    return QSqlDatabase::database(m_name, false);
}

void THdbc::ExecBound(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (!query.prepare(sql))
        throw ErrorFrom(query.lastError());
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, SqlDialect::ToStorage(values[i]));
    if (!query.exec())
        throw ErrorFrom(query.lastError());
}

EODBC THdbc::ErrorFrom(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    return EODBC::FromSqlite(text, code);
}
