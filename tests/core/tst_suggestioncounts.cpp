/*
 * Checks that the suggestion_count table holds, for each counted column, how many records carry
 * each value, in step with the records whatever writes them. kept() reads those counts, counted()
 * computes them with a GROUP BY over the records, and verifyEveryColumn compares the two for every
 * column that SuggestionCounts::CountedTables lists. makePractice builds a practice schema with a
 * few rows, some holding NULL or blank values. dropCounts removes the count table and its triggers
 * to give a database without counts, which SuggestionCounts::Ensure, or the version check at
 * login, must bring back to full counts.
 */
#include "core/common/FunkcLists.h"
#include "core/data/Schema.h"
#include "core/data/SuggestionCounts.h"
#include "core/data/Version.h"
#include "support/CoreDatabase.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QMap>
#include <QTest>

using TestSupport::ScriptedMessages;

namespace {

using Counts = QMap<QString, int>;

// What the database keeps for one column.
Counts kept(THstmt* stmt, const QString& table, const QString& column)
{
    // Rows whose N has fallen to 0 are left out, since a value whose last record went away has no
    // group in counted().
    stmt->SetSQL(QStringLiteral("SELECT Value, N FROM suggestion_count WHERE Tbl = :t AND Col = :c AND N > 0"));
    stmt->BindParam(QStringLiteral("t"), table);
    stmt->BindParam(QStringLiteral("c"), column);
    stmt->Execute();
    Counts counts;
    while (stmt->Fetch())
        counts.insert(stmt->ColString(1), stmt->ColInteger(2));
    stmt->Close();
    return counts;
}

// The same counted over the records themselves.
Counts counted(THstmt* stmt, const QString& table, const QString& column)
{
    // The table and column go into the SQL text through arg, as names cannot be bound parameters.
    // trim(%1) <> '' drops blank and NULL values alike: in makePractice, BlakusDiag '  ', Komplik
    // '' and Komplik NULL are none of them counted.
    stmt->SetSQL(QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE trim(%1) <> '' GROUP BY %1").arg(column, table));
    stmt->Execute();
    Counts counts;
    while (stmt->Fetch())
        counts.insert(stmt->ColString(1), stmt->ColInteger(2));
    stmt->Close();
    return counts;
}

void verifyEveryColumn(THstmt* stmt)
{
    for (const SuggestionCounts::CountedTable& table : SuggestionCounts::CountedTables()) {
        for (const QString& column : table.Columns) {
            const QString name = QString::fromLatin1(table.Table);
            // Compared as maps, so only the values and their counts matter, not the order the rows
            // come back in.
            QCOMPARE(kept(stmt, name, column), counted(stmt, name, column));
        }
    }
}

// A practice database as the program makes it, with its first records.
void makePractice(CoreDatabase& db)
{
    Schema::CreatePracticeSchema(*db.hdbc());
    for (const char* sql : {
             "INSERT INTO checkup (Pacid, Diagnosis, BlakusDiag, Komplik) VALUES (1, 'Gripa', 'Anēmija', NULL)",
             "INSERT INTO checkup (Pacid, Diagnosis, BlakusDiag, Komplik) VALUES (1, 'Gripa', '  ', '')",
             "INSERT INTO checkup (Pacid, Diagnosis, BlakusDiag, Komplik) VALUES (2, 'Angīna', 'Anēmija', 'Otīts')",
             "INSERT INTO surgery (Pacid, Diagnosis, Sua, Sub, Suc, Sud) VALUES (1, 'Brūce', 'Šūšana', 'Pārsiešana', "
             "NULL, 'Šūšana')",
             "INSERT INTO vaccination (Pacid, Surname) VALUES (1, 'Kalniņa')",
             "INSERT INTO accounting (Pacid, Service) VALUES (1, 'Apskate')",
         })
        db.exec(QString::fromUtf8(sql));
}

void dropCounts(CoreDatabase& db)
{
    db.exec(QStringLiteral("DROP TABLE suggestion_count"));
    for (const SuggestionCounts::CountedTable& table : SuggestionCounts::CountedTables()) {
        // Three triggers for each counted table, named suggestion_<table>_<event>; with them and
        // the table gone, AreKept reports false.
        for (const char* event : {"insert", "update", "delete"})
            db.exec(
                QStringLiteral("DROP TRIGGER suggestion_%1_%2").arg(QLatin1String(table.Table), QLatin1String(event)));
    }
}

} // namespace

// The suggestion lists' counts kept in the database stay those of the
// records, whoever writes them.
class SuggestionCountsTest : public QObject {
    Q_OBJECT
private slots:
    void countsFollowEveryWrite();
    void listsAsCountedOverTheRecords_data();
    void listsAsCountedOverTheRecords();
    void ensureCountsAnOlderDatabase();
    void ensureMendsLostTriggers();
    void loginMakesACurrentDatabaseKeepCounts();
};

void SuggestionCountsTest::countsFollowEveryWrite()
{
    CoreDatabase db({});
    makePractice(db);
    QVERIFY(SuggestionCounts::AreKept(db.hdbc()));
    verifyEveryColumn(db.stmt());

    // Changed, blanked, filled and deleted values, in several columns at once.
    db.exec(QString::fromUtf8("UPDATE checkup SET Diagnosis = 'Angīna', Komplik = 'Otīts' WHERE Checkid = 1"));
    db.exec(QStringLiteral("UPDATE checkup SET BlakusDiag = NULL WHERE Checkid = 3"));
    db.exec(QString::fromUtf8("UPDATE surgery SET Suc = 'Šūšana', Sud = NULL"));
    db.exec(QStringLiteral("UPDATE checkup SET Checkup = 'teksts'")); // no counted column
    db.exec(QStringLiteral("DELETE FROM checkup WHERE Checkid = 2"));
    db.exec(QString::fromUtf8("UPDATE vaccination SET Surname = 'Ozola'"));
    db.exec(QStringLiteral("DELETE FROM accounting"));
    verifyEveryColumn(db.stmt());
    // Checkup 1 went from Gripa to Angīna and Gripa's other record, Checkid 2, was deleted, so
    // Angīna counts 2 and Gripa no longer appears.
    QCOMPARE(kept(db.stmt(), "checkup", "Diagnosis"), (Counts{{QString::fromUtf8("Angīna"), 2}}));
    // Deleting the only accounting row leaves its value at a count of zero, which kept() does not
    // report.
    QCOMPARE(kept(db.stmt(), "accounting", "Service"), Counts());
}

void SuggestionCountsTest::listsAsCountedOverTheRecords_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("expected");
    // Value v is written v+1 times, so in Diagnosis Gripa counts 1, Angīna 2, Bronhīts 3 and Otīts
    // 4; the list runs from most to least frequent, and a limit of 2 keeps the first two.
    QTest::newRow("check-up diagnoses") << "checkup"
                                        << "Diagnosis" << 0 << QStringList{"Otīts", "Bronhīts", "Angīna", "Gripa"};
    QTest::newRow("the two most frequent") << "checkup"
                                           << "Diagnosis" << 2 << QStringList{"Otīts", "Bronhīts"};
    // BlakusDiag takes the value two places on, (v + 2) % 4: Angīna gets Otīts' 4 writes, Gripa
    // gets Bronhīts' 3, Otīts gets Angīna's 2 and Bronhīts gets Gripa's 1.
    QTest::newRow("secondary diagnoses") << "checkup"
                                         << "BlakusDiag" << 0 << QStringList{"Angīna", "Gripa", "Otīts", "Bronhīts"};
    // Angīna stands twice in slot A and five times in slot C: seven in all.
    QTest::newRow("four manipulation slots together")
        << "surgery"
        << "Sua,Sub,Suc,Sud" << 0 << QStringList{"Angīna", "Otīts", "Bronhīts", "Gripa"};
    QTest::newRow("four slots, the two most frequent") << "surgery"
                                                       << "Sua,Sub,Suc,Sud" << 2 << QStringList{"Angīna", "Otīts"};
}

void SuggestionCountsTest::listsAsCountedOverTheRecords()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    QFETCH(int, limit);
    QFETCH(QStringList, expected);
    CoreDatabase db({});
    Schema::CreatePracticeSchema(*db.hdbc());
    // Counts that differ, so the order is the counts' alone.
    const QStringList values = {"Gripa", "Angīna", "Bronhīts", "Otīts"};
    for (int v = 0; v < values.size(); ++v) {
        for (int n = 0; n <= v; ++n) {
            db.exec(QStringLiteral("INSERT INTO checkup (Pacid, Diagnosis, BlakusDiag) VALUES (1, '%1', '%2')")
                        .arg(values[v], values[(v + 2) % values.size()]));
            // Sub holds a single space, so it adds nothing to any count.
            db.exec(QStringLiteral("INSERT INTO surgery (Pacid, Sua, Sub) VALUES (1, '%1', ' ')").arg(values[v]));
        }
    }
    // A value in two slots counts in both.
    for (int n = 0; n < 5; ++n)
        db.exec(QString::fromUtf8("INSERT INTO surgery (Pacid, Suc) VALUES (1, 'Angīna')"));
    // Kept counts and a count over the records give the same list.
    const QStringList counted = columns.contains(u',') ? FrequentValuesTogether(db.hdbc(), table, columns, limit)
                                                       : FrequentValues(db.hdbc(), table, columns, limit, 0);
    // A comma in the column list selects the function that counts several columns together.
    QCOMPARE(counted, expected);
    // The kept counts must give the same list as the count over the records, both for one column
    // and for several.
    QCOMPARE(SuggestionCounts::FrequentValues(db.hdbc(), table, columns, limit), expected);
}

void SuggestionCountsTest::ensureCountsAnOlderDatabase()
{
    CoreDatabase db({});
    makePractice(db);
    dropCounts(db);
    // This row is written after the triggers are gone, so Ensure must count the records
    // themselves; Gripa is now in three rows.
    db.exec(QStringLiteral("INSERT INTO checkup (Pacid, Diagnosis) VALUES (3, 'Gripa')"));
    QVERIFY(!SuggestionCounts::AreKept(db.hdbc()));

    SuggestionCounts::Ensure(db.hdbc());
    QVERIFY(SuggestionCounts::AreKept(db.hdbc()));
    verifyEveryColumn(db.stmt());
    // And kept from then on.
    db.exec(QString::fromUtf8("INSERT INTO checkup (Pacid, Diagnosis) VALUES (3, 'Angīna')"));
    // One Angīna from makePractice plus this one gives 2, so Ensure has also restored the
    // triggers.
    QCOMPARE(kept(db.stmt(), "checkup", "Diagnosis").value(QString::fromUtf8("Angīna")), 2);
}

void SuggestionCountsTest::ensureMendsLostTriggers()
{
    // A table rebuilt by an upgrade takes its triggers with it; rows
    // written meanwhile are not in the counts.
    CoreDatabase db({});
    makePractice(db);
    db.exec(QStringLiteral("DROP TRIGGER suggestion_checkup_insert"));
    db.exec(QString::fromUtf8("INSERT INTO checkup (Pacid, Diagnosis) VALUES (4, 'Angīna')"));
    // Losing a single trigger is enough for AreKept to report false.
    QVERIFY(!SuggestionCounts::AreKept(db.hdbc()));

    SuggestionCounts::Ensure(db.hdbc());
    QVERIFY(SuggestionCounts::AreKept(db.hdbc()));
    // The Angīna written without its insert trigger is counted after Ensure, so Ensure recounts
    // the records and does not only recreate the trigger.
    verifyEveryColumn(db.stmt());
}

void SuggestionCountsTest::loginMakesACurrentDatabaseKeepCounts()
{
    CoreDatabase db({});
    makePractice(db);
    dropCounts(db);
    ScriptedMessages messages;
    Version version(*db.hdbc());
    QVERIFY(!version.CheckDbVersion()); // current: nothing to upgrade
    QVERIFY(messages.texts().isEmpty());
    // Even with no upgrade to make, CheckDbVersion brings back the counts, and it shows no message
    // to the user.
    QVERIFY(SuggestionCounts::AreKept(db.hdbc()));
    verifyEveryColumn(db.stmt());
}

ORDIVALE_TEST(SuggestionCountsTest)
#include "tst_suggestioncounts.moc"
