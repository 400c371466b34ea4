/*
 * Converts between full photo paths and the volume-relative text kept for them, and takes the file
 * name out of a stored value. Storing strips a Windows drive or server and share, or else the
 * volume root, and then any leading slashes. Reading strips the same from the stored text and puts
 * the photo folder's volume root in front. VolumeRoot walks up to the nearest folder that exists
 * before asking QStorageInfo, so a path whose folders are missing still yields a root.
 */
#include "core/pictures/PhotoPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>

namespace {

// A letter followed by a colon, as in "D:" or "d:\Foto"; the rest of the text is not looked at.
bool IsWindowsDrivePath(const QString& path)
{
    return path.size() >= 2 && path[0].isLetter() && path[1] == QLatin1Char(':');
}

bool IsWindowsStylePath(const QString& path)
{
    // Windows-style means a drive, two leading backslashes, or a backslash anywhere in a path that
    // does not start with "/"; so "/home/a\b.jpg" counts as a local path.
    return IsWindowsDrivePath(path) || path.startsWith(QLatin1String("\\\\"))
        || (!path.startsWith(QLatin1Char('/')) && path.contains(QLatin1Char('\\')));
}

// Drops "D:", or "\\server\share", and the separators that follow.
QString WithoutWindowsDrive(QString path)
{
    // Backslashes become slashes first, so both forms are matched below in slash form:
    // "\\srv\share\dir\a.jpg" becomes "//srv/share/dir/a.jpg", the pattern removes "//srv/share",
    // and the loop leaves "dir/a.jpg".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (IsWindowsDrivePath(path)) {
        path.remove(0, 2);
    } else if (path.startsWith(QLatin1String("//"))) {
        static const QRegularExpression serverShare(QStringLiteral("^//[^/]*(/[^/]*)?"));
        path.remove(serverShare);
    }
    // This also makes a plain absolute path relative: "/Foto/a.jpg" gives "Foto/a.jpg".
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

QString NearestExistingFolder(const QString& path)
{
    QFileInfo info(QDir::cleanPath(path));
    // Climbs one parent at a time until a folder exists or the root is reached; the break stops on
    // a path that is its own parent. If nothing exists, the last path tried is returned.
    while (!info.exists() && !info.isRoot()) {
        const QString parent = info.path();
        if (parent == info.filePath())
            break;
        info = QFileInfo(parent);
    }
    return info.filePath();
}

} // namespace

QString VolumeRoot(const QString& path)
{
    const QString native = path.isEmpty() || IsWindowsStylePath(path) ? QDir::homePath() : path;
    const QStorageInfo storage(NearestExistingFolder(native));
    // If the storage cannot be read, "/" is the root, and stored paths become the full path
    // without its leading slash.
    return storage.isValid() ? storage.rootPath() : QStringLiteral("/");
}

QString StoredPhotoPathOnVolume(const QString& fullPath, const QString& volumeRoot)
{
    if (IsWindowsStylePath(fullPath))
        return WithoutWindowsDrive(fullPath);
    const QString clean = QDir::cleanPath(fullPath);
    const QString root = QDir::cleanPath(volumeRoot);
    // With the root "/", every local path is stored as itself without the leading slash:
    // "/home/x/a.jpg" gives "home/x/a.jpg".
    if (root == QLatin1String("/"))
        return WithoutWindowsDrive(clean);
    // The added "/" keeps "/media/usb2/a.jpg" from counting as under "/media/usb". Under
    // "/media/usb", "/media/usb/Foto/a.jpg" gives "Foto/a.jpg" and the root itself gives empty
    // text; a path elsewhere is kept whole.
    if (clean == root || clean.startsWith(root + QLatin1Char('/')))
        return WithoutWindowsDrive(clean.mid(root.size()));
    return WithoutWindowsDrive(clean);
}

QString StoredPhotoPath(const QString& fullPath)
{
    return StoredPhotoPathOnVolume(fullPath, VolumeRoot(fullPath));
}

QString PhotoFullPathOnVolume(const QString& stored, const QString& volumeRoot)
{
    // Stored Windows text reads the same way: "D:\Foto\a.jpg" and "Foto/a.jpg" both give
    // "Foto/a.jpg".
    const QString relative = WithoutWindowsDrive(stored.trimmed());
    QString root = QDir::cleanPath(volumeRoot);
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + relative;
}

QString PhotoFullPath(const QString& stored, const QString& imageDir)
{
    return PhotoFullPathOnVolume(stored, VolumeRoot(imageDir));
}

QString PhotoFileName(const QString& stored)
{
    const QString value = stored.trimmed();
    // The drive colon counts as a separator at index 1, so "D:a.jpg" gives "a.jpg". With no
    // separator the cut is -1 and the whole trimmed value comes back, so blank input gives empty
    // text.
    const qsizetype cut = std::max({value.lastIndexOf(QLatin1Char('\\')), value.lastIndexOf(QLatin1Char('/')),
        IsWindowsDrivePath(value) ? qsizetype(1) : qsizetype(-1)});
    return value.mid(cut + 1);
}
