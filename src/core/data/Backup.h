#pragma once

#include <QDate>
#include <QString>

// The copy of a user's practice database in the backup folder.

// Days between automatic backups by the chosen kind: 0 monthly (30),
// 1 weekly (7), 2 daily (1).
int AutoBackupIntervalDays(int backupType);
// The copy's path: the folder (with or without a final separator) and the
// database file's name.
QString BackupTargetPath(const QString& folder);
// Whether an automatic backup is due: no copy yet, or one written at least
// the interval's number of whole days before today.
bool AutoBackupDue(const QString& target, int backupType, const QDate& today);

// Whether the backup target is the database itself (its folder is the
// profile folder, or leads there by a link): copying would replace the open
// database.
bool BackupTargetIsDatabase(const QString& source, const QString& target);

// Database files and their copies are readable and writable by the
// owner's group, so that colleagues in the practice's group can open each
// other's calendars.
void GiveDatabaseFileGroupAccess(const QString& path);

// Copies a SQLite database consistently (the online backup API, so a copy
// taken while the program has the file open is whole) into a temporary file
// beside target, then puts it in target's place. The previous copy stays
// untouched unless the new one is complete and whole (a copy cut short is
// refused), and a target that is the source itself is refused. On failure
// returns false with the reason in error, and the temporary copy and its
// journal are gone; those that earlier backups cut short left beside the
// target (no process writing them) are removed first.
bool CopyDatabase(const QString& source, const QString& target, QString* error = nullptr);
