#pragma once

#include <QString>

// Photos of check-ups and manipulations are kept as paths relative to the
// root of the volume that holds them (where Windows had the drive), so that
// photos on removable disks are found again once their disk is mounted
// where the photo folder's disk is. Paths stored by the Windows program
// ("Foto\2009\a.jpg", "D:\Foto\a.jpg", "\\srv\share\dir\a.jpg") read the
// same way.

// The root of the volume holding the path: its mount point, found from the
// nearest folder of the path that exists. A Windows-style path (the old
// default "c:\") stands for the volume of the user's home folder.
QString VolumeRoot(const QString& path);

// The stored form of a file path: relative to the given volume root, with
// "/" between folders. A Windows path loses its drive, or its server and
// share, and the separator after them.
QString StoredPhotoPathOnVolume(const QString& fullPath, const QString& volumeRoot);
QString StoredPhotoPath(const QString& fullPath);

// Where a stored photo is looked for: under the root of the volume that
// holds the photo folder `imageDir`.
QString PhotoFullPathOnVolume(const QString& stored, const QString& volumeRoot);
QString PhotoFullPath(const QString& stored, const QString& imageDir);

// The file name a slot shows: the text after the last separator or drive
// colon; empty for a blank value.
QString PhotoFileName(const QString& stored);
