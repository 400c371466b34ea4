/*
 * Tests the diagnosis and procedure classifier dialog against a ReferenceFolder copy of the
 * reference database, made fresh for each test in init along with a new dialog on DM1's HdbcDati
 * connection. The helpers find tree items by code or by name, drive real mouse clicks and double
 * clicks, and read the search grid's first column. showDialog and search drive the dialog the way
 * a user would. Tests compute expected row counts with SQL through the folder. They also change or
 * break the database between shows, which shows what the dialog reads once and what it reads
 * again. Each test checks the Result fields the dialog leaves for its callers and the messages
 * that ScriptedMessages catches.
 */
#include "clinical/classifier/dialogDiagTree.h"
#include "core/data/datamod.h"
#include "support/ReferenceFolder.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using TestSupport::ScriptedMessages;

namespace {

// Error shown when the first read of the trees fails.
const QString LoadFailedText = QStringLiteral("Neizdodas ielasīt diagnožu/manipulāciju klasifikatoru.");
// Error shown when a search statement fails.
const QString SearchFailedText = QStringLiteral("Kļūda meklēšanā.");
// Warning shown when a search finds no rows.
const QString NothingFoundText = QStringLiteral("Nav atrasts kods/diagnoze/manipulācija.");

// Looks only at direct children and matches column 1, the code column. Returns null when no child
// matches.
QTreeWidgetItem* childWithCode(QTreeWidgetItem* parent, const QString& code)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(1) == code)
            return parent->child(i);
    return nullptr;
}

// Matches column 0, the name column, among top-level items only. Returns null when none matches.
QTreeWidgetItem* topWithName(QTreeWidget* tree, const QString& name)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == name)
            return tree->topLevelItem(i);
    return nullptr;
}

void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // Scrolling first keeps the item's rectangle inside the viewport, so the clicks land on the
    // item itself.
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    // A view takes a double click only on the item its first press hit.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void doubleClickRow(QTableWidget* grid, int row)
{
    // Clicks the row's column 1 cell; the row is what counts for the pick, whichever column is
    // hit.
    const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Rows without an item in column 0 are skipped, so the list can be shorter than rowCount.
QStringList gridCodes(const QTableWidget* grid)
{
    QStringList codes;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (const QTableWidgetItem* item = grid->item(row, 0))
            codes.append(item->text());
    return codes;
}

} // namespace

// The classifier dialog over a copy of the shipped reference database: the
// trees read level by level, the picks and what callers read afterwards, and
// the text search.
class DiagTreeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstShowReadsTheTopLevels();
    void expandingReadsOneLevelOnce();
    void failedFirstReadIsTriedAgain();
    void treePicks_data();
    void treePicks();
    void doubleClickOnAGroupOnlyOpensIt();
    void pointsSurviveADiagnosisPick();
    void search_data();
    void search();
    void searchRowsRememberTheirKind();
    void failedSearchKeepsTheGrid();
    void resizingWidensTheNameColumns();
    void everyShowStartsWithDiagnoses();
    void typingAtOnceSearches();
    void searchShowsARowALine();

private:
    void showDialog();
    // By the test data, where indexes cbWhere: 0 searches diagnosis names, 1 diagnosis codes, 2
    // procedure names and 3 procedure codes.
    void search(int where, const QString& text);

    // Made before the dialog and dropped after it, as cleanup orders them.
    std::unique_ptr<ReferenceFolder> m_folder;
    std::unique_ptr<TfmDialogDiagTree> m_dialog;
};

void DiagTreeTest::init()
{
    m_folder = std::make_unique<ReferenceFolder>();
    QVERIFY(m_folder->isValid());
    // The dialog is built only after the reference folder has been checked as valid.
    m_dialog = std::make_unique<TfmDialogDiagTree>(*DM1->HdbcDati);
}

void DiagTreeTest::cleanup()
{
    // The dialog goes first, before the folder whose database it reads.
    m_dialog.reset();
    m_folder.reset();
}

void DiagTreeTest::showDialog()
{
    m_dialog->show();
    // Waits for exposure so that the reading done on showing has happened before any check runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void DiagTreeTest::search(int where, const QString& text)
{
    // The search page is selected first, so the search runs from the page where its results are
    // shown.
    m_dialog->PageControl1->setCurrentWidget(m_dialog->tsSearch);
    m_dialog->cbWhere->setCurrentIndex(where);
    // Clearing before typing replaces any earlier search text instead of appending to it.
    m_dialog->edFind->clear();
    TestSupport::typeText(m_dialog->edFind, text);
    QTest::mouseClick(m_dialog->Button1, Qt::LeftButton);
}

void DiagTreeTest::firstShowReadsTheTopLevels()
{
    ScriptedMessages messages;
    showDialog();
    QCOMPARE(messages.texts(), QStringList());
    // pid = 0 marks a top-level row, so each tree's top level matches that count and the two trees
    // are counted separately.
    QCOMPARE(m_dialog->tlDiag->topLevelItemCount(), m_folder->count("SELECT COUNT(*) FROM diagnozes WHERE pid = 0"));
    QCOMPARE(m_dialog->tlManip->topLevelItemCount(),
        m_folder->count("SELECT COUNT(*) FROM manipulacijas WHERE pid = 0"));
    QTreeWidgetItem* infections = m_dialog->tlDiag->topLevelItem(0);
    QCOMPARE(infections->text(0), QStringLiteral("Dažas infekcijas un parazitāras slimības"));
    QCOMPARE(infections->text(1), QStringLiteral("(A00-B99)"));
    // Only the top level is read: one empty child stands for the rest.
    QCOMPARE(infections->childCount(), 1);
    QCOMPARE(infections->child(0)->text(0), QString());
    QTreeWidgetItem* consultations = m_dialog->tlManip->topLevelItem(0);
    QCOMPARE(consultations->text(0), QStringLiteral("Konsultācijas un apskates"));
    QCOMPARE(consultations->text(1), QString());
    // Only the procedure tree has a third column, the points column.
    QCOMPARE(m_dialog->tlManip->columnCount(), 3);
    QCOMPARE(m_dialog->tlManip->headerItem()->text(2), QStringLiteral("Punkti"));
}

void DiagTreeTest::expandingReadsOneLevelOnce()
{
    showDialog();
    QTreeWidgetItem* breathing = topWithName(m_dialog->tlDiag, QStringLiteral("Elpošanas sistēmas slimības"));
    QVERIFY(breathing);
    breathing->setExpanded(true);
    // The expected child count is taken from the database before the rows are deleted below.
    const int level = m_folder->count("SELECT COUNT(*) FROM diagnozes WHERE pid = 25");
    QCOMPARE(breathing->childCount(), level);
    QTreeWidgetItem* asthma = childWithCode(breathing, "J45");
    QVERIFY(asthma);
    QCOMPARE(asthma->text(0), QStringLiteral("Astma"));
    QCOMPARE(asthma->childCount(), 1); // its sub-codes are not read yet
    QTreeWidgetItem* bronchitis = childWithCode(breathing, "J20.9");
    // J20.9 has no sub-codes, so it gets no placeholder child.
    QCOMPARE(bronchitis->childCount(), 0);

    // Rows gone from the database after the first read: the loaded level
    // is kept, so no second statement reads it.
    m_folder->exec("DELETE FROM diagnozes WHERE pid = 25");
    breathing->setExpanded(false);
    breathing->setExpanded(true);
    QCOMPARE(breathing->childCount(), level);
    asthma->setExpanded(true);
    // Asthma's level was never read, so this first expand still reads it: the placeholder is
    // replaced by 2 children, with J45.9 second.
    QCOMPARE(asthma->childCount(), 2);
    QCOMPARE(asthma->child(1)->text(1), QStringLiteral("J45.9"));
}

void DiagTreeTest::failedFirstReadIsTriedAgain()
{
    // The folder points at a file that does not exist, so the first show's read fails.
    m_folder->pointAt(m_folder->filePath("missing.mdb"));
    {
        ScriptedMessages messages;
        showDialog();
        QCOMPARE(messages.texts(), QStringList{LoadFailedText});
        // The failure is reported as an error rather than a warning.
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    }
    QVERIFY(m_dialog->isVisible()); // the dialog opens all the same
    QCOMPARE(m_dialog->tlDiag->topLevelItemCount(), 0);
    m_dialog->reject();

    // Back on the real file, the next show reads again because nothing was loaded the first time.
    m_folder->pointAt(m_folder->filePath("dati.mdb"));
    {
        ScriptedMessages messages;
        showDialog();
        QCOMPARE(messages.texts(), QStringList());
    }
    const int topLevel = m_dialog->tlDiag->topLevelItemCount();
    QVERIFY(topLevel > 0);
    m_dialog->reject();

    // Once read, a show reads nothing again.
    m_folder->exec("INSERT INTO diagnozes (id, pid, kods, diag) VALUES (900, 0, '(U00-U99)', 'Jauna grupa')");
    showDialog();
    // The top-level count stays as it was, so the newly inserted group is not shown.
    QCOMPARE(m_dialog->tlDiag->topLevelItemCount(), topLevel);
}

void DiagTreeTest::treePicks_data()
{
    QTest::addColumn<bool>("diagnosisTree");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("code"); // empty: the group itself is picked with "Ievietot"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedCode");
    // Only procedure picks set points. For diagnosis rows the preset 99 must survive.
    QTest::addColumn<int>("points");

    QTest::newRow("diagnosis") << true << "Asinsrites sistēmas slimības"
                               << "I83.9"
                               << "Apakšējo ekstremitāšu varikozās vēnas bez čūlas un iekaisuma"
                               << "I83.9" << 0;
    QTest::newRow("procedure") << false << "Izmeklējumi"
                               << "03001"
                               << "Elektrokardiogramma (EKG)"
                               << "03001" << 18;
    QTest::newRow("diagnosis group") << true << "Gremošanas sistēmas slimības"
                                     << ""
                                     << "Gremošanas sistēmas slimības"
                                     << "" << 0;
    QTest::newRow("procedure group") << false << "Vakcinācija"
                                     << ""
                                     << "Vakcinācija"
                                     << "" << 0;
}

void DiagTreeTest::treePicks()
{
    QFETCH(bool, diagnosisTree);
    QFETCH(QString, group);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, expectedCode);
    QFETCH(int, points);

    showDialog();
    // Preset so that a pick which leaves the points alone shows up as 99.
    m_dialog->ResultPoints = 99;
    QTreeWidget* tree = diagnosisTree ? m_dialog->tlDiag : m_dialog->tlManip;
    m_dialog->PageControl1->setCurrentWidget(diagnosisTree ? m_dialog->tsDiag : m_dialog->tsManip);
    QTreeWidgetItem* parent = topWithName(tree, group);
    QVERIFY(parent);
    // An empty code picks the group through the miDiag action instead, because a double click on a
    // group only opens it.
    if (code.isEmpty()) {
        tree->setCurrentItem(parent);
        m_dialog->findChild<QAction*>("miDiag")->trigger();
    } else {
        parent->setExpanded(true);
        QTreeWidgetItem* item = childWithCode(parent, code);
        QVERIFY(item);
        doubleClick(tree, item);
    }
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->IsDiagnosis, diagnosisTree);
    QCOMPARE(m_dialog->ResultName, name);
    QCOMPARE(m_dialog->ResultCode, expectedCode);
    // A diagnosis pick keeps 99, while a procedure pick writes its own points, for example 18 for
    // 03001.
    QCOMPARE(m_dialog->ResultPoints, diagnosisTree ? 99 : points);
}

void DiagTreeTest::doubleClickOnAGroupOnlyOpensIt()
{
    showDialog();
    m_dialog->PageControl1->setCurrentWidget(m_dialog->tsDiag);
    QTreeWidgetItem* group = m_dialog->tlDiag->topLevelItem(0);
    // A double click on a group expands it and leaves the dialog open with no result.
    doubleClick(m_dialog->tlDiag, group);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(group->isExpanded());
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(m_dialog->ResultName, QString());

    // "Ievietot" with nothing selected picks nothing.
    m_dialog->tlDiag->clearSelection();
    m_dialog->findChild<QAction*>("miDiag")->trigger();
    QVERIFY(m_dialog->isVisible());
}

void DiagTreeTest::pointsSurviveADiagnosisPick()
{
    showDialog();
    // The first procedure found by name is picked, and its points, 25, go into ResultPoints.
    search(2, QStringLiteral("abscesa"));
    doubleClickRow(m_dialog->asgDiag, 0);
    QCOMPARE(m_dialog->ResultPoints, 25);
    showDialog();
    // A diagnosis picked by code afterwards leaves ResultPoints at 25 from the earlier procedure
    // pick.
    search(1, QStringLiteral("k29"));
    doubleClickRow(m_dialog->asgDiag, 0);
    QVERIFY(m_dialog->IsDiagnosis);
    QCOMPARE(m_dialog->ResultCode, QStringLiteral("K29.7"));
    QCOMPARE(m_dialog->ResultName, QStringLiteral("Gastrīts, neprecizēts"));
    QCOMPARE(m_dialog->ResultPoints, 25);
}

void DiagTreeTest::search_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("admitted");  // condition over the table of the choice
    QTest::addColumn<QStringList>("first"); // the first codes found, in order

    // Group rows are those whose code starts with '(', such as (A00-B99). Empty text on index 0
    // admits every other diagnosis.
    const QString diagnoses = "SELECT COUNT(*) FROM diagnozes WHERE kods NOT LIKE '(%'";
    QTest::newRow("every diagnosis but the groups") << 0 << "" << diagnoses << QStringList{"A08.4", "A09"};
    QTest::newRow("every procedure with a code")
        << 2 << ""
        << "SELECT COUNT(*) FROM manipulacijas WHERE kods <> ''" << QStringList{"01001", "01002"};
    // Empty text on index 3 lists every procedure row, groups with an empty code included, so an
    // empty code comes first.
    QTest::newRow("every procedure row") << 3 << ""
                                         << "SELECT COUNT(*) FROM manipulacijas" << QStringList{"", "01001"};
    QTest::newRow("Latvian letters, case ignored") << 0 << "ĀDAS ABSC"
                                                   << "SELECT 1" << QStringList{"L02.9"};
    QTest::newRow("small letters find capitals") << 0 << "ģeneralizēta"
                                                 << "SELECT 1" << QStringList{"F41.1"};
    // A fixed SELECT gives the expected count where the condition cannot be written as one query:
    // 4 codes start with J0 once group ranges are left out.
    QTest::newRow("code, group ranges left out") << 1 << "J0"
                                                 << "SELECT 4" << QStringList{"J00", "J02.9"};
    QTest::newRow("procedure name") << 2 << "injekcija"
                                    << "SELECT 2" << QStringList{"02001", "02002"};
    QTest::newRow("procedure code") << 3 << "0203"
                                    << "SELECT 3" << QStringList{"02030", "02031", "02032"};
    // The user's own wildcards keep their LIKE meaning.
    QTest::newRow("a percent sign stands for any text") << 0 << "%" << diagnoses << QStringList{"A08.4", "A09"};
    QTest::newRow("an underscore stands for one character") << 1 << "J_6"
                                                            << "SELECT 1" << QStringList{"J06.9"};
    QTest::newRow("wildcards inside a name") << 0 << "ādas%absc"
                                             << "SELECT 1" << QStringList{"L02.9"};
    // The apostrophe must reach the query as text. It matches nothing, so the nothing-found path
    // runs.
    QTest::newRow("an apostrophe is text") << 0 << "d'a"
                                           << "SELECT 0" << QStringList{};
}

void DiagTreeTest::search()
{
    QFETCH(int, where);
    QFETCH(QString, text);
    QFETCH(QString, admitted);
    QFETCH(QStringList, first);

    showDialog();
    ScriptedMessages messages;
    search(where, text);
    // Runs the admitted condition on the folder's database to get the expected row count.
    const int expected = m_folder->count(admitted);
    const QStringList codes = gridCodes(m_dialog->asgDiag);
    // No rows expected: exactly one warning, and the grid is left empty.
    if (expected == 0) {
        QCOMPARE(messages.texts(), QStringList{NothingFoundText});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
        QCOMPARE(m_dialog->asgDiag->rowCount(), 0);
        QCOMPARE(codes, QStringList());
        return;
    }
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(m_dialog->asgDiag->rowCount(), expected);
    // Only the leading codes are compared, in order. An empty first list compares nothing.
    QCOMPARE(codes.mid(0, first.size()), first);
    // The search grid shows two columns, code and name.
    QCOMPARE(m_dialog->asgDiag->columnCount(), 2);
}

void DiagTreeTest::searchRowsRememberTheirKind()
{
    // A procedure without points is still a procedure.
    m_folder->exec("UPDATE manipulacijas SET punkti = NULL WHERE kods = '02020'");
    showDialog();
    search(3, QStringLiteral("02020"));
    doubleClickRow(m_dialog->asgDiag, 0);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(!m_dialog->IsDiagnosis);
    QCOMPARE(m_dialog->ResultName, QStringLiteral("Ausu skalošana"));
    QCOMPARE(m_dialog->ResultCode, QStringLiteral("02020"));
    // A NULL points value reads as 0, and the row still counts as a procedure.
    QCOMPARE(m_dialog->ResultPoints, 0);

    // The empty row of a search that found nothing picks nothing.
    showDialog();
    {
        ScriptedMessages messages;
        search(0, QStringLiteral("nekas tāds"));
    }
    doubleClickRow(m_dialog->asgDiag, 0);
    // The double click on the empty grid leaves the dialog open and picks nothing.
    QVERIFY(m_dialog->isVisible());
}

void DiagTreeTest::failedSearchKeepsTheGrid()
{
    showDialog();
    search(2, QStringLiteral("injekcija"));
    QCOMPARE(m_dialog->asgDiag->rowCount(), 2);
    // The file holds text but is not a database, so the next search fails to open it.
    QFile broken(m_folder->filePath("broken.mdb"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a database at all");
    broken.close();
    m_folder->pointAt(broken.fileName());
    ScriptedMessages messages;
    search(0, QStringLiteral("astma"));
    QCOMPARE(messages.texts(), QStringList{SearchFailedText});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    // The earlier injekcija results stay in the grid unchanged.
    QCOMPARE(gridCodes(m_dialog->asgDiag), (QStringList{"02001", "02002"}));
}

void DiagTreeTest::resizingWidensTheNameColumns()
{
    showDialog();
    const int diag = m_dialog->tlDiag->columnWidth(0);
    const int manip = m_dialog->tlManip->columnWidth(0);
    const int codes = m_dialog->tlDiag->columnWidth(1);
    // All 100 extra pixels go to the name column of each tree; the code column keeps its width.
    m_dialog->resize(m_dialog->width() + 100, m_dialog->height());
    QCOMPARE(m_dialog->tlDiag->columnWidth(0), diag + 100);
    QCOMPARE(m_dialog->tlManip->columnWidth(0), manip + 100);
    QCOMPARE(m_dialog->tlDiag->columnWidth(1), codes);
    m_dialog->resize(m_dialog->width() - 60, m_dialog->height());
    // Shrinking by 60 after that leaves the name column 40 pixels wider than at first.
    QCOMPARE(m_dialog->tlDiag->columnWidth(0), diag + 40);
}

void DiagTreeTest::everyShowStartsWithDiagnoses()
{
    showDialog();
    search(3, QStringLiteral("0100"));
    const int rows = m_dialog->asgDiag->rowCount();
    m_dialog->PageControl1->setCurrentWidget(m_dialog->tsManip);
    m_dialog->reject();
    showDialog();
    // cbWhere goes back to index 0, diagnosis names, on every show.
    QCOMPARE(m_dialog->cbWhere->currentIndex(), 0);
    // The page, the search text and the grid stay from the last show.
    QCOMPARE(m_dialog->PageControl1->currentWidget(), m_dialog->tsManip);
    QCOMPARE(m_dialog->edFind->text(), QStringLiteral("0100"));
    QCOMPARE(m_dialog->asgDiag->rowCount(), rows);
}

void DiagTreeTest::typingAtOnceSearches()
{
    // Enter searches once: a search that finds nothing says so once.
    const QList<std::tuple<QString, QStringList, QStringList>> searches{{"diab", {"E11.9"}, {}},
        {"depres", {"F32.0"}, {}}, {"zzzz", {}, {NothingFoundText}}};
    for (const auto& [text, codes, said] : searches) {
        ScriptedMessages messages;
        showDialog();
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
        // The keys go to whatever widget has focus when the dialog is shown. The check on edFind
        // then shows that they reached the search field.
        QWidget* typedInto = QApplication::focusWidget();
        QVERIFY(typedInto);
        QTest::keyClicks(typedInto, text);
        QTest::keyClick(typedInto, Qt::Key_Return);
        QCOMPARE(messages.texts(), said);
        // A later show's first key replaces the earlier search's text.
        QCOMPARE(m_dialog->edFind->text(), text);
        QCOMPARE(gridCodes(m_dialog->asgDiag), codes);
        m_dialog->reject();
    }
}

void DiagTreeTest::searchShowsARowALine()
{
    showDialog();
    // Empty text on index 0 fills the grid with every diagnosis that is not a group.
    search(0, QString());
    QTableWidget* grid = m_dialog->asgDiag;
    // More than one row is required, so a row's height can be measured in a full grid.
    QVERIFY(grid->rowCount() > 1);
    // No taller than a line of its text and a little room.
    QVERIFY2(grid->rowHeight(0) <= grid->fontMetrics().height() + 6, qPrintable(QString::number(grid->rowHeight(0))));
}

ORDIVALE_TEST(DiagTreeTest)
#include "tst_diagtree.moc"
