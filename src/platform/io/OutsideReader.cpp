/*
 * Runs the reader program as a child process, feeds it input on stdin, and returns its stdout only
 * after a clean zero exit within the time limit; Program names the executable, which SetProgram
 * can replace for all later calls.
 */
#include "platform/io/OutsideReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

QString& programOverride()
{
    // One path shared by every caller for the whole process; empty means the default beside the
    // executable.
    static QString program;
    return program;
}

} // namespace

namespace OutsideReader {

QString Program()
{
    if (!programOverride().isEmpty())
        return programOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ordivale-reader"));
}

void SetProgram(const QString& path)
{
    programOverride() = path;
}

std::optional<QByteArray> Run(const QStringList& arguments, const QByteArray& input, int timeLimitMs)
{
    QProcess reader;
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(Program(), arguments);
    if (!reader.waitForStarted(timeLimitMs))
        return std::nullopt;
    if (!input.isEmpty())
        reader.write(input);
    // Closing stdin lets the reader see the end of its input.
    reader.closeWriteChannel();
    // The limit applies to starting and to finishing separately, so a run may take up to twice
    // timeLimitMs.
    if (reader.state() != QProcess::NotRunning && !reader.waitForFinished(timeLimitMs)) {
        reader.kill();
        // Waiting after the kill reaps the stopped process before it is dropped.
        reader.waitForFinished();
        return std::nullopt;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return std::nullopt;
    return reader.readAllStandardOutput();
}

} // namespace OutsideReader
