/*
 * Generates 10,000 patient rows as a CSV file and an XLS workbook, then times the import wizard's
 * steps for each over a copy of a register database. It compares both with the sqlite3 command
 * line importing the same CSV. The register is built once if it is missing and copied afresh
 * before every run, so each run starts from the same patients. timeImport points the global DM1 at
 * a local data module for each run, and the list keys it records let the command line read the
 * same first screen. A figure passes when every patient was added and the import took at most
 * three times the command line's time.
 */
#include "PatientImportBench.h"

#include "BenchDatabase.h"
#include "BenchFigure.h"
#include "BenchPeers.h"
#include "BenchTiming.h"

#include "clinical/import/ImportGrid.h"
#include "clinical/import/ImportPatients.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PatientListQuery.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"
#include "platform/io/DelimitedText.h"
#include "platform/io/XlsReader.h"
#include "platform/io/XlsWriter.h"
#include "platform/widgets/TDataSetModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <functional>

namespace PatientImportBenchData {

constexpr int Patients = 10000;
constexpr int Repeats = 5;
// The wizard's fastest run may take at most this many times the command line's fastest run.
constexpr double TargetRatio = 3.0;
constexpr int ScreenRows = 40;

const char* const Surnames[] = {"Bērziņš", "Kalniņa", "Ozoliņš", "Jansone", "O'Brien", "Liepiņš", "Krūmiņa", "Balodis",
    "Šmits", "Žagare", "Āboliņš", "Čakste"};
const char* const FirstNames[] = {"Jānis", "Anna", "Andris", "Līga", "Pēteris", "Inese", "Māris", "Ilze"};
const char* const Cities[] = {"Rīga", "Cēsis", "Jūrmala", "Liepāja", "Daugavpils"};

// One patient's fourteen cells, in the wizard's caption order.
QStringList row(int n)
{
    // For example, n = 13 gives day 14, month 02, year 63 and suffix 0013: "140263-10013".
    const QString code = QStringLiteral("%1%2%3-1%4")
                             .arg(1 + n % 28, 2, 10, QChar(u'0'))
                             .arg(1 + n % 12, 2, 10, QChar(u'0'))
                             .arg(50 + n % 50, 2, 10, QChar(u'0'))
                             .arg(n % 10000, 4, 10, QChar(u'0'));
    const QString first = QString::fromUtf8(FirstNames[n % std::size(FirstNames)]);
    // The surname gets n / 100 appended; the fourth cell is "s" only when n % 3 == 0, the tenth is
    // always empty, and the last contains a comma and quotes.
    return {code, QString::fromUtf8(Surnames[n % std::size(Surnames)]) + QString::number(n / 100), first,
        n % 3 ? QString() : QStringLiteral("s"), QStringLiteral("Brīvības iela %1-%2").arg(n % 200 + 1).arg(n % 40),
        QString::fromUtf8(Cities[n % std::size(Cities)]), QStringLiteral("LV-%1").arg(1000 + n % 4000),
        QStringLiteral("67%1").arg(100000 + n), QStringLiteral("29%1").arg(100000 + n), QString(),
        QStringLiteral("pacients%1@pasts.lv").arg(n), QString::number(n), QStringLiteral("skolotāja"),
        QStringLiteral("SIA \"Pilsētas ūdens\"")};
}

// Only fields with a comma or double quote are quoted, with inner quotes doubled; for example, SIA
// "Pilsētas ūdens" becomes "SIA ""Pilsētas ūdens""".
QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Both files hold the same rows with no header row; row n of the CSV is row n of the sheet.
// Returns false if the CSV is not fully written or XlsWriter fails.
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

// The register the patients come into, copied afresh for each run.
bool freshRegister(const QString& registerPath, const QString& database)
{
    // The old copy is removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(database);
    return QFile::copy(registerPath, database);
}

// The patient list read again after the wizard closes: the keys in surname
// order, the count and the first screen's rows.
void refreshList(TDM1& dm, TDataSetModel& model)
{
    // The model is bound to dm.dsPatient, so reading its cells after Open fetches the rows the
    // window would show; RecordCount gives the status bar count.
    TOEDataSet& list = *dm.setPatient;
    list.Close();
    list.SetSQL(TPatientListQuery().Text());
    list.Open();
    list.RecordCount();
    for (int r = 0; r < std::min(ScreenRows, model.rowCount()); ++r) {
        for (int c = 0; c < model.columnCount(); ++c)
            model.data(model.index(r, c));
    }
}

// What the wizard does from "Tālāk" on the file page to the counts: the
// preview read of a text file, the file read, the grid prepared and
// checked, the widths measured, the rows inserted in one transaction; then
// the main window's list read again. False when not every patient was added.
bool importOnce(TDM1& dm, TDataSetModel& model, const std::function<QList<QStringList>()>& read, bool preview)
{
    // Only the CSV run loads a preview grid, which is dropped unused, so that run pays for a
    // second read of the file as the wizard does.
    TImportGrid previewGrid;
    if (preview)
        previewGrid.Load(read());
    TImportGrid grid;
    grid.Load(read());
    grid.Prepare();
    // A column problem or an empty name stops the import before any insert, and the run reports
    // not all added.
    if (!grid.CheckColumns().isEmpty() || grid.TrimAndFindEmptyName())
        return false;
    if (!ImportPatients::LongValues(grid, ImportPatients::PatientColumnWidths(dm.Hdbc1)).isEmpty())
        return false;
    const ImportPatients::Counts counts = ImportPatients::Import(dm.Hdbc1, grid);
    refreshList(dm, model);
    return counts.Added == Patients;
}

// Returns the fastest run in milliseconds, or 0 if the register cannot be copied. The timer starts
// after the connection and list are open, so only the wizard's work and the list refresh count.
double timeImport(const QString& registerPath, const QString& database, const std::function<QList<QStringList>()>& read,
    bool preview, bool* allAdded, QList<qint64>* screenKeys)
{
    double best = 1e300;
    for (int i = 0; i < Repeats; ++i) {
        if (!freshRegister(registerPath, database))
            return 0;
        // The program's connection and list are open before the wizard is.
        TDM1 dm;
        // dm is local to the iteration, so DM1 is pointed at it and restored before dm is
        // destroyed.
        TDM1* const shared = DM1;
        DM1 = &dm;
        dm.Hdbc1->Attributes = QStringList({QStringLiteral("DBQ=") + database});
        TDataSetModel model;
        model.setDataSource(dm.dsPatient);
        refreshList(dm, model);
        QElapsedTimer timer;
        timer.start();
        *allAdded = importOnce(dm, model, read, preview) && *allAdded;
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        *screenKeys = BenchPeers::FirstKeys(*dm.setPatient, TOEDataSet::BlockSize);
        dm.setPatient->Close();
        // The list is closed and the connection dropped before the next iteration replaces the
        // database file.
        dm.Hdbc1->Disconnect();
        DM1 = shared;
    }
    return best;
}

// The command line's .import of the file into a table of fourteen text
// columns, the rows then put into the patient table, and the list read
// again; the whole process timed (its start is a millisecond or two).
double timeCliImport(const QString& registerPath, const QString& database, const QString& csvPath,
    const QList<qint64>& screenKeys)
{
    QStringList columns;
    QStringList fields;
    QStringList values;
    // For column 0, this adds "c0 TEXT", the patient field named in ImportColumns::List[0], and
    // "nullif(c0, '')", so empty cells arrive as NULL as in the wizard.
    for (int c = 0; c < ImportColumns::Count; ++c) {
        columns.append(QStringLiteral("c%1 TEXT").arg(c));
        fields.append(QString::fromLatin1(ImportColumns::List[c].Field));
        values.append(QStringLiteral("nullif(c%1, '')").arg(c));
    }
    const QString create = QStringLiteral("CREATE TEMP TABLE imported (%1);").arg(columns.join(QStringLiteral(", ")));
    QString script = create + QStringLiteral("\n.import --csv %1 imported\n").arg(csvPath);
    script += QStringLiteral("BEGIN; INSERT INTO patient (%1) SELECT %2 FROM imported; COMMIT;\n")
                  .arg(fields.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    script += BenchPeers::ListStatements(QStringLiteral("FROM patient p"), QStringLiteral("p.Last"), screenKeys)
                  .join(QStringLiteral(";\n"))
        + QStringLiteral(";\n");
    double best = 1e300;
    for (int i = 0; i < Repeats; ++i) {
        if (!freshRegister(registerPath, database))
            return 0;
        QProcess cli;
        QElapsedTimer timer;
        timer.start();
        cli.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database});
        // A missing sqlite3 returns 0, which the caller counts as a missed figure.
        if (!cli.waitForStarted()) {
            std::fprintf(stderr, "bench: the sqlite3 command line is not installed\n");
            return 0;
        }
        // ".output /dev/null" discards the query results; closing the write channel ends input, so
        // sqlite3 exits after the script.
        cli.write(QByteArray(".output /dev/null\n") + script.toUtf8());
        cli.closeWriteChannel();
        cli.waitForFinished(-1);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        // A non-zero exit is only logged; that run's time is still kept.
        if (cli.exitCode() != 0)
            std::fprintf(stderr, "bench: sqlite3: %s\n", cli.readAllStandardError().constData());
    }
    return best;
}

} // namespace PatientImportBenchData

bool RunPatientImportBench(const QString& folder, const QString& registerFolder, int registerPatients)
{
    using namespace PatientImportBenchData;
    const QDir dir(folder);
    const QString csvPath = dir.filePath(QStringLiteral("pacienti.csv"));
    const QString xlsPath = dir.filePath(QStringLiteral("pacienti.xls"));
    // The register is named by thousands of patients, for example 50,000 gives
    // "import-register-50k.mdb", and is reused if it already exists.
    const QString registerPath
        = QDir(registerFolder).filePath(QStringLiteral("import-register-%1k.mdb").arg(registerPatients / 1000));
    const QString database = dir.filePath(QStringLiteral("imports.mdb"));
    if (!writeFiles(csvPath, xlsPath))
        return false;
    if (!QFileInfo::exists(registerPath) && !BuildBenchDatabase(registerPath, registerPatients, 0))
        return false;

    bool csvAdded = true;
    bool xlsAdded = true;
    QList<qint64> screenKeys;
    const double csvMs = timeImport(
        registerPath, database, [&] { return DelimitedText::Read(csvPath, QChar()); }, true, &csvAdded, &screenKeys);
    const double xlsMs = timeImport(
        registerPath, database, [&] { return ReadXlsSheet(xlsPath); }, false, &xlsAdded, &screenKeys);
    const double cliMs = timeCliImport(registerPath, database, csvPath, screenKeys);
    QFile::remove(database);

    const std::string into = QStringLiteral(" into %1k").arg(registerPatients / 1000).toStdString();
    PrintHeading(QStringLiteral("patient import (%1)").arg(Patients).toStdString() + into);
    // For example, a command-line time of 100 ms allows the wizard at most 300 ms.
    bool met = PrintFigure("import from CSV (detected ',')" + into, csvMs, cliMs, "<= 3x peer",
        csvAdded && cliMs > 0 && csvMs <= TargetRatio * cliMs);
    met &= PrintFigure("import from XLS" + into, xlsMs, cliMs, "<= 3x peer",
        xlsAdded && cliMs > 0 && xlsMs <= TargetRatio * cliMs);
    return met;
}
