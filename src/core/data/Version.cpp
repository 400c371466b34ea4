/*
 * Checks the practice database's schema version and upgrades it step by step. Version reads the
 * number once from the version table and caches it, creating that table when the select fails.
 * CheckDbVersion then offers UpgradeDatabase. UpgradeDatabase runs, inside one outer transaction,
 * each SchemaUpgradeStep newer than the database, each step in a transaction of its own, and
 * writes the program's version last. Only a database that is current afterwards gets its search
 * indexes and suggestion counts ensured.
 */
#include "core/data/Version.h"

#include "core/data/SchemaRetype.h"
#include "core/data/SuggestionCounts.h"
#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "platform/db/TTransaction.h"
#include "platform/widgets/AppMessageBox.h"

namespace {

const QString NoVersionStorageText = QStringLiteral("Nevar izveidot versijas numura glabāšanas vietu.\n"
                                                    "Kontaktējieties ar datubāzes administratoru");
const QString UpgradeQuestionText
    = QStringLiteral("Programma ir konstatējusi, ka jūs lietojat vecāku datubāzes versiju, nekā pati programma.\n"
                     "Vai vēlaties atjaunināt datubāzi?");
const QString StepFailedText = QStringLiteral("Kļūda datubāzes atjaunināšanas procesā.\n"
                                              "Kļūdas numurs [%1].\n"
                                              "Vai vēlaties turpināt atjaunināšanu?");

// Builds a step that only runs statements. The empty retype table is what RunStep tests to skip
// the retype.
SchemaUpgradeStep StatementsStep(double version, QStringList statements)
{
    return {version, std::move(statements), {}, {}, {}};
}

// Builds a step with no statements that only retypes one column. The fields follow
// SchemaUpgradeStep's order: version, statements, table, column, type.
SchemaUpgradeStep Retype(double version, const QString& table, const QString& column, const QString& type)
{
    return {version, {}, table, column, type};
}

// The connection's message without the source tags in front of it.
QString PlainMessage(const EODBC& e)
{
    QString text = e.Message;
    // Drops one bracketed tag per turn, so "[a][b] file is not a database" becomes " file is not a
    // database" and then is trimmed. A text such as "[x" with no closing bracket is kept as it
    // stands.
    while (text.startsWith(u'[') && text.indexOf(u']') > 0)
        text = text.mid(text.indexOf(u']') + 1);
    return text.trimmed();
}

} // namespace

// The list is built once, on the first call, and then shared. Steps are in non-decreasing version
// order. UpgradeDatabase runs those whose version is strictly greater than the database's: at
// 1.85, steps 0–52 are skipped and step 53 (1.86) is the first to run. A copy step such as 2 must
// stay before the drop that follows it, or the old column's data is gone before it is copied.
const std::vector<SchemaUpgradeStep>& SchemaUpgradeSteps()
{
    // Unique columns are a column plus a unique index (SQLite cannot add a
    // UNIQUE column); a table a step makes gets its look-up index with it.
    static const std::vector<SchemaUpgradeStep> steps{
        /*  0 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE patient ADD COLUMN Paa_pcode VARCHAR(12)")}),
        /*  1 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE laboratory ADD COLUMN Analize VARCHAR(100)")}),
        /*  2 */ StatementsStep(1.8, {QStringLiteral("UPDATE laboratory SET Analize = Analysis")}),
        /*  3 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE laboratory DROP COLUMN Analysis")}),
        /*  4 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE laboratory ADD COLUMN Rezultats LONGTEXT")}),
        /*  5 */ StatementsStep(1.8, {QStringLiteral("UPDATE laboratory SET Rezultats = Result")}),
        /*  6 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE laboratory DROP COLUMN Result")}),
        /*  7 */
        StatementsStep(1.8,
            {QStringLiteral("CREATE TABLE doctor (Pcode VARCHAR(12) NOT NULL PRIMARY KEY, "
                            "Last VARCHAR(20), First VARCHAR(20), Spec VARCHAR(6), Workcode VARCHAR(10))")}),
        /*  8 */
        StatementsStep(1.8,
            {QStringLiteral("CREATE TABLE sktalons_manip (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Sktid INTEGER, Kods VARCHAR(7), Skaits TINYINT)"),
                QStringLiteral("CREATE INDEX sktalons_manip_Sktid ON sktalons_manip (Sktid)")}),
        /*  9 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE sktalons DROP COLUMN Kodi")}),
        /* 10 */
        StatementsStep(1.8,
            {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Talnr VARCHAR(10)"),
                QStringLiteral("CREATE UNIQUE INDEX sktalons_Talnr ON sktalons (Talnr)")}),
        /* 11 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Docpcode VARCHAR(12)")}),
        /* 12 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Docspec VARCHAR(6)")}),
        /* 13 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Dociest VARCHAR(10)")}),
        /* 14 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Kase VARCHAR(4)")}),
        /* 15 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Atsk_men TINYINT")}),
        /* 16 */ StatementsStep(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Atbkk VARCHAR(4)")}),
        /* 17 */
        StatementsStep(1.8,
            {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Talid VARCHAR(10)"),
                QStringLiteral("CREATE UNIQUE INDEX sktalons_Talid ON sktalons (Talid)")}),
        /* 18 */ StatementsStep(1.81, {QStringLiteral("ALTER TABLE accounting ADD COLUMN Insurance_nr VARCHAR(20)")}),
        /* 19 */ StatementsStep(1.81, {QStringLiteral("ALTER TABLE accounting ADD COLUMN Manip VARCHAR(40)")}),
        /* 20 */ StatementsStep(1.81, {QStringLiteral("ALTER TABLE accounting ADD COLUMN Manip_code VARCHAR(4)")}),
        /* 21 */ StatementsStep(1.82, {QStringLiteral("ALTER TABLE laboratory ADD COLUMN Cena NUMERIC(15,2)")}),
        /* 22 */ StatementsStep(1.82, {QStringLiteral("ALTER TABLE citolog ADD COLUMN Citnr INTEGER")}),
        /* 23 */ StatementsStep(1.82, {QStringLiteral("ALTER TABLE citolog ADD COLUMN Mencikls_d VARCHAR(6)")}),
        /* 24 */ StatementsStep(1.82, {QStringLiteral("UPDATE citolog SET Mencikls_d = Mencikls")}),
        /* 25 */ StatementsStep(1.82, {QStringLiteral("ALTER TABLE citolog DROP COLUMN Mencikls")}),
        /* 26 */ StatementsStep(1.83, {QStringLiteral("ALTER TABLE dnl ADD COLUMN Turpnr VARCHAR(10)")}),
        /* 27 */ StatementsStep(1.83, {QStringLiteral("UPDATE dnl SET Turpnr = Turpinnr")}),
        /* 28 */ StatementsStep(1.83, {QStringLiteral("ALTER TABLE dnl DROP COLUMN Turpinnr")}),
        /* 29 */ StatementsStep(1.84, {QStringLiteral("ALTER TABLE deak DROP COLUMN Datfrom")}),
        /* 30 */ StatementsStep(1.84, {QStringLiteral("ALTER TABLE deak ADD COLUMN ArstesanaA VARCHAR(255)")}),
        /* 31 */ StatementsStep(1.84, {QStringLiteral("ALTER TABLE deak ADD COLUMN ArstesanaS VARCHAR(255)")}),
        /* 32 */ StatementsStep(1.84, {QStringLiteral("ALTER TABLE deak ADD COLUMN SpecApskate LONGTEXT")}),
        /* 33 */ StatementsStep(1.84, {QStringLiteral("ALTER TABLE checkup ADD COLUMN BlakusDiag VARCHAR(255)")}),
        /* 34 */ StatementsStep(1.84, {QStringLiteral("ALTER TABLE checkup ADD COLUMN Komplik VARCHAR(255)")}),
        /* 35 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Diagblakus2 VARCHAR(6)")}),
        /* 36 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Diagblakus3 VARCHAR(6)")}),
        /* 37 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_iestp SMALLINT")}),
        /* 38 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_iests SMALLINT")}),
        /* 39 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_mppp SMALLINT")}),
        /* 40 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_mpps SMALLINT")}),
        /* 41 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Kontaktiinic SMALLINT")}),
        /* 42 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_mpap SMALLINT")}),
        /* 43 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_mpas SMALLINT")}),
        /* 44 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Skf_id TINYINT")}),
        /* 45 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Aizv_pk VARCHAR(12)")}),
        /* 46 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Strukt_vien TINYINT")}),
        /* 47 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Apdr_kods VARCHAR(10)")}),
        /* 48 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Maks_kods SMALLINT")}),
        /* 49 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Ir_nosuut BOOLEAN DEFAULT 0")}),
        /* 50 */ StatementsStep(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Dat_changed DATETIME")}),
        /* 51 */ Retype(1.85, QStringLiteral("patient"), QStringLiteral("Addrcode"), QStringLiteral("VARCHAR(6)")),
        /* 52 */ StatementsStep(1.85, {QStringLiteral("UPDATE sktalons SET Skf_id = 23")}),
        /* 53 */ StatementsStep(1.86, {QStringLiteral("ALTER TABLE sktalons DROP COLUMN Kase")}),
        /* 54 */ StatementsStep(1.88, {QStringLiteral("ALTER TABLE vaccination ADD COLUMN Reize SMALLINT")}),
        /* 55 */ Retype(1.88, QStringLiteral("izraksts"), QStringLiteral("Diag"), QStringLiteral("LONGTEXT")),
        /* 56 */ StatementsStep(1.91, {QStringLiteral("ALTER TABLE checkup ADD COLUMN KonsSleedz LONGTEXT")}),
        /* 57 */
        StatementsStep(1.92,
            {QStringLiteral("CREATE TABLE narkopsiho (Narid INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Pacid INTEGER, Dat DATETIME, Tips TINYINT, Doctips TINYINT, "
                            "Pamatojums VARCHAR(60), Zinas_ir BOOLEAN DEFAULT 0)"),
                QStringLiteral("CREATE INDEX narkopsiho_Pacid ON narkopsiho (Pacid)")}),
        /* 58 */ Retype(1.92, QStringLiteral("deak"), QStringLiteral("ArstesanaA"), QStringLiteral("LONGTEXT")),
        /* 59 */ Retype(1.92, QStringLiteral("deak"), QStringLiteral("ArstesanaS"), QStringLiteral("LONGTEXT")),
        /* 60 */
        StatementsStep(2.0,
            {QStringLiteral("CREATE TABLE izzina (Izzid INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Pacid INTEGER, Dat DATETIME, Kam VARCHAR(100), Diag LONGTEXT, "
                            "Datfrom DATETIME, Dattill DATETIME, Kontakts TINYINT, Kont_text VARCHAR(50))"),
                QStringLiteral("CREATE INDEX izzina_Pacid ON izzina (Pacid)")}),
        /* 61 */
        StatementsStep(2.0,
            {QStringLiteral("CREATE TABLE medizzina (Mizid INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Pacid INTEGER, Dat DATETIME, Kam VARCHAR(100), Slimibas VARCHAR(255), "
                            "Stavoklis VARCHAR(255), Konsult VARCHAR(255), Lab VARCHAR(255), "
                            "Potes VARCHAR(200), Sledziens VARCHAR(50))"),
                QStringLiteral("CREATE INDEX medizzina_Pacid ON medizzina (Pacid)")}),
        /* 62 */ Retype(2.0, QStringLiteral("izraksts"), QStringLiteral("Noraad"), QStringLiteral("LONGTEXT")),
        /* 63 */ Retype(2.1, QStringLiteral("accounting"), QStringLiteral("Manip_code"), QStringLiteral("VARCHAR(6)")),
        /* 64 */ StatementsStep(2.3, {QStringLiteral("ALTER TABLE patient ADD COLUMN Address2 VARCHAR(100)")}),
        /* 65 */ StatementsStep(2.3, {QStringLiteral("ALTER TABLE deak DROP COLUMN Tempnowork")}),
        /* 66 */ StatementsStep(2.3, {QStringLiteral("ALTER TABLE deak ADD COLUMN Nespeja VARCHAR(255)")}),
        /* 67 */ StatementsStep(2.3, {QStringLiteral("ALTER TABLE deak ADD COLUMN NespejaDays INTEGER")}),
        /* 68 */ StatementsStep(2.4, {QStringLiteral("ALTER TABLE dnl ADD COLUMN AtzimesNosut VARCHAR(255)")}),
    };
    // Positions in this vector are the numbers StepFailedText shows, so inserting a step in the
    // middle renumbers every later one.
    return steps;
}

// Only a reference is kept, so the connection must outlive this object.
Version::Version(THdbc& hdbc)
    : m_hdbc(hdbc)
{
}

double Version::GetDbVersion()
{
    // -1 is the "not read" mark. A failed connect leaves it in place, so the next call tries again
    // instead of reusing a failure.
    if (m_dbVersion > -1)
        return m_dbVersion;
    // A file that cannot be opened, or is no SQLite database at all, is
    // reported as such (naming the file) and never written to.
    try {
        m_hdbc.Connect();
    } catch (const EODBC& e) {
        AppMessageBox::error(PlainMessage(e));
        // Returns -1 here. Nothing is selected or created on a connection that did not open.
        return m_dbVersion;
    }
    try {
        // A failed select is taken to mean the version table is missing. MAX picks the newest row,
        // because each upgrade appends one row and never updates one.
        m_dbVersion = Sql::Scalar(&m_hdbc, QStringLiteral("SELECT MAX(nr) FROM version")).toDouble();
    } catch (const EODBC&) {
        try {
            // The new table has no rows, so the database counts as version 0 and every step is
            // newer than it.
            Sql::Exec(&m_hdbc, QStringLiteral("CREATE TABLE version (nr DOUBLE)"));
            m_dbVersion = 0;
        } catch (const EODBC&) {
            // m_dbVersion stays -1, which CheckDbVersion reads as "cannot go on".
            AppMessageBox::error(NoVersionStorageText);
        }
    }
    return m_dbVersion;
}

bool Version::CheckDbVersion()
{
    // -1 means the user has already been told why, so no upgrade is offered.
    if (GetDbVersion() == -1)
        return false;
    const bool upgraded = UpgradeDatabase();
    // GetDbVersion is read again after the upgrade. A declined or stopped upgrade leaves the
    // database older, and then neither indexes nor counts are touched. A database newer than the
    // program also passes this test.
    if (!(ProgramSchemaVersion > GetDbVersion())) {
        // Without them searches and the suggestion lists read every record
        // instead.
        try {
            Schema::EnsureSearchIndexes(m_hdbc);
            SuggestionCounts::Ensure(&m_hdbc);
        } catch (const EODBC& e) {
            // A failure here only warns; the login goes on without indexes or counts.
            qWarning("search indexes: %s", qPrintable(e.Message));
        }
    }
    return upgraded;
}

void Version::RunStep(const SchemaUpgradeStep& step)
{
    // An exception from a statement or the retype leaves before Commit, so none of this step's
    // changes are committed.
    TTransaction transaction(&m_hdbc);
    for (const QString& sql : step.Statements)
        Sql::Exec(&m_hdbc, sql);
    if (!step.RetypeTable.isEmpty())
        RetypeColumn(m_hdbc, step.RetypeTable, step.RetypeColumn, step.RetypeType);
    transaction.Commit();
}

bool Version::UpgradeDatabase()
{
    const double v = GetDbVersion();
    // Handles both an unreadable version (-1) and a database that is not older than the program;
    // no question is asked for either.
    if (v < 0 || !(ProgramSchemaVersion > v))
        return false;
    if (!AppMessageBox::askYesNo(UpgradeQuestionText))
        return false;

    // The outer transaction stays open across every step and is committed only at the end. An
    // early return leaves it uncommitted.
    TTransaction upgrade(&m_hdbc);
    bool result = true;
    const auto& steps = SchemaUpgradeSteps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Steps of the database's own version are skipped: they are taken as already applied.
        if (!(steps[i].Version > v))
            continue;
        try {
            RunStep(steps[i]);
        } catch (const EODBC&) {
            // Once a step has failed, the whole call returns false even if the user goes on and
            // every later step succeeds.
            result = false;
            // Stopping undoes every step of this upgrade with it.
            if (!AppMessageBox::askErrorYesNo(StepFailedText.arg(int(i))))
                return false;
        }
    }
    // Bound, so the number is written with a point whatever the locale.
    Sql::Exec(&m_hdbc, QStringLiteral("INSERT INTO version (nr) VALUES (:nr)"),
        {{QStringLiteral("nr"), ProgramSchemaVersion}});
    // When the user went on past a failed step, the program's version is still recorded. The
    // failed step is then not offered again.
    upgrade.Commit();
    // Sets the cache, so CheckDbVersion's second GetDbVersion sees the database as current and
    // ensures the indexes and counts.
    m_dbVersion = ProgramSchemaVersion;
    return result;
}
