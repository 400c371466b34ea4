/*
 * Tests the version check and schema upgrade that a login runs through Version. Each test builds a
 * fixture database in a temporary folder and opens a Login on it. It then calls
 * Version::CheckDbVersion while ScriptedMessages answers the message boxes in order and records
 * them. Afterwards SchemaFixtures reads the file by itself, checking the stored version number,
 * the table shape against the program's template, and carried-over values. The tests expect true
 * after an uninterrupted upgrade. They expect false when nothing was asked, the question was
 * declined, a step failed, or the file or version storage could not be used.
 */
#include "core/data/SchemaScript.h"
#include "core/data/Version.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "support/SchemaFixtures.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::ScriptedMessages;

namespace {

// The full text the upgrade question must show; tests compare shown texts against it exactly, so
// any change of wording in Version has to be made here too.
const QString UpgradeQuestion
    = QStringLiteral("Programma ir konstatējusi, ka jūs lietojat vecāku datubāzes versiju, nekā pati programma.\n"
                     "Vai vēlaties atjaunināt datubāzi?");

// An upgraded database cannot require the coupon number of its old coupons,
// a new one does: the one difference an upgrade may leave.
const QStringList UpgradeLeaves{QStringLiteral("sktalons.Talnr notnull")};

// Upgraded databases are compared with this template's shape, and currentDatabaseIsNotAsked copies
// it as an already current database.
QString templateFile()
{
    return TestSupport::programDir() + QStringLiteral("/tervix.mdb");
}

// The login's view of one database: its connection and statement.
struct Login {
    // hdbc is declared before stmt, so it is constructed first and stmt is given the address of a
    // built connection.
    explicit Login(const QString& file) { hdbc.Attributes = {QStringLiteral("DBQ=") + file}; }
    THdbc hdbc;
    THstmt stmt{&hdbc};
};

// The highest nr in the version table, read through a separate SchemaFixtures query. A database
// left at 1.85 therefore reads 1.85 even when a version row for the program was never written.
double storedVersion(const QString& file)
{
    return SchemaFixtures::scalar(file, QStringLiteral("SELECT MAX(nr) FROM version")).toDouble();
}

// One login that answers No to the upgrade question: what it was shown.
QStringList declinedLogin(const QString& file)
{
    // No is the only scripted answer. If CheckDbVersion still reports an upgrade, a marker text is
    // returned instead of the shown texts, so the caller's comparison fails and shows why.
    ScriptedMessages messages({QMessageBox::No});
    Login login(file);
    if (Version(login.hdbc).CheckDbVersion())
        return {QStringLiteral("upgraded although declined")};
    return messages.texts();
}

} // namespace

// init runs before every test function and data row and picks a fresh m_file inside the one
// temporary directory the test object keeps.
class VersionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void stepsAreNumberedUpToTheProgramVersion();
    void upgradeEndsLikeTheTemplate_data();
    void upgradeEndsLikeTheTemplate();
    void upgradeCarriesValuesOver();
    void upgradeFrom185RunsOnlyLaterSteps();
    void declinedUpgradeLeavesDatabaseAndAsksAgain();
    void failedStep_data();
    void failedStep();
    void currentDatabaseIsNotAsked();
    void versionRowUsesPointUnderCommaLocale();
    void fileThatIsNoDatabaseIsReportedAndKept();
    void versionStorageThatCannotBeMadeIsReported();

private:
    QTemporaryDir m_dir;
    QString m_file;
};

void VersionTest::init()
{
    QVERIFY(m_dir.isValid());
    // For example, the function failedStep with the data tag "No stops" gives
    // "failedStep-No_stops.mdb". The remove makes each test start without a file.
    m_file = m_dir.filePath(QStringLiteral("%1.mdb").arg(QTest::currentTestFunction()));
    if (QTest::currentDataTag())
        m_file.replace(QStringLiteral(".mdb"),
            QStringLiteral("-%1.mdb").arg(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_')));
    QFile::remove(m_file);
}

void VersionTest::stepsAreNumberedUpToTheProgramVersion()
{
    // Steps must never go down in version: 69 of them, starting at 1.8 and ending at the program's
    // schema version.
    const auto& steps = SchemaUpgradeSteps();
    QCOMPARE(steps.size(), std::size_t(69));
    for (std::size_t i = 1; i < steps.size(); ++i)
        QVERIFY2(steps[i - 1].Version <= steps[i].Version, qPrintable(QString::number(i)));
    QCOMPARE(steps.front().Version, 1.8);
    QCOMPARE(steps[53].Version, 1.86); // the first step a 1.85 database runs
    QCOMPARE(steps.back().Version, ProgramSchemaVersion);
}

void VersionTest::upgradeEndsLikeTheTemplate_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("extra");
    QTest::newRow("before 1.8") << "practice-pre18" << QString();
    // A version table with no rows on top of the pre-1.8 fixture: the check must treat it as an
    // old database and upgrade it, as when the table is missing.
    QTest::newRow("empty version table") << "practice-pre18"
                                         << "CREATE TABLE version (nr DOUBLE)";
    QTest::newRow("1.85") << "practice-185" << QString();
}

void VersionTest::upgradeEndsLikeTheTemplate()
{
    QFETCH(QString, fixture);
    QFETCH(QString, extra);
    QVERIFY(SchemaFixtures::build(m_file, fixture));
    if (!extra.isEmpty())
        QVERIFY(ExecuteSqlScript(m_file, extra));
    {
        // The block ends the login and its scripted answers before the file is read again and a
        // second login is made.
        ScriptedMessages messages({QMessageBox::Yes});
        Login login(m_file);
        Version version(login.hdbc);
        QVERIFY(version.CheckDbVersion());
        QCOMPARE(messages.texts(), QStringList{UpgradeQuestion});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Question);
        QCOMPARE(version.GetDbVersion(), ProgramSchemaVersion);
    }
    QCOMPARE(storedVersion(m_file), ProgramSchemaVersion);
    // Shapes are compared with the UpgradeLeaves differences set aside, since an upgraded database
    // keeps its old coupon column rule.
    QCOMPARE(SchemaFixtures::shape(m_file, UpgradeLeaves), SchemaFixtures::shape(templateFile(), UpgradeLeaves));

    // The next login finds a current database and asks nothing.
    ScriptedMessages messages;
    Login login(m_file);
    Version version(login.hdbc);
    QVERIFY(!version.CheckDbVersion());
    QVERIFY(messages.shown().isEmpty());
}

void VersionTest::upgradeCarriesValuesOver()
{
    // Each value below comes from the pre-1.8 fixture and must survive the tables and columns the
    // upgrade changes. Here both coupons end with fund 23.
    QVERIFY(SchemaFixtures::build(m_file, QStringLiteral("practice-pre18")));
    ScriptedMessages messages({QMessageBox::Yes});
    Login login(m_file);
    QVERIFY(Version(login.hdbc).CheckDbVersion());

    const auto value = [&](const char* sql) { return SchemaFixtures::scalar(m_file, QString::fromUtf8(sql)); };
    QCOMPARE(value("SELECT Analize || '|' || Rezultats FROM laboratory").toString(),
        QStringLiteral("Hemoglobīns|132 g/l"));
    QCOMPARE(value("SELECT Mencikls_d FROM citolog").toString(), QStringLiteral("28"));
    QCOMPARE(value("SELECT Turpnr FROM dnl").toString(), QStringLiteral("A-0042"));
    QCOMPARE(value("SELECT group_concat(Skf_id) FROM sktalons").toString(), QStringLiteral("23,23"));
    QCOMPARE(value("SELECT Diag || '|' || Noraad FROM izraksts").toString(),
        QStringLiteral("I10 Esenciāla hipertensija|Mazāk sāls"));
    QCOMPARE(value("SELECT Addrcode FROM patient WHERE Pacid = 2").toString(), QStringLiteral("800870"));
    QCOMPARE(value("SELECT Charge FROM accounting").toDouble(), 12.5);
    QCOMPARE(value("SELECT Pamatsl FROM deak").toString(), QStringLiteral("I10"));

    // Rebuilding the patient table for its new column type keeps the key
    // counter: the deleted patient's key is not handed out again.
    login.stmt.SetSQL(QStringLiteral("INSERT INTO patient (Last) VALUES (:last)"));
    login.stmt.BindParam(QStringLiteral("last"), QStringLiteral("Kalniņš"));
    login.stmt.Execute();
    // Expecting 4 checks that the key counter survived the patient table rebuild and did not
    // restart from the keys left in the table.
    QCOMPARE(login.stmt.LastInsertId(), qint64(4));
}

void VersionTest::upgradeFrom185RunsOnlyLaterSteps()
{
    QVERIFY(SchemaFixtures::build(m_file, QStringLiteral("practice-185")));
    ScriptedMessages messages({QMessageBox::Yes});
    Login login(m_file);
    QVERIFY(Version(login.hdbc).CheckDbVersion());
    // Step 52 (every coupon to fund 23) belongs to 1.85 and does not run again.
    QCOMPARE(SchemaFixtures::scalar(m_file, QStringLiteral("SELECT Skf_id FROM sktalons")).toInt(), 37);
    QCOMPARE(SchemaFixtures::scalar(m_file, QStringLiteral("SELECT Manip_code FROM accounting")).toString(),
        QStringLiteral("0100"));
    // The version table gets one row for the program version on top of the fixture's 1.8 and 1.85
    // rows, not one row per step.
    QCOMPARE(SchemaFixtures::scalar(m_file, QStringLiteral("SELECT group_concat(nr, ';') FROM version")).toString(),
        QStringLiteral("1.8;1.85;2.4"));
}

void VersionTest::declinedUpgradeLeavesDatabaseAndAsksAgain()
{
    QVERIFY(SchemaFixtures::build(m_file, QStringLiteral("practice-185")));
    // The whole shape before a declined login, so any partial change by the check would show up.
    const QStringList before = SchemaFixtures::shape(m_file);
    QCOMPARE(declinedLogin(m_file), QStringList{UpgradeQuestion});
    QCOMPARE(SchemaFixtures::shape(m_file), before);
    QCOMPARE(storedVersion(m_file), 1.85);
    QCOMPARE(declinedLogin(m_file), QStringList{UpgradeQuestion});
}

void VersionTest::failedStep_data()
{
    QTest::addColumn<bool>("goOn");
    QTest::newRow("Yes goes on") << true;
    QTest::newRow("No stops") << false;
}

void VersionTest::failedStep()
{
    QFETCH(bool, goOn);
    // The vaccination dose number is already there, so step 54 fails.
    QVERIFY(SchemaFixtures::build(m_file, QStringLiteral("practice-185")));
    // The added column makes the step fail. The second scripted answer replies to the error
    // question the failure shows.
    QVERIFY(ExecuteSqlScript(m_file, QStringLiteral("ALTER TABLE vaccination ADD COLUMN Reize SMALLINT")));
    const QStringList before = SchemaFixtures::shape(m_file);
    {
        ScriptedMessages messages({QMessageBox::Yes, goOn ? QMessageBox::Yes : QMessageBox::No});
        Login login(m_file);
        // The check returns false after a failed step whether the user goes on or stops.
        QVERIFY(!Version(login.hdbc).CheckDbVersion());
        QCOMPARE(messages.texts(),
            (QStringList{UpgradeQuestion,
                QStringLiteral("Kļūda datubāzes atjaunināšanas procesā.\nKļūdas numurs [54].\n"
                               "Vai vēlaties turpināt atjaunināšanu?")}));
        QCOMPARE(messages.shown().at(1).icon, AppMessageBox::Icon::Error);
        QCOMPARE(messages.shown().at(1).buttons, QMessageBox::Yes | QMessageBox::No);
    }
    if (goOn) {
        // Going on runs the remaining steps, so the database still ends at the program version and
        // the template's shape.
        QCOMPARE(storedVersion(m_file), ProgramSchemaVersion);
        QCOMPARE(SchemaFixtures::shape(m_file, UpgradeLeaves), SchemaFixtures::shape(templateFile(), UpgradeLeaves));
        return;
    }
    // Stopped: nothing of the upgrade stays (step 53 had dropped a column),
    // no version row is written, and the next login offers the upgrade again.
    QCOMPARE(SchemaFixtures::shape(m_file), before);
    QCOMPARE(storedVersion(m_file), 1.85);
    QCOMPARE(declinedLogin(m_file), QStringList{UpgradeQuestion});
}

void VersionTest::currentDatabaseIsNotAsked()
{
    // Permissions are set so the copied file can be written even when the template is read-only.
    QVERIFY(QFile::copy(templateFile(), m_file));
    QFile(m_file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ScriptedMessages messages;
    Login login(m_file);
    Version version(login.hdbc);
    QCOMPARE(version.GetDbVersion(), ProgramSchemaVersion);
    QVERIFY(!version.CheckDbVersion());
    QVERIFY(messages.shown().isEmpty());
    // A current database gets no second version row from the check.
    QCOMPARE(SchemaFixtures::scalar(m_file, QStringLiteral("SELECT COUNT(*) FROM version")).toInt(), 1);
}

void VersionTest::versionRowUsesPointUnderCommaLocale()
{
    const QLocale previous;
    // The Latvian locale writes decimals with a comma. The test checks that the version row is
    // still stored as the real number 2.4 and not as text.
    QLocale::setDefault(QLocale(QLocale::Latvian, QLocale::Latvia));
    QVERIFY(SchemaFixtures::build(m_file, QStringLiteral("practice-185")));
    {
        ScriptedMessages messages({QMessageBox::Yes});
        Login login(m_file);
        // The result is not checked here; only the stored row matters.
        Version(login.hdbc).CheckDbVersion();
    }
    // The old locale comes back before the comparison, so a failed compare does not leave later
    // tests under the comma locale.
    QLocale::setDefault(previous);
    QCOMPARE(SchemaFixtures::scalar(m_file, QStringLiteral("SELECT typeof(nr) || ' ' || nr FROM version WHERE nr > 2"))
                 .toString(),
        QStringLiteral("real 2.4"));
}

void VersionTest::fileThatIsNoDatabaseIsReportedAndKept()
{
    // The explicit length of 32 keeps the embedded zero bytes, which the plain const char*
    // constructor would stop at.
    const QByteArray content("\x00\x01\x00\x00Standard Jet DB\x00 not SQLite", 32);
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ScriptedMessages messages;
    Login login(m_file);
    Version version(login.hdbc);
    QVERIFY(!version.CheckDbVersion());
    // Exactly one error box, naming the file, and afterwards the file's bytes must be unchanged:
    // the check neither replaces nor empties it.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY2(messages.texts().first().contains(m_file), qPrintable(messages.texts().first()));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void VersionTest::versionStorageThatCannotBeMadeIsReported()
{
    QVERIFY(SchemaFixtures::build(m_file, QStringLiteral("practice-pre18")));
    ScriptedMessages messages;
    Login login(m_file);
    login.stmt.SetSQL(QStringLiteral("PRAGMA query_only = 1"));
    login.stmt.Execute();
    Version version(login.hdbc);
    QVERIFY(!version.CheckDbVersion());
    // The only box is this error: it comes before any upgrade question.
    QCOMPARE(messages.texts(),
        QStringList{QStringLiteral(
            "Nevar izveidot versijas numura glabāšanas vietu.\nKontaktējieties ar datubāzes administratoru")});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY(!SchemaFixtures::tables(m_file).contains(QStringLiteral("version")));
}

ORDIVALE_TEST(VersionTest)
#include "tst_version.moc"
