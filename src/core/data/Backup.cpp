/*
 * Decides when an automatic backup of the practice database is due and where the copy goes, and
 * makes that copy. CopyDatabase refuses a target that is the source itself and clears temporary
 * copies that interrupted backups left behind. It then copies through SQLite's online backup API
 * into a new temporary file beside the target, checks the copy, gives it group access and renames
 * it over the target in one step. On every failure path TemporaryCopy removes the file and its
 * journal, so the old target changes only when the rename succeeds.
 */
#include "core/data/Backup.h"

#include "core/common/globals.h"
#include "platform/db/SqliteFileCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int AutoBackupIntervalDays(int backupType)
{
    // Any value other than 1 or 2 falls to the monthly interval.
    switch (backupType) {
    case 1:
        return 7;
    case 2:
        return 1;
    default:
        return 30;
    }
}

QString BackupTargetPath(const QString& folder)
{
    // Spaces around the configured folder are ignored.
    return QDir(folder.trimmed()).filePath(DefaultDatabaseFile);
}

bool AutoBackupDue(const QString& target, int backupType, const QDate& today)
{
    const QFileInfo copy(target);
    if (!copy.exists())
        return true;
    // Counts whole calendar days from the copy's modification date to today. Example: a copy
    // written on the 1st and checked on the 8th gives 7, which is due for a weekly backup; a
    // modification date after today gives a negative count and is never due.
    const qint64 days = copy.lastModified().date().daysTo(today);
    return days >= AutoBackupIntervalDays(backupType);
}

namespace {

// A path as the file system resolves it; a missing file by its folder's.
QString resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    // An existing path resolves its links fully; for a missing file only its folder is resolved,
    // and when that folder is missing too the absolute path is used as written.
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

bool sameInode(const QString& a, const QString& b)
{
    // Catches hard links and other aliases that comparing paths misses; if either stat fails, the
    // files count as different.
    struct stat first { };
    struct stat second { };
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

QString sqliteMessage(sqlite3* db, int rc)
{
    // Uses the connection's own message, or the generic text for the code when there is no handle.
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
                // A step of -1 copies all remaining pages at once; BUSY and LOCKED retry after 50
                // ms, and any other code ends the loop.
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(50);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(backup);
            // On DONE the result becomes the destination's error code, which the finish call sets.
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

// The temporary copies a backup makes beside its target: the target's name,
// "." and six letters or digits.
constexpr int TemporaryCopySuffix = 6;
const QString JournalSuffix = QStringLiteral("-journal");

bool isTemporaryCopyOf(const QString& name, const QString& target)
{
    // Example: for the target db.sqlite, db.sqlite.a1B2c3 matches, but db.sqlite.bak does not,
    // because its length differs.
    if (name.size() != target.size() + 1 + TemporaryCopySuffix || !name.startsWith(target + QLatin1Char('.')))
        return false;
    for (const QChar c : QStringView(name).right(TemporaryCopySuffix)) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    }
    return true;
}

// Whether another process holds a lock on the file, as SQLite does while
// it writes a database: a backup that is still running elsewhere.
bool lockedByAnotherProcess(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe { };
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // F_GETLK with a zero start and length asks about the whole file, and POSIX leaves out locks
    // held by this process. A file that cannot be opened counts as unlocked.
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

void removeCopyAndJournal(const QString& copy)
{
    QFile::remove(copy + JournalSuffix);
    QFile::remove(copy);
}

// What backups cut short left beside the target (a temporary copy and its
// journal), unless a backup still writes it.
void removeStaleCopies(const QString& target)
{
    const QFileInfo targetInfo(target);
    const QDir folder = targetInfo.absoluteDir();
    const QString name = targetInfo.fileName();
    // Hidden files are listed too. A journal entry maps back to its copy's name, so a journal
    // whose copy is already gone is still removed.
    for (const QString& entry : folder.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        const QString copy = entry.endsWith(JournalSuffix) ? entry.chopped(JournalSuffix.size()) : entry;
        if (isTemporaryCopyOf(copy, name) && !lockedByAnotherProcess(folder.filePath(copy)))
            removeCopyAndJournal(folder.filePath(copy));
    }
}

// The temporary copy of one backup: removed with its journal unless the
// backup put it in the target's place.
class TemporaryCopy {
public:
    explicit TemporaryCopy(const QString& target)
        : m_file(target + QStringLiteral(".XXXXXX"))
    {
        // Auto-removal is off because the file must outlive close(), so that SQLite can write it
        // and the rename can move it; the destructor removes it instead.
        m_file.setAutoRemove(false);
    }
    ~TemporaryCopy()
    {
        // Skipped once placed, because the copy has then moved to the target's name.
        if (!m_placed && !m_file.fileName().isEmpty())
            removeCopyAndJournal(m_file.fileName());
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    bool create()
    {
        // Opening creates the file under a unique name; it is closed at once so that SQLite can
        // open it by path.
        const bool made = m_file.open();
        m_file.close();
        return made;
    }
    QString path() const { return m_file.fileName(); }
    QString errorString() const { return m_file.errorString(); }
    void placed() { m_placed = true; }

private:
    QTemporaryFile m_file;
    bool m_placed = false;
};

} // namespace

bool BackupTargetIsDatabase(const QString& source, const QString& target)
{
    // Either test is enough to refuse the target: equal resolved paths or the same inode.
    return resolvedPath(source) == resolvedPath(target) || sameInode(source, target);
}

void GiveDatabaseFileGroupAccess(const QString& path)
{
    // Gives read and write to owner and group and nothing to others; a failure is not reported.
    QFile::setPermissions(path,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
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
    // The absolute target puts the temporary copy in the target's folder, so the rename stays on
    // one file system.
    const QString absoluteTarget = QFileInfo(target).absoluteFilePath();
    removeStaleCopies(absoluteTarget);
    TemporaryCopy temporary(absoluteTarget);
    if (!temporary.create()) {
        if (error)
            *error = temporary.errorString();
        return false;
    }
    // backupInto has already filled in error, and the destructor removes the partial copy.
    if (!backupInto(source, temporary.path(), error))
        return false;
    // Any problem text that the file check returns refuses the copy.
    if (const QString problem = SqliteFileProblem(temporary.path()); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    // Set before the rename, so the copy has these permissions from the moment it carries the
    // target's name.
    GiveDatabaseFileGroupAccess(temporary.path());
    // rename(2) replaces the old copy in one step.
    if (std::rename(QFile::encodeName(temporary.path()).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Only now is the copy kept; every earlier return lets the destructor delete it.
    temporary.placed();
    return true;
}
