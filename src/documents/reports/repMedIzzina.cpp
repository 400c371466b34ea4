/*
 * Builds the fixed layout of medical certificate form 086/u-99 from a table of placed texts, then
 * binds the report's label and memo pointers to the items it made, looked up by name. The
 * constructor adds the bands in a set order: the title, then a lines band and a memo band for each
 * of the six long items, then the signature. It hands them with Layout to BuildFormLayout, and
 * only after that adds the continuation header, fits the form number's width and fetches the
 * pointers. Every band index in Layout refers to a position in that band list, and every name
 * fetched later must exist in Layout.
 */
#include "documents/reports/repMedIzzina.h"

#include "core/print/FormLayout.h"
#include "platform/report/TextMeasure.h"

namespace MedIzzinaLayout {

using enum TPlaceKind;
// One-letter aliases keep each Layout row on one line.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TextAlign R = TextAlign::Right;

// Band indices used in Layout. Their order must match the order in which the constructor pushes
// bands, so InSlimibas is 1 for the first item's lines band and InSignature is 13 for the last
// band pushed.
enum {
    InTitle,
    InSlimibas,
    InSlimibasMore,
    InDati,
    InDatiMore,
    InKonsult,
    InKonsultMore,
    InLab,
    InLabMore,
    InPotes,
    InPotesMore,
    InSledziens,
    InSledziensMore,
    InSignature
};

// A4 portrait with 10 mm margins: 190 mm between them.
constexpr double Width = 190;
// Captions take 0 to 66 mm and values start at 68 mm, leaving a 2 mm gap; values then run to the
// right margin, 190 - 68 = 122 mm.
constexpr double CaptionWidth = 66;
constexpr double ValueLeft = 68;
constexpr double ValueWidth = Width - ValueLeft;
constexpr double RowStep = 6.5;
// Top of item 1 inside the title band, below the title block that ends with qrlIssued at 44 mm.
constexpr double Items = 58;
// Top of the n-th row of items 1 to 6, e.g. row(2) = 58 + 2 * 6.5 = 71 mm. Row 1 is skipped
// because item 1's caption takes two lines, its second at row(0) + 4.5 = 62.5 mm.
constexpr double row(int n)
{
    return Items + n * RowStep;
}
constexpr double SecondLine = 4.5; // the second line of a two-line caption
constexpr double FormNrLeft = 132; // where the underlined number starts

// Each entry gives name, band index, kind, left, top and width in millimetres, alignment and
// initial caption; qrlFormNr adds trailing values ending with a frame. Tops of items 7 to 12 and
// of the signature count from their own band, not from the page.
const TFormPlace Layout[] = {
    {"qrlHeaderName", InTitle, Header, 0, 0, 80, C, " "},
    {"qrmHeaderAddress", InTitle, HeaderMemo, 0, 4.5, 80, C, " "},
    {"qrlMedDok", InTitle, Caption, 100, 0, 90, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNrCaption", InTitle, Caption, 100, 4.5, FormNrLeft - 100 - 1, R, "Veidlapa Nr."},
    {"qrlFormNr", InTitle, Caption, FormNrLeft, 4.5, 20, L, "086/u-99", 0, 0, TPlaceFrame::Under},
    {"qrlApproved", InTitle, Small, 100, 10, 90, C,
        "Apstiprināta ar LR Labklājības ministrijas 1999. gada 24. decembra rīkojumu Nr. 422"},
    {"qrlTitle", InTitle, Title, 0, 24, Width, C, "MEDICĪNISKĀ IZZIŅA"},
    {"qrlSub1", InTitle, Text, 0, 29.5, Width, C, "(ģimenes ārsta slēdziens par veselības stāvokli personai,"},
    {"qrlSub2", InTitle, Text, 0, 33.5, Width, C,
        "kas stājas augstākā izglītības iestādē, profesionālā vidējās izglītības iestādē,"},
    {"qrlSub3", InTitle, Text, 0, 37.5, Width, C, "profesionālā pamatizglītības iestādē, pusaudzim stājoties darbā)"},
    {"qrlIssued", InTitle, Value, 0, 44, Width, C, " "},
    {"qrlKamCaption1", InTitle, Caption, 0, row(0), CaptionWidth, L, "1. Mācību iestāde, darbavieta,"},
    {"qrlKam1", InTitle, Value, ValueLeft, row(0), ValueWidth, L, " "},
    {"qrlKamCaption2", InTitle, Caption, 0, row(0) + SecondLine, CaptionWidth, L, "kurai izziņa iesniedzama"},
    {"qrlKam2", InTitle, Value, ValueLeft, row(0) + SecondLine, ValueWidth, L, " "},
    {"qrlNameCaption", InTitle, Caption, 0, row(2), CaptionWidth, L, "2. Vārds, uzvārds"},
    {"qrlName", InTitle, Value, ValueLeft, row(2), ValueWidth, L, " "},
    {"qrlSocsecCaption", InTitle, Caption, 0, row(3), CaptionWidth, L, "3. Personas kods"},
    {"qrlSocsec", InTitle, Value, ValueLeft, row(3), ValueWidth, L, " "},
    {"qrlSexCaption", InTitle, Caption, 0, row(4), CaptionWidth, L, "4. Dzimums"},
    {"qrlSex", InTitle, Value, ValueLeft, row(4), ValueWidth, L, " "},
    {"qrlBirthCaption", InTitle, Caption, 0, row(5), CaptionWidth, L, "5. Dzimšanas gads un datums"},
    {"qrlBirth", InTitle, Value, ValueLeft, row(5), ValueWidth, L, " "},
    {"qrlAddressCaption", InTitle, Caption, 0, row(6), CaptionWidth, L, "6. Dzīvesvietas adrese"},
    {"qrlAddress", InTitle, Value, ValueLeft, row(6), ValueWidth, L, " "},
    // items 7 to 12: the lines beside the caption, the rest below
    {"qrlSlimibasCaption", InSlimibas, Caption, 0, 1, CaptionWidth, L, "7. Pārciestās slimības"},
    {"qrlItem1Line1", InSlimibas, Value, ValueLeft, 1, ValueWidth, L, " "},
    {"qrmItem1", InSlimibasMore, Memo, 0, 0, Width, L, " "},
    {"qrlDatiCaption1", InDati, Caption, 0, 1, CaptionWidth, L, "8. Objektīvie dati un veselības"},
    {"qrlItem2Line1", InDati, Value, ValueLeft, 1, ValueWidth, L, " "},
    {"qrlDatiCaption2", InDati, Caption, 0, 1 + SecondLine, CaptionWidth, L, "stāvokļa novērtējums"},
    {"qrlItem2Line2", InDati, Value, ValueLeft, 1 + SecondLine, ValueWidth, L, " "},
    {"qrmItem2", InDatiMore, Memo, 0, 0, Width, L, " "},
    {"qrlKonsultCaption1", InKonsult, Caption, 0, 1, CaptionWidth, L, "9. Ģimenes ārsta nozīmēto"},
    {"qrlItem3Line1", InKonsult, Value, ValueLeft, 1, ValueWidth, L, " "},
    {"qrlKonsultCaption2", InKonsult, Caption, 0, 1 + SecondLine, CaptionWidth, L, "speciālistu konsultācijas"},
    {"qrlItem3Line2", InKonsult, Value, ValueLeft, 1 + SecondLine, ValueWidth, L, " "},
    {"qrmItem3", InKonsultMore, Memo, 0, 0, Width, L, " "},
    {"qrlLabCaption", InLab, Caption, 0, 1, CaptionWidth, L, "10. Laboratoriskie izmeklējumi"},
    {"qrlItem4Line1", InLab, Value, ValueLeft, 1, ValueWidth, L, " "},
    {"qrmItem4", InLabMore, Memo, 0, 0, Width, L, " "},
    {"qrlPotesCaption1", InPotes, Caption, 0, 1, CaptionWidth, L, "11. Profilaktiskās potes"},
    {"qrlItem5Line1", InPotes, Value, ValueLeft, 1, ValueWidth, L, " "},
    {"qrlPotesCaption2", InPotes, Caption, 0, 1 + SecondLine, CaptionWidth, L, "(norādīt arī datumu)"},
    {"qrlItem5Line2", InPotes, Value, ValueLeft, 1 + SecondLine, ValueWidth, L, " "},
    {"qrmItem5", InPotesMore, Memo, 0, 0, Width, L, " "},
    {"qrlSledziensCaption", InSledziens, Caption, 0, 1, CaptionWidth, L, "12. Slēdziens"},
    {"qrlItem6Line1", InSledziens, Value, ValueLeft, 1, ValueWidth, L, " "},
    {"qrmItem6", InSledziensMore, Memo, 0, 0, Width, L, " "},
    // the signature
    {"qrlStamp", InSignature, Text, 0, 12, 12, L, "Z. v."},
    // wide enough for the family doctor's whole speciality at the large size
    {"qrlDocSpec", InSignature, Value, 16, 12, 64, R, "Ārsts"},
    {"qrsSignature", InSignature, Line, 86, 14, 44, L, ""},
    {"qrlDoctor", InSignature, Value, 134, 12, 56, L, " "},
    {"qrlDocSocsec", InSignature, Value, 134, 17, 56, L, " "},
};

// Items whose caption has two lines, in the order of Items.
constexpr bool TwoLines[TqrMedIzzina::LongItems] = {false, true, true, false, true, false};

} // namespace MedIzzinaLayout

TqrMedIzzina::TqrMedIzzina()
{
    using namespace MedIzzinaLayout;
    // A4 portrait with 10 mm margins on each side gives the 190 mm Width the layout is drawn for;
    // changing either means redoing Width.
    paper = PaperSize::A4;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Medicīniskā izziņa");

    // Bands in the order Layout's band indices expect; see the enum above.
    std::vector<QrBand*> bands;
    // The title band ends at row(7) = 58 + 7 * 6.5 = 103.5 mm, one row step below item 6 at row(6)
    // = 97 mm.
    QrBand* title = addBand(BandType::Title, row(7));
    title->name = QStringLiteral("bndTitle");
    bands.push_back(title);
    for (int item = 0; item < LongItems; ++item) {
        // Height is a 1 mm top gap, one 4.5 mm line or two for a two-line caption, and 1.5 mm
        // below: 7 mm for item 7, 11.5 mm for item 8.
        QrBand* lines = addBand(BandType::Strings, 1 + (TwoLines[item] ? 2 * SecondLine : SecondLine) + 1.5);
        lines->name = QStringLiteral("bndItem%1").arg(item + 1);
        // The run-on memo's band starts 1 mm high and holds only that item's memo at its top.
        QrBand* more = addBand(BandType::Strings, 1);
        more->name = QStringLiteral("bndItem%1More").arg(item + 1);
        bands.push_back(lines);
        bands.push_back(more);
    }
    // 24 mm leaves room below qrlDocSocsec, which sits 17 mm down.
    QrBand* signature = addBand(BandType::Strings, 24);
    signature->name = QStringLiteral("bndSignature");
    bands.push_back(signature);
    // Must come after all bands are added, since Layout's band indices refer to positions in this
    // list.
    BuildFormLayout(bands, Layout);
    // Added after the form's own bands; its name and personal-code labels are kept for showing the
    // patient on later pages.
    const TContinuationHeader next = AddContinuationHeader(*this, Width);
    qrlNextName = next.Name;
    qrlNextSocsec = next.Socsec;

    // The underline under the form's number is as long as the number.
    if (auto* number = find<QrLabel>(QStringLiteral("qrlFormNr")))
        number->setWidth(TextMeasure::textWidthMm(number->caption(), number->font()) + 0.5);

    // Pointers are fetched by the names given in Layout, so renaming an entry there means renaming
    // it here too.
    auto label = [this](const QString& name) { return find<QrLabel>(name); };
    qrlHeaderName = label(QStringLiteral("qrlHeaderName"));
    qrmHeaderAddress = find<QrMemo>(QStringLiteral("qrmHeaderAddress"));
    qrlIssued = label(QStringLiteral("qrlIssued"));
    qrlKam1 = label(QStringLiteral("qrlKam1"));
    qrlKam2 = label(QStringLiteral("qrlKam2"));
    qrlName = label(QStringLiteral("qrlName"));
    qrlSocsec = label(QStringLiteral("qrlSocsec"));
    qrlSex = label(QStringLiteral("qrlSex"));
    qrlBirth = label(QStringLiteral("qrlBirth"));
    qrlAddress = label(QStringLiteral("qrlAddress"));
    for (int item = 0; item < LongItems; ++item) {
        // Item 0 becomes qrlItem1Line1, the lines of form item 7; the band names bndItem%1 use the
        // same +1.
        Items[size_t(item)].Line1 = label(QStringLiteral("qrlItem%1Line1").arg(item + 1));
        // Items 1, 4 and 6 of this loop have no qrlItem%1Line2 in Layout, matching the false
        // entries of TwoLines.
        Items[size_t(item)].Line2 = label(QStringLiteral("qrlItem%1Line2").arg(item + 1));
        Items[size_t(item)].More = find<QrMemo>(QStringLiteral("qrmItem%1").arg(item + 1));
    }
    qrlDocSpec = label(QStringLiteral("qrlDocSpec"));
    qrlDoctor = label(QStringLiteral("qrlDoctor"));
    qrlDocSocsec = label(QStringLiteral("qrlDocSocsec"));
}
