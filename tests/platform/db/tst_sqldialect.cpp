/*
 * Checks the SqlDialect text helpers on statement strings alone, with no database. Translate turns
 * date and time-stamp escapes in braces into plain literals, and turns named marks into ?, listing
 * each mark's name in order. ToStorage, ParseDateTime and ParseDate convert between Qt dates and
 * their stored text. WithoutOrderBy and OrderByTerms find a statement's closing ORDER BY clause
 * and either drop it or split it into terms. Both leave a clause alone when LIMIT follows it or it
 * holds a ? mark.
 */
#include "platform/db/SqlDialect.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

class SqlDialectTest : public QObject {
    Q_OBJECT
private slots:
    void translate_data();
    void translate();
    void storedDates();
    void storedDays_data();
    void storedDays();
    void withoutOrderBy_data();
    void withoutOrderBy();
    void orderByTerms_data();
    void orderByTerms();
};

void SqlDialectTest::translate_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // One entry per ? in the result, in order: a name for each :name mark, and an empty string for
    // a ? that was already positional.
    QTest::addColumn<QStringList>("parameters");

    // A {d ...} date gains midnight, so dates and time stamps end up in the same text form; the
    // braces go too.
    QTest::newRow("date escape") << "SELECT * FROM t WHERE Dat >= {d '2024-01-31'}"
                                 << "SELECT * FROM t WHERE Dat >= '2024-01-31 00:00:00'" << QStringList();
    QTest::newRow("time stamp") << "WHERE Dat<{ts '2024-02-01 08:30:00'} AND x=1"
                                << "WHERE Dat<'2024-02-01 08:30:00' AND x=1" << QStringList();
    // The letter case of the escape keyword and blanks inside the braces don't matter.
    QTest::newRow("upper case, blanks") << "x = { D '2024-01-02' }"
                                        << "x = '2024-01-02 00:00:00'" << QStringList();
    // The doubled quotes keep the literal open, so the whole escape sits inside a string and is
    // left as written.
    QTest::newRow("escape inside a string stays") << "SELECT '{d ''2024-01-01''}' AS t"
                                                  << "SELECT '{d ''2024-01-01''}' AS t" << QStringList();
    // Only a colon outside quotes starts a name: '10:30' stays, while :pacid becomes ? with the
    // name pacid.
    QTest::newRow("colon inside a string") << "WHERE Tim = '10:30' AND Pacid = :pacid"
                                           << "WHERE Tim = '10:30' AND Pacid = ?" << QStringList{"pacid"};
    QTest::newRow("named and positional") << "UPDATE t SET a = ?, b = :B WHERE k = :Pacid"
                                          << "UPDATE t SET a = ?, b = ? WHERE k = ?" << QStringList{"", "B", "Pacid"};
    // Square brackets quote a name, so the colon inside is not a parameter mark.
    QTest::newRow("bracketed name") << "SELECT [Where:x] FROM t"
                                    << "SELECT [Where:x] FROM t" << QStringList();
    // Braces that sit in separate string literals never form an escape, so nothing is rewritten.
    QTest::newRow("unclosed brace kept") << "SELECT '{' || x FROM t WHERE y = '}'"
                                         << "SELECT '{' || x FROM t WHERE y = '}'" << QStringList();
}

void SqlDialectTest::translate()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QStringList, parameters);
    const auto statement = SqlDialect::Translate(sql);
    QCOMPARE(statement.sql, expected);
    QCOMPARE(statement.parameters, parameters);
}

void SqlDialectTest::storedDates()
{
    // Stored values are text with a space between day and time; a date alone is stored as
    // midnight, and a null value stays null.
    QCOMPARE(SqlDialect::ToStorage(QDate(2024, 3, 5)).toString(), QString("2024-03-05 00:00:00"));
    QCOMPARE(SqlDialect::ToStorage(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))).toString(),
        QString("2024-03-05 07:08:09"));
    QVERIFY(SqlDialect::ToStorage(QVariant()).isNull());
    QCOMPARE(SqlDialect::ParseDateTime(QString("2024-03-05 07:08:09")), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    // Reading accepts both a space and the ISO T between the parts, as well as a date with no
    // time.
    QCOMPARE(SqlDialect::ParseDateTime(QString("2024-03-05T07:08:09")), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    QCOMPARE(SqlDialect::ParseDateTime(QString("2024-03-05")).date(), QDate(2024, 3, 5));
    QVERIFY(!SqlDialect::ParseDateTime(QString()).isValid());
    QVERIFY(!SqlDialect::ParseDateTime(QString("nav datums")).isValid());
}

void SqlDialectTest::storedDays_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDate>("day");
    const QDate day(2024, 3, 5);
    QTest::newRow("time stamp") << QVariant(QString("2024-03-05 23:59:59")) << day;
    QTest::newRow("ISO") << QVariant(QString("2024-03-05T07:08:09")) << day;
    // A short time, blanks around a bare date and an unreadable time all still yield the day.
    QTest::newRow("minutes only") << QVariant(QString("2024-03-05 07:08")) << day;
    QTest::newRow("date alone, blanks around") << QVariant(QString("  2024-03-05 ")) << day;
    QTest::newRow("time unreadable") << QVariant(QString("2024-03-05 xx:yy:zz")) << day;
    // 03:30 on this day may not exist in local time where summer time starts that night; the
    // stored day is still returned.
    QTest::newRow("summer time starts") << QVariant(QString("2024-03-31 03:30:00")) << QDate(2024, 3, 31);
    QTest::newRow("Qt date") << QVariant(day) << day;
    // The day is taken from the time stamp as given, not moved into local time, where 23:30 UTC
    // can fall on the next day.
    QTest::newRow("Qt time stamp in UTC") << QVariant(QDateTime(day, QTime(23, 30), Qt::UTC)) << day;
    // A typed null, as a NULL text column reads back, gives an invalid date; so do text that isn't
    // a date and a day like 30 February.
    QTest::newRow("NULL") << QVariant(QMetaType::fromType<QString>()) << QDate();
    QTest::newRow("not a date") << QVariant(QString("nav datums")) << QDate();
    QTest::newRow("impossible day") << QVariant(QString("2024-02-30 00:00:00")) << QDate();
}

// The day of a stored value is the day of its time stamp, whatever form it
// was stored in.
void SqlDialectTest::storedDays()
{
    QFETCH(QVariant, value);
    QFETCH(QDate, day);
    QCOMPARE(SqlDialect::ParseDate(value), day);
    // Ties the two readers together: ParseDate must agree with the date part of ParseDateTime for
    // every row.
    QCOMPARE(SqlDialect::ParseDate(value), SqlDialect::ParseDateTime(value).date());
}

void SqlDialectTest::withoutOrderBy_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Only the last, outermost clause is removed, along with the blanks before it; COLLATE and ASC
    // belong to the clause and go with it.
    QTest::newRow("closing clause goes") << "SELECT p.* FROM patient p ORDER BY p.Last COLLATE LV ASC"
                                         << "SELECT p.* FROM patient p";
    // Keywords match in any case, and ORDER and BY may be split by line breaks.
    QTest::newRow("lower case, line breaks") << "select * from t where a = 1\norder\n  by b desc"
                                             << "select * from t where a = 1";
    QTest::newRow("none") << "SELECT * FROM t WHERE x = 'ORDER BY'"
                          << "SELECT * FROM t WHERE x = 'ORDER BY'";
    QTest::newRow("inside a subquery stays") << "SELECT * FROM (SELECT * FROM t ORDER BY a LIMIT 5) s"
                                             << "SELECT * FROM (SELECT * FROM t ORDER BY a LIMIT 5) s";
    QTest::newRow("outer after inner") << "SELECT * FROM (SELECT a FROM t ORDER BY a) s ORDER BY a DESC"
                                       << "SELECT * FROM (SELECT a FROM t ORDER BY a) s";
    // Dropping a clause that LIMIT or OFFSET follows would change which rows come back, so it is
    // kept.
    QTest::newRow("limit keeps it") << "SELECT * FROM t ORDER BY a LIMIT 10"
                                    << "SELECT * FROM t ORDER BY a LIMIT 10";
    QTest::newRow("offset keeps it") << "SELECT * FROM t ORDER BY a OFFSET 3"
                                     << "SELECT * FROM t ORDER BY a OFFSET 3";
    // Dropping this clause would drop a ? mark and leave positional values out of step, so it is
    // kept.
    QTest::newRow("parameter keeps it") << "SELECT * FROM t ORDER BY a = ? DESC"
                                        << "SELECT * FROM t ORDER BY a = ? DESC";
    QTest::newRow("quoted name") << "SELECT [Order By] FROM t ORDER BY [Order By]"
                                 << "SELECT [Order By] FROM t";
    // Only whole words count: reorder and border hold the letters but are not the keyword.
    QTest::newRow("a column named like it") << "SELECT reorder FROM t WHERE border = 1"
                                            << "SELECT reorder FROM t WHERE border = 1";
    // The ORDER BY of a window sits in parentheses and is not a closing clause.
    QTest::newRow("window function stays") << "SELECT row_number() OVER (ORDER BY a) FROM t"
                                           << "SELECT row_number() OVER (ORDER BY a) FROM t";
}

void SqlDialectTest::withoutOrderBy()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(SqlDialect::WithoutOrderBy(sql), expected);
}

void SqlDialectTest::orderByTerms_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("terms");
    QTest::newRow("one term") << "SELECT p.* FROM patient p ORDER BY p.Last COLLATE LV"
                              << QStringList{"p.Last COLLATE LV"};
    // Terms split at commas outside parentheses and quotes, and each is trimmed: 'a COLLATE LV
    // DESC ,b,  c ASC' gives three terms.
    QTest::newRow("terms apart at commas")
        << "SELECT * FROM t ORDER BY a COLLATE LV DESC ,b,  c ASC" << QStringList{"a COLLATE LV DESC", "b", "c ASC"};
    QTest::newRow("a function's commas stay") << "SELECT * FROM t ORDER BY coalesce(a, b, 'x,y') COLLATE LV"
                                              << QStringList{"coalesce(a, b, 'x,y') COLLATE LV"};
    QTest::newRow("a quoted name's comma stays")
        << "SELECT * FROM t ORDER BY [a,b], \"c,d\"" << QStringList{"[a,b]", "\"c,d\""};
    // The subquery's two terms are ignored; only the outer clause's single term is returned.
    QTest::newRow("only the closing clause")
        << "SELECT * FROM (SELECT a FROM t ORDER BY a, b) s ORDER BY a DESC" << QStringList{"a DESC"};
    QTest::newRow("none") << "SELECT * FROM t" << QStringList();
    // Where WithoutOrderBy would keep the clause, no terms are returned.
    QTest::newRow("none where the clause must stay") << "SELECT * FROM t ORDER BY a LIMIT 10" << QStringList();
    QTest::newRow("none with a parameter") << "SELECT * FROM t ORDER BY a = ?" << QStringList();
}

void SqlDialectTest::orderByTerms()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, terms);
    QCOMPARE(SqlDialect::OrderByTerms(sql), terms);
}

ORDIVALE_TEST(SqlDialectTest)
#include "tst_sqldialect.moc"
