/*
 * Defines the shared globals and the paths derived from them. The program folder and the
 * application title each have an override in a function-local static; when the override is empty,
 * they fall back to the executable's folder or the base title.
 */
#include "core/common/globals.h"

#include "platform/widgets/AppMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString CurrentUser;
QString CurrentProfileFolder;
bool UseRegistry = false;

namespace {
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString PluginsFolder()
{
    return QDir(CurrentProfileFolder).filePath(QStringLiteral("plugins"));
}

QString SoundFolder()
{
    return QDir(CurrentProfileFolder).filePath(QStringLiteral("sound"));
}

namespace {
QString& applicationTitleValue()
{
    static QString title;
    return title;
}
} // namespace

QString ApplicationTitle()
{
    const QString& title = applicationTitleValue();
    return title.isEmpty() ? ApplicationBaseTitle : title;
}

// Kept apart from Qt's application display name, which the window system
// would append to every window caption.
void SetApplicationTitle(const QString& title)
{
    applicationTitleValue() = title;
    // Message boxes take their caption from here, so they follow each title change.
    AppMessageBox::SetCaption(ApplicationTitle());
}

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder)
{
    // Cleaned so that the string compare in ProgramFolderWritable's cache sees one spelling for
    // one folder.
    programFolderOverride() = QDir::cleanPath(folder);
}

QString ProgramFilePath()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QDir(ProgramFolder()).filePath(name.isEmpty() ? QStringLiteral("ordivale") : name);
}

QString UserDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

bool IsFolderWritable(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // Writability is tested by creating a uniquely named temporary file, which QTemporaryFile
    // removes again when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}
