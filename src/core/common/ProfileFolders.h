#pragma once

#include <QString>

// Where the users' profile folders lie. The program's folder holds them when
// it can be written; a read-only install puts them in the user's data folder.

// Whether the program's folder can be written: probed once for each program
// folder, so that the answer holds for the whole run.
bool ProgramFolderWritable();
// Tests stand in for a read-only install with this (root writes everywhere).
void SetProgramFolderReadOnlyForTests(bool readOnly);

// The folder in which the new-user wizard makes profile folders.
QString ProfilesFolder();
// A user's profile folder when no setting names one: the folder beside the
// program when it is there, else the one in ProfilesFolder().
QString DefaultProfileFolder(const QString& user);
