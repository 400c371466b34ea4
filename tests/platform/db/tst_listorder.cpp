/*
 * Checks that a TOEDataSet over table t lists its rows in the same order as SQLite's own ORDER BY,
 * for a range of ORDER BY tails. initTestCase fills one database, shared by all data rows, with 35
 * chosen edge values and 3000 random rows from a fixed seed. orderOfSqlite reads the expected id
 * order straight from SQL and compares it with listKeys, which reads the ids through the data set.
 */
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"
#include "support/TestDatabase.h"
#include "testsupport/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <random>

// A long list comes in the order SQLite's ORDER BY gives, whether the
// program sorts its keys (terms in the Latvian collation) or SQLite does.
class ListOrderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void orderOfSqlite_data();
    void orderOfSqlite();

private:
    QList<qint64> listKeys(const QString& tail);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<THdbc> m_hdbc;
};

namespace {

// Letters that sort apart, letters that tie (case), foreign accents that
// break ties, signs, and signs beyond Latin.
const QString Letters = QString::fromUtf8("aAāĀbcČčeēĒgģĢiīĪkķĶlļĻnņŅoöÖōsšŠuūŪzžŽ 09-'\U0001F600");

QString randomText(std::mt19937& random)
{
    QString text;
    // The text gets 0 to 6 picks from Letters. Letters holds the sign beyond Latin as two UTF-16
    // units: picking the first unit appends the second as well, and picking the second alone
    // removes it again, so the text never holds half a sign and may be shorter than its number of
    // picks.
    const int length = int(random() % 7);
    for (int i = 0; i < length; ++i) {
        const QChar first = Letters.at(qsizetype(random() % Letters.size()));
        text += first;
        if (first.isHighSurrogate()) // the sign beyond Latin, whole
            text += Letters.at(Letters.indexOf(first) + 1);
        else if (first.isLowSurrogate())
            text.chop(1);
    }
    return text;
}

// A value of every kind SQLite keeps, texts most often.
QVariant randomValue(std::mt19937& random)
{
    // Of the 20 cases, 16 give text; case 0 gives NULL, case 1 an integer from -3 to 3, case 2 a
    // double from -3 to 3 in halves, and case 3 a short blob made from the hex digits of a number
    // below 4096.
    switch (random() % 20) {
    case 0:
        return QVariant();
    case 1:
        return QVariant(qlonglong(random() % 7) - 3);
    case 2:
        return QVariant((double(random() % 13) - 6) / 2);
    case 3:
        return QVariant(QByteArray::fromHex(QByteArray::number(qulonglong(random() % 4096), 16)));
    default:
        return randomText(random);
    }
}

} // namespace

void ListOrderTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    const QString file = m_dir->filePath("t.mdb");
    // Values that sit on the edges of the order, then many that tie.
    QVERIFY(TestDatabase::Create(file,
        {"CREATE TABLE t (id INTEGER PRIMARY KEY, v, w)",
            "INSERT INTO t (v, w) VALUES (NULL, 'x'), (0, 'x'), (-0.0, 'X'), (3, 1), (3.0, 1), (3.5, NULL), (-2, 2.5),"
            " (9007199254740993, 'x'), (9007199254740992.0, 'x'), (9007199254740992, 'x'), (-1e300, NULL),"
            " ('', 'x'), ('a', 'x'), ('A', 'X'), ('Ā', 'x'), ('ā', 1), ('b', 'x'), ('Bērziņš', 'x'),"
            " ('BĒRZIŅŠ', 'x'), ('Müller', 'x'), ('Muller', 'x'), ('MÜLLER', 1), ('10', 'x'), (10, 'x'),"
            " ('Ozols ', 'x'), ('Ozols', 'x'), ('ozols', 'x'), (X'', 'x'), (X'00', 'x'), (X'0001', 'x'),"
            " (X'01', 'x'), (X'0100', 'x'), (X'02', 'x'), ('a' || char(0) || 'b', 'x'), ('a' || char(0), 'x')"}));
    m_hdbc = std::make_unique<THdbc>();
    m_hdbc->Attributes = {"DBQ=" + file};
    // A fixed seed makes the random rows the same on every run.
    std::mt19937 random(20261216);
    // w takes only these five values, so ORDER BY w has many ties.
    const QVariantList others = {QVariant(), QStringLiteral("x"), QStringLiteral("X"), 1, 2.5};
    for (int i = 0; i < 3000; ++i) {
        Sql::Exec(m_hdbc.get(), QStringLiteral("INSERT INTO t (v, w) VALUES (:v, :w)"),
            {{"v", randomValue(random)}, {"w", others.at(qsizetype(random() % others.size()))}});
    }
}

QList<qint64> ListOrderTest::listKeys(const QString& tail)
{
    TOEDataSet list(m_hdbc.get());
    list.TableName = "t";
    list.SetSQL("SELECT * FROM t " + tail);
    list.Open();
    const int id = list.FieldByName("id")->Index();
    QList<qint64> keys;
    for (int row = 0; row < list.RowCount(); ++row)
        keys.append(list.PeekValueAt(row, id).toLongLong());
    return keys;
}

void ListOrderTest::orderOfSqlite_data()
{
    QTest::addColumn<QString>("tail");
    QTest::newRow("Latvian") << "ORDER BY v COLLATE LV";
    QTest::newRow("Latvian, ascending") << "ORDER BY v COLLATE lv ASC";
    QTest::newRow("Latvian, descending") << "ORDER BY v COLLATE LV DESC";
    QTest::newRow("two terms") << "ORDER BY w COLLATE LV, v COLLATE LV DESC";
    QTest::newRow("an expression") << "ORDER BY lower(v) COLLATE LV";
    QTest::newRow("filtered") << "WHERE id % 3 = 0 OR typeof(v) = 'blob' ORDER BY v COLLATE LV DESC";
    QTest::newRow("no rows") << "WHERE id < 0 ORDER BY v COLLATE LV";
    // Column 2 of SELECT * on t is v.
    QTest::newRow("a result column's number") << "ORDER BY 2 COLLATE LV";
    QTest::newRow("nulls last") << "ORDER BY v COLLATE LV NULLS LAST";
    QTest::newRow("binary") << "ORDER BY v";
    QTest::newRow("Latvian and binary") << "ORDER BY v COLLATE LV, w";
}

void ListOrderTest::orderOfSqlite()
{
    QFETCH(QString, tail);
    // SQLite keeps rows that tie in the order it read them: here, by key.
    QList<qint64> expected;
    // Appending ", id" breaks every tie by key, the order the data set is expected to keep;
    // row.at(0) is id, the first column of t.
    for (const QVariantList& row : Sql::Rows(m_hdbc.get(), "SELECT * FROM t " + tail + ", id"))
        expected.append(row.at(0).toLongLong());
    // 35 edge rows plus 3000 random rows make 3035; tails that start with WHERE skip the check by
    // comparing the size with itself.
    QCOMPARE(expected.size(), tail.startsWith("WHERE") ? expected.size() : 3035);
    QCOMPARE(listKeys(tail), expected);
}

ORDIVALE_TEST(ListOrderTest)
#include "tst_listorder.moc"
