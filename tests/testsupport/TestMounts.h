#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

// Real file systems for the failures a doctor meets: a folder on a
// read-only mount and a disk that fills up. Root writes through permission
// bits, so only a mount stops it. Each mount is undone when its object goes.

// The folder bind-mounted onto itself read-only while the object lives.
// Where mounting is not allowed (no root, no privilege in a container) and
// the test does not run as root, its write permissions are taken away
// instead, which stops anyone but root. Made() tells whether either worked;
// Failure() says why not, for the test's skip message.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Made() const { return m_mounted || m_permissionsTaken; }
    bool IsMount() const { return m_mounted; }
    const QString& Failure() const { return m_failure; }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_permissionsTaken = false;
    QString m_failure;
};

// A small memory file system mounted on the folder (which should be empty)
// while the object lives, so that writes past its size fail as on a full
// disk (ENOSPC). Made() and Failure() as above; no fallback.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Made() const { return m_mounted; }
    const QString& Failure() const { return m_failure; }
    // Fills what is left of the disk with one file.
    bool Fill() const;
    // Removes that file: the disk has room again.
    bool Free() const;

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_failure;
};

// A folder that takes no writes, in either way a doctor meets: a read-only
// mount or a full disk. What the test puts into it before Close() stays
// there to be read. Made() and Failure() as above, after Close() too.
class UnwritableFolder {
public:
    enum class Kind { ReadOnly, Full };

    UnwritableFolder(const QString& folder, Kind kind, qint64 bytes = 16 * 1024 * 1024);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool Made() const;
    QString Failure() const;
    // From now on nothing more fits: the folder is mounted read-only, or
    // the disk is filled. False when that cannot be done here.
    bool Close();
    // A full disk gets its room back.
    bool FreeSpace();

    // The _data() rows of the two kinds: the columns "kind" and "cause",
    // the Latvian cause text the doctor reads.
    static void AddRows();

private:
    QString m_folder;
    Kind m_kind;
    std::unique_ptr<SmallDisk> m_disk;
    std::unique_ptr<ReadOnlyFolder> m_readOnly;
};

Q_DECLARE_METATYPE(UnwritableFolder::Kind)
