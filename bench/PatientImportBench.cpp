#include "PatientImportBench.h"

#include "BenchDatabase.h"
#include "BenchTiming.h"

#include "clinical/ImportGrid.h"
#include "clinical/ImportPatients.h"
#include "platform/db/THdbc.h"
#include "platform/io/DelimitedText.h"
#include "platform/io/XlsReader.h"
#include "platform/io/XlsWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <functional>

namespace PatientImportBenchData {

constexpr int Patients = 10000;
constexpr int Repeats = 5;
constexpr double TargetRatio = 3.0;

const char* const Surnames[] = {"Bērziņš", "Kalniņa", "Ozoliņš", "Jansone", "O'Brien", "Liepiņš", "Krūmiņa",
    "Balodis", "Šmits", "Žagare", "Āboliņš", "Čakste"};
const char* const FirstNames[] = {"Jānis", "Anna", "Andris", "Līga", "Pēteris", "Inese", "Māris", "Ilze"};
const char* const Cities[] = {"Rīga", "Cēsis", "Jūrmala", "Liepāja", "Daugavpils"};

// One patient's fourteen cells, in the wizard's caption order.
QStringList row(int n)
{
    const QString code = QStringLiteral("%1%2%3-1%4")
                             .arg(1 + n % 28, 2, 10, QChar(u'0'))
                             .arg(1 + n % 12, 2, 10, QChar(u'0'))
                             .arg(50 + n % 50, 2, 10, QChar(u'0'))
                             .arg(n % 10000, 4, 10, QChar(u'0'));
    const QString first = QString::fromUtf8(FirstNames[n % std::size(FirstNames)]);
    return {code, QString::fromUtf8(Surnames[n % std::size(Surnames)]) + QString::number(n / 100), first,
        n % 3 ? QString() : QStringLiteral("s"), QStringLiteral("Brīvības iela %1-%2").arg(n % 200 + 1).arg(n % 40),
        QString::fromUtf8(Cities[n % std::size(Cities)]), QStringLiteral("LV-%1").arg(1000 + n % 4000),
        QStringLiteral("67%1").arg(100000 + n), QStringLiteral("29%1").arg(100000 + n), QString(),
        QStringLiteral("pacients%1@pasts.lv").arg(n), QString::number(n), QStringLiteral("skolotāja"),
        QStringLiteral("SIA \"Pilsētas ūdens\"")};
}

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool writeFiles(const QString& csvPath, const QString& xlsPath)
{
    QByteArray csv;
    XlsSheet sheet;
    for (int n = 0; n < Patients; ++n) {
        const QStringList cells = row(n);
        QStringList fields;
        for (int c = 0; c < cells.size(); ++c) {
            fields.append(csvField(cells[c]));
            sheet.setText(n, c, cells[c]);
        }
        csv += fields.join(u',').toUtf8() + "\r\n";
    }
    QFile file(csvPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
        return false;
    file.close();
    QString error;
    if (!XlsWriter::Write(xlsPath, sheet, &error)) {
        std::fprintf(stderr, "bench: %s\n", error.toUtf8().constData());
        return false;
    }
    return true;
}

// What the wizard does from "Tālāk" on the file page to the counts: the
// file read, the grid prepared and checked, the widths measured, the rows
// inserted in one transaction. False when not every patient was added.
bool importOnce(THdbc& hdbc, const std::function<QList<QStringList>()>& read, TImportGrid& grid)
{
    grid.Load(read());
    grid.Prepare();
    if (!grid.CheckColumns().isEmpty() || grid.TrimAndFindEmptyName())
        return false;
    if (!ImportPatients::LongValues(grid, ImportPatients::PatientColumnWidths(&hdbc)).isEmpty())
        return false;
    const ImportPatients::Counts counts = ImportPatients::Import(&hdbc, grid);
    return counts.Added == Patients;
}

double timeImport(const QString& database, const std::function<QList<QStringList>()>& read, bool* allAdded)
{
    double best = 1e300;
    for (int i = 0; i < Repeats; ++i) {
        if (!CreateEmptyPracticeDatabase(database))
            return 0;
        // The program's connection is open before the wizard is, and the
        // wizard keeps its grid until it closes: neither is part of the wait.
        THdbc hdbc;
        hdbc.Attributes = QStringList({QStringLiteral("DBQ=") + database});
        hdbc.Connect();
        TImportGrid grid;
        QElapsedTimer timer;
        timer.start();
        *allAdded = importOnce(hdbc, read, grid) && *allAdded;
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        hdbc.Disconnect();
    }
    return best;
}

// The command line's .import of the file into a table of fourteen text
// columns beside the patient table, the whole process timed (its start is
// a millisecond or two).
double timeCliImport(const QString& database, const QString& csvPath)
{
    QStringList columns;
    for (int c = 0; c < ImportColumns::Count; ++c)
        columns.append(QStringLiteral("c%1 TEXT").arg(c));
    const QString create = QStringLiteral("CREATE TABLE imported (%1)").arg(columns.join(QStringLiteral(", ")));
    double best = 1e300;
    for (int i = 0; i < Repeats; ++i) {
        if (!CreateEmptyPracticeDatabase(database))
            return 0;
        QProcess prepare;
        prepare.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database, create});
        if (!prepare.waitForFinished(-1) || prepare.exitCode() != 0) {
            std::fprintf(stderr, "bench: the sqlite3 command line is not installed\n");
            return 0;
        }
        QProcess cli;
        QElapsedTimer timer;
        timer.start();
        cli.start(QStringLiteral("sqlite3"),
            {QStringLiteral("-batch"), database, QStringLiteral(".import --csv %1 imported").arg(csvPath)});
        cli.waitForFinished(-1);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

void print(const char* name, double ms, double rawMs, bool allAdded)
{
    const bool met = allAdded && rawMs > 0 && ms <= TargetRatio * rawMs;
    std::printf("%-34s %10.2f ms %10.2f ms %7.2fx   %-22s %s\n", name, ms, rawMs, rawMs > 0 ? ms / rawMs : 0.0,
        "< 3x sqlite3 .import", met ? "ok" : "MISSED");
}

} // namespace PatientImportBenchData

void RunPatientImportBench(const QString& folder)
{
    using namespace PatientImportBenchData;
    const QDir dir(folder);
    const QString csvPath = dir.filePath(QStringLiteral("pacienti.csv"));
    const QString xlsPath = dir.filePath(QStringLiteral("pacienti.xls"));
    const QString database = dir.filePath(QStringLiteral("imports.mdb"));
    if (!writeFiles(csvPath, xlsPath))
        return;

    bool csvAdded = true;
    bool xlsAdded = true;
    const double csvMs = timeImport(database, [&] { return DelimitedText::Read(csvPath, QChar()); }, &csvAdded);
    const double xlsMs = timeImport(database, [&] { return ReadXlsSheet(xlsPath); }, &xlsAdded);
    const double cliMs = timeCliImport(database, csvPath);
    QFile::remove(database);

    std::printf("\n%-34s %13s %13s %8s   %-22s\n", "patient import (10,000)", "program", "sqlite3 CLI", "ratio",
        "target");
    print("import from CSV (detected ',')", csvMs, cliMs, csvAdded);
    print("import from XLS", xlsMs, cliMs, xlsAdded);
}
