/*
 * Turns a form's table of places into printables on the given bands: a horizontal line for Line
 * places, otherwise a label or memo whose font depends on the place's kind, each named after its
 * entry.
 */
#include "documents/reports/FormLayout.h"

#include "platform/report/QrBand.h"
#include "platform/report/QrMemo.h"
#include "platform/report/QrShape.h"

namespace {

const QString FormFont = QStringLiteral("Arial");

// Memo kinds get a QrMemo, all others a QrLabel; Value and Memo keep the report's font. The height
// is given as 0.
QrLabel* makeText(QrBand* band, const TFormPlace& place)
{
    QrLabel* label = nullptr;
    switch (place.Kind) {
    case TPlaceKind::Memo:
    case TPlaceKind::HeaderMemo:
        label = new QrMemo(band);
        break;
    default:
        label = new QrLabel(band);
        break;
    }
    switch (place.Kind) {
    case TPlaceKind::Caption:
        label->setFont(ReportFont{FormFont, 9, true});
        break;
    case TPlaceKind::Small:
        label->setFont(ReportFont{FormFont, 6});
        break;
    case TPlaceKind::Title:
        label->setFont(ReportFont{FormFont, 11, true});
        break;
    case TPlaceKind::Header:
    case TPlaceKind::HeaderMemo:
        label->setFont(ReportFont{FormFont, 9, true});
        break;
    default:
        break; // the report's font
    }
    label->alignment = place.Align;
    label->setBounds(place.Left, place.Top, place.Width, 0);
    label->setCaption(QString::fromUtf8(place.Caption));
    return label;
}

} // namespace

void BuildFormLayout(const std::vector<QrBand*>& bands, std::span<const TFormPlace> places)
{
    for (const TFormPlace& place : places) {
        // at() throws std::out_of_range when a place's band index is past the bands given.
        QrBand* band = bands.at(size_t(place.Band));
        QrPrintable* printable = nullptr;
        if (place.Kind == TPlaceKind::Line) {
            auto* line = new QrShape(band, QrShape::Kind::HorizontalLine);
            // A ruled line is 1 mm high and as wide as its place.
            line->setBounds(place.Left, place.Top, place.Width, 1);
            printable = line;
        } else {
            printable = makeText(band, place);
        }
        printable->name = QString::fromLatin1(place.Name);
    }
}
