#include "PatientSearchBench.h"

#include "BenchSqliteCli.h"
#include "BenchTiming.h"

#include "core/data/datamod.h"
#include "mainwindow/FindQuery.h"
#include "mainwindow/PatientListQuery.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/TDataSetModel.h"

#include <cstdio>

namespace PatientSearchBenchData {

constexpr int Repeats = 5;
constexpr double TargetMs = 500;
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
    search.Columns.append({PatientGroup, SurnameLine, {Condition {Connector::And, Operator::Contains, "ber"}}});
    search.Columns.append(
        {CheckupGroup, DiagnosisCodeLine, {Condition {Connector::And, Operator::StartsWith, "J0"}}});
    search.Columns.append(
        {CheckupGroup, CheckupDateLine, {Condition {Connector::And, Operator::Greater, "01.01.2024"}}});
    return search;
}

// The same search as the command line can run it: its lower() and LIKE
// fold ASCII letters only, which is enough for these values.
const char* const RawSql = "SELECT p.* FROM patient p WHERE (lower(p.Last) LIKE '%ber%') AND EXISTS (SELECT 1 FROM "
                           "checkup c WHERE c.Pacid = p.Pacid AND (lower(c.Diagcode) LIKE 'j0%') AND "
                           "(date(c.Dat) > '2024-01-01')) ORDER BY p.Last";

} // namespace PatientSearchBenchData

void RunPatientSearchBench(TDM1& dm, const SqliteCli& cli)
{
    using namespace PatientSearchBenchData;
    const FindQuery::Filter filter = FindQuery::Build(threeConditions());
    TOEDataSet& list = *dm.setPatient;
    TDataSetModel model;
    model.setDataSource(dm.dsPatient);
    int found = 0;
    // What the search window does on "Meklēt": the list reopened with the
    // filter, its count for the status bar and the grid's first screen.
    const double ms = BenchFastest(
        [&] {
            TPatientListQuery query;
            query.SetFilter(filter.Condition, filter.Params);
            list.Close();
            list.SetSQL(query.Text());
            for (auto it = query.Params().constBegin(); it != query.Params().constEnd(); ++it)
                list.SetParam(it.key(), it.value());
            list.Open();
            found = list.RecordCount();
            const int rows = std::min(ScreenRows, model.rowCount());
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < model.columnCount(); ++c)
                    model.data(model.index(r, c));
            }
        },
        Repeats);
    const double rawMs = cli.Fastest({QString::fromUtf8(RawSql)}, Repeats);
    list.Close();

    std::printf("\n%-34s %13s %13s %8s   %-22s\n", "patient search", "program", "sqlite3 CLI", "ratio", "target");
    std::printf("%-34s %10.2f ms %10.2f ms %7.2fx   %-22s %s\n", "three conditions, 50,000 patients", ms, rawMs,
        rawMs > 0 ? ms / rawMs : 0.0, "< 500 ms", ms < TargetMs && found > 0 ? "ok" : "MISSED");
    std::printf("%-34s %10d\n", "  patients found", found);
}
