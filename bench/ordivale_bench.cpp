// Times the patient list and the record pages on a large practice database,
// side by side with the same statements through the sqlite3 command line.
// Run by scripts/bench; not part of the test suite.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BenchSqliteCli.h"
#include "BenchMainWindow.h"
#include "BenchSettings.h"
#include "CalendarBench.h"
#include "CouponExportBench.h"
#include "InsuranceReportBench.h"
#include "PatientImportBench.h"
#include "PatientSearchBench.h"
#include "PhotoBench.h"
#include "RecordPrintoutBench.h"
#include "VaccinationBench.h"

#include "core/data/datamod.h"
#include "core/common/globals.h"
#include "mainwindow/PageTable.h"
#include "mainwindow/PatientListQuery.h"
#include "platform/db/TDataSource.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/TDataSetModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int Patients = 50000;
constexpr int CheckupsEach = 20;
constexpr int Repeats = 5;
// Rows a patient grid shows on one screen.
constexpr int ScreenRows = 40;

// The command line has no Latvian collation: its side sorts bytewise.
const QString RawListSql = QStringLiteral("SELECT p.* FROM patient p ORDER BY p.Last");
const QString RawSortedSql = QStringLiteral("SELECT p.* FROM patient p ORDER BY p.First ASC");

// Reads what a grid shows on its first screen.
void ShowFirstScreen(QAbstractItemModel& model)
{
    const int rows = std::min(ScreenRows, model.rowCount());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < model.columnCount(); ++c)
            model.data(model.index(r, c));
    }
}

long PeakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Figure {
    std::string name;
    double ms;
    double rawMs;
    const char* target;
    bool met;
};

void Print(const Figure& f)
{
    if (f.rawMs > 0)
        std::printf("%-34s %10.2f ms %10.2f ms %7.2fx   %-22s %s\n", f.name.c_str(), f.ms, f.rawMs, f.ms / f.rawMs,
            f.target, f.met ? "ok" : "MISSED");
    else
        std::printf("%-34s %10.2f ms %13s %8s   %-22s %s\n", f.name.c_str(), f.ms, "-", "-", f.target,
            f.met ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("tervix.mdb");
    if (!QFileInfo::exists(path)) {
        QElapsedTimer timer;
        timer.start();
        if (!BuildBenchDatabase(path, Patients, CheckupsEach))
            return 1;
        std::printf("built %s: %d patients, %d check-ups each, in %.1f s\n", path.toLocal8Bit().constData(),
            Patients, CheckupsEach, double(timer.elapsed()) / 1000.0);
    } else {
        std::printf("using %s\n", path.toLocal8Bit().constData());
    }

    SqliteCli cli(path);
    SetProgramFolder(dir.path());
    TDM1 dm;
    DM1 = &dm;
    dm.Hdbc1->Attributes = QStringList({QStringLiteral("DBQ=") + path});
    TOEDataSet& setPatient = *dm.setPatient;
    TDataSetModel patientModel;
    patientModel.setDataSource(dm.dsPatient);

    std::vector<Figure> figures;
    TPatientListQuery query;

    // Opening the patient list as the login step does: the query, the
    // count for the status bar, and the grid's first screen.
    const double openMs = BenchFastest([&] {
        setPatient.Close();
        setPatient.SetSQL(query.Text());
        setPatient.Open();
        setPatient.RecordCount();
        ShowFirstScreen(patientModel);
    }, Repeats);
    const double openRaw = cli.Fastest({RawListSql, "SELECT count(*) FROM patient p"}, Repeats);
    figures.push_back({"patient list open + first screen", openMs, openRaw, "< 1.5x raw", openMs <= 1.5 * openRaw});

    // Sorting by another column as a title click does: the new ORDER BY,
    // back to the same patient; then the surname order again.
    setPatient.MoveTo(123);
    const int pacid = setPatient.FieldByName(QStringLiteral("Pacid"))->AsInteger();
    const double sortMs = BenchFastest([&] {
        TPatientListQuery sorted;
        sorted.SortByColumn(QStringLiteral("First"));
        setPatient.SetSQL(sorted.Text());
        setPatient.Open();
        setPatient.Locate(QStringLiteral("pacid"), pacid);
        ShowFirstScreen(patientModel);
        setPatient.SetSQL(query.Text());
        setPatient.Open();
    }, Repeats);
    const double sortRaw = cli.Fastest({RawSortedSql, RawListSql}, Repeats);
    figures.push_back({"sort by first name (and back)", sortMs, sortRaw, "< 1.5x raw", sortMs <= 1.5 * sortRaw});

    // Fast find: the first patient whose surname begins with the text.
    for (const char* typed : {"kal", "Āb", "šm"}) {
        const QString text = QString::fromUtf8(typed);
        const double findMs = BenchFastest([&] {
            setPatient.First();
            setPatient.Locate(QStringLiteral("Last"), text, loCaseInsensitive | loPartialKey);
        }, Repeats);
        const double findRaw = cli.Fastest(
            {QStringLiteral("SELECT Pacid FROM (%1) WHERE substr(lower(Last), 1, %2) = '%3'")
                    .arg(RawListSql).arg(text.size()).arg(text.toLower())},
            Repeats);
        figures.push_back({QStringLiteral("fast find \"%1\"").arg(text).toStdString(), findMs, findRaw, "< 20 ms",
            findMs < 20});
    }

    // Switching to the check-up page of the current patient.
    setPatient.Locate(QStringLiteral("pacid"), Patients / 2);
    const int current = setPatient.FieldByName(QStringLiteral("Pacid"))->AsInteger();
    TDataSetModel checkupModel;
    checkupModel.setDataSource(dm.dsCheckup);
    const double pageMs = BenchFastest([&] {
        dm.setCheckup->Close();
        dm.setCheckup->Open();
        dm.setCheckup->RecordCount();
        ShowFirstScreen(checkupModel);
    }, Repeats);
    const QString checkupRawSql
        = QStringLiteral("SELECT * FROM checkup WHERE pacid = %1 ORDER BY Checkid DESC").arg(current);
    const double pageRaw = cli.Fastest(
        {checkupRawSql, QStringLiteral("SELECT count(*) FROM checkup WHERE pacid = %1").arg(current)}, Repeats);
    figures.push_back({"switch to check-up page", pageMs, pageRaw, "< 50 ms", pageMs < 50});

    // The record counts on the page buttons after a move to a patient.
    QStringList countSql;
    QList<TDM1::CountedPage> counted;
    for (const TPageInfo& page : PageTable) {
        if (!page.PerPatient)
            continue;
        counted.append({page.Tag, QString::fromLatin1(page.Table), QString::fromUtf8(page.ButtonCaption)});
        countSql.append(QStringLiteral("SELECT count(*) FROM %1 WHERE pacid = %2").arg(page.Table).arg(current));
    }
    dm.CountedPages = [&] { return counted; };
    const double countsMs = BenchFastest([&] { dm.ShowSubRecordCounts(); }, Repeats);
    const double countsRaw = cli.Fastest(countSql, Repeats);
    figures.push_back({"page-button counts (16 tables)", countsMs, countsRaw, "< 1.5x raw",
        countsMs <= 1.5 * countsRaw});

    const double rssMb = double(PeakRssKb()) / 1024.0;

    // After the memory figure: a photo of 12 megapixels is no part of it.
    for (const PhotoBenchFigure& p : RunPhotoBench(dir.path()))
        figures.push_back({p.name, p.ms, 0, p.target, p.met});
    for (const CalendarBenchFigure& c : RunCalendarBench(dir.path()))
        figures.push_back({c.name, c.ms, 0, c.target, c.met});

    std::printf("\n%-34s %13s %13s %8s   %-22s\n", "", "program", "sqlite3 CLI", "ratio", "target");
    for (const Figure& f : figures)
        Print(f);
    // The command line's own peak is not comparable: a child forked from
    // this process starts with its pages.
    std::printf("%-34s %10.1f MB %13s %8s   %-22s %s\n", "peak memory (RSS)", rssMb, "-", "-", "< 200 MB",
        rssMb < 200 ? "ok" : "MISSED");
    // Before the main window's bench, which wires the data module to a
    // window of its own.
    RunPatientSearchBench(dm, cli);
    RunSettingsBench();
    RunMainWindowBench(cli);
    RunVaccinationBench(dir.path());
    RunCouponExportBench(dir.path());
    RunInsuranceReportBench(dir.path());
    RunRecordPrintoutBench(dir.path());
    RunPatientImportBench(dir.path());
    dm.setCheckup->Close();
    setPatient.Close();
    DM1 = nullptr;
    return 0;
}
