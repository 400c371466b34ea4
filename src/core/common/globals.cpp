#include "core/common/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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

QString ApplicationTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? ApplicationBaseTitle : title;
}

void SetApplicationTitle(const QString& title)
{
    QGuiApplication::setApplicationDisplayName(title);
}

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder)
{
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
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}
