/*
 * Makes real failing file systems for tests. ReadOnlyFolder bind-mounts a folder onto itself
 * read-only, falling back to taking away write permission, and SmallDisk mounts a tmpfs of a given
 * size. UnwritableFolder chooses one by Kind. For Full it mounts the small disk at construction,
 * so what the test writes goes into the tmpfs and Close fills the rest. For ReadOnly it makes the
 * mount only in Close, so files written before stay readable. Each destructor undoes what its
 * constructor did.
 */
#include "testsupport/TestMounts.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(const char* what)
{
    // Reads errno when called, so it has to follow the failing call directly; a refused bind
    // gives, for example, "bind mount: Operation not permitted".
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

void unmount(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // A file still open below it (a connection not yet gone) keeps the
    // mount busy: it is then detached and goes once that file closes.
    if (::umount2(path.constData(), 0) != 0)
        ::umount2(path.constData(), MNT_DETACH);
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder)
    : m_folder(QDir(folder).absolutePath())
{
    const QByteArray path = QFile::encodeName(m_folder);
    // Linux ignores MS_RDONLY on the first bind, so the bind is made first and then remounted
    // read-only in a second call.
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0) {
        if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0) {
            m_mounted = true;
            return;
        }
        // A bind that cannot be made read-only is detached again, leaving the folder writable for
        // the chmod fallback below.
        m_failure = systemError("read-only remount");
        ::umount2(path.constData(), MNT_DETACH);
    } else {
        m_failure = systemError("bind mount");
    }
    if (::geteuid() == 0) {
        m_failure += QStringLiteral("; running as root, permission bits would not stop the program");
        return;
    }
    // 0550: the owner and group may list and enter the folder but not write to it; the destructor
    // sets 0750.
    m_permissionsTaken = ::chmod(path.constData(), S_IRUSR | S_IXUSR | S_IRGRP | S_IXGRP) == 0;
    if (!m_permissionsTaken)
        m_failure += QStringLiteral("; ") + systemError("chmod");
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_mounted)
        unmount(m_folder);
    if (m_permissionsTaken)
        ::chmod(QFile::encodeName(m_folder).constData(), S_IRWXU | S_IRGRP | S_IXGRP);
}

SmallDisk::SmallDisk(const QString& folder, qint64 bytes)
    : m_folder(QDir(folder).absolutePath())
{
    QDir().mkpath(m_folder);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    // With 16 MiB the options read "size=16777216,mode=0700"; the mkpath above makes sure the
    // mount point exists.
    m_mounted = ::mount("ordivale-test", QFile::encodeName(m_folder).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        m_failure = systemError("tmpfs mount");
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        unmount(m_folder);
}

namespace {
const QString FillerName = QStringLiteral("filler");
} // namespace

bool SmallDisk::Fill() const
{
    QFile filler(QDir(m_folder).filePath(FillerName));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    // Writes 4 KiB blocks until one is written short or a flush fails, which on the tmpfs happens
    // once it is full; true only says that the file opened.
    while (filler.write(block) == block.size() && filler.flush()) { }
    return true;
}

bool SmallDisk::Free() const
{
    return QFile::remove(QDir(m_folder).filePath(FillerName));
}

UnwritableFolder::UnwritableFolder(const QString& folder, Kind kind, qint64 bytes)
    : m_folder(QDir(folder).absolutePath())
    , m_kind(kind)
{
    QDir().mkpath(m_folder);
    if (kind == Kind::Full)
        m_disk = std::make_unique<SmallDisk>(m_folder, bytes);
}

UnwritableFolder::~UnwritableFolder() = default;

bool UnwritableFolder::Made() const
{
    if (m_kind == Kind::Full)
        return m_disk->Made();
    // Permission bits stop no one here: only a mount counts.
    return !m_readOnly || m_readOnly->IsMount();
}

QString UnwritableFolder::Failure() const
{
    if (m_kind == Kind::Full)
        return m_disk->Failure();
    return m_readOnly ? m_readOnly->Failure() : QString();
}

bool UnwritableFolder::Close()
{
    // Filling only a mounted disk keeps the loop from filling the real disk beneath the folder.
    if (m_kind == Kind::Full)
        return m_disk->Made() && m_disk->Fill();
    m_readOnly = std::make_unique<ReadOnlyFolder>(m_folder);
    return m_readOnly->IsMount();
}

bool UnwritableFolder::FreeSpace()
{
    return m_kind == Kind::Full && m_disk->Free();
}

void UnwritableFolder::AddRows()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only mount") << Kind::ReadOnly
                                     << QStringLiteral("Disks vai direktorija ir tikai lasāma: tajā nevar ierakstīt");
    QTest::newRow("full disk") << Kind::Full << QStringLiteral("Diskā nav brīvas vietas");
}
