/*
 * Tests TDBGrid bound through a TDataSource to a TOEDataSet over a 30-row SQLite patient table,
 * which is built afresh before every test run. init creates the file, connection, data set, source
 * and grid in that order. It binds the grid before opening the set and shows the window, and
 * cleanup destroys everything in reverse. The tests check that the grid's selected row tracks the
 * set's current record both ways: moves of the set drive the selection, and clicks and keys move
 * the record. They also check that refused moves and failed posts leave both where they were, and
 * that header clicks, stored widths and copied cell text behave as described. clickRow and
 * selectedRow are the helpers most tests share.
 */
#include "core/controls/DBGrid.h"
#include "core/controls/GridClipboard.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/db/EODBC.h"
#include "platform/db/TDataSource.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A record grid bound to a patient list on a real SQLite file.
class DBGridTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titlesAndNoEditing();
    void selectionFollowsTheRecord_data();
    void selectionFollowsTheRecord();
    void userMovesTheDataSet_data();
    void userMovesTheDataSet();
    void refusedMoveKeepsTheRecordSelected();
    void failedPostOnMoveGoesToTheErrorHandler();
    void titleClickNamesTheColumn();
    void storedWidthsOutliveReopening();
    void copiedCellsHoldTheFieldText_data();
    void copiedCellsHoldTheFieldText();

private:
    // Clicks the Last column of a zero-based row, scrolling it into view first.
    void clickRow(int row);
    // The one selected row, or -1 if it is ambiguous or disagrees with the current index.
    int selectedRow() const;

    // Released explicitly by cleanup from the grid down to the directory, so each object goes
    // before whatever it refers to.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<THdbc> m_hdbc;
    std::unique_ptr<TOEDataSet> m_set;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TDBGrid> m_grid;
};

void DBGridTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    const QString path = m_dir->filePath("tervix.mdb");
    // The recursive CTE counts i from 1 to 30, and printf('P%02d') turns that into Last values P01
    // to P30. Sorting by Last therefore keeps insertion order, so record n is shown at row n-1.
    QVERIFY(TestSupport::CreateDatabase(path,
        {"CREATE TABLE patient (Pacid INTEGER PRIMARY KEY AUTOINCREMENT, Last VARCHAR(20), First VARCHAR(20))",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)"
            " INSERT INTO patient (Last, First) SELECT printf('P%02d', i), 'Vārds' FROM n"}));
    m_hdbc = std::make_unique<THdbc>();
    m_hdbc->Attributes = {"DBQ=" + path};
    m_set = std::make_unique<TOEDataSet>(m_hdbc.get());
    m_set->TableName = "patient";
    m_set->SetSQL("SELECT p.* FROM patient p ORDER BY p.Last");
    m_source = std::make_unique<TDataSource>(m_set.get());
    m_grid = std::make_unique<TDBGrid>("DBGrid1");
    m_grid->SetColumns({{"Pacid", "ID"}, {"Last", "Uzvārds"}, {"First", "Vārds"}});
    m_grid->resize(400, 300);
    // The grid is bound before Open, so it is already attached when the set opens.
    m_grid->SetDataSource(m_source.get());
    m_set->Open();
    m_grid->show();
    // Waits for the window to be mapped, so that visualRect and synthetic clicks use real
    // geometry.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void DBGridTest::cleanup()
{
    // Reverse of creation order: the grid before its source, the source before the set, the set
    // before the connection, and the connection before the folder holding the file.
    m_grid.reset();
    m_source.reset();
    m_set.reset();
    m_hdbc.reset();
    m_dir.reset();
}

void DBGridTest::clickRow(int row)
{
    const QModelIndex index = m_grid->model()->index(row, 1);
    // Without scrolling, the centre of an off-screen row would fall outside the viewport and the
    // click would miss.
    m_grid->scrollTo(index);
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->visualRect(index).center());
    // Lets the grid and the data set finish reacting to the click before the caller checks them.
    QCoreApplication::processEvents();
}

int DBGridTest::selectedRow() const
{
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    // For example, one selected row 4 with the current index on row 4 gives 4. No selection, two
    // rows, or a current index on another row gives -1, which never equals an expected row.
    return rows.size() == 1 && m_grid->currentIndex().row() == rows.first().row() ? rows.first().row() : -1;
}

void DBGridTest::titlesAndNoEditing()
{
    // SetColumns decides the count and the titles. The three titled columns are all that show, and
    // ColumnField maps a column back to its field.
    QCOMPARE(m_grid->model()->columnCount(), 3);
    QCOMPARE(m_grid->model()->headerData(1, Qt::Horizontal).toString(), QString("Uzvārds"));
    QCOMPARE(m_grid->ColumnField(2), QString("First"));
    QCOMPARE(m_grid->model()->rowCount(), 30);
    QVERIFY(m_grid->DataSetModel());

    const QModelIndex cell = m_grid->model()->index(2, 1);
    // A double-click followed by F2 would normally start editing; the grid must open no editor and
    // must leave the set in browse state.
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->visualRect(cell).center());
    QTest::keyClick(m_grid.get(), Qt::Key_F2);
    QVERIFY(!m_grid->viewport()->findChild<QLineEdit*>());
    QCOMPARE(m_set->State(), dsBrowse);
}

void DBGridTest::selectionFollowsTheRecord_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("row");
    // Expected rows are zero-based. Locate matches "p17" against P17 without regard to case, which
    // is record 17, row 16. Append places the new row at index 30, after the 30 existing ones.
    // Deleting record 1 moves the following record up to row 0.
    QTest::newRow("opened") << "none" << 0;
    QTest::newRow("next") << "next" << 1;
    QTest::newRow("last, scrolled into view") << "last" << 29;
    QTest::newRow("locate") << "locate" << 16;
    QTest::newRow("new row at the end") << "append" << 30;
    QTest::newRow("cancelled new row") << "append cancel" << 0;
    QTest::newRow("deleted row") << "delete" << 0;
    QTest::newRow("reopened") << "reopen" << 0;
}

void DBGridTest::selectionFollowsTheRecord()
{
    QFETCH(QString, move);
    QFETCH(int, row);
    if (move == "next")
        QVERIFY(m_set->Next());
    else if (move == "last")
        QVERIFY(m_set->Last());
    else if (move == "locate")
        QVERIFY(m_set->Locate("Last", "p17", loCaseInsensitive));
    else if (move.startsWith("append"))
        QVERIFY(m_set->Append());
    if (move == "append cancel")
        m_set->Cancel();
    if (move == "delete")
        QVERIFY(m_set->Delete());
    // Last is called first so that reopening visibly resets the position to row 0. While the set
    // is closed, no row may stay selected.
    if (move == "reopen") {
        m_set->Last();
        m_set->Close();
        QCOMPARE(m_grid->selectionModel()->selectedRows().size(), 0);
        m_set->Open();
    }
    QCoreApplication::processEvents();
    QCOMPARE(selectedRow(), row);
    // While inserting, the new row's index is checked against RowCount. Otherwise the one-based
    // RecNo, less one, must equal the row.
    QCOMPARE(m_set->State() == dsInsert ? m_set->RowCount() : m_set->RecNo() - 1, row);
    // The current cell must be at least partly visible; this catches a missing scroll, as for row
    // 29.
    QVERIFY(m_grid->viewport()->rect().intersects(m_grid->visualRect(m_grid->currentIndex())));
}

void DBGridTest::userMovesTheDataSet_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("recNo");
    // recNo is one-based, so a click on record 4 targets row 3. Down from record 1 gives 2, and
    // Ctrl+End gives 30.
    QTest::newRow("click") << "click" << 4;
    QTest::newRow("key down") << "down" << 2;
    QTest::newRow("key end") << "end" << 30;
    QTest::newRow("click while editing posts the edit") << "edit click" << 4;
}

void DBGridTest::userMovesTheDataSet()
{
    QFETCH(QString, input);
    QFETCH(int, recNo);
    // Leaves an unposted change in edit state. Moving by click must post it first, which is
    // checked by returning to browse state and rereading it after First.
    if (input.startsWith("edit")) {
        QVERIFY(m_set->Edit());
        m_set->FieldByName("First")->SetValue("Laura");
    }
    m_grid->setFocus();
    if (input.endsWith("click"))
        clickRow(recNo - 1);
    else if (input == "down")
        QTest::keyClick(m_grid.get(), Qt::Key_Down);
    else
        QTest::keyClick(m_grid.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_set->RecNo(), recNo);
    QCOMPARE(selectedRow(), recNo - 1);
    if (input.startsWith("edit")) {
        QCOMPARE(m_set->State(), dsBrowse);
        QVERIFY(m_set->First());
        QCOMPARE(m_set->FieldByName("First")->AsString(), QString("Laura"));
    }
}

void DBGridTest::refusedMoveKeepsTheRecordSelected()
{
    // Abort in BeforeScroll refuses every move. Neither a click on row 5 nor the Down key may move
    // the record or leave the selection away from row 0.
    m_set->BeforeScroll.Join([](TOEDataSet*) { Abort(); });
    clickRow(5);
    QCOMPARE(m_set->RecNo(), 1);
    QCOMPARE(selectedRow(), 0);
    QTest::keyClick(m_grid.get(), Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(m_set->RecNo(), 1);
    QCOMPARE(selectedRow(), 0);
}

void DBGridTest::failedPostOnMoveGoesToTheErrorHandler()
{
    QStringList errors;
    // The handler rethrows each reported exception and records only EODBC messages. The previous
    // handler is put back before the checks, so a failed check leaves no test handler installed.
    const ApplicationErrorHandler previous = SetApplicationErrorHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const EODBC& e) {
            errors << e.Message;
        }
    });
    QVERIFY(m_set->Edit());
    m_set->FieldByName("First")->SetValue("Laura");
    {
        // Another workstation changes the same patient meanwhile.
        THdbc other;
        // A second connection to the same file changes record 1 (P01) while this connection holds
        // an unposted edit of it. Posting on the move is then expected to fail.
        other.Attributes = m_hdbc->Attributes;
        THstmt stmt(&other);
        stmt.SetSQL("UPDATE patient SET First = 'Ilze' WHERE Last = 'P01'");
        stmt.Execute();
    }
    // Clicking row 3 asks the grid to post before moving.
    clickRow(3);
    SetApplicationErrorHandler(previous);

    // Exactly one error is reported. The set stays in edit state on record 1 with the typed value
    // kept, and the selection stays on row 0.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(m_set->State(), dsEdit);
    QCOMPARE(m_set->RecNo(), 1);
    QCOMPARE(selectedRow(), 0);
    QCOMPARE(m_set->FieldByName("First")->AsString(), QString("Laura"));
}

void DBGridTest::titleClickNamesTheColumn()
{
    QSignalSpy clicked(m_grid.get(), &TDBGrid::titleClicked);
    QHeaderView* header = m_grid->horizontalHeader();
    // The centre of header section 2 in header viewport coordinates: its left edge plus half its
    // width, at half the header's height.
    const QPoint at(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().at(0).toInt(), 2);
    // A title click reports the column only. The current record does not change.
    QCOMPARE(m_set->RecNo(), 1);
}

void DBGridTest::storedWidthsOutliveReopening()
{
    m_set->Close();
    // Widths are keyed by column index and set while the set is closed. Index 5 has no column
    // among the three, yet it must survive the reopens.
    m_grid->SetStoredWidths({{1, 222}, {5, 90}});
    m_set->Open();
    QCOMPARE(m_grid->columnWidth(1), 222);
    // Changing the SQL and opening again reloads in descending order. Row 0 then shows P30, which
    // proves the data really was reloaded while width 222 stayed.
    m_set->SetSQL("SELECT p.* FROM patient p ORDER BY p.Last DESC");
    m_set->Open();
    QCOMPARE(m_grid->columnWidth(1), 222);
    QCOMPARE(m_grid->ColumnWidths().value(5), 90);
    QCOMPARE(m_grid->model()->index(0, 1).data().toString(), QString("P30"));
}

void DBGridTest::copiedCellsHoldTheFieldText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // The same format the scope guard restores after each row.
    const QString listFormat = QStringLiteral("dd.MM.yyyy");
    // Row 0 holds filled values and row 1 holds 0 or NULL. A BIT shows True or False. A DATETIME
    // shows the chosen date format followed by the time with seconds, a DATE shows only the date,
    // and a NULL time copies as empty text.
    QTest::newRow("ticked box") << 0 << "Paid" << listFormat << "True";
    QTest::newRow("empty box") << 1 << "Paid" << listFormat << "False";
    QTest::newRow("time keeps its seconds") << 0 << "Seen" << listFormat << "05.03.2024 10:20:30";
    QTest::newRow("date alone") << 0 << "Visit" << listFormat << "05.03.2024";
    // The date format chosen in the options.
    QTest::newRow("time, year first") << 0 << "Seen"
                                      << "yyyy-MM-dd"
                                      << "2024-03-05 10:20:30";
    QTest::newRow("date alone, month first") << 0 << "Visit"
                                             << "MM/dd/yyyy"
                                             << "03/05/2024";
    QTest::newRow("no time") << 1 << "Seen" << listFormat << "";
    QTest::newRow("text") << 0 << "Note" << listFormat << "galvassāpes";
}

void DBGridTest::copiedCellsHoldTheFieldText()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, format);
    QFETCH(QString, text);
    SetDisplayDateFormat(format);
    // Puts the global display format back even when a QCOMPARE returns early, so later rows and
    // tests start from the default.
    const auto restore = qScopeGuard([] { SetDisplayDateFormat(QStringLiteral("dd.MM.yyyy")); });
    // A second database in the per-run temporary folder, made anew for every data row because init
    // runs before each row.
    const QString path = m_dir->filePath("payments.mdb");
    QVERIFY(TestSupport::CreateDatabase(path,
        {"CREATE TABLE pay (Id INTEGER PRIMARY KEY, Paid BIT, Seen DATETIME, Visit DATE, Note VARCHAR(20))",
            "INSERT INTO pay VALUES (1, 1, '2024-03-05 10:20:30', '2024-03-05', 'galvassāpes')",
            "INSERT INTO pay VALUES (2, 0, NULL, NULL, NULL)"}));
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + path};
    TOEDataSet set(&hdbc);
    set.TableName = "pay";
    set.SetSQL("SELECT * FROM pay ORDER BY Id");
    TDataSource source(&set);
    // Without SetColumns, the grid's columns come from the data set's fields. ColumnOfField looks
    // up the column of the requested field, and the test requires a non-negative result.
    TDBGrid grid("DBGrid2");
    grid.SetDataSource(&source);
    set.Open();
    const int column = grid.DataSetModel()->ColumnOfField(field);
    QVERIFY(column >= 0);
    // GridCellText is the text this cell yields when copied.
    QCOMPARE(GridCellText(grid.model()->index(row, column)), text);
}

ORDIVALE_TEST(DBGridTest)
#include "tst_dbgrid.moc"
