/*
 * Builds the pieces shared by the patient-record sections: a date filter turned into SQL and
 * parameters, the formatting of printed values, and a report whose bands carry caption-and-value
 * lines or tables. The Add calls made while a section is constructed create labels and record them
 * in m_cells, m_headings and m_headingRules. render then asks the subclass to read its rows and
 * disables every band when there are none. PlaceCells then sets the final widths and fonts from
 * the print font before the base report lays out, since caption widths are only known at that
 * point.
 */
#include "documents/recordprint/RecordSection.h"

#include "core/data/datamodRules.h"
#include "core/print/DateWords.h"
#include "platform/db/SqlDialect.h"
#include "platform/report/QrLabel.h"
#include "platform/report/QrShape.h"
#include "platform/report/TextMeasure.h"

#include <algorithm>

namespace RecordSectionLayout {

const QString Yes = QStringLiteral("Jā");
const QString No = QStringLiteral("Nē");
const QString DatePattern = QStringLiteral("dd'.'mm'.'yyyy");

// A4 portrait with 10 mm margins: 190 mm between them, the right half of a
// line from the middle on.
constexpr double ContentWidth = 190;
// A left value that shares its line ends ValueGap before this, at 94 mm.
constexpr double RightHalfLeft = 97;
constexpr double CaptionGap = 2;
constexpr double ValueGap = 3;
// The rule over a record and the room it takes.
constexpr double RuleTop = 0.8;
constexpr double RuleHeight = 1;
// Just below the rule's bottom edge, which is at 1.8 mm (0.8 + 1).
constexpr double SeparatedTop = 2.4;

} // namespace RecordSectionLayout

QString TRecordDateFilter::Sql() const
{
    QString sql;
    // Each valid bound adds its own condition, so with only From valid the text is " AND Dat >=
    // :datefrom"; the parameter names must match the ones Bind sets.
    if (From.isValid())
        sql += QStringLiteral(" AND Dat >= :datefrom");
    // A record of the last day counts whatever its time of day.
    if (To.isValid())
        sql += QStringLiteral(" AND Dat < :dateafter");
    return sql;
}

void TRecordDateFilter::Bind(TOEDataSet* dataSet) const
{
    if (From.isValid())
        dataSet->SetParam(QStringLiteral("datefrom"), From);
    if (To.isValid())
        dataSet->SetParam(QStringLiteral("dateafter"), To.addDays(1));
}

QString SectionValueText(const QVariant& value, TSectionFormat format)
{
    namespace L = RecordSectionLayout;
    // Date values are parsed through the SQL dialect before formatting; YesNo goes by
    // QVariant::toBool, so a null value prints as "Nē".
    switch (format) {
    case TSectionFormat::Date:
        return FormatDateLv(SqlDialect::ParseDate(value), L::DatePattern);
    case TSectionFormat::Amount:
        return CentsDecimalText(MoneyCents(value));
    case TSectionFormat::YesNo:
        return value.toBool() ? L::Yes : L::No;
    case TSectionFormat::Text:
        break;
    }
    // Text lands here, and a null value prints empty instead of its toString text.
    return value.isNull() ? QString() : value.toString();
}

TRecordSectionReport::TRecordSectionReport(const QString& title, TOEDataSet& rows)
    : m_rows(rows)
    , m_subReportRows(&rows)
{
    paper = PaperSize::A4;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = title;
}

PageModel TRecordSectionReport::render()
{
    // With nothing to print, every band is turned off, so the section prints nothing at all, not
    // even its title.
    if (!QuickRepBeforePrint())
        for (const auto& band : bands())
            band->enabled = false;
    // Widths depend on the report font at print time, so placement runs after the rows are read
    // and before the base layout.
    PlaceCells();
    return QrReport::render();
}

// Labels only get their positions, widths and fonts later, in PlaceCells; here each present pair
// adds a caption, a wrapping value and a Cell record.
std::vector<QrBand*> TRecordSectionReport::AddLines(QrBand* first, std::span<const TSectionLine> lines,
    const FieldReader& read, bool separated)
{
    namespace L = RecordSectionLayout;
    std::vector<QrBand*> added;
    QrBand* band = first;
    for (const TSectionLine& line : lines) {
        if (!band)
            band = addChildBand(first, 0);
        double top = 0;
        // The rule and its offset apply only to the first band, so later lines of a block start at
        // the top of their own band.
        if (separated && band == first) {
            AddRule(band);
            top = L::SeparatedTop;
        }
        for (const TSectionPair* pair : {&line.Left, &line.Right}) {
            // A pair with neither caption nor field, such as a line's default Right, gets no
            // labels and no cell.
            if (!pair->present())
                continue;
            auto* caption = new QrLabel(band);
            caption->setCaption(QString::fromUtf8(pair->Caption));
            caption->setTop(top);
            auto* value = new QrLabel(band);
            value->setTop(top);
            value->setWordWrap(true);
            value->autoStretch = true;
            value->tag = 1;
            const QString field = QString::fromLatin1(pair->Field);
            const TSectionFormat format = pair->Format;
            // A caption-only pair keeps a value label without text. The lambda holds its own copy
            // of the reader, so the caller's reader may go away.
            if (!field.isEmpty())
                value->textProvider = [read, field, format] { return SectionValueText(read(field), format); };
            const bool rightHalf = pair == &line.Right;
            // Alone is set when the other half of the line is absent; for a left pair this lets
            // PlaceCells run its value to the margin.
            m_cells.push_back({caption, value, rightHalf, !(rightHalf ? line.Left : line.Right).present(), pair->Bold});
        }
        added.push_back(band);
        // Cleared so that the next line gets a new child band of `first`.
        band = nullptr;
    }
    return added;
}

QrLabel* TRecordSectionReport::AddHeading(QrBand* band, const QString& text, double top, bool rightHalf)
{
    namespace L = RecordSectionLayout;
    auto* heading = new QrLabel(band);
    heading->setCaption(text);
    const double left = rightHalf ? L::RightHalfLeft : 0;
    // For example, a right-half heading starts at 97 mm and is 93 mm wide.
    heading->setBounds(left, top, L::ContentWidth - left, 0);
    // Recorded so that PlaceCells gives it the report's font size.
    m_headings.push_back(heading);
    return heading;
}

void TRecordSectionReport::AddRule(QrBand* band)
{
    namespace L = RecordSectionLayout;
    // 0.8 mm down and 1 mm tall, across the full 190 mm.
    auto* rule = new QrShape(band, QrShape::Kind::HorizontalLine);
    rule->setBounds(0, L::RuleTop, L::ContentWidth, L::RuleHeight);
}

double TRecordSectionReport::SeparatedTop()
{
    return RecordSectionLayout::SeparatedTop;
}

QrBand* TRecordSectionReport::AddTable(const QString& title, std::span<const TSectionColumn> columns,
    const FieldReader& read)
{
    namespace L = RecordSectionLayout;
    QrBand* titleBand = addBand(BandType::Title, 0);
    titleBand->name = QStringLiteral("bndTitle");
    double top = L::SeparatedTop;
    AddRule(titleBand);
    // With a title, the headings go on a child band at top 0; without one, they sit under the rule
    // on the title band itself, at SeparatedTop.
    if (!title.isEmpty()) {
        AddHeading(titleBand, title, top);
        titleBand = addChildBand(titleBand, 0);
        top = 0;
    }
    AddColumnHeadings(titleBand, columns, top);
    // The flag is reset by PlaceCells, so each render starts with it false.
    titleBand->beforePrint = [this](QrBand&) {
        m_tableTitlePrinted = true;
        return true;
    };
    QrBand* pageHeadings = addBand(BandType::ColumnHeader, 0);
    pageHeadings->name = QStringLiteral("bndColumnHeader");
    AddColumnHeadings(pageHeadings, columns, 0);
    // The first page has the headings under the title.
    pageHeadings->beforePrint = [this](QrBand&) { return m_tableTitlePrinted; };
    QrBand* rows = addBand(BandType::Detail, 0);
    rows->name = QStringLiteral("bndDetail");
    // The detail band repeats once per row that OpenRows loaded.
    rows->rows = &m_subReportRows;
    AddCells(rows, columns, read);
    return rows;
}

void TRecordSectionReport::AddColumnHeadings(QrBand* band, std::span<const TSectionColumn> columns, double top)
{
    for (const TSectionColumn& column : columns) {
        QrLabel* heading = AddHeading(band, QString::fromUtf8(column.Caption), top);
        heading->setBounds(column.Left, top, column.Width, 0);
        heading->alignment = column.Align;
        heading->setWordWrap(true);
        heading->autoStretch = true;
    }
    // This top is only provisional; PlaceCells moves the rule below the headings once the line
    // height is known.
    auto* rule = new QrShape(band, QrShape::Kind::HorizontalLine);
    rule->setBounds(0, top, RecordSectionLayout::ContentWidth, RecordSectionLayout::RuleHeight);
    m_headingRules.push_back({rule, top});
}

void TRecordSectionReport::AddCells(QrBand* band, std::span<const TSectionColumn> columns, const FieldReader& read,
    double top)
{
    for (const TSectionColumn& column : columns) {
        const QString field = QString::fromLatin1(column.Field);
        // A column without a field holds its caption, bold.
        QrLabel* cell = field.isEmpty() ? AddHeading(band, QString::fromUtf8(column.Caption), top) : new QrLabel(band);
        cell->setBounds(column.Left, top, column.Width, 0);
        cell->alignment = column.Align;
        cell->setWordWrap(true);
        cell->autoStretch = true;
        // A caption-only cell has no text provider and keeps its caption.
        if (field.isEmpty())
            continue;
        cell->tag = 1;
        const TSectionFormat format = column.Format;
        cell->textProvider = [read, field, format] { return SectionValueText(read(field), format); };
    }
}

void TRecordSectionReport::PlaceCells()
{
    namespace L = RecordSectionLayout;
    ReportFont bold = font;
    bold.bold = true;
    // Index 0 holds the widest caption of the left half and index 1 that of the right half,
    // measured in bold.
    double widest[2] = {0, 0};
    for (const Cell& cell : m_cells)
        widest[cell.RightHalf]
            = std::max(widest[cell.RightHalf], TextMeasure::textWidthMm(cell.Caption->caption(), bold));
    for (const Cell& cell : m_cells) {
        const double left = cell.RightHalf ? L::RightHalfLeft : 0;
        // Right-half values and lone left values run to 190 mm; a left value that shares its line
        // stops at 94 mm.
        const double right = cell.RightHalf || cell.Alone ? L::ContentWidth : L::RightHalfLeft - L::ValueGap;
        // For example, if the widest left caption is 30 mm, left values start at 32 mm and are 62
        // mm wide. The min keeps at least 1 mm for the value when a caption is very wide.
        const double valueLeft = std::min(left + widest[cell.RightHalf] + L::CaptionGap, right - 1);
        cell.Caption->setFont(bold);
        cell.Caption->setBounds(left, cell.Caption->top(), valueLeft - left, 0);
        cell.Value->setBounds(valueLeft, cell.Value->top(), right - valueLeft, 0);
        if (cell.Bold)
            cell.Value->setFont(bold);
    }
    for (QrLabel* heading : m_headings) {
        // A heading whose parentFont() is true gets the bold report font; any other keeps its own
        // font. Either way its size becomes the report's point size.
        ReportFont own = heading->parentFont() ? bold : heading->font();
        own.pointSize = font.pointSize;
        heading->setFont(own);
    }
    // Under the headings' line, which follows the print font size.
    for (const auto& [rule, top] : m_headingRules)
        rule->setTop(top + TextMeasure::lineHeightMm(bold) - L::RuleHeight / 2);
    m_tableTitlePrinted = false;
}

// For example, the accounting section gives "SELECT *, paid - charge AS Bilance FROM accounting
// WHERE pacid = :pacid AND Dat >= :datefrom … ORDER BY Accid". Only the date parameters are bound
// here; :pacid is not set in this method.
bool TRecordSectionReport::OpenRows(const QString& table, const QString& key, const TRecordDateFilter& filter,
    const QString& extraColumns)
{
    TOEDataSet* rows = &m_rows;
    // Closed first so that the SQL can be replaced.
    rows->Close();
    // The table and key are the section's own names.
    rows->SetSQL(
        QStringLiteral("SELECT *%1 FROM %2 WHERE pacid = :pacid%3 ORDER BY %4")
            .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns, table, filter.Sql(), key));
    filter.Bind(rows);
    rows->Open();
    // An empty result makes render turn off every band.
    return !rows->IsEmpty();
}

QVariant TRecordSectionReport::RowValue(const QString& field) const
{
    // Reads whichever row the data set's cursor stands on during the band walk.
    return m_rows.FieldByName(field)->Value();
}

TRecordSectionReport::FieldReader TRecordSectionReport::RowReader() const
{
    // The reader captures this, so it must not outlive the report.
    return [this](const QString& field) { return RowValue(field); };
}

TRecordListReport::TRecordListReport(const QString& title, TOEDataSet& rows, const QString& table, const QString& key,
    const TRecordDateFilter& filter, std::span<const TSectionLine> lines, const FieldReader& read)
    : TRecordSectionReport(title, rows)
    , m_table(table)
    , m_key(key)
    , m_filter(filter)
{
    // Each row of the data set prints as one block: the first line on this detail band and the
    // rest on its child bands.
    bndDetail = addBand(BandType::Detail, 0);
    bndDetail->name = QStringLiteral("bndDetail");
    bndDetail->rows = &m_subReportRows;
    // An empty reader falls back to the row's own fields.
    m_lines = AddLines(bndDetail, lines, read ? read : RowReader());
}

bool TRecordListReport::QuickRepBeforePrint()
{
    // The rows are reloaded at each render, using the filter given at construction.
    return OpenRows(m_table, m_key, m_filter);
}

QrBand* TRecordListReport::OptionalLastLine(bool shown)
{
    m_lastLineShown = shown;
    // Needs at least one line. The flag is read when the band prints, so a later call only changes
    // it.
    QrBand* last = m_lines.back();
    last->beforePrint = [this](QrBand&) { return m_lastLineShown; };
    return last;
}
