/*
 * Builds a practice database of patients, coupons and their manipulations, then times the monthly
 * coupon export over it and compares the result with python3-dbf writing the same rows. build
 * fills the schema in a single transaction: coupons of the reported month first, then coupons of
 * other months. After the export, rowsForPython reads the exported DPT and DTM tables back into
 * JSON. RunCouponExportBench then adds each table's column spec to that JSON before PythonWriter
 * reads it, so the writer can run only after the reader has finished. The bench passes when the
 * fastest export is under its target and the Python write is at least tenfold slower.
 */
#include "CouponExportBench.h"

#include "BenchDatabase.h"
#include "BenchTiming.h"

#include "core/common/globals.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "sickfund/CouponExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace CouponBenchData {

// The export must write exactly this many coupons (checked after the run); they all fall in Month
// of Year.
constexpr int CouponsOfTheMonth = 5000;
// These coupons are dated in months 4 to 11 of the same year, so the export has to leave them out.
constexpr int CouponsOfOtherMonths = 5000;
// Each coupon gets this many sktalons_manip rows; their codes cycle through Codes starting at the
// coupon id.
constexpr int ManipulationsEach = 4;
constexpr int Patients = 2000;
constexpr int Repeats = 5;
// The whole export's fastest run must stay under this; the Python write must take at least
// TargetTimesFaster times the export's time.
constexpr double TargetMs = 200;
constexpr double TargetTimesFaster = 10;
constexpr int Month = 3;
constexpr int Year = 2009;

const char* const Codes[] = {"01001", "01002", "02001", "02005", "03001", "03002", "04001", "02030"};
const char* const Diagnoses[] = {"J06.9", "I10.", "E11.9", "M54.5", "K29.7", "Z00.0"};

// python3-dbf writing the rows it is given into the two tables; it prints
// the milliseconds the writing took.
const char* const PythonWriter = R"PY(
import datetime, json, sys, time
import dbf
dbf.code_pages[0xCC] = ("cp1257", "Baltic Windows")
rows = json.load(open(sys.argv[1], encoding="utf-8"))
def value(v, t):
    if v is None:
        return None
    if t == "D":
        return datetime.date.fromisoformat(v)
    if t == "T":
        return datetime.datetime.fromisoformat(v)
    return v
prepared = {}
for name in ("dpt", "dtm"):
    types = [f.split()[1][0] for f in rows[name + "_spec"].split(";")]
    prepared[name] = [tuple(value(v, t) for v, t in zip(r, types)) for r in rows[name]]
start = time.perf_counter()
for name in ("dpt", "dtm"):
    table = dbf.Table(sys.argv[2] + "/" + name.upper() + ".DBF", rows[name + "_spec"], dbf_type="vfp",
                      codepage="cp1257")
    table.open(dbf.READ_WRITE)
    for r in prepared[name]:
        table.append(r)
    table.close()
print("%.2f" % ((time.perf_counter() - start) * 1000))
)PY";

// Returns false if the schema cannot be built, the file cannot be opened, a statement fails to
// prepare, any insert does not end in SQLITE_DONE, or the commit fails. Patients go in first, so
// every coupon's Pacid names an existing patient.
bool build(const QString& path)
{
    // The practice schema, empty; the coupons go in below.
    if (!BuildBenchDatabase(path, 0, 0))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // Journaling and syncing are turned off, and one transaction wraps every insert, so building
    // tens of thousands of rows takes little time.
    sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* patient = nullptr;
    sqlite3_stmt* coupon = nullptr;
    sqlite3_stmt* manip = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO patient (Pacid, Last, First, Socsec, Sex, Addrcode) VALUES (?, ?, ?, ?, ?, ?)",
        -1, &patient, nullptr);
    // Atbkk, Docspec, Dociest, Aprepizode, Kontaktiarst and the last five columns are literals, so
    // each coupon binds only fifteen placeholders.
    sqlite3_prepare_v2(db,
        "INSERT INTO sktalons (Sktid, Pacid, Talnr, Talid, Dat, Dat_changed, Datfrom, Dattill, Atsk_men, Atbkk,"
        " Diagpamat, Diagblakus, Docpcode, Docspec, Dociest, Ir_nosuut, Aprepizode, Pveids, Kontaktiarst, Nosutits,"
        " Apdr_kods, Skf_id, Maks_kods, Strukt_vien, K_sk_iestp)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '0011', ?, ?, ?, 'P09', '0101-12345', ?, 1, ?, 1, ?, 'AP01', 37, 0, 0, 0)",
        -1, &coupon, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO sktalons_manip (Sktid, Kods, Skaits) VALUES (?, ?, ?)", -1, &manip, nullptr);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because most arguments are
    // temporary QByteArrays gone before sqlite3_step runs.
    const auto text = [](sqlite3_stmt* s, int i, const QByteArray& value) {
        sqlite3_bind_text(s, i, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    };
    // If any prepare failed, ok is false, both loops are skipped and the function returns false
    // after the finalize calls.
    bool ok = patient && coupon && manip;
    for (int id = 1; ok && id <= Patients; ++id) {
        sqlite3_bind_int(patient, 1, id);
        text(patient, 2, id % 3 ? "Bērziņš" : "Kalniņa");
        text(patient, 3, id % 2 ? "Jānis" : "Anna");
        // The suffix is id % 10000 padded to four digits; for example, id 42 gives "310199-10042".
        text(patient, 4, "310199-1" + QByteArray::number(id % 10000).rightJustified(4, '0'));
        text(patient, 5, id % 2 ? "vīr" : "siev");
        text(patient, 6, "420201");
        ok = sqlite3_step(patient) == SQLITE_DONE;
        // A reset lets the statement run again; the new bindings replace the old ones before the
        // next step.
        sqlite3_reset(patient);
    }
    const int coupons = CouponsOfTheMonth + CouponsOfOtherMonths;
    for (int id = 1; ok && id <= coupons; ++id) {
        const bool ofTheMonth = id <= CouponsOfTheMonth;
        const QByteArray talnr = "AB" + QByteArray::number(id).rightJustified(6, '0');
        // 1 + id % 28 stays in 1..28, a valid day in any month; for example, id 30 gives "03".
        const QByteArray day = QByteArray::number(1 + id % 28).rightJustified(2, '0');
        // Other months are 4 + id % 8, from April to November; for example, id 5003 gives "07".
        const QByteArray month = ofTheMonth ? "03" : QByteArray::number(4 + id % 8).rightJustified(2, '0');
        const QByteArray date = "2009-" + month + "-" + day;
        sqlite3_bind_int(coupon, 1, id);
        // 1 + id % Patients spreads the coupons over all patients; for example, id 2000 goes to
        // patient 1 and id 1999 to patient 2000.
        sqlite3_bind_int(coupon, 2, 1 + id % Patients);
        text(coupon, 3, talnr);
        text(coupon, 4, talnr + "7K");
        text(coupon, 5, date + " 10:15:00");
        text(coupon, 6, date + " 11:20:30");
        text(coupon, 7, date + " 00:00:00");
        text(coupon, 8, date + " 00:00:00");
        sqlite3_bind_int(coupon, 9, month.toInt());
        text(coupon, 10, Diagnoses[id % std::size(Diagnoses)]);
        // Odd ids get a second diagnosis, the next one in the list; even ids leave Diagblakus
        // NULL, so the export meets both cases.
        if (id % 2)
            text(coupon, 11, Diagnoses[(id + 1) % std::size(Diagnoses)]);
        else
            sqlite3_bind_null(coupon, 11);
        // Every fifth coupon sets Docpcode, Ir_nosuut = 1 and Nosutits = 13; the rest leave them
        // NULL, 0 and 0.
        const bool referred = id % 5 == 0;
        if (referred)
            text(coupon, 12, "200780-15551");
        else
            sqlite3_bind_null(coupon, 12);
        sqlite3_bind_int(coupon, 13, referred ? 1 : 0);
        sqlite3_bind_int(coupon, 14, id % 4);
        sqlite3_bind_int(coupon, 15, referred ? 13 : 0);
        ok = sqlite3_step(coupon) == SQLITE_DONE;
        sqlite3_reset(coupon);
        // A coupon's manipulations follow right after it. Quantities alternate 1, 2, 1, 2, and the
        // loop stops at the first failed insert.
        for (int m = 0; ok && m < ManipulationsEach; ++m) {
            sqlite3_bind_int(manip, 1, id);
            text(manip, 2, Codes[(id + m) % std::size(Codes)]);
            sqlite3_bind_int(manip, 3, 1 + m % 2);
            ok = sqlite3_step(manip) == SQLITE_DONE;
            sqlite3_reset(manip);
        }
    }
    sqlite3_finalize(patient);
    sqlite3_finalize(coupon);
    sqlite3_finalize(manip);
    // The commit runs only when every insert succeeded; otherwise closing the connection drops the
    // open transaction.
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A table's columns as python3-dbf takes them: "name C(20) null; ...".
QString pythonSpec(const QList<DbfWriter::Field>& fields)
{
    // A C field of length 20 that can be null gives "name C(20) null", and an N field of length 10
    // with 2 decimals gives "name N(10,2)". Other types get just their letter, which PythonWriter
    // reads as the first character after the name.
    QStringList specs;
    for (const DbfWriter::Field& f : fields) {
        QString spec = f.Name + u' ' + QChar::fromLatin1(f.Type);
        if (f.Type == 'C')
            spec += QStringLiteral("(%1)").arg(f.Length);
        else if (f.Type == 'N')
            spec += QStringLiteral("(%1,%2)").arg(f.Length).arg(f.Decimals);
        if (f.Nullable)
            spec += QStringLiteral(" null");
        specs.append(spec);
    }
    return specs.join(QStringLiteral("; "));
}

QJsonValue jsonValue(const QVariant& v)
{
    if (v.isNull())
        return QJsonValue::Null;
    return QJsonValue::fromVariant(v);
}

// The rows of the tables the export wrote, read back from them as the
// python writer is to write them.
bool rowsForPython(const QString& tables, const QString& jsonPath)
{
    QProcess reader;
    // For each field flagged nullable (bit 2 of reserved1), the script takes the next bit of
    // _NullFlags and yields None when it is set. Dates become ISO strings, which the writer's
    // value() parses back.
    const QString script = QStringLiteral(R"PY(
import dbfread, json, sys, datetime
out = {}
for name in ("dpt", "dtm"):
    t = dbfread.DBF(sys.argv[1] + "/" + name.upper() + ".DBF", encoding="cp1257")
    rows = []
    for r in t:
        values = []
        flags = r.get("_NullFlags") or b""
        bit = 0
        for f in t.fields:
            if f.name == "_NullFlags":
                continue
            v = r[f.name]
            if f.reserved1 & 2:
                if flags and flags[bit // 8] & (1 << (bit % 8)):
                    v = None
                bit += 1
            if isinstance(v, (datetime.date, datetime.datetime)):
                v = v.isoformat()
            values.append(v)
        rows.append(values)
    out[name] = rows
json.dump(out, open(sys.argv[2], "w", encoding="utf-8"))
)PY");
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, tables, jsonPath});
    // If Python fails or the two-minute wait runs out, this returns false; pythonMs then stays -1
    // and the comparison counts as missed.
    return reader.waitForFinished(120000) && reader.exitCode() == 0;
}

} // namespace CouponBenchData

bool RunCouponExportBench(const QString& folder)
{
    using namespace CouponBenchData;
    const QString path = QDir(folder).filePath(QStringLiteral("taloni.mdb"));
    if (!build(path)) {
        std::fprintf(stderr, "bench: cannot build %s\n", path.toUtf8().constData());
        return false;
    }
    THdbc practice;
    practice.Attributes = QStringList({QStringLiteral("DBQ=") + path});
    const TCouponExportSettings settings{QStringLiteral("010170-12345"), QStringLiteral("P02"),
        QStringLiteral("123456789"), QStringLiteral("AB12"), QStringLiteral("37")};
    // The export writes into this folder, which QTemporaryDir removes when out goes out of scope
    // at the end of the bench.
    QTemporaryDir out(QDir(folder).filePath(QStringLiteral("eksports-XXXXXX")));
    TCouponExportRequest request;
    request.Month = Month;
    request.Year = Year;
    request.Folder = out.path();
    CurrentUser = QStringLiteral("bench");

    TCouponExportResult result;
    double exportMs = 0;
    try {
        // Every repeat exports into the same folder; result keeps only the last run's outcome and
        // counts.
        exportMs = BenchFastest([&] { result = ExportCoupons(&practice, request, settings); }, Repeats);
    } catch (const EODBC& e) {
        std::fprintf(stderr, "bench: %s\n", e.Message.toUtf8().constData());
        return false;
    }
    // Besides speed, the run counts only when the export reports Exported and wrote exactly the
    // reported month's 5,000 coupons, which means the other months' coupons were left out.
    if (result.Outcome != TCouponExportResult::Exported || result.Counts.Coupons != CouponsOfTheMonth) {
        std::fprintf(stderr, "bench: the export wrote %d coupons: %s\n", result.Counts.Coupons,
            result.Message.toUtf8().constData());
        return false;
    }

    // The same rows, written by python3-dbf into tables of the same columns.
    const QString json = QDir(folder).filePath(QStringLiteral("taloni.json"));
    double pythonMs = -1;
    if (rowsForPython(out.path(), json)) {
        QFile file(json);
        // The reader's JSON holds only rows; the specs from DptFields and DtmFields are added
        // here, so Python creates tables with the export's own columns.
        file.open(QIODevice::ReadOnly);
        QJsonObject rows = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        rows.insert(QStringLiteral("dpt_spec"), pythonSpec(DptFields()));
        rows.insert(QStringLiteral("dtm_spec"), pythonSpec(DtmFields()));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
        file.close();
        QTemporaryDir pythonOut(QDir(folder).filePath(QStringLiteral("python-XXXXXX")));
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(PythonWriter), json, pythonOut.path()});
        // The time the script prints covers creating, filling and closing both tables, not loading
        // the JSON or converting values; the wait allows ten minutes.
        if (python.waitForFinished(600000) && python.exitCode() == 0)
            pythonMs = python.readAllStandardOutput().trimmed().toDouble();
        else
            std::fprintf(stderr, "bench: python3-dbf: %s\n", python.readAllStandardError().constData());
    }

    const bool fastEnough = exportMs < TargetMs;
    // For example, an export of 15 ms needs the Python write to take at least 150 ms.
    const bool faster = pythonMs > 0 && pythonMs >= TargetTimesFaster * exportMs;
    std::printf("\ncoupon export, %d coupons of the month with %d manipulations each (%d coupons in all)\n",
        CouponsOfTheMonth, ManipulationsEach, CouponsOfTheMonth + CouponsOfOtherMonths);
    std::printf("%-34s %10.2f ms %13s %8s   %-22s %s\n", "export: rows read, DPT+DTM written", exportMs, "-", "-",
        "< 200 ms", fastEnough ? "ok" : "MISSED");
    std::printf("%-34s %10.2f ms %10.2f ms %7.1fx   %-22s %s\n", "python3-dbf writing the same rows", pythonMs,
        exportMs, exportMs > 0 ? pythonMs / exportMs : 0.0, ">= 10x slower than ours", faster ? "ok" : "MISSED");
    return fastEnough && faster;
}
