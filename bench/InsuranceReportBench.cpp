/*
 * Builds a practice database of patients and payments, then times reading one payer's payments for
 * a month and writing the report, once as an .xls file and once as a .csv file. build makes the
 * reported payments the only ones of that payer inside the period, so a correct read returns
 * exactly Payments rows. The run checks that row count, that every write succeeded and that the
 * fastest run is under its target.
 */
#include "InsuranceReportBench.h"

#include "BenchDatabase.h"
#include "BenchTiming.h"

#include "mainwindow/accounting/InsuranceReport.h"
#include "platform/db/THdbc.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace InsuranceReportBenchData {

constexpr int Payments = 10000;
// Payments of the other payers and months, beside the reported ones.
constexpr int OtherPayments = 30000;
constexpr int Patients = 5000;
constexpr int Repeats = 5;
constexpr double TargetMs = 300;
const QDate From(2026, 11, 1);
const QDate To(2026, 11, 30);

const char* const Services[] = {"Konsultācija", "Brūces apstrāde", "Injekcija, intramuskulāra", "EKG ar aprakstu",
    "Asins analīze \"pilna\"", "Šuvju noņemšana"};

bool build(const QString& path)
{
    if (!CreateEmptyPracticeDatabase(path))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* patient = nullptr;
    sqlite3_stmt* payment = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO patient (Pacid, Last, First, Socsec) VALUES (?, ?, ?, ?)", -1, &patient,
        nullptr);
    sqlite3_prepare_v2(db,
        "INSERT INTO accounting (Pacid, Accnr, Dat, Service, Charge, Paid, Source, Insurance_nr, Manip, Manip_code)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &payment, nullptr);
    const auto text = [](sqlite3_stmt* s, int i, const QByteArray& value) {
        sqlite3_bind_text(s, i, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    };
    // A fixed seed gives the same rows on every build, so timings from separate runs compare like
    // with like.
    std::mt19937 random(20261217);
    bool ok = patient && payment;
    for (int id = 1; ok && id <= Patients; ++id) {
        sqlite3_bind_int(patient, 1, id);
        // Every third surname and several Services entries contain commas or double quotes, so the
        // CSV report meets fields that need quoting.
        text(patient, 2, id % 3 ? "Bērziņš" : "Kalniņa, Ozola");
        text(patient, 3, id % 2 ? "Jānis" : "Anna");
        text(patient, 4, "010101-1" + QByteArray::number(id % 10000).rightJustified(4, '0'));
        ok = sqlite3_step(patient) == SQLITE_DONE;
        sqlite3_reset(patient);
    }
    for (int n = 0; ok && n < Payments + OtherPayments; ++n) {
        const bool reported = n < Payments;
        // Reported payments fall on From plus 0 to 29 days, all within the 30-day period. The
        // others fall from 200 days before From to 164 days after it, roughly from April of that
        // year to April of the next.
        const QDate day = reported ? From.addDays(int(random() % 30)) : From.addDays(int(random() % 365) - 200);
        sqlite3_bind_int(payment, 1, 1 + int(random() % Patients));
        sqlite3_bind_int(payment, 2, n + 1);
        text(payment, 3, day.toString("yyyy-MM-dd 00:00:00").toLatin1());
        const char* service = Services[random() % std::size(Services)];
        text(payment, 4, service);
        // Charges run from 1.00 to 99.99 in cents; for example, 100 + 4321 gives 44.21. Paid
        // equals Charge.
        const double charge = double(100 + random() % 9900) / 100.0;
        sqlite3_bind_double(payment, 5, charge);
        sqlite3_bind_double(payment, 6, charge);
        // Other payments dated in November get the other payer, and those in any other month keep
        // the reported payer but fall outside the period. Either way, only the first Payments rows
        // match.
        text(payment, 7, reported || day.month() != 11 ? "BTA" : "Balta");
        text(payment, 8, "P-" + QByteArray::number(int(random() % 100000)) + ", 2");
        text(payment, 9, service);
        // "0" + 1000..9999 gives a five-character code with a leading zero, such as "01000".
        text(payment, 10, "0" + QByteArray::number(1000 + int(random() % 9000)));
        ok = sqlite3_step(payment) == SQLITE_DONE;
        sqlite3_reset(payment);
    }
    sqlite3_finalize(patient);
    sqlite3_finalize(payment);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace InsuranceReportBenchData

bool RunInsuranceReportBench(const QString& folder)
{
    namespace B = InsuranceReportBenchData;
    const QString path = QDir(folder).filePath(QStringLiteral("samaksa.mdb"));
    if (!B::build(path)) {
        std::fprintf(stderr, "bench: cannot build %s\n", path.toUtf8().constData());
        return false;
    }
    THdbc practice;
    practice.Attributes = QStringList({QStringLiteral("DBQ=") + path});
    const TInsuranceReportTitle title{QStringLiteral("BTA"), QStringLiteral("123456789, Ģimenes ārsta prakse"),
        InsurancePeriodText(B::From, B::To)};

    std::printf("\ninsurer report, %d payments of one insurer among %d\n", B::Payments, B::Payments + B::OtherPayments);
    bool met = true;
    // Each format writes its own file in the folder; every repeat overwrites it.
    for (const char* name : {"atskaite.xls", "atskaite.csv"}) {
        const QString file = QDir(folder).filePath(QLatin1String(name));
        qsizetype rows = 0;
        bool written = true;
        const double ms = BenchFastest(
            [&] {
                // The read is inside the timed lambda, so each figure covers both the query and
                // the file write.
                const QList<TInsurancePayment> payments
                    = ReadInsurancePayments(&practice, QStringLiteral("BTA"), B::From, B::To);
                rows = payments.size();
                // written accumulates across repeats, so a single failed write fails the figure.
                written = InsuranceReportExport(file, title, payments, QStringLiteral("dd.MM.yyyy")) && written;
            },
            B::Repeats);
        const bool ok = written && rows == B::Payments && ms < B::TargetMs;
        met = met && ok;
        // The byte count comes from the file the last repeat left behind.
        std::printf("%-34s %10.2f ms %7lld rows %8lld bytes   %-10s %s\n",
            QStringLiteral("read and written as %1").arg(QFileInfo(file).suffix().toUpper()).toUtf8().constData(), ms,
            static_cast<long long>(rows), static_cast<long long>(QFileInfo(file).size()), "< 300 ms",
            ok ? "ok" : "MISSED");
    }
    practice.Disconnect();
    return met;
}
