#pragma once

#include "platform/report/ReportTypes.h"

#include <span>
#include <vector>

class QrBand;

// The printed places of a document form, written as one table per form so
// that the form can be calibrated against the pre-printed paper in one spot.
// Every length is in millimetres from the band's top left corner.
enum class TPlaceKind {
    Caption,    // bold caption of the form, own 9 pt font
    Value,      // a filled value in the report's font (follows the print font size)
    Small,      // the small print of the approving order, own 6 pt font
    Title,      // the document's title, own bold 11 pt font
    Header,     // the practice name, bold
    HeaderMemo, // the practice address block, bold, grows with its lines
    Memo,       // a full-width continuation in the report's font, grows
    Line,       // a ruled line (signature places, lines left for writing)
};

struct TFormPlace {
    const char* Name;     // the printable's name, by which the form finds it
    int Band;             // index into the bands given to BuildFormLayout
    TPlaceKind Kind;
    double Left;
    double Top;
    double Width;
    TextAlign Align;
    const char* Caption;  // design text (UTF-8); values replace it when filled
};

// Creates the printables of the table on the bands.
void BuildFormLayout(const std::vector<QrBand*>& bands, std::span<const TFormPlace> places);
