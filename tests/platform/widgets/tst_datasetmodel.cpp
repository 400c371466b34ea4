/*
 * Tests TDataSetModel, the item model over a TOEDataSet reached through a TDataSource, against
 * real SQLite files made by PatientFile. The cases cover how values of each field type become
 * display text, how columns and titles are chosen, and that large results are read in blocks as
 * the view scrolls. They also check that edits, inserts, cancels, posts, deletes, refreshes and
 * reopens reach the model as dataChanged or modelReset. The last case shows that the model hears
 * only the data set its source currently holds.
 */
#include "platform/db/EODBC.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/TDataSetModel.h"
#include "support/PatientFile.h"
#include "testsupport/TestRegistry.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Row one fills every column, while row two leaves most of them NULL with Insured 0, so the same
// columns can be checked filled and empty. The note holds a real line break.
const QStringList Rows{
    "INSERT INTO patient (Last, First, Sex, Dat, Visit, Insured, Kind, Debt, Weight, Note) VALUES"
    " ('Āboliņš', 'Jānis', 'vīr', '1985-03-15 00:00:00', '2024-05-02 09:05:00', 1, 2, 12.5, 71.25, 'rinda 1\nrinda 2'),"
    " ('Ozola', NULL, 'siev', NULL, NULL, 0, NULL, NULL, NULL, NULL)"};

// The two patients of Rows in an editable list, open, shown by a model.
struct PatientList {
    // Members are built in declaration order: the file, then the set on its connection, then the
    // source on the set, then the model. The model is bound to the source before Open.
    PatientList()
        : file(Rows)
        , set(file.hdbc())
        , source(&set)
    {
        set.TableName = "patient";
        set.SetSQL("SELECT * FROM patient ORDER BY Pacid");
        model.setDataSource(&source);
        // With no file, the set stays closed, and each test stops at its QVERIFY on isValid.
        if (file.isValid())
            set.Open();
    }
    PatientFile file;
    TOEDataSet set;
    TDataSource source;
    TDataSetModel model;
};

} // namespace

// The grid model over record data sets on real SQLite files.
class DataSetModelTest : public QObject {
    Q_OBJECT
private slots:
    void displayText_data();
    void displayText();
    void cellsOfEveryFieldKind_data();
    void cellsOfEveryFieldKind();
    void columnsAndTitles();
    void everyFieldWhenNoColumnsAreGiven();
    void firstScreenReadsOnlyABlock();
    void editShowsTheBufferAndCancelRestores();
    void postedEditReachesTheView();
    void insertShowsARowUntilPostedOrCancelled();
    void deleteAndReopenReset();
    void followsTheSourcesDataSet();
};

// Text of the form yyyy-mm-dd hh:mm:ss shows as day.month.year, with hours and minutes only when
// the time is not midnight, even in an untyped text column. A bare yyyy-mm-dd string is left as
// typed, and text that is no date stays as stored.
void DataSetModelTest::displayText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("stored date") << QVariant("2024-01-31 00:00:00") << int(ftDateTime) << "31.01.2024";
    QTest::newRow("stored date-time, no seconds shown")
        << QVariant("2024-01-31 08:07:59") << int(ftDateTime) << "31.01.2024 08:07";
    QTest::newRow("Qt date") << QVariant(QDate(2023, 12, 1)) << int(ftString) << "01.12.2023";
    QTest::newRow("NULL date") << QVariant() << int(ftDateTime) << "";
    QTest::newRow("NULL text") << QVariant(QMetaType(QMetaType::QString)) << int(ftString) << "";
    QTest::newRow("stored date in a query without types")
        << QVariant("2024-01-31 00:00:00") << int(ftString) << "31.01.2024";
    QTest::newRow("date-like text typed by a user") << QVariant("2024-01-31") << int(ftString) << "2024-01-31";
    QTest::newRow("not a date stays as stored") << QVariant("vakar") << int(ftDateTime) << "vakar";
    // Decimals use a comma, and currency shows two places: 12.5 gives 12,50.
    QTest::newRow("currency to the cent") << QVariant(12.5) << int(ftCurrency) << "12,50";
    // 0.1 + 0.2 is 0.30000000000000004 as a double, yet it shows as 0,3, without the trailing
    // rounding digits.
    QTest::newRow("float keeps its digits") << QVariant(0.1 + 0.2) << int(ftFloat) << "0,3";
    QTest::newRow("integer") << QVariant(qint64(1234567)) << int(ftInteger) << "1234567";
    QTest::newRow("Latvian text") << QVariant("Ķēniņš") << int(ftString) << "Ķēniņš";
    // A boolean has no text; it shows through the check-state role tested in
    // cellsOfEveryFieldKind.
    QTest::newRow("boolean shows as a check only") << QVariant(1) << int(ftBoolean) << "";
}

void DataSetModelTest::displayText()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(TDataSetModel::DisplayText(value, TFieldType(type)), text);
}

void DataSetModelTest::cellsOfEveryFieldKind_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("check");
    QTest::newRow("text") << 0 << "Last"
                          << "Āboliņš" << QVariant();
    QTest::newRow("date") << 0 << "Dat"
                          << "15.03.1985" << QVariant();
    QTest::newRow("date-time") << 0 << "Visit"
                               << "02.05.2024 09:05" << QVariant();
    QTest::newRow("currency") << 0 << "Debt"
                              << "12,50" << QVariant();
    QTest::newRow("small integer") << 0 << "Kind"
                                   << "2" << QVariant();
    QTest::newRow("memo keeps its lines") << 0 << "Note"
                                          << "rinda 1\nrinda 2" << QVariant();
    QTest::newRow("boolean on") << 0 << "Insured"
                                << "" << QVariant(int(Qt::Checked));
    QTest::newRow("boolean off") << 1 << "Insured"
                                 << "" << QVariant(int(Qt::Unchecked));
    QTest::newRow("NULL text") << 1 << "First"
                               << "" << QVariant();
    QTest::newRow("NULL date") << 1 << "Dat"
                               << "" << QVariant();
    QTest::newRow("NULL currency") << 1 << "Debt"
                                   << "" << QVariant();
}

void DataSetModelTest::cellsOfEveryFieldKind()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QVariant, check);

    PatientList list;
    QVERIFY(list.file.isValid());
    TDataSetModel& model = list.model;

    // The cell is found by field name, not position, so the column order of SELECT * does not
    // matter.
    const QModelIndex cell = model.index(row, model.ColumnOfField(field));
    QVERIFY(cell.isValid());
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), text);
    const QVariant state = cell.data(Qt::CheckStateRole);
    // The check state is compared as an int, and columns that are not boolean must have no check
    // state at all.
    QCOMPARE(state.isValid() ? QVariant(state.toInt()) : QVariant(), check);
    // Cells are not editable through the model.
    QVERIFY(!(model.flags(cell) & Qt::ItemIsEditable));
}

void DataSetModelTest::columnsAndTitles()
{
    PatientFile file(Rows);
    QVERIFY(file.isValid());
    TOEDataSet set(file.hdbc());
    set.SetSQL("SELECT * FROM patient ORDER BY Pacid");
    TDataSource source(&set);
    TDataSetModel model;
    // Names match fields in any letter case ("last" finds Last), a name the query lacks still gets
    // a column, an empty title falls back to the field name, and UserRole on a header gives the
    // field name.
    model.SetColumns({{"last", "Uzvārds"}, {"First", "Vārds"}, {"Missing", "Nav"}, {"Sex", ""}});
    model.setDataSource(&source);

    // Titles stand before the data set opens.
    QCOMPARE(model.columnCount(), 4);
    // No rows while the set is closed.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Uzvārds"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("Sex"));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::UserRole).toString(), QString("First"));

    set.Open();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.FieldOfColumn(1), QString("First"));
    // An out-of-range column gives an empty field name, and a field outside the chosen columns,
    // such as Dat, gives -1.
    QCOMPARE(model.FieldOfColumn(4), QString());
    QCOMPARE(model.ColumnOfField("FIRST"), 1);
    QCOMPARE(model.ColumnOfField("Dat"), -1);
    QCOMPARE(model.index(0, 0).data().toString(), QString("Āboliņš"));
    QCOMPARE(model.index(1, 3).data().toString(), QString("siev"));
    // A column whose field the query lacks stays empty.
    QCOMPARE(model.index(0, 2).data().toString(), QString());

    // Closing drops the rows but keeps the chosen columns.
    set.Close();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 4);
}

// Without SetColumns, the columns are the query's fields in SELECT order, titled by their field
// names.
void DataSetModelTest::everyFieldWhenNoColumnsAreGiven()
{
    PatientFile file(Rows);
    QVERIFY(file.isValid());
    TOEDataSet set(file.hdbc());
    set.SetSQL("SELECT Last, Pacid, Dat FROM patient ORDER BY Pacid");
    TDataSource source(&set);
    TDataSetModel model;
    model.setDataSource(&source);
    set.Open();

    QCOMPARE(model.columnCount(), 3);
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"Last", "Pacid", "Dat"}));
    QCOMPARE(model.index(0, 2).data().toString(), QString("15.03.1985"));

    // Another query with other fields gives other columns.
    set.SetSQL("SELECT First FROM patient");
    // Same set, new SQL, opened again: the model takes the new field list.
    set.Open();
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.FieldOfColumn(0), QString("First"));
}

void DataSetModelTest::firstScreenReadsOnlyABlock()
{
    // 50000 rows is far beyond two blocks, so reading every row would break the bounds checked
    // below.
    constexpr int patients = 50000;
    PatientFile file({PatientFile::ManyPatients(patients)});
    QVERIFY(file.isValid());
    TOEDataSet set(file.hdbc());
    set.TableName = "patient";
    set.SetSQL("SELECT p.* FROM patient p ORDER BY p.Last");
    // Calculated fields run for every row read from the file: they count.
    int rowsRead = 0;
    set.AddCalcField("Counted", ftInteger);
    set.OnCalcFields.Join([&](TOEDataSet*) { ++rowsRead; });
    TDataSource source(&set);
    TDataSetModel model;
    model.SetColumns({{"Pacid", "ID"}, {"Last", "Uzvārds"}, {"Dat", "Datums"}});
    model.setDataSource(&source);

    QTableView view;
    view.resize(600, 400);
    view.setModel(&model);
    // The model is on the view before Open and the view is shown after it, so the first paint asks
    // only for the rows that fit the 600 by 400 view.
    set.Open();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();

    // The full count is known although at most two blocks were read.
    QCOMPARE(model.rowCount(), patients);
    // Ordered by Last, and the zero padding makes that the insertion order, so row 0 is Patient
    // 00001.
    QCOMPARE(model.index(0, 1).data().toString(), QString("Patient 00001"));
    QVERIFY2(rowsRead > 0 && rowsRead <= 2 * TOEDataSet::BlockSize, qPrintable(QString::number(rowsRead)));

    // Jumping to the end reads the rows shown there, not those between.
    const int before = rowsRead;
    // Scrolling, processing events and a repaint make the view ask for the last rows; the rows
    // skipped in between must not be fetched.
    view.scrollToBottom();
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    // Row 49999, the last, is Patient 50000.
    QCOMPARE(model.index(patients - 1, 1).data().toString(), QString("Patient 50000"));
    QVERIFY2(rowsRead - before <= 2 * TOEDataSet::BlockSize, qPrintable(QString::number(rowsRead - before)));
}

void DataSetModelTest::editShowsTheBufferAndCancelRestores()
{
    PatientList list;
    QVERIFY(list.file.isValid());
    TOEDataSet& set = list.set;
    TDataSetModel& model = list.model;
    model.SetColumns({{"Last", ""}, {"First", ""}});
    // Next moves to the second patient, index 1, so the edit lands on row 1.
    QVERIFY(set.Next());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Setting a field during Edit emits dataChanged for that cell, row 1 column 1. The model shows
    // the unposted buffer there, while row 0 keeps its stored value.
    QVERIFY(set.Edit());
    set.FieldByName("First")->SetValue("Anna");
    QVERIFY(!changed.isEmpty());
    const QModelIndex first = changed.last().at(0).value<QModelIndex>();
    QCOMPARE(first.row(), 1);
    QCOMPARE(first.column(), 1);
    QCOMPARE(model.index(1, 1).data().toString(), QString("Anna"));
    QCOMPARE(model.index(0, 1).data().toString(), QString("Jānis"));

    changed.clear();
    // Cancel signals again, the cell goes back to its stored NULL and shows empty, and the row
    // count is untouched.
    set.Cancel();
    QVERIFY(!changed.isEmpty());
    QCOMPARE(model.index(1, 1).data().toString(), QString());
    QCOMPARE(model.rowCount(), 2);
}

void DataSetModelTest::postedEditReachesTheView()
{
    PatientList list;
    QVERIFY(list.file.isValid());
    PatientFile& file = list.file;
    TOEDataSet& set = list.set;
    TDataSetModel& model = list.model;

    // Another workstation changes the second row; a refresh shows it.
    file.exec("UPDATE patient SET Last = 'Ozoliņa' WHERE Pacid = 2");
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Refresh rereads the file and resets the model, so the other connection's change shows.
    set.Refresh();
    QVERIFY(!reset.isEmpty());
    QCOMPARE(model.index(1, model.ColumnOfField("Last")).data().toString(), QString("Ozoliņa"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The set is still on row 0 after the refresh, so the edit goes to the first patient.
    QVERIFY(set.Edit());
    set.FieldByName("Dat")->SetAsDate(QDate(2001, 2, 3));
    QVERIFY(set.Post());
    bool rowZero = false;
    // Post may emit several dataChanged signals; it is enough that one of them touches row 0.
    for (const auto& args : changed)
        rowZero = rowZero || args.at(0).value<QModelIndex>().row() == 0;
    QVERIFY(rowZero);
    // 3 February 2001 shows as 03.02.2001.
    QCOMPARE(model.index(0, model.ColumnOfField("Dat")).data().toString(), QString("03.02.2001"));
}

void DataSetModelTest::insertShowsARowUntilPostedOrCancelled()
{
    PatientList list;
    QVERIFY(list.file.isValid());
    TOEDataSet& set = list.set;
    TDataSetModel& model = list.model;
    const int last = model.ColumnOfField("Last");

    // Append adds a third row at index 2 and makes it current before anything is posted, and the
    // typed name shows at once.
    QVERIFY(set.Append());
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.CurrentRow(), 2);
    set.FieldByName("Last")->SetValue("Kalniņa");
    QCOMPARE(model.index(2, last).data().toString(), QString("Kalniņa"));
    // Cancel removes the row and puts the current row back at 0.
    set.Cancel();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.CurrentRow(), 0);

    // A refused new record leaves no row behind.
    set.OnNewRecord.Join([](TOEDataSet*) { Abort(); });
    // Abort in OnNewRecord refuses the append: Append returns false and no row is added.
    QVERIFY(!set.Append());
    QCOMPARE(model.rowCount(), 2);
    // Cleared so the next Append is not refused.
    set.OnNewRecord.Clear();

    QVERIFY(set.Append());
    set.FieldByName("Last")->SetValue("Bērziņa");
    // After Post, the row stays at index 2 and has a key, as Pacid is an autoincrement primary key
    // filled by the file.
    QVERIFY(set.Post());
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.CurrentRow(), 2);
    QCOMPARE(model.index(2, last).data().toString(), QString("Bērziņa"));
    QVERIFY(!model.index(2, model.ColumnOfField("Pacid")).data().toString().isEmpty());
}

void DataSetModelTest::deleteAndReopenReset()
{
    PatientList list;
    QVERIFY(list.file.isValid());
    PatientFile& file = list.file;
    TOEDataSet& set = list.set;
    TDataSetModel& model = list.model;

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Delete removes the current first patient and resets the model, leaving Ozola as row 0.
    QVERIFY(set.Delete());
    QVERIFY(!reset.isEmpty());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, model.ColumnOfField("Last")).data().toString(), QString("Ozola"));

    // A patient added elsewhere appears when the list is opened again.
    file.exec("INSERT INTO patient (Last) VALUES ('Zariņš')");
    // Close empties the model, and Open reads the file again, now with Ozola and the new patient.
    set.Close();
    QCOMPARE(model.rowCount(), 0);
    set.Open();
    QCOMPARE(model.rowCount(), 2);
}

void DataSetModelTest::followsTheSourcesDataSet()
{
    PatientFile file(Rows);
    QVERIFY(file.isValid());
    TOEDataSet all(file.hdbc());
    all.SetSQL("SELECT * FROM patient");
    TOEDataSet women(file.hdbc());
    women.SetSQL("SELECT Last FROM patient WHERE Sex = 'siev'");
    all.Open();
    women.Open();
    // Both sets are open before the source exists; binding the model shows the open set's rows at
    // once.
    TDataSource source(&all);
    TDataSetModel model;
    model.setDataSource(&source);
    QCOMPARE(model.rowCount(), 2);

    // Switching the source's set replaces rows and columns: one woman, one selected field.
    source.SetDataSet(&women);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 1);
    // The data set it left no longer reaches the model.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Closing the set that was left must neither reset the model nor change its rows.
    all.Close();
    QVERIFY(reset.isEmpty());
    QCOMPARE(model.rowCount(), 1);
}

ORDIVALE_TEST(DataSetModelTest)
#include "tst_datasetmodel.moc"
