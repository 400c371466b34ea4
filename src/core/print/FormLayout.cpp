/*
 * Turns tables of form places into report items. BuildFormLayout puts each place on the band its
 * index names: a shape for lines and rectangles, otherwise a label or memo with font, frame,
 * alignment and bounds taken from the place. Data places are tagged 1 and the form's own printing
 * 0, and PrepareBlankPrint uses the tag to switch off everything but the data.
 * AddContinuationHeader builds its own table into a page header with a name and a personal code,
 * printed on pages after the first.
 */
#include "core/print/FormLayout.h"

#include "platform/report/QrBand.h"
#include "platform/report/QrMemo.h"
#include "platform/report/QrReport.h"
#include "platform/report/QrShape.h"

#include <optional>

namespace {

// Every font set in this file uses this family.
const QString FormFont = QStringLiteral("Arial");
// The design size of the form's own texts.
constexpr double FormTextPoints = 9;

// The own font of a kind, or none (the report's font) for values and memos.
std::optional<ReportFont> kindFont(const TFormPlace& place)
{
    // Captions and both header kinds get the 9-point size with the third font field set, plain
    // text 9 points, small text and hints 6, and titles 11; any other kind returns none and keeps
    // the report's font.
    switch (place.Kind) {
    case TPlaceKind::Caption:
    case TPlaceKind::Header:
    case TPlaceKind::HeaderMemo:
        return ReportFont{FormFont, FormTextPoints, true};
    case TPlaceKind::Text:
        return ReportFont{FormFont, FormTextPoints};
    case TPlaceKind::Small:
        return ReportFont{FormFont, 6};
    case TPlaceKind::Hint:
        return ReportFont{FormFont, 6, false, true};
    case TPlaceKind::Title:
        return ReportFont{FormFont, 11, true};
    default:
        return std::nullopt;
    }
}

ReportFrame placeFrame(const TFormPlace& place)
{
    // Boxes and check boxes are always framed all round; other places follow their frame setting:
    // all round for Box, only the bottom edge for Under, no frame otherwise.
    if (place.Kind == TPlaceKind::Box || place.Kind == TPlaceKind::Check || place.Frame == TPlaceFrame::Box)
        return ReportFrame::all();
    ReportFrame frame;
    frame.bottom = place.Frame == TPlaceFrame::Under;
    return frame;
}

QrLabel* makeText(QrBand* band, const TFormPlace& place)
{
    const bool memo = place.Kind == TPlaceKind::Memo || place.Kind == TPlaceKind::HeaderMemo;
    QrLabel* label = memo ? new QrMemo(band) : new QrLabel(band);
    // A size given on the place replaces the kind's size and keeps its other font settings; a kind
    // without a font of its own gets plain Arial only when the place gives a size.
    if (std::optional<ReportFont> font = kindFont(place)) {
        if (place.FontSize > 0)
            font->pointSize = place.FontSize;
        label->setFont(*font);
    } else if (place.FontSize > 0) {
        label->setFont(ReportFont{FormFont, place.FontSize});
    }
    // Box and check places are centred both ways, whatever alignment the place asks for.
    const bool boxed = place.Kind == TPlaceKind::Box || place.Kind == TPlaceKind::Check;
    label->alignment = boxed ? TextAlign::Center : place.Align;
    label->centredVertically = boxed;
    label->frame = placeFrame(place);
    if (place.Wrap)
        label->setWordWrap(true);
    label->setBounds(place.Left, place.Top, place.Width, place.Height);
    label->setCaption(QString::fromUtf8(place.Caption));
    return label;
}

QrShape* makeRule(QrBand* band, const TFormPlace& place)
{
    // Only Rect becomes a rectangle; any other kind passed here, as Line is, becomes a horizontal
    // line.
    const auto kind = place.Kind == TPlaceKind::Rect ? QrShape::Kind::Rectangle : QrShape::Kind::HorizontalLine;
    auto* shape = new QrShape(band, kind);
    // A height of zero or less becomes 1.
    shape->setBounds(place.Left, place.Top, place.Width, place.Height > 0 ? place.Height : 1);
    return shape;
}

// The room the form leaves the practice header: down to the first place
// below it in its columns.
double headerRoom(const TFormPlace& header, std::span<const TFormPlace> places)
{
    double below = 0;
    for (const TFormPlace& place : places) {
        // A place counts when it is on the same band, starts more than 0.05 below the header's top
        // and overlaps it sideways; the header itself and places level with it are skipped. A
        // header at top 10, left 0, width 80 and a place at top 25, left 50, width 40 overlap, so
        // the room is 15.
        const bool under = place.Band == header.Band && place.Top > header.Top + 0.05
            && place.Left < header.Left + header.Width && header.Left < place.Left + place.Width;
        if (under && (below == 0 || place.Top < below))
            below = place.Top;
    }
    // With nothing below, the room is 0.
    return below > 0 ? below - header.Top : 0;
}

} // namespace

bool IsDataPlace(TPlaceKind kind)
{
    switch (kind) {
    case TPlaceKind::Value:
    case TPlaceKind::Header:
    case TPlaceKind::HeaderMemo:
    case TPlaceKind::Memo:
    case TPlaceKind::Box:
    case TPlaceKind::Check:
        return true;
    default:
        return false;
    }
}

void BuildFormLayout(const std::vector<QrBand*>& bands, std::span<const TFormPlace> places)
{
    for (const TFormPlace& place : places) {
        // at() throws std::out_of_range for a band index past the vector's end.
        QrBand* band = bands.at(size_t(place.Band));
        const bool rule = place.Kind == TPlaceKind::Line || place.Kind == TPlaceKind::Rect;
        QrPrintable* printable = rule ? static_cast<QrPrintable*>(makeRule(band, place)) : makeText(band, place);
        printable->name = QString::fromLatin1(place.Name);
        // PrepareBlankPrint keeps only the items tagged 1.
        printable->tag = IsDataPlace(place.Kind) ? 1 : 0;
        // A long practice address moves what stands under the header down
        // rather than printing over it.
        if (place.Kind == TPlaceKind::HeaderMemo) {
            // Only a header memo with no height of its own takes the room down to the next place
            // below it.
            if (place.Height <= 0)
                printable->setHeight(headerRoom(place, places));
            printable->growthMovesWholeWidth = true;
            band->shiftBelowGrowth = true;
        }
        // So does a memo given room of its own that its text outgrows.
        if (place.Kind == TPlaceKind::Memo && place.Height > 0)
            band->shiftBelowGrowth = true;
    }
}

void PrepareBlankPrint(QrReport& form)
{
    // A blank print drops the footer line and every item tagged 0, which takes in all lines and
    // rectangles, and prints the remaining data labels without frames.
    form.printsFooterLine = false;
    for (const auto& band : form.bands()) {
        for (QrPrintable* printable : band->printables()) {
            if (printable->tag == 0) {
                printable->enabled = false;
                continue;
            }
            if (auto* label = dynamic_cast<QrLabel*>(printable))
                label->frame = ReportFrame{};
        }
    }
}

namespace ContinuationLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr double RowStep = 5.5;
// Values start 32 units in, and captions end 1 unit before them.
constexpr double ValueLeft = 32;

} // namespace ContinuationLayout

TContinuationHeader AddContinuationHeader(QrReport& form, double width)
{
    using namespace ContinuationLayout;
    // A page header that does not print on the first page.
    QrBand* band = form.addBand(BandType::PageHeader, 3 * RowStep);
    band->name = QStringLiteral("bndContinuation");
    band->printOnFirstPage = false;
    const TFormPlace places[] = {
        {"qrlNextNameCaption", 0, Caption, 0, 0, ValueLeft - 1, L, "Vārds, uzvārds"},
        {"qrlNextName", 0, Value, ValueLeft, 0, width - ValueLeft, L, " "},
        {"qrlNextSocsecCaption", 0, Caption, 0, RowStep, ValueLeft - 1, L, "Personas kods"},
        {"qrlNextSocsec", 0, Value, ValueLeft, RowStep, width - ValueLeft, L, " "},
        {"qrsNextRule", 0, Line, 0, 2 * RowStep, width, L, ""},
    };
    BuildFormLayout({band}, places);
    // The names looked up here must match the names in the table above.
    return {band->find<QrLabel>(QStringLiteral("qrlNextName")), band->find<QrLabel>(QStringLiteral("qrlNextSocsec"))};
}
