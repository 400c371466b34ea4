#pragma once

#include <QString>

class QWidget;

// The database backup into the folder of the user's settings, its messages
// shown over parent. An automatic one runs only when the last copy is old
// enough for the chosen interval, and says nothing when it is made.
void MakeUserBackup(bool automatic, QWidget* parent);

// The same into the given folder (surrounding blanks dropped), for the
// options form, whose controls may hold a folder and interval not yet saved.
void MakeBackupInto(const QString& folder, int autoBackupType, bool automatic, QWidget* parent);
