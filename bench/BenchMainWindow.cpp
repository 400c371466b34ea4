#include "BenchMainWindow.h"

#include "BenchSqliteCli.h"

#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "mainwindow/DBGrid.h"
#include "mainwindow/PageTable.h"
#include "mainwindow/main.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int WindowRepeats = 5;
constexpr double WindowListRatio = 1.0;
constexpr double WindowFindMs = 5;
constexpr double WindowSwitchMs = 10;

// The raw query sorts every row and hands every row out; the window needs
// only the rows of its first screen, in the same order.
const QString WindowRawListSql = QStringLiteral("SELECT p.* FROM patient p ORDER BY p.Last");

double FastestRun(const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < WindowRepeats; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

bool PrintWindowFigure(const char* name, double ms, double rawMs, const char* target, bool met)
{
    if (rawMs > 0)
        std::printf("%-34s %10.2f ms %10.2f ms %7.2fx   %-22s %s\n", name, ms, rawMs, ms / rawMs, target,
            met ? "ok" : "MISSED");
    else
        std::printf("%-34s %10.2f ms %13s %8s   %-22s %s\n", name, ms, "-", "-", target, met ? "ok" : "MISSED");
    return met;
}

// What the user sees of a grid: its visible rows painted now.
void PaintGrid(TDBGrid* grid)
{
    grid->viewport()->repaint();
}

} // namespace

bool RunMainWindowBench(const SqliteCli& cli)
{
    QTemporaryDir programFolder;
    const QString savedFolder = ProgramFolder();
    SetProgramFolder(programFolder.path());
    CurrentUser = QStringLiteral("bench");

    TfmMain window;
    fmMain = &window;
    window.QuitProgram = [] {};
    window.CheckDatabaseSchema = [] {};
    window.IsMainWindowActive = [] { return true; };
    window.resize(1280, 800);
    window.LogIn();
    TDBGrid* patients = window.Grid(PatientsPageTag);
    TDBGrid* checkups = window.Grid(CheckupPageTag);
    bool met = true;

    std::printf("\n%-34s %13s %13s %8s   %-22s\n", "main window", "program", "sqlite3 CLI", "ratio", "target");

    // The login step's list: the surname query set, the patient page shown
    // (which opens the list and counts it) and the grid's first screen.
    const double listMs = FastestRun([] {}, [&] {
        window.PreparePatientList();
        window.ShowPageByTag(PatientsPageTag);
        PaintGrid(patients);
    });
    const double listRaw = cli.Fastest({WindowRawListSql}, WindowRepeats);
    met &= PrintWindowFigure("window: patient list on screen", listMs, listRaw, "< 1.0x raw",
        listMs <= WindowListRatio * listRaw);

    // The check-up page of a patient in the middle of the list.
    DM1->setPatient->MoveTo(DM1->setPatient->rowCount() / 2);
    const double switchMs = FastestRun([&] { window.ShowPageByTag(PatientsPageTag); }, [&] {
        window.ShowPageByTag(CheckupPageTag);
        PaintGrid(checkups);
    });
    met &= PrintWindowFigure("window: ShowPage check-up + grid", switchMs, 0, "< 10 ms", switchMs < WindowSwitchMs);
    // As the page button does it: the switch, then the page's suggestion
    // lists (the most frequent diagnoses over every patient's check-ups),
    // read at the first visit and kept while no check-up is added.
    window.ShowPageByTag(PatientsPageTag);
    QElapsedTimer firstVisit;
    firstVisit.start();
    window.OpenPage(CheckupPageTag);
    PaintGrid(checkups);
    const double firstMs = double(firstVisit.nsecsElapsed()) / 1e6;
    PrintWindowFigure("window: check-up button, 1st visit", firstMs, 0, "-", true);
    const double buttonMs = FastestRun([&] { window.ShowPageByTag(PatientsPageTag); }, [&] {
        window.OpenPage(CheckupPageTag);
        PaintGrid(checkups);
    });
    met &= PrintWindowFigure("window: check-up button, later", buttonMs, 0, "< 10 ms", buttonMs < WindowSwitchMs);
    window.ShowPageByTag(PatientsPageTag);

    // Fast find as the surname box's timer runs it: the tick that sees the
    // text unchanged locates the patient, and the grid shows the row.
    for (const char* typed : {"kal", "Āb", "šm", "zz"}) {
        const QString text = QString::fromUtf8(typed);
        const double findMs = FastestRun([&] {
            // Read afresh, as after a reload: no row of the list is held.
            DM1->setPatient->Refresh();
            DM1->setPatient->First();
            window.FastFindText.clear();
            window.Edit1->setText(text);
            window.timFastFind->stop();
            window.timFastFindTimer(); // the text is new: still typing
        }, [&] {
            window.timFastFindTimer();
            PaintGrid(patients);
        });
        const std::string name = QStringLiteral("window: fast find \"%1\"").arg(text).toStdString();
        met &= PrintWindowFigure(name.c_str(), findMs, 0, "< 5 ms", findMs < WindowFindMs);
    }

    window.hide();
    fmMain = nullptr;
    SetProgramFolder(savedFolder);
    return met;
}
