/*
 * These tests cover the add-patient check dialog and its helpers, using a temporary database file
 * filled once in initTestCase with seven patients. The table and rows are written through a raw
 * connection and statement. Then the data module is created, the global DM1 is set to it, and its
 * first connection is pointed at the same file. cleanupTestCase clears DM1 before destroying the
 * module, so DM1 never points to a destroyed module. FindSimilarPatients and the dialog both run
 * on the raw connection, while the first-name sex guess and the first-name list shipped with the
 * program are checked on their own.
 */
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/dialogAddPatient.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Each entry is one row to insert; its UTF-8 literals are converted with fromUtf8 at insert time.
struct Patient {
    const char* last;
    const char* first;
    const char* socsec;
    const char* address;
};

// Registered patients, inserted in this order (keys 1, 2, ...).
const Patient RegisteredPatients[] = {
    {"Bērziņš", "Jānis", "150385-12346", "Rīga, Brīvības iela 1"},
    {"BĒRZIŅA", "Anna", "010190-10001", "Cēsis"},
    {"bērzs", "Miķelis", "231178-10560", ""},
    {"Berzins", "Kristaps", "050505-20120", ""},
    {"Ozols", "Līga", "120399-10772", ""},
    {"O'Konors", "Patriks", "311201-23454", ""},
    {"B%r_s", "Ruth", "", ""},
};

} // namespace

class AddPatientTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void findsByCodeAndSurnamePrefixInAnyCase_data();
    void findsByCodeAndSurnamePrefixInAnyCase();
    void noConditionAsksNothing();
    void sexFromFirstName_data();
    void sexFromFirstName();
    void firstNamesShipBesideTheProgram();
    void completeCodeOfExistingPatientViewsIt();
    void addNeedsSurnameFirstNameAndSex();
    void invalidCompleteCodeWarns();

private:
    // Holds the database file, which is removed with the directory when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // The program's data module, on the same file, as the dialog always
    // has one.
    std::unique_ptr<TDM1> m_module;
    // The raw connection selects its file through the DBQ= attribute set in initTestCase.
    std::unique_ptr<THdbc> m_hdbc;
    std::unique_ptr<THstmt> m_stmt;
};

void AddPatientTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath("tervix.mdb");
    QFile file(path);
    // The file must exist before the connection opens it.
    QVERIFY(file.open(QIODevice::WriteOnly)); // an empty file is an empty database
    file.close();

    m_hdbc = std::make_unique<THdbc>();
    m_hdbc->Attributes = QStringList({"DBQ=" + path});
    m_stmt = std::make_unique<THstmt>(m_hdbc.get());
    // AUTOINCREMENT gives keys 1 to 7 in array order, and the key lists in the data rows rely on
    // that.
    m_stmt->SetSQL("CREATE TABLE patient (Pacid INTEGER PRIMARY KEY AUTOINCREMENT, Last VARCHAR(50), "
                   "First VARCHAR(50), Socsec VARCHAR(12), Address VARCHAR(100))");
    m_stmt->Execute();
    for (const Patient& p : RegisteredPatients) {
        // The SQL is set again on each pass, and the values are bound by position 1 to 4.
        m_stmt->SetSQL("INSERT INTO patient (Last, First, Socsec, Address) VALUES (?, ?, ?, ?)");
        m_stmt->BindParam(1, QString::fromUtf8(p.last));
        m_stmt->BindParam(2, QString::fromUtf8(p.first));
        m_stmt->BindParam(3, QString::fromUtf8(p.socsec));
        m_stmt->BindParam(4, QString::fromUtf8(p.address));
        m_stmt->Execute();
    }
    m_module = std::make_unique<TDM1>();
    // DM1 is global; the code under test reaches the database through it, so it must be set before
    // any dialog test runs.
    DM1 = m_module.get();
    DM1->Hdbc1->Attributes = QStringList({"DBQ=" + path});
}

void AddPatientTest::cleanupTestCase()
{
    // DM1 is cleared before the reset so it never refers to a destroyed module.
    DM1 = nullptr;
    m_module.reset();
}

void AddPatientTest::findsByCodeAndSurnamePrefixInAnyCase_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QList<int>>("keys");

    // A lone dash is an empty code. "bēr" matches keys 1, 2 and 3 but not key 4, whose surname has
    // a plain e. The keys come back ordered by surname compared without case.
    QTest::newRow("surname prefix, Latvian letters in any case") << "-"
                                                                 << "bēr"
                                                                 << "" << QList<int>({2, 1, 3});
    // A code of blanks around the dash, the mask's empty shape, also counts as no code, and the
    // longer prefix drops key 3.
    QTest::newRow("upper-case prefix") << "      -     "
                                       << "BĒRZIŅ"
                                       << "" << QList<int>({2, 1});
    QTest::newRow("whole code") << "150385-12346"
                                << ""
                                << "" << QList<int>({1});
    // Code prefix "0" matches the codes starting 010190 and 050505, which are keys 2 and 4.
    QTest::newRow("code prefix") << "0"
                                 << ""
                                 << "" << QList<int>({4, 2});
    // All three conditions must hold together, and the first name is matched without case.
    QTest::newRow("all three") << "15"
                               << "Bērz"
                               << "jān" << QList<int>({1});
    QTest::newRow("first name narrows") << "-"
                                        << "bēr"
                                        << "ANNA" << QList<int>({2});
    QTest::newRow("apostrophe") << "-"
                                << "o'k"
                                << "" << QList<int>({6});
    // Only key 7 contains %, and it starts with B, so a literal "%" prefix finds nothing; a
    // wildcard % would have matched every row.
    QTest::newRow("percent matches itself") << "-"
                                            << "%"
                                            << "" << QList<int>();
    // "b%r_" is a literal prefix of key 7's surname once case is ignored.
    QTest::newRow("underscore matches itself") << "-"
                                               << "b%r_"
                                               << "" << QList<int>({7});
    // If _ were the one-character wildcard, "Be_z" would match key 4.
    QTest::newRow("underscore is no wildcard") << "-"
                                               << "Be_z"
                                               << "" << QList<int>();
    // Blanks around the surname are trimmed before matching.
    QTest::newRow("blanks around") << "-"
                                   << "  ozo "
                                   << "" << QList<int>({5});
}

void AddPatientTest::findsByCodeAndSurnamePrefixInAnyCase()
{
    QFETCH(QString, code);
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QList<int>, keys);

    QList<int> found;
    for (const SimilarPatient& p : FindSimilarPatients(m_hdbc.get(), code, last, first))
        found.append(p.Pacid);
    QCOMPARE(found, keys);
}

void AddPatientTest::noConditionAsksNothing()
{
    // The SQL of m_stmt is empty before and after the call, and a mask-only code with blank names
    // returns no rows.
    m_stmt->SetSQL(QString());
    QVERIFY(FindSimilarPatients(m_hdbc.get(), "      -     ", "  ", "").isEmpty());
    QVERIFY(m_stmt->SQL().isEmpty());
}

void AddPatientTest::sexFromFirstName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sex");
    QTest::newRow("Anna") << "Anna" << int(GuessedSex::Female);
    // Names ending in a or e come out female, in any case.
    QTest::newRow("Agate") << "Agate" << int(GuessedSex::Female);
    QTest::newRow("upper case") << "ZANE" << int(GuessedSex::Female);
    // Names ending in s or š come out male, upper case included.
    QTest::newRow("Jānis") << "Jānis" << int(GuessedSex::Male);
    QTest::newRow("Miķelis") << "Miķelis" << int(GuessedSex::Male);
    QTest::newRow("Aleksandrs") << "Aleksandrs" << int(GuessedSex::Male);
    QTest::newRow("Mārtiņš") << "Mārtiņš" << int(GuessedSex::Male);
    QTest::newRow("MĀRTIŅŠ") << "MĀRTIŅŠ" << int(GuessedSex::Male);
    // A name ending in o comes out male too.
    QTest::newRow("Hugo") << "Hugo" << int(GuessedSex::Male);
    // A trailing blank is ignored.
    QTest::newRow("trailing blank") << "Kristaps " << int(GuessedSex::Male);
    // These endings give no guess, and neither does an all-blank name.
    QTest::newRow("Ruth") << "Ruth" << int(GuessedSex::None);
    QTest::newRow("Egil") << "Egil" << int(GuessedSex::None);
    QTest::newRow("empty") << "  " << int(GuessedSex::None);
}

void AddPatientTest::sexFromFirstName()
{
    QFETCH(QString, name);
    QFETCH(int, sex);
    QCOMPARE(int(SexFromFirstName(name)), sex);
}

void AddPatientTest::firstNamesShipBesideTheProgram()
{
    // The program folder is restored straight after the load, before any check can return early.
    const QString saved = ProgramFolder();
    SetProgramFolder(TestSupport::programDir());
    const QStringList names = LoadFirstNames();
    SetProgramFolder(saved);

    // The list must hold at least 300 names, sorted from Ada to Žubīte, with at least 150 guessed
    // each way and no duplicates.
    QVERIFY(names.size() >= 300);
    QCOMPARE(names.first(), QString("Ada"));
    QCOMPARE(names.last(), QString("Žubīte"));
    int female = 0;
    int male = 0;
    for (const QString& name : names) {
        // Each comparison adds as 0 or 1.
        female += SexFromFirstName(name) == GuessedSex::Female;
        male += SexFromFirstName(name) == GuessedSex::Male;
    }
    QVERIFY(female >= 150);
    QVERIFY(male >= 150);
    QStringList unique = names;
    // removeDuplicates returns how many entries it removed, so 0 means every name is unique.
    QCOMPARE(unique.removeDuplicates(), 0);
}

void AddPatientTest::completeCodeOfExistingPatientViewsIt()
{
    TfmDlgAddPatient dialog(*m_hdbc);
    QList<int> shown;
    // The signal carries the key of the existing patient to view.
    QObject::connect(&dialog, &TfmDlgAddPatient::existingPatientChosen, [&](int pacid) { shown.append(pacid); });
    dialog.show();
    dialog.activateWindow();
    // The window must be active for the typed keys to reach the code field.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    dialog.edPCode->setFocus();
    dialog.edPCode->setCursorPosition(0);
    // Eleven digits typed from position 0 fill the input mask, which supplies the dash itself.
    TestSupport::typeText(dialog.edPCode, "01019010001");
    QCOMPARE(dialog.edPCode->displayText(), QString("010190-10001"));

    // The complete valid code searched at once and found Anna Bērziņa.
    QCOMPARE(dialog.asgAdd->rowCount(), 1);
    // Column 0 holds the surname and column 3 the address, and column 4 is hidden.
    QCOMPARE(dialog.asgAdd->item(0, 0)->text(), QString("BĒRZIŅA"));
    QCOMPARE(dialog.asgAdd->item(0, 3)->text(), QString("Cēsis"));
    QVERIFY(dialog.asgAdd->isColumnHidden(4));
    QVERIFY(dialog.btView->isEnabled());
    // With a match shown, View is the default button, so Enter views.
    QVERIFY(dialog.btView->isDefault());

    dialog.btView->click();
    QCOMPARE(shown, QList<int>({2}));
    // Viewing emits the key and then closes the dialog as rejected, not accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void AddPatientTest::addNeedsSurnameFirstNameAndSex()
{
    TfmDlgAddPatient dialog(*m_hdbc);
    // Both buttons start disabled and neither sex is checked.
    QVERIFY(!dialog.btAdd->isEnabled());
    QVERIFY(!dialog.btFind->isEnabled());
    QVERIFY(!dialog.rbSiev->isChecked() && !dialog.rbViir->isChecked());

    dialog.edLast->setText("Kalniņa");
    // A surname alone enables Find but not Add.
    QVERIFY(dialog.btFind->isEnabled());
    QVERIFY(!dialog.btAdd->isEnabled());
    dialog.edFirst->setText("Ruth");
    QVERIFY(!dialog.btAdd->isEnabled()); // no sex guessed from "h"
    dialog.edFirst->setText("Ilze");
    // A first name that guesses female checks the female button, and with a surname that enables
    // Add.
    QVERIFY(dialog.rbSiev->isChecked());
    QVERIFY(dialog.btAdd->isEnabled());
    dialog.edFirst->setText("Egil");
    // A name with no guess clears the earlier choice and disables Add again.
    QVERIFY(!dialog.rbSiev->isChecked() && !dialog.rbViir->isChecked());
    QVERIFY(!dialog.btAdd->isEnabled());
    // Choosing the sex by hand enables Add.
    dialog.rbViir->click();
    QVERIFY(dialog.btAdd->isEnabled());

    // "&Meklēt" without a result: Enter adds.
    dialog.btFind->click();
    // An empty search result leaves View disabled.
    QCOMPARE(dialog.asgAdd->rowCount(), 0);
    QVERIFY(!dialog.btView->isEnabled());
    QVERIFY(dialog.btAdd->isDefault());

    dialog.btAdd->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Last(), QString("Kalniņa"));
    QCOMPARE(dialog.First(), QString("Egil"));
    QVERIFY(dialog.IsMale());
    // An untouched code returns the bare mask text, blanks around the dash.
    QCOMPARE(dialog.PersonalCode(), QString("      -     "));
}

void AddPatientTest::invalidCompleteCodeWarns()
{
    TfmDlgAddPatient dialog(*m_hdbc);
    TestSupport::ScriptedMessages messages;
    // Eleven characters make an incomplete code, so no check runs yet.
    dialog.edPCode->setText("150385-1234");
    QVERIFY(messages.texts().isEmpty()); // incomplete: no warning
    // A complete twelve-character code that fails the check warns once, and the typed text stays.
    dialog.edPCode->setText("150385-12345");
    QCOMPARE(messages.texts(), QStringList({"Nekorekts personas kods."}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    QCOMPARE(dialog.edPCode->displayText(), QString("150385-12345"));
}

ORDIVALE_TEST(AddPatientTest)
#include "tst_addpatient.moc"
