/*
 * Builds a practice database of the given number of patients, five vaccinations each, unless its
 * file is already in the folder. It then times two searches of the vaccination reminder over it,
 * each the fastest of five runs. The mandatory schedule is read once from dati.mdb beside the
 * program, outside the timing, and the patients due by it are counted. The repeat search counts
 * "Ērču encefalīts" over the three years up to today. Each time must stay under one second, and
 * both figures print even when the first misses.
 */
#include "VaccinationBench.h"

#include "BenchFigure.h"
#include "BenchTiming.h"
#include "clinical/vaccinations/VaccinationSearch.h"
#include "core/data/Schema.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace VaccinationBenchData {

constexpr int VaccinationsEach = 5;
constexpr int Repeats = 5;
constexpr double TargetMs = 1000;
// Ages up to 80 years, so that every step of the schedule has children in
// its window.
constexpr int AgeSpanDays = 80 * 365;

const char* const Types[] = {"Citas potes", "Tuberkuloze", "Poliomielīts", "Difterija, stingumkrampji, garais klepus",
    "Masalas, masaliņas, epidēmiskais parotīts", "Haemophilus influenzae B", "Difterija, stingumkrampji",
    "Ērču encefalīts", "Vīrushepatīts B", "Masaliņas"};

// An open and close through sqlite3 leaves a fresh empty file. Schema::CreatePracticeSchema then
// lays out the tables through THdbc, and the file is reopened with sqlite3 for the bulk inserts.
bool build(const QString& path, const QDate& today, int patients)
{
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_close(db);
    try {
        THdbc hdbc;
        hdbc.Attributes = QStringList({QStringLiteral("DBQ=") + path});
        Schema::CreatePracticeSchema(hdbc);
        hdbc.Disconnect();
    } catch (const EODBC& e) {
        std::fprintf(stderr, "bench: %s\n", e.Message.toUtf8().constData());
        return false;
    }
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // The build needs no durability, so the journal and syncing are off. Every row goes in one
    // transaction, committed only when each step returned SQLITE_DONE.
    sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* patient = nullptr;
    sqlite3_stmt* vaccination = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO patient (Pacid, Last, First, Socsec, Dat, Sex) VALUES (?, ?, ?, ?, ?, ?)", -1,
        &patient, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO vaccination (Pacid, Vacnr, Dat, Type, Reize) VALUES (?, ?, ?, ?, ?)", -1,
        &vaccination, nullptr);
    // A fixed seed gives every build of one size the same ages, dates, types and counts.
    std::mt19937 random(20261216);
    // SQLITE_TRANSIENT makes sqlite3 copy the bytes, which is needed because the QByteArray
    // arguments are temporaries gone after the bind.
    const auto text = [](sqlite3_stmt* s, int i, const QByteArray& value) {
        sqlite3_bind_text(s, i, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    };
    bool ok = patient && vaccination;
    for (int id = 1; ok && id <= patients; ++id) {
        // Ages run from 0 to AgeSpanDays - 1 days back from today. A kept file reused on a later
        // day keeps the birth dates of the day it was built.
        const int age = int(random() % AgeSpanDays);
        const QDate birth = today.addDays(-age);
        sqlite3_bind_int(patient, 1, id);
        text(patient, 2, "Bērziņš");
        text(patient, 3, id % 2 ? "Jānis" : "Anna");
        // Id 123 gives 010101-10123, and so does id 10123: the numbers repeat every 10,000
        // patients.
        text(patient, 4, "010101-1" + QByteArray::number(id % 10000).rightJustified(4, '0'));
        text(patient, 5, birth.toString("yyyy-MM-dd 00:00:00").toLatin1());
        text(patient, 6, id % 2 ? "vīr" : "siev");
        ok = sqlite3_step(patient) == SQLITE_DONE;
        sqlite3_reset(patient);
        for (int n = 1; ok && n <= VaccinationsEach; ++n) {
            sqlite3_bind_int(vaccination, 1, id);
            sqlite3_bind_int(vaccination, 2, n);
            // Each date lies between birth and today. The +1 keeps the modulo above zero, so a
            // child born today is vaccinated on its birth day.
            text(vaccination, 3, birth.addDays(random() % (age + 1)).toString("yyyy-MM-dd 00:00:00").toLatin1());
            text(vaccination, 4, Types[random() % std::size(Types)]);
            sqlite3_bind_int(vaccination, 5, int(random() % 4));
            ok = sqlite3_step(vaccination) == SQLITE_DONE;
            sqlite3_reset(vaccination);
        }
    }
    sqlite3_finalize(patient);
    sqlite3_finalize(vaccination);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace VaccinationBenchData

bool RunVaccinationBench(const QString& folder, int patients)
{
    const QDate today = QDate::currentDate();
    const QString path = QDir(folder).filePath(QStringLiteral("vakcinacijas-%1k.mdb").arg(patients / 1000));
    if (!QFileInfo::exists(path) && !VaccinationBenchData::build(path, today, patients)) {
        std::fprintf(stderr, "bench: cannot build %s\n", path.toUtf8().constData());
        return false;
    }
    THdbc practice;
    practice.Attributes = QStringList({QStringLiteral("DBQ=") + path});
    THdbc reference;
    reference.Attributes = QStringList(
        {QStringLiteral("DBQ=") + QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dati.mdb"))});
    QList<TScheduleStep> schedule;
    try {
        schedule = MandatorySchedule(&reference);
    } catch (const EODBC& e) {
        std::fprintf(stderr, "bench: %s\n", e.Message.toUtf8().constData());
        return false;
    }

    qsizetype due = 0;
    const double dueMs = BenchFastest([&] { due = FindDueMandatory(&practice, schedule, today).size(); },
        VaccinationBenchData::Repeats);
    qsizetype repeated = 0;
    const double repeatMs = BenchFastest(
        [&] {
            repeated
                = FindDueRepeat(&practice, QStringLiteral("Ērču encefalīts"), today.addYears(-3), today, -1).size();
        },
        VaccinationBenchData::Repeats);
    const std::string at = QStringLiteral(", %1k").arg(patients / 1000).toStdString();
    PrintHeading(QStringLiteral("vaccination reminder, %1 vaccinations each")
                     .arg(VaccinationBenchData::VaccinationsEach)
                     .toStdString()
        + at);
    bool met = PrintFigure(QStringLiteral("mandatory schedule, %1 due").arg(due).toStdString() + at, dueMs, 0,
        "< 1000 ms", dueMs < VaccinationBenchData::TargetMs);
    met &= PrintFigure(QStringLiteral("repeat search (3 years), %1 found").arg(repeated).toStdString() + at, repeatMs,
        0, "< 1000 ms", repeatMs < VaccinationBenchData::TargetMs);
    practice.Disconnect();
    reference.Disconnect();
    return met;
}
