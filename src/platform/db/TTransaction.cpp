/*
 * Runs the transaction statements on the connection. The constructor opens either BEGIN IMMEDIATE
 * or a savepoint named from the connection's counter, Commit ends it, and the destructor undoes
 * whatever was not committed.
 */
#include "platform/db/TTransaction.h"

#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"

#include <QSqlQuery>

TTransaction::TTransaction(THdbc* hdbc, Lock lock)
    : m_hdbc(hdbc)
    , m_name(QStringLiteral("t%1").arg(hdbc->NextSavepoint()))
{
    if (lock == Write && !hdbc->InTransaction()) {
        run(QStringLiteral("BEGIN IMMEDIATE"));
        m_outermost = true;
    } else {
        run(QStringLiteral("SAVEPOINT ") + m_name);
    }
}

TTransaction::~TTransaction()
{
    if (m_done || !m_hdbc->Connected())
        return;
    try {
        if (m_outermost) {
            run(QStringLiteral("ROLLBACK"));
            return;
        }
        // ROLLBACK TO leaves the savepoint open, so RELEASE must follow to remove it.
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
    run(m_outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_name);
    // Set only after the statement succeeded, so a commit that throws still rolls back.
    m_done = true;
}

void TTransaction::run(const QString& sql)
{
    QSqlQuery query(m_hdbc->Database());
    m_hdbc->Exec(query, sql);
}
