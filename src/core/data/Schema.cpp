/*
 * Holds the SQL that builds a practice database, and the statements that give an existing database
 * its search indexes. PracticeSchemaStatements lists each table followed by its indexes, then the
 * search indexes, the suggestion-count statements and finally the version table with its one row.
 * PracticeTableNames lists the tables in the same order. CreatePracticeSchema runs the full list
 * on a new database inside one transaction, while EnsureSearchIndexes can run on any database
 * because its statements create only what is missing.
 */
#include "core/data/Schema.h"

#include "core/data/SuggestionCounts.h"

#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "platform/db/TTransaction.h"

namespace Schema {

// Column order is the order an upgraded database ends with: a column that an
// upgrade step adds stands after the columns that were there before it, so
// that a new database and an upgraded one look alike column for column.
const QStringList& PracticeSchemaStatements()
{
    // A function-local static, built on the first call and shared after that. SQLite does not
    // enforce the VARCHAR lengths; declared types only set affinity, so VARCHAR and LONGTEXT
    // columns get text affinity, the INT types integer affinity, and DATETIME, BOOLEAN and NUMERIC
    // numeric affinity. AUTOINCREMENT keys are never reused after a delete, unlike the plain
    // INTEGER PRIMARY KEY of history. The unique index on sktalons.Talid still allows any number
    // of rows whose Talid is NULL.
    static const QStringList statements{
        // The patient register.
        QStringLiteral(R"(CREATE TABLE patient (
            Pacid INTEGER PRIMARY KEY AUTOINCREMENT,
            Sex VARCHAR(4),
            First VARCHAR(20),
            Last VARCHAR(20),
            Dat DATETIME,
            Address VARCHAR(50),
            Addrcode VARCHAR(6),
            City VARCHAR(20),
            Zip VARCHAR(7),
            Pregnr VARCHAR(15),
            Phone VARCHAR(13),
            Mobphone VARCHAR(13),
            Fax VARCHAR(13),
            Email VARCHAR(35),
            Socsec VARCHAR(15),
            Allergy VARCHAR(255),
            Occup VARCHAR(20),
            Emp VARCHAR(40),
            Baddress VARCHAR(50),
            Bphone VARCHAR(13),
            Spname VARCHAR(20),
            Spoccup VARCHAR(20),
            Spemp VARCHAR(20),
            Picomp VARCHAR(30),
            Ppolicyid VARCHAR(10),
            Pgroup VARCHAR(10),
            Pinsured VARCHAR(20),
            Ppholder VARCHAR(8),
            Phlong DATETIME,
            Sicomp VARCHAR(30),
            Spolicyid VARCHAR(10),
            Sgroup VARCHAR(10),
            Sinsured VARCHAR(20),
            Spholder VARCHAR(8),
            Shlong DATETIME,
            Rsource VARCHAR(30),
            Rsourcereplied BOOLEAN DEFAULT 0,
            Ishistory BOOLEAN DEFAULT 0,
            Note VARCHAR(255),
            Paa_pcode VARCHAR(12),
            Address2 VARCHAR(100)))"),

        QStringLiteral(R"(CREATE TABLE checkup (
            Checkid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Checknr INTEGER,
            Diagnosis VARCHAR(255),
            Diagcode VARCHAR(5),
            Checkup LONGTEXT,
            Dat DATETIME,
            Photo1 VARCHAR(80),
            Photo2 VARCHAR(80),
            Photo3 VARCHAR(80),
            Photo4 VARCHAR(80),
            Photo5 VARCHAR(80),
            Photo6 VARCHAR(80),
            Photo7 VARCHAR(80),
            Photo8 VARCHAR(80),
            Disk SMALLINT,
            BlakusDiag VARCHAR(255),
            Komplik VARCHAR(255),
            KonsSleedz LONGTEXT))"),
        QStringLiteral("CREATE INDEX checkup_Pacid ON checkup (Pacid)"),

        QStringLiteral(R"(CREATE TABLE surgery (
            Suid INTEGER PRIMARY KEY AUTOINCREMENT,
            Sunr INTEGER,
            Pacid INTEGER,
            Diagnosis VARCHAR(100),
            Diagcode VARCHAR(5),
            Sua VARCHAR(100),
            Sub VARCHAR(100),
            Suc VARCHAR(100),
            Sud VARCHAR(100),
            Suacode VARCHAR(6),
            Subcode VARCHAR(6),
            Succode VARCHAR(6),
            Sudcode VARCHAR(6),
            Punktia INTEGER,
            Punktib INTEGER,
            Punktic INTEGER,
            Punktid INTEGER,
            Dat DATETIME,
            Photo1 VARCHAR(80),
            Photo2 VARCHAR(80),
            Photo3 VARCHAR(80),
            Photo4 VARCHAR(80),
            Photo5 VARCHAR(80),
            Photo6 VARCHAR(80),
            Photo7 VARCHAR(80),
            Photo8 VARCHAR(80),
            Disk TINYINT,
            Report LONGTEXT,
            Implant VARCHAR(70),
            Complications VARCHAR(50),
            Imp_type VARCHAR(20),
            Imp_count TINYINT))"),
        QStringLiteral("CREATE INDEX surgery_Pacid ON surgery (Pacid)"),

        QStringLiteral(R"(CREATE TABLE accounting (
            Accid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Accnr INTEGER,
            Dat DATETIME,
            Service VARCHAR(30),
            Charge NUMERIC(15,2),
            Paid NUMERIC(15,2),
            Source VARCHAR(20),
            Insurance_nr VARCHAR(20),
            Manip VARCHAR(40),
            Manip_code VARCHAR(6)))"),
        QStringLiteral("CREATE INDEX accounting_Pacid ON accounting (Pacid)"),

        QStringLiteral(R"(CREATE TABLE laboratory (
            Labid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Labnr INTEGER,
            Dat DATETIME,
            Realdat DATETIME,
            Analize VARCHAR(100),
            Rezultats LONGTEXT,
            Cena NUMERIC(15,2)))"),
        QStringLiteral("CREATE INDEX laboratory_Pacid ON laboratory (Pacid)"),

        QStringLiteral(R"(CREATE TABLE vaccination (
            Vacid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Vacnr SMALLINT,
            Dat DATETIME,
            Type VARCHAR(100),
            Info VARCHAR(100),
            Surname VARCHAR(20),
            Notes VARCHAR(255),
            Reize SMALLINT))"),
        QStringLiteral("CREATE INDEX vaccination_Pacid ON vaccination (Pacid)"),

        QStringLiteral(R"(CREATE TABLE dnl (
            Dnlid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Dat DATETIME,
            Code VARCHAR(1),
            Nr INTEGER,
            Startdiag VARCHAR(70),
            Enddiag VARCHAR(70),
            Doc1 VARCHAR(30),
            Doc2 VARCHAR(30),
            Datfrom DATETIME,
            Datto DATETIME,
            Notes VARCHAR(70),
            Reize TINYINT,
            Turptype VARCHAR(1),
            Celonis TINYINT,
            Childname VARCHAR(20),
            Childsocsec VARCHAR(15),
            Future TINYINT,
            Firstnoday DATETIME,
            Turpnr VARCHAR(10),
            AtzimesNosut VARCHAR(255)))"),
        QStringLiteral("CREATE INDEX dnl_Pacid ON dnl (Pacid)"),

        // "Where" is an SQL keyword: every statement names it in double quotes.
        QStringLiteral(R"(CREATE TABLE nosutijums (
            Nosid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Nosnr INTEGER,
            Dat DATETIME,
            Diag VARCHAR(255),
            "Where" VARCHAR(100),
            Why VARCHAR(255),
            Sledziens LONGTEXT,
            Insurance VARCHAR(50)))"),
        QStringLiteral("CREATE INDEX nosutijums_Pacid ON nosutijums (Pacid)"),

        QStringLiteral(R"(CREATE TABLE izraksts (
            Izrid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Izrnr INTEGER,
            Dat DATETIME,
            "Where" VARCHAR(100),
            Datsasl DATETIME,
            Datnosut DATETIME,
            Datiest DATETIME,
            Datizr DATETIME,
            Diag LONGTEXT,
            Apraksts LONGTEXT,
            Noraad LONGTEXT,
            Insurance VARCHAR(50)))"),
        QStringLiteral("CREATE INDEX izraksts_Pacid ON izraksts (Pacid)"),

        // One anamnesis per patient: the patient's key is the row's key.
        QStringLiteral(R"(CREATE TABLE history (
            Pacid INTEGER NOT NULL PRIMARY KEY,
            Dat DATETIME,
            B1 BOOLEAN DEFAULT 0, B2 BOOLEAN DEFAULT 0, B3 BOOLEAN DEFAULT 0, B4 BOOLEAN DEFAULT 0,
            B5 BOOLEAN DEFAULT 0, B6 BOOLEAN DEFAULT 0, B7 BOOLEAN DEFAULT 0, B8 BOOLEAN DEFAULT 0,
            B9 BOOLEAN DEFAULT 0, B10 BOOLEAN DEFAULT 0, B11 BOOLEAN DEFAULT 0, B12 BOOLEAN DEFAULT 0,
            B13 BOOLEAN DEFAULT 0, B14 BOOLEAN DEFAULT 0, B15 BOOLEAN DEFAULT 0, B16 BOOLEAN DEFAULT 0,
            B17 BOOLEAN DEFAULT 0, B18 BOOLEAN DEFAULT 0, B19 BOOLEAN DEFAULT 0, B20 BOOLEAN DEFAULT 0,
            B21 BOOLEAN DEFAULT 0, B22 BOOLEAN DEFAULT 0, B23 BOOLEAN DEFAULT 0, B24 BOOLEAN DEFAULT 0,
            B25 BOOLEAN DEFAULT 0, B26 BOOLEAN DEFAULT 0, B27 BOOLEAN DEFAULT 0, B28 BOOLEAN DEFAULT 0,
            B29 BOOLEAN DEFAULT 0, B30 BOOLEAN DEFAULT 0, B31 BOOLEAN DEFAULT 0, B32 BOOLEAN DEFAULT 0,
            B33 BOOLEAN DEFAULT 0, B34 BOOLEAN DEFAULT 0, B35 BOOLEAN DEFAULT 0, B36 BOOLEAN DEFAULT 0,
            B37 BOOLEAN DEFAULT 0, B38 BOOLEAN DEFAULT 0, B39 BOOLEAN DEFAULT 0, B40 BOOLEAN DEFAULT 0,
            S1 VARCHAR(40), S2 VARCHAR(40), S3 VARCHAR(40), S4 VARCHAR(40), S5 VARCHAR(40),
            S6 VARCHAR(40), S7 VARCHAR(40), S8 VARCHAR(40), S9 VARCHAR(40), S10 VARCHAR(40),
            I1 SMALLINT, I2 SMALLINT, I3 SMALLINT, I4 SMALLINT, I5 SMALLINT,
            A1 BOOLEAN DEFAULT 0, A2 BOOLEAN DEFAULT 0, A3 BOOLEAN DEFAULT 0, A4 BOOLEAN DEFAULT 0,
            A5 BOOLEAN DEFAULT 0, A6 BOOLEAN DEFAULT 0, A7 BOOLEAN DEFAULT 0, A8 BOOLEAN DEFAULT 0,
            A9 BOOLEAN DEFAULT 0, A10 BOOLEAN DEFAULT 0, A11 BOOLEAN DEFAULT 0, A12 BOOLEAN DEFAULT 0,
            A13 BOOLEAN DEFAULT 0, A14 BOOLEAN DEFAULT 0))"),

        QStringLiteral(R"(CREATE TABLE patohist (
            Phid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Phnr INTEGER,
            Dat DATETIME,
            Opdat DATETIME,
            Objcount VARCHAR(20),
            Dati LONGTEXT,
            Diagnosis VARCHAR(255),
            Izmnr INTEGER,
            Izmdattim DATETIME,
            Apraksts LONGTEXT,
            Sledziens VARCHAR(255)))"),
        QStringLiteral("CREATE INDEX patohist_Pacid ON patohist (Pacid)"),

        QStringLiteral(R"(CREATE TABLE deak (
            Deakid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Dat DATETIME,
            History LONGTEXT,
            Grupa TINYINT,
            Profchange VARCHAR(100),
            Stavoklis LONGTEXT,
            Rengens LONGTEXT,
            Lab VARCHAR(255),
            Pamatsl VARCHAR(255),
            Blakussl VARCHAR(255),
            Komplik VARCHAR(255),
            Why TINYINT,
            ArstesanaA LONGTEXT,
            ArstesanaS LONGTEXT,
            SpecApskate LONGTEXT,
            Nespeja VARCHAR(255),
            NespejaDays INTEGER))"),
        QStringLiteral("CREATE INDEX deak_Pacid ON deak (Pacid)"),

        // A new database requires the coupon number; a database upgraded from
        // before coupon numbers existed cannot require it of its old rows.
        QStringLiteral(R"(CREATE TABLE sktalons (
            Sktid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Dat DATETIME,
            Diagpamat VARCHAR(6),
            Diagblakus VARCHAR(6),
            Profapsk VARCHAR(6),
            Aprepizode TINYINT,
            Pveids TINYINT,
            Kontaktiarst SMALLINT,
            Kontaktimaja SMALLINT,
            Nosutits TINYINT,
            Datfrom DATETIME,
            Dattill DATETIME,
            Talnr VARCHAR(10) NOT NULL,
            Docpcode VARCHAR(12),
            Docspec VARCHAR(6),
            Dociest VARCHAR(10),
            Atsk_men TINYINT,
            Atbkk VARCHAR(4),
            Talid VARCHAR(10),
            Diagblakus2 VARCHAR(6),
            Diagblakus3 VARCHAR(6),
            K_sk_iestp SMALLINT,
            K_sk_iests SMALLINT,
            K_sk_mppp SMALLINT,
            K_sk_mpps SMALLINT,
            Kontaktiinic SMALLINT,
            K_sk_mpap SMALLINT,
            K_sk_mpas SMALLINT,
            Skf_id TINYINT,
            Aizv_pk VARCHAR(12),
            Strukt_vien TINYINT,
            Apdr_kods VARCHAR(10),
            Maks_kods SMALLINT,
            Ir_nosuut BOOLEAN DEFAULT 0,
            Dat_changed DATETIME))"),
        QStringLiteral("CREATE INDEX sktalons_Pacid ON sktalons (Pacid)"),
        QStringLiteral("CREATE UNIQUE INDEX sktalons_Talnr ON sktalons (Talnr)"),
        QStringLiteral("CREATE UNIQUE INDEX sktalons_Talid ON sktalons (Talid)"),

        QStringLiteral(R"(CREATE TABLE sktalons_manip (
            Id INTEGER PRIMARY KEY AUTOINCREMENT,
            Sktid INTEGER,
            Kods VARCHAR(7),
            Skaits TINYINT))"),
        QStringLiteral("CREATE INDEX sktalons_manip_Sktid ON sktalons_manip (Sktid)"),

        QStringLiteral(R"(CREATE TABLE uztriepe (
            Uztid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Dat DATETIME,
            Izmeklet TINYINT,
            Atbilde LONGTEXT))"),
        QStringLiteral("CREATE INDEX uztriepe_Pacid ON uztriepe (Pacid)"),

        QStringLiteral(R"(CREATE TABLE citolog (
            Citid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Dat DATETIME,
            Nosut TINYINT,
            Preperati TINYINT,
            Nosno TINYINT,
            Dobums TINYINT,
            Anamneze VARCHAR(150),
            Diagn VARCHAR(150),
            Lastmendat DATETIME,
            Mentrauc VARCHAR(60),
            Menopauze TINYINT,
            Dziedzizm TINYINT,
            Lastnr SMALLINT,
            Lastdat DATETIME,
            Lastrezult VARCHAR(255),
            Author TINYINT,
            Result LONGTEXT,
            Citnr INTEGER,
            Mencikls_d VARCHAR(6)))"),
        QStringLiteral("CREATE INDEX citolog_Pacid ON citolog (Pacid)"),

        QStringLiteral(R"(CREATE TABLE narkopsiho (
            Narid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Dat DATETIME,
            Tips TINYINT,
            Doctips TINYINT,
            Pamatojums VARCHAR(60),
            Zinas_ir BOOLEAN DEFAULT 0))"),
        QStringLiteral("CREATE INDEX narkopsiho_Pacid ON narkopsiho (Pacid)"),

        QStringLiteral(R"(CREATE TABLE izzina (
            Izzid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Dat DATETIME,
            Kam VARCHAR(100),
            Diag LONGTEXT,
            Datfrom DATETIME,
            Dattill DATETIME,
            Kontakts TINYINT,
            Kont_text VARCHAR(50)))"),
        QStringLiteral("CREATE INDEX izzina_Pacid ON izzina (Pacid)"),

        QStringLiteral(R"(CREATE TABLE medizzina (
            Mizid INTEGER PRIMARY KEY AUTOINCREMENT,
            Pacid INTEGER,
            Dat DATETIME,
            Kam VARCHAR(100),
            Slimibas VARCHAR(255),
            Stavoklis VARCHAR(255),
            Konsult VARCHAR(255),
            Lab VARCHAR(255),
            Potes VARCHAR(200),
            Sledziens VARCHAR(50)))"),
        QStringLiteral("CREATE INDEX medizzina_Pacid ON medizzina (Pacid)"),

        // Passwd holds the stored form of a password: a salted hash string
        // of at most 128 characters.
        QStringLiteral(R"(CREATE TABLE user (
            Usern VARCHAR(10),
            Passwd VARCHAR(128)))"),

        QStringLiteral(R"(CREATE TABLE calendar (
            dateID INTEGER PRIMARY KEY AUTOINCREMENT,
            StartTime DATETIME,
            EndTime DATETIME,
            Note LONGTEXT))"),
        QStringLiteral("CREATE INDEX calendar_StartTime ON calendar (StartTime)"),

        QStringLiteral(R"(CREATE TABLE doctor (
            Pcode VARCHAR(12) NOT NULL PRIMARY KEY,
            Last VARCHAR(20),
            First VARCHAR(20),
            Spec VARCHAR(6),
            Workcode VARCHAR(10)))"),

        QStringLiteral(R"(CREATE TABLE hotkey (
            Key VARCHAR(16),
            Des VARCHAR(80)))"),

        QStringLiteral(R"(CREATE TABLE temp_resource (
            Type VARCHAR(30),
            Name VARCHAR(255),
            Des LONGTEXT))"),
        QStringLiteral("CREATE INDEX temp_resource_Type ON temp_resource (Type)"),

        QStringLiteral(R"(CREATE TABLE temp_prescribe (
            Name VARCHAR(100),
            Parent VARCHAR(100),
            Temp LONGTEXT))"),

        QStringLiteral(R"(CREATE TABLE temp_ref_src (
            Name VARCHAR(100),
            Parent VARCHAR(100),
            Email VARCHAR(100),
            Address LONGTEXT))"),

    };
    // Copies the table statements once and appends the rest, so every call returns the same list.
    static const QStringList withCounts = [] {
        // The counts of the suggestion lists, then the version row last.
        QStringList all = statements;
        // IF NOT EXISTS does nothing extra on a fresh database, and lets the same statements serve
        // EnsureSearchIndexes on older ones.
        all += SearchIndexStatements();
        all += SuggestionCounts::SchemaStatements();
        // A new database starts with 2.4 in the single row of the version table.
        all << QStringLiteral("CREATE TABLE version (nr DOUBLE)")
            << QStringLiteral("INSERT INTO version (nr) VALUES (2.4)");
        return all;
    }();
    return withCounts;
}

// The 26 tables of the table statements, in the same order, followed by suggestion_count and
// version.
const QStringList& PracticeTableNames()
{
    static const QStringList names{
        QStringLiteral("patient"),
        QStringLiteral("checkup"),
        QStringLiteral("surgery"),
        QStringLiteral("accounting"),
        QStringLiteral("laboratory"),
        QStringLiteral("vaccination"),
        QStringLiteral("dnl"),
        QStringLiteral("nosutijums"),
        QStringLiteral("izraksts"),
        QStringLiteral("history"),
        QStringLiteral("patohist"),
        QStringLiteral("deak"),
        QStringLiteral("sktalons"),
        QStringLiteral("sktalons_manip"),
        QStringLiteral("uztriepe"),
        QStringLiteral("citolog"),
        QStringLiteral("narkopsiho"),
        QStringLiteral("izzina"),
        QStringLiteral("medizzina"),
        QStringLiteral("user"),
        QStringLiteral("calendar"),
        QStringLiteral("doctor"),
        QStringLiteral("hotkey"),
        QStringLiteral("temp_resource"),
        QStringLiteral("temp_prescribe"),
        QStringLiteral("temp_ref_src"),
        QStringLiteral("suggestion_count"),
        QStringLiteral("version"),
    };
    return names;
}

const QStringList& SearchIndexStatements()
{
    // IF NOT EXISTS makes each statement do nothing on a database that already has the index, so
    // the statements can be run any number of times.
    static const QStringList statements{
        // The vaccination reminder looks for the children born in a few days.
        QStringLiteral("CREATE INDEX IF NOT EXISTS patient_Dat ON patient (Dat)"),
        // Fast find by surname in a list sorted by another column.
        QStringLiteral("CREATE INDEX IF NOT EXISTS patient_Last ON patient (Last)"),
    };
    return statements;
}

// Runs the search-index statements one by one, without a transaction of its own.
void EnsureSearchIndexes(THdbc& hdbc)
{
    for (const QString& sql : SearchIndexStatements())
        Sql::Exec(&hdbc, sql);
}

void CreatePracticeSchema(THdbc& hdbc)
{
    // Every statement of the schema runs inside this one transaction.
    TTransaction transaction(&hdbc);
    for (const QString& sql : PracticeSchemaStatements())
        Sql::Exec(&hdbc, sql);
    // Committed only after the last statement has run, so the version row is written in the same
    // transaction as the tables.
    transaction.Commit();
}

} // namespace Schema
