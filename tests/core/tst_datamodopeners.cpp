/*
 * Checks how TDM1 opens the document dialogs and the laboratory order when a document page inserts
 * or edits a row, with no real dialog shown. Each test starts from a fresh PracticeModule holding
 * one patient, opened as the current patient. A test registers its own runner through dm.Openers,
 * then calls Insert or an Edit method on the set that DocumentDataSet returns for the kind. The
 * runner records the isNew flag of every call, so a test can tell whether the dialog would have
 * opened and whether for a new row. Outcomes are checked both in the data set's state and with SQL
 * counts on the database file.
 */
#include "core/data/datamod.h"
#include "platform/db/EODBC.h"
#include "support/PracticeModule.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDialog>
#include <QMessageBox>
#include <QTest>

using TestSupport::ScriptedMessages;

// Registered as a metatype so that TRecordDialog can be a QTest data column.
Q_DECLARE_METATYPE(TRecordDialog)

// The data module opening the document dialogs on the document pages'
// inserts and double clicks, on a practice database from the template.
class DataModuleOpenersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newDocumentRowFollowsTheDialog_data();
    void newDocumentRowFollowsTheDialog();
    void saveAsNewCopyIsLeftToTheOpenDialog_data();
    void saveAsNewCopyIsLeftToTheOpenDialog();
    void couponPreconditions_data();
    void couponPreconditions();
    void editOpenerOnlyOnRows_data();
    void editOpenerOnlyOnRows();
    void laboratoryOrderWritesOneRowPerAnalysis();
    void cancelledLaboratoryOrderAddsNothing();
    void failedLaboratoryRowTakesTheOrderBack();

private:
    std::unique_ptr<PracticeModule> m_practice;
    // The patient created in init, which is the current patient in every test.
    int m_pacid = 0;
};

namespace {

// Pairs each dialog kind with its table; the eleven entries below generate rows for two
// data-driven tests.
struct Document {
    TRecordDialog kind;
    const char* table;
};
const QList<Document> Documents = {{TRecordDialog::Nosutijums, "nosutijums"}, {TRecordDialog::Izraksts, "izraksts"},
    {TRecordDialog::MedIzzina, "medizzina"}, {TRecordDialog::DEAK, "deak"}, {TRecordDialog::Izzina, "izzina"},
    {TRecordDialog::PatoHist, "patohist"}, {TRecordDialog::Uztriepe, "uztriepe"}, {TRecordDialog::Citolog, "citolog"},
    {TRecordDialog::NarkoPsiho, "narkopsiho"}, {TRecordDialog::DNL, "dnl"}, {TRecordDialog::SKTalons, "sktalons"}};

// A dialog as the document dialogs behave: on OK it writes its fields and
// posts the row; the result it ends with is the test's.
RecordDialogRunner dialogEndingWith(TOEDataSet* set, int result, QList<bool>* calls = nullptr)
{
    // The captured set must outlive the runner; calls may be null when the test does not count the
    // openings.
    return [set, result, calls](bool isNew) {
        if (calls)
            calls->append(isNew);
        // Only a new row ending Accepted or Yes is written; edit calls and every other result just
        // return the result, so the data module decides what happens to the row.
        if (isNew && (result == QDialog::Accepted || result == QMessageBox::Yes)) {
            // FindField is used rather than FieldByName because not every document set has a Talnr
            // field.
            if (TField* number = set->FindField("Talnr"))
                number->SetValue("A1");
            // The row belongs to whichever patient setPatient currently stands on.
            set->FieldByName("Pacid")->SetValue(DM1->setPatient->FieldByName("Pacid")->Value());
            set->Post();
        }
        return result;
    };
}

} // namespace

void DataModuleOpenersTest::init()
{
    m_practice = std::make_unique<PracticeModule>();
    m_pacid = m_practice->addPatient("Kalna", "150385-12346", "123456");
    m_practice->openPatients(m_pacid);
}

void DataModuleOpenersTest::cleanup()
{
    // Dropping the module after each test gives the next test a fresh database and data module.
    m_practice.reset();
}

void DataModuleOpenersTest::newDocumentRowFollowsTheDialog_data()
{
    QTest::addColumn<TRecordDialog>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("kept");
    for (const Document& d : Documents) {
        const QString name = d.table;
        // Each of the eleven kinds gets one row that is kept on OK and one that is dropped on
        // cancel.
        QTest::newRow(qPrintable(name + " OK")) << d.kind << name << int(QDialog::Accepted) << true;
        QTest::newRow(qPrintable(name + " cancelled")) << d.kind << name << int(QDialog::Rejected) << false;
    }
    // For these two kinds a Yes result also keeps the new row.
    QTest::newRow("izraksts saved as new") << TRecordDialog::Izraksts << "izraksts" << int(QMessageBox::Yes) << true;
    QTest::newRow("deak saved as new") << TRecordDialog::DEAK << "deak" << int(QMessageBox::Yes) << true;
}

void DataModuleOpenersTest::newDocumentRowFollowsTheDialog()
{
    QFETCH(TRecordDialog, kind);
    QFETCH(QString, table);
    QFETCH(int, result);
    QFETCH(bool, kept);
    TDM1& dm = m_practice->dm();
    TOEDataSet* set = dm.DocumentDataSet(kind);
    set->Open();
    QList<bool> calls;
    dm.Openers.Register(kind, dialogEndingWith(set, result, &calls));

    // Insert reports whether the row survived; the runner is called exactly once for a new row,
    // and the set is back in browse state either way.
    QCOMPARE(set->Insert(), kept);
    QCOMPARE(calls, QList<bool>{true});
    QCOMPARE(set->State(), dsBrowse);
    QCOMPARE(set->RowCount(), kept ? 1 : 0);
    QCOMPARE(set->RecordCount(), kept ? 1 : 0);
    QCOMPARE(m_practice->count(QString("SELECT count(*) FROM %1").arg(table)), kept ? 1 : 0);
}

void DataModuleOpenersTest::saveAsNewCopyIsLeftToTheOpenDialog_data()
{
    QTest::addColumn<TRecordDialog>("kind");
    QTest::newRow("izraksts") << TRecordDialog::Izraksts;
    QTest::newRow("deak") << TRecordDialog::DEAK;
}

void DataModuleOpenersTest::saveAsNewCopyIsLeftToTheOpenDialog()
{
    QFETCH(TRecordDialog, kind);
    TDM1& dm = m_practice->dm();
    TOEDataSet* set = dm.DocumentDataSet(kind);
    set->Open();
    QList<bool> calls;
    dm.Openers.Register(kind, dialogEndingWith(set, QDialog::Rejected, &calls));
    // Binds the global flag that matches the kind; it is reset right after Insert so no later test
    // sees it set.
    bool& active = kind == TRecordDialog::Izraksts ? IzrakstsDialogActive : DEAKDialogActive;
    active = true;
    // While the flag is set, Insert opens no dialog, returns true and leaves the set in insert
    // state for the test to fill and post.
    const bool inserted = set->Insert();
    active = false;

    // No second dialog: the open one fills and posts its copy.
    QVERIFY(inserted);
    QVERIFY(calls.isEmpty());
    QCOMPARE(set->State(), dsInsert);
    set->FieldByName("Pacid")->SetValue(m_pacid);
    QVERIFY(set->Post());
    QCOMPARE(set->RecordCount(), 1);
}

void DataModuleOpenersTest::couponPreconditions_data()
{
    QTest::addColumn<QString>("socsec");
    QTest::addColumn<QString>("addrcode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dialogShown");

    // The refusal texts are byte strings, so they are converted from UTF-8 before comparing.
    const QString code = QString::fromUtf8(CouponCodeRefusedText);
    const QString address = QString::fromUtf8(CouponAddressRefusedText);
    QTest::newRow("six-character territory code") << "150385-12346"
                                                  << "AB12CD" << QString() << true;
    QTest::newRow("territory code 12") << "150385-12346"
                                       << "12" << QString() << true;
    // This personal code differs from the accepted one only in its last digit, yet it is refused
    // with the code message.
    QTest::newRow("invalid personal code") << "150385-12345"
                                           << "123456" << code << false;
    QTest::newRow("no personal code") << ""
                                      << "123456" << code << false;
    QTest::newRow("no territory code") << "150385-12346"
                                       << "" << address << false;
    // An empty or "0" territory code is refused with the address message, while "12" and a
    // six-character code pass.
    QTest::newRow("territory code 0") << "150385-12346"
                                      << "0" << address << false;
}

void DataModuleOpenersTest::couponPreconditions()
{
    QFETCH(QString, socsec);
    QFETCH(QString, addrcode);
    QFETCH(QString, message);
    QFETCH(bool, dialogShown);
    TDM1& dm = m_practice->dm();
    // Empty test values are stored as NULL rather than as empty strings.
    m_practice->exec("UPDATE patient SET Socsec = ?, Addrcode = ? WHERE Pacid = ?",
        {socsec.isEmpty() ? QVariant() : QVariant(socsec), addrcode.isEmpty() ? QVariant() : QVariant(addrcode),
            m_pacid});
    // The patient set is reopened so the data module reads the updated Socsec and Addrcode.
    m_practice->openPatients(m_pacid);
    dm.setSKTalons->Open();
    QList<bool> calls;
    dm.Openers.Register(TRecordDialog::SKTalons, dialogEndingWith(dm.setSKTalons, QDialog::Accepted, &calls));

    ScriptedMessages messages;
    // A refused coupon makes Insert return false without calling the runner, shows one error
    // message and writes no row.
    QCOMPARE(dm.setSKTalons->Insert(), dialogShown);
    QCOMPARE(calls.size(), dialogShown ? 1 : 0);
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QVERIFY(messages.shown().first().icon == AppMessageBox::Icon::Error);
    QCOMPARE(m_practice->count("SELECT count(*) FROM sktalons"), dialogShown ? 1 : 0);
}

void DataModuleOpenersTest::editOpenerOnlyOnRows_data()
{
    QTest::addColumn<TRecordDialog>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("withRow");
    for (const Document& d : Documents) {
        QTest::newRow(qPrintable(QString(d.table) + " with a row")) << d.kind << QString(d.table) << true;
        QTest::newRow(qPrintable(QString(d.table) + " empty")) << d.kind << QString(d.table) << false;
    }
}

void DataModuleOpenersTest::editOpenerOnlyOnRows()
{
    QFETCH(TRecordDialog, kind);
    QFETCH(QString, table);
    QFETCH(bool, withRow);
    TDM1& dm = m_practice->dm();
    if (withRow) {
        // A coupon row also gets Talnr 'A1'; the other tables only need Pacid.
        m_practice->exec(table == "sktalons" ? "INSERT INTO sktalons (Pacid, Talnr) VALUES (?, 'A1')"
                                             : QString("INSERT INTO %1 (Pacid) VALUES (?)").arg(table),
            {m_pacid});
    }
    TOEDataSet* set = dm.DocumentDataSet(kind);
    set->Open();
    QList<bool> calls;
    dm.Openers.Register(kind, dialogEndingWith(set, QDialog::Accepted, &calls));

    // Maps each kind to its Edit method so that one data row can call the matching editor through
    // a member pointer.
    const QMap<TRecordDialog, void (TDM1::*)()> openers = {{TRecordDialog::Nosutijums, &TDM1::EditNosutijums},
        {TRecordDialog::Izraksts, &TDM1::EditIzraksts}, {TRecordDialog::MedIzzina, &TDM1::EditMedIzzina},
        {TRecordDialog::DEAK, &TDM1::EditDEAK}, {TRecordDialog::Izzina, &TDM1::EditIzzina},
        {TRecordDialog::PatoHist, &TDM1::EditPatoHist}, {TRecordDialog::Uztriepe, &TDM1::EditUztriepe},
        {TRecordDialog::Citolog, &TDM1::EditCitolog}, {TRecordDialog::NarkoPsiho, &TDM1::EditNarkoPsiho},
        {TRecordDialog::DNL, &TDM1::EditDNL}, {TRecordDialog::SKTalons, &TDM1::EditSKTalons}};
    (dm.*openers.value(kind))();
    // On a row the editor calls the runner once with isNew false; on an empty set nothing is
    // called.
    QCOMPARE(calls, withRow ? QList<bool>{false} : QList<bool>{});
}

void DataModuleOpenersTest::laboratoryOrderWritesOneRowPerAnalysis()
{
    TDM1& dm = m_practice->dm();
    // Labnr 1 to 4 already exist for the patient, so the order's rows must be numbered from 5.
    for (int n = 1; n <= 4; ++n)
        m_practice->exec("INSERT INTO laboratory (Pacid, Labnr, Analize) VALUES (?, ?, 'agrāk')", {m_pacid, n});
    dm.setLaboratory->Open();
    // Each returned row holds the analysis name first and the price as the fourth entry.
    dm.Openers.RegisterLabOrder([] {
        return std::optional<QList<QStringList>>(QList<QStringList>{{"Hemoglobīns", "", "", "3.50"},
            {"  ", "", "", "9"}, {"Glikoze", "", "", "nav"}, {"Holesterīns", "", "", "4"}});
    });

    // Insert returns false even though rows were written, because the order writes its rows itself
    // and leaves the set browsing. The blank name is skipped, so three rows become Labnr 5, 6 and
    // 7. "3.50" is stored as 3.5 and "nav" as a NULL price, making 4 + 3 = 7 records.
    QVERIFY(!dm.setLaboratory->Insert());
    QCOMPARE(dm.setLaboratory->State(), dsBrowse);
    // The laboratory controls must be enabled again once the order is done.
    QVERIFY(!dm.LaboratoryControlsDisabled());
    QCOMPARE(dm.setLaboratory->RecordCount(), 7);
    THstmt stmt(dm.Hdbc1);
    stmt.SetSQL("SELECT Labnr, Analize, Cena, Dat FROM laboratory WHERE Pacid = ? AND Labnr > 4 ORDER BY Labnr");
    stmt.BindParam(1, m_pacid);
    stmt.Execute();
    QStringList rows;
    while (stmt.Fetch()) {
        rows.append(
            QString("%1 %2 %3")
                .arg(stmt.ColInteger(1))
                .arg(stmt.ColString(2), stmt.ColIsNull(3) ? QString("NULL") : QString::number(stmt.ColDouble(3))));
        QCOMPARE(stmt.ColDate(4), QDate::currentDate());
    }
    QCOMPARE(rows, (QStringList{"5 Hemoglobīns 3.5", "6 Glikoze NULL", "7 Holesterīns 4"}));
    // The data set stands on the last row written.
    QCOMPARE(dm.setLaboratory->FieldByName("Labnr")->AsInteger(), 7);
}

void DataModuleOpenersTest::cancelledLaboratoryOrderAddsNothing()
{
    TDM1& dm = m_practice->dm();
    dm.setLaboratory->Open();
    int shown = 0;
    dm.Openers.RegisterLabOrder([&shown] {
        ++shown;
        // An empty optional is the cancelled order, and nothing is written.
        return std::optional<QList<QStringList>>();
    });
    QVERIFY(!dm.setLaboratory->Insert());
    QCOMPARE(shown, 1);
    QCOMPARE(dm.setLaboratory->State(), dsBrowse);
    QCOMPARE(m_practice->count("SELECT count(*) FROM laboratory"), 0);
}

void DataModuleOpenersTest::failedLaboratoryRowTakesTheOrderBack()
{
    TDM1& dm = m_practice->dm();
    // The trigger aborts only the 'Glikoze' insert, which is the second of the three rows.
    m_practice->exec("CREATE TRIGGER refuse_analysis BEFORE INSERT ON laboratory WHEN NEW.Analize = 'Glikoze' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dm.setLaboratory->Open();
    dm.Openers.RegisterLabOrder([] {
        return std::optional<QList<QStringList>>(QList<QStringList>{{"Hemoglobīns"}, {"Glikoze"}, {"Holesterīns"}});
    });
    // The database error propagates out of Insert, yet the set is still returned to browse state.
    QVERIFY_THROWS_EXCEPTION(EODBC, dm.setLaboratory->Insert());
    QCOMPARE(dm.setLaboratory->State(), dsBrowse);
    QVERIFY(!dm.LaboratoryControlsDisabled());
    // The row written before the refused one is taken back with it, and the
    // page shows what the database holds.
    QCOMPARE(m_practice->count("SELECT count(*) FROM laboratory"), 0);
    // The set is reloaded, so it no longer shows the Hemoglobīns row that was taken back.
    QCOMPARE(dm.setLaboratory->RowCount(), 0);
}

ORDIVALE_TEST(DataModuleOpenersTest)
#include "tst_datamodopeners.moc"
