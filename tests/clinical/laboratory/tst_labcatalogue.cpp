/*
 * Checks the text functions of the laboratory catalogue and order grid without any dialog or
 * database. A catalogue is made of tab-indented lines, and each node splits on '&' into name,
 * number, colour and price. ReadLabCatalogue turns the text into levelled lines and
 * LabCatalogueText writes them back. The grid stream is a "columns,rows" line followed by
 * "column,row,text" lines; GridStreamText writes it and ReadGridStream reads it, stopping at the
 * first bad line. The counts in the first tests hold only for the lab_analizes.txt shipped beside
 * the program.
 */
#include "clinical/laboratory/LabCatalogue.h"
#include "clinical/laboratory/LabOrderGrid.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A missing or unreadable file gives an empty string, and the tests reading it then fail on their
// counts.
QString shippedCatalogue()
{
    QFile file(QDir(TestSupport::programDir()).filePath(QStringLiteral("lab_analizes.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The catalogue text and the order grid's text: how they are read and
// written, and the default catalogue that ships with the program.
class LabCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void defaultCatalogueHasItsGroups();
    void defaultCatalogueHoldsTheTellingRows_data();
    void defaultCatalogueHoldsTheTellingRows();
    void defaultCatalogueRoundTrips();
    void nodeParts_data();
    void nodeParts();
    void nodeTextFromParts();
    void readingStopsAtAnOverIndentedLine_data();
    void readingStopsAtAnOverIndentedLine();
    void nodeTextsThatWouldNotRebuild_data();
    void nodeTextsThatWouldNotRebuild();
    void gridStreamText();
    void gridStreamRoundTrip();
    void damagedGridStream_data();
    void damagedGridStream();
    void hourText_data();
    void hourText();
};

void LabCatalogueTest::defaultCatalogueHasItsGroups()
{
    const TLabCatalogueRead read = ReadLabCatalogue(shippedCatalogue());
    QCOMPARE(read.ErrorLine, 0);
    // The total is 24 headings plus 260 nested lines, since the group counts below add up to 260.
    QCOMPARE(read.Lines.size(), 284);
    const QList<std::pair<QString, int>> groups
        = {{"Hematoloģija", 12}, {"Hemostāze", 12}, {"Imūnhematoloģija", 8}, {"Aknu testi un fermenti", 15},
            {"Slāpekļa vielu maiņa", 4}, {"Olbaltumvielas", 10}, {"Reimotesti, autoantivielas", 15},
            {"Antioksidanti", 2}, {"Glikozes regulācija", 6}, {"Elektrolīti", 7}, {"Lipīdi", 8}, {"Alerģija", 26},
            {"Fertilitāte un grūtniecība", 14}, {"Seroloģija", 22}, {"Vairogdziedzera hormoni", 8}, {"Citi hormoni", 8},
            {"Urīna izmeklēšana", 26}, {"Serozo dobumu šķidr. izm.", 3}, {"Krēpu izmeklēšana", 8},
            {"Medikamentu monitorēšana", 4}, {"Fēču izmeklēšana", 5}, {"Spermas un iztriepju izmeklēšana", 19},
            {"Audzēju marķeri", 6}, {"Dažādi izmeklējumi", 12}};
    // Each level-0 line opens an entry and every deeper line, at any level, adds to the last one,
    // so the first line must be level 0.
    QList<std::pair<QString, int>> found;
    int orderable = 0;
    int third = 0;
    double lowest = 1e9;
    double highest = 0;
    for (const TLabCatalogueLine& line : read.Lines) {
        if (line.Level == 0)
            found.append({line.Text, 0});
        else
            ++found.last().second;
        third += line.Level == 2;
        if (IsOrderableLabNode(line.Text)) {
            ++orderable;
            const TLabNodeParts parts = SplitLabNode(line.Text);
            // Empty prices are left out, so a node without a price cannot pull the lowest down to
            // 0.
            if (!parts.Price.isEmpty()) {
                lowest = std::min(lowest, LabPriceValue(parts.Price));
                highest = std::max(highest, LabPriceValue(parts.Price));
            }
        }
    }
    QCOMPARE(found, groups);
    QCOMPARE(orderable, 257);
    QCOMPARE(third, 7);
    QCOMPARE(lowest, 0.15);
    QCOMPARE(highest, 14.0);
}

void LabCatalogueTest::defaultCatalogueHoldsTheTellingRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    // Each row is named by its own text and must appear at level 1. They cover the lowest and
    // highest price, a missing colour, a missing price, a number containing a letter and a line
    // with no '&'.
    for (const char* row :
        {"Pilna asins aina&3640&V&1.45", "Klīniskā asins aina&36400&V&0.90", "Asins tecēšanas laiks&3648&&0.15",
            "Imūnstatuss&3776&V&14.00", "Timola prove&3664&S", "Metotreksats&3783T&S", "A/B jūtības noteikšana"})
        QTest::newRow(row) << QString::fromUtf8(row) << 1;
    QTest::newRow("sub-group in serum") << QStringLiteral("Paraproteīns serumā") << 1;
    QTest::newRow("sub-group in urine") << QStringLiteral("Paraproteīns urīnā") << 1;
}

void LabCatalogueTest::defaultCatalogueHoldsTheTellingRows()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    const TLabCatalogueRead read = ReadLabCatalogue(shippedCatalogue());
    QVERIFY(read.Lines.contains(TLabCatalogueLine{level, text}));
}

void LabCatalogueTest::defaultCatalogueRoundTrips()
{
    const QString text = shippedCatalogue();
    const TLabCatalogueRead read = ReadLabCatalogue(text);
    // Writing the lines back must give the file's exact text, tabs and line ends included.
    QCOMPARE(LabCatalogueText(read.Lines), text);
    QVERIFY(LabCatalogueRebuilds(read.Lines));
}

void LabCatalogueTest::nodeParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("orderable");
    // Missing trailing parts come back empty, and LabPriceValue reads an empty or non-numeric
    // price as 0.
    QTest::newRow("all four") << "Pilna asins aina&3640&V&1.45" << QStringList{"Pilna asins aina", "3640", "V", "1.45"}
                              << 1.45 << true;
    QTest::newRow("no price") << "Timola prove&3664&S" << QStringList{"Timola prove", "3664", "S", ""} << 0.0 << true;
    QTest::newRow("no colour") << "Asins tecēšanas laiks&3648&&0.15"
                               << QStringList{"Asins tecēšanas laiks", "3648", "", "0.15"} << 0.15 << true;
    QTest::newRow("price no number") << "Glikoze&3713&F&lēts" << QStringList{"Glikoze", "3713", "F", "lēts"} << 0.0
                                     << true;
    // A line without '&' is all name and is not orderable.
    QTest::newRow("group heading") << "Hematoloģija" << QStringList{"Hematoloģija", "", "", ""} << 0.0 << false;
}

void LabCatalogueTest::nodeParts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QFETCH(double, price);
    QFETCH(bool, orderable);
    const TLabNodeParts split = SplitLabNode(text);
    QCOMPARE((QStringList{split.Name, split.Number, split.Colour, split.Price}), parts);
    QCOMPARE(LabPriceValue(split.Price), price);
    QCOMPARE(IsOrderableLabNode(text), orderable);
}

void LabCatalogueTest::nodeTextFromParts()
{
    // The price is written with two decimals and a dot, so 6.5 gives "6.50", and empty parts keep
    // their '&' separators.
    QCOMPARE(LabNodeText("Hemoglobīns", "3601", "V", 0.35), QString("Hemoglobīns&3601&V&0.35"));
    QCOMPARE(LabNodeText("Jauna", "", "", 0), QString("Jauna&&&0.00"));
    QCOMPARE(LabNodeText("D-dimēri", "3655", "Zi", 6.5), QString("D-dimēri&3655&Zi&6.50"));
}

void LabCatalogueTest::readingStopsAtAnOverIndentedLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("errorLine");
    QTest::addColumn<int>("nodesKept");
    QTest::newRow("two levels deeper") << "A\r\n\tB\r\n\t\t\tC\r\nD\r\n" << 3 << 2;
    QTest::newRow("first line indented") << "\tA\r\nB\r\n" << 1 << 0;
    // Two leading blanks put B two levels below A, as two tabs would.
    QTest::newRow("blanks count as levels") << "A\r\n  B\r\n" << 2 << 1;
    // Climbing back up is allowed by any number of levels, as from C at 2 to D at 0.
    QTest::newRow("back to any shallower level") << "A\r\n\tB\r\n\t\tC\r\nD\r\n\tE\r\n" << 0 << 5;
    // Bare LF line ends are read like CR LF, and an empty line adds no node.
    QTest::newRow("line feeds alone") << "A\n\tB\n\tC\n" << 0 << 3;
    QTest::newRow("blank lines skipped") << "A\r\n\r\n\tB\r\n" << 0 << 2;
}

void LabCatalogueTest::readingStopsAtAnOverIndentedLine()
{
    QFETCH(QString, text);
    QFETCH(int, errorLine);
    QFETCH(int, nodesKept);
    const TLabCatalogueRead read = ReadLabCatalogue(text);
    QCOMPARE(read.ErrorLine, errorLine);
    QCOMPARE(read.Lines.size(), nodesKept);
    // The message for the user must name the failing line.
    if (errorLine != 0)
        QVERIFY(LabCatalogueErrorMessage(read).contains(QString::number(errorLine)));
}

void LabCatalogueTest::nodeTextsThatWouldNotRebuild_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rebuilds");
    QTest::newRow("plain") << "Glikoze&3713&F&0.30" << true;
    QTest::newRow("apostrophe") << "Rh' antivielas&1&S&1.00" << true;
    QTest::newRow("leading blank") << " Glikoze&3713&F&0.30" << false;
    QTest::newRow("line break") << "Gliko\nze&3713&F&0.30" << false;
}

void LabCatalogueTest::nodeTextsThatWouldNotRebuild()
{
    QFETCH(QString, text);
    QFETCH(bool, rebuilds);
    // Each text becomes a level-1 node under one group. A leading blank would read back as an
    // indent and a line break as a second line, so neither rebuilds; an apostrophe does no harm.
    QCOMPARE(LabCatalogueRebuilds({{0, "Grupa"}, {1, text}}), rebuilds);
}

void LabCatalogueTest::gridStreamText()
{
    TGridCells cells = EmptyGridCells(4, 3);
    cells.Rows[0] = QStringList{"Analīzes nozīmējums", "#", "Krāsa", "Cena"};
    cells.Rows[1] = QStringList{"Glikoze", "3713", "", "0.30"};
    cells.Rows[2] = QStringList{"Divas\r\nrindas", "", "", ""};
    // Cells go out row by row and column by column, and empty cells are skipped, so row 2 gives
    // only its first cell. A CR LF inside a cell becomes a tab followed by the character with code
    // 8, which replace puts into the expected text.
    QCOMPARE(GridStreamText(cells),
        QString("4,3\r\n0,0,Analīzes nozīmējums\r\n1,0,#\r\n2,0,Krāsa\r\n3,0,Cena\r\n"
                "0,1,Glikoze\r\n1,1,3713\r\n3,1,0.30\r\n0,2,Divas\trindas\r\n")
            .replace(QStringLiteral("Divas\trindas"), QStringLiteral("Divas\t") + QChar(8) + QStringLiteral("rindas")));
}

void LabCatalogueTest::gridStreamRoundTrip()
{
    // The grid is four columns by four rows. Row 2 stays empty, and the comma in row 1's name, the
    // lone CR and the lone LF must all come back unchanged.
    TGridCells cells = EmptyGridCells(4, 4);
    cells.Rows[0] = QStringList{"Analīzes nozīmējums", "#", "Krāsa", "Cena"};
    cells.Rows[1] = QStringList{"Glikoze, tukšā dūšā", "3713", "F", "0.30"};
    cells.Rows[3] = QStringList{"Ar\rCR un\nLF", "", "", ""};
    const TGridStreamRead read = ReadGridStream(GridStreamText(cells));
    QCOMPARE(read.ErrorLine, 0);
    QCOMPARE(read.Cells.ColCount, 4);
    QCOMPARE(read.Cells.RowCount, 4);
    QCOMPARE(read.Cells.Rows, cells.Rows);
}

void LabCatalogueTest::damagedGridStream_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("errorLine");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("no counts") << "Glikoze\r\n" << 1 << 0 << "";
    QTest::newRow("absurd size") << "4,99999999\r\n" << 1 << 0 << "";
    QTest::newRow("cell outside the grid") << "4,3\r\n0,1,Glikoze\r\n0,7,Ārpusē\r\n0,2,Vēl\r\n" << 3 << 3 << "Glikoze";
    QTest::newRow("no text part") << "4,2\r\n0,1,Glikoze\r\n0\r\n" << 3 << 2 << "Glikoze";
}

void LabCatalogueTest::damagedGridStream()
{
    QFETCH(QString, text);
    QFETCH(int, errorLine);
    QFETCH(int, rows);
    QFETCH(QString, firstName);
    const TGridStreamRead read = ReadGridStream(text);
    QCOMPARE(read.ErrorLine, errorLine);
    QCOMPARE(read.Cells.RowCount, rows);
    if (rows > 1) {
        QCOMPARE(read.Cells.Rows[1][0], firstName);
        QCOMPARE(read.Cells.Rows.value(2).value(0), QString());
    }
}

void LabCatalogueTest::hourText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // LabHourText keeps only the hour, without a leading zero, so "09:15:00" gives "9". Blank
    // input gives empty text, and input without a valid hour, such as "rīts" or 25, gives the
    // fallback passed in, here 11.
    QTest::newRow("time 8:05") << "8:05"
                               << "8";
    QTest::newRow("time 14:30") << "14:30"
                                << "14";
    QTest::newRow("with seconds") << "09:15:00"
                                  << "9";
    QTest::newRow("hour alone") << "7"
                                << "7";
    QTest::newRow("blank") << "  "
                           << "";
    QTest::newRow("no time") << "rīts"
                             << "11";
    QTest::newRow("hour 25") << "25:00"
                             << "11";
}

void LabCatalogueTest::hourText()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(LabHourText(typed, 11), kept);
}

// The moc output included after this line supplies the Q_OBJECT code for a class declared in a
// .cpp file.
ORDIVALE_TEST(LabCatalogueTest)
#include "tst_labcatalogue.moc"
