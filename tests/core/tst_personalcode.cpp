/*
 * Checks the personal-code helpers. IsValidPersonalCode checks the form DDMMYY-XXXXX and its check
 * digit. BirthDateFromPersonalCode reads the date and century the code holds, and QuoteSql doubles
 * apostrophes for SQL literals. Each data table pairs an input with its expected answer.
 */
#include "core/common/Funkc.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

class PersonalCodeTest : public QObject {
    Q_OBJECT
private slots:
    void validity_data();
    void validity();
    void everyRemainderOfTenIsRefused();
    void birthDate_data();
    void birthDate();
    void quoteSql_data();
    void quoteSql();
};

void PersonalCodeTest::validity_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // 31,01,99 and 1,2,3,4: sum 228, (1101 - 228) mod 11 = 4.
    QTest::newRow("valid") << "310199-12344" << true;
    QTest::newRow("wrong check digit") << "310199-12345" << false;
    // Sum 6 + 7 + 10 + 5 = 28, and (1101 − 28) mod 11 = 6, which matches its last digit.
    QTest::newRow("check digit 0") << "010101-10006" << true;
    // Only the 12-character form with the hyphen in the seventh place is accepted.
    QTest::newRow("no hyphen, 11 characters") << "31019912344" << false;
    QTest::newRow("hyphen at position 6") << "31019-912344" << false;
    QTest::newRow("space for hyphen") << "310199 12344" << false;
    QTest::newRow("13 characters") << "310199-123440" << false;
    QTest::newRow("letter in date") << "3101a9-12344" << false;
    QTest::newRow("letter at the end") << "310199-1234x" << false;
    // An Arabic-Indic digit is refused although Unicode counts it as a digit.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("310199-1234٤") << false;
    QTest::newRow("empty") << "" << false;
}

void PersonalCodeTest::validity()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(IsValidPersonalCode(code), valid);
}

void PersonalCodeTest::everyRemainderOfTenIsRefused()
{
    // 010101-100d: sum 6+7+10+5 + 2d. Exactly one d gives the remainder 10;
    // for it no check digit passes, for every other d exactly one does.
    int found = 0;
    // For d = 9 the sum is 28 + 18 = 46 and (1101 − 46) mod 11 = 10, so no last digit from 0 to 9
    // passes; that is the one d counted in found.
    for (int d = 0; d <= 9; ++d) {
        const QString body = QStringLiteral("010101-100%1").arg(d);
        int passing = 0;
        for (int c = 0; c <= 9; ++c)
            passing += IsValidPersonalCode(body + QString::number(c)) ? 1 : 0;
        const int sum = 6 + 7 + 10 + 5 + 2 * d;
        const int remainder = (1101 - sum) % 11;
        QCOMPARE(passing, remainder == 10 ? 0 : 1);
        found += remainder == 10 ? 1 : 0;
    }
    QCOMPARE(found, 1);
}

void PersonalCodeTest::birthDate_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("date");
    // The seventh digit picks the century: 1 for the 1900s, 2 for the 2000s, 0 for the 1800s.
    QTest::newRow("1900s") << "310199-12344" << QDate(1999, 1, 31);
    QTest::newRow("2000s") << "010105-20000" << QDate(2005, 1, 1);
    QTest::newRow("1800s") << "010150-00000" << QDate(1850, 1, 1);
    // Blanks and hyphens anywhere are dropped before the digits are read.
    QTest::newRow("spaces and hyphens ignored") << " 31 01-99 -1 2344 " << QDate(1999, 1, 31);
    QTest::newRow("no hyphen") << "31019912344" << QDate(1999, 1, 31);
    // Exactly eleven digits are needed; six or twelve give a null date, as does an impossible day
    // or month.
    QTest::newRow("six digits only") << "310199" << QDate();
    QTest::newRow("31 February") << "310299-12344" << QDate();
    QTest::newRow("month 13") << "011399-12344" << QDate();
    QTest::newRow("twelve digits") << "310199-123445" << QDate();
    QTest::newRow("29 February 2000") << "290200-20000" << QDate(2000, 2, 29);
    // 1900 is not a leap year, so 29 February with century digit 1 is null, while 2000 with digit
    // 2 is valid.
    QTest::newRow("29 February 1900") << "290200-10000" << QDate();
}

void PersonalCodeTest::birthDate()
{
    QFETCH(QString, code);
    QFETCH(QDate, date);
    QCOMPARE(BirthDateFromPersonalCode(code), date);
}

void PersonalCodeTest::quoteSql_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    // Each apostrophe is doubled, neighbours included; other text, non-ASCII letters and the empty
    // string pass unchanged.
    QTest::newRow("one") << "O'Brien"
                         << "O''Brien";
    QTest::newRow("two together") << "''"
                                  << "''''";
    QTest::newRow("none") << QString::fromUtf8("Bērziņš") << QString::fromUtf8("Bērziņš");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("ends with one") << "a'"
                                   << "a''";
}

void PersonalCodeTest::quoteSql()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(QuoteSql(text), quoted);
}

ORDIVALE_TEST(PersonalCodeTest)
#include "tst_personalcode.moc"
