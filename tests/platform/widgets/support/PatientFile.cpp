/*
 * Creates a temporary SQLite file with a patient table whose columns cover text, date-time, bit,
 * small integer, currency, double and long text. It runs the caller's statements after the table
 * is made and points the owned connection at the file by its DBQ attribute. Each read opens a
 * fresh connection.
 */
#include "PatientFile.h"

#include "platform/db/OneOffSql.h"
#include "platform/db/THstmt.h"
#include "testsupport/TestSupport.h"

PatientFile::PatientFile(const QStringList& rows)
{
    m_path = m_dir.filePath(QStringLiteral("tervix.mdb"));
    QStringList statements{
        QStringLiteral("CREATE TABLE patient (Pacid INTEGER PRIMARY KEY AUTOINCREMENT, Last VARCHAR(20),"
                       " First VARCHAR(20), Sex VARCHAR(4), Dat DATETIME, Visit DATETIME, Insured BIT,"
                       " Kind SMALLINT, Debt CURRENCY, Weight DOUBLE, Note LONGTEXT)")};
    // The caller's statements run after CREATE TABLE, so they can insert into the table.
    statements += rows;
    m_valid = TestSupport::CreateDatabase(m_path, statements);
    m_hdbc.Attributes = {QStringLiteral("DBQ=") + m_path};
}

void PatientFile::exec(const QString& sql)
{
    // A statement runs through value, and its result is dropped.
    value(sql);
}

QVariant PatientFile::value(const QString& sql)
{
    // A new connection on each call shares nothing with a data set that uses m_hdbc.
    THdbc other;
    other.Attributes = m_hdbc.Attributes;
    return Sql::Scalar(&other, sql);
}

QString PatientFile::ManyPatients(int n)
{
    // The recursive CTE counts from 1 to n and inserts one row per number. With n = 3 it makes
    // Patient 00001, 00002 and 00003. Five-digit padding keeps the name order equal to the number
    // order up to 99999.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                          " INSERT INTO patient (Last, First, Dat) SELECT printf('Patient %05d', i), 'X',"
                          " '1980-01-01 00:00:00' FROM n")
        .arg(n);
}
