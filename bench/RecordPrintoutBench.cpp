/*
 * Builds a practice database in the folder holding one patient with 10,000 check-ups, 200
 * manipulations and 100 payments. It then prints that patient's record, every section ticked, to a
 * PDF beside it and times that one printout. The global DM1 points at a data module of the bench's
 * own for the run and is restored afterwards. The print dialog step is swapped for one that sends
 * the printer to the PDF file, then cleared. The figure is met only when printing succeeds, the
 * PDF has bytes and the time is under 3 seconds.
 */
#include "RecordPrintoutBench.h"

#include "BenchDatabase.h"
#include "BenchFigure.h"
#include "core/data/datamod.h"
#include "documents/RecordPrintout.h"
#include "platform/db/EODBC.h"
#include "platform/report/ReportOutput.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <cstdio>
#include <sqlite3.h>

namespace RecordPrintoutBenchData {

constexpr int Checkups = 10000;
constexpr int Manipulations = 200;
constexpr int Payments = 100;
constexpr double TargetMs = 3000;

const char* const CheckupText
    = "Sūdzības par klepu un iesnām trīs dienas, temperatūra līdz 38,2. Rīkle apsārtusi, mandeles palielinātas "
      "bez aplikuma, plaušās vezikulāra elpošana, sēkšanas nav. Ieteikts daudz šķidruma, pretdrudža līdzekļi, "
      "kontrole pēc piecām dienām vai agrāk, ja stāvoklis pasliktinās.";
const char* const ReportText
    = "Vietējā anestēzijā brūce izmazgāta, mala ekscidēta, uzlikti trīs mezglu šuves, aseptisks pārsējs. "
      "Šuves noņemt pēc septiņām dienām.";

// All rows go in through the sqlite3 C API in one transaction. Once ok turns false, every later
// loop stops and COMMIT is skipped, so the close leaves nothing committed and the build returns
// false.
bool build(const QString& path)
{
    if (!CreateEmptyPracticeDatabase(path))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const auto run = [db](const QString& sql) {
        return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    bool ok = run(QStringLiteral("BEGIN"))
        && run(QStringLiteral("INSERT INTO patient (Pacid, First, Last, Socsec, Dat, Address, City, Picomp) VALUES"
                              " (1, 'Jānis', 'Bērziņš', '310170-12345', '1970-01-31 00:00:00', 'Skolas iela 5-2',"
                              " 'Valmiera', 'BTA')"));
    const QDate first(2000, 1, 3);
    // arg(n) fills %1 and the two-string arg fills %2 and %3. The texts are quoted into the SQL as
    // they stand, so they must hold no apostrophe. Check-up n falls 7n days after the first date:
    // n = 1 a week after it, n = 10,000 some 70,000 days after it.
    for (int n = 1; ok && n <= Checkups; ++n)
        ok = run(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Dat, Diagnosis, Diagcode, Checkup, KonsSleedz)"
                                " VALUES (1, %1, '%2', 'Akūts augšējo elpceļu katars', 'J06.9', '%3', 'Kontrole')")
                     .arg(n)
                     .arg(first.addDays(n * 7).toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                         QString::fromUtf8(CheckupText)));
    // Manipulations fall every 30 days and payments every 60, so both run to 6,000 days past the
    // first date.
    for (int n = 1; ok && n <= Manipulations; ++n)
        ok = run(QStringLiteral("INSERT INTO surgery (Pacid, Sunr, Dat, Diagnosis, Sua, Suacode, Punktia, Report)"
                                " VALUES (1, %1, '%2', 'Grieztā brūce', 'Brūces šūšana', '10101', 12, '%3')")
                     .arg(n)
                     .arg(first.addDays(n * 30).toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                         QString::fromUtf8(ReportText)));
    for (int n = 1; ok && n <= Payments; ++n)
        ok = run(QStringLiteral("INSERT INTO accounting (Pacid, Accnr, Dat, Service, Charge, Paid, Source)"
                                " VALUES (1, %1, '%2', 'Apskate', 12.5, 10.1, 'Skaidrā naudā')")
                     .arg(n)
                     .arg(first.addDays(n * 60).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    ok = ok && run(QStringLiteral("COMMIT"));
    sqlite3_close(db);
    return ok;
}

} // namespace RecordPrintoutBenchData

bool RunRecordPrintoutBench(const QString& folder)
{
    namespace D = RecordPrintoutBenchData;
    const QString path = QDir(folder).filePath(QStringLiteral("kartina.mdb"));
    if (!D::build(path)) {
        std::fprintf(stderr, "bench: cannot build %s\n", path.toUtf8().constData());
        return false;
    }
    // DM1 is kept and put back, so a data module set elsewhere in the process outlives the run.
    TDM1* const shared = DM1;
    TDM1 dm;
    DM1 = &dm;
    dm.Hdbc1->Attributes = QStringList({QStringLiteral("DBQ=") + path});
    dm.setPatient->Open();

    const QString pdf = QDir(folder).filePath(QStringLiteral("kartina.pdf"));
    ReportOutput::setPrintDialogStep([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    TRecordPrintChoice all;
    for (bool* box : {&all.PatientName, &all.Patient, &all.Info, &all.Insurance, &all.Checkup, &all.KonsultSleedz,
             &all.Surgery, &all.SurgeryRep, &all.Account, &all.Potes, &all.Laboratory, &all.DNL, &all.Nosutijums,
             &all.Izraksts, &all.History})
        *box = true;

    // Only PrintPatientRecord is timed. An EODBC thrown from it is reported and leaves printed
    // false, so the figure is missed but the dialog step, the patient list and DM1 are still
    // restored.
    QElapsedTimer timer;
    timer.start();
    bool printed = false;
    try {
        printed = PrintPatientRecord(dm, true, all, nullptr);
    } catch (const EODBC& e) {
        std::fprintf(stderr, "bench: %s\n", e.Message.toUtf8().constData());
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    ReportOutput::setPrintDialogStep({});
    dm.setPatient->Close();
    DM1 = shared;

    const qint64 bytes = QFileInfo(pdf).size();
    PrintHeading(QStringLiteral("patient-record printout to PDF (%1 kB)").arg(bytes / 1024).toStdString(), "-");
    const bool met = PrintFigure(QStringLiteral("%1 check-ups, %2 manipulations, %3 payments")
                                     .arg(D::Checkups)
                                     .arg(D::Manipulations)
                                     .arg(D::Payments)
                                     .toStdString(),
        ms, 0, "< 3000 ms", printed && bytes > 0 && ms < D::TargetMs);
    return met;
}
