#include "BenchMainWindow.h"

#include "BenchFigure.h"
#include "BenchPeers.h"
#include "BenchSqliteCli.h"
#include "BenchTiming.h"

#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/db/THstmt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int WindowRepeats = 5;
constexpr double WindowListRatio = 1.3;
constexpr double WindowFindMs = 5;
constexpr double WindowSortedFindMs = 20;
constexpr double WindowSwitchMs = 10;
constexpr double WindowFirstVisitMs = 150;
constexpr double WindowAfterNewCheckupMs = 20;
// The grid column of the first name ("Vārds").
constexpr int FirstNameColumn = 3;

// What the user sees of a grid: its visible rows painted now.
void PaintGrid(TDBGrid* grid)
{
    grid->viewport()->repaint();
}

double TimeOnce(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Fast find as the surname box's timer runs it: the tick that sees the
// text unchanged finds the patient, and the grid shows the row.
double FastFind(TfmMain& window, const QString& text)
{
    return BenchFastest(
        [&] {
            // Read afresh, as after a reload: no row of the list is held.
            DM1->setPatient->Refresh();
            DM1->setPatient->First();
            auto* surname = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
            // An empty box first, so that the text is new to the search.
            surname->clear();
            window.timFastFindTimer();
            surname->setText(text);
            window.findChild<QTimer*>(QStringLiteral("timFastFind"))->stop();
            window.timFastFindTimer(); // the text is new: still typing
        },
        [&] {
            window.timFastFindTimer();
            PaintGrid(window.Grid(PatientsPageTag));
        },
        WindowRepeats);
}

QString FastFindPeer(const QString& text, const QString& order)
{
    return QStringLiteral("SELECT Pacid FROM patient p WHERE substr(%1, 1, %2) = '%3' ORDER BY %4 LIMIT 1")
        .arg(BenchPeers::LatvianLower(QStringLiteral("p.Last")))
        .arg(text.size())
        .arg(text.toLower(), order);
}

// A new check-up of the current patient, posted as the page's "Jauns" and
// "Saglabāt" post it.
void PostNewCheckup()
{
    TOEDataSet* checkups = DM1->setCheckup;
    checkups->Append();
    checkups->FieldByName(QStringLiteral("Diagnosis"))->SetAsString(QStringLiteral("Vīrusu infekcija"));
    checkups->Post();
}

} // namespace

bool RunMainWindowBench(const QString& databasePath, int patients)
{
    const std::string at = QStringLiteral(", %1k").arg(patients / 1000).toStdString();
    SqliteCli cli(databasePath);
    TDM1 dm;
    DM1 = &dm;
    dm.Hdbc1->Attributes = QStringList({QStringLiteral("DBQ=") + databasePath});
    // The login reads the doctor's specialities from the reference database
    // that ships beside the program.
    dm.HdbcDati->Attributes = QStringList(
        {QStringLiteral("DBQ=") + QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dati.mdb"))});
    CurrentUser = QStringLiteral("bench");

    TMainWindowSystem system;
    system.QuitProgram = [] {};
    system.CheckDatabaseSchema = [](THdbc&) {};
    system.IsMainWindowActive = [](const QWidget&) { return true; };
    TfmMain window(dm, system);
    fmMain = &window;
    window.resize(1280, 800);
    window.LogIn();
    TDBGrid* patientGrid = window.Grid(PatientsPageTag);
    TDBGrid* checkups = window.Grid(CheckupPageTag);
    bool met = true;
    PrintHeading("main window" + at);

    // The login step's list: the surname query set, the patient page shown
    // (which opens the list and counts it) and the grid's first screen.
    const double listMs = BenchFastest(
        [&] {
            window.PreparePatientList();
            window.ShowPageByTag(PatientsPageTag);
            PaintGrid(patientGrid);
        },
        WindowRepeats);
    const double listPeer
        = cli.Fastest(BenchPeers::ListStatements(QStringLiteral("FROM patient p"), QStringLiteral("p.Last"),
                          BenchPeers::FirstKeys(*dm.setPatient, TOEDataSet::BlockSize)),
            WindowRepeats);
    met &= PrintRatioFigure("window: patient list on screen" + at, listMs, listPeer, WindowListRatio, "<= 1.3x peer");

    // The check-up page of a patient in the middle of the list: the page
    // button's first visit reads the suggestion lists (the most frequent
    // values over every patient's check-ups).
    dm.setPatient->MoveTo(dm.setPatient->RowCount() / 2);
    const double firstMs = TimeOnce([&] {
        window.OpenPage(CheckupPageTag);
        PaintGrid(checkups);
    });
    met &= PrintFigure("window: check-up page, first visit" + at, firstMs, 0, "< 150 ms", firstMs < WindowFirstVisitMs);
    const double buttonMs = BenchFastest([&] { window.ShowPageByTag(PatientsPageTag); },
        [&] {
            window.OpenPage(CheckupPageTag);
            PaintGrid(checkups);
        },
        WindowRepeats);
    met &= PrintFigure("window: check-up page, later visits" + at, buttonMs, 0, "< 10 ms", buttonMs < WindowSwitchMs);
    const double newMs = BenchFastest(
        [&] {
            window.OpenPage(CheckupPageTag);
            PostNewCheckup();
            window.ShowPageByTag(PatientsPageTag);
        },
        [&] {
            window.OpenPage(CheckupPageTag);
            PaintGrid(checkups);
        },
        WindowRepeats);
    met &= PrintFigure("window: check-up page after a new one" + at, newMs, 0, "< 20 ms",
        newMs < WindowAfterNewCheckupMs);
    // The bench's check-ups go again.
    dm.setCheckup->Close();
    window.ShowPageByTag(PatientsPageTag);
    {
        THstmt cleanup(dm.Hdbc1);
        cleanup.SetSQL(QStringLiteral("DELETE FROM checkup WHERE Diagnosis = :d"));
        cleanup.BindParam(QStringLiteral("d"), QStringLiteral("Vīrusu infekcija"));
        cleanup.Execute();
    }

    for (const char* typed : {"kal", "Āb", "šm", "zz"}) {
        const QString text = QString::fromUtf8(typed);
        const double ms = FastFind(window, text);
        const double peer = cli.Fastest({FastFindPeer(text, QStringLiteral("p.Last"))}, WindowRepeats);
        met &= PrintFigure(QStringLiteral("window: fast find \"%1\"").arg(text).toStdString() + at, ms, peer, "< 5 ms",
            ms < WindowFindMs);
    }

    // After a click on the "Vārds" title the list is in first-name order:
    // the patient found is the first in that order.
    window.DBGrid1TitleClick(FirstNameColumn);
    for (const char* typed : {"kal", "Āb", "šm"}) {
        const QString text = QString::fromUtf8(typed);
        const double ms = FastFind(window, text);
        const double peer = cli.Fastest({FastFindPeer(text, QStringLiteral("p.First"))}, WindowRepeats);
        met &= PrintFigure(QStringLiteral("window: sorted by name, find \"%1\"").arg(text).toStdString() + at, ms, peer,
            "< 20 ms", ms < WindowSortedFindMs);
    }

    window.hide();
    fmMain = nullptr;
    DM1 = nullptr;
    return met;
}
