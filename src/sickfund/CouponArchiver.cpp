#include "sickfund/CouponArchiver.h"

#include "platform/io/PatientFileMode.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// An archive of two small tables takes a moment; a hung archiver must not
// hold the program for ever.
constexpr int ArchiverTimeoutMs = 120000;

} // namespace

QString DefaultArchiver()
{
    return QStandardPaths::findExecutable(QStringLiteral("arj"));
}

TArchiverRun MoveIntoArchive(const QString& archiver, const QString& archive, const QString& folder,
    const QStringList& files)
{
    TArchiverRun run;
    if (archiver.isEmpty()) {
        run.Output = QStringLiteral("arj nav atrasts");
        return run;
    }
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The archive holds the tables' patients.
    process.setChildProcessModifier(KeepNewFilesFromOthers);
    // "-y" answers the archiver's own questions, so that it never waits for
    // a keyboard that is not there.
    // Absolute paths: the archiver runs in the tables' folder, where a
    // relative export folder would name another place.
    QStringList arguments{QStringLiteral("m"), QStringLiteral("-e"), QStringLiteral("-y"),
        QFileInfo(archive).absoluteFilePath()};
    for (const QString& file : files)
        arguments.append(QDir(folder).absoluteFilePath(file));
    process.start(archiver, arguments);
    process.closeWriteChannel();
    if (!process.waitForStarted()) {
        run.Output = process.errorString();
        return run;
    }
    if (!process.waitForFinished(ArchiverTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.Output = QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return run;
    }
    run.Output = QString::fromLocal8Bit(process.readAll()).trimmed();
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Ok = run.ExitCode == 0 && QFileInfo(archive).isFile();
    return run;
}
