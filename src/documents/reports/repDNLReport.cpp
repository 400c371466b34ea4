/*
 * Prints the register of incapacity-for-work sheets issued between two dates on A4 landscape, in
 * two parts. Part one, columns 1 to 9, prints first; part two, columns 10 to 17, follows from a
 * new page and runs through the rows again in the same query order. render() reads the rows and
 * gives both row bands one item per row. Each row band's beforePrint takes the next row through
 * m_next and returns false once m_next passes the end. The switch band between the parts clears
 * m_partOne, which picks the header band that prints, restarts the page count and rereads the
 * rows, setting m_next back to 0. A row's height comes from its tallest text across both parts.
 */
#include "documents/reports/repDNLReport.h"

#include "core/data/PatientAge.h"
#include "core/print/DateWords.h"
#include "core/print/repfunkc.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"
#include "platform/report/QrLabel.h"
#include "platform/report/QrShape.h"
#include "platform/report/TextMeasure.h"

#include <algorithm>
#include <numeric>

namespace DNLReportLayout {

// The one date format used for the period in the page label and for the from and to columns.
const QString DatePattern = QStringLiteral("dd'.'mm'.'yyyy");
// Both width tables sum to exactly this: 277 mm.
constexpr double ContentWidth = 277; // A4 landscape with 10 mm margins
constexpr double CellInset = 1;
constexpr double LabelHeight = 6;
// Header geometry: the headings start 7 mm down, below the page label, and are 20 mm tall, with a
// 5 mm row of column numbers under them. That makes the header band 32 mm tall.
constexpr double HeadingsTop = 7;
constexpr double HeadingsHeight = 20;
constexpr double NumbersHeight = 5;
constexpr double HeadingPoints = 8;

// The columns of each part, their widths in millimetres.
const double WidthsOne[] = {14, 16, 24, 16, 24, 55, 14, 62, 52};
// Part two's eight columns, numbered from FirstNumberTwo.
const double WidthsTwo[] = {42, 42, 30, 30, 24, 24, 20, 65};
// Continues part one's numbers 1 to 9, so part two is numbered 10 to 17.
constexpr int FirstNumberTwo = 10;

// A heading over one column for the whole height, a group heading in the
// upper part over several columns, or a column's heading under its group.
enum class Span { Full, Group, Sub };
// Column is an index into its part's widths, and Columns is how many columns the heading spans
// from there.
struct Heading {
    const char* Text;
    int Column;
    int Columns;
    Span Kind;
};
// The two columns under the second group stay empty in every row, since TextsOne gives them empty
// strings.
const Heading HeadingsOne[] = {
    {"          Nr. p.k.", 0, 1, Span::Full},
    {"Šīs ārstniecības iestādes izsniegtās darbnespējas lapas", 1, 2, Span::Group},
    {"kods", 1, 1, Span::Sub},
    {"numurs", 2, 1, Span::Sub},
    {"Citas ārstniecības iestādes izsniegtās darbnespējas lapas", 3, 2, Span::Group},
    {"kods", 3, 1, Span::Sub},
    {"numurs", 4, 1, Span::Sub},
    {"Slimnieka vārds, uzvārds", 5, 1, Span::Full},
    {"Vecums", 6, 1, Span::Full},
    {"Slimnieka adrese", 7, 1, Span::Full},
    {"Darbavieta un veicamais darbs", 8, 1, Span::Full},
};
// Part one's groups take 14 of the 20 mm, leaving 6 mm for the one-word column headings under
// them.
constexpr double GroupHeightOne = 14;
const Heading HeadingsTwo[] = {
    {"Diagnoze", 0, 2, Span::Group},
    {"sākotnējā", 0, 1, Span::Sub},
    {"galīgā", 1, 1, Span::Sub},
    {"Ārsta uzvārds", 2, 2, Span::Group},
    {"kurš izsniedzis\ndarbnespējas\nlapu", 2, 1, Span::Sub},
    {"kurš noslēdzis\ndarbnespējas\nlapu", 3, 1, Span::Sub},
    {"Atbrīvots no darba", 4, 3, Span::Group},
    {"no kāda datuma", 4, 1, Span::Sub},
    {"līdz kādam datumam", 5, 1, Span::Sub},
    {"cik kalendāra dienas", 6, 1, Span::Sub},
    {"Atzīmes par slimnieka\nnosūtīšanu uz citām\nārsniecības iestādēm", 7, 1, Span::Full},
};
// Part two's groups take 6 mm, leaving 14 mm for the three-line column headings under them.
constexpr double GroupHeightTwo = 6;

QString dateText(const QDate& date)
{
    return FormatDateLv(date, DatePattern);
}

// The left edge of a column is the sum of the widths before it. For example, WidthsOne column 3
// starts at 14 + 16 + 24 = 54 mm. Passing widths.size() gives the right edge, 277.
double columnLeft(std::span<const double> widths, int column)
{
    return std::accumulate(widths.begin(), widths.begin() + column, 0.0);
}

QrShape* box(QrBand* band, double left, double top, double width, double height)
{
    auto* shape = new QrShape(band, QrShape::Kind::Rectangle);
    shape->setBounds(left, top, width, height);
    return shape;
}

// Places a word-wrapped Arial label inside the given cell, 1 mm in from each side, half a
// millimetre down and 1 mm shorter than the cell.
QrLabel* text(QrBand* band, const QString& caption, double left, double top, double width, double height, double points,
    TextAlign align = TextAlign::Center)
{
    auto* label = new QrLabel(band);
    label->setFont(ReportFont{QStringLiteral("Arial"), points});
    label->setBounds(left + CellInset, top + CellInset / 2, width - 2 * CellInset, height - CellInset);
    label->setWordWrap(true);
    label->alignment = align;
    label->setCaption(caption);
    return label;
}

// The headings of a part: the framed headings and, under them, the
// column numbers from `firstNumber` on.
void addHeadings(QrBand* band, std::span<const double> widths, std::span<const Heading> headings, double groupHeight,
    int firstNumber)
{
    // Each heading gets a frame and a label of the same bounds. For example, in part one a Group
    // is drawn at top 7 with height 14, a Sub at top 21 with height 6, and a Full at top 7 with
    // height 20.
    for (const Heading& h : headings) {
        const double left = columnLeft(widths, h.Column);
        const double width = columnLeft(widths, h.Column + h.Columns) - left;
        const double top = HeadingsTop + (h.Kind == Span::Sub ? groupHeight : 0);
        const double height = h.Kind == Span::Full ? HeadingsHeight
            : h.Kind == Span::Group                ? groupHeight
                                                   : HeadingsHeight - groupHeight;
        box(band, left, top, width, height);
        text(band, QString::fromUtf8(h.Text), left, top, width, height, HeadingPoints);
    }
    // The number row sits directly under the 20 mm headings, one framed number per column.
    const double numbersTop = HeadingsTop + HeadingsHeight;
    for (int c = 0; c < int(widths.size()); ++c) {
        const double left = columnLeft(widths, c);
        box(band, left, numbersTop, widths[c], NumbersHeight);
        text(band, QString::number(firstNumber + c), left, numbersTop, widths[c], NumbersHeight, HeadingPoints);
    }
}

} // namespace DNLReportLayout

// Both parts share the row bands' item count, which QuickRepBeforePrint sets. The band order is:
// header one, header two, part one's rows, the end marker, the switch band, then part two's rows.
TqrDNLReport::TqrDNLReport(THdbc* hdbc, const QDate& from, const QDate& to)
    : m_hdbc(hdbc)
    , m_from(from)
    , m_to(to)
{
    namespace L = DNLReportLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Landscape;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Darbnespējas lapu reģistrs");
    const double headerHeight = L::HeadingsTop + L::HeadingsHeight + L::NumbersHeight;

    bndHeaderOne = addBand(BandType::PageHeader, headerHeight);
    bndHeaderOne->name = QStringLiteral("bndHeaderOne");
    qrlPageOne = new QrLabel(bndHeaderOne);
    qrlPageOne->setBounds(0, 0, L::ContentWidth, 0);
    L::addHeadings(bndHeaderOne, L::WidthsOne, L::HeadingsOne, L::GroupHeightOne, 1);
    // Refreshes the page label, and returns m_partOne so this header prints only while part one
    // runs.
    bndHeaderOne->beforePrint = [this](QrBand&) {
        qrlPageOne->setCaption(PageLabel());
        return m_partOne;
    };

    // Part two's header is a column header, shown only after the switch has cleared m_partOne.
    bndHeaderTwo = addBand(BandType::ColumnHeader, headerHeight);
    bndHeaderTwo->name = QStringLiteral("bndHeaderTwo");
    qrlPageTwo = new QrLabel(bndHeaderTwo);
    qrlPageTwo->setBounds(0, 0, L::ContentWidth, 0);
    qrlPageTwo->alignment = TextAlign::Right;
    L::addHeadings(bndHeaderTwo, L::WidthsTwo, L::HeadingsTwo, L::GroupHeightTwo, L::FirstNumberTwo);
    bndHeaderTwo->beforePrint = [this](QrBand&) {
        qrlPageTwo->setCaption(PageLabel());
        return !m_partOne;
    };

    constexpr TextAlign Le = TextAlign::Left;
    constexpr TextAlign C = TextAlign::Center;
    bndRowsOne = addBand(BandType::Strings, 0);
    bndRowsOne->name = QStringLiteral("bndRowsOne");
    // The name, address and workplace columns are left-aligned; the others are centred.
    m_cellsOne = AddCells(bndRowsOne, L::WidthsOne, {C, C, C, C, C, Le, C, Le, Le});
    bndRowsOne->beforePrint = [this](QrBand&) { return RowOneBeforePrint(); };

    // Marks part one's page as used, so that part two starts a page of its
    // own even when part one has no rows.
    QrBand* used = addBand(BandType::Strings, 0);
    used->name = QStringLiteral("bndPartOneEnd");
    bndSwitch = addBand(BandType::Strings, 0);
    bndSwitch->name = QStringLiteral("bndSwitch");
    // Forces part two onto a page of its own.
    bndSwitch->forceNewPage = true;
    bndSwitch->beforePrint = [this](QrBand&) { return SwitchBeforePrint(); };

    bndRowsTwo = addBand(BandType::Strings, 0);
    bndRowsTwo->name = QStringLiteral("bndRowsTwo");
    m_cellsTwo = AddCells(bndRowsTwo, L::WidthsTwo, {Le, Le, Le, Le, C, C, C, Le});
    bndRowsTwo->beforePrint = [this](QrBand&) { return RowTwoBeforePrint(); };
}

// One framed label per column, with zero height. FillCells sets the height for each row. If aligns
// has fewer entries than columns, the missing ones default to left alignment.
std::vector<TqrDNLReport::Cell> TqrDNLReport::AddCells(QrBand* band, std::span<const double> widths,
    const QList<TextAlign>& aligns)
{
    std::vector<Cell> cells;
    for (int c = 0; c < int(widths.size()); ++c) {
        const double left = DNLReportLayout::columnLeft(widths, c);
        Cell cell{DNLReportLayout::box(band, left, 0, widths[c], 0), new QrLabel(band)};
        cell.Text->setBounds(left + DNLReportLayout::CellInset, DNLReportLayout::CellInset / 2,
            widths[c] - 2 * DNLReportLayout::CellInset, 0);
        cell.Text->setWordWrap(true);
        cell.Text->alignment = aligns.value(c, TextAlign::Left);
        cell.Text->tag = 1;
        cells.push_back(cell);
    }
    return cells;
}

// The number of wrapped lines in the tallest text of the row, at least 1, so a row whose texts are
// all empty still takes one line.
int TqrDNLReport::LinesIn(const std::vector<Cell>& cells, const QStringList& texts) const
{
    int lines = 1;
    for (size_t c = 0; c < cells.size(); ++c) {
        const QrLabel* text = cells[c].Text;
        lines = std::max(lines,
            int(TextMeasure::wrapText(texts.value(qsizetype(c)), text->font(), text->width()).size()));
    }
    return lines;
}

// Measures the row in both parts so that it gets the same height on part one's and part two's
// pages. The number is passed as 0 because only the line count is used.
int TqrDNLReport::RowLines(const Row& row) const
{
    return std::max(LinesIn(m_cellsOne, TextsOne(row, 0)), LinesIn(m_cellsTwo, TextsTwo(row)));
}

void TqrDNLReport::FillCells(std::vector<Cell>& cells, const QStringList& texts, int lines)
{
    // Every cell of the row as tall as the sheet's tallest text.
    const double height = lines * TextMeasure::lineHeightMm(font) + DNLReportLayout::CellInset;
    for (size_t c = 0; c < cells.size(); ++c) {
        cells[c].Text->setCaption(texts.value(qsizetype(c)));
        cells[c].Text->setHeight(height - DNLReportLayout::CellInset);
        cells[c].Box->setHeight(height);
    }
}

// The rows must be read and the item counts set before the base class lays out the bands.
PageModel TqrDNLReport::render()
{
    QuickRepBeforePrint();
    return QrReport::render();
}

void TqrDNLReport::QuickRepBeforePrint()
{
    ReadRows();
    m_partOne = true;
    m_pageBase = 0;
    // One item per row makes each row band print once per row. Both bands get the count from this
    // first read.
    bndRowsOne->items = QStringList(m_rows.size(), QStringLiteral("1"));
    bndRowsTwo->items = bndRowsOne->items;
}

void TqrDNLReport::ReadRows()
{
    // One row per sheet in the order the register prints; a sheet of the
    // last day counts whatever its time of day.
    const QList<QVariantList> rows = Sql::Rows(m_hdbc,
        QStringLiteral("SELECT d.Code, d.Nr, p.First, p.Last, p.Dat AS Pbdate, p.Address, p.City, p.Emp, p.Occup,"
                       " d.Startdiag, d.Enddiag, d.Doc1, d.Doc2, d.Datfrom, d.Datto, d.Notes"
                       " FROM dnl d INNER JOIN patient p ON p.Pacid = d.Pacid"
                       " WHERE d.Dat >= :datefrom AND d.Dat < :dateafter ORDER BY d.Dat, d.Dnlid"),
        {{QStringLiteral("datefrom"), m_from}, {QStringLiteral("dateafter"), m_to.addDays(1)}});
    m_rows.clear();
    for (const QVariantList& values : rows) {
        Row row;
        for (const QVariant& value : values)
            row.append(value.toString());
        // Dates read as dates, whatever form they are stored in.
        for (const int date : {4, 13, 14})
            row[date] = SqlDialect::ParseDateTime(values.value(date)).date().toString(Qt::ISODate);
        m_rows.append(row);
    }
    // Each read starts the row bands over at the first row.
    m_next = 0;
}

// The page number minus m_pageBase, so part two counts its pages from the switch, followed by the
// period and the doctor from the current print settings.
QString TqrDNLReport::PageLabel() const
{
    const PrintSettings settings = CurrentPrintSettings();
    return QString::number(pageNumber() - m_pageBase) + QStringLiteral(". lpp.  (") + DNLReportLayout::dateText(m_from)
        + QStringLiteral(" - ") + DNLReportLayout::dateText(m_to) + QStringLiteral(")  ") + settings.doctorFirst + u' '
        + settings.doctorLast;
}

QStringList TqrDNLReport::TextsOne(const Row& row, qsizetype number) const
{
    const QDate birth = QDate::fromString(row[4], Qt::ISODate);
    // The order matches WidthsOne. Name, address and workplace each join two fields with a space,
    // and the age is left empty when the birth date does not parse.
    return {QString::number(number), row[0], row[1], QString(), QString(), row[2] + u' ' + row[3],
        birth.isValid() ? PatientAgeText(birth) : QString(), row[5] + u' ' + row[6], row[7] + u' ' + row[8]};
}

QStringList TqrDNLReport::TextsTwo(const Row& row) const
{
    const QDate from = QDate::fromString(row[13], Qt::ISODate);
    const QDate to = QDate::fromString(row[14], Qt::ISODate);
    // The difference of the two dates, for example 7 for the 3rd to the 10th. It is left empty
    // when either date does not parse.
    const QString days = from.isValid() && to.isValid() ? QString::number(from.daysTo(to)) : QString();
    return {row[9], row[10], row[11], row[12], DNLReportLayout::dateText(from), DNLReportLayout::dateText(to), days,
        row[15]};
}

bool TqrDNLReport::RowOneBeforePrint()
{
    if (m_next >= m_rows.size())
        return false;
    // m_next is already advanced when TextsOne gets it, so the first row is numbered 1.
    const Row& row = m_rows[m_next++];
    FillCells(m_cellsOne, TextsOne(row, m_next), RowLines(row));
    return true;
}

bool TqrDNLReport::SwitchBeforePrint()
{
    m_partOne = false;
    // The page count that part two's labels start from.
    m_pageBase = pageNumber();
    // Reads the rows again, setting m_next to 0 for part two.
    ReadRows();
    return true;
}

bool TqrDNLReport::RowTwoBeforePrint()
{
    if (m_next >= m_rows.size())
        return false;
    const Row& row = m_rows[m_next++];
    FillCells(m_cellsTwo, TextsTwo(row), RowLines(row));
    return true;
}
