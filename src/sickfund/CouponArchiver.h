#pragma once

#include <QString>
#include <QStringList>

// The outside archiver of the export: ARJ, whose command "m" moves the named
// files into the archive and whose switch "-e" stores them without folder
// names. It runs to its end with an argument list, never through a shell.
struct TArchiverRun {
    bool Ok = false;   // it ran, ended with status 0 and the archive is there
    int ExitCode = -1; // -1 when it could not be started or did not end
    QString Output;    // what it wrote, for the user when it failed
};

// The archiver on the path ("arj"), or empty text when there is none.
QString DefaultArchiver();

// Moves the files of the folder into the archive. The archiver works in a
// folder of its own beside the files, so the archive reaches its place only
// whole: an archiver stopped half-way (killed, or the program with it)
// leaves nothing in the archive's folder, and what it left in its own
// folder, or its temporary files in the archive's folder, go at the next
// run. The files leave their folder only once the archive is in place;
// whatever fails, they stay.
TArchiverRun MoveIntoArchive(const QString& archiver, const QString& archive, const QString& folder,
    const QStringList& files);
