#include "PatientSearchBench.h"

#include "BenchFigure.h"
#include "BenchPeers.h"
#include "BenchSqliteCli.h"
#include "BenchTiming.h"

#include "core/data/datamod.h"
#include "mainwindow/frame/PatientListQuery.h"
#include "mainwindow/search/FindQuery.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/TDataSetModel.h"

#include <cstdio>

namespace PatientSearchBenchData {

constexpr int Repeats = 5;
constexpr double TargetRatio = 2.0;
constexpr int ScreenRows = 40;
// The groups and column lines of the search tree.
constexpr int PatientGroup = 0;
constexpr int SurnameLine = 2;
constexpr int CheckupGroup = 2;
constexpr int CheckupDateLine = 0;
constexpr int DiagnosisCodeLine = 2;

// "Uzvārds ietver ber" and a check-up with "Diagnozes kods sākas ar J0"
// and "Datums ir lielāks par 01.01.2024".
FindQuery::Search threeConditions()
{
    using FindQuery::Condition;
    using FindQuery::Connector;
    using FindQuery::Operator;
    FindQuery::Search search;
    search.Columns.append({PatientGroup, SurnameLine, {Condition{Connector::And, Operator::Contains, "ber"}}});
    search.Columns.append({CheckupGroup, DiagnosisCodeLine, {Condition{Connector::And, Operator::StartsWith, "J0"}}});
    search.Columns.append(
        {CheckupGroup, CheckupDateLine, {Condition{Connector::And, Operator::Greater, "01.01.2024"}}});
    return search;
}

} // namespace PatientSearchBenchData

bool RunPatientSearchBench(const QString& databasePath, int patients)
{
    using namespace PatientSearchBenchData;
    const std::string at = QStringLiteral(", %1k").arg(patients / 1000).toStdString();
    SqliteCli cli(databasePath);
    TDM1 dm;
    DM1 = &dm;
    dm.Hdbc1->Attributes = QStringList({QStringLiteral("DBQ=") + databasePath});
    const FindQuery::Filter filter = FindQuery::Build(threeConditions());
    TOEDataSet& list = *dm.setPatient;
    TDataSetModel model;
    model.setDataSource(dm.dsPatient);
    TPatientListQuery query;
    query.SetFilter(filter.Condition, filter.Params);
    int found = 0;
    // What the search window does on "Meklēt": the list reopened with the
    // filter, its count for the status bar and the grid's first screen.
    const double ms = BenchFastest(
        [&] {
            list.Close();
            list.SetSQL(query.Text());
            for (auto it = query.Params().constBegin(); it != query.Params().constEnd(); ++it)
                list.SetParam(it.key(), it.value());
            list.Open();
            found = dm.KnownPatientCount; // the status bar's count, made by the open
            const int rows = std::min(ScreenRows, model.rowCount());
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < model.columnCount(); ++c)
                    model.data(model.index(r, c));
            }
        },
        Repeats);
    // The same statement and reads through the command line, whose lower()
    // and LIKE fold ASCII letters only, which is enough for these values.
    const QString sql = BenchPeers::CliStatement(query.Text(), query.Params());
    const qsizetype from = sql.indexOf(QStringLiteral("FROM "));
    const qsizetype orderBy = sql.lastIndexOf(QStringLiteral(" ORDER BY "));
    const double peerMs = cli.Fastest(BenchPeers::ListStatements(sql.mid(from, orderBy - from), sql.mid(orderBy + 10),
                                          BenchPeers::FirstKeys(list, TOEDataSet::BlockSize)),
        Repeats);
    list.Close();
    DM1 = nullptr;

    PrintHeading("patient search" + at);
    return PrintFigure(QStringLiteral("three conditions, %1 found").arg(found).toStdString() + at, ms, peerMs,
        "<= 2x peer", peerMs > 0 && ms <= TargetRatio * peerMs && found > 0);
}
