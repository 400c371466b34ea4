/*
 * Narrows an existing file's permission bits to at most 0660 and sets the process umask so that
 * new files never grant anything to other users.
 */
#include "platform/io/PatientFileMode.h"

#include <QFile>

#include <sys/stat.h>

namespace {

constexpr mode_t PatientFileModeLimit = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;

} // namespace

bool LimitToGroup(int fileDescriptor)
{
    struct stat status { };
    if (fileDescriptor < 0 || ::fstat(fileDescriptor, &status) != 0)
        return false;
    const mode_t limited = status.st_mode & PatientFileModeLimit;
    // Changes the mode only when masking removes bits; 0644 becomes 0640, and setuid, setgid and
    // sticky bits are dropped too because the mask lacks them.
    return limited == (status.st_mode & 07777) || ::fchmod(fileDescriptor, limited) == 0;
}

bool LimitToGroup(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status { };
    if (::stat(name.constData(), &status) != 0)
        return false;
    const mode_t limited = status.st_mode & PatientFileModeLimit;
    return limited == (status.st_mode & 07777) || ::chmod(name.constData(), limited) == 0;
}

// Changes the umask of the calling process, so it affects every file the process creates
// afterwards, and any child it starts inherits it.
void KeepNewFilesFromOthers()
{
    // umask only sets; read the old one by setting, then add to it.
    const mode_t old = ::umask(S_IRWXO);
    ::umask(old | S_IRWXO);
}
