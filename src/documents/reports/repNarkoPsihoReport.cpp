#include "documents/reports/repNarkoPsihoReport.h"

#include "core/print/FormLayout.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/TOEDataSet.h"
#include "platform/report/QrShape.h"
#include "platform/report/ReportRows.h"
#include "platform/widgets/DisplayDateFormat.h"

namespace NarkoPsihoJournalLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;

// A4 landscape with 10 mm margins: 277 mm between them.
constexpr double Width = 277;
constexpr double HeadHeight = 12;
constexpr double NumberHeight = 4.5;
constexpr double TitleHeight = 30;
// A row is at least two lines of its own smaller size and grows with its
// longest text, so that long names, addresses and grounds print whole.
constexpr double RowHeight = 8;
constexpr double CellPoints = 8;
// How far a cell's text keeps from the cell's rules.
constexpr double CellInset = 0.8;

// The ten columns: heading, width, and what a row shows there.
enum class Cell { Counter, Name, Socsec, Address, Institution, Ground, CertificateNr, HasData, Date, Signature };
struct JournalColumn {
    const char* Heading;
    double Width;
    Cell Shows;
};
const JournalColumn Columns[] = {
    {"Nr. p.k.", 12, Cell::Counter},
    {"Uzvārds, vārds", 38, Cell::Name},
    {"Personas kods", 25, Cell::Socsec},
    {"Dzīves vietas adrese", 48, Cell::Address},
    {"Iestāde,\nkas pieprasa izziņu", 38, Cell::Institution},
    {"Pieprasījuma pamatojums", 38, Cell::Ground},
    {"Izziņas Nr.", 16, Cell::CertificateNr},
    {"Ziņas ir / nav", 14, Cell::HasData},
    {"Datums", 20, Cell::Date},
    {"Atbildīgās personas paraksts", 28, Cell::Signature},
};

const TFormPlace TitlePlaces[] = {
    {"qrlApproved1", 0, Small, 200, 0, 77, C, "Apstiprināts ar veselības ministra"},
    {"qrlApproved2", 0, Small, 200, 2.5, 77, C, "2003. gada 27. janvāra rīkojumu Nr. 3"},
    {"qrlAnnex", 0, Text, 200, 5.5, 77, C, "8. pielikums"},
    {"qrlIestadeCaption", 0, Caption, 0, 12, 38, L, "Ārstniecības iestāde"},
    {"qrlArstIestade", 0, Value, 39, 12, 150, L, " ", 5, 0, TPlaceFrame::Under},
    {"qrlTitle", 0, Title, 0, 22, Width, C, "PIEPRASĪJUMU UN IZZIŅU REĢISTRĀCIJAS ŽURNĀLS"},
};

const char* const Has = "Ir";
const char* const HasNot = "Nav";

QString fieldText(const TOEDataSet* rows, const char* name)
{
    const TField* field = rows->FindField(QLatin1String(name));
    return field && !field->IsNull() ? field->AsString() : QString();
}

// A ruled cell of a column and its text kept off the rules, made on the
// band (the columns' cells differ only by their left edge, so they are
// made in a loop rather than listed).
QrLabel* placeCell(QrBand* band, TFormPlace place)
{
    const TFormPlace rule{"", 0, Rect, place.Left, place.Top, place.Width, L, "", place.Height};
    place.Left += CellInset;
    place.Top += CellInset;
    place.Width -= 2 * CellInset;
    place.Height -= CellInset;
    place.Frame = TPlaceFrame::None;
    const TFormPlace both[] = {rule, place};
    BuildFormLayout({band}, both);
    return static_cast<QrLabel*>(band->printables().back());
}

// A cell of a journal row: its text grows downwards and its rules reach
// to the bottom of the row, however tall the row's tallest text made it.
QrLabel* placeRowCell(QrBand* band, const TFormPlace& place)
{
    QrLabel* text = placeCell(band, place);
    text->autoStretch = true;
    const auto& printed = band->printables();
    if (auto* rule = dynamic_cast<QrShape*>(printed[printed.size() - 2]))
        rule->fillsBandHeight = true;
    return text;
}

} // namespace NarkoPsihoJournalLayout

TqrNarkoPsihoReport::TqrNarkoPsihoReport(TOEDataSet* requests)
    : m_rows(new DataSetRows<TOEDataSet>(requests))
{
    using namespace NarkoPsihoJournalLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Landscape;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Pieprasījumu un izziņu reģistrācijas žurnāls");
    rows = m_rows;

    QrBand* title = addBand(BandType::Title, TitleHeight + HeadHeight + NumberHeight);
    title->name = QStringLiteral("bndTitle");
    BuildFormLayout({title}, TitlePlaces);
    qrlArstIestade = find<QrLabel>(QStringLiteral("qrlArstIestade"));
    // A page after the first starts with the heading again, so that a long
    // journal reads on.
    QrBand* continuation = addBand(BandType::PageHeader, HeadHeight + NumberHeight);
    continuation->name = QStringLiteral("bndContinuation");
    continuation->printOnFirstPage = false;
    QrBand* detail = addBand(BandType::Detail, RowHeight);
    detail->name = QStringLiteral("bndDetail");
    detail->beforePrint = [this](QrBand&) {
        ++m_counter;
        return true;
    };

    double left = 0;
    int number = 0;
    for (const JournalColumn& column : Columns) {
        ++number;
        for (const auto& [band, top] : {std::pair{title, TitleHeight}, std::pair{continuation, 0.0}}) {
            const TFormPlace head{"", 0, Caption, left, top, column.Width, C, column.Heading, HeadHeight, 8,
                TPlaceFrame::None, true};
            const TFormPlace columnNumber{"", 0, Text, left, top + HeadHeight, column.Width, C, "", NumberHeight, 7};
            placeCell(band, head)->name = QStringLiteral("qrlHead%1").arg(number);
            QrLabel* numberLabel = placeCell(band, columnNumber);
            numberLabel->name = QStringLiteral("qrlColumn%1").arg(number);
            numberLabel->setCaption(QString::number(number));
        }
        const TFormPlace cell{"", 0, Value, left, 0, column.Width, column.Shows == Cell::Counter ? C : L, " ",
            RowHeight, CellPoints, TPlaceFrame::None, true};
        QrLabel* cellLabel = placeRowCell(detail, cell);
        cellLabel->name = QStringLiteral("qrlCell%1").arg(number);
        const Cell shows = column.Shows;
        cellLabel->textProvider = [this, requests, shows] { return CellText(requests, int(shows)); };
        left += column.Width;
    }
}

QString TqrNarkoPsihoReport::CellText(const TOEDataSet* requests, int cell) const
{
    using namespace NarkoPsihoJournalLayout;
    switch (Cell(cell)) {
    case Cell::Counter:
        return QString::number(m_counter);
    case Cell::Name:
        return fieldText(requests, "PName");
    case Cell::Socsec:
        return fieldText(requests, "Socsec");
    case Cell::Address:
        return fieldText(requests, "Address");
    case Cell::Institution:
        return qrlArstIestade->caption();
    case Cell::Ground:
        return fieldText(requests, "Pamatojums");
    case Cell::HasData: {
        const TField* has = requests->FindField(QStringLiteral("Zinas_ir"));
        return QString::fromUtf8(has && has->AsBoolean() ? Has : HasNot);
    }
    case Cell::Date: {
        const QDate date = SqlDialect::ParseDateTime(requests->FieldByName(QStringLiteral("Dat"))->Value()).date();
        return date.toString(DisplayDateFormat());
    }
    case Cell::CertificateNr:
    case Cell::Signature:
        break;
    }
    return QString();
}

TqrNarkoPsihoReport::~TqrNarkoPsihoReport()
{
    delete m_rows;
}

PageModel TqrNarkoPsihoReport::render()
{
    // Every print numbers its rows from 1.
    m_counter = 0;
    return TDocumentReport::render();
}
