/*
 * Tests for TPatientListQuery, which builds the patient list's SQL text and bound parameters, and
 * for the LikePrefixPattern helper. Each test drives one query through a sequence of calls:
 * SetFilter, then SortByColumn clicks, then ResetForReload or FirstSurnameMatchText. After each
 * step it checks the generated text.
 */
#include "mainwindow/frame/PatientListQuery.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

class PatientListQueryTest : public QObject {
    Q_OBJECT
private slots:
    void loginQueryIsTheSurnameList();
    void sortClicksToggleAndSwitchColumns();
    void reloadSortsByTheColumnWithoutDirectionOrFilter();
    void sortKeepsTheSearchFilterWhole();
    void fastFindRunsWithinTheFilterAndOrder();
    void likePrefixPattern_data();
    void likePrefixPattern();
};

void PatientListQueryTest::loginQueryIsTheSurnameList()
{
    const TPatientListQuery q;
    // With no sort click, the default surname order carries no ASC or DESC suffix and no WHERE
    // clause.
    QCOMPARE(q.Text(), QString("SELECT p.* FROM patient p ORDER BY p.Last COLLATE LV"));
    QVERIFY(q.Params().isEmpty());
}

void PatientListQueryTest::sortClicksToggleAndSwitchColumns()
{
    TPatientListQuery q;
    q.SortByColumn("Last");
    QVERIFY(q.Text().endsWith("ORDER BY p.Last COLLATE LV ASC"));
    // A second click on the same column flips the direction to DESC, and a third click flips it
    // back to ASC.
    q.SortByColumn("Last");
    QVERIFY(q.Text().endsWith("ORDER BY p.Last COLLATE LV DESC"));
    q.SortByColumn("Last");
    QVERIFY(q.Text().endsWith("ORDER BY p.Last COLLATE LV ASC"));
    // Switching to another column always restarts at ascending, whatever the previous direction
    // was.
    q.SortByColumn("First");
    QVERIFY(q.Text().endsWith("ORDER BY p.First COLLATE LV ASC"));
    QCOMPARE(q.SortDirection(), TPatientListQuery::Direction::Asc);
}

void PatientListQueryTest::reloadSortsByTheColumnWithoutDirectionOrFilter()
{
    TPatientListQuery q;
    q.SetFilter("p.City = :city", {{"city", "Rīga"}});
    q.SortByColumn("First");
    q.SortByColumn("First");
    q.ResetForReload("First");
    // After a reload the ORDER BY uses the bare column name without the p. prefix, and both the
    // filter and its parameters are dropped.
    QCOMPARE(q.Text(), QString("SELECT p.* FROM patient p ORDER BY First COLLATE LV"));
    QVERIFY(q.Params().isEmpty());
    // The first click after a reload sorts ascending again.
    q.SortByColumn("First");
    QVERIFY(q.Text().endsWith("ORDER BY p.First COLLATE LV ASC"));
}

void PatientListQueryTest::sortKeepsTheSearchFilterWhole()
{
    // A search value that itself reads like a sort clause must never be cut.
    TPatientListQuery q;
    const QString condition = "LCASE(p.Note) LIKE :note ESCAPE '\\'";
    // The search value travels as a bound parameter, so its sort-like wording never enters the SQL
    // text.
    q.SetFilter(condition, {{"note", "%order by p.last asc%"}});
    q.SortByColumn("City");
    // The WHERE clause sits between the table and the ORDER BY, and the condition is copied
    // verbatim.
    QCOMPARE(q.Text(), QString("SELECT p.* FROM patient p WHERE %1 ORDER BY p.City COLLATE LV ASC").arg(condition));
    QCOMPARE(q.Params().value("note").toString(), QString("%order by p.last asc%"));
    q.SortByColumn("City");
    QVERIFY(q.Text().contains(condition));
    QVERIFY(q.Text().endsWith("p.City COLLATE LV DESC"));
}

void PatientListQueryTest::fastFindRunsWithinTheFilterAndOrder()
{
    TPatientListQuery q;
    QCOMPARE(q.FirstSurnameMatchText(),
        QString("SELECT p.Pacid FROM patient p WHERE LCASE(p.Last) LIKE :fastfind ESCAPE '\\' "
                "ORDER BY p.Last COLLATE LV LIMIT 1"));
    // An empty parameter map is accepted; the test inspects only the generated text.
    q.SetFilter("p.City = :city OR p.Zip = :zip", {});
    q.SortByColumn("First");
    // The filter is wrapped in parentheses, so its OR cannot absorb the fast-find AND condition.
    QCOMPARE(q.FirstSurnameMatchText(),
        QString("SELECT p.Pacid FROM patient p WHERE (p.City = :city OR p.Zip = :zip) AND "
                "LCASE(p.Last) LIKE :fastfind ESCAPE '\\' ORDER BY p.First COLLATE LV ASC LIMIT 1"));
}

void PatientListQueryTest::likePrefixPattern_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("plain") << "ber"
                           << "ber%";
    QTest::newRow("latvian capitals") << "BĒRZ"
                                      << "bērz%";
    // The literal percent sign is escaped with a backslash, and only the appended trailing % acts
    // as a wildcard.
    QTest::newRow("percent") << "50%"
                             << "50\\%%";
    QTest::newRow("underscore") << "a_b"
                                << "a\\_b%";
    // A backslash is doubled because it is the ESCAPE character.
    QTest::newRow("backslash") << "a\\b"
                               << "a\\\\b%";
    // The apostrophe is only lowercased, not escaped.
    QTest::newRow("apostrophe") << "O'Brien"
                                << "o'brien%";
}

void PatientListQueryTest::likePrefixPattern()
{
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QCOMPARE(LikePrefixPattern(typed), pattern);
}

ORDIVALE_TEST(PatientListQueryTest)
#include "tst_patientlistquery.moc"
