#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/data/SchemaScript.h"
#include "core/data/datamod.h"
#include "core/users/PasswordCheck.h"
#include "core/users/parole.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "support/ModalDialogs.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using TestSupport::ScriptedMessages;

// A doctor whose database is older than the program and who declines its
// upgrade, as the program starts: the real login dialog, the real schema
// check and the real window over a database at schema 1.85, which has no
// certificates, medical certificates or register requests yet.
class OldDatabaseLoginTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void declinedUpgradeShowsTheWindowThatCloses_data();
    void declinedUpgradeShowsTheWindowThatCloses();
    void movesOnTheOldDatabaseShowTheCountError();

private:
    // The program's start as it runs it, up to the shown window; the
    // messages met on the way are answered by the script.
    TfmMain* Start(ScriptedMessages& messages);
    QString Stored(const QString& sql);
    void Execute(const QString& sql);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_database;
    // Another connection to the same file, for the test's own statements.
    std::unique_ptr<THdbc> m_other;
    TMainWindowSystem m_system;
    std::unique_ptr<TfmMain> m_window;
    std::unique_ptr<TDM1> m_module;
    int m_quits = 0;
};

namespace {
const QString Password = QStringLiteral("Slepens1");
const QString UpgradeQuestion
    = QStringLiteral("Programma ir konstatējusi, ka jūs lietojat vecāku datubāzes versiju, nekā pati programma.\n"
                     "Vai vēlaties atjaunināt datubāzi?");
const QString CountError = QStringLiteral("Datubāzes kļūda: \"no such table: izzina\"\nVai vēlaties pārlādēt datus?");
// A question that keeps coming back is answered No from the eighth time on,
// so that a failing test ends.
constexpr int RunawayQuestions = 8;
} // namespace

void OldDatabaseLoginTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    SetProgramFolder(m_dir->path());
    SetApplicationTitle(ApplicationBaseTitle);
    CurrentUser.clear();
    CurrentProfileFolder.clear();
    m_quits = 0;
    const QDir program(TestSupport::programDir());
    QVERIFY(QFile::copy(program.filePath("dati.mdb"), m_dir->filePath("dati.mdb")));
    QVERIFY(QDir(m_dir->path()).mkpath("anna"));
    m_database = QDir(m_dir->filePath("anna")).filePath("tervix.mdb");
    // The same database at 1.85 as the schema upgrade's own tests: its
    // patient Anna Bērziņa has a manipulation, a payment, a discharge
    // extract, a commission referral and a coupon.
    const QString fixtures = TestSupport::testSourceDir() + "/core/fixtures/";
    QString error;
    QVERIFY2(ExecuteSqlScriptFile(m_database, fixtures + "practice-untouched.sql", &error), qPrintable(error));
    QVERIFY2(ExecuteSqlScriptFile(m_database, fixtures + "practice-185.sql", &error), qPrintable(error));
    m_other = std::make_unique<THdbc>();
    m_other->Attributes = {"DBQ=" + m_database};
    StoreUserPassword(m_other.get(), "anna", Password);
    Execute("UPDATE patient SET Dat = '1961-04-12 00:00:00' WHERE Pacid = 1");
    Execute("INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (1, 1, 'Gripa'), (1, 2, 'Angīna')");
    Execute("INSERT INTO patient (Pacid, Sex, First, Last) VALUES (2, 'vīr', 'Jānis', 'Ozols')");
    Execute("INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (2, 1, 'Bronhīts')");
    MyRegistry reg;
    reg.OpenSection("Options");
    reg.WriteString("LastUser", "anna");
}

void OldDatabaseLoginTest::cleanup()
{
    m_window.reset();
    fmMain = nullptr;
    DM1 = nullptr;
    m_module.reset();
    m_other.reset();
    m_dir.reset();
}

void OldDatabaseLoginTest::Execute(const QString& sql)
{
    THstmt stmt(m_other.get());
    stmt.SetSQL(sql);
    stmt.Execute();
    stmt.Close();
}

QString OldDatabaseLoginTest::Stored(const QString& sql)
{
    THstmt stmt(m_other.get());
    stmt.SetSQL(sql);
    stmt.Execute();
    const QString value = stmt.Fetch() ? stmt.ColString(1) : QString();
    stmt.Close();
    return value;
}

TfmMain* OldDatabaseLoginTest::Start(ScriptedMessages& messages)
{
    messages.whileShown([&messages](int index) {
        if (index >= RunawayQuestions)
            messages.answerNext(QMessageBox::No);
    });
    // The program's own order: the data module, then the window; the
    // window's first show runs from the message loop.
    m_system = TMainWindowSystem();
    m_system.QuitProgram = [this] { ++m_quits; };
    m_module = std::make_unique<TDM1>();
    DM1 = m_module.get();
    m_window = std::make_unique<TfmMain>(*m_module, m_system);
    fmMain = m_window.get();
    bool loginLeftOpen = false;
    WhenShown<TfmParole>(
        [](TfmParole* login) {
            TestSupport::typeInto(login->Edit2, Password);
            QTest::mouseClick(login->btOk, Qt::LeftButton);
        },
        &loginLeftOpen);
    QTimer::singleShot(0, m_window.get(), &TfmMain::FormShow);
    if (!QTest::qWaitFor([this] { return m_window->isVisible(); }, 10000))
        qWarning("the window was not shown");
    if (loginLeftOpen)
        qWarning("the login dialog stayed open: %s", qPrintable(messages.texts().join(" | ")));
    return m_window.get();
}

void OldDatabaseLoginTest::declinedUpgradeShowsTheWindowThatCloses_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("No to the reload") << QList<int>{QMessageBox::No, QMessageBox::No}
                                      << QStringList{UpgradeQuestion, CountError};
    // The reload meets the same missing table: the question comes again.
    QTest::newRow("Yes, then No") << QList<int>{QMessageBox::No, QMessageBox::Yes, QMessageBox::No}
                                  << QStringList{UpgradeQuestion, CountError, CountError};
}

void OldDatabaseLoginTest::declinedUpgradeShowsTheWindowThatCloses()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, texts);
    ScriptedMessages messages;
    for (const int answer : std::as_const(answers))
        messages.answerNext(QMessageBox::StandardButton(answer));
    TfmMain* window = Start(messages);

    QVERIFY(window->isVisible());
    QVERIFY(window->LoggedIn());
    QCOMPARE(messages.texts(), texts);
    QCOMPARE(m_quits, 0);
    // The program goes on with the old database, untouched.
    QCOMPARE(Stored("SELECT MAX(nr) FROM version"), QString("1.85"));
    QCOMPARE(window->ActivePageTag(), PatientsPageTag);
    QCOMPARE(window->RecordCountShown(), QString("2 ieraksti"));
    QCOMPARE(DM1->setPatient->FieldByName("Last")->AsString(), QString("Bērziņa"));
    QCOMPARE(window->findChild<QLabel*>("lbAge")->text(), TDM1::AgeText(QDate(1961, 4, 12), QDate::currentDate()));
    // The counts up to the missing table are written; the ones after it
    // are not.
    QCOMPARE(window->PageButton(CheckupPageTag)->text(), QString("Apskate (2)"));
    QCOMPARE(window->PageButton(SurgeryPageTag)->text(), QString("Manipulācija (1)"));
    QCOMPARE(window->PageButton(AccountingPageTag)->text(), QString("Samaksa (1)"));
    QCOMPARE(window->PageButton(9)->text(), QString("Izraksts (1)"));
    QCOMPARE(window->PageButton(12)->text(), QString("Talons"));

    // The pages whose tables exist work.
    QTest::mouseClick(window->PageButton(CheckupPageTag), Qt::LeftButton);
    QCOMPARE(window->ActivePageTag(), CheckupPageTag);
    QCOMPARE(window->RecordCountShown(), QString("2 ieraksti"));
    QTest::mouseClick(window->PageButton(AccountingPageTag), Qt::LeftButton);
    QCOMPARE(window->ActivePageTag(), AccountingPageTag);
    QCOMPARE(window->RecordCountShown(), QString("1 ieraksts"));
    QCOMPARE(messages.texts(), texts);

    // And the window closes as ever, storing its layout.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\TopButtons");
    QVERIFY(reg.ValueExists("0"));
}

void OldDatabaseLoginTest::movesOnTheOldDatabaseShowTheCountError()
{
    ScriptedMessages messages({QMessageBox::No, QMessageBox::No, QMessageBox::No});
    TfmMain* window = Start(messages);
    QVERIFY(window->isVisible());

    // Every move meets the missing table again; the move itself is made.
    QTest::keyClick(window->Grid(PatientsPageTag), Qt::Key_Down);
    QCOMPARE(messages.texts(), (QStringList{UpgradeQuestion, CountError, CountError}));
    QCOMPARE(DM1->setPatient->FieldByName("Last")->AsString(), QString("Ozols"));
    QCOMPARE(window->PageButton(CheckupPageTag)->text(), QString("Apskate (1)"));
    QCOMPARE(window->PageButton(SurgeryPageTag)->text(), QString("Manipulācija"));
    QCOMPARE(window->findChild<QLabel*>("lbAge")->text(), QString());
    QVERIFY(window->close());
}

ORDIVALE_TEST(OldDatabaseLoginTest)
#include "tst_olddatabaselogin.moc"
