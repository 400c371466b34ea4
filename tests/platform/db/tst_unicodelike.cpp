/*
 * Checks that LIKE on a THdbc connection folds the case of non-ASCII letters as well as ASCII
 * ones, while wildcards, ESCAPE and NULL keep SQLite's meaning. init rebuilds a patient table of
 * eight names in a fresh temporary file before every test, and cleanup drops the connection
 * afterwards. Single comparisons run through both the LIKE operator and the like() function, and
 * table queries run through THstmt. One case uses a QSqlQuery prepared on the same database, so a
 * statement can be run again with new patterns.
 */
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "support/TestDatabase.h"
#include "testsupport/TestRegistry.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// LIKE on the program's connections ignores the case of Latvian letters too.
class UnicodeLikeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void patterns_data();
    void patterns();
    void findsPatientsByLatvianPrefix();
    void nullAndBadEscape();
    void patternOfEachRow();
    void sameStatementWithNewPatterns();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<THdbc> m_hdbc;
};

void UnicodeLikeTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    const QString file = m_dir->filePath("tervix.mdb");
    QVERIFY(TestDatabase::Create(file,
        {"CREATE TABLE patient (Pacid INTEGER PRIMARY KEY, Last VARCHAR(20))",
            "INSERT INTO patient (Last) VALUES ('Āboliņš'), ('Abols'), ('ĀBELE'),"
            " ('Šķēle'), ('Ozoliņa'), ('Bērziņš'), ('100% tīrs'), ('A_B')"}));
    m_hdbc = std::make_unique<THdbc>();
    m_hdbc->Attributes = {"DBQ=" + file};
}

void UnicodeLikeTest::cleanup()
{
    // init replaces m_dir before m_hdbc, so without this reset the old connection would still be
    // open while its directory is removed.
    m_hdbc.reset();
}

void UnicodeLikeTest::patterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("escape"); // empty: no ESCAPE clause
    QTest::addColumn<bool>("matches");
    QTest::newRow("prefix, long letter lower") << "Āboliņš"
                                               << "ā%"
                                               << "" << true;
    QTest::newRow("prefix, long letter upper") << "āboliņš"
                                               << "Ā%"
                                               << "" << true;
    // Folding changes case only: Ā matches ā, but never the plain A.
    QTest::newRow("long letter is not its short one") << "Abols"
                                                      << "ā%"
                                                      << "" << false;
    QTest::newRow("substring with soft letters") << "ŠĶĒLE"
                                                 << "%ķē%"
                                                 << "" << true;
    QTest::newRow("whole text") << "Bērziņš"
                                << "BĒRZIŅŠ"
                                << "" << true;
    QTest::newRow("whole text, one letter short") << "Bērziņš"
                                                  << "bērziņ"
                                                  << "" << false;
    // _ takes exactly one letter, so the single letter ņ fills it, and ozol_a is one letter short.
    QTest::newRow("one letter wildcard on a long letter") << "Ozoliņa"
                                                          << "ozoli_a"
                                                          << "" << true;
    QTest::newRow("one wildcard is one letter") << "Ozoliņa"
                                                << "ozol_a"
                                                << "" << false;
    // The first ab is a false start for %abac; the match has to retry from a later position and
    // succeeds at offset 2.
    QTest::newRow("back-tracking run") << "ababac"
                                       << "%abac"
                                       << "" << true;
    QTest::newRow("runs on both sides") << "Žanis"
                                        << "%an%"
                                        << "" << true;
    // An empty pattern matches only empty text, and any run of % matches it too.
    QTest::newRow("empty pattern, empty text") << ""
                                               << ""
                                               << "" << true;
    QTest::newRow("only runs match empty text") << ""
                                                << "%%"
                                                << "" << true;
    // With ! as the escape, !% is a literal percent and the trailing % is the wildcard; 1000 fails
    // because the fourth character must be %.
    QTest::newRow("escaped percent") << "100% tīrs"
                                     << "100!%%"
                                     << "!" << true;
    QTest::newRow("escaped percent is no wildcard") << "1000 tīrs"
                                                    << "100!%%"
                                                    << "!" << false;
    QTest::newRow("escaped underscore") << "A_B"
                                        << "a\\_b"
                                        << "\\" << true;
    QTest::newRow("escaped underscore is no wildcard") << "AxB"
                                                       << "a\\_b"
                                                       << "\\" << false;
    // The pattern holds two backslashes: the first escapes the second, so together they match the
    // text's single backslash.
    QTest::newRow("escaped escape") << "a\\b"
                                    << "a\\\\b"
                                    << "\\" << true;
    // The escape Ū is also recognised as lower-case ū: ū% is a literal percent, and the last %
    // takes the Ū of the text.
    QTest::newRow("escape as a Latvian letter") << "x%Ū"
                                                << "xū%%"
                                                << "Ū" << true;
    QTest::newRow("without ESCAPE the mark is plain") << "a!b"
                                                      << "a!_"
                                                      << "" << true;
    QTest::newRow("ASCII pattern, Latvian text") << "Šmits"
                                                 << "%MITS"
                                                 << "" << true;
    QTest::newRow("upper-case text, lower-case pattern") << "BĒRZIŅŠ"
                                                         << "%rziņ%"
                                                         << "" << true;
    // Twenty a's before the b make % try many start points; the next case must fail after trying
    // all of them.
    QTest::newRow("long back-tracking") << "aaaaaaaaaaaaaaaaaaaab"
                                        << "%aab"
                                        << "" << true;
    QTest::newRow("long back-tracking, no match") << "aaaaaaaaaaaaaaaaaaaa"
                                                  << "%aab"
                                                  << "" << false;
    // Under full case folding İ becomes i plus a combining dot, so _ takes the dot and iz% fails
    // on it.
    QTest::newRow("dotted capital I folds to two letters") << "İzmir"
                                                           << "i_zmir"
                                                           << "" << true;
    QTest::newRow("dotted capital I is not a plain i") << "İzmir"
                                                       << "iz%"
                                                       << "" << false;
    QTest::newRow("letter beyond the Latin ones") << "Ωmega"
                                                  << "ω%"
                                                  << "" << true;
}

void UnicodeLikeTest::patterns()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, escape);
    QFETCH(bool, matches);
    // The operator and the function form SQLite turns it into.
    const QStringList forms = escape.isEmpty()
        ? QStringList{"SELECT :text LIKE :pattern", "SELECT like(:pattern, :text)"}
        : QStringList{"SELECT :text LIKE :pattern ESCAPE :escape", "SELECT like(:pattern, :text, :escape)"};
    // Each pass sets new SQL and binds again, and an escape is bound only for the forms that name
    // :escape.
    THstmt stmt(m_hdbc.get());
    for (const QString& sql : forms) {
        stmt.SetSQL(sql);
        stmt.BindParam("text", text);
        stmt.BindParam("pattern", pattern);
        if (!escape.isEmpty())
            stmt.BindParam("escape", escape);
        stmt.Execute();
        QVERIFY(stmt.Fetch());
        // Columns are numbered from 1, and a LIKE yields 1 or 0.
        QCOMPARE(stmt.ColInteger(1), matches ? 1 : 0);
    }
}

void UnicodeLikeTest::findsPatientsByLatvianPrefix()
{
    THstmt stmt(m_hdbc.get());
    // āb% takes both Ā names but not Abols, and the LV collation puts ĀBELE before Āboliņš.
    stmt.SetSQL("SELECT Last FROM patient WHERE Last LIKE :p ORDER BY Last COLLATE LV");
    stmt.BindParam("p", "āb%");
    stmt.Execute();
    QStringList found;
    while (stmt.Fetch())
        found << stmt.ColString(1);
    QCOMPARE(found, QStringList({"ĀBELE", "Āboliņš"}));

    // ESCAPE '\\' in C++ is a single backslash in SQL, so this pattern matches any name holding a
    // literal percent, and only '100% tīrs' does.
    stmt.SetSQL("SELECT COUNT(*) FROM patient WHERE Last LIKE :p ESCAPE '\\'");
    stmt.BindParam("p", "%\\%%");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColInteger(1), 1);
}

void UnicodeLikeTest::nullAndBadEscape()
{
    THstmt stmt(m_hdbc.get());
    // Any NULL operand, the escape included, gives NULL rather than 0.
    stmt.SetSQL("SELECT NULL LIKE 'a%', 'a' LIKE NULL, 'a' LIKE 'a' ESCAPE NULL");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QVERIFY(stmt.ColIsNull(1));
    QVERIFY(stmt.ColIsNull(2));
    QVERIFY(stmt.ColIsNull(3));

    stmt.SetSQL("SELECT 'a' LIKE 'a' ESCAPE :e");
    // An escape longer than one character is an error when the statement runs, raised as EODBC.
    stmt.BindParam("e", "!!");
    QVERIFY_THROWS_EXCEPTION(EODBC, stmt.Execute());
}

void UnicodeLikeTest::patternOfEachRow()
{
    // A pattern that changes from row to row is read for each row.
    THstmt stmt(m_hdbc.get());
    // Odd Pacid uses 'ā%' and even Pacid uses '%ņ_': Āboliņš 1 and ĀBELE 3 pass the first, while
    // Ozoliņa 5 fails it; only Bērziņš 6 ends in ņ plus one letter.
    stmt.SetSQL("SELECT group_concat(Last, '|') FROM (SELECT Last FROM patient WHERE Last LIKE"
                " CASE WHEN Pacid % 2 = 1 THEN 'ā%' ELSE '%ņ_' END ORDER BY Pacid)");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColString(1), QString("Āboliņš|ĀBELE|Bērziņš"));
}

void UnicodeLikeTest::sameStatementWithNewPatterns()
{
    // One prepared statement run again with other values of its pattern.
    QSqlQuery query(m_hdbc->Database());
    QVERIFY(query.prepare("SELECT COUNT(*) FROM patient WHERE Last LIKE ?"));
    // Counts from init's names: ā% finds Āboliņš and ĀBELE, %ņš finds Āboliņš and Bērziņš, š%
    // finds Šķēle, % finds all eight, and x% finds none.
    const QList<std::pair<QString, int>> runs = {{"ā%", 2}, {"%ņš", 2}, {"š%", 1}, {"%", 8}, {"x%", 0}};
    for (const auto& [pattern, count] : runs) {
        query.bindValue(0, pattern);
        QVERIFY(query.exec());
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), count);
    }
}

ORDIVALE_TEST(UnicodeLikeTest)
#include "tst_unicodelike.moc"
