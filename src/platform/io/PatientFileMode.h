#pragma once

#include <QString>

// Files that hold patient data (voice notes, exported tables and archives,
// photos, PDFs) are readable and writable by the owner and the owner's
// group at most, whatever the user's umask: other local users never read
// them. Both narrow the mode to 0660 and widen nothing.
bool LimitToGroup(int fileDescriptor);
bool LimitToGroup(const QString& path);

// For a child process that creates such files (the archiver): its umask
// takes away every permission of other users.
void KeepNewFilesFromOthers();
