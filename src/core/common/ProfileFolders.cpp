/*
 * Decides where users' profile folders go by probing whether the program folder can be written.
 * The answer is cached per folder in a function-local static, and a test switch can override it.
 */
#include "core/common/ProfileFolders.h"

#include "core/common/globals.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct ProgramFolderProbe {
    QString folder;
    bool writable = false;
    bool readOnlyForTests = false;
};

ProgramFolderProbe& programFolderProbe()
{
    static ProgramFolderProbe probe;
    return probe;
}

} // namespace

bool ProgramFolderWritable()
{
    ProgramFolderProbe& probe = programFolderProbe();
    // The test switch is checked before the cache, so it takes effect at once and leaves the
    // cached probe as it was.
    if (probe.readOnlyForTests)
        return false;
    const QString folder = ProgramFolder();
    if (probe.folder != folder) {
        probe.folder = folder;
        probe.writable = IsFolderWritable(folder);
    }
    return probe.writable;
}

void SetProgramFolderReadOnlyForTests(bool readOnly)
{
    programFolderProbe().readOnlyForTests = readOnly;
}

QString ProfilesFolder()
{
    return ProgramFolderWritable() ? ProgramFolder() : UserDataFolder();
}

QString DefaultProfileFolder(const QString& user)
{
    const QString besideProgram = QDir(ProgramFolder()).filePath(user);
    if (QFileInfo(besideProgram).isDir())
        return besideProgram;
    return QDir(ProfilesFolder()).filePath(user);
}
