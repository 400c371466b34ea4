// Times what a doctor waits for on practice databases of 50,000 and 200,000
// patients with 20 check-ups each, every figure beside a fair peer (the
// sqlite3 command line doing the same work) or a target of its own.
// Run by scripts/bench; not part of the test suite.
//
// Each job runs in a fresh process of this program, so that its memory
// peak is its own: "ordivale_bench [FOLDER]" builds the databases in FOLDER
// (a temporary one when none is given; given, they are kept and reused)
// and runs every job; "ordivale_bench --job NAME FOLDER" runs one.

#include "BenchDatabase.h"
#include "BenchFigure.h"
#include "BenchMainWindow.h"
#include "BenchSettings.h"
#include "CalendarBench.h"
#include "CouponExportBench.h"
#include "InsuranceReportBench.h"
#include "PatientImportBench.h"
#include "PatientListBench.h"
#include "PatientSearchBench.h"
#include "PhotoBench.h"
#include "RecordPrintoutBench.h"
#include "VaccinationBench.h"

#include "core/common/globals.h"
#include "core/data/Schema.h"
#include "platform/db/THdbc.h"
#include "platform/memory/HeapPolicy.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int SmallRegister = 50000;
constexpr int LargeRegister = 200000;
constexpr int CheckupsEach = 20;
constexpr double PrintoutMemoryMb = 300;

QString registerPath(const QString& folder, int patients)
{
    return QDir(folder).filePath(QStringLiteral("register-%1k.mdb").arg(patients / 1000));
}

struct Job {
    const char* name;
    // Given the folder of the registers and one of the job's own.
    std::function<bool(const QString& shared, const QString& own)> run;
    double memoryMb = 200;
};

const std::vector<Job>& Jobs()
{
    static const std::vector<Job> jobs{
        {"list-50k",
            [](const QString& f, const QString&) {
                return RunPatientListBench(registerPath(f, SmallRegister), SmallRegister);
            }},
        {"list-200k",
            [](const QString& f, const QString&) {
                return RunPatientListBench(registerPath(f, LargeRegister), LargeRegister);
            }},
        {"window-50k",
            [](const QString& f, const QString&) {
                return RunMainWindowBench(registerPath(f, SmallRegister), SmallRegister);
            }},
        {"window-200k",
            [](const QString& f, const QString&) {
                return RunMainWindowBench(registerPath(f, LargeRegister), LargeRegister);
            }},
        {"search-50k",
            [](const QString& f, const QString&) {
                return RunPatientSearchBench(registerPath(f, SmallRegister), SmallRegister);
            }},
        {"search-200k",
            [](const QString& f, const QString&) {
                return RunPatientSearchBench(registerPath(f, LargeRegister), LargeRegister);
            }},
        {"vaccination-50k", [](const QString& f, const QString&) { return RunVaccinationBench(f, SmallRegister); }},
        {"vaccination-200k", [](const QString& f, const QString&) { return RunVaccinationBench(f, LargeRegister); }},
        {"printout", [](const QString&, const QString& own) { return RunRecordPrintoutBench(own); }, PrintoutMemoryMb},
        {"import", [](const QString& f, const QString& own) { return RunPatientImportBench(own, f, SmallRegister); }},
        {"calendar", [](const QString&, const QString& own) { return RunCalendarBench(own); }},
        {"settings", [](const QString&, const QString&) { return RunSettingsBench(); }},
        {"coupons", [](const QString&, const QString& own) { return RunCouponExportBench(own); }},
        {"insurer report", [](const QString&, const QString& own) { return RunInsuranceReportBench(own); }},
        {"photo",
            [](const QString&, const QString& own) {
                PrintHeading("photo of 12 megapixels", "-");
                bool met = true;
                for (const PhotoBenchFigure& p : RunPhotoBench(own))
                    met &= PrintFigure(p.name, p.ms, 0, p.target, p.met);
                return met;
            }},
    };
    return jobs;
}

int runJob(const QString& name, const QString& folder)
{
    for (const Job& job : Jobs()) {
        if (name != QLatin1String(job.name))
            continue;
        // Each job works in a folder of its own beside the registers.
        const QString own = QDir(folder).filePath(QStringLiteral("job-") + name);
        QDir(own).removeRecursively();
        QDir().mkpath(own);
        SetProgramFolder(own);
        const bool met = job.run(folder, own);
        const bool memory = PrintPeakMemory(job.name, job.memoryMb);
        QDir(own).removeRecursively();
        return met && memory ? 0 : 1;
    }
    std::fprintf(stderr, "bench: no job %s\n", qPrintable(name));
    return 2;
}

bool buildRegister(const QString& folder, int patients)
{
    const QString path = registerPath(folder, patients);
    if (QFileInfo::exists(path)) {
        // Kept from an earlier run: brought to this program's indexes, as
        // a login does.
        THdbc hdbc;
        hdbc.Attributes = QStringList({QStringLiteral("DBQ=") + path});
        Schema::EnsureSearchIndexes(hdbc);
        hdbc.Disconnect();
        std::printf("using %s\n", qPrintable(path));
        return true;
    }
    QElapsedTimer timer;
    timer.start();
    if (!BuildBenchDatabase(path, patients, CheckupsEach))
        return false;
    std::printf("built %s: %d patients, %d check-ups each, in %.1f s\n", qPrintable(path), patients, CheckupsEach,
        double(timer.elapsed()) / 1000.0);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepFreedMemoryForReuse(); // as the program does at start
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--job"))
        return runJob(args.at(2), args.at(3));

    QTemporaryDir temporary;
    const QString folder = args.size() > 1 ? args.at(1) : temporary.path();
    QDir().mkpath(folder);
    if (!buildRegister(folder, SmallRegister) || !buildRegister(folder, LargeRegister))
        return 1;
    int missed = 0;
    for (const Job& job : Jobs()) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QApplication::applicationFilePath(),
            {QStringLiteral("--job"), QString::fromLatin1(job.name), folder});
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            ++missed;
    }
    std::printf("\n%d of %zu jobs missed a target\n", missed, Jobs().size());
    return 0;
}
