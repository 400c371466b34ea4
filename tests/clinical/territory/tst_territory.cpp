/*
 * Tests the territory code dialog against the reference database and a practice patient. The
 * dialog's tree loads one level at a time, and LevelsRead counts the reads. OK, or a double click,
 * puts the chosen code into the patient dataset and leaves the row in edit mode. Only Post writes
 * the code to the database. Each test gets a fresh RecordPractice from init, with the patient's
 * code set to '010000' and the patient shown, and cleanup drops it.
 */
#include "clinical/territory/dialogTeritorijuKodi.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "support/RecordPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// With a null parent it lists the top-level items; otherwise it lists parent's direct children,
// always the column-0 text in tree order.
QStringList territoryNames(const QTreeWidgetItem* parent, const QTreeWidget* tree)
{
    QStringList names;
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        names.append((parent ? parent->child(i) : tree->topLevelItem(i))->text(0));
    return names;
}

QTreeWidgetItem* territoryNode(QTreeWidget* tree, const QString& name)
{
    // Matches the name column at any depth. value(0) gives null when no item matches.
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.value(0);
}

QString storedAddressCode(RecordPractice& practice)
{
    // Reads the stored row rather than the dataset, so it tells a posted change from one that is
    // only in edit.
    return practice.value("SELECT Addrcode FROM patient WHERE Pacid = ?", {practice.Pacid}).toString();
}

} // namespace

// The territory tree read level by level from the reference database, and
// the patient's address code it writes.
class TerritoryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void topLevelInIdOrder();
    void eachLevelIsReadOnce();
    void okWritesTheCodeAndLeavesTheRowEditing_data();
    void okWritesTheCodeAndLeavesTheRowEditing();
    void okWithoutARowAndCancelWriteNothing();
    void codeTakenWholeFromItsColumn_data();
    void codeTakenWholeFromItsColumn();
    void unreadableClassifierIsReported();

private:
    std::unique_ptr<RecordPractice> m_practice;
};

void TerritoryTest::init()
{
    m_practice = std::make_unique<RecordPractice>();
    QVERIFY(m_practice->isValid());
    // A known starting code lets each test tell the dialog's write apart from the stored value,
    // which must stay '010000' until Post.
    m_practice->exec("UPDATE patient SET Addrcode = '010000' WHERE Pacid = ?", {m_practice->Pacid});
    // Shown after the update, so the dataset's Addrcode field starts at '010000'.
    m_practice->showPatient(m_practice->Pacid);
}

void TerritoryTest::cleanup()
{
    m_practice.reset();
}

void TerritoryTest::topLevelInIdOrder()
{
    TfmDlgTeritorijuKodi dialog(*DM1->HdbcDati, *DM1->setPatient);
    dialog.show();
    QTreeWidget* tree = dialog.tlTeritor;
    QCOMPARE(territoryNames(nullptr, tree),
        (QStringList{"Rīga", "Daugavpils", "Jelgava", "Jūrmala", "Liepāja", "Cēsu rajons", "Rīgas rajons",
            "Talsu rajons"}));
    // Index 5 is "Cēsu rajons" in the list above. Its code column holds 420000, the code that the
    // double-click case expects.
    QCOMPARE(tree->topLevelItem(5)->text(1), QString("420000"));
    // A territory with sub-territories can be opened; one without cannot.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(1)->childCount(), 0);
    QCOMPARE(tree->headerItem()->text(0), QString("Teritorija"));
    QCOMPARE(tree->headerItem()->text(1), QString("Kods"));
    // Showing the dialog reads only the top level.
    QCOMPARE(dialog.LevelsRead, 1);
}

void TerritoryTest::eachLevelIsReadOnce()
{
    TfmDlgTeritorijuKodi dialog(*DM1->HdbcDati, *DM1->setPatient);
    dialog.show();
    QTreeWidget* tree = dialog.tlTeritor;
    QTreeWidgetItem* district = territoryNode(tree, "Rīgas rajons");
    // The first expansion reads the district's level, which raises LevelsRead from 1 to 2.
    tree->expandItem(district);
    QCOMPARE(territoryNames(district, tree),
        (QStringList{"Ķekavas novads", "Olaines pagasts", "Salaspils", "Stopiņu pagasts"}));
    QCOMPARE(dialog.LevelsRead, 2);
    tree->collapseItem(district);
    tree->expandItem(district);
    // Collapsing and expanding again reuses the loaded children, so the count stays at 2.
    QCOMPARE(dialog.LevelsRead, 2);
    QTreeWidgetItem* county = territoryNode(tree, "Ķekavas novads");
    tree->expandItem(county);
    QCOMPARE(territoryNames(county, tree), (QStringList{"Baldone", "Ķekavas pagasts"}));
    QCOMPARE(dialog.LevelsRead, 3);
    // Reading the county's level adds nothing to the district's own four children.
    QCOMPARE(district->childCount(), 4);
}

void TerritoryTest::okWritesTheCodeAndLeavesTheRowEditing_data()
{
    QTest::addColumn<QString>("territory");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("code");
    // The parish sits under Cēsu rajons. The second row shows that a group row with children also
    // yields its own code when double clicked.
    QTest::newRow("a parish, OK") << "Priekuļu pagasts" << false << "420284";
    QTest::newRow("a group row, double click") << "Cēsu rajons" << true << "420000";
}

void TerritoryTest::okWritesTheCodeAndLeavesTheRowEditing()
{
    QFETCH(QString, territory);
    QFETCH(bool, doubleClick);
    QFETCH(QString, code);
    TfmDlgTeritorijuKodi dialog(*DM1->HdbcDati, *DM1->setPatient);
    dialog.show();
    QTreeWidget* tree = dialog.tlTeritor;
    // Expanding Cēsu rajons reads its level, so its parishes exist and can be found.
    tree->expandItem(territoryNode(tree, "Cēsu rajons"));
    QTreeWidgetItem* node = territoryNode(tree, territory);
    tree->setCurrentItem(node);
    if (doubleClick) {
        // The node is scrolled into view so its rectangle lies inside the viewport. A single click
        // makes it current before the double click.
        tree->scrollToItem(node);
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    } else {
        dialog.btOK->click();
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QCOMPARE(DM1->setPatient->FieldByName("Addrcode")->AsString(), code);
    // The dialog edits the dataset only. The stored value is unchanged until the Post below.
    QCOMPARE(storedAddressCode(*m_practice), QString("010000"));
    QVERIFY(DM1->setPatient->Post());
    QCOMPARE(storedAddressCode(*m_practice), code);
}

void TerritoryTest::okWithoutARowAndCancelWriteNothing()
{
    {
        TfmDlgTeritorijuKodi dialog(*DM1->HdbcDati, *DM1->setPatient);
        dialog.show();
        // With no current item, OK still accepts the dialog but never puts the row into edit mode.
        dialog.tlTeritor->clearSelection();
        dialog.tlTeritor->setCurrentItem(nullptr);
        dialog.btOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(DM1->setPatient->State(), dsBrowse);
    }
    TfmDlgTeritorijuKodi dialog(*DM1->HdbcDati, *DM1->setPatient);
    dialog.show();
    dialog.tlTeritor->setCurrentItem(territoryNode(dialog.tlTeritor, "Liepāja"));
    // Cancel rejects the dialog and leaves both the state and the field as they were, even with a
    // row selected.
    dialog.btCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QCOMPARE(DM1->setPatient->FieldByName("Addrcode")->AsString(), QString("010000"));
}

void TerritoryTest::codeTakenWholeFromItsColumn_data()
{
    QTest::addColumn<QString>("territory");
    QTest::addColumn<QString>("code");
    // The names carry "&" once and twice. The last code is four digits with a leading zero. Each
    // must reach the code column, the child lookup and the patient field unchanged.
    QTest::newRow("a name with \"&\"") << "Sēlija & Co"
                                       << "12";
    QTest::newRow("a name with two") << "Sēļi & Zemgaļi & Co"
                                     << "420299";
    QTest::newRow("a short code stored as it is") << "Jaunciems"
                                                  << "0142";
}

void TerritoryTest::codeTakenWholeFromItsColumn()
{
    QFETCH(QString, territory);
    QFETCH(QString, code);
    // A group with a child, so that the level below it is read back by the
    // key at the end of the node's text.
    Sql::Exec(DM1->HdbcDati, "INSERT INTO pagasti (id, pid, teritorija, kods) VALUES (9001, 0, :name, :code)",
        {{"name", territory}, {"code", code}});
    Sql::Exec(DM1->HdbcDati, "INSERT INTO pagasti (id, pid, teritorija, kods) VALUES (9002, 9001, 'Ciems', '429901')");
    TfmDlgTeritorijuKodi dialog(*DM1->HdbcDati, *DM1->setPatient);
    dialog.show();
    QTreeWidget* tree = dialog.tlTeritor;
    QTreeWidgetItem* node = territoryNode(tree, territory);
    QVERIFY(node);
    QCOMPARE(node->text(1), code);
    tree->expandItem(node);
    QCOMPARE(territoryNames(node, tree), QStringList{"Ciems"});
    tree->setCurrentItem(node);
    dialog.btOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(DM1->setPatient->FieldByName("Addrcode")->AsString(), code);
    QVERIFY(DM1->setPatient->Post());
    QCOMPARE(storedAddressCode(*m_practice), code);
}

void TerritoryTest::unreadableClassifierIsReported()
{
    // Points the reference connection at a file named nav.mdb in the practice folder, which the
    // test expects to be unreadable. ScriptedMessages then records the box the dialog shows.
    DM1->HdbcDati->Attributes = {"DBQ=" + m_practice->path("nav.mdb")};
    TestSupport::ScriptedMessages messages;
    TfmDlgTeritorijuKodi dialog(*DM1->HdbcDati, *DM1->setPatient);
    dialog.show();
    QCOMPARE(messages.texts(), QStringList{"Neizdodas ielasīt teritoriālo klasifikatoru."});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(dialog.tlTeritor->topLevelItemCount(), 0);
    // After the error, the dialog still opens with an empty tree instead of closing.
    QVERIFY(dialog.isVisible());
}

ORDIVALE_TEST(TerritoryTest)
#include "tst_territory.moc"
