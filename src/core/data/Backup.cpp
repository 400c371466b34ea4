#include "core/data/Backup.h"

#include "core/common/globals.h"
#include "platform/db/SqliteFileCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int AutoBackupIntervalDays(int backupType)
{
    switch (backupType) {
    case 1: return 7;
    case 2: return 1;
    default: return 30;
    }
}

QString BackupTargetPath(const QString& folder)
{
    return QDir(folder.trimmed()).filePath(DefaultDatabaseFile);
}

bool AutoBackupDue(const QString& target, int backupType, const QDate& today)
{
    const QFileInfo copy(target);
    if (!copy.exists())
        return true;
    const qint64 days = copy.lastModified().date().daysTo(today);
    return days >= AutoBackupIntervalDays(backupType);
}

namespace {

// A path as the file system resolves it; a missing file by its folder's.
QString resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

bool sameInode(const QString& a, const QString& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString sqliteMessage(sqlite3* db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

bool backupInto(const QString& source, const QString& destination, QString* error)
{
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(QFile::encodeName(destination).constData(), &to,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main")) {
            // Waits a little when another connection holds a write lock.
            do {
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(50);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? sqlite3_errcode(to) : rc;
        } else {
            rc = sqlite3_errcode(to);
        }
    }
    if (rc != SQLITE_OK && error)
        *error = sqliteMessage(to ? to : from, rc);
    sqlite3_close(to);
    sqlite3_close(from);
    return rc == SQLITE_OK;
}

} // namespace

bool BackupTargetIsDatabase(const QString& source, const QString& target)
{
    return resolvedPath(source) == resolvedPath(target) || sameInode(source, target);
}

void GiveDatabaseFileGroupAccess(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
            | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
}

bool CopyDatabase(const QString& source, const QString& target, QString* error)
{
    if (BackupTargetIsDatabase(source, target)) {
        if (error)
            *error = QStringLiteral("Kopija aizstātu pašu datubāzi \"%1\".").arg(QDir::toNativeSeparators(source));
        return false;
    }
    if (!QFileInfo(source).isFile()) {
        if (error)
            *error = QStringLiteral("Nav atrasts fails \"%1\".").arg(QDir::toNativeSeparators(source));
        return false;
    }
    const QFileInfo targetInfo(target);
    QTemporaryFile temporary(targetInfo.absoluteDir().filePath(targetInfo.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open()) {
        if (error)
            *error = temporary.errorString();
        return false;
    }
    temporary.close();
    if (!backupInto(source, temporary.fileName(), error))
        return false;
    if (const QString problem = SqliteFileProblem(temporary.fileName()); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    GiveDatabaseFileGroupAccess(temporary.fileName());
    // rename(2) replaces the old copy in one step.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}
