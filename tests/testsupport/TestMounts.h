#pragma once

#include <QString>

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

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_failure;
};
