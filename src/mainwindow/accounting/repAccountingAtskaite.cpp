/*
 * Opens and prints the payments report of a period. OpenAccountingReport puts the query and its
 * parameters on a data set. TqrAccountingAtskaite prints that set's rows through m_rows. Each page
 * gets a header with its number, the period and the doctor, then one numbered, word-wrapped line
 * per payment, and the report ends with the sums of Charge, Paid and Balance. render resets the
 * numbering and recomputes the sums from the data set each time, so the set must be open before
 * rendering.
 */
#include "mainwindow/accounting/repAccountingAtskaite.h"

#include "core/data/datamodRules.h"
#include "core/print/DateWords.h"
#include "core/print/repfunkc.h"
#include "platform/db/SqlDialect.h"
#include "platform/report/QrLabel.h"
#include "platform/report/QrShape.h"

namespace AccountingAtskaiteLayout {

// Passed to FormatDateLv for the period in the page header and for each line's date.
const QString DatePattern = QStringLiteral("dd'.'mm'.'yyyy");
constexpr double ContentWidth = 277; // A4 landscape with 10 mm margins
constexpr double HeadingTop = 7;
constexpr double RuleTop = 12;

// Left and Width are millimetres within ContentWidth; the last column ends at 253 + 24 = 277.
struct Column {
    const char* Heading;
    const char* Field; // "" for the running number
    double Left;
    double Width;
    TextAlign Align;
};
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign R = TextAlign::Right;
const Column Columns[] = {
    {"Nr", "", 0, 10, R},
    {"Datums", "Dat", 12, 22, L},
    {"Pakalpojums", "Service", 35, 60, L},
    {"Pacienta uzvārds, vārds", "Name", 96, 64, L},
    {"Cena", "Charge", 161, 25, R},
    {"Samaksāts", "Paid", 187, 25, R},
    {"Samaksas veids", "Source", 214, 38, L},
    {"Bilance", "Balance", 253, 24, R},
};
const char* const SumCaption = "Summa";
// Fields shown as cent amounts on each line and summed under their columns in the summary.
const QStringList Summed{QStringLiteral("Charge"), QStringLiteral("Paid"), QStringLiteral("Balance")};

// Bold labels copy the report's font and only turn on bold, so face and size stay the report's.
QrLabel* label(QrBand* band, const QString& caption, double left, double top, double width, TextAlign align, bool bold)
{
    auto* l = new QrLabel(band);
    l->setBounds(left, top, width, 0);
    l->alignment = align;
    l->setCaption(caption);
    if (bold) {
        ReportFont font = band->report()->font;
        font.bold = true;
        l->setFont(font);
    }
    return l;
}

// The trailing space keeps right-aligned amounts off the right edge.
QString amountText(qint64 cents)
{
    return CentsDecimalText(cents) + u' ';
}

} // namespace AccountingAtskaiteLayout

void OpenAccountingReport(TOEDataSet* report, const TAccountingReportFilter& filter)
{
    // Balance is computed in the query as Paid minus Charge, so a payment short of its charge
    // shows a negative balance.
    QString sql = QStringLiteral(
        "SELECT a.Dat, a.Service, p.Last, p.First, a.Charge, a.Paid, a.Source, a.Paid - a.Charge AS Balance"
        " FROM accounting a INNER JOIN patient p ON p.Pacid = a.Pacid"
        " WHERE a.Dat >= :datefrom AND a.Dat < :dateafter");
    // Optional conditions are appended only when the filter has them, while all four parameters
    // are set either way.
    if (!filter.Service.isEmpty())
        sql += QStringLiteral(" AND a.Service = :service");
    if (filter.Pacid > 0)
        sql += QStringLiteral(" AND a.Pacid = :pacid");
    sql += QStringLiteral(" ORDER BY a.Dat, a.Accid");
    report->Close();
    report->SetSQL(sql);
    report->SetParam(QStringLiteral("datefrom"), filter.From);
    // A payment of the last day counts whatever its time of day.
    report->SetParam(QStringLiteral("dateafter"), filter.To.addDays(1));
    report->SetParam(QStringLiteral("service"), filter.Service);
    report->SetParam(QStringLiteral("pacid"), filter.Pacid);
    report->Open();
}

TqrAccountingAtskaite::TqrAccountingAtskaite(TOEDataSet* payments, const QDate& from, const QDate& to)
    : m_payments(payments)
    , m_rows(payments)
    , m_from(from)
    , m_to(to)
{
    namespace L = AccountingAtskaiteLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Landscape;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Samaksu atskaite");

    // The header is 14 tall: the headings at 7 and the rule at 12, plus 2 below it.
    bndPageHeader = addBand(BandType::PageHeader, L::RuleTop + 2);
    bndPageHeader->name = QStringLiteral("bndPageHeader");
    qrlPage = L::label(bndPageHeader, QString(), 0, 0, L::ContentWidth, TextAlign::Left, true);
    for (const L::Column& c : L::Columns)
        L::label(bndPageHeader, QString::fromUtf8(c.Heading), c.Left, L::HeadingTop, c.Width, c.Align, true);
    auto* rule = new QrShape(bndPageHeader, QrShape::Kind::HorizontalLine);
    rule->setBounds(0, L::RuleTop, L::ContentWidth, 1);
    // Rebuilt before each page header prints, with that page's number, the period and the doctor's
    // name from the print settings read at that moment.
    bndPageHeader->beforePrint = [this](QrBand&) {
        const PrintSettings settings = CurrentPrintSettings();
        qrlPage->setCaption(QString::number(pageNumber()) + QStringLiteral(". lpp.  (")
            + FormatDateLv(m_from, AccountingAtskaiteLayout::DatePattern) + QStringLiteral(" - ")
            + FormatDateLv(m_to, AccountingAtskaiteLayout::DatePattern) + QStringLiteral(")  ") + settings.doctorFirst
            + u' ' + settings.doctorLast);
        return true;
    };

    // Height 0 with self-stretching cells, so each line grows to its tallest wrapped cell.
    bndDetail = addBand(BandType::Detail, 0);
    bndDetail->name = QStringLiteral("bndDetail");
    bndDetail->rows = &m_rows;
    for (const L::Column& c : L::Columns) {
        QrLabel* cell = L::label(bndDetail, QString(), c.Left, 0.5, c.Width, c.Align, false);
        cell->tag = 1;
        cell->setWordWrap(true);
        cell->autoStretch = true;
        const QString field = QString::fromLatin1(c.Field);
        // A column with an empty Field shows the running number; every other column reads the
        // current row through Value.
        cell->textProvider = [this, field] { return field.isEmpty() ? QString::number(m_number) : Value(field); };
    }
    // The running number counts the lines printed.
    bndDetail->beforePrint = [this](QrBand&) {
        // Incremented before the line's cells print, so the first line shows 1.
        ++m_number;
        return true;
    };

    bndSummary = addBand(BandType::Summary, 7);
    bndSummary->name = QStringLiteral("bndSummary");
    auto* sumRule = new QrShape(bndSummary, QrShape::Kind::HorizontalLine);
    sumRule->setBounds(0, 0, L::ContentWidth, 1);
    // The caption sits at the left of the date column, since the number column is too narrow for
    // it.
    L::label(bndSummary, QString::fromUtf8(L::SumCaption), L::Columns[1].Left, 1.5, 40, TextAlign::Left, true);
    for (const L::Column& c : L::Columns)
        if (L::Summed.contains(QLatin1String(c.Field))) {
            QrLabel* sum = L::label(bndSummary, QString(), c.Left, 1.5, c.Width, c.Align, true);
            const QString field = QString::fromLatin1(c.Field);
            sum->textProvider = [this, field] { return L::amountText(m_sums.Of(field)); };
        }
}

// Resets the numbering and recomputes the sums over the whole data set before the base rendering.
// A second rendering, as in preview then print, therefore starts again from 1 with fresh sums.
PageModel TqrAccountingAtskaite::render()
{
    m_number = 0;
    m_sums.Sum(m_payments, QStringLiteral("Balance"));
    return QrReport::render();
}

QString TqrAccountingAtskaite::Value(const QString& field) const
{
    namespace L = AccountingAtskaiteLayout;
    const auto value = [this](const char* name) { return m_payments->FieldByName(QLatin1String(name))->Value(); };
    // Dat is parsed from its stored form and then formatted. Name puts the last name first, with a
    // leading space. Summed fields go through cents, and any other field is shown as its text.
    if (field == QLatin1String("Dat"))
        return FormatDateLv(SqlDialect::ParseDateTime(value("Dat")).date(), L::DatePattern);
    if (field == QLatin1String("Name"))
        return u' ' + value("Last").toString() + u' ' + value("First").toString();
    if (L::Summed.contains(field))
        return L::amountText(MoneyCents(m_payments->FieldByName(field)->Value()));
    return m_payments->FieldByName(field)->AsString();
}
