#include "CoreDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

CoreDatabase::CoreDatabase(const QStringList& statements, const QString& fileName)
{
    static int counter = 0;
    const QString path = m_dir.filePath(fileName);
    const QString name = QStringLiteral("CoreDatabase#%1").arg(++counter);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        for (const QString& sql : statements) {
            QSqlQuery query(db);
            if (ok && !query.exec(sql)) {
                qWarning() << "fixture statement failed:" << sql << query.lastError().text();
                ok = false;
            }
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    m_hdbc.Attributes = {QStringLiteral("DBQ=") + path};
    m_stmt = std::make_unique<THstmt>(&m_hdbc);
    m_valid = ok;
}

void CoreDatabase::exec(const QString& sql)
{
    m_stmt->SetSQL(sql);
    m_stmt->Execute();
    m_stmt->Close();
}
