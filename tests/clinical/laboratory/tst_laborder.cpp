/*
 * Drives the laboratory order dialog against a practice database that RecordPractice sets up fresh
 * for each test. The catalogue tree comes from the stored 'lab_analizes' row of temp_resource, or
 * from the shipped file when there is no such row. Double-clicking an orderable node adds a row to
 * the order grid, and those rows feed the printed sheet, the 'temp_lab' templates and, on save,
 * the laboratory table. Modal dialogs, message boxes and name questions are answered in advance
 * through OnNextModal, ScriptedMessages and the input-query responder. One test reruns a worker in
 * a child process under another locale.
 */
#include "clinical/ClinicalOpeners.h"
#include "clinical/laboratory/LabOrderTable.h"
#include "clinical/laboratory/TreeNodeMove.h"
#include "clinical/laboratory/dialogLab.h"
#include "clinical/laboratory/dialogLabEdit.h"
#include "core/common/InputQuery.h"
#include "core/data/datamod.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/RecordPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTime>
#include <QToolButton>
#include <clocale>
#include <cstdio>

namespace {

// Finds the first node at any depth whose column 0 is exactly this text, or null when none
// matches.
QTreeWidgetItem* labNode(QTreeWidget* tree, const QString& name)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// Takes column c of each row; value() gives an empty string for a row too short to have it.
QStringList labColumn(const QList<QStringList>& rows, int c)
{
    QStringList values;
    for (const QStringList& row : rows)
        values.append(row.value(c));
    return values;
}

QString storedLabCatalogue(RecordPractice& practice)
{
    // Reads the catalogue text that the dialog's save puts into temp_resource.
    return practice.value("SELECT Des FROM temp_resource WHERE Type = 'lab_analizes'").toString();
}

QString shippedLabCatalogueText()
{
    QFile file(QDir(TestSupport::programDir()).filePath("lab_analizes.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The dialog as the opener shows it: constructed, then on screen.
std::unique_ptr<TfmDialogLab> openLabDialog()
{
    // show() rather than exec() leaves the dialog non-modal, so the test can drive it and close it
    // by dropping the pointer.
    auto dialog = std::make_unique<TfmDialogLab>(*DM1->Hdbc1, *DM1->setPatient);
    dialog->show();
    return dialog;
}

void pickAnalysis(TfmDialogLab& dialog, const QString& name)
{
    QTreeWidgetItem* node = labNode(dialog.tlLab, name);
    // A failing QVERIFY2 returns only from this helper, but the failure is still recorded for the
    // calling test.
    QVERIFY2(node, qPrintable(name));
    // The catalogue's own double-click signal, as the mouse gives it.
    emit dialog.tlLab->itemDoubleClicked(node, 0);
}

// The program on a machine whose locale the test sets (the worker's
// environment): the order of two analyses, its sheet printed to the PDF
// named; writes the machine's locale and the grid's prices.
int labOrderOnThisMachine(const QStringList& arguments)
{
    RecordPractice practice;
    // The exit code tells the parent test which step failed: 2 means no practice, 3 means a
    // missing node and 0 means a full run.
    if (!practice.isValid())
        return 2;
    auto dialog = openLabDialog();
    for (const char* name : {"Eritrocītu grimšanas ātrums (EGĀ)", "Pilna asins aina"}) {
        QTreeWidgetItem* node = labNode(dialog->tlLab, QString::fromUtf8(name));
        if (!node)
            return 3;
        emit dialog->tlLab->itemDoubleClicked(node, 0);
    }
    // The PDF target is set before the print click so that the sheet lands in the file the parent
    // test reads.
    PrintToPdf(arguments.value(0));
    dialog->btPrint->click();
    const QStringList prices = labColumn(dialog->asgLab->DataRows(), TLabOrderTable::ColPrice);
    // The first line is the C library's current locale, read with a null setlocale query. The
    // second is the grid's price column joined by ';', which is how the parent test splits it.
    std::printf("%s\n%s\n", std::setlocale(LC_ALL, nullptr), qPrintable(prices.join(u';')));
    return 0;
}

} // namespace

// The name given here is the one the parent test passes to TestSupport::startWorker.
ORDIVALE_TEST_WORKER("labOrderOnThisMachine", labOrderOnThisMachine)

// The laboratory order dialog on a real practice database: its catalogue
// tree read, edited, moved, stored and reset; picks into the order grid;
// sample hours; templates; the printed sheet; and the rows the data
// module writes after "&Saglabāt".
class LabOrderTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultCatalogueSavedAndReopened();
    void storedLabCatalogueWithTooDeepLineShowsWhatParsed();
    void resetToDefaultDeletesTheStoredRow();
    void editedNodeTakesTypedParts_data();
    void editedNodeTakesTypedParts();
    void addedNodesGoWhereAsked();
    void nodeWithoutAmpersandAddsNothing();
    void firstPickFillsEmptyRowLaterPicksAppend();
    void gridKeys();
    void dropPlaces_data();
    void dropPlaces();
    void dropOntoOwnDescendantChangesNothing();
    void sampleHours();
    void emptyGridSavesNoTemplate();
    void templateSavedAndTakenAfterTheQuestion();
    void damagedTemplateShowsWhatParsed();
    void clearedNameIsNeitherPrintedSummedNorOrdered();
    void pricesShownAndPrintedTheLatvianWay();
    void pricesTheLatvianWayOnAnyMachine_data();
    void pricesTheLatvianWayOnAnyMachine();
    void cancelledOrderWritesNothing();

private:
    // Made in init and dropped in cleanup, so no stored catalogue, template or order carries over
    // from one test to the next.
    std::unique_ptr<RecordPractice> m_practice;
};

void LabOrderTest::init()
{
    m_practice = std::make_unique<RecordPractice>();
    QVERIFY(m_practice->isValid());
}

void LabOrderTest::cleanup()
{
    // Clears the input-query answer so that a responder set by one test cannot answer another
    // test's question.
    SetInputQueryResponder({});
    m_practice.reset();
}

void LabOrderTest::defaultCatalogueSavedAndReopened()
{
    QList<TLabCatalogueLine> shown;
    {
        auto dialog = openLabDialog();
        // With no stored catalogue row, the shipped catalogue is shown: 24 groups and 284 lines.
        QCOMPARE(dialog->tlLab->topLevelItemCount(), 24);
        QCOMPARE(dialog->tlLab->topLevelItem(0)->text(0), QString("Hematoloģija"));
        QVERIFY(!dialog->pmiLabSave->isEnabled());
        shown = dialog->CatalogueLines();
        QCOMPARE(shown.size(), 284);
        // Any change of the tree allows the save.
        dialog->tlLab->setCurrentItem(labNode(dialog->tlLab, "Lipīdi"));
        TestSupport::ScriptedMessages messages;
        // ScriptedMessages takes the delete's confirmation. The delete enables Save, and
        // ShowCatalogue then puts back the lines read before it, so the saved text is the
        // untouched catalogue.
        dialog->pmiLabDelete->trigger();
        QVERIFY(dialog->pmiLabSave->isEnabled());
        dialog->ShowCatalogue(shown);
        dialog->pmiLabSave->trigger();
        QCOMPARE(messages.texts(), QStringList{"Izmaiņas saglabātas."});
        QVERIFY(!dialog->pmiLabSave->isEnabled());
    }
    // Saving an unchanged catalogue stores exactly the shipped file's text.
    QCOMPARE(storedLabCatalogue(*m_practice), shippedLabCatalogueText());
    auto reopened = openLabDialog();
    QCOMPARE(reopened->CatalogueLines(), shown);
    // After the round trip through the database, the level-2 analysis still hangs under its
    // sub-group heading, and the save left a single row.
    QCOMPARE(labNode(reopened->tlLab, "Imūnfiksācija serumā")->parent()->text(0), QString("Paraproteīns serumā"));
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM temp_resource WHERE Type = 'lab_analizes'"), 1);
}

void LabOrderTest::storedLabCatalogueWithTooDeepLineShowsWhatParsed()
{
    const QString damaged = "Grupa\r\n\tGlikoze&3713&F&0.30\r\n\t\t\tPar dziļu&1&S&1.00\r\n\tVēl&2&S&1.00\r\n";
    // A stored row replaces the shipped catalogue. Its third line sits at level 3 right after a
    // level-1 line.
    m_practice->exec("INSERT INTO temp_resource (Type, Des) VALUES ('lab_analizes', ?)", {damaged});
    TestSupport::ScriptedMessages messages;
    auto dialog = openLabDialog();
    // Only the lines above the bad one are shown, so "Vēl" after it is dropped as well.
    QCOMPARE(dialog->CatalogueLines(), (QList<TLabCatalogueLine>{{0, "Grupa"}, {1, "Glikoze&3713&F&0.30"}}));
    QCOMPARE(messages.shown().size(), 1);
    // The single message names the line as "3. rinda" and quotes its text.
    QVERIFY(messages.texts().first().contains("3. rinda"));
    QVERIFY(messages.texts().first().contains("Par dziļu"));
    dialog->reject();
    // Closing without saving leaves the damaged row as it was stored.
    QCOMPARE(storedLabCatalogue(*m_practice), damaged);
}

void LabOrderTest::resetToDefaultDeletesTheStoredRow()
{
    m_practice->exec("INSERT INTO temp_resource (Type, Des) VALUES ('lab_analizes', ?)", {QString("Mana grupa\r\n")});
    auto dialog = openLabDialog();
    QCOMPARE(dialog->tlLab->topLevelItemCount(), 1);
    {
        // Answering No keeps the stored row.
        TestSupport::ScriptedMessages messages({QMessageBox::No});
        dialog->pmiLabDefault->trigger();
        QCOMPARE(m_practice->count("SELECT COUNT(*) FROM temp_resource WHERE Type = 'lab_analizes'"), 1);
    }
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    dialog->pmiLabDefault->trigger();
    // Yes brings the question and then a second message, and the stored row is deleted.
    QCOMPARE(messages.texts().size(), 2);
    QVERIFY(messages.texts().last().startsWith("Ielādēti dati pēc noklusēšanas"));
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM temp_resource WHERE Type = 'lab_analizes'"), 0);
    // The tree on screen stays; the default comes with the next opening.
    QCOMPARE(dialog->tlLab->topLevelItemCount(), 1);
    // A new dialog reads the shipped catalogue again; it is a temporary, destroyed at the end of
    // the statement.
    QCOMPARE(openLabDialog()->tlLab->topLevelItemCount(), 24);
}

void LabOrderTest::editedNodeTakesTypedParts_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("text");
    // The typed price: "2.5" is stored with two decimals, while non-numeric or negative input is
    // stored as 0.00.
    QTest::newRow("dot") << "2.5"
                         << "Glikoze tukšā dūšā&3713&F&2.50";
    QTest::newRow("no number") << "bez maksas"
                               << "Glikoze tukšā dūšā&3713&F&0.00";
    QTest::newRow("negative") << "-1"
                              << "Glikoze tukšā dūšā&3713&F&0.00";
}

void LabOrderTest::editedNodeTakesTypedParts()
{
    QFETCH(QString, price);
    QFETCH(QString, text);
    auto dialog = openLabDialog();
    QTreeWidgetItem* node = labNode(dialog->tlLab, "Glikoze");
    dialog->tlLab->setCurrentItem(node);
    QString shownPrice;
    // Runs once the edit dialog opens modally. It records the price as shown, types a name with a
    // trailing blank and the row's price, and confirms.
    OnNextModal([&](QWidget* modal) {
        auto* edit = qobject_cast<TfmDlgLabEdit*>(modal);
        QVERIFY(edit);
        QCOMPARE(edit->edNosaukums->text(), QString("Glikoze"));
        shownPrice = edit->edCena->text();
        edit->edNosaukums->setText("Glikoze tukšā dūšā ");
        edit->edCena->setText(price);
        edit->btOK->click();
    });
    // The popup handler runs first, as it does when the menu opens, and only then must the edit
    // item be enabled.
    dialog->pmLabPopup();
    QVERIFY(dialog->pmiLabEdit->isEnabled());
    dialog->pmiLabEdit->trigger();
    QVERIFY(ModalActionRan());
    // The edit box shows the stored "0.30" with a comma.
    QCOMPARE(shownPrice, QString("0,30"));
    // The node's UserRole holds the whole '&' text, while column 0 shows the trimmed name.
    QCOMPARE(node->data(0, Qt::UserRole).toString(), text);
    QCOMPARE(node->text(0), QString("Glikoze tukšā dūšā"));
    QVERIFY(dialog->pmiLabSave->isEnabled());
}

void LabOrderTest::addedNodesGoWhereAsked()
{
    auto dialog = openLabDialog();
    // Answers the next edit dialog with a name and the number 9000, leaving colour and price as
    // the dialog fills them.
    const auto addNamed = [&](QAction* item, const QString& name) {
        OnNextModal([name](QWidget* modal) {
            auto* edit = qobject_cast<TfmDlgLabEdit*>(modal);
            QVERIFY(edit);
            edit->edNosaukums->setText(name);
            edit->edNumurs->setText("9000");
            edit->btOK->click();
        });
        item->trigger();
        QVERIFY(ModalActionRan());
    };
    dialog->tlLab->setCurrentItem(labNode(dialog->tlLab, "Antioksidanti"));
    addNamed(dialog->pmiLabAddChild, "Selēns");
    QTreeWidgetItem* added = labNode(dialog->tlLab, "Selēns");
    QCOMPARE(added->parent()->text(0), QString("Antioksidanti"));
    // Antioksidanti has 2 analyses, so the child is added last, at index 2, and becomes the
    // current node.
    QCOMPARE(added->parent()->indexOfChild(added), 2);
    QCOMPARE(dialog->tlLab->currentItem(), added);
    // Add with Selēns current puts a sibling into the same group, and the empty colour and 0.00
    // price appear in its node text.
    addNamed(dialog->pmiLabAdd, "Koenzīms Q10");
    QTreeWidgetItem* sibling = labNode(dialog->tlLab, "Koenzīms Q10");
    QCOMPARE(sibling->parent()->text(0), QString("Antioksidanti"));
    QCOMPARE(sibling->data(0, Qt::UserRole).toString(), QString("Koenzīms Q10&9000&&0.00"));
    // A typed "&" would split the node into other parts: refused, the
    // dialog stays open.
    dialog->tlLab->setCurrentItem(nullptr);
    TestSupport::ScriptedMessages messages;
    OnNextModal([](QWidget* modal) {
        auto* edit = qobject_cast<TfmDlgLabEdit*>(modal);
        edit->edNosaukums->setText("A & B");
        edit->btOK->click();
        // The OK click must leave the edit dialog open, while a single message is shown.
        QVERIFY(edit->isVisible());
    });
    dialog->pmiLabAdd->trigger();
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(!labNode(dialog->tlLab, "A & B"));
}

void LabOrderTest::nodeWithoutAmpersandAddsNothing()
{
    auto dialog = openLabDialog();
    pickAnalysis(*dialog, "A/B jūtības noteikšana");
    pickAnalysis(*dialog, "Spermas un iztriepju izmeklēšana");
    // Neither a node without '&' nor a group heading adds a row.
    QVERIFY(dialog->asgLab->IsEmptyGrid());
}

void LabOrderTest::firstPickFillsEmptyRowLaterPicksAppend()
{
    auto dialog = openLabDialog();
    QCOMPARE(dialog->asgLab->rowCount(), 1);
    pickAnalysis(*dialog, "Pilna asins aina");
    // The first pick fills the grid's one empty row instead of adding a second.
    QCOMPARE(dialog->asgLab->rowCount(), 1);
    pickAnalysis(*dialog, "Timola prove");
    pickAnalysis(*dialog, "Pilna asins aina");
    const QList<QStringList> rows = dialog->asgLab->DataRows();
    // Picks append in order, a repeat included. Prices show with a comma and a missing price as
    // 0,00, and the cursor moves to column 0 of the new row.
    QCOMPARE(rows,
        (QList<QStringList>{{"Pilna asins aina", "3640", "V", "1,45"}, {"Timola prove", "3664", "S", "0,00"},
            {"Pilna asins aina", "3640", "V", "1,45"}}));
    QCOMPARE(dialog->asgLab->currentRow(), 2);
    QCOMPARE(dialog->asgLab->currentColumn(), 0);
}

void LabOrderTest::gridKeys()
{
    auto dialog = openLabDialog();
    TLabOrderTable* grid = dialog->asgLab;
    pickAnalysis(*dialog, "Hemoglobīns");
    grid->setFocus();
    grid->setCurrentCell(0, 3);
    // Return in the last column adds a row and moves to its column 0; Return elsewhere moves one
    // column right.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), 0);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentColumn(), 1);
    grid->setCurrentCell(0, 0);
    // Delete removes the current row while more than one row exists, leaving the new empty row.
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(labColumn(grid->DataRows(), 0), QStringList{""});
    pickAnalysis(*dialog, "Glikoze");
    grid->setCurrentCell(0, 2);
    QTest::keyClick(grid, Qt::Key_Delete);
    // The only row is cleared, not removed.
    QCOMPARE(grid->rowCount(), 1);
    QVERIFY(grid->IsEmptyGrid());
}

void LabOrderTest::dropPlaces_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("index");
    // Where the drop lands relative to the Triglicerīdi row under Lipīdi: on the row, on its
    // indent, or on blank space below all rows.
    QTest::newRow("on a node: its last child") << "node"
                                               << "Lipīdi" << 8;
    QTest::newRow("on a node's indent: before it") << "indent"
                                                   << "Lipīdi" << 2;
    QTest::newRow("on empty space: last at the top") << "empty"
                                                     << "" << 24;
}

void LabOrderTest::dropPlaces()
{
    QFETCH(QString, place);
    QFETCH(QString, parent);
    QFETCH(int, index);
    auto dialog = openLabDialog();
    dialog->resize(900, 700);
    TMovableTree* tree = dialog->tlLab;
    QTreeWidgetItem* lipids = labNode(tree, "Lipīdi");
    lipids->setExpanded(true);
    QTreeWidgetItem* target = labNode(tree, "Triglicerīdi");
    QTreeWidgetItem* moved = labNode(tree, "Hemoglobīns");
    tree->setCurrentItem(moved);
    tree->scrollToItem(target);
    QPoint pos;
    if (place == "empty") {
        tree->collapseAll();
        // With every group collapsed, the pixels just above the viewport's bottom edge hit no row.
        pos = QPoint(20, tree->viewport()->height() - 2);
    } else {
        const QRect row = tree->visualItemRect(target);
        const int textLeft = row.left(); // the rect begins after the indent
        // 20 pixels right of that start falls on the text, and 5 pixels left of it falls in the
        // indent.
        pos = place == "node" ? QPoint(textLeft + 20, row.center().y()) : QPoint(textLeft - 5, row.center().y());
    }
    QSignalSpy moves(tree, &TMovableTree::nodeMoved);
    QVERIFY(tree->DropSelectedAt(pos));
    QCOMPARE(moves.count(), 1);
    QVERIFY(dialog->pmiLabSave->isEnabled());
    if (place == "node") {
        // Dropped on a node, Hemoglobīns becomes its child, at index 0 because Triglicerīdi had no
        // children.
        QCOMPARE(moved->parent()->text(0), QString("Triglicerīdi"));
        QCOMPARE(moved->parent()->indexOfChild(moved), 0);
    } else if (parent.isEmpty()) {
        QVERIFY(!moved->parent());
        QCOMPARE(tree->indexOfTopLevelItem(moved), index);
    } else {
        QCOMPARE(moved->parent()->text(0), parent);
        QCOMPARE(moved->parent()->indexOfChild(moved), 3);
        QCOMPARE(moved->parent()->child(4)->text(0), QString("Triglicerīdi"));
    }
    // Whichever place is used, Hematoloģija keeps 11 of its 12 analyses.
    QCOMPARE(labNode(tree, "Hematoloģija")->childCount(), 11);
}

void LabOrderTest::dropOntoOwnDescendantChangesNothing()
{
    auto dialog = openLabDialog();
    TMovableTree* tree = dialog->tlLab;
    const QList<TLabCatalogueLine> before = dialog->CatalogueLines();
    QTreeWidgetItem* proteins = labNode(tree, "Olbaltumvielas");
    QTreeWidgetItem* subGroup = labNode(tree, "Paraproteīns serumā");
    QTreeWidgetItem* leaf = labNode(tree, "Imūnfiksācija serumā");
    // MoveTreeNode returns false for each of these: a group into its own sub-group, onto an
    // analysis inside it, a node onto itself, and the Nowhere place.
    QVERIFY(!MoveTreeNode(tree, proteins, subGroup, TTreeDropPlace::OnNode));
    QVERIFY(!MoveTreeNode(tree, proteins, leaf, TTreeDropPlace::OnIndent));
    QVERIFY(!MoveTreeNode(tree, subGroup, subGroup, TTreeDropPlace::OnNode));
    QVERIFY(!MoveTreeNode(tree, leaf, subGroup, TTreeDropPlace::Nowhere));
    // Through the tree's own drop: a sub-node of the moved one under the mouse.
    proteins->setExpanded(true);
    tree->setCurrentItem(proteins);
    tree->scrollToItem(subGroup);
    const QRect rect = tree->visualItemRect(subGroup);
    // A point near the right end of the sub-group row is refused while its parent group is the one
    // selected.
    QVERIFY(!tree->DropSelectedAt(QPoint(rect.right() - 5, rect.center().y())));
    QCOMPARE(dialog->CatalogueLines(), before);
    // Refused moves leave the catalogue as it was and do not enable Save.
    QVERIFY(!dialog->pmiLabSave->isEnabled());
}

void LabOrderTest::sampleHours()
{
    auto dialog = openLabDialog();
    QLineEdit* hour = dialog->edHour[0];
    // The first sample date starts unticked on today's date, with its hour box disabled.
    QVERIFY(!dialog->dtp[0]->Checked());
    QCOMPARE(dialog->dtp[0]->Date(), QDate::currentDate());
    QVERIFY(!hour->isEnabled());
    dialog->dtp[0]->setChecked(true);
    QVERIFY(hour->isEnabled());
    const QString now = QString::number(QTime::currentTime().hour());
    // Ticking the date enables the box and fills in the current hour.
    QCOMPARE(hour->text(), now);
    hour->setText("8:05");
    emit hour->editingFinished();
    QCOMPARE(hour->text(), QString("8"));
    hour->setText("pēc pusdienām");
    emit hour->editingFinished();
    // Text with no hour falls back to the current hour, just as "8:05" above was cut to 8.
    QCOMPARE(hour->text(), now);
    // Another date keeps the hour; unticking empties it.
    hour->setText("9");
    dialog->dtp[0]->setDate(QDate::currentDate().addDays(-1));
    QCOMPARE(hour->text(), QString("9"));
    dialog->dtp[0]->setChecked(false);
    QVERIFY(!hour->isEnabled());
    QCOMPARE(hour->text(), QString());
}

void LabOrderTest::emptyGridSavesNoTemplate()
{
    int asked = 0;
    SetInputQueryResponder([&asked](const QString&, const QString&, QString&) {
        ++asked;
        return true;
    });
    auto dialog = openLabDialog();
    QVERIFY(!dialog->sbLabTempGet->isEnabled());
    // With an empty grid, no name is asked for and no template is stored.
    dialog->sbLabTempAdd->click();
    QCOMPARE(asked, 0);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM temp_resource WHERE Type = 'temp_lab'"), 0);
    QVERIFY(!dialog->sbLabTempGet->isEnabled());
}

void LabOrderTest::templateSavedAndTakenAfterTheQuestion()
{
    SetInputQueryResponder([](const QString&, const QString&, QString& value) {
        // Every name question is answered with this name and confirmed.
        value = "Gada pārbaude";
        return true;
    });
    auto dialog = openLabDialog();
    pickAnalysis(*dialog, "Pilna asins aina");
    pickAnalysis(*dialog, "Kopējais holesterīns");
    const QList<QStringList> ordered = dialog->asgLab->DataRows();
    dialog->sbLabTempAdd->click();
    QVERIFY(dialog->sbLabTempGet->isEnabled());
    QVERIFY(dialog->sbLabTempDel->isEnabled());
    QCOMPARE(m_practice->value("SELECT Name FROM temp_resource WHERE Type = 'temp_lab'").toString(),
        QString("Gada pārbaude"));

    // A later order starts from the template once the user agrees.
    auto later = openLabDialog();
    // A new dialog shows the stored template in its list.
    QCOMPARE(later->cbLabTemp->currentText(), QString("Gada pārbaude"));
    pickAnalysis(*later, "Glikoze");
    {
        TestSupport::ScriptedMessages messages({QMessageBox::No});
        // Answering No keeps the grid, with only the Glikoze picked in this dialog.
        later->sbLabTempGet->click();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(labColumn(later->asgLab->DataRows(), 0), QStringList{"Glikoze"});
    }
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    later->sbLabTempGet->click();
    QCOMPARE(messages.texts(),
        QStringList{"Vai vēlaties nomainīt ievadīto tekstu pret parauga tekstu?\n"
                    "Visas nesaglabātās izmaiņas tiks zaudētas."});
    // Yes replaces the grid with exactly the rows that were saved.
    QCOMPARE(later->asgLab->DataRows(), ordered);
    // Even an empty grid asks first.
    later->asgLab->SetCells(EmptyGridCells(4, 2));
    later->sbLabTempGet->click();
    // This messages object counts only the boxes shown since it was made, so 2 means this click
    // asked again.
    QCOMPARE(messages.shown().size(), 2);

    // The last template deleted: nothing left to take or delete.
    messages.answerNext(QMessageBox::Yes);
    // The delete is confirmed with Yes, and with no template left both buttons are disabled.
    later->sbLabTempDel->click();
    QVERIFY(!later->sbLabTempGet->isEnabled());
    QVERIFY(!later->sbLabTempDel->isEnabled());
}

void LabOrderTest::damagedTemplateShowsWhatParsed()
{
    m_practice->exec("INSERT INTO temp_resource (Type, Name, Des) VALUES ('temp_lab', 'Bojāts', ?), "
                     "('temp_lab', 'Nelasāms', 'nav režģis')",
        {QString("4,4\r\n0,1,Glikoze\r\n3,1,0.30\r\n0,9,Ārpus režģa\r\n0,2,Vairs nenolasīts\r\n")});
    auto dialog = openLabDialog();
    pickAnalysis(*dialog, "Hemoglobīns");
    dialog->cbLabTemp->setCurrentText("Bojāts");
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    dialog->sbLabTempGet->click();
    QCOMPARE(messages.shown().size(), 2);
    QVERIFY(messages.texts().last().contains("4."));
    // Stream rows 1 to 3 come back: "Glikoze" and its raw "0.30" are kept, and the cell after the
    // bad line is lost.
    QCOMPARE(dialog->asgLab->DataRows(),
        (QList<QStringList>{{"Glikoze", "", "", "0.30"}, {"", "", "", ""}, {"", "", "", ""}}));
    // A text of which nothing can be read leaves the grid as it was.
    dialog->cbLabTemp->setCurrentText("Nelasāms");
    messages.answerNext(QMessageBox::Yes);
    dialog->sbLabTempGet->click();
    // Again a question and an error are shown, but the grid stays as the broken template left it.
    QCOMPARE(messages.shown().size(), 4);
    QCOMPARE(labColumn(dialog->asgLab->DataRows(), 0), (QStringList{"Glikoze", "", ""}));
}

void LabOrderTest::clearedNameIsNeitherPrintedSummedNorOrdered()
{
    // With the openers registered, Insert on the laboratory set opens the order dialog modally.
    RegisterClinicalOpeners(*DM1);
    DM1->setLaboratory->Open();
    // An earlier order is numbered 4, so the new rows get numbers 5 and 6.
    m_practice->exec("INSERT INTO laboratory (Pacid, Labnr, Analize) VALUES (?, 4, 'agrāk')", {m_practice->Pacid});
    const QString pdf = m_practice->path("analizes.pdf");
    PrintToPdf(pdf);
    // A checkup gives the diagnosis list an entry to choose.
    m_practice->exec("INSERT INTO checkup (Pacid, Dat, Diagnosis, Diagcode) VALUES (?, '2024-03-01 00:00:00', "
                     "'Akūts bronhīts', 'J20.9')",
        {m_practice->Pacid});
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfmDialogLab*>(modal);
        QVERIFY(dialog);
        pickAnalysis(*dialog, "Pilna asins aina");
        pickAnalysis(*dialog, "C reaktīvais olbaltums (CRO)");
        pickAnalysis(*dialog, "Kopējais holesterīns");
        // The user clears the second name by hand, keeping its price.
        dialog->asgLab->item(1, 0)->setText("  ");
        dialog->dtp[0]->setChecked(true);
        dialog->edHour[0]->setText("8");
        dialog->edInsurance->setEditText("Valsts");
        dialog->cbDiag->setCurrentIndex(dialog->cbDiag->findText("Akūts bronhīts (J20.9)"));
        QVERIFY(dialog->cbDiag->currentIndex() >= 0);
        dialog->btPrint->click();
        // Printing leaves the dialog open so that the save can follow.
        QVERIFY(dialog->isVisible());
        dialog->btSave->click();
    });
    // Insert returns false even though the dialog's save writes the order rows.
    QVERIFY(!DM1->setLaboratory->Insert());
    QVERIFY(ModalActionRan());

    const QStringList lines = TestSupport::pdfLines(pdf);
    const QString all = lines.join('\n');
    QVERIFY2(all.contains("Pilna asins aina"), qPrintable(all));
    QVERIFY(all.contains("Kopējais holesterīns"));
    QVERIFY(!all.contains("C reaktīvais"));
    // The cleared row's 1,20 is neither printed nor summed: 1,45 + 0,35 = 1,80.
    QVERIFY(!all.contains("1,20"));
    const QString sumLine = lines.filter("Summa:").value(0);
    QVERIFY2(sumLine.endsWith("1,80"), qPrintable(sumLine));
    QVERIFY(all.contains("LABORATORISKO IZMEKLĒJUMU PIEPRASĪJUMS"));
    QVERIFY(all.contains("Jānis Bērziņš"));
    QVERIFY(all.contains("Akūts bronhīts (J20.9)"));
    // The ticked first sample date prints as today's date in dd.MM.yyyy.
    QVERIFY(lines.filter("Asinis analīzei ņemtas").value(0).contains(QDate::currentDate().toString("dd.MM.yyyy")));

    // The earlier row plus two new ones: the cleared row is not stored, and prices are stored with
    // a dot.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM laboratory WHERE Pacid = ?", {m_practice->Pacid}), 3);
    QCOMPARE(m_practice
                 ->value("SELECT group_concat(Labnr || ' ' || Analize || ' ' || Cena, '; ') FROM "
                         "(SELECT * FROM laboratory WHERE Labnr > 4 ORDER BY Labnr)")
                 .toString(),
        QString("5 Pilna asins aina 1.45; 6 Kopējais holesterīns 0.35"));
}

void LabOrderTest::pricesShownAndPrintedTheLatvianWay()
{
    // The test programs run under the C locale: a machine not set to Latvian.
    QVERIFY(!QByteArray(std::setlocale(LC_ALL, nullptr)).startsWith("lv"));
    auto dialog = openLabDialog();
    // The tree's price column shows a comma too.
    QCOMPARE(labNode(dialog->tlLab, "Eritrocītu grimšanas ātrums (EGĀ)")->text(3), QString("0,40"));
    pickAnalysis(*dialog, "Eritrocītu grimšanas ātrums (EGĀ)");
    pickAnalysis(*dialog, "Pilna asins aina");
    QCOMPARE(labColumn(dialog->asgLab->DataRows(), TLabOrderTable::ColPrice), (QStringList{"0,40", "1,45"}));

    const QString pdf = m_practice->path("analizes.pdf");
    PrintToPdf(pdf);
    dialog->btPrint->click();
    const QStringList lines = TestSupport::pdfLines(pdf);
    const QString all = lines.join('\n');
    QVERIFY2(lines.filter("Eritrocītu grimšanas").value(0).endsWith("0,40"), qPrintable(all));
    QVERIFY2(lines.filter("Pilna asins aina").value(0).endsWith("1,45"), qPrintable(all));
    // The sum is 0,40 + 1,45 = 1,85.
    QVERIFY2(lines.filter("Summa:").value(0).endsWith("Summa: 1,85"), qPrintable(all));
}

void LabOrderTest::pricesTheLatvianWayOnAnyMachine_data()
{
    QTest::addColumn<QString>("machine");
    // The locale the C library took from the machine; one the machine does
    // not have leaves it at the C locale.
    QTest::addColumn<QString>("libraryLocale");
    QTest::newRow("C") << "C.UTF-8"
                       << "C.UTF-8";
    QTest::newRow("en_US") << "en_US.UTF-8"
                           << "en_US.UTF-8";
    QTest::newRow("de_DE, not installed") << "de_DE.UTF-8"
                                          << "C";
}

void LabOrderTest::pricesTheLatvianWayOnAnyMachine()
{
    QFETCH(QString, machine);
    QFETCH(QString, libraryLocale);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child process starts with this locale in both LC_ALL and LANG.
    environment.insert("LC_ALL", machine);
    environment.insert("LANG", machine);
    QProcess program;
    program.setProcessEnvironment(environment);
    const QString pdf = m_practice->path("analizes.pdf");
    TestSupport::startWorker(program, "labOrderOnThisMachine", {pdf});
    // The child is given up to 60 seconds to finish.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    const QStringList written = QString::fromUtf8(program.readAllStandardOutput()).split('\n');
    // The child really ran under the expected C library locale, yet its prices still use decimal
    // commas.
    QCOMPARE(written.value(0), libraryLocale);
    QCOMPARE(written.value(1), QString("0,40;1,45"));
    const QStringList lines = TestSupport::pdfLines(pdf);
    QVERIFY2(lines.filter("Eritrocītu grimšanas").value(0).endsWith("0,40"), qPrintable(lines.join('\n')));
    QVERIFY2(lines.filter("Summa:").value(0).endsWith("Summa: 1,85"), qPrintable(lines.join('\n')));
}

void LabOrderTest::cancelledOrderWritesNothing()
{
    RegisterClinicalOpeners(*DM1);
    DM1->setLaboratory->Open();
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfmDialogLab*>(modal);
        QVERIFY(dialog);
        pickAnalysis(*dialog, "Glikoze");
        dialog->btCancel->click();
    });
    // Insert returns false because the dialog closed through Cancel without saving.
    QVERIFY(!DM1->setLaboratory->Insert());
    QVERIFY(ModalActionRan());
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM laboratory"), 0);
    QCOMPARE(DM1->setLaboratory->State(), dsBrowse);
}

// The moc output included after this line supplies the Q_OBJECT code for a class declared in a
// .cpp file.
ORDIVALE_TEST(LabOrderTest)
#include "tst_laborder.moc"
