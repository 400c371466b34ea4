/*
 * Checks Latvian ordering and case folding through LatvianText's comparison functions and through
 * the SQL functions and LV collation of the database layer. compare runs each row of compare_data
 * four ways: Compare in both argument orders, CompareUtf8 on the UTF-8 bytes, and a byte
 * comparison of the sort keys from AppendSortKeyUtf8, so all four must agree. comparePrefix and
 * prefixesStandTogetherInSortedOrder check that prefix matching fits that same order. The SQL
 * tests each create a temporary database file and reach it through a THdbc whose DBQ attribute
 * names the file.
 */
#include "platform/db/LatvianText.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "support/TestDatabase.h"
#include "testsupport/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

// Case folding and alphabetical order of Latvian text, in C++ and in SQL.
class LatvianTextTest : public QObject {
    Q_OBJECT
private slots:
    void compare_data();
    void compare();
    void comparePrefix_data();
    void comparePrefix();
    void prefixesStandTogetherInSortedOrder();
    void sqlCaseFunctions_data();
    void sqlCaseFunctions();
    void sqlOrderAndEquality();
};

void LatvianTextTest::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // sign is the expected result as -1, 0 or 1; compare() reduces each function's result to that
    // form before comparing.
    QTest::addColumn<int>("sign");

    QTest::newRow("case ignored") << "BĒRZIŅŠ"
                                  << "bērziņš" << 0;
    QTest::newRow("case ignored, mixed") << "Ķīse"
                                         << "ĶĪSE" << 0;
    QTest::newRow("C before Č") << "Cīrulis"
                                << "Čakste" << -1;
    QTest::newRow("Č before D") << "Čakste"
                                << "Dambis" << -1;
    QTest::newRow("Sīlis before Šmits") << "Sīlis"
                                        << "Šmits" << -1;
    QTest::newRow("Š before T") << "Šmits"
                                << "Tuča" << -1;
    // Each long or hooked Latvian letter is a letter of its own right after its base, so at the
    // same position a word with Ā sorts after every word with plain A.
    QTest::newRow("A before Ā before B") << "Avots"
                                         << "Ābele" << -1;
    QTest::newRow("Ā before B") << "Ābele"
                                << "Bērziņš" << -1;
    QTest::newRow("E before Ē") << "Ezers"
                                << "Ēcis" << -1;
    QTest::newRow("G before Ģ") << "Gulbis"
                                << "Ģērmanis" << -1;
    QTest::newRow("I before Ī") << "Ivanovs"
                                << "Īvāns" << -1;
    QTest::newRow("K before Ķ") << "Kurzemnieks"
                                << "Ķemers" << -1;
    QTest::newRow("L before Ļ") << "Lūsis"
                                << "Ļaudis" << -1;
    QTest::newRow("N before Ņ") << "Nams"
                                << "Ņikita" << -1;
    QTest::newRow("U before Ū") << "Upe"
                                << "Ūdris" << -1;
    QTest::newRow("Z before Ž") << "Zariņš"
                                << "Žagars" << -1;
    QTest::newRow("Ž last") << "Žagars"
                            << "Zzz" << 1;
    // ē is a letter after e, so the second letters decide and give 1, even though m comes before k
    // in the third place.
    QTest::newRow("second letter decides") << "Bēms"
                                           << "Bekmanis" << 1;
    QTest::newRow("prefix first") << "Ozol"
                                  << "Ozols" << -1;
    QTest::newRow("digits before letters") << "123"
                                           << "abc" << -1;
    // At the sixth place the blank of "Ozola Anna" meets the i of "Ozolaite", and the blank sorts
    // first.
    QTest::newRow("blank before letters") << "Ozola Anna"
                                          << "Ozolaite" << -1;
    // ü is not a Latvian letter and weighs as u, so the second letters u and v decide and give -1.
    QTest::newRow("other accents with base") << "Müller"
                                             << "Mvz" << -1;
    QTest::newRow("same bytes") << "Bērziņš"
                                << "Bērziņš" << 0;
    // When the letters tie, the plain letter comes before its accented form.
    QTest::newRow("same letters, one accent after its base") << "Muller"
                                                             << "Müller" << -1;
    QTest::newRow("same letters, case only") << "MacDonald"
                                             << "Macdonald" << 0;
    // The letters in these pairs share the first byte of their UTF-8 form, so the order must come
    // from the whole letter and not from that byte.
    QTest::newRow("letters that share a first byte: Ā, Č") << "Āboliņš"
                                                           << "Čakste" << -1;
    QTest::newRow("letters that share a first byte: Ē, Ģ") << "Ēcis"
                                                           << "Ģērmanis" << -1;
    QTest::newRow("letters that share a first byte: Ķ, Ļ") << "Ķemers"
                                                           << "Ļaudis" << -1;
    QTest::newRow("letters that share a first byte: ņ, š") << "Kalniņa"
                                                           << "Kalnišs" << -1;
    QTest::newRow("long letter after the same bytes") << "Kalnins"
                                                      << "Kalniņš" << -1;
    QTest::newRow("ASCII before its long letter, later") << "Ozolina"
                                                         << "Ozoliņa" << -1;
    QTest::newRow("case of a long letter after the same bytes") << "ozoliņš"
                                                                << "OZOLIŅŠ" << 0;
    QTest::newRow("Ū after the same bytes") << "Kruze"
                                            << "Krūze" << -1;
    QTest::newRow("Ž after Z, same start") << "Zaza"
                                           << "Zaža" << -1;
    QTest::newRow("Ī before J") << "Īle"
                                << "Jansons" << -1;
    // ö weighs as o, so the second letters a and b decide before any accent is looked at.
    QTest::newRow("letters decide before accents") << "Öa"
                                                   << "Ob" << -1;
    // The letters tie, and of the accents the first place differs first: plain O against Ö, so the
    // left text comes first.
    QTest::newRow("the first accent that differs decides") << "Oö"
                                                           << "Öo" << -1;
    // After an accent tie only case is left, and case does not break a tie: 0.
    QTest::newRow("accent, then case") << "ÖBERG"
                                       << "öberg" << 0;
    QTest::newRow("empty before all") << ""
                                      << "a" << -1;
    QTest::newRow("both empty") << ""
                                << "" << 0;
    // The trailing blank makes the left text longer, and a longer text that begins with the other
    // sorts after it.
    QTest::newRow("blank at the end") << "Ozols "
                                      << "Ozols" << 1;
    // The sign beyond Latin meets b in the second place and sorts before it.
    QTest::newRow("signs beyond Latin before letters") << QString::fromUtf8("a\U0001F600") << "ab" << -1;
    QTest::newRow("two signs beyond Latin") << QString::fromUtf8("\U0001F601") << QString::fromUtf8("\U0001F600") << 1;
    QTest::newRow("a sign that weighs as a letter, after it") << "a" << QString::fromUtf8("\U00100000") << -1;
}

void LatvianTextTest::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    // The functions' results are read only by their sign.
    const auto norm = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    QCOMPARE(norm(LatvianText::Compare(a, b)), sign);
    // Swapping the arguments must flip the sign, so a row with 0 also checks that equality holds
    // both ways.
    QCOMPARE(norm(LatvianText::Compare(b, a)), -sign);
    // CompareUtf8 on the UTF-8 bytes must agree with Compare on QString.
    QCOMPARE(norm(LatvianText::CompareUtf8(a.toUtf8(), b.toUtf8())), sign);
    // A list sorted by the program compares the texts' sort keys instead.
    std::vector<char> keyA;
    std::vector<char> keyB;
    LatvianText::AppendSortKeyUtf8(keyA, a.toUtf8());
    LatvianText::AppendSortKeyUtf8(keyB, b.toUtf8());
    // memcmp compares the keys as unsigned bytes over their common length; if that part ties, the
    // shorter key comes first, as in the empty text against "a".
    const int bytes = std::memcmp(keyA.data(), keyB.data(), std::min(keyA.size(), keyB.size()));
    QCOMPARE(norm(bytes != 0 ? bytes : int(keyA.size()) - int(keyB.size())), sign);
}

void LatvianTextTest::comparePrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    // sign is 0 when text begins with prefix under the folding, otherwise the side of the prefix
    // on which text sorts.
    QTest::addColumn<int>("sign");
    QTest::newRow("begins with it") << "Bērziņš"
                                    << "bēr" << 0;
    QTest::newRow("case aside") << "BĒRZIŅŠ"
                                << "bēr" << 0;
    // e and ē are different letters, and e sorts before ē, so "Berzins" falls before the prefix.
    QTest::newRow("long letter is another letter") << "Berzins"
                                                   << "bēr" << -1;
    QTest::newRow("after") << "Cīrulis"
                           << "bēr" << 1;
    // "Bē" is a beginning of "bēr" and so sorts before every text that starts with "bēr": -1.
    QTest::newRow("shorter text") << "Bē"
                                  << "bēr" << -1;
    // Ö folds to o for prefix matching, so "Öberg" begins with "ob".
    QTest::newRow("foreign accent with its base") << "Öberg"
                                                  << "ob" << 0;
    // An empty prefix matches any text.
    QTest::newRow("empty prefix") << "Ābols"
                                  << "" << 0;
    QTest::newRow("empty text") << ""
                                << "a" << -1;
}

void LatvianTextTest::comparePrefix()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(int, sign);
    const int result = LatvianText::ComparePrefix(text, prefix);
    QCOMPARE(result < 0 ? -1 : result > 0 ? 1 : 0, sign);
}

void LatvianTextTest::prefixesStandTogetherInSortedOrder()
{
    QStringList names = {"Ābols", "avotiņš", "Avots", "Öberg", "Oberg", "Öbelis", "obelis", "Ozols", "Bērziņš",
        "Berzins", "BĒRZS", "Čakste", "Cīrulis", "šmits", "Siliņš", "Žagars", "Zariņš", "", "A", "Ā"};
    // The names are sorted by the same order that ComparePrefix must fit.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return LatvianText::Compare(a, b) < 0; });
    // "x" matches no name, so for it the signs run from -1 straight to 1 with no 0.
    for (const QString prefix : {"a", "ā", "ob", "öb", "bēr", "ber", "s", "š", "z", "x"}) {
        // Along the sorted list the signs may only rise, -1 then 0 then 1, so the names that have
        // the prefix stand in one block; last starts at -1 so the first name may have any sign.
        int last = -1;
        for (const QString& name : names) {
            const int sign = LatvianText::ComparePrefix(name, prefix);
            const int now = sign < 0 ? -1 : sign > 0 ? 1 : 0;
            QVERIFY2(now >= last, qPrintable(prefix + " at " + name + " in " + names.join(',')));
            last = now;
        }
    }
}

void LatvianTextTest::sqlCaseFunctions_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LCASE") << "SELECT LCASE('BĒRZIŅŠ ĀĢĪĶĻŅŪŽČ')"
                           << "bērziņš āģīķļņūžč";
    QTest::newRow("LOWER") << "SELECT lower('ŠMITS')"
                           << "šmits";
    QTest::newRow("UCASE") << "SELECT UCASE('bērziņš')"
                           << "BĒRZIŅŠ";
    QTest::newRow("UPPER") << "SELECT upper('žagars')"
                           << "ŽAGARS";
    QTest::newRow("LCASE of ASCII") << "SELECT LCASE('OZOLS Anna 12')"
                                    << "ozols anna 12";
    QTest::newRow("UCASE of ASCII") << "SELECT UCASE('ozols')"
                                    << "OZOLS";
    // LCASE returns text even for a number argument: typeof gives "text", and the digits follow.
    QTest::newRow("LCASE of a number is text") << "SELECT typeof(LCASE(12)) || LCASE(12)"
                                               << "text12";
    QTest::newRow("LCASE, other scripts") << "SELECT LCASE('ΩMEGA Ärzte ŁÓDŹ')"
                                          << "ωmega ärzte łódź";
    // The lower case of İ is expected to be two characters, i then char(775), so LCASE may make a
    // text longer.
    QTest::newRow("LCASE, dotted capital I") << "SELECT LCASE('İ') = 'i' || char(775)"
                                             << "1";
    // hex(zeroblob(300)) is 600 zero digits, so both sides become 600 copies of one letter, far
    // longer than a short literal.
    QTest::newRow("LCASE of a long text")
        << "SELECT LCASE(replace(hex(zeroblob(300)), '0', 'Ā')) = replace(hex(zeroblob(300)), '0', 'ā')"
        << "1";
    // coalesce gives 'null' only if LCASE(NULL) is itself NULL.
    QTest::newRow("NULL stays NULL") << "SELECT coalesce(LCASE(NULL), 'null')"
                                     << "null";
    QTest::newRow("LIKE on folded text") << "SELECT count(*) FROM (SELECT 'BĒRZIŅŠ' AS x) WHERE LCASE(x) LIKE 'bēr%'"
                                         << "1";
}

void LatvianTextTest::sqlCaseFunctions()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath("t.mdb");
    QVERIFY(TestDatabase::Create(file, {"CREATE TABLE x (a)"}));
    THdbc hdbc;
    // The connection finds its file through the DBQ attribute.
    hdbc.Attributes = {"DBQ=" + file};
    THstmt stmt(&hdbc);
    stmt.SetSQL(sql);
    stmt.Execute();
    // Each query returns one row whose first column, read as text, is the result.
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColString(1), expected);
}

void LatvianTextTest::sqlOrderAndEquality()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.mdb");
    QVERIFY(TestDatabase::Create(file, {"CREATE TABLE patient (Pacid INTEGER PRIMARY KEY, Last TEXT)"}));
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + file};
    THstmt stmt(&hdbc);
    // Each Latvian letter with its plain twin, in no order.
    const QStringList names = {"Šmits", "Zariņš", "Čakste", "Sīlis", "Ābele", "avots", "Žagars", "Cīrulis", "bērziņš",
        "Ņikitins", "Nams", "Ķuzis", "Kurzemnieks", "Ļaudis", "Lūsis", "Ģērmanis", "Gulbis", "Īvāns", "Ivanovs", "Ēcis",
        "Ezers", "Ūdris", "Upe", "Smits", "Zagars", "Ābele"};
    for (const QString& name : names) {
        stmt.SetSQL("INSERT INTO patient (Last) VALUES (:last)");
        stmt.BindParam("last", name);
        stmt.Execute();
    }
    // In LV order "Sīlis" precedes "Smits" because ī is a letter between i and j, so it comes
    // before m; "Smits" in turn precedes "Šmits", and both "Ābele" rows stay.
    stmt.SetSQL("SELECT Last FROM patient ORDER BY Last COLLATE LV");
    stmt.Execute();
    QStringList sorted;
    while (stmt.Fetch())
        sorted << stmt.ColString(1);
    QCOMPARE(sorted,
        QStringList({"avots", "Ābele", "Ābele", "bērziņš", "Cīrulis", "Čakste", "Ezers", "Ēcis", "Gulbis", "Ģērmanis",
            "Ivanovs", "Īvāns", "Kurzemnieks", "Ķuzis", "Lūsis", "Ļaudis", "Nams", "Ņikitins", "Sīlis", "Smits",
            "Šmits", "Upe", "Ūdris", "Zagars", "Zariņš", "Žagars"}));

    stmt.SetSQL("SELECT count(*) FROM patient WHERE Last = :last COLLATE LV");
    // The parameter is named LAST while the SQL says :last; the expected count of 1 needs it bound
    // anyway, and needs the LV comparison to ignore case against the stored "bērziņš".
    stmt.BindParam("LAST", "BĒRZIŅŠ");
    stmt.Execute();
    QVERIFY(stmt.Fetch());
    QCOMPARE(stmt.ColInteger(1), 1);
}

ORDIVALE_TEST(LatvianTextTest)
#include "tst_latviantext.moc"
