#pragma once

#include "platform/report/ReportTypes.h"

#include <span>
#include <vector>

class QrBand;
class QrLabel;
class QrReport;

// The printed places of a document form, written as one table per form so
// that the form can be calibrated against the pre-printed paper in one spot.
// Every length is in millimetres from the band's top left corner.
enum class TPlaceKind {
    Caption,    // bold caption of the form, own 9 pt font
    Text,       // plain form text, own 9 pt font
    Value,      // a filled value in the report's font (follows the print font size)
    FormValue,  // a filled value that belongs to the whole form: not printed on the pre-printed blank
    Small,      // the small print of the approving order, own 6 pt font
    Hint,       // a small italic hint of the form under or between its lines, own 6 pt italic font
    Title,      // the document's title, own bold 11 pt font
    Header,     // the practice name, bold
    HeaderMemo, // the practice address block, bold, grows with its lines
    Memo,  // a continuation in the report's font, grows; given a height, it moves what follows down when it outgrows it
    Box,   // a framed one-character box that takes a value, centred
    Check, // a framed check box that takes "X", centred
    Line,  // a ruled line (signature places, lines left for writing)
    Rect,  // a ruled rectangle of the form
};

// The rules drawn around a place: none, all four sides, or only below it.
enum class TPlaceFrame { None, Box, Under };

struct TFormPlace {
    const char* Name; // the printable's name, by which the form finds it
    int Band;         // index into the bands given to BuildFormLayout
    TPlaceKind Kind;
    double Left;
    double Top;
    double Width;
    TextAlign Align;
    const char* Caption;                   // design text (UTF-8); values replace it when filled
    double Height = 0;                     // 0: one line of the place's font (a rule: 1 mm)
    double FontSize = 0;                   // 0: the kind's size; a value given a size keeps it at every print size
    TPlaceFrame Frame = TPlaceFrame::None; // boxes and check boxes are always framed
    bool Wrap = false;                     // the text wraps within the width and the height
};

// Whether a place of this kind takes a value (the form's data fields) rather
// than being the form's own text or rule. Data fields carry tag 1.
bool IsDataPlace(TPlaceKind kind);

// Creates the printables of the table on the bands.
void BuildFormLayout(const std::vector<QrBand*>& bands, std::span<const TFormPlace> places);

// Readies a form for its pre-printed blank: the form's own texts and rules
// are not printed and the data fields lose their frames (boxes and
// underlines), and no footer line is printed, so that only the values are
// printed.
void PrepareBlankPrint(QrReport& form);

// The page header of the pages after the first: whose document it is (the
// patient's name and personal code) above a rule across the width.
struct TContinuationHeader {
    QrLabel* Name = nullptr;
    QrLabel* Socsec = nullptr;
};
TContinuationHeader AddContinuationHeader(QrReport& form, double width);
