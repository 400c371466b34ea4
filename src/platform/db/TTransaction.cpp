#include "platform/db/TTransaction.h"

#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"

#include <QSqlQuery>

TTransaction::TTransaction(THdbc* hdbc)
    : m_hdbc(hdbc)
    , m_name(QStringLiteral("t%1").arg(hdbc->nextSavepoint()))
{
    run(QStringLiteral("SAVEPOINT ") + m_name);
}

TTransaction::~TTransaction()
{
    if (m_done || !m_hdbc->Connected())
        return;
    try {
        run(QStringLiteral("ROLLBACK TO ") + m_name);
        run(QStringLiteral("RELEASE ") + m_name);
    } catch (const EODBC&) {
        // Nothing more can be done while unwinding.
    }
}

void TTransaction::Commit()
{
    if (m_done)
        return;
    run(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
}

void TTransaction::run(const QString& sql)
{
    QSqlQuery query(m_hdbc->database());
    m_hdbc->Exec(query, sql);
}
