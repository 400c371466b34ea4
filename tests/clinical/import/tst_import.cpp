/*
 * Tests the patient import wizard TfmImport and the parts it uses (TImportGrid, DelimitedText,
 * ImportPatients) against a ClinicalPractice database built for each test, with input files in a
 * temporary folder. The wizard is driven with btNext through its pages: pgFirst, pgFile with the
 * path in edImport, pgDelimiter for text files (a workbook skips it), pgColumns, pgStart and
 * pgDone. On pgColumns, headings are chosen from pmImport and rows deleted; pgDone shows the added
 * and not-added counts. toColumns walks the first part of that path, and the checks read patient
 * rows back with SQL. ScriptedMessages records and answers the message boxes, and one test runs
 * importAsWorkstation in two child processes at once.
 */
#include "clinical/import/ImportGrid.h"
#include "clinical/import/ImportPatients.h"
#include "clinical/import/import.h"
#include "core/data/datamod.h"
#include "platform/db/THdbc.h"
#include "platform/io/DelimitedText.h"
#include "platform/io/OutsideReader.h"
#include "support/ClinicalPractice.h"
#include "support/ImportFiles.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>

using TestSupport::ScriptedMessages;

namespace {

// Heading row of a text list in the file's own column order: personal code, surname, first name.
const QString HeadingRow = QStringLiteral("Personas kods;Uzvārds;Vārds\r\n");

// Values as stored, a NULL as an invalid value.
QVariantList storedValues(const QVariantList& row)
{
    QVariantList values;
    for (const QVariant& value : row)
        values.append(value.isNull() ? QVariant() : value);
    return values;
}

// Another workstation: reads the list (surnames and codes), connects to the
// database, says "ready" and imports the list as soon as the start file
// appears; prints how many it added and how many it did not.
int importAsWorkstation(const QStringList& arguments)
{
    // Arguments: 0 is the database file, 1 the list, 2 the start file. Everything before "ready"
    // happens first, so both workers are at the same point when the start file appears and their
    // imports overlap.
    TImportGrid grid;
    grid.Load(DelimitedText::Read(arguments.value(1), u';'));
    grid.Prepare();
    THdbc hdbc;
    hdbc.Attributes = {QStringLiteral("DBQ=") + arguments.value(0)};
    hdbc.Connect();
    // stdout is a pipe to the parent, so it is flushed for the parent to see "ready" at once.
    std::printf("ready\n");
    std::fflush(stdout);
    QElapsedTimer waited;
    waited.start();
    // Polls for the start file for at most 30 s; after that it imports anyway.
    while (!QFile::exists(arguments.value(2)) && waited.elapsed() < 30000)
        QThread::usleep(100);
    const ImportPatients::Counts counts = ImportPatients::Import(&hdbc, grid);
    // One line, "added notAdded", which the parent splits on the space.
    std::printf("%d %d\n", counts.Added, counts.NotAdded);
    return 0;
}

QStringList headingsOf(const QTableView* view)
{
    QStringList headings;
    const QAbstractItemModel* model = view->model();
    // The horizontal header text of each column, left to right.
    for (int c = 0; c < model->columnCount(); ++c)
        headings.append(model->headerData(c, Qt::Horizontal).toString());
    return headings;
}

} // namespace

// The name matches the one startWorker passes in twoWorkstationsImportTheSameList.
ORDIVALE_TEST_WORKER("importAsWorkstation", importAsWorkstation)

// The patient import wizard over a real practice database, fed with real
// workbooks (written by xlwt) and text files in the encodings users have.
class ImportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void workbookFirstSheet();
    void textFiles_data();
    void textFiles();
    void twentyColumnsKeepFourteen();
    void personalCodeForms_data();
    void personalCodeForms();
    void codesAndBirthDatesStored();
    void duplicateWhateverCaseAndBlanks();
    void sexOf_data();
    void sexOf();
    void sexStoredPerRow();
    void apostropheInSurname();
    void chosenDelimiter_data();
    void chosenDelimiter();
    void otherDigitDetects();
    void detection_data();
    void detection();
    void blankRowsDropped();
    void columnsRenamedAndDeleted();
    void refusals_data();
    void refusals();
    void emptyNameBecomesCurrent();
    void overLongValuesReported();
    void refusedRowCountsAsNotAdded();
    void failureUndoesWholeImport();
    void fullDiskAddsNothing_data();
    void fullDiskAddsNothing();
    void twoWorkstationsImportTheSameList();
    void stopQuestion();
    void backSkipsDelimiterPage();
    void corruptFilesEndInMessage();
    void fileDialogShowsEveryFile();
    void workbookThatCrashesTheLibrary();

private:
    std::unique_ptr<TfmImport> openWizard();
    // From the first page to the column page with the file; false when the
    // wizard stayed before it.
    bool toColumns(TfmImport& wizard, const QString& path);
    void deleteRow(TfmImport& wizard, int row);
    void chooseCaption(TfmImport& wizard, int column, int item);
    QString text(const QString& name, const QString& content, const QString& encoding = QStringLiteral("utf-8"));
    int patients() { return m_practice->value(QStringLiteral("SELECT COUNT(*) FROM patient")).toInt(); }
    QVariantList patientRow(const QString& surname, const QString& columns);

    std::unique_ptr<ClinicalPractice> m_practice;
    std::unique_ptr<QTemporaryDir> m_files;
};

void ImportTest::init()
{
    m_practice = std::make_unique<ClinicalPractice>();
    QVERIFY(m_practice->isValid());
    m_files = std::make_unique<QTemporaryDir>();
}

void ImportTest::cleanup()
{
    m_files.reset();
    m_practice.reset();
}

std::unique_ptr<TfmImport> ImportTest::openWizard()
{
    auto wizard = std::make_unique<TfmImport>(*DM1->Hdbc1, *DM1->setPatient);
    wizard->show();
    return wizard;
}

bool ImportTest::toColumns(TfmImport& wizard, const QString& path)
{
    // The first Next moves from pgFirst to pgFile.
    wizard.btNext->click();
    wizard.edImport->setText(path);
    wizard.btNext->click();
    // A text file stops on the delimiter page; one more Next accepts the detected delimiter.
    if (wizard.nbImport->currentIndex() == TfmImport::pgDelimiter)
        wizard.btNext->click();
    return wizard.nbImport->currentIndex() == TfmImport::pgColumns;
}

void ImportTest::deleteRow(TfmImport& wizard, int row)
{
    // Makes a cell of the row current and presses Delete, the key the grid removes rows on.
    wizard.asgImport->setCurrentIndex(wizard.asgImport->model()->index(row, 0));
    QTest::keyClick(wizard.asgImport, Qt::Key_Delete);
}

void ImportTest::chooseCaption(TfmImport& wizard, int column, int item)
{
    QTableView* grid = wizard.asgImport;
    // A context-menu event on row 0 of the column opens pmImport, and the action named
    // pmImportItem<item> is triggered. ImportColumns::Count + 1 is the delete entry.
    const QPoint at = grid->visualRect(grid->model()->index(0, column)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &click);
    QVERIFY(wizard.pmImport->isVisible());
    auto* action = wizard.pmImport->findChild<QAction*>(QStringLiteral("pmImportItem%1").arg(item));
    QVERIFY(action);
    action->trigger();
    // The menu is hidden by hand before the next column is chosen.
    wizard.pmImport->hide();
}

QString ImportTest::text(const QString& name, const QString& content, const QString& encoding)
{
    const QString path = m_files->filePath(name);
    // A failed write only logs a warning; the path is returned either way.
    if (!ImportFiles::WriteText(path, content, encoding))
        qWarning() << "could not write" << path;
    return path;
}

QVariantList ImportTest::patientRow(const QString& surname, const QString& columns)
{
    const QList<QVariantList> rows
        = m_practice->rows(QStringLiteral("SELECT %1 FROM patient WHERE Last = ?").arg(columns), {surname});
    return storedValues(rows.value(0));
}

void ImportTest::workbookFirstSheet()
{
    const QString path = m_files->filePath(QStringLiteral("pacienti.xls"));
    // Two sheets: the first has a heading row and three patients, the second has rows that must
    // not be imported. The second patient's code is a number, as a spreadsheet cell holds it, and
    // the third patient has no code.
    QVERIFY(ImportFiles::WriteXls(path,
        {{{"Personas kods", "Uzvārds", "Vārds", "Adrese"}, {"010180-12345", "Kalniņa", "Līga", "Rīgas iela 1"},
             {31019912344.0, "Ozols", "Pēteris", QVariant()}, {QVariant(), "Ēķis", "Dace", "Ielas 2"}},
            {{"Otra lapa"}, {"Neimportēt", "Nē"}}}));
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard, path)); // a workbook skips the delimiter page
    // The fourth column gets the default heading Dzimums although it holds addresses. The sheet's
    // heading row is still a grid row, 4 in all.
    QCOMPARE(headingsOf(wizard->asgImport), (QStringList{"Personas Kods", "Uzvārds", "Vārds", "Dzimums"}));
    QCOMPARE(wizard->asgImport->model()->rowCount(), 4);
    // Menu item 4 relabels column 3 as Adrese.
    chooseCaption(*wizard, 3, 4);
    QCOMPARE(headingsOf(wizard->asgImport).value(3), QStringLiteral("Adrese"));
    // Deleting row 0 drops the heading row, so it is not imported as a patient.
    deleteRow(*wizard, 0);
    QCOMPARE(wizard->asgImport->model()->rowCount(), 3);
    wizard->btNext->click();
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgStart));
    wizard->btNext->click();
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgDone));
    // 3 added, 0 refused, 3 in all. The progress bar ends at 3, Next now reads Beigt, and Back is
    // disabled.
    QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("3"));
    QCOMPARE(wizard->lbAddedNo->text(), QStringLiteral("0"));
    QCOMPARE(wizard->lbAddedSum->text(), QStringLiteral("3"));
    QCOMPARE(wizard->pbImport->value(), 3);
    QCOMPARE(wizard->btNext->text(), QStringLiteral("Beigt"));
    QVERIFY(!wizard->btBack->isEnabled());

    // Dat is the birth date read from the code: 010180 gives 1980-01-01, and the numeric cell
    // 31019912344 becomes 310199-12344 and 1999-01-31. Sex comes from the first name.
    QCOMPARE(patientRow(QStringLiteral("Kalniņa"), QStringLiteral("First, Socsec, Sex, Address, Dat")),
        (QVariantList{"Līga", "010180-12345", "siev", "Rīgas iela 1", "1980-01-01 00:00:00"}));
    QCOMPARE(patientRow(QStringLiteral("Ozols"), QStringLiteral("Socsec, Sex, Address, Dat")),
        (QVariantList{"310199-12344", "vīr", QVariant(), "1999-01-31 00:00:00"}));
    // Without a code, Socsec and Dat stay NULL; the sex still comes from the first name.
    QCOMPARE(patientRow(QStringLiteral("Ēķis"), QStringLiteral("Socsec, Sex, Dat")),
        (QVariantList{QVariant(), "siev", QVariant()}));
    // The one patient already registered plus three; the second sheet added nobody.
    QCOMPARE(patients(), 4);
    QCOMPARE(m_practice->value(QStringLiteral("SELECT COUNT(*) FROM patient WHERE Last = 'Neimportēt'")).toInt(), 0);
    // The list shows the new patients and stays on the patient it was on.
    QCOMPARE(DM1->setPatient->RecordCount(), 4);
    QCOMPARE(DM1->setPatient->FieldByName(QStringLiteral("Pacid"))->AsInteger(), m_practice->Pacid);
    // Next on pgDone accepts the dialog.
    wizard->btNext->click();
    QCOMPARE(wizard->result(), int(QDialog::Accepted));
}

void ImportTest::textFiles_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("content");
    // %1 becomes each row's delimiter, so the same two patients are written in each encoding.
    const QString rows = QStringLiteral("010180-12345%1Ķirsis%1Žanis\r\n020280-12345%1Šņore%1Ūna\r\n");
    QTest::newRow("UTF-8, semicolons") << "utf-8" << rows.arg(QStringLiteral(";"));
    QTest::newRow("UTF-8 with its mark, commas") << "utf-8-bom" << rows.arg(QStringLiteral(","));
    QTest::newRow("Windows-1257, tabs") << "windows-1257" << rows.arg(QStringLiteral("\t"));
    QTest::newRow("UTF-16 (Excel's Unicode text), tabs") << "utf-16le-bom" << rows.arg(QStringLiteral("\t"));
    // Quoted and unquoted fields mixed, with LF line ends.
    QTest::newRow("Windows-1257, quoted fields, LF")
        << "windows-1257" << QStringLiteral("\"010180-12345\";\"Ķirsis\";\"Žanis\"\n\"020280-12345\";Šņore;\"Ūna\"\n");
}

void ImportTest::textFiles()
{
    QFETCH(QString, encoding);
    QFETCH(QString, content);
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard, text(QStringLiteral("saraksts.csv"), content, encoding)));
    // Three detected columns take the first three default headings.
    QCOMPARE(headingsOf(wizard->asgImport), (QStringList{"Personas Kods", "Uzvārds", "Vārds"}));
    wizard->btNext->click();
    wizard->btNext->click();
    QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("2"));
    QCOMPARE(patientRow(QStringLiteral("Ķirsis"), QStringLiteral("First, Sex")), (QVariantList{"Žanis", "vīr"}));
    QCOMPARE(patientRow(QStringLiteral("Šņore"), QStringLiteral("First, Sex")), (QVariantList{"Ūna", "siev"}));
}

void ImportTest::twentyColumnsKeepFourteen()
{
    QStringList cells;
    for (int c = 1; c <= 20; ++c)
        cells.append(QStringLiteral("x%1").arg(c));
    auto wizard = openWizard();
    // Two identical rows of 20 cells. The grid keeps one column per heading of
    // ImportColumns::Captions, so row 1 ends at x14.
    QVERIFY(toColumns(*wizard, text(QStringLiteral("plats.txt"), cells.join(u';') + u'\n' + cells.join(u';'))));
    QCOMPARE(headingsOf(wizard->asgImport), ImportColumns::Captions());
    QCOMPARE(wizard->ImportGrid.Row(1).last(), QStringLiteral("x14"));
}

void ImportTest::personalCodeForms_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("code");
    // Blanks, dots and hyphens are ignored. Exactly eleven digits give six digits, a hyphen and
    // five digits, so " 01.01.80 - 123 45 " gives 010180-12345. Ten or twelve digits, or none,
    // give an empty string.
    QTest::newRow("with a blank") << "010180 12345"
                                  << "010180-12345";
    QTest::newRow("with the hyphen") << "010180-12345"
                                     << "010180-12345";
    QTest::newRow("digits only") << "01018012345"
                                 << "010180-12345";
    QTest::newRow("dots and blanks") << " 01.01.80 - 123 45 "
                                     << "010180-12345";
    QTest::newRow("ten digits") << "010180-1234"
                                << "";
    QTest::newRow("twelve digits") << "010180-123456"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
}

void ImportTest::personalCodeForms()
{
    QFETCH(QString, cell);
    QFETCH(QString, code);
    QCOMPARE(ImportPatients::NormalisedPersonalCode(cell), code);
}

void ImportTest::codesAndBirthDatesStored()
{
    // Ten digits: no code, so no duplicate test (the register has a Bērziņš)
    // and no birth date.
    m_practice->exec(QStringLiteral("UPDATE patient SET Socsec = '010180-12345' WHERE Pacid = ?"), {m_practice->Pacid});
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard,
        text(QStringLiteral("kodi.csv"), QStringLiteral("0101801234;Bērziņš;Jānis\r\n150312 23456;Liepa;Anna\r\n"))));
    wizard->btNext->click();
    wizard->btNext->click();
    // Both rows are added, because the ten-digit row has no code to match the registered patient
    // on.
    QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("2"));
    // The newest Bērziņš, with the highest Pacid, has NULL code and NULL birth date.
    QCOMPARE(storedValues(
                 m_practice
                     ->rows(QStringLiteral("SELECT Socsec, Dat FROM patient WHERE Last = ? ORDER BY Pacid DESC"),
                         {QStringLiteral("Bērziņš")})
                     .value(0)),
        (QVariantList{QVariant(), QVariant()}));
    // 150312 23456 gives code 150312-23456 and birth date 2012-03-15.
    QCOMPARE(patientRow(QStringLiteral("Liepa"), QStringLiteral("Socsec, Dat")),
        (QVariantList{"150312-23456", "2012-03-15 00:00:00"}));
}

void ImportTest::duplicateWhateverCaseAndBlanks()
{
    // The registered surname is lower case with blanks around it.
    m_practice->exec(
        QStringLiteral("INSERT INTO patient (First, Last, Socsec) VALUES ('Ilze', '  bērziņa ', '010180-12345')"));
    const int before = patients();
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard,
        text(QStringLiteral("dubulti.csv"),
            QStringLiteral("010180 12345;BĒRZIŅA;Ilze\r\n" // registered
                           "020280-12345;Bērziņa;Ilze\r\n" // another code
                           "010180-12345;Kalniņa;Ilze\r\n" // another surname
                           "030380-12345;Ozola;Rita\r\n"
                           "030380-12345; ozola ;Rita\r\n")))); // twice in the file
    wizard->btNext->click();
    wizard->btNext->click();
    // Rows 1 and 5 are refused. Row 1 matches the registered code and surname once case and blanks
    // are ignored, and row 5 repeats row 4. Rows 2 and 3 differ in the code or the surname and are
    // added with row 4: 3 + 2 = 5.
    QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("3"));
    QCOMPARE(wizard->lbAddedNo->text(), QStringLiteral("2"));
    QCOMPARE(wizard->lbAddedSum->text(), QStringLiteral("5"));
    QCOMPARE(patients(), before + 3);
}

void ImportTest::sexOf_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("sex");
    // The cell decides when it holds "Sieviete", "v" or "V"; otherwise the first name's last
    // letter does. In these rows a final a or e gives siev and a final s, š or o gives vīr, while
    // a capital last letter or an ending such as m gives an empty string.
    QTest::newRow("Anna") << ""
                          << "Anna"
                          << "siev";
    QTest::newRow("Jānis") << ""
                           << "Jānis"
                           << "vīr";
    QTest::newRow("Dace") << ""
                          << "Dace"
                          << "siev";
    QTest::newRow("Marko") << ""
                           << "Marko"
                           << "vīr";
    QTest::newRow("Aleksejs with š") << ""
                                     << "Aleksandrš"
                                     << "vīr";
    QTest::newRow("capital last letter") << ""
                                         << "ANNA"
                                         << "";
    QTest::newRow("Kim") << ""
                         << "Kim"
                         << "";
    QTest::newRow("Sieviete") << "Sieviete"
                              << "Jānis"
                              << "siev";
    QTest::newRow("v") << "v"
                       << "Anna"
                       << "vīr";
    QTest::newRow("V") << "V"
                       << "Anna"
                       << "vīr";
    QTest::newRow("x, name in a") << "x"
                                  << "Anna"
                                  << "siev";
    QTest::newRow("x, no name") << "x"
                                << ""
                                << "";
}

void ImportTest::sexOf()
{
    QFETCH(QString, cell);
    QFETCH(QString, first);
    QFETCH(QString, sex);
    QCOMPARE(ImportPatients::SexOf(cell, first), sex);
}

void ImportTest::sexStoredPerRow()
{
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard,
        text(QStringLiteral("dzimums.csv"),
            QStringLiteral(
                ";Ābele;Anna;Sieviete\r\n;Bērzs;Jānis;\r\n;Cālis;Dace;x\r\n;Dīķis;Kim;v\r\n;Eglīte;Kim;\r\n"))));
    // The file's fourth column gets the Dzimums heading.
    QCOMPARE(headingsOf(wizard->asgImport).value(3), QStringLiteral("Dzimums"));
    wizard->btNext->click();
    wizard->btNext->click();
    QVariantList stored;
    // Every patient except the one already registered, in Pacid order.
    for (const QVariantList& row :
        m_practice->rows(QStringLiteral("SELECT Sex FROM patient WHERE Pacid <> ? ORDER BY Pacid"),
            {m_practice->Pacid}))
        stored += storedValues(row);
    QCOMPARE(stored, (QVariantList{"siev", "vīr", "siev", "vīr", QVariant()}));
    QCOMPARE(m_practice->value(QStringLiteral("SELECT COUNT(*) FROM patient WHERE Sex IS NULL AND Last = 'Eglīte'"))
                 .toInt(),
        1);

    // Without a sex column the column is added for the rows whose name tells.
    auto second = openWizard();
    QVERIFY(toColumns(*second, text(QStringLiteral("bez.csv"), QStringLiteral(";Fogele;Dace\r\n;Gulbis;Kim\r\n"))));
    second->btNext->click();
    second->btNext->click();
    QCOMPARE(patientRow(QStringLiteral("Fogele"), QStringLiteral("Sex")), (QVariantList{"siev"}));
    QCOMPARE(patientRow(QStringLiteral("Gulbis"), QStringLiteral("Sex")), (QVariantList{QVariant()}));
}

void ImportTest::apostropheInSurname()
{
    // 'O''Brien' is SQL quoting for O'Brien.
    m_practice->exec(
        QStringLiteral("INSERT INTO patient (First, Last, Socsec) VALUES ('Seán', 'O''Brien', '010180-12345')"));
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard,
        text(QStringLiteral("obrien.csv"),
            QStringLiteral("010180-12345;o'brien;Seán\r\n020280-12345;O'Brien;Mary\r\n"))));
    wizard->btNext->click();
    wizard->btNext->click();
    // o'brien with the registered code matches O'Brien whatever the case and is refused. O'Brien
    // with another code is added.
    QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("1"));
    QCOMPARE(wizard->lbAddedNo->text(), QStringLiteral("1"));
    QCOMPARE(m_practice->value(QStringLiteral("SELECT First FROM patient WHERE Socsec = '020280-12345'")).toString(),
        QStringLiteral("Mary"));
}

void ImportTest::chosenDelimiter_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("delimiter");
    // Item 0 is automatic and gives a null char; items 1 to 3 give their fixed character and
    // ignore the other text. Item 4 takes the typed character: | and 9 are used, while an empty
    // field, 5 and 1 give no delimiter.
    QTest::newRow("automātiski") << 0 << ""
                                 << "";
    QTest::newRow("komats") << 1 << "|"
                            << ",";
    QTest::newRow("semikols") << 2 << ""
                              << ";";
    QTest::newRow("tabulators") << 3 << ""
                                << "\t";
    QTest::newRow("cits |") << 4 << "|"
                            << "|";
    QTest::newRow("cits empty") << 4 << ""
                                << "";
    QTest::newRow("cits 5") << 4 << "5"
                            << "";
    QTest::newRow("cits 1") << 4 << "1"
                            << "";
    QTest::newRow("cits 9") << 4 << "9"
                            << "9";
}

void ImportTest::chosenDelimiter()
{
    QFETCH(int, item);
    QFETCH(QString, other);
    QFETCH(QString, delimiter);
    const QChar chosen = TfmImport::ChosenDelimiter(item, other);
    // A null char is compared as an empty string.
    QCOMPARE(chosen.isNull() ? QString() : QString(chosen), delimiter);
}

void ImportTest::otherDigitDetects()
{
    auto wizard = openWizard();
    wizard->btNext->click();
    // Each row has one ";" and two "|", and detection picks ";", giving two columns.
    wizard->edImport->setText(text(QStringLiteral("pipes.txt"), QStringLiteral("a|b;c|d\r\ne|f;g|h\r\n")));
    wizard->btNext->click();
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgDelimiter));
    QCOMPARE(wizard->asgCSV->model()->columnCount(), 2); // detected: ";"
    // Edit1 is enabled only while item 4 ("cits") is chosen.
    QVERIFY(!wizard->Edit1->isEnabled());
    wizard->rbDelim->button(4)->click();
    QVERIFY(wizard->Edit1->isEnabled());
    // Typing "|" splits each row into three: a, b;c and d.
    TestSupport::typeText(wizard->Edit1, QStringLiteral("|"));
    QCOMPARE(wizard->asgCSV->model()->columnCount(), 3);
    wizard->Edit1->clear();
    // "5" gives no delimiter, so the preview goes back to the detected ";", and row 1, column 1 is
    // "g|h".
    TestSupport::typeText(wizard->Edit1, QStringLiteral("5"));
    QCOMPARE(wizard->asgCSV->model()->columnCount(), 2);
    QCOMPARE(wizard->asgCSV->model()->data(wizard->asgCSV->model()->index(1, 1)).toString(), QStringLiteral("g|h"));
    // The column page keeps the two columns of the preview.
    wizard->btNext->click();
    QCOMPARE(wizard->ImportGrid.ColumnCount(), 2);
}

void ImportTest::detection_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("delimiter");
    // Characters inside quotes are not counted. In the last row the semicolon count differs per
    // line (1, 2, 0) while commas are 2 on each, so "," is expected. A single column gives no
    // delimiter.
    QTest::newRow("semicolons, commas inside quotes")
        << "\"Rīga, Brīvības 1\";Ozols;Jānis\n\"Cēsis, Lenču 2\";Liepa;Anna\n"
        << ";";
    QTest::newRow("commas, a decimal comma in quotes") << "Ozols,\"12,5\",x\nLiepa,\"3,0\",y\n"
                                                       << ",";
    QTest::newRow("tabs with commas in the text") << "Ozols, J.\tRīga\tx\nLiepa, A.\tCēsis\ty\n"
                                                  << "\t";
    QTest::newRow("one column") << "Ozols\nLiepa\n"
                                << "";
    QTest::newRow("uneven semicolons, even commas") << "a;b,c,d\ne,f,g;h;i\nj,k,l\n"
                                                    << ",";
}

void ImportTest::detection()
{
    QFETCH(QString, content);
    QFETCH(QString, delimiter);
    const QChar found = DelimitedText::DetectDelimiter(content);
    QCOMPARE(found.isNull() ? QString() : QString(found), delimiter);
}

void ImportTest::blankRowsDropped()
{
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard,
        text(QStringLiteral("tukss.csv"),
            QStringLiteral(";Ozols;Jānis\r\n;;\r\n  ;  ; \t\r\n\r\n;Liepa;Anna\r\n;;\r\n"))));
    QCOMPARE(wizard->asgImport->model()->rowCount(), 2);
    // Cell counts rows and columns from 0: row 1, column 1 is the second patient's surname.
    QCOMPARE(wizard->ImportGrid.Cell(1, 1), QStringLiteral("Liepa"));
}

void ImportTest::columnsRenamedAndDeleted()
{
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard,
        text(QStringLiteral("kolonas.csv"), QStringLiteral("Ozols;Jānis;nevajag;29123456\r\nLiepa;Anna;nē;\r\n"))));
    chooseCaption(*wizard, 0, ImportColumns::Surname);
    chooseCaption(*wizard, 1, ImportColumns::FirstName);
    // Deleting column 2 moves the phone numbers into position 2, which shows the default Dzimums
    // heading.
    chooseCaption(*wizard, 2, ImportColumns::Count + 1); // "&Dzēst"
    QCOMPARE(headingsOf(wizard->asgImport), (QStringList{"Uzvārds", "Vārds", "Dzimums"}));
    // Item 8 makes the column Mob. Telefons, stored in Mobphone. Sex still comes from the first
    // name.
    chooseCaption(*wizard, 2, 8); // "Mob. Telefons"
    wizard->btNext->click();
    wizard->btNext->click();
    QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("2"));
    QCOMPARE(patientRow(QStringLiteral("Ozols"), QStringLiteral("First, Mobphone, Sex")),
        (QVariantList{"Jānis", "29123456", "vīr"}));
}

void ImportTest::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("captions"); // the headings given before Next
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("message");
    const QString missing = QStringLiteral("Fails neeksistē. Ievadiet korektu faila vārdu.");
    const QString format = QStringLiteral("Nepareizs datu formāts.");
    // A path that names no file on disk.
    QTest::newRow("no file") << "" << QByteArray() << QList<int>() << int(TfmImport::pgFile) << missing;
    QTest::newRow("text named .xls") << "teksts.xls" << QByteArray("a;b;c\r\n") << QList<int>()
                                     << int(TfmImport::pgFile) << format;
    // 11 bytes with zeros among them, under a text file's name.
    QTest::newRow("binary named .csv") << "bin.csv" << QByteArray("\x00\x01\x02\x03\x04\x05zzzz\x00", 11)
                                       << QList<int>() << int(TfmImport::pgFile) << format;
    QTest::newRow("empty .csv") << "tukss.csv" << QByteArray() << QList<int>() << int(TfmImport::pgFile) << format;
    // Item 1 on two columns uses Uzvārds twice; 0, 1, 4 leaves no Vārds column.
    QTest::newRow("caption twice") << "divi.csv" << QByteArray("1;Ozols;J\r\n") << QList<int>{0, 1, 1}
                                   << int(TfmImport::pgColumns)
                                   << QStringLiteral("Lauks \"Uzvārds\" tiek izmantots vairāk kā vienu reizi.");
    QTest::newRow("no first name") << "bez.csv" << QByteArray("1;Ozols;J\r\n") << QList<int>{0, 1, 4}
                                   << int(TfmImport::pgColumns)
                                   << QStringLiteral("Lauki \"Uzvārds\" un \"Vārds\" ir nepieciešami.");
}

void ImportTest::refusals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, captions);
    QFETCH(int, page);
    QFETCH(QString, message);
    // An empty name stands for a file that is never written.
    QString path = m_files->filePath(name.isEmpty() ? QStringLiteral("nav.csv") : name);
    if (!name.isEmpty())
        QVERIFY(ImportFiles::WriteBytes(path, bytes));
    const int before = patients();
    ScriptedMessages messages;
    auto wizard = openWizard();
    wizard->btNext->click();
    wizard->edImport->setText(path);
    wizard->btNext->click();
    if (wizard->nbImport->currentIndex() == TfmImport::pgDelimiter)
        wizard->btNext->click();
    for (int c = 0; c < captions.size(); ++c)
        chooseCaption(*wizard, c, captions[c]);
    // The column check runs only on Next from pgColumns, so the caption cases click once more.
    if (wizard->nbImport->currentIndex() == TfmImport::pgColumns)
        wizard->btNext->click();
    // Exactly one error message, the wizard stays on the expected page, and no patient is added.
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(wizard->nbImport->currentIndex(), page);
    QCOMPARE(patients(), before);
}

void ImportTest::emptyNameBecomesCurrent()
{
    ScriptedMessages messages;
    auto wizard = openWizard();
    // The second row's first name is only blanks.
    QVERIFY(toColumns(*wizard, text(QStringLiteral("tuksi.csv"), QStringLiteral(";Ozols;Jānis\r\n;  Liepa ;   \r\n"))));
    wizard->btNext->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Tukšs lauks \"Uzvārds\" vai \"Vārds\".")});
    // The empty cell, row 1 column 2, becomes current, so the user is taken to it.
    QCOMPARE(wizard->asgImport->currentIndex().row(), 1);
    QCOMPARE(wizard->asgImport->currentIndex().column(), 2);
    QCOMPARE(wizard->ImportGrid.Cell(1, 1), QStringLiteral("Liepa")); // trimmed
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgColumns));
    // The row deleted, the import goes on.
    QTest::keyClick(wizard->asgImport, Qt::Key_Delete);
    wizard->btNext->click();
    wizard->btNext->click();
    QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("1"));
}

void ImportTest::overLongValuesReported()
{
    const int before = patients();
    ScriptedMessages messages;
    auto wizard = openWizard();
    // 28 characters, over the 20 the message names for Uzvārds.
    const QString longName = QStringLiteral("Ābeltiņa-Bērzkalniņa-Ozoliņa");
    QVERIFY(toColumns(*wizard,
        text(QStringLiteral("gari.csv"), QStringLiteral(";Ozols;Jānis\r\n;%1;Anna\r\n").arg(longName))));
    wizard->btNext->click();
    // Row numbers in the message count from 1, so grid row 1 is "Rindā 2".
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Rindā 2 lauks \"Uzvārds\" ir garāks par 20 zīmēm.")});
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgColumns));
    QCOMPARE(wizard->asgImport->currentIndex().row(), 1);
    QCOMPARE(patients(), before);

    // Many of them: the first ten and how many more.
    QStringList rows;
    // 25 over-long rows give ten lines for the first ten and one line for the rest: 25 − 10 = 15,
    // 11 lines in all.
    for (int r = 0; r < 25; ++r)
        rows.append(QStringLiteral(";%1;Anna").arg(longName));
    TImportGrid grid;
    grid.Load(DelimitedText::Parse(rows.join(u'\n'), u';'));
    grid.Prepare();
    // The allowed lengths are read from the patient table through the connection.
    const QStringList lines = ImportPatients::LongValues(grid, ImportPatients::PatientColumnWidths(DM1->Hdbc1));
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.last(), QStringLiteral("... un vēl 15."));
}

void ImportTest::refusedRowCountsAsNotAdded()
{
    m_practice->exec(QStringLiteral("CREATE UNIQUE INDEX patient_email_once ON patient (Email)"));
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard,
        text(QStringLiteral("epasti.csv"),
            QStringLiteral("Ozols;Jānis;a@b.lv\r\nLiepa;Anna;a@b.lv\r\nEgle;Dace;c@d.lv\r\n"))));
    chooseCaption(*wizard, 0, ImportColumns::Surname);
    chooseCaption(*wizard, 1, ImportColumns::FirstName);
    chooseCaption(*wizard, 2, 10); // "E-pasts"
    ScriptedMessages messages;
    wizard->btNext->click();
    wizard->btNext->click();
    // A refused row counts as not added and shows no message; a database failure undoes the whole
    // import instead.
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(wizard->lbAddedYes->text(), QStringLiteral("2"));
    QCOMPARE(wizard->lbAddedNo->text(), QStringLiteral("1"));
    QCOMPARE(m_practice->value(QStringLiteral("SELECT COUNT(*) FROM patient WHERE Last IN ('Ozols', 'Egle')")).toInt(),
        2);
}

void ImportTest::failureUndoesWholeImport()
{
    // The database fails (not a refused row) on the third row.
    m_practice->exec(QStringLiteral("CREATE TRIGGER patient_fails AFTER INSERT ON patient WHEN NEW.Last = 'Kļūda' "
                                    "BEGIN SELECT abs(-9223372036854775807 - 1); END"));
    const int before = patients();
    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard,
        text(QStringLiteral("kluda.csv"),
            QStringLiteral(";Ozols;Jānis\r\n;Liepa;Anna\r\n;Kļūda;Dace\r\n;Egle;Rita\r\n"))));
    wizard->btNext->click();
    // Only the Next that starts the import is recorded.
    ScriptedMessages messages;
    wizard->btNext->click();
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.texts().first().startsWith(QStringLiteral("Datus neizdevās importēt, nekas netika pievienots:")));
    // The wizard goes back to pgStart, and the two rows inserted before the failure are gone.
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgStart));
    QCOMPARE(patients(), before);
}

void ImportTest::fullDiskAddsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("workbook") << "pacienti.xls";
    QTest::newRow("text file") << "pacienti.csv";
}

// The doctor's database on a disk with no room left: she reads why in
// Latvian, and not one of the rows is in the register.
void ImportTest::fullDiskAddsNothing()
{
    QFETCH(QString, name);
    const QString path = m_files->filePath(name);
    if (name.endsWith(QStringLiteral(".xls")))
        QVERIFY(ImportFiles::WriteXls(path,
            {{{"Personas kods", "Uzvārds", "Vārds"}, {QVariant(), "Ozola", "Anna"}, {QVariant(), "Liepa", "Jānis"}}}));
    else
        text(name, HeadingRow + QStringLiteral(";Ozola;Anna\r\n;Liepa;Jānis\r\n"));
    const QString folder = m_practice->path(QStringLiteral("disk"));
    // Kind::Full gives a folder on a disk with no free room; without one the test is skipped.
    UnwritableFolder disk(folder, UnwritableFolder::Kind::Full);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    // The database must reach that disk, and Close must succeed, before the import runs.
    QVERIFY(m_practice->moveDatabaseTo(folder));
    QVERIFY(disk.Close());
    const int before = patients();

    auto wizard = openWizard();
    QVERIFY(toColumns(*wizard, path));
    // Row 0 is the heading row of either file.
    deleteRow(*wizard, 0);
    wizard->btNext->click();
    ScriptedMessages messages;
    wizard->btNext->click();
    // The message joins the fixed text and the cause with a newline.
    QCOMPARE(messages.texts(),
        QStringList{QStringLiteral("Datus neizdevās importēt, nekas netika pievienots:\nDiskā nav brīvas vietas")});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgStart));
    QCOMPARE(patients(), before);
    // The open patient list has no new rows either.
    QCOMPARE(DM1->setPatient->RecordCount(), before);
}

void ImportTest::twoWorkstationsImportTheSameList()
{
    const int count = 400;
    QString list;
    for (int r = 0; r < count; ++r)
        list += QStringLiteral("0101%1-1%2;Bērziņš%3;Jānis\r\n").arg(50 + r % 40).arg(1000 + r).arg(r);
    const QString path = text(QStringLiteral("saraksts.csv"), list);
    const QString start = m_files->filePath(QStringLiteral("start"));
    // Both child processes open this same database file.
    const QString database = QDir(m_practice->profileFolder()).filePath(QStringLiteral("tervix.mdb"));
    const int before = patients();
    QProcess workstations[2];
    for (QProcess& workstation : workstations)
        TestSupport::startWorker(workstation, QStringLiteral("importAsWorkstation"), {database, path, start});
    for (QProcess& workstation : workstations) {
        // Waits for a full line; waitForReadyRead returns false after 30 s, which ends the loop.
        while (!workstation.canReadLine() && workstation.waitForReadyRead(30000)) { }
        QCOMPARE(workstation.readLine().trimmed(), QByteArray("ready"));
    }
    // Writing the start file releases both workers at once.
    QVERIFY(ImportFiles::WriteBytes(start, "go"));
    int added = 0;
    int notAdded = 0;
    for (QProcess& workstation : workstations) {
        QVERIFY(workstation.waitForFinished(60000));
        QCOMPARE(workstation.exitCode(), 0);
        const QList<QByteArray> counts = workstation.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(counts.size(), 2);
        added += counts[0].toInt();
        notAdded += counts[1].toInt();
    }
    // One workstation added the list, the other found it registered.
    QCOMPARE(added, count);
    // Every row is added by one worker and refused by the other, 400 each.
    QCOMPARE(notAdded, count);
    QCOMPARE(patients(), before + count);
    // No personal code is stored twice.
    QCOMPARE(m_practice
                 ->value(QStringLiteral("SELECT COUNT(*) FROM (SELECT Socsec FROM patient WHERE Socsec IS NOT NULL "
                                        "GROUP BY Socsec HAVING COUNT(*) > 1)"))
                 .toInt(),
        0);
}

void ImportTest::stopQuestion()
{
    auto wizard = openWizard();
    wizard->btNext->click();
    {
        // The scripted answer No keeps the wizard open.
        ScriptedMessages messages({QMessageBox::No});
        wizard->btCancel->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Vai vēlaties pārtraukt datu importu?")});
        QCOMPARE(messages.shown().first().defaultButton, QMessageBox::No);
        QVERIFY(wizard->isVisible());
    }
    {
        ScriptedMessages messages({QMessageBox::No});
        // Escape asks the same question.
        QTest::keyClick(wizard.get(), Qt::Key_Escape);
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(wizard->isVisible());
    }
    {
        // Yes closes the wizard with Rejected.
        ScriptedMessages messages({QMessageBox::Yes});
        wizard->close();
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(!wizard->isVisible());
        QCOMPARE(wizard->result(), int(QDialog::Rejected));
    }
    // On the last page it closes without asking.
    auto done = openWizard();
    QVERIFY(toColumns(*done, text(QStringLiteral("viens.csv"), QStringLiteral(";Ozols;Jānis\r\n"))));
    done->btNext->click();
    done->btNext->click();
    // On pgDone, closing asks nothing.
    ScriptedMessages none;
    done->close();
    QVERIFY(none.shown().isEmpty());
    QVERIFY(!done->isVisible());
}

void ImportTest::backSkipsDelimiterPage()
{
    auto wizard = openWizard();
    QVERIFY(!wizard->btBack->isEnabled());
    // Panel1 shows on the first and file pages and is hidden from the column page on.
    QVERIFY(wizard->Panel1->isVisible());
    QVERIFY(toColumns(*wizard, text(QStringLiteral("atpakal.csv"), QStringLiteral(";Ozols;Jānis\r\n"))));
    QVERIFY(!wizard->Panel1->isVisible());
    wizard->btNext->click();
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgStart));
    // Back from pgColumns goes to pgFile, skipping the delimiter page the text file passed
    // through.
    wizard->btBack->click();
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgColumns));
    wizard->btBack->click();
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgFile));
    QVERIFY(wizard->Panel1->isVisible());
    wizard->btBack->click();
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgFirst));
    QVERIFY(!wizard->btBack->isEnabled());
}

void ImportTest::corruptFilesEndInMessage()
{
    // Sound files to start from: a workbook and a text file of 30 patients.
    QList<QVariantList> sheet;
    QString csv;
    for (int r = 0; r < 30; ++r) {
        // r = 0 gives 010180-11000, and the day part cycles through 80 to 99.
        const QString code = QStringLiteral("0101%1-1%2").arg(80 + r % 20).arg(1000 + r);
        sheet.append({code, QStringLiteral("Ozoliņš%1").arg(r), QStringLiteral("Jānis"), QStringLiteral("Rīga")});
        csv += QStringLiteral("%1;Ozoliņš%2;Jānis;Rīga\r\n").arg(code).arg(r);
    }
    const QString xlsPath = m_files->filePath(QStringLiteral("pamats.xls"));
    QVERIFY(ImportFiles::WriteXls(xlsPath, {sheet}));
    QFile xlsFile(xlsPath);
    QVERIFY(xlsFile.open(QIODevice::ReadOnly));
    const QByteArray xls = xlsFile.readAll();
    const QByteArray text = csv.toUtf8();

    QList<std::pair<QString, QByteArray>> cases;
    // A fixed seed gives the same cases each run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 120; ++i) // cut short anywhere
        cases.append({QStringLiteral("cut%1.xls").arg(i), xls.left(random.bounded(xls.size()))});
    for (int i = 0; i < 120; ++i) { // bytes changed anywhere
        QByteArray bytes = xls;
        // 1 to 39 bytes changed.
        for (int n = random.bounded(1, 40); n > 0; --n)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        cases.append({QStringLiteral("flip%1.xls").arg(i), bytes});
    }
    for (int i = 0; i < 40; ++i) { // noise under either name
        QByteArray bytes(random.bounded(1, 20000), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        cases.append({QStringLiteral("noise%1.%2").arg(i).arg(i % 2 ? "xls" : "csv"), bytes});
    }
    for (int i = 0; i < 40; ++i) { // text cut and changed
        QByteArray bytes = text.left(random.bounded(text.size()));
        // 0 to 9 changes, and none when the cut left nothing.
        for (int n = random.bounded(0, 10); n > 0 && !bytes.isEmpty(); --n)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        cases.append({QStringLiteral("text%1.csv").arg(i), bytes});
    }
    // One field of 3 MiB, one row of 100000 delimiters, an unmatched opening quote, and 65 MiB of
    // a single character.
    cases.append({QStringLiteral("field.csv"), ";" + QByteArray(3 * 1024 * 1024, 'A') + ";Anna\r\n"});
    cases.append({QStringLiteral("wide.csv"), QByteArray(100000, ';') + "\r\n"});
    cases.append({QStringLiteral("quote.csv"), "\"" + text});
    QByteArray huge(65 * 1024 * 1024, 'a');
    cases.append({QStringLiteral("huge.csv"), huge});
    // Cleared so only the copy in cases holds the 65 MiB.
    huge.clear();

    int messagesShown = 0;
    int imported = 0;
    for (const auto& [name, bytes] : cases) {
        const QString path = m_files->filePath(name);
        QVERIFY(ImportFiles::WriteBytes(path, bytes));
        const int before = patients();
        ScriptedMessages messages;
        auto wizard = openWizard();
        QVERIFY(wizard->nbImport->currentIndex() == TfmImport::pgFirst);
        wizard->btNext->click();
        wizard->edImport->setText(path);
        // At most five Next clicks, enough to go from pgFile through the delimiter, column and
        // start pages to pgDone. A page that does not change means the wizard refused with a
        // message.
        for (int step = 0; step < 5 && wizard->nbImport->currentIndex() != TfmImport::pgDone; ++step) {
            const int page = wizard->nbImport->currentIndex();
            wizard->btNext->click();
            if (wizard->nbImport->currentIndex() == page)
                break; // refused with a message
        }
        const bool done = wizard->nbImport->currentIndex() == TfmImport::pgDone;
        // Each case must end either imported or with a message.
        QVERIFY2(done || !messages.shown().isEmpty(), qPrintable(name));
        if (done) {
            // A file that read as patients goes in whole.
            QCOMPARE(wizard->Result.Added + wizard->Result.NotAdded, wizard->ImportGrid.RowCount());
            QCOMPARE(patients(), before + wizard->Result.Added);
            ++imported;
        } else {
            QCOMPARE(patients(), before);
            ++messagesShown;
        }
        QFile::remove(path);
    }
    qInfo("%d files refused with a message, %d imported whole", messagesShown, imported);
    // 120 + 120 + 40 + 40 + 4 = 324 cases, and more than 162 must be refused.
    QVERIFY(messagesShown > cases.size() / 2);
}

void ImportTest::fileDialogShowsEveryFile()
{
    const QString list = text(QStringLiteral("saraksts.csv"), HeadingRow);
    auto wizard = openWizard();
    wizard->btNext->click();
    // The typed path names a .xls file that does not exist.
    wizard->edImport->setText(QFileInfo(list).absolutePath() + QStringLiteral("/cits.xls"));
    QString filter;
    bool shown = false;
    // The real file dialog of "...", answered once it is up; the timers go
    // with the context when the test ends.
    QObject context;
    // Re-arms itself every 10 ms, up to 300 more times, until a modal file dialog is active. It
    // then records the selected filter and picks the list.
    std::function<void(int)> answer = [&](int triesLeft) {
        QTimer::singleShot(10, &context, [&, triesLeft] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (triesLeft > 0)
                    answer(triesLeft - 1);
                return;
            }
            shown = true;
            filter = dialog->selectedNameFilter();
            TestSupport::chooseInFileDialog(dialog, list);
        });
    };
    answer(300);
    // The click blocks in the file dialog's own event loop, where the timers fire.
    QTest::mouseClick(wizard->btBrowse, Qt::LeftButton);
    QVERIFY(shown);
    // The filter must be all files, although the typed path ends in .xls.
    QCOMPARE(filter, QStringLiteral("All files (*.*)"));
    QCOMPARE(QDir::fromNativeSeparators(wizard->edImport->text()), list);
}

// Four bytes changed in a workbook make the workbook library crash while
// it opens the file: the wizard says the file is of the wrong format, and
// the program goes on (a good workbook is read right after).
void ImportTest::workbookThatCrashesTheLibrary()
{
    const QList<QVariantList> sheet = {{"Personas kods", "Uzvārds", "Vārds", "Adrese"},
        {"010180-12345", "Kalniņa", "Līga", "Rīgas iela 1"}, {31019912344.0, "Ozols", "Pēteris", QVariant()}};
    const QString good = m_files->filePath(QStringLiteral("labs.xls"));
    QVERIFY(ImportFiles::WriteXls(good, {sheet}));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // The last byte of the sheet's left margin and the head of the next record.
    const qsizetype margin = bytes.indexOf(QByteArray("\x26\x00\x08\x00", 4));
    QVERIFY(margin > 0);
    bytes.replace(margin + 11, 4, QByteArray(4, char(0xff)));
    const QString damaged = m_files->filePath(QStringLiteral("bojats.xls"));
    QVERIFY(ImportFiles::WriteBytes(damaged, bytes));
    // The outside reader is first run by hand on the damaged file and must crash; otherwise the
    // wizard check below would show nothing.
    QProcess reader;
    reader.start(OutsideReader::Program(), {QStringLiteral("xls"), damaged, QStringLiteral("14")});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitStatus(), QProcess::CrashExit);

    auto wizard = openWizard();
    wizard->btNext->click();
    wizard->edImport->setText(damaged);
    QElapsedTimer clock;
    clock.start();
    {
        ScriptedMessages messages;
        wizard->btNext->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nepareizs datu formāts.")});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    }
    // The refusal must arrive within 5 s.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgFile));
    // A good workbook opened right after reads normally, three rows including the heading.
    wizard->edImport->setText(good);
    wizard->btNext->click();
    QCOMPARE(wizard->nbImport->currentIndex(), int(TfmImport::pgColumns));
    QCOMPARE(wizard->asgImport->model()->rowCount(), 3);
}

#include "tst_import.moc"
ORDIVALE_TEST(ImportTest)
