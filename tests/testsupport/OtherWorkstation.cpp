/*
 * Plays a second workstation by running a Python script in separate processes. The sql and ini
 * commands run to completion, while lock and save keep the script running in m_process and
 * exchange lines with it over its standard streams. holdLock and startSave each wait for the
 * script's first line, releaseLock ends a held lock by sending a newline and closing the input,
 * and waitForSave reads the line reporting the commit. The destructor releases whatever is still
 * running.
 */
#include "testsupport/OtherWorkstation.h"

#include <QElapsedTimer>

#include <algorithm>

namespace TestSupport {

namespace {

const QString Python = QStringLiteral("/usr/bin/python3");
const QString Script = QStringLiteral(ORDIVALE_TEST_SOURCE_DIR "/testsupport/other_workstation.py");

bool runToEnd(const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(Python, QStringList{Script} + args);
    // True only if the script finished within 30 s, exited normally and returned code 0.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

OtherWorkstation::~OtherWorkstation()
{
    releaseLock();
}

bool OtherWorkstation::execute(const QString& database, const QString& statements)
{
    return runToEnd({QStringLiteral("sql"), database, statements});
}

bool OtherWorkstation::writeSetting(const QString& iniFile, const QString& section, const QString& key,
    const QString& value)
{
    return runToEnd({QStringLiteral("ini"), iniFile, section, key, value});
}

bool OtherWorkstation::holdLock(const QString& database, int releaseAfterMs)
{
    QStringList args{Script, QStringLiteral("lock"), database};
    // Milliseconds become seconds, so 1500 is passed as "1.5"; a negative value passes nothing,
    // and the lock is then held until releaseLock.
    if (releaseAfterMs >= 0)
        args.append(QString::number(releaseAfterMs / 1000.0));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(Python, args);
    if (!m_process.waitForStarted(10000))
        return false;
    while (!m_process.canReadLine() && m_process.waitForReadyRead(15000)) { }
    // True only when the first line is exactly "locked".
    return m_process.readLine().trimmed() == "locked";
}

void OtherWorkstation::releaseLock()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Sends a newline and closes the input, then allows 10 s before killing the process.
    m_process.write("\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool OtherWorkstation::startSave(const QString& database, const QString& statements)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(Python, {Script, QStringLiteral("save"), database, statements});
    if (!m_process.waitForStarted(10000))
        return false;
    while (!m_process.canReadLine() && m_process.waitForReadyRead(15000)) { }
    // True only when the first line is exactly "written".
    return m_process.readLine().trimmed() == "written";
}

int OtherWorkstation::waitForSave(int ms)
{
    QElapsedTimer waited;
    waited.start();
    // Loops until a line arrives, the process ends or the time is spent; each wait gets the time
    // left, at least 1 ms.
    while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning && waited.elapsed() < ms)
        m_process.waitForReadyRead(int(std::max<qint64>(1, ms - waited.elapsed())));
    if (!m_process.canReadLine())
        return -1;
    const QList<QByteArray> words = m_process.readLine().trimmed().split(' ');
    // "committed 3" gives 3; any other line, or no line at all, gives -1.
    return words.value(0) == "committed" ? words.value(1).toInt() : -1;
}

} // namespace TestSupport
