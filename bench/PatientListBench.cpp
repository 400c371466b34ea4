#include "PatientListBench.h"

#include "BenchFigure.h"
#include "BenchPeers.h"
#include "BenchSqliteCli.h"
#include "BenchTiming.h"

#include "core/data/datamod.h"
#include "mainwindow/frame/FastFind.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/PatientListQuery.h"
#include "platform/db/TDataSource.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/TDataSetModel.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace PatientListBenchData {

constexpr int Repeats = 5;
// Rows a patient grid shows on one screen; the list reads a block of rows
// around them.
constexpr int ScreenRows = 40;
constexpr double ListRatio = 1.3;
constexpr double FindMs = 20;
constexpr double SwitchMs = 50;
constexpr double CountsRatio = 1.5;
const QString FromPatients = QStringLiteral("FROM patient p");

// Reads what a grid shows on its first screen.
void showFirstScreen(QAbstractItemModel& model)
{
    const int rows = std::min(ScreenRows, model.rowCount());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < model.columnCount(); ++c)
            model.data(model.index(r, c));
    }
}

// A title click on a column and back to the surname order, timed against
// a peer that sorts the same keys and reads the same first screens.
bool sortAndBack(TOEDataSet& list, QAbstractItemModel& model, const SqliteCli& cli, const QString& column,
    const std::string& label)
{
    const int pacid = list.FieldByName(QStringLiteral("Pacid"))->AsInteger();
    TPatientListQuery bySurname;
    TPatientListQuery byColumn;
    byColumn.SortByColumn(column);
    // Opening counts the rows for the status bar (the data module's
    // AfterOpen), as in the window.
    const auto open = [&](const TPatientListQuery& query) {
        list.SetSQL(query.Text());
        list.Open();
    };
    const double ms = BenchFastest(
        [&] {
            open(byColumn);
            list.Locate(QStringLiteral("pacid"), pacid);
            showFirstScreen(model);
            open(bySurname);
            showFirstScreen(model);
        },
        Repeats);
    open(byColumn);
    QStringList peer = BenchPeers::ListStatements(FromPatients, QStringLiteral("p.%1 ASC").arg(column),
        BenchPeers::FirstKeys(list, TOEDataSet::BlockSize));
    open(bySurname);
    peer += BenchPeers::ListStatements(FromPatients, QStringLiteral("p.Last"),
        BenchPeers::FirstKeys(list, TOEDataSet::BlockSize));
    return PrintRatioFigure(label, ms, cli.Fastest(peer, Repeats), ListRatio, "<= 1.3x peer");
}

QString patientsLabel(int patients)
{
    return QStringLiteral("%1k").arg(patients / 1000);
}

// A window that shows the counted pages and nothing else of the rules.
class PageCountsHost : public TDataModuleHost {
public:
    explicit PageCountsHost(const QList<TCountedPage>& pages)
        : m_pages(pages)
    {
    }
    bool PatientListShown() const override { return false; }
    std::optional<TNewPatient> AskNewPatient() override { return std::nullopt; }
    bool DiskEditFocused(const TOEDataSet*) const override { return false; }
    QString FirstVaccineType() const override { return QString(); }
    QList<TCountedPage> CountedPages() const override { return m_pages; }

private:
    const QList<TCountedPage>& m_pages;
};

} // namespace PatientListBenchData

bool RunPatientListBench(const QString& databasePath, int patients)
{
    namespace D = PatientListBenchData;
    const std::string at = ", " + D::patientsLabel(patients).toStdString();
    SqliteCli cli(databasePath);
    TDM1 dm;
    DM1 = &dm;
    dm.Hdbc1->Attributes = QStringList({QStringLiteral("DBQ=") + databasePath});
    TOEDataSet& list = *dm.setPatient;
    TDataSetModel patientModel;
    patientModel.setDataSource(dm.dsPatient);
    bool met = true;
    PrintHeading("patient list" + at);

    // Opening the list as the login step does: the query, the count for the
    // status bar, and the grid's first screen.
    TPatientListQuery query;
    const double openMs = BenchFastest(
        [&] {
            list.Close();
            list.SetSQL(query.Text());
            list.Open();
            D::showFirstScreen(patientModel);
        },
        D::Repeats);
    const double openPeer = cli.Fastest(BenchPeers::ListStatements(D::FromPatients, QStringLiteral("p.Last"),
                                            BenchPeers::FirstKeys(list, TOEDataSet::BlockSize)),
        D::Repeats);
    met &= PrintRatioFigure("list open, count, first screen" + at, openMs, openPeer, D::ListRatio, "<= 1.3x peer");

    // A title click on "Vārds": the list in the new order back on the same
    // patient; then the surname order again. The personal codes all
    // differ, where first names repeat.
    list.MoveTo(123);
    met &= D::sortAndBack(list, patientModel, cli, QStringLiteral("First"), "sort by first name and back" + at);
    met &= D::sortAndBack(list, patientModel, cli, QStringLiteral("Socsec"), "sort by personal code and back" + at);

    // Fast find in the surname order: the first patient whose surname
    // begins with the text, Latvian letters folded on both sides.
    const int lastField = list.FieldByName(QStringLiteral("Last"))->Index();
    for (const char* typed : {"kal", "Āb", "šm"}) {
        const QString text = QString::fromUtf8(typed);
        int row = -1;
        const double ms = BenchFastest([&] { list.Refresh(); }, // no row held, as after a reload
            [&] { row = FirstRowBySurname(list, lastField, text); }, D::Repeats);
        const double peerMs = cli.Fastest({QStringLiteral("SELECT Pacid FROM patient p WHERE substr(%1, 1, %2) = '%3' "
                                                          "ORDER BY p.Last LIMIT 1")
                                                  .arg(BenchPeers::LatvianLower(QStringLiteral("p.Last")))
                                                  .arg(text.size())
                                                  .arg(text.toLower())},
            D::Repeats);
        met &= PrintFigure(QStringLiteral("fast find \"%1\"%2").arg(text, row >= 0 ? "" : " (none!)").toStdString()
                + at,
            ms, peerMs, "< 20 ms", ms < D::FindMs && row >= 0);
    }

    // A patient's check-up page: its rows, their count and the grid.
    list.Locate(QStringLiteral("pacid"), patients / 2);
    const int current = list.FieldByName(QStringLiteral("Pacid"))->AsInteger();
    TDataSetModel checkupModel;
    checkupModel.setDataSource(dm.dsCheckup);
    const double pageMs = BenchFastest(
        [&] {
            dm.setCheckup->Close();
            dm.setCheckup->Open();
            dm.setCheckup->RecordCount();
            D::showFirstScreen(checkupModel);
        },
        D::Repeats);
    const double pageRaw
        = cli.Fastest({QStringLiteral("SELECT * FROM checkup WHERE pacid = %1 ORDER BY Checkid DESC").arg(current),
                          QStringLiteral("SELECT count(*) FROM checkup WHERE pacid = %1").arg(current)},
            D::Repeats);
    met &= PrintFigure("check-up rows of a patient" + at, pageMs, pageRaw, "< 50 ms", pageMs < D::SwitchMs);

    // The record counts on the page buttons after a move to a patient.
    QStringList countSql;
    QList<TDM1::CountedPage> counted;
    for (const TPageInfo& page : PageTable) {
        if (!page.PerPatient)
            continue;
        counted.append({page.Tag, QString::fromLatin1(page.Table), QString::fromUtf8(page.ButtonCaption)});
        countSql.append(QStringLiteral("SELECT count(*) FROM %1 WHERE pacid = %2").arg(page.Table).arg(current));
    }
    D::PageCountsHost host(counted);
    dm.SetHost(&host);
    const double countsMs = BenchFastest([&] { dm.ShowSubRecordCounts(); }, D::Repeats);
    const double countsRaw = cli.Fastest(countSql, D::Repeats);
    met &= PrintRatioFigure("page-button counts (16 tables)" + at, countsMs, countsRaw, D::CountsRatio, "<= 1.5x peer");

    dm.SetHost(nullptr);
    dm.setCheckup->Close();
    list.Close();
    DM1 = nullptr;
    return met;
}
