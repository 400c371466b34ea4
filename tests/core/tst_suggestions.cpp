/*
 * Exercises the suggestion helpers that fill combo boxes from record tables, and the named text
 * templates kept in temp_resource. Each test runs against its own CoreDatabase, built from
 * RecordTables plus that test's inserts. Frequent-value queries are checked for order, limit,
 * blank skipping, patient filtering and two-table lists. The template tests walk fill, save, load
 * and delete through one combo. Dialogs are scripted: ScriptedNames answers the name prompt, and
 * ScriptedMessages records message boxes and answers questions in the order given, so each test's
 * expectations depend on the order of its calls.
 */
#include "core/common/Funkc.h"
#include "core/common/InputQuery.h"
#include "support/CoreDatabase.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTest>

using TestSupport::ScriptedMessages;

namespace {

// Schema shared by every test: each test copies this list and appends its own INSERT statements
// before handing it to CoreDatabase. In temp_resource, Type names the kind of template (such as
// temp_checkup or temp_mail), Name is the template's name and Des its text.
const QStringList RecordTables = {
    "CREATE TABLE checkup (Checkid INTEGER PRIMARY KEY, Pacid INTEGER, Diagnosis TEXT, Diagcode TEXT)",
    "CREATE TABLE surgery (Suid INTEGER PRIMARY KEY, Pacid INTEGER, Diagcode TEXT)",
    "CREATE TABLE temp_resource (Type TEXT(20), Name TEXT(50), Des TEXT)",
};

// Answers the name box from a list while it lives; Cancel once the list ends.
class ScriptedNames {
public:
    // Installs the responder for as long as this object lives; the lambda captures this, so the
    // responder has to be removed before the object is destroyed.
    explicit ScriptedNames(QStringList names)
        : m_names(std::move(names))
    {
        SetInputQueryResponder([this](const QString& caption, const QString& prompt, QString& value) {
            // Each call is logged as caption|prompt|value before value is overwritten, so the
            // logged value is the default the caller proposed; tests read asked to see which name
            // each question suggested.
            asked.append(caption + "|" + prompt + "|" + value);
            // An exhausted list answers as Cancel, which is how a test with an empty list checks
            // that cancelling stores nothing.
            if (m_names.isEmpty())
                return false;
            value = m_names.takeFirst();
            return true;
        });
    }
    // An empty function removes the responder so no later prompt reaches a destroyed object.
    ~ScriptedNames() { SetInputQueryResponder({}); }
    QStringList asked;

private:
    QStringList m_names;
};

// Texts of all items in index order, so QCOMPARE can match them against a literal list.
QStringList items(const QComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list.append(combo.itemText(i));
    return list;
}

} // namespace

// QTest runs each private slot as a separate test function, in declaration order.
class SuggestionsTest : public QObject {
    Q_OBJECT
private slots:
    void frequentValuesMostFrequentFirst();
    void frequentValuesLimitSkipsBlanks();
    void frequentValuesOverTwoTables();
    void frequentValuesKeepTheText();
    void frequentValuesBindThePatient();
    void patientDiagnoses();
    void distinctPatientValues();
    void specialities();
    void specialitiesFailure();
    void templatesRoundTrip();
    void saveTemplateRefusesTakenNames();
    void saveTemplateWithEmptyTextAsksNothing();
    void deleteTheLastTemplate();
    void loadTemplateAsksWhenChanged();
    void templateValuesAreBound();
};

void SuggestionsTest::frequentValuesMostFrequentFirst()
{
    // Patient 1 gets Gripa three times, Angīna twice and Bronhīts once; patient 2 adds two more
    // Angīna, so over all patients Angīna leads with 4 against Gripa's 3.
    QStringList rows = RecordTables;
    for (const char* d : {"Gripa", "Angīna", "Gripa", "Bronhīts", "Gripa", "Angīna"})
        rows << QString("INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, '%1')").arg(QString::fromUtf8(d));
    rows << QString::fromUtf8("INSERT INTO checkup (Pacid, Diagnosis) VALUES (2, 'Angīna')")
         << QString::fromUtf8("INSERT INTO checkup (Pacid, Diagnosis) VALUES (2, 'Angīna')");
    CoreDatabase db(rows);
    QVERIFY(db.isValid());

    // The fourth argument is the limit and the fifth the patient, with 0 meaning no limit or no
    // patient filter: over all patients Angīna comes first, while patient 1 alone gives Gripa
    // first.
    QCOMPARE(FrequentValues(db.hdbc(), "checkup", "Diagnosis", 0, 0),
        (QStringList{QString::fromUtf8("Angīna"), "Gripa", QString::fromUtf8("Bronhīts")}));
    QCOMPARE(FrequentValues(db.hdbc(), "checkup", "Diagnosis", 0, 1),
        (QStringList{"Gripa", QString::fromUtf8("Angīna"), QString::fromUtf8("Bronhīts")}));
    // Limit 1 with patient 1 keeps only that patient's top value.
    QCOMPARE(FrequentValues(db.hdbc(), "checkup", "Diagnosis", 1, 1), QStringList{"Gripa"});
}

void SuggestionsTest::frequentValuesLimitSkipsBlanks()
{
    // Twenty values, the n-th stored n times, plus many blanks and NULLs.
    QStringList rows = RecordTables;
    // Stores d1 to d20, each dn stored n times, so d20 ranks first; the 30 NULLs and 30 blank
    // strings would outrank every value if they were counted.
    for (int n = 1; n <= 20; ++n) {
        for (int k = 0; k < n; ++k)
            rows << QString("INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, 'd%1')").arg(n);
    }
    for (int k = 0; k < 30; ++k) {
        rows << "INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, NULL)"
             << "INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, '  ')";
    }
    CoreDatabase db(rows);
    QStringList fifteen;
    // Counting down from 20 to 6 collects the fifteen most frequent names, with d20 first.
    for (int n = 20; n > 5; --n)
        fifteen.append(QString("d%1").arg(n));
    QCOMPARE(FrequentValues(db.hdbc(), "checkup", "Diagnosis", 15, 0), fifteen);
    // Limit 0 returns all 20 real values, which shows blanks and NULLs never enter the list.
    QCOMPARE(FrequentValues(db.hdbc(), "checkup", "Diagnosis", 0, 0).size(), 20);
}

void SuggestionsTest::frequentValuesOverTwoTables()
{
    // For patient 5, checkup gets J06 three times and I10 once, and surgery gets S61 four times
    // and J06 once; patient 6's Z00 has to be dropped by the patient filter.
    QStringList rows = RecordTables;
    for (const char* c : {"J06", "J06", "J06", "I10"})
        rows << QString("INSERT INTO checkup (Pacid, Diagcode) VALUES (5, '%1')").arg(c);
    for (const char* c : {"S61", "S61", "J06", "S61", "S61"})
        rows << QString("INSERT INTO surgery (Pacid, Diagcode) VALUES (5, '%1')").arg(c);
    rows << "INSERT INTO surgery (Pacid, Diagcode) VALUES (6, 'Z00')";
    // Tables and fields are parallel comma lists, the n-th field read from the n-th table; the
    // results are merged by count, so S61 (4) precedes checkup's J06 (3), then I10 (1) and
    // surgery's J06 (1).
    CoreDatabase db(rows);

    // Counted within each table: J06 stands once per table with its own count.
    QCOMPARE(FrequentValues(db.hdbc(), "surgery,checkup", "Diagcode,Diagcode", 0, 5),
        (QStringList{"S61", "J06", "I10", "J06"}));
}

void SuggestionsTest::frequentValuesKeepTheText()
{
    CoreDatabase db(RecordTables);
    db.exec("INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, 'Gripa')");
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem("old item");
    combo.setEditText("typed");
    // Counts currentIndexChanged so the test can show that the refill signals no index change.
    int changes = 0;
    connect(&combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
    // The old item is replaced by the suggestions, the typed edit text survives and no index
    // change is signalled.
    FillFrequentValues(&combo, "checkup", "Diagnosis", 0, 0, db.hdbc());
    QCOMPARE(items(combo), QStringList{"Gripa"});
    QCOMPARE(combo.currentText(), QString("typed"));
    QCOMPARE(changes, 0);
}

void SuggestionsTest::frequentValuesBindThePatient()
{
    CoreDatabase db(RecordTables);
    db.exec("INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, 'Gripa')");
    // A table argument that carries a statement is refused with a warning and an empty list;
    // ignoreMessage keeps the expected warning from failing the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a name"));
    QCOMPARE(FrequentValues(db.hdbc(), "checkup; DROP TABLE checkup", "Diagnosis", 0, 0), QStringList{});
    // The checkup table still answers after the refused call, so nothing in the table argument was
    // executed.
    QCOMPARE(FrequentValues(db.hdbc(), "checkup", "Diagnosis", 0, 1), QStringList{"Gripa"});
}

void SuggestionsTest::patientDiagnoses()
{
    // Patient 3's rows cover a padded code, a duplicate, a missing code, a missing diagnosis and a
    // blank pair; patient 4's row must stay out.
    CoreDatabase db(RecordTables
        + QStringList{"INSERT INTO checkup (Pacid, Diagnosis, Diagcode) VALUES (3, 'Gripa', ' J10 ')",
            "INSERT INTO checkup (Pacid, Diagnosis, Diagcode) VALUES (3, 'Gripa', 'J10')",
            "INSERT INTO checkup (Pacid, Diagnosis, Diagcode) VALUES (3, 'Kontrole', NULL)",
            "INSERT INTO checkup (Pacid, Diagnosis, Diagcode) VALUES (3, NULL, 'Z00')",
            "INSERT INTO checkup (Pacid, Diagnosis, Diagcode) VALUES (3, ' ', ' ')",
            "INSERT INTO checkup (Pacid, Diagnosis, Diagcode) VALUES (4, 'Cits', 'X')"});

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("typed");
    // Each entry reads diagnosis (code) with both parts trimmed. A row without a code shows only
    // the diagnosis, a row without a diagnosis shows only (code), duplicates stay and the blank
    // row is skipped. The unbound combo's edit text is cleared.
    QCOMPARE(FillPatientDiagnoses(&combo, 3, db.hdbc()), false);
    QCOMPARE(items(combo), (QStringList{"Gripa (J10)", "Gripa (J10)", "Kontrole", "(Z00)"}));
    QCOMPARE(combo.currentText(), QString());

    // A combo whose text belongs to a field keeps it.
    QComboBox bound;
    bound.setEditable(true);
    // The DataField property marks the combo as bound to a field, which makes the fill leave its
    // edit text alone.
    bound.setProperty("DataField", "Diagnosis");
    bound.setEditText("from the field");
    FillPatientDiagnoses(&bound, 4, db.hdbc());
    QCOMPARE(items(bound), QStringList{"Cits (X)"});
    QCOMPARE(bound.currentText(), QString("from the field"));
}

void SuggestionsTest::distinctPatientValues()
{
    QStringList rows = RecordTables;
    // Patient 7 has A twice, a padded B, an empty string and C; D belongs to patient 8.
    for (const char* d : {"A", " B ", "A", "", "C"})
        rows << QString("INSERT INTO checkup (Pacid, Diagnosis) VALUES (7, '%1')").arg(d);
    rows << "INSERT INTO checkup (Pacid, Diagnosis) VALUES (8, 'D')";
    CoreDatabase db(rows);
    QComboBox combo;
    QCOMPARE(FillDistinctPatientValues(&combo, "checkup", "Diagnosis", 7, db.hdbc()), false);
    // Values are trimmed, blank ones dropped and repeats merged, which gives A, B, C.
    QCOMPARE(items(combo), (QStringList{"A", "B", "C"}));
}

void SuggestionsTest::specialities()
{
    // Specialities come from a second database file named dati.mdb; B02 is inserted before A01 so
    // the test sees the fill put them in order.
    CoreDatabase dati({"CREATE TABLE specialitates (id INTEGER, kods TEXT, spec TEXT)",
                          "INSERT INTO specialitates VALUES (2, 'B02', 'Pediatrs')",
                          QString::fromUtf8("INSERT INTO specialitates VALUES (1, 'A01', 'Ģimenes ārsts')")},
        "dati.mdb");
    QComboBox combo;
    ScriptedMessages messages;
    FillSpecialities(&combo, dati.hdbc());
    QVERIFY(messages.shown().isEmpty());
    // Column 0 of the combo's model holds the code shown as item text, and column 1 holds the
    // speciality name for the same row.
    QCOMPARE(items(combo), (QStringList{"A01", "B02"}));
    QCOMPARE(combo.model()->index(0, 1).data().toString(), QString::fromUtf8("Ģimenes ārsts"));
    QCOMPARE(combo.model()->index(1, 1).data().toString(), QString("Pediatrs"));
}

void SuggestionsTest::specialitiesFailure()
{
    // A database without the specialities table makes the read fail.
    CoreDatabase dati({"CREATE TABLE other (id INTEGER)"}, "dati.mdb");
    QComboBox combo;
    combo.addItem("kept");
    ScriptedMessages messages;
    FillSpecialities(&combo, dati.hdbc());
    // The failure shows one error message and leaves the combo's existing items untouched.
    QCOMPARE(messages.texts(), QStringList{QString::fromUtf8("Nevar ielasīt specialitātes")});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(items(combo), QStringList{"kept"});
}

void SuggestionsTest::templatesRoundTrip()
{
    CoreDatabase db(RecordTables);
    // A template of another kind must not appear among temp_checkup's names.
    db.exec("INSERT INTO temp_resource VALUES ('temp_lab', 'Other kind', 'x')");
    QComboBox combo;
    // With no names, the fill returns false and selects nothing.
    QCOMPARE(FillTemplateNames(&combo, "temp_checkup", db.hdbc()), false);
    QCOMPARE(combo.currentIndex(), -1);

    ScriptedNames names({"Kontrole"});
    // The name question proposes a default, which ScriptedNames logs; the saved name is added to
    // the combo and selected.
    QVERIFY(SaveTemplate(&combo, "temp_checkup", "Sūdzību nav.\nStāvoklis labs.", db.hdbc()));
    QCOMPARE(names.asked, QStringList{QString::fromUtf8("Ievade|Parauga vārds:|Paraugs1")});
    QCOMPARE(items(combo), QStringList{"Kontrole"});
    QCOMPARE(combo.currentIndex(), 0);

    QComboBox again;
    // A fresh fill that finds names returns true and selects the first one.
    QCOMPARE(FillTemplateNames(&again, "temp_checkup", db.hdbc()), true);
    QCOMPARE(again.currentText(), QString("Kontrole"));
    // With false, the load asks nothing and returns the text stored under the current name; the
    // same name under temp_lab finds no row and gives an empty string.
    QCOMPARE(LoadTemplateText(&again, "temp_checkup", false, db.hdbc()),
        QString::fromUtf8("Sūdzību nav.\nStāvoklis labs."));
    QCOMPARE(LoadTemplateText(&again, "temp_lab", false, db.hdbc()), QString());
}

void SuggestionsTest::saveTemplateRefusesTakenNames()
{
    CoreDatabase db(RecordTables);
    // Paraugs1 is already taken, so the scripted answers try an exact repeat, the same name in
    // capitals, an empty name and finally a free one.
    db.exec("INSERT INTO temp_resource VALUES ('temp_mail', 'Paraugs1', 'first')");
    QComboBox combo;
    FillTemplateNames(&combo, "temp_mail", db.hdbc());

    ScriptedMessages messages;
    ScriptedNames names({"Paraugs1", QString::fromUtf8("PARAUGS1"), "", "Otrs"});
    QVERIFY(SaveTemplate(&combo, "temp_mail", "second", db.hdbc()));
    // Both taken names are refused with a warning that names them, so the check ignores case. The
    // empty name is asked again without any message, which gives four questions for two warnings.
    QCOMPARE(messages.texts(),
        (QStringList{QString::fromUtf8("Paraugs ar nosaukumu \"Paraugs1\" jau eksistē."),
            QString::fromUtf8("Paraugs ar nosaukumu \"PARAUGS1\" jau eksistē.")}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    // Each new question proposes the name last entered.
    QCOMPARE(names.asked.size(), 4);
    QVERIFY(names.asked[1].endsWith("|Paraugs1"));
    QVERIFY(names.asked[2].endsWith("|PARAUGS1"));
    // The saved name is appended after the existing one, the selection stays on index 0, and the
    // stored names come back in the same order.
    QCOMPARE(items(combo), (QStringList{"Paraugs1", "Otrs"}));
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(TemplateNames(db.hdbc(), "temp_mail"), (QStringList{"Paraugs1", "Otrs"}));

    // Cancel stores nothing.
    ScriptedNames cancel({});
    // The empty list answers Cancel at once, and SaveTemplate reports false.
    QVERIFY(!SaveTemplate(&combo, "temp_mail", "third", db.hdbc()));
    QCOMPARE(TemplateNames(db.hdbc(), "temp_mail").size(), 2);
}

void SuggestionsTest::saveTemplateWithEmptyTextAsksNothing()
{
    CoreDatabase db(RecordTables);
    QComboBox combo;
    ScriptedNames names({"Name"});
    // Empty text ends the save before the name question and returns false.
    QVERIFY(!SaveTemplate(&combo, "temp_checkup", QString(), db.hdbc()));
    QVERIFY(names.asked.isEmpty());
    QVERIFY(TemplateNames(db.hdbc(), "temp_checkup").isEmpty());
}

void SuggestionsTest::deleteTheLastTemplate()
{
    CoreDatabase db(RecordTables);
    db.exec("INSERT INTO temp_resource VALUES ('temp_op_rep', 'A', 'a')");
    db.exec("INSERT INTO temp_resource VALUES ('temp_op_rep', 'B', 'b')");
    QComboBox combo;
    FillTemplateNames(&combo, "temp_op_rep", db.hdbc());
    // B is selected, so the first two questions name B.
    combo.setCurrentIndex(1);

    // Answers are consumed in order: No to the first deletion, Yes to the next two.
    ScriptedMessages messages({QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes});
    // No keeps both rows and returns false.
    QVERIFY(!DeleteTemplate(&combo, "temp_op_rep", db.hdbc()));
    QCOMPARE(items(combo).size(), 2);
    // Yes removes B but still returns false because A remains; the combo moves its selection to A.
    QVERIFY(!DeleteTemplate(&combo, "temp_op_rep", db.hdbc()));
    QCOMPARE(items(combo), QStringList{"A"});
    QCOMPARE(combo.currentText(), QString("A"));
    // Deleting the last template is the only case that returns true, and it leaves an empty combo
    // with no index.
    QVERIFY(DeleteTemplate(&combo, "temp_op_rep", db.hdbc()));
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(messages.texts(),
        (QStringList{QString::fromUtf8("Vai vēlaties dzēst paraugu \"B\"?"),
            QString::fromUtf8("Vai vēlaties dzēst paraugu \"B\"?"),
            QString::fromUtf8("Vai vēlaties dzēst paraugu \"A\"?")}));
    QVERIFY(TemplateNames(db.hdbc(), "temp_op_rep").isEmpty());
    // Nothing chosen: nothing asked.
    QVERIFY(!DeleteTemplate(&combo, "temp_op_rep", db.hdbc()));
    // The message count stays at three, so the empty combo raised no question.
    QCOMPARE(messages.shown().size(), 3);
}

void SuggestionsTest::loadTemplateAsksWhenChanged()
{
    CoreDatabase db(RecordTables);
    db.exec("INSERT INTO temp_resource VALUES ('temp_labrez', 'Asins', 'Hb 140')");
    QComboBox combo;
    FillTemplateNames(&combo, "temp_labrez", db.hdbc());
    // Passing true makes LoadTemplateText ask this question before it replaces the text.
    const QString question = QString::fromUtf8("Vai vēlaties nomainīt ievadīto tekstu pret parauga tekstu?\n"
                                               "Visas nesaglabātās izmaiņas tiks zaudētas.");
    ScriptedMessages messages({QMessageBox::No, QMessageBox::Yes});
    // No gives an empty string instead of the template text; Yes gives the text.
    QCOMPARE(LoadTemplateText(&combo, "temp_labrez", true, db.hdbc()), QString());
    QCOMPARE(LoadTemplateText(&combo, "temp_labrez", true, db.hdbc()), QString("Hb 140"));
    // With false no question is shown, as the two logged texts confirm.
    QCOMPARE(LoadTemplateText(&combo, "temp_labrez", false, db.hdbc()), QString("Hb 140"));
    QCOMPARE(messages.texts(), (QStringList{question, question}));

    QComboBox empty;
    // An empty combo returns an empty string without asking.
    QCOMPARE(LoadTemplateText(&empty, "temp_labrez", true, db.hdbc()), QString());
    QCOMPARE(messages.shown().size(), 2);
}

void SuggestionsTest::templateValuesAreBound()
{
    CoreDatabase db(RecordTables);
    // The name and text carry quotes, a semicolon and a DROP statement. Reading them back
    // unchanged, with temp_resource intact, shows the helpers pass them as values rather than as
    // SQL.
    const QString name = "O'Brien'); DROP TABLE temp_resource; --";
    const QString text = "it's ' \" ; text";
    InsertTemplate(db.hdbc(), "temp_mail", name, text);
    QVERIFY(TemplateExists(db.hdbc(), "temp_mail", name));
    QCOMPARE(TemplateText(db.hdbc(), "temp_mail", name), text);
    DeleteTemplateRows(db.hdbc(), "temp_mail", name);
    // TemplateNames still works, so temp_resource survived, and the deleted row is gone.
    QVERIFY(TemplateNames(db.hdbc(), "temp_mail").isEmpty());
}

ORDIVALE_TEST(SuggestionsTest)
#include "tst_suggestions.moc"
