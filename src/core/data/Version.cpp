#include "core/data/Version.h"

#include "core/data/SchemaRetype.h"
#include "core/data/SuggestionCounts.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/db/TTransaction.h"
#include "platform/widgets/AppMessageBox.h"

namespace {

const QString NoVersionStorageText = QStringLiteral(
    "Nevar izveidot versijas numura glabāšanas vietu.\n"
    "Kontaktējieties ar datubāzes administratoru");
const QString UpgradeQuestionText = QStringLiteral(
    "Programma ir konstatējusi, ka jūs lietojat vecāku datubāzes versiju, nekā pati programma.\n"
    "Vai vēlaties atjaunināt datubāzi?");
const QString StepFailedText = QStringLiteral(
    "Kļūda datubāzes atjaunināšanas procesā.\n"
    "Kļūdas numurs [%1].\n"
    "Vai vēlaties turpināt atjaunināšanu?");

SchemaUpgradeStep Sql(double version, QStringList statements)
{
    return {version, std::move(statements), {}, {}, {}};
}

SchemaUpgradeStep Retype(double version, const QString& table, const QString& column, const QString& type)
{
    return {version, {}, table, column, type};
}

// The connection's message without the source tags in front of it.
QString PlainMessage(const EODBC& e)
{
    QString text = e.Message;
    while (text.startsWith(u'[') && text.indexOf(u']') > 0)
        text = text.mid(text.indexOf(u']') + 1);
    return text.trimmed();
}

} // namespace

const std::vector<SchemaUpgradeStep>& SchemaUpgradeSteps()
{
    // Unique columns are a column plus a unique index (SQLite cannot add a
    // UNIQUE column); a table a step makes gets its look-up index with it.
    static const std::vector<SchemaUpgradeStep> steps{
        /*  0 */ Sql(1.8, {QStringLiteral("ALTER TABLE patient ADD COLUMN Paa_pcode VARCHAR(12)")}),
        /*  1 */ Sql(1.8, {QStringLiteral("ALTER TABLE laboratory ADD COLUMN Analize VARCHAR(100)")}),
        /*  2 */ Sql(1.8, {QStringLiteral("UPDATE laboratory SET Analize = Analysis")}),
        /*  3 */ Sql(1.8, {QStringLiteral("ALTER TABLE laboratory DROP COLUMN Analysis")}),
        /*  4 */ Sql(1.8, {QStringLiteral("ALTER TABLE laboratory ADD COLUMN Rezultats LONGTEXT")}),
        /*  5 */ Sql(1.8, {QStringLiteral("UPDATE laboratory SET Rezultats = Result")}),
        /*  6 */ Sql(1.8, {QStringLiteral("ALTER TABLE laboratory DROP COLUMN Result")}),
        /*  7 */ Sql(1.8, {QStringLiteral("CREATE TABLE doctor (Pcode VARCHAR(12) NOT NULL PRIMARY KEY, "
                                          "Last VARCHAR(20), First VARCHAR(20), Spec VARCHAR(6), Workcode VARCHAR(10))")}),
        /*  8 */ Sql(1.8, {QStringLiteral("CREATE TABLE sktalons_manip (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "Sktid INTEGER, Kods VARCHAR(7), Skaits TINYINT)"),
                          QStringLiteral("CREATE INDEX sktalons_manip_Sktid ON sktalons_manip (Sktid)")}),
        /*  9 */ Sql(1.8, {QStringLiteral("ALTER TABLE sktalons DROP COLUMN Kodi")}),
        /* 10 */ Sql(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Talnr VARCHAR(10)"),
                          QStringLiteral("CREATE UNIQUE INDEX sktalons_Talnr ON sktalons (Talnr)")}),
        /* 11 */ Sql(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Docpcode VARCHAR(12)")}),
        /* 12 */ Sql(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Docspec VARCHAR(6)")}),
        /* 13 */ Sql(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Dociest VARCHAR(10)")}),
        /* 14 */ Sql(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Kase VARCHAR(4)")}),
        /* 15 */ Sql(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Atsk_men TINYINT")}),
        /* 16 */ Sql(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Atbkk VARCHAR(4)")}),
        /* 17 */ Sql(1.8, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Talid VARCHAR(10)"),
                          QStringLiteral("CREATE UNIQUE INDEX sktalons_Talid ON sktalons (Talid)")}),
        /* 18 */ Sql(1.81, {QStringLiteral("ALTER TABLE accounting ADD COLUMN Insurance_nr VARCHAR(20)")}),
        /* 19 */ Sql(1.81, {QStringLiteral("ALTER TABLE accounting ADD COLUMN Manip VARCHAR(40)")}),
        /* 20 */ Sql(1.81, {QStringLiteral("ALTER TABLE accounting ADD COLUMN Manip_code VARCHAR(4)")}),
        /* 21 */ Sql(1.82, {QStringLiteral("ALTER TABLE laboratory ADD COLUMN Cena NUMERIC(15,2)")}),
        /* 22 */ Sql(1.82, {QStringLiteral("ALTER TABLE citolog ADD COLUMN Citnr INTEGER")}),
        /* 23 */ Sql(1.82, {QStringLiteral("ALTER TABLE citolog ADD COLUMN Mencikls_d VARCHAR(6)")}),
        /* 24 */ Sql(1.82, {QStringLiteral("UPDATE citolog SET Mencikls_d = Mencikls")}),
        /* 25 */ Sql(1.82, {QStringLiteral("ALTER TABLE citolog DROP COLUMN Mencikls")}),
        /* 26 */ Sql(1.83, {QStringLiteral("ALTER TABLE dnl ADD COLUMN Turpnr VARCHAR(10)")}),
        /* 27 */ Sql(1.83, {QStringLiteral("UPDATE dnl SET Turpnr = Turpinnr")}),
        /* 28 */ Sql(1.83, {QStringLiteral("ALTER TABLE dnl DROP COLUMN Turpinnr")}),
        /* 29 */ Sql(1.84, {QStringLiteral("ALTER TABLE deak DROP COLUMN Datfrom")}),
        /* 30 */ Sql(1.84, {QStringLiteral("ALTER TABLE deak ADD COLUMN ArstesanaA VARCHAR(255)")}),
        /* 31 */ Sql(1.84, {QStringLiteral("ALTER TABLE deak ADD COLUMN ArstesanaS VARCHAR(255)")}),
        /* 32 */ Sql(1.84, {QStringLiteral("ALTER TABLE deak ADD COLUMN SpecApskate LONGTEXT")}),
        /* 33 */ Sql(1.84, {QStringLiteral("ALTER TABLE checkup ADD COLUMN BlakusDiag VARCHAR(255)")}),
        /* 34 */ Sql(1.84, {QStringLiteral("ALTER TABLE checkup ADD COLUMN Komplik VARCHAR(255)")}),
        /* 35 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Diagblakus2 VARCHAR(6)")}),
        /* 36 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Diagblakus3 VARCHAR(6)")}),
        /* 37 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_iestp SMALLINT")}),
        /* 38 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_iests SMALLINT")}),
        /* 39 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_mppp SMALLINT")}),
        /* 40 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_mpps SMALLINT")}),
        /* 41 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Kontaktiinic SMALLINT")}),
        /* 42 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_mpap SMALLINT")}),
        /* 43 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN K_sk_mpas SMALLINT")}),
        /* 44 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Skf_id TINYINT")}),
        /* 45 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Aizv_pk VARCHAR(12)")}),
        /* 46 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Strukt_vien TINYINT")}),
        /* 47 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Apdr_kods VARCHAR(10)")}),
        /* 48 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Maks_kods SMALLINT")}),
        /* 49 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Ir_nosuut BOOLEAN DEFAULT 0")}),
        /* 50 */ Sql(1.85, {QStringLiteral("ALTER TABLE sktalons ADD COLUMN Dat_changed DATETIME")}),
        /* 51 */ Retype(1.85, QStringLiteral("patient"), QStringLiteral("Addrcode"), QStringLiteral("VARCHAR(6)")),
        /* 52 */ Sql(1.85, {QStringLiteral("UPDATE sktalons SET Skf_id = 23")}),
        /* 53 */ Sql(1.86, {QStringLiteral("ALTER TABLE sktalons DROP COLUMN Kase")}),
        /* 54 */ Sql(1.88, {QStringLiteral("ALTER TABLE vaccination ADD COLUMN Reize SMALLINT")}),
        /* 55 */ Retype(1.88, QStringLiteral("izraksts"), QStringLiteral("Diag"), QStringLiteral("LONGTEXT")),
        /* 56 */ Sql(1.91, {QStringLiteral("ALTER TABLE checkup ADD COLUMN KonsSleedz LONGTEXT")}),
        /* 57 */ Sql(1.92, {QStringLiteral("CREATE TABLE narkopsiho (Narid INTEGER PRIMARY KEY AUTOINCREMENT, "
                                           "Pacid INTEGER, Dat DATETIME, Tips TINYINT, Doctips TINYINT, "
                                           "Pamatojums VARCHAR(60), Zinas_ir BOOLEAN DEFAULT 0)"),
                           QStringLiteral("CREATE INDEX narkopsiho_Pacid ON narkopsiho (Pacid)")}),
        /* 58 */ Retype(1.92, QStringLiteral("deak"), QStringLiteral("ArstesanaA"), QStringLiteral("LONGTEXT")),
        /* 59 */ Retype(1.92, QStringLiteral("deak"), QStringLiteral("ArstesanaS"), QStringLiteral("LONGTEXT")),
        /* 60 */ Sql(2.0, {QStringLiteral("CREATE TABLE izzina (Izzid INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "Pacid INTEGER, Dat DATETIME, Kam VARCHAR(100), Diag LONGTEXT, "
                                          "Datfrom DATETIME, Dattill DATETIME, Kontakts TINYINT, Kont_text VARCHAR(50))"),
                          QStringLiteral("CREATE INDEX izzina_Pacid ON izzina (Pacid)")}),
        /* 61 */ Sql(2.0, {QStringLiteral("CREATE TABLE medizzina (Mizid INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "Pacid INTEGER, Dat DATETIME, Kam VARCHAR(100), Slimibas VARCHAR(255), "
                                          "Stavoklis VARCHAR(255), Konsult VARCHAR(255), Lab VARCHAR(255), "
                                          "Potes VARCHAR(200), Sledziens VARCHAR(50))"),
                          QStringLiteral("CREATE INDEX medizzina_Pacid ON medizzina (Pacid)")}),
        /* 62 */ Retype(2.0, QStringLiteral("izraksts"), QStringLiteral("Noraad"), QStringLiteral("LONGTEXT")),
        /* 63 */ Retype(2.1, QStringLiteral("accounting"), QStringLiteral("Manip_code"), QStringLiteral("VARCHAR(6)")),
        /* 64 */ Sql(2.3, {QStringLiteral("ALTER TABLE patient ADD COLUMN Address2 VARCHAR(100)")}),
        /* 65 */ Sql(2.3, {QStringLiteral("ALTER TABLE deak DROP COLUMN Tempnowork")}),
        /* 66 */ Sql(2.3, {QStringLiteral("ALTER TABLE deak ADD COLUMN Nespeja VARCHAR(255)")}),
        /* 67 */ Sql(2.3, {QStringLiteral("ALTER TABLE deak ADD COLUMN NespejaDays INTEGER")}),
        /* 68 */ Sql(2.4, {QStringLiteral("ALTER TABLE dnl ADD COLUMN AtzimesNosut VARCHAR(255)")}),
    };
    return steps;
}

Version::Version(THstmt& hstmt)
    : m_hstmt(hstmt)
    , m_hdbc(*hstmt.Hdbc())
{
}

double Version::GetDbVersion()
{
    if (m_dbVersion > -1)
        return m_dbVersion;
    // A file that cannot be opened, or is no SQLite database at all, is
    // reported as such (naming the file) and never written to.
    try {
        m_hdbc.Connect();
    } catch (const EODBC& e) {
        AppMessageBox::error(PlainMessage(e));
        return m_dbVersion;
    }
    try {
        m_hstmt.SetSQL(QStringLiteral("SELECT MAX(nr) FROM version"));
        m_hstmt.Execute();
        m_dbVersion = m_hstmt.Fetch() ? m_hstmt.ColDouble(1) : 0;
        m_hstmt.Close();
    } catch (const EODBC&) {
        try {
            m_hstmt.SetSQL(QStringLiteral("CREATE TABLE version (nr DOUBLE)"));
            m_hstmt.Execute();
            m_dbVersion = 0;
        } catch (const EODBC&) {
            AppMessageBox::error(NoVersionStorageText);
        }
    }
    return m_dbVersion;
}

bool Version::CheckDbVersion()
{
    if (GetDbVersion() == -1)
        return false;
    const bool upgraded = UpgradeDatabase();
    if (!(ProgramSchemaVersion > GetDbVersion())) {
        // Without them searches and the suggestion lists read every record
        // instead.
        try {
            Schema::EnsureSearchIndexes(m_hdbc);
            SuggestionCounts::Ensure(&m_hdbc);
        } catch (const EODBC& e) {
            qWarning("search indexes: %s", qPrintable(e.Message));
        }
    }
    return upgraded;
}

void Version::RunStep(const SchemaUpgradeStep& step)
{
    TTransaction transaction(&m_hdbc);
    for (const QString& sql : step.Statements) {
        m_hstmt.SetSQL(sql);
        m_hstmt.Execute();
    }
    if (!step.RetypeTable.isEmpty())
        RetypeColumn(m_hstmt, step.RetypeTable, step.RetypeColumn, step.RetypeType);
    transaction.Commit();
}

bool Version::UpgradeDatabase()
{
    const double v = GetDbVersion();
    if (v < 0 || !(ProgramSchemaVersion > v))
        return false;
    if (!AppMessageBox::askYesNo(UpgradeQuestionText))
        return false;

    TTransaction upgrade(&m_hdbc);
    bool result = true;
    const auto& steps = SchemaUpgradeSteps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!(steps[i].Version > v))
            continue;
        try {
            RunStep(steps[i]);
        } catch (const EODBC&) {
            result = false;
            // Stopping undoes every step of this upgrade with it.
            if (!AppMessageBox::askErrorYesNo(StepFailedText.arg(int(i))))
                return false;
        }
    }
    // Bound, so the number is written with a point whatever the locale.
    m_hstmt.SetSQL(QStringLiteral("INSERT INTO version (nr) VALUES (:nr)"));
    m_hstmt.BindParam(QStringLiteral("nr"), ProgramSchemaVersion);
    m_hstmt.Execute();
    upgrade.Commit();
    m_dbVersion = ProgramSchemaVersion;
    return result;
}
