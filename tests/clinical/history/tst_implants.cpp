/*
 * Tests the implants dialog TfmImplants, which OpenImplants raises on the current row of DM1's
 * surgery dataset. init builds the data: one surgery row for the current patient, and five rows
 * for another patient whose Imp_type values fill the dialog's type list. It also keeps that one
 * row's Suid in m_suid and opens setSurgery. Each test drives the modal dialog through
 * OnNextModal, then compares the dataset's fields with the database row read through stored().
 */
#include "clinical/history/dialogImplants.h"
#include "core/data/datamod.h"
#include "support/RecordPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The implants dialog on the current manipulation row: its type list and
// the row it edits without posting.
class ImplantsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedValuesReachTheRowUnposted();
    void countThatIsNoNumberKeepsTheDialogOpen();

private:
    // Reads a column, or any SQL expression over columns, of row m_suid straight from the
    // database, so it shows what has not been posted yet.
    QString stored(const QString& column);
    std::unique_ptr<RecordPractice> m_practice;
    // Suid of the current patient's surgery row; 0 until init reads it.
    int m_suid = 0;
};

void ImplantsTest::init()
{
    m_practice = std::make_unique<RecordPractice>();
    QVERIFY(m_practice->isValid());
    const int other = m_practice->addPatient("Ieva", "Kalna");
    // "Titāna skrūve" is entered three times and its lower-case spelling once. The test expects
    // "Titāna skrūve" first in the list and the lower-case spelling kept as its own entry.
    for (const char* type : {"Titāna skrūve", "Titāna skrūve", "Titāna skrūve", "Keramikas kronis", "titāna skrūve"})
        m_practice->exec("INSERT INTO surgery (Pacid, Dat, Imp_type) VALUES (?, '2023-01-01 00:00:00', ?)",
            {other, QString::fromUtf8(type)});
    // This row is inserted last, so MAX(Suid) below is expected to find it. Its Implant value
    // "Vecais" is what the dialog must show.
    m_practice->exec("INSERT INTO surgery (Pacid, Sunr, Dat, Implant) VALUES (?, 1, '2024-05-02 00:00:00', 'Vecais')",
        {m_practice->Pacid});
    m_suid = m_practice->value("SELECT MAX(Suid) FROM surgery").toInt();
    m_practice->showPatient(m_practice->Pacid);
    DM1->setSurgery->Open();
}

void ImplantsTest::cleanup()
{
    m_practice.reset();
}

QString ImplantsTest::stored(const QString& column)
{
    return m_practice->value(QString("SELECT %1 FROM surgery WHERE Suid = ?").arg(column), {m_suid}).toString();
}

void ImplantsTest::typedValuesReachTheRowUnposted()
{
    QStringList offered;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfmImplants*>(modal);
        QVERIFY(dialog);
        for (int i = 0; i < dialog->cbImpType->count(); ++i)
            offered.append(dialog->cbImpType->itemText(i));
        QCOMPARE(dialog->DBEdit1->text(), QString("Vecais"));
        dialog->DBEdit1->setText("Zobu implants 4.2 mm");
        dialog->DBEdit2->setText("Nav");
        // The typed type matches an entry already in the list.
        dialog->cbImpType->setEditText("Titāna skrūve");
        dialog->DBEdit4->setText("2");
        // The count is still in its edit when the dialog closes.
        dialog->DBEdit4->setFocus();
        dialog->btClose->click();
    });
    OpenImplants(*DM1->dsSurgery, *DM1->Hdbc1, nullptr);
    QVERIFY(ModalActionRan());
    QCOMPARE(offered.value(0), QString("Titāna skrūve"));
    QVERIFY(offered.contains("titāna skrūve"));
    QVERIFY(offered.contains("Keramikas kronis"));
    TOEDataSet* surgery = DM1->setSurgery;
    // Closing leaves the row in edit state. The fields hold the typed values, but the database
    // still has "Vecais" until Post writes them all.
    QCOMPARE(surgery->State(), dsEdit);
    QCOMPARE(surgery->FieldByName("Implant")->AsString(), QString("Zobu implants 4.2 mm"));
    QCOMPARE(surgery->FieldByName("Imp_type")->AsString(), QString("Titāna skrūve"));
    QCOMPARE(surgery->FieldByName("Imp_count")->AsInteger(), 2);
    QCOMPARE(stored("Implant"), QString("Vecais"));
    QVERIFY(surgery->Post());
    QCOMPARE(stored("Implant || '|' || Complications || '|' || Imp_type || '|' || Imp_count"),
        QString("Zobu implants 4.2 mm|Nav|Titāna skrūve|2"));
}

void ImplantsTest::countThatIsNoNumberKeepsTheDialogOpen()
{
    TestSupport::ScriptedMessages messages;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfmImplants*>(modal);
        // "divi" is not a number, so the close is refused with one message and the dialog stays. A
        // numeric count then lets it close.
        dialog->DBEdit4->setText("divi");
        dialog->btClose->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(messages.shown().size(), 1);
        dialog->DBEdit4->setText("3");
        dialog->btClose->click();
        QVERIFY(!dialog->isVisible());
    });
    OpenImplants(*DM1->dsSurgery, *DM1->Hdbc1, nullptr);
    // The count typed second is the one left in the field.
    QCOMPARE(DM1->setSurgery->FieldByName("Imp_count")->AsInteger(), 3);
}

ORDIVALE_TEST(ImplantsTest)
#include "tst_implants.moc"
