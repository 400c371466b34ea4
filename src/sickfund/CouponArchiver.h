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

// Moves the files of the folder into the archive.
TArchiverRun MoveIntoArchive(const QString& archiver, const QString& archive, const QString& folder,
    const QStringList& files);
