/*
 * Checks two ways of keeping passwords. ScramblePassword and UnscramblePassword form a reversible
 * text form keyed by the user name, and HashPassword with VerifyPassword is a one-way hash. The
 * round-trip test pins the scrambled form's shape: three letters from A to X for each password
 * character. Any malformed stored form must unscramble to an empty string.
 */
#include "core/users/Password.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

class PasswordTest : public QObject {
    Q_OBJECT
private slots:
    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void scrambleIsKeyedByUser();
    void malformedStoredFormGivesNothing_data();
    void malformedStoredFormGivesNothing();
    void hashVerifies();
};

void PasswordTest::scrambleRoundTrip_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("short") << "a"
                           << "x";
    // A ten-character user and password, with quote, semicolon, bracket and backslash in the
    // password.
    QTest::newRow("ten and ten") << "janisberzs"
                                 << "Zz9!'\"; ]\\";
    QTest::newRow("latvian") << QString::fromUtf8("Jānis") << QString::fromUtf8("ĀČĒĢĪĶĻŅŠŪ");
    QTest::newRow("apostrophe user") << "o'brien"
                                     << "secret";
    // The user name is shorter than the password, which must still round-trip.
    QTest::newRow("password longer than user") << "ab"
                                               << "1234567890";
}

void PasswordTest::scrambleRoundTrip()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    const QString stored = ScramblePassword(user, password);
    // Each password character becomes exactly three characters: 'x' gives 3, and ten characters
    // give 30.
    QCOMPARE(stored.size(), password.size() * 3);
    for (QChar c : stored)
        QVERIFY2(c >= QLatin1Char('A') && c <= QLatin1Char('X'), qPrintable(stored));
    QCOMPARE(UnscramblePassword(user, stored), password);
}

void PasswordTest::scrambleIsKeyedByUser()
{
    QVERIFY(ScramblePassword("anna", "parole") != ScramblePassword("peteris", "parole"));
    // Unscrambling under another user's name must not give the password back.
    QVERIFY(UnscramblePassword("peteris", ScramblePassword("anna", "parole")) != QStringLiteral("parole"));
}

void PasswordTest::malformedStoredFormGivesNothing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString();
    QTest::newRow("not a multiple of three") << "ABCD";
    QTest::newRow("out of range") << "~~~";
    // A real scrambled form whose first character is raised to 'A' + 9, so the value it decodes to
    // exceeds 255.
    QTest::newRow("value above 255") << ScramblePassword("anna", "a").replace(0, 1, QChar('A' + 9));
}

void PasswordTest::malformedStoredFormGivesNothing()
{
    QFETCH(QString, stored);
    // Every malformed form gives an empty string and never part of a password.
    QCOMPARE(UnscramblePassword("anna", stored), QString());
}

void PasswordTest::hashVerifies()
{
    const QString hash = HashPassword("Parole1");
    QVERIFY(!hash.isEmpty());
    QVERIFY(!hash.contains("Parole1"));
    QVERIFY(VerifyPassword("Parole1", hash));
    QVERIFY(!VerifyPassword("parole1", hash));
    QVERIFY(!VerifyPassword("Parole", hash));
    QVERIFY(!VerifyPassword("", QString()));
    QVERIFY(!VerifyPassword("Parole1", QString()));
    // An empty string, a string that only starts like an Argon2id hash, or a scrambled form is
    // never accepted as a hash.
    QVERIFY(!VerifyPassword("Parole1", "$argon2id$garbage"));
    QVERIFY(!VerifyPassword("Parole1", ScramblePassword("anna", "Parole1")));
}

ORDIVALE_TEST(PasswordTest)
#include "tst_password.moc"
