#pragma once

#include <QProcess>
#include <QString>

namespace TestSupport {

// Another workstation on the same practice files: a process of its own
// (Debian's /usr/bin/python3 with its sqlite3 module), as a second doctor's
// computer would be.
class OtherWorkstation {
public:
    OtherWorkstation() = default;
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // Runs the statements (separated by ";") on the database in one
    // transaction and waits for them; true when they ran.
    static bool execute(const QString& database, const QString& statements);
    // Sets one value of the settings INI file, as the program on the other
    // workstation saves it; true when it did.
    static bool writeSetting(const QString& iniFile, const QString& section, const QString& key, const QString& value);

    // Takes the database's exclusive lock (no other connection reads or
    // writes) and returns once it holds it; it keeps it until releaseLock,
    // or for releaseAfterMs when that is given.
    bool holdLock(const QString& database, int releaseAfterMs = -1);
    // Gives the lock back and waits until the process has ended.
    void releaseLock();

    // Starts a save of the statements in one transaction, as the program on
    // the other workstation saves a record, and returns once the statements
    // ran and only the commit is left (it waits while a reader holds the
    // database); false when the save did not get that far.
    bool startSave(const QString& database, const QString& statements);
    // Waits up to ms for that commit: the milliseconds it waited for
    // readers, or -1 when it has not committed (yet, or at all).
    int waitForSave(int ms);

private:
    QProcess m_process;
};

} // namespace TestSupport
