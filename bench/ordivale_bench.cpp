// Times the patient list and the record pages on a large practice database,
// side by side with the same statements through the sqlite3 command line.
// Run by scripts/bench; not part of the test suite.

#include "BenchDatabase.h"
#include "BenchGridModel.h"
#include "BenchSqliteCli.h"

#include "platform/db/TDataSource.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/db/TOEDataSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr int Patients = 50000;
constexpr int CheckupsEach = 20;
constexpr int Repeats = 5;
// Rows a patient grid shows on one screen.
constexpr int ScreenRows = 40;

const QString PatientListSql = QStringLiteral("SELECT p.* FROM patient p ORDER BY p.Last");
const QString SortedListSql = QStringLiteral("SELECT p.* FROM patient p ORDER BY p.First ASC");
const QString CheckupSql = QStringLiteral("SELECT * FROM checkup WHERE pacid = :pacid ORDER BY Checkid DESC");

// The per-patient tables whose counts stand on the page buttons.
const char* const CountedTables[] = {"checkup", "surgery", "accounting", "dnl", "laboratory", "nosutijums",
    "izraksts", "izzina", "medizzina", "sktalons", "deak", "vaccination", "patohist", "narkopsiho",
    "uztriepe", "citolog"};

// The fastest of a few runs, in milliseconds.
double Fastest(const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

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
    const char* name;
    double ms;
    double rawMs;
    const char* target;
    bool met;
};

void Print(const Figure& f)
{
    if (f.rawMs > 0)
        std::printf("%-34s %10.2f ms %10.2f ms %7.2fx   %-22s %s\n", f.name, f.ms, f.rawMs, f.ms / f.rawMs,
            f.target, f.met ? "ok" : "MISSED");
    else
        std::printf("%-34s %10.2f ms %13s %8s   %-22s %s\n", f.name, f.ms, "-", "-", f.target,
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
    THdbc hdbc;
    hdbc.Attributes = QStringList({QStringLiteral("DBQ=") + path});
    hdbc.Connect();

    TOEDataSet setPatient(&hdbc);
    setPatient.TableName = QStringLiteral("patient");
    setPatient.UpdateMustChangeRow = false;
    TDataSource dsPatient(&setPatient);
    BenchGridModel patientModel(&setPatient);

    std::vector<Figure> figures;

    // Opening the patient list as the login step does: the query, the
    // count for the status bar, and the grid's first screen.
    const double openMs = Fastest([&] {
        setPatient.Close();
        setPatient.SetSQL(PatientListSql);
        setPatient.Open();
        setPatient.RecordCount();
        ShowFirstScreen(patientModel);
    });
    const double openRaw = cli.Fastest({PatientListSql, "SELECT count(*) FROM patient p"}, Repeats);
    figures.push_back({"patient list open + first screen", openMs, openRaw, "< 1.5x raw", openMs <= 1.5 * openRaw});

    // Sorting by another column: the new ORDER BY, back to the same patient.
    setPatient.MoveTo(123);
    const int pacid = setPatient.FieldByName(QStringLiteral("Pacid"))->AsInteger();
    const double sortMs = Fastest([&] {
        setPatient.SetSQL(SortedListSql);
        setPatient.Open();
        setPatient.Locate(QStringLiteral("pacid"), pacid);
        ShowFirstScreen(patientModel);
        setPatient.SetSQL(PatientListSql);
        setPatient.Open();
    });
    const double sortRaw = cli.Fastest({SortedListSql, PatientListSql}, Repeats);
    figures.push_back({"sort by first name (and back)", sortMs, sortRaw, "< 1.5x raw", sortMs <= 1.5 * sortRaw});

    // Fast find: the first patient whose surname begins with the text.
    setPatient.First();
    const double findMs = Fastest([&] {
        setPatient.First();
        setPatient.Locate(QStringLiteral("Last"), QStringLiteral("kal"), loCaseInsensitive | loPartialKey);
    });
    const double findRaw = cli.Fastest(
        {"SELECT Pacid FROM (" + PatientListSql + ") WHERE substr(lower(Last), 1, 3) = 'kal'"}, Repeats);
    figures.push_back({"fast find \"kal\"", findMs, findRaw, "< 20 ms", findMs < 20});

    // Switching to the check-up page of the current patient.
    setPatient.Locate(QStringLiteral("pacid"), Patients / 2);
    const int current = setPatient.FieldByName(QStringLiteral("Pacid"))->AsInteger();
    TOEDataSet setCheckup(&hdbc);
    setCheckup.TableName = QStringLiteral("checkup");
    setCheckup.SetSQL(CheckupSql);
    setCheckup.setMasterSource(&dsPatient);
    BenchGridModel checkupModel(&setCheckup);
    const double pageMs = Fastest([&] {
        setCheckup.Close();
        setCheckup.Open();
        setCheckup.RecordCount();
        ShowFirstScreen(checkupModel);
    });
    const QString checkupRawSql
        = QStringLiteral("SELECT * FROM checkup WHERE pacid = %1 ORDER BY Checkid DESC").arg(current);
    const double pageRaw = cli.Fastest(
        {checkupRawSql, QStringLiteral("SELECT count(*) FROM checkup WHERE pacid = %1").arg(current)}, Repeats);
    figures.push_back({"switch to check-up page", pageMs, pageRaw, "< 50 ms", pageMs < 50});

    // The record counts on the page buttons after a move to a patient.
    QStringList countSql;
    for (const char* table : CountedTables)
        countSql.append(QStringLiteral("SELECT count(*) FROM %1 WHERE pacid = %2").arg(table).arg(current));
    THstmt stmt(&hdbc);
    const double countsMs = Fastest([&] {
        for (const QString& sql : countSql) {
            stmt.SetSQL(sql);
            stmt.Execute();
            stmt.Fetch();
            stmt.Close();
        }
    });
    const double countsRaw = cli.Fastest(countSql, Repeats);
    figures.push_back({"page-button counts (16 tables)", countsMs, countsRaw, "< 1.5x raw",
        countsMs <= 1.5 * countsRaw});

    const double rssMb = double(PeakRssKb()) / 1024.0;

    std::printf("\n%-34s %13s %13s %8s   %-22s\n", "", "program", "sqlite3 CLI", "ratio", "target");
    for (const Figure& f : figures)
        Print(f);
    // The command line's own peak is not comparable: a child forked from
    // this process starts with its pages.
    std::printf("%-34s %10.1f MB %13s %8s   %-22s %s\n", "peak memory (RSS)", rssMb, "-", "-", "< 200 MB",
        rssMb < 200 ? "ok" : "MISSED");
    return 0;
}
