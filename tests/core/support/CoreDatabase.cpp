/*
 * Builds a SQLite file in its own temporary folder from the given statements and points the
 * program's connection and one reusable statement at it.
 */
#include "CoreDatabase.h"

#include "testsupport/TestSupport.h"

CoreDatabase::CoreDatabase(const QStringList& statements, const QString& fileName)
{
    const QString path = m_dir.filePath(fileName);
    m_valid = TestSupport::CreateDatabase(path, statements);
    m_hdbc.Attributes = {QStringLiteral("DBQ=") + path};
    // The statement is made whether or not building succeeded; isValid reports which.
    m_stmt = std::make_unique<THstmt>(&m_hdbc);
}

void CoreDatabase::exec(const QString& sql)
{
    m_stmt->SetSQL(sql);
    m_stmt->Execute();
    // Closing after each run leaves the one statement ready for the next call.
    m_stmt->Close();
}
