/*
 * Builds the printed insurer report in its constructor. The title, captions and total labels come
 * from the Places table through BuildFormLayout, and the seven framed, headed columns are made in
 * a loop. The payments are copied and counted in m_rows, which the report's rows point at. Each
 * detail cell draws its text from the payment at the current row index. The title captions and the
 * total are set last, after their labels are found by name.
 */
#include "mainwindow/accounting/repAccInsurance.h"

#include "core/data/datamodRules.h"
#include "core/print/FormLayout.h"
#include "platform/report/QrBand.h"
#include "platform/report/QrLabel.h"
#include "platform/report/QrSysData.h"

namespace AccInsuranceLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TextAlign R = TextAlign::Right;
// Band indexes used in Places; they follow the order of the band list given to BuildFormLayout.
enum { InHeader, InDetail, InSummary, InFooter };

// 277 mm lie between the margins of A4 landscape.
constexpr double Width = 277;
// Millimetres: a detail row is 5 tall, and headings start 24 below the header top and are 9 tall,
// so the header band is 33.
constexpr double RowHeight = 5;
constexpr double HeadingTop = 24;
constexpr double HeadingHeight = 9;

// The Value labels with text " " are filled from the title at the end of the constructor, found by
// the names given here.
const TFormPlace Places[] = {
    {"qrlTitle1", InHeader, Title, 0, 0, 30, L, "Atskaite par"},
    {"qrlInsurer", InHeader, Value, 31, 0.5, 120, L, " "},
    {"qrlTitle2", InHeader, Title, 0, 5.5, Width, L,
        "apdrošinātajām personām sniegto ambulatoro medicīnisko pakalpojumu izmaksām"},
    {"qrlInstitutionCaption", InHeader, Caption, 0, 12, 70, L, "Ārstniecības iestādes kods un nosaukums"},
    {"qrlInstitution", InHeader, Value, 71, 12, Width - 71, L, " "},
    {"qrlPeriodCaption", InHeader, Caption, 0, 17, 70, L, "Atskaites periods"},
    {"qrlPeriod", InHeader, Value, 71, 17, 100, L, " "},
    {"qrlSummaryCaption", InSummary, Caption, 225, 1, 20, R, "Kopā: "},
    {"qrlTotal", InSummary, Value, 245, 1, 32, R, " "},
    {"qrlSignature", InFooter, Caption, 0, 2, 20, L, "Paraksts:"},
    {"qrsSignature", InFooter, Line, 21, 6, 60, L, ""},
};

// The columns: heading, width in millimetres and alignment of the values.
struct Column {
    const char* Name;
    double Width;
    TextAlign Align;
};
// The widths add up to 277, the full Width. Headings are taken from InsuranceReportTexts::Headings
// by the same index.
const Column Columns[] = {
    {"Name", 55, L},
    {"Socsec", 28, C},
    {"Policy", 45, L},
    {"Date", 22, C},
    {"Manip", 85, L},
    {"Code", 20, C},
    {"Charge", 22, R},
};

} // namespace AccInsuranceLayout

TqrAccInsurance::TqrAccInsurance(const TInsuranceReportTitle& title, const QList<TInsurancePayment>& payments,
    const QString& dateFormat)
    : m_payments(payments)
    , m_rows(int(payments.size()))
{
    using namespace AccInsuranceLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Landscape;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Atskaite apdrošinātājam");
    rows = &m_rows;

    QrBand* header = addBand(BandType::PageHeader, HeadingTop + HeadingHeight);
    header->name = QStringLiteral("bndHeader");
    QrBand* detail = addBand(BandType::Detail, RowHeight);
    detail->name = QStringLiteral("bndDetail");
    QrBand* summary = addBand(BandType::Summary, RowHeight + 2);
    summary->name = QStringLiteral("bndSummary");
    QrBand* footer = addBand(BandType::PageFooter, 8);
    footer->name = QStringLiteral("bndFooter");
    BuildFormLayout({header, detail, summary, footer}, Places);

    // `left` accumulates the widths: Name starts at 0, Socsec at 55, Policy at 83, Date at 128,
    // Manip at 150, Code at 235 and Charge at 255, ending at 277.
    double left = 0;
    for (int c = 0; c < int(std::size(Columns)); ++c) {
        const Column& column = Columns[c];
        auto* heading = new QrLabel(header);
        heading->name = QStringLiteral("qrlHead") + QLatin1String(column.Name);
        heading->setFont(ReportFont{QStringLiteral("Arial"), 8, true});
        heading->frame = ReportFrame::all();
        heading->alignment = TextAlign::Center;
        heading->setWordWrap(true);
        heading->setBounds(left, HeadingTop, column.Width, HeadingHeight);
        heading->setCaption(InsuranceReportTexts::Headings[c]);

        auto* cell = new QrLabel(detail);
        cell->name = QStringLiteral("qrl") + QLatin1String(column.Name);
        cell->frame = ReportFrame::all();
        cell->alignment = column.Align;
        cell->setBounds(left, 0, column.Width, RowHeight);
        // Each cell captures its column index and the date format. At print time it reads the
        // payment at m_rows.index(), so the cells follow m_rows as it steps through m_payments.
        cell->textProvider = [this, c, dateFormat] {
            const TInsurancePayment& p = m_payments.at(m_rows.index());
            switch (c) {
            case 0:
                // The left-aligned name gets a leading space and the right-aligned charge a
                // trailing one, keeping the text off the cell frame.
                return u' ' + p.First + u' ' + p.Last;
            case 1:
                return p.Socsec;
            case 2:
                return p.InsuranceNr;
            case 3:
                return p.Dat.toString(dateFormat);
            case 4:
                return p.Manip;
            case 5:
                return p.ManipCode;
            default:
                return CentsDecimalText(p.ChargeCents) + u' ';
            }
        };
        left += column.Width;
    }
    // The page number sits right-aligned in the last 30 mm of the footer, after the prefix "Lpp.
    // ".
    auto* page = new QrSysData(footer, SysDataKind::PageNumber);
    page->name = QStringLiteral("qrsPage");
    page->prefix = QStringLiteral("Lpp. ");
    page->alignment = TextAlign::Right;
    page->setBounds(Width - 30, 2, 30, 0);

    // These lookups use the names given in Places, so renaming an entry there breaks them.
    qrlInsurer = find<QrLabel>(QStringLiteral("qrlInsurer"));
    qrlInstitution = find<QrLabel>(QStringLiteral("qrlInstitution"));
    qrlPeriod = find<QrLabel>(QStringLiteral("qrlPeriod"));
    qrlTotal = find<QrLabel>(QStringLiteral("qrlTotal"));
    qrlInsurer->setFont(ReportFont{QStringLiteral("Arial"), 11, true});
    qrlInsurer->setCaption(title.Insurer);
    qrlInstitution->setCaption(title.Institution);
    qrlPeriod->setCaption(title.Period);
    // The total comes from InsuranceReportTotal over the same payments, so it matches the exported
    // files to the cent.
    qrlTotal->setCaption(CentsDecimalText(InsuranceReportTotal(payments)));
}
