/*
 * Builds a synthetic practice database for the benchmarks in two stages.
 * CreateEmptyPracticeDatabase replaces any file at the path with an empty SQLite file and has the
 * program's Schema create its practice tables over a THdbc connection. BuildBenchDatabase then
 * opens the file directly through the SQLite C API and fills the patient and checkup tables from
 * fixed Latvian name, diagnosis and text tables. It uses two prepared statements inside one
 * transaction. A seeded random generator makes every build produce the same rows for the same
 * counts.
 */
#include "BenchDatabase.h"

#include "core/data/Schema.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace {

const char* const Surnames[] = {"Bērziņš", "Kalniņš", "Ozoliņš", "Jansons", "Ozols", "Liepiņš", "Krūmiņš", "Balodis",
    "Eglītis", "Zariņš", "Pētersons", "Vītols", "Klaviņš", "Kārkliņš", "Vanags", "Jankovskis", "Šmits", "Lūsis",
    "Jākobsons", "Grīnbergs", "Žagars", "Āboliņš", "Čakste", "Ņikitins", "Ķuzis", "Lapiņš", "Siliņš", "Zālītis",
    "Celmiņš", "Dombrovskis", "Priede", "Sproģis", "Upītis", "Mednis", "Rozenbergs", "Freimanis", "Bērzs", "Kronbergs",
    "Strautiņš", "Avotiņš"};
const char* const FirstNames[] = {"Jānis", "Anna", "Andris", "Līga", "Pēteris", "Inese", "Māris", "Ilze", "Kārlis",
    "Kristīne", "Edgars", "Zane", "Juris", "Dace", "Mārtiņš", "Sandra", "Aivars", "Ieva", "Roberts", "Laura", "Miķelis",
    "Evija", "Guntis", "Agate"};
const char* const Diagnoses[] = {"Akūts nazofaringīts", "Hipertensija", "Muguras sāpes", "Bronhīts", "Gastrīts",
    "Cukura diabēts", "Angīna", "Dermatīts"};
const char* const DiagnosisCodes[] = {"J00", "I10", "M54.5", "J20", "K29", "E11", "J03", "L30"};

const char* const CheckupText
    = "Sūdzības par galvassāpēm un nogurumu pēdējās divās nedēļās. Objektīvi: vispārējais stāvoklis "
      "apmierinošs, AS 135/85, pulss 76 x min, ritmisks. Plaušās vezikulāra elpošana, sēkšanas nav. "
      "Vēders mīksts, nesāpīgs. Ieteikts: režīms, šķidrums, kontrole pēc nedēļas.";

// Owns a raw connection; sqlite3_close accepts a null handle, so a failed open still destroys
// cleanly.
struct Db {
    sqlite3* handle = nullptr;
    ~Db() { sqlite3_close(handle); }
    bool exec(const QString& sql)
    {
        char* error = nullptr;
        // On failure SQLite allocates the message, which is printed with the offending SQL and
        // then freed with sqlite3_free.
        if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "bench: %s\n  in: %s\n", error, sql.toUtf8().constData());
            sqlite3_free(error);
            return false;
        }
        return true;
    }
};

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
    void text(int index, const QByteArray& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so callers may pass temporaries
        // such as PersonalCode's result.
        sqlite3_bind_text(handle, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    bool step()
    {
        // Only SQLITE_DONE counts as success, because an INSERT returns no rows.
        const bool ok = sqlite3_step(handle) == SQLITE_DONE;
        // The reset readies the statement for the next row; its bindings remain, and every caller
        // rebinds each column anyway.
        sqlite3_reset(handle);
        return ok;
    }
};

// A valid personal code for the birth date and serial.
QByteArray PersonalCode(const QDate& birth, int serial)
{
    // The century digit is 1 for births before 2000 and 2 otherwise.
    const int century = birth.year() < 2000 ? 1 : 2;
    QByteArray digits = birth.toString("ddMMyy").toLatin1() + QByteArray::number(century)
        + QByteArray::number(serial % 1000).rightJustified(3, '0');
    static const int weights[] = {1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += weights[i] * (digits[i] - '0');
    // The weighted sum of ten digits is at most 9 × 55 = 495, so the result is never negative. For
    // example, 7 March 1985 with serial 42 gives digits 0703851042 and sum 210; (1101 − 210) % 11
    // = 0.
    const int check = (1101 - sum) % 11;
    // The example above yields "070385-10420": six date digits, a dash, then the century digit,
    // the serial and the check digit.
    return digits.left(6) + '-' + digits.mid(6) + QByteArray::number(check % 10);
}

} // namespace

bool CreateEmptyPracticeDatabase(const QString& path)
{
    // The old file goes first, so each build starts from nothing rather than adding to earlier
    // rows.
    QFile::remove(path);
    {
        // The program never creates a database file itself: make it empty.
        sqlite3* empty = nullptr;
        // Opening creates the file; closing immediately leaves it empty for the schema code to
        // fill.
        const bool made = sqlite3_open(path.toUtf8().constData(), &empty) == SQLITE_OK;
        sqlite3_close(empty);
        if (!made) {
            std::fprintf(stderr, "bench: cannot create %s\n", path.toUtf8().constData());
            return false;
        }
    }
    // Schema errors surface as EODBC exceptions, which are reported and turned into a false
    // return.
    try {
        THdbc hdbc;
        hdbc.Attributes = QStringList({QStringLiteral("DBQ=") + path});
        Schema::CreatePracticeSchema(hdbc);
        hdbc.Disconnect();
    } catch (const EODBC& e) {
        std::fprintf(stderr, "bench: %s\n", e.Message.toUtf8().constData());
        return false;
    }
    return true;
}

bool BuildBenchDatabase(const QString& path, int patients, int checkupsEach)
{
    if (!CreateEmptyPracticeDatabase(path))
        return false;
    Db db;
    if (sqlite3_open(path.toUtf8().constData(), &db.handle) != SQLITE_OK)
        return false;
    // Journaling and syncing are off for speed; a crash can corrupt the file, but the next build
    // deletes it anyway.
    db.exec("PRAGMA journal_mode = OFF");
    db.exec("PRAGMA synchronous = OFF");
    if (!db.exec("BEGIN"))
        return false;

    // The statements are declared after db, so they are finalized before the connection closes;
    // sqlite3_close refuses a connection with live statements.
    Statement patient;
    Statement checkup;
    sqlite3_prepare_v2(db.handle,
        "INSERT INTO patient (Pacid, Last, First, Socsec, Dat, Sex, Address, City, Phone, Ishistory) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
        -1, &patient.handle, nullptr);
    sqlite3_prepare_v2(db.handle,
        "INSERT INTO checkup (Pacid, Checknr, Diagnosis, Diagcode, Checkup, Dat, Disk) "
        "VALUES (?, ?, ?, ?, ?, ?, 0)",
        -1, &checkup.handle, nullptr);
    // A failed prepare leaves its handle null; returning here closes the connection, which
    // abandons the open transaction.
    if (!patient.handle || !checkup.handle) {
        std::fprintf(stderr, "bench: %s\n", sqlite3_errmsg(db.handle));
        return false;
    }

    // A fixed seed makes repeated builds with the same counts identical.
    std::mt19937 random(20261215);
    const QDate firstBirth(1930, 1, 1);
    const QDate firstVisit(2015, 1, 1);
    const QByteArray checkupText = QByteArray(CheckupText);
    for (int id = 1; id <= patients; ++id) {
        // Birth dates fall within 30,000 days of 1930-01-01, which reaches into 2012.
        const QDate birth = firstBirth.addDays(random() % 30000);
        const char* first = FirstNames[random() % std::size(FirstNames)];
        sqlite3_bind_int(patient.handle, 1, id);
        patient.text(2, Surnames[random() % std::size(Surnames)]);
        patient.text(3, first);
        patient.text(4, PersonalCode(birth, id));
        patient.text(5, birth.toString("yyyy-MM-dd 00:00:00").toLatin1());
        // A first name ending in "a" or "e" is stored as "siev", any other as "vīr".
        patient.text(6, QByteArray(first).endsWith('a') || QByteArray(first).endsWith('e') ? "siev" : "vīr");
        // House numbers cycle through 1–300; id 1 gets phone "67100001".
        patient.text(7, "Brīvības iela " + QByteArray::number(id % 300 + 1));
        patient.text(8, "Rīga");
        patient.text(9, "67" + QByteArray::number(100000 + id));
        if (!patient.step())
            return false;
        for (int n = 1; n <= checkupsEach; ++n) {
            // One index picks both the diagnosis and its code, so each pair stays matched.
            const size_t d = random() % std::size(Diagnoses);
            sqlite3_bind_int(checkup.handle, 1, id);
            sqlite3_bind_int(checkup.handle, 2, n);
            checkup.text(3, Diagnoses[d]);
            checkup.text(4, DiagnosisCodes[d]);
            checkup.text(5, checkupText);
            // Visit dates fall within 4,000 days of 2015-01-01, drawn independently per check-up,
            // so the Checknr order need not follow the date order.
            checkup.text(6, firstVisit.addDays(random() % 4000).toString("yyyy-MM-dd 00:00:00").toLatin1());
            if (!checkup.step())
                return false;
        }
    }
    // All rows become visible only at COMMIT; any earlier failure returns without committing.
    return db.exec("COMMIT");
}
