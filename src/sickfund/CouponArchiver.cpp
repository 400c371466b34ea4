#include "sickfund/CouponArchiver.h"

#include "platform/io/PatientFileMode.h"
#include "platform/io/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// An archive of two small tables takes a moment; a hung archiver must not
// hold the program for ever.
constexpr int ArchiverTimeoutMs = 120000;

// Where the archiver makes the archive, beside the files it takes.
const QString WorkFolderName = QStringLiteral(".talonu-arhivs");
// The archiver's name for an archive it has not finished.
const QString ArchiverTemporaryFiles = QStringLiteral("ARJTEMP.$??");

// What an archiver stopped half-way left: its work folder, and its
// temporary files in the archive's folder, where it once worked itself.
void removeLeftovers(const QString& workFolder, const QString& archiveFolder)
{
    QDir(workFolder).removeRecursively();
    const QDir folder(archiveFolder);
    for (const QString& name : folder.entryList({ArchiverTemporaryFiles}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
}

// The archiver takes the files from the work folder, so that they stay in
// their own folder until the archive is in place: a second name for each
// on the same disk, or a copy where the disk has no second names.
bool offerFiles(const QDir& folder, const QDir& work, const QStringList& files, QString* error)
{
    for (const QString& file : files) {
        const QString from = folder.absoluteFilePath(file);
        const QString to = work.filePath(file);
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            continue;
        QFile original(from);
        if (!original.copy(to)) {
            *error = original.errorString();
            return false;
        }
    }
    return true;
}

TArchiverRun runArchiver(const QString& archiver, const QString& archive, const QString& folder,
    const QStringList& files)
{
    TArchiverRun run;
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The archive holds the tables' patients.
    process.setChildProcessModifier(KeepNewFilesFromOthers);
    // "-y" answers the archiver's own questions, so that it never waits for
    // a keyboard that is not there.
    QStringList arguments{QStringLiteral("m"), QStringLiteral("-e"), QStringLiteral("-y"), archive};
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

// Puts the finished archive in its place at once: renamed on the same disk;
// on another disk copied into a file that takes the archive's name only
// when it is whole.
bool placeArchive(const QString& made, const QString& archive, QString* error)
{
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(made).toStdString(), QFile::encodeName(archive).toStdString(), failure);
    if (!failure)
        return true;
    if (failure != std::errc::cross_device_link) {
        *error = QString::fromLocal8Bit(failure.message());
        return false;
    }
    QFile file(made);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return WriteWholeFile(archive, file.readAll(), error);
}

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
    // Absolute paths: a relative export folder names a place from where
    // the program runs, not from the archiver's folder.
    const QFileInfo target(archive);
    const QDir tables(folder);
    const QString work = tables.absoluteFilePath(WorkFolderName);
    removeLeftovers(work, target.absolutePath());
    if (!QDir().mkpath(work) || !offerFiles(tables, QDir(work), files, &run.Output)) {
        QDir(work).removeRecursively();
        return run;
    }
    const QString made = QDir(work).filePath(target.fileName());
    run = runArchiver(archiver, made, work, files);
    if (run.Ok && !placeArchive(made, target.absoluteFilePath(), &run.Output))
        run.Ok = false;
    if (run.Ok) {
        for (const QString& file : files)
            QFile::remove(tables.absoluteFilePath(file));
    }
    QDir(work).removeRecursively();
    return run;
}
