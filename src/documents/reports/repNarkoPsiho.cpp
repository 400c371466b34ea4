/*
 * Lays out the A5 register request form on one title band from a single table of placed texts,
 * then fills the report's pointer arrays by name. The digit rows for the institution code and the
 * personal code are runs of 5 mm boxes with a gap for a dash, their positions computed by box().
 * Every Layout entry uses band index 0, the only band passed to BuildFormLayout. The sizes of the
 * header's arrays must match how many numbered entries of each prefix Layout holds.
 */
#include "documents/reports/repNarkoPsiho.h"

#include "core/print/FormLayout.h"

namespace NarkoPsihoLayout {

using enum TPlaceKind;
// Short aliases keep the Layout rows on one line.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TPlaceFrame U = TPlaceFrame::Under;

// A5 portrait with 10 mm margins: 128 mm between them.
constexpr double Width = 128;
// Height given to each underlined value line.
constexpr double VH = 5;
constexpr double BoxSize = 5;
// Gap left in a digit row for the " -" text between two groups of boxes.
constexpr double DashWidth = 4;
// A text beside boxes stands level with the digits, which stand in the middle of their
// boxes (a 9 pt line is some 3.6 mm high).
constexpr double LevelWithDigits = 0.7;
// The n-th of a row of boxes from `left`; after `split` boxes comes " -".
constexpr double box(double left, int n, int split)
{
    // Boxes sit edge to edge, and those from index split on shift right by DashWidth. With
    // CodeLeft 37 and split 4, boxes 0 to 3 start at 37, 42, 47 and 52 mm, box 4 at 37 + 20 + 4 =
    // 61 mm, and the dash fills 57 to 61 mm.
    return left + n * BoxSize + (n >= split ? DashWidth : 0);
}
// Both digit rows and the sex box start here, 1 mm right of the 36 mm wide captions.
constexpr double CodeLeft = 37;
constexpr double CodeRow = 55;
constexpr double RequesterRow = 65;
constexpr double RequesterStep = 6;
// The ground starts 2 mm below the third requester box: 65 + 3 * 6 + 2 = 85 mm. Each later row is
// chained from the one above, so moving one moves all below it.
constexpr double GroundRow = RequesterRow + 3 * RequesterStep + 2;
constexpr double PersonRow = GroundRow + 18;
constexpr double NameRow = PersonRow + 10;
constexpr double SocsecRow = NameRow + 6.5;
constexpr double SexRow = SocsecRow + 7;
constexpr double AddressRow = SexRow + 7;
// Resolves to 149.5 mm, after person 103, name 113, personal code 119.5, sex 126.5 and address
// 133.5 mm.
constexpr double DateRow = AddressRow + 16;

// Entries give name, band index, kind, left, top, width, alignment and caption, then optionally
// height, point size and frame. The institution code caption spans 9 * 5 + 4 = 49 mm, exactly the
// nine boxes and the dash from 37 to 86 mm; the personal code's eleven boxes end at box(37, 10, 6)
// + 5 = 96 mm.
const TFormPlace Layout[] = {
    {"qrlApproved1", 0, Small, 66, 0, 62, C, "Apstiprināts ar veselības ministra"},
    {"qrlApproved2", 0, Small, 66, 2.5, 62, C, "2003. gada 27. janvāra rīkojumu Nr. 3"},
    {"qrlAnnex", 0, Text, 66, 5.5, 62, C, "2. pielikums"},
    {"qrlTitle", 0, Title, 0, 14, Width, C, "PIEPRASĪJUMS"},
    {"qrlSubtitle", 0, Text, 0, 19.5, Width, C, "izziņas izsniegšanai no"},
    {"qrlRegister1", 0, Text, 0, 24, Width, C,
        "Narkoloģisko slimnieku un atkarību izraisošo vielu lietotāju valsts reģistra"},
    {"qrlRegister2", 0, Text, 0, 28.5, Width, C, "un Psihisko traucējumu un psihisko slimību valsts reģistra"},
    {"qrlUnderline", 0, Hint, 0, 33, Width, C, "(pasvītrot vajadzīgo)"},
    // who requests
    {"qrlRequesterCaption", 0, Caption, 0, 38, Width, L, "Izziņas pieprasītājs:"},
    {"qrlIestadeCaption", 0, Text, 0, 43, 36, L, "Ārstniecības iestāde"},
    {"qrlIestade1", 0, Value, 37, 43, Width - 37, L, " ", VH, 0, U},
    {"qrlIestade2", 0, Value, 0, 48.5, Width, L, " ", VH, 0, U},
    {"qrlKods1", 0, Box, box(CodeLeft, 0, 4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlKods2", 0, Box, box(CodeLeft, 1, 4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlKods3", 0, Box, box(CodeLeft, 2, 4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlKods4", 0, Box, box(CodeLeft, 3, 4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlKodsDash", 0, Text, box(CodeLeft, 4, 4) - DashWidth, CodeRow + LevelWithDigits, DashWidth, C, " -"},
    {"qrlKods5", 0, Box, box(CodeLeft, 4, 4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlKods6", 0, Box, box(CodeLeft, 5, 4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlKods7", 0, Box, box(CodeLeft, 6, 4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlKods8", 0, Box, box(CodeLeft, 7, 4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlKods9", 0, Box, box(CodeLeft, 8, 4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlKodsCaption", 0, Small, CodeLeft, CodeRow + BoxSize + 0.5, 9 * BoxSize + DashWidth, C, "(iestādes kods)"},
    {"qrlRequester1", 0, Check, 0, RequesterRow, BoxSize, C, " ", BoxSize},
    {"qrlRequester1Text", 0, Text, 7, RequesterRow + 0.5, 80, L, "Ģimenes ārsts (PVA ārsts)"},
    {"qrlRequester2", 0, Check, 0, RequesterRow + RequesterStep, BoxSize, C, " ", BoxSize},
    {"qrlRequester2Text", 0, Text, 7, RequesterRow + RequesterStep + 0.5, 80, L, "Ārstu komisija"},
    {"qrlRequester3", 0, Check, 0, RequesterRow + 2 * RequesterStep, BoxSize, C, " ", BoxSize},
    {"qrlRequester3Text", 0, Text, 7, RequesterRow + 2 * RequesterStep + 0.5, 80, L,
        "Specializēta medicīniskā komisija"},
    // why
    {"qrlGroundCaption", 0, Caption, 0, GroundRow, Width, L, "Pieprasījuma pamatojums"},
    {"qrlGround1", 0, Value, 0, GroundRow + 5, Width, L, " ", VH, 0, U},
    {"qrlGround2", 0, Value, 0, GroundRow + 10.5, Width, L, " ", VH, 0, U},
    // about whom
    {"qrlPersonCaption1", 0, Caption, 0, PersonRow, Width, L, "Persona, par kuru pieprasa"},
    {"qrlPersonCaption2", 0, Caption, 0, PersonRow + 4.5, Width, L, "ziņas:"},
    {"qrlNameCaption", 0, Text, 0, NameRow, 36, L, "1. Uzvārds, vārds"},
    {"qrlName", 0, Value, 37, NameRow, Width - 37, L, " ", VH, 0, U},
    {"qrlSocsecCaption", 0, Text, 0, SocsecRow + LevelWithDigits, 36, L, "2. Personas kods"},
    {"qrlSocsec1", 0, Box, box(CodeLeft, 0, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec2", 0, Box, box(CodeLeft, 1, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec3", 0, Box, box(CodeLeft, 2, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec4", 0, Box, box(CodeLeft, 3, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec5", 0, Box, box(CodeLeft, 4, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec6", 0, Box, box(CodeLeft, 5, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsecDash", 0, Text, box(CodeLeft, 6, 6) - DashWidth, SocsecRow + LevelWithDigits, DashWidth, C, " -"},
    {"qrlSocsec7", 0, Box, box(CodeLeft, 6, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec8", 0, Box, box(CodeLeft, 7, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec9", 0, Box, box(CodeLeft, 8, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec10", 0, Box, box(CodeLeft, 9, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec11", 0, Box, box(CodeLeft, 10, 6), SocsecRow, BoxSize, C, " ", BoxSize},
    {"qrlSexCaption", 0, Text, 0, SexRow + LevelWithDigits, 36, L, "3. Dzimums"},
    {"qrlSex", 0, Box, CodeLeft, SexRow, BoxSize, C, " ", BoxSize},
    {"qrlSexLegend", 0, Text, CodeLeft + BoxSize + 3, SexRow + LevelWithDigits, 60, L, "1 - vīrietis    2 - sieviete"},
    {"qrlAddressCaption", 0, Text, 0, AddressRow, 36, L, "4. Dzīves vietas adrese"},
    {"qrlAddress1", 0, Value, 37, AddressRow, Width - 37, L, " ", VH, 0, U},
    {"qrlAddress2", 0, Value, 0, AddressRow + 5.5, Width, L, " ", VH, 0, U},
    // when, and who answers for it
    {"qrlDate", 0, Value, 0, DateRow, 62, L, "200 __ . gada ___ . ___________"},
    {"qrsSign", 0, Line, 70, DateRow + 3.6, Width - 70, L, ""},
    {"qrlSignCaption", 0, Small, 70, DateRow + 5, Width - 70, C, "(Atbildīgās personas paraksts, spiedogs)"},
};

} // namespace NarkoPsihoLayout

TqrNarkoPsiho::TqrNarkoPsiho()
{
    using namespace NarkoPsihoLayout;
    // A5 portrait less 10 mm margins gives the 128 mm Width the layout uses.
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Pieprasījums");
    // Band height DateRow + 10 = 159.5 mm covers the signature caption at DateRow + 5.
    QrBand* band = addBand(BandType::Title, DateRow + 10);
    band->name = QStringLiteral("bndForm");
    BuildFormLayout({band}, Layout);

    auto label = [this](const QString& name) { return find<QrLabel>(name); };
    // Fills each slot of an array with the label named by the prefix followed by its 1-based
    // index, so the array's size decides how many names are fetched. Names that add more than
    // digits to a prefix, such as qrlKodsDash, qrlSocsecCaption or qrlRequester1Text, are not
    // matched.
    auto numbered = [&](const char* prefix, auto& labels) {
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i] = label(QLatin1String(prefix) + QString::number(i + 1));
    };
    numbered("qrlRegister", qrlRegister);
    numbered("qrlIestade", qrlIestade);
    // The prefix differs from the member name: qrlKods1 to qrlKods9 go into qrlIestadesKods.
    numbered("qrlKods", qrlIestadesKods);
    // Only the three tick boxes are fetched, not the texts beside them.
    numbered("qrlRequester", qrlRequester);
    numbered("qrlGround", qrlGround);
    // Eleven boxes, qrlSocsec1 to qrlSocsec11; the dash between the sixth and seventh is not among
    // them.
    numbered("qrlSocsec", qrlSocsec);
    numbered("qrlAddress", qrlAddress);
    qrlName = label(QStringLiteral("qrlName"));
    qrlSex = label(QStringLiteral("qrlSex"));
    qrlDate = label(QStringLiteral("qrlDate"));
}
