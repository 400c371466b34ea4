/*
 * Tests TfmOptions::Button4Click. It asks for a doctor's personal code through the input query,
 * checks it, asks for confirmation, and only then writes it to patients whose Paa_pcode is NULL or
 * empty. Each data row builds a fresh user database with three patients: one NULL code, one empty
 * and one filled. It answers the query and the messages from the row, and then reads the codes
 * back in Pacid order.
 */
#include "core/common/InputQuery.h"
#include "core/common/globals.h"
#include "core/options/options.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "support/UserDatabase.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The doctor's personal code given to every patient who has none yet.
class DoctorCodeTest : public QObject {
    Q_OBJECT
private slots:
    void writesOnlyEmptyCodes_data();
    void writesOnlyEmptyCodes();
};

void DoctorCodeTest::writesOnlyEmptyCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("codesAfter");
    QTest::addColumn<QString>("lastMessage");

    const QString valid = QStringLiteral("010190-12349");
    // The filled code "311299-00000" is never overwritten. Both the NULL code and the empty code
    // read back as empty text, and both receive the code when it is confirmed.
    QTest::newRow("valid, confirmed") << valid << QMessageBox::Yes << QStringList{valid, valid, "311299-00000"}
                                      << QString::fromUtf8("Nomainīts pacientu ārsta personas kods.");
    QTest::newRow("valid, declined")
        << valid << QMessageBox::No << QStringList{"", "", "311299-00000"}
        << QString::fromUtf8(
               "Vai esat pārliecināts, ka vēlaties nomainīt visiem pacientiem ārsta personas kodu uz 010190-12349");
    // A wrong check digit is refused before any question, and the message is dismissed with Ok.
    QTest::newRow("wrong check digit") << QStringLiteral("010190-12340") << QMessageBox::Ok
                                       << QStringList{"", "", "311299-00000"}
                                       << QStringLiteral("Nekorekts personas kods.");
    // An empty value leaves every code alone and shows no message at all.
    QTest::newRow("nothing typed") << QString() << QMessageBox::Ok << QStringList{"", "", "311299-00000"} << QString();
}

void DoctorCodeTest::writesOnlyEmptyCodes()
{
    QFETCH(QString, typed);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, codesAfter);
    QFETCH(QString, lastMessage);

    QTemporaryDir dir;
    const QString database = QDir(dir.path()).filePath("tervix.mdb");
    UserDatabase::Create(database);
    auto hdbc = UserDatabase::ConnectionTo(database);
    THstmt stmt(hdbc.get());
    stmt.SetSQL("INSERT INTO patient (Last, First, Paa_pcode) VALUES ('Bērziņš', 'Jānis', NULL), "
                "('Ozola', 'Anna', ''), ('Kalniņš', 'Pēteris', '311299-00000')");
    stmt.Execute();

    TfmOptions form(nullptr);
    form.Hdbc1 = hdbc.get();
    // Stands in for the input dialog: it puts the row's text into the value and returns true, as
    // if OK had been pressed. It is cleared after the click.
    SetInputQueryResponder([&](const QString&, const QString&, QString& value) {
        value = typed;
        return true;
    });
    TestSupport::ScriptedMessages messages({answer});
    form.Button4Click();
    SetInputQueryResponder({});

    stmt.SetSQL("SELECT Paa_pcode FROM patient ORDER BY Pacid");
    stmt.Execute();
    QStringList codes;
    while (stmt.Fetch())
        codes.append(stmt.ColString(1));
    QCOMPARE(codes, codesAfter);
    // Compares only the last message shown, using an empty string when none appeared.
    QCOMPARE(messages.texts().isEmpty() ? QString() : messages.texts().last(), lastMessage);
}

ORDIVALE_TEST(DoctorCodeTest)
#include "tst_doctorcode.moc"
