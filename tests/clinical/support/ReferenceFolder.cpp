/*
 * Copies the shipped reference database into a temporary program folder of its own, makes the copy
 * writable and points the data module's reference connection at it with a user set. If no data
 * module exists yet, one is created and owned here. The destructor disconnects and clears the user
 * and folder, and clears the global module only if it was created here. exec and count run SQL on
 * that connection, and pointAt moves the connection to another file.
 */
#include "ReferenceFolder.h"

#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THstmt.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>

ReferenceFolder::ReferenceFolder()
{
    // A module that already exists is only borrowed. The destructor resets DM1 only when
    // m_ownModule holds the one made here.
    if (!DM1) {
        m_ownModule = std::make_unique<TDM1>();
        DM1 = m_ownModule.get();
    }
    const QString copy = m_dir.filePath(ReferenceDatabaseFile);
    // If the copy fails, m_valid stays false and the folder, user and connection are left
    // untouched.
    if (!QFile::copy(QDir(TestSupport::programDir()).filePath(ReferenceDatabaseFile), copy))
        return;
    // Makes the copy writable so tests can change its rows.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SetProgramFolder(m_dir.path());
    CurrentUser = QStringLiteral("anna");
    DM1->PointReferenceDatabase();
    m_valid = true;
}

ReferenceFolder::~ReferenceFolder()
{
    DM1->HdbcDati->Disconnect();
    CurrentUser.clear();
    SetProgramFolder(QString());
    if (m_ownModule) {
        DM1 = nullptr;
        m_ownModule.reset();
    }
}

void ReferenceFolder::exec(const QString& sql, const QVariantList& values)
{
    Sql::Exec(DM1->HdbcDati, sql, values);
}

int ReferenceFolder::count(const QString& sql, const QVariantList& values)
{
    THstmt stmt(DM1->HdbcDati);
    stmt.SetSQL(sql);
    for (int i = 0; i < values.size(); ++i)
        stmt.BindParam(i + 1, values[i]);
    stmt.Execute();
    // Returns -1 when the statement yields no row.
    return stmt.Fetch() ? stmt.ColInteger(1) : -1;
}

void ReferenceFolder::pointAt(const QString& file)
{
    DM1->HdbcDati->Disconnect();
    DM1->HdbcDati->Attributes = {QStringLiteral("DBQ=") + file};
}
