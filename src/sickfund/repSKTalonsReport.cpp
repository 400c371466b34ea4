/*
 * Builds the printed coupon journal as an A4 landscape report over a journal data set. One table
 * of columns drives the whole layout. The constructor walks that table once and places, at the
 * same running left offset, a framed heading label on the title band and a framed cell label on
 * the detail band, so each heading sits over its column. Each cell fills its text when the report
 * prints, by calling journalText on whatever record the data set is on at that moment. The report
 * makes the row source around the data set itself and deletes it in the destructor.
 */
#include "sickfund/repSKTalonsReport.h"

#include "platform/db/SqlDialect.h"
#include "platform/db/TOEDataSet.h"
#include "platform/report/QrLabel.h"
#include "platform/report/ReportRows.h"
#include "platform/widgets/DisplayDateFormat.h"

namespace JournalReportLayout {

// Used twice: as the centred caption on the title band and as the report's document title.
const char* const Title = "Ambulatoro pacientu talonu žurnāls";

// The printed columns: heading, field, width in millimetres; names to the
// left, the rest centred. 277 mm lie between the margins.
struct JournalColumn {
    const char* Heading;
    const char* Field;
    // Widths add up to 22+60+26+16+22+17+16+26+60+12 = 277, which is 297 mm of landscape A4 less
    // the two 10 mm margins, so the last column ends on the right margin.
    double Width;
    // Name columns are left-aligned and get a leading blank in their cells; all other columns are
    // centred.
    bool Name;
};
// The order here is the printed order from left to right. Field is both the data set field that is
// read and the suffix of both labels' object names.
const JournalColumn Columns[] = {
    {"Talons", "Talnr", 22, false},
    {"Pacients", "PatientName", 60, true},
    {"Personas kods", "Socsec", 26, false},
    {"Diag.", "Diagpamat", 16, false},
    {"Epiz. no", "Datfrom", 22, false},
    {"Apr. epiz.", "Aprepizode", 17, false},
    {"Spec.", "Docspec", 16, false},
    {"Ārsta p.k.", "Docpcode", 26, false},
    {"Ārsts", "DoctorName", 60, true},
    {"Mēn.", "Atsk_men", 12, false},
};
// The title band is TitleHeight + RowHeight + 1 = 14 mm tall: the title at the top, the heading
// row from 8 mm to 13 mm, and 1 mm spare below.
constexpr double RowHeight = 5;
constexpr double TitleHeight = 8;
const ReportFont HeadingFont{QStringLiteral("Arial"), 9, true};
const ReportFont TitleFont{QStringLiteral("Arial"), 12, true};

// A missing field or a null value gives an empty string, so that cell prints blank.
QString journalText(const TOEDataSet* journal, const char* field)
{
    const TField* f = journal->FindField(QLatin1String(field));
    if (!f || f->IsNull())
        return {};
    // A journal row's dates come as the stored text; they print in the date
    // format chosen in the options, as the grid shows them.
    if (f->DataType() == ftDateTime || QLatin1String(field) == QLatin1String("Datfrom"))
        return SqlDialect::ParseDateTime(f->Value()).date().toString(DisplayDateFormat());
    // Every other type prints in the field's own string form.
    return f->AsString();
}

} // namespace JournalReportLayout

// Each cell's provider keeps the raw journal pointer, so the data set has to stay alive for as
// long as the report may print.
TqrSKTalonsReport::TqrSKTalonsReport(TOEDataSet* journal)
    : m_rows(new DataSetRows<TOEDataSet>(journal))
{
    using namespace JournalReportLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Landscape;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QString::fromUtf8(Title);
    // The report walks these rows. m_rows keeps its own pointer to the same object so that the
    // destructor can delete it.
    rows = m_rows;

    bndTitle = addBand(BandType::Title, TitleHeight + RowHeight + 1);
    bndTitle->name = QStringLiteral("bndTitle");
    auto* title = new QrLabel(bndTitle);
    title->name = QStringLiteral("qrlTitle");
    title->setFont(TitleFont);
    title->alignment = TextAlign::Center;
    // The label spans the full content width, so centred alignment puts the title in the middle of
    // the page.
    title->setBounds(0, 0, contentWidthMm(), 0);
    title->setCaption(QString::fromUtf8(Title));

    bndDetail = addBand(BandType::Detail, RowHeight);
    bndDetail->name = QStringLiteral("bndDetail");
    // Running left edge in millimetres, shared by the heading and the cell so that both rows line
    // up.
    double left = 0;
    for (const JournalColumn& column : Columns) {
        auto* heading = new QrLabel(bndTitle);
        heading->name = QStringLiteral("qrlHead") + QLatin1String(column.Field);
        heading->setFont(HeadingFont);
        heading->frame = ReportFrame::all();
        heading->alignment = TextAlign::Center;
        // Headings start at TitleHeight, just below the title, and are one row tall.
        heading->setBounds(left, TitleHeight, column.Width, RowHeight);
        heading->setCaption(QString::fromUtf8(column.Heading));

        auto* cell = new QrLabel(bndDetail);
        cell->name = QStringLiteral("qrl") + QLatin1String(column.Field);
        cell->frame = ReportFrame::all();
        cell->alignment = column.Name ? TextAlign::Left : TextAlign::Center;
        cell->setBounds(left, 0, column.Width, RowHeight);
        const char* field = column.Field;
        // Names start a blank off the cell's left rule.
        const QString lead = column.Name ? QStringLiteral(" ") : QString();
        // Runs at print time, so each detail row shows the record the data set is on when that row
        // is printed.
        cell->textProvider = [journal, field, lead] { return lead + journalText(journal, field); };
        left += column.Width;
    }
}

// Deletes the row source made in the constructor.
TqrSKTalonsReport::~TqrSKTalonsReport()
{
    delete m_rows;
}
