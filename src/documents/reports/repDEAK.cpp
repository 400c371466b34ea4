/*
 * Builds form 088/u from the place table. One band is made per BandHeights entry, the first a
 * title band and the rest string bands, and BuildFormLayout puts each Layout entry into the band
 * whose index its band enumerator gives. The captions listed in Beside are then measured, and
 * their values are moved to start just after them. After that, the named labels and memos are
 * looked up into the members, with the eleven long items going into Items in the order of their
 * numbers. A continuation header repeats the patient on later pages.
 */
#include "documents/reports/repDEAK.h"

#include "core/print/FormLayout.h"
#include "platform/report/TextMeasure.h"

namespace DEAKLayout {

using enum TPlaceKind;
// Short names keep each Layout entry on one line.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;

// A4 portrait with 10 mm margins: 190 mm between them.
constexpr double Width = 190;
// The distance between rows in the title band, and the offset of a band's second line (1 +
// RowStep).
constexpr double RowStep = 6;
constexpr double Rows = 40;
// The top of item n + 1 in the title band: row(0) = 40 and row(5) = 70, and BandHeights' row(6) =
// 76 ends the band one step after item 6.
constexpr double row(int n)
{
    return Rows + n * RowStep;
}
// Values of items 1 to 6 start 2 mm right of their 48 mm captions and are Width - ValueLeft = 140
// mm wide, reaching the right margin.
constexpr double ValueLeft = 50;
// A caption's second line, and the gap between a caption and its first line.
constexpr double NextLine = 4.5;
// The room between a measured caption and its value in the constructor's Beside loop.
constexpr double BesideGap = 2;

// One enumerator per band, in print order. Its value is the band's index in the constructor's
// vector, so this list and BandHeights must keep the same order and length (27 each). A More band
// holds only the memo of the long item above it and starts 1 mm tall.
enum {
    InTitle,
    In7,
    In7More,
    In8,
    In9,
    In9More,
    In10,
    In101More,
    In102,
    In102More,
    In11,
    In13,
    In13More,
    In14,
    In14More,
    In15,
    In15More,
    In16,
    In16More,
    In17,
    In171More,
    In172,
    In172More,
    In173,
    In173More,
    In18,
    InSignature
};

// Each entry gives the item's name, its band, its kind, then left, top (from the band's top) and
// width in mm, its alignment and its caption. A width of 0 appears only on the thirteen captions
// listed in Beside, whose width the constructor measures.
const TFormPlace Layout[] = {
    {"qrlPracticeName", InTitle, Header, 0, 0, 80, C, " "},
    {"qrmPracticeAddress", InTitle, HeaderMemo, 0, 4.5, 80, C, " "},
    {"qrlMedDok", InTitle, Caption, 100, 0, 90, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNr", InTitle, Caption, 100, 4.5, 90, C, "Veidlapa Nr. 088/u"},
    {"qrlApproved1", InTitle, Small, 100, 9, 90, C, "Apstiprināta ar Ministru kabineta"},
    {"qrlApproved2", InTitle, Small, 100, 11.5, 90, C, "2006. gada 4. aprīļa noteikumiem Nr. 265"},
    {"qrlTitle", InTitle, Title, 0, 28, Width, C, "Nosūtījums uz Veselības un darbspēju ekspertīzes ārstu komisiju"},
    {"qrlNameCaption", InTitle, Caption, 0, row(0), 48, L, "1. Pacienta vārds, uzvārds"},
    {"qrlName", InTitle, Value, ValueLeft, row(0), Width - ValueLeft, L, " "},
    {"qrlSocsecCaption", InTitle, Caption, 0, row(1), 48, L, "2. Personas kods"},
    {"qrlSocsec", InTitle, Value, ValueLeft, row(1), Width - ValueLeft, L, " "},
    {"qrlAddressCaption", InTitle, Caption, 0, row(2), 48, L, "3. Deklarētā adrese"},
    {"qrlAddress", InTitle, Value, ValueLeft, row(2), Width - ValueLeft, L, " "},
    {"qrlWorkCaption", InTitle, Caption, 0, row(3), 48, L, "4. Darbavieta"},
    {"qrlWork", InTitle, Value, ValueLeft, row(3), Width - ValueLeft, L, " "},
    {"qrlOccupationCaption", InTitle, Caption, 0, row(4), 48, L, "5. Profesija"},
    {"qrlOccupation", InTitle, Value, ValueLeft, row(4), Width - ValueLeft, L, " "},
    {"qrlNodarbosanasCaption", InTitle, Caption, 0, row(5), 48, L, "6. Nodarbošanās"},
    // 7: the change of profession
    {"qrlItem1Caption", In7, Caption, 0, 1, 0, L, "7. Profesijas vai darba apstākļu maiņa pēdējā laikā:"},
    {"qrlItem1", In7, Value, 0, 1, Width, L, " "},
    {"qrmItem1", In7More, Memo, 0, 0, Width, L, " "},
    {"qrlGrupaCaption", In8, Caption, 0, 1, 48, L, "8. Invaliditātes grupa"},
    {"qrlGrupa", In8, Value, ValueLeft, 1, 30, L, " "},
    {"qrlItem2Caption", In9, Caption, 0, 1, 0, L, "9. Pamatslimības anamnēze, norise (paasinājumi, remisija)"},
    {"qrlItem2", In9, Value, 0, 1, Width, L, " "},
    {"qrmItem2", In9More, Memo, 0, 0, Width, L, " "},
    {"qrl10Caption", In10, Caption, 0, 1, Width, L, "10. Veiktā ārstēšana, rehabilitācija, ārstēšanas rezultāti:"},
    {"qrlItem3Caption", In10, Text, 4, 1 + RowStep, 0, L, "10.1. ambulatori"},
    {"qrlItem3", In10, Value, 0, 1 + RowStep, Width, L, " "},
    {"qrmItem3", In101More, Memo, 0, 0, Width, L, " "},
    {"qrlItem4Caption", In102, Text, 4, 1, 0, L, "10.2. stacionāri"},
    {"qrlItem4", In102, Value, 0, 1, Width, L, " "},
    {"qrmItem4", In102More, Memo, 0, 0, Width, L, " "},
    {"qrlDaysCaption", In11, Caption, 0, 1, 0, L, "11. Pārejoša darbnespēja pēdējo 12-24 mēnešu laikā (kopā dienas)"},
    {"qrlDays", In11, Value, 0, 1, 40, L, " "},
    {"qrlNespejaCaption", In11, Caption, 0, 1 + RowStep, 0, L, "12. Slimības diagnoze"},
    {"qrlNespeja", In11, Value, 0, 1 + RowStep, Width, L, " "},
    {"qrlItem5Caption1", In13, Caption, 0, 1, Width, L,
        "13. Ārstējošā ģimenes ārsta (primārās veselības aprūpes internista/pediatra)"},
    {"qrlItem5Caption", In13, Caption, 0, 1 + NextLine, 0, L, "objektīvās apskates dati"},
    {"qrlItem5", In13, Value, 0, 1 + NextLine, Width, L, " "},
    {"qrmItem5", In13More, Memo, 0, 0, Width, L, " "},
    {"qrlItem6Caption", In14, Caption, 0, 1, 0, L, "14. Speciālistu objektīvās apskates dati un atzinums"},
    {"qrlItem6", In14, Value, 0, 1, Width, L, " "},
    {"qrmItem6", In14More, Memo, 0, 0, Width, L, " "},
    {"qrlItem7Caption1", In15, Caption, 0, 1, Width, L,
        "15. Diagnostiskās radioloģijas un funkcionālo izmeklējumu rezultāti"},
    {"qrlItem7Caption", In15, Caption, 0, 1 + NextLine, 0, L, "(pamatslimībai dinamikā)"},
    {"qrlItem7", In15, Value, 0, 1 + NextLine, Width, L, " "},
    {"qrmItem7", In15More, Memo, 0, 0, Width, L, " "},
    {"qrlItem8Caption", In16, Caption, 0, 1, 0, L, "16. Klīnisko analīžu rezultāti (pamatslimībai dinamikā)"},
    {"qrlItem8", In16, Value, 0, 1, Width, L, " "},
    {"qrmItem8", In16More, Memo, 0, 0, Width, L, " "},
    {"qrl17Caption", In17, Caption, 0, 1, Width, L, "17. Diagnoze, nosūtot uz VDEĀK:"},
    {"qrlItem9Caption", In17, Text, 4, 1 + RowStep, 0, L, "17.1 pamatdiagnoze (norādot funkciju traucējumu pakāpi)"},
    {"qrlItem9", In17, Value, 0, 1 + RowStep, Width, L, " "},
    {"qrmItem9", In171More, Memo, 0, 0, Width, L, " "},
    {"qrlItem10Caption", In172, Text, 4, 1, 0, L, "17.2. sarežģījumi"},
    {"qrlItem10", In172, Value, 0, 1, Width, L, " "},
    {"qrmItem10", In172More, Memo, 0, 0, Width, L, " "},
    {"qrlItem11Caption", In173, Text, 4, 1, 0, L, "17.2 blakusdiagnoze"},
    {"qrlItem11", In173, Value, 0, 1, Width, L, " "},
    {"qrmItem11", In173More, Memo, 0, 0, Width, L, " "},
    {"qrlPamatsCaption", In18, Caption, 0, 1, Width, L, "18. Pamats nosūtīšanai uz VDEĀK:"},
    {"qrmPamats", In18, Memo, 0, 1 + RowStep, Width, L, " "},
    // the date, the doctor and the note
    {"qrlDateCaption", InSignature, Caption, 0, 4, 22, L, "19. Datums"},
    {"qrlDate", InSignature, Value, 24, 4, 70, L, "____ g. _____. ___________"},
    {"qrlDoctorCaption", InSignature, Caption, 0, 15, 22, L, "20. Ārsts"},
    {"qrlSignLine", InSignature, Text, 24, 15, 56, L, "____________________________"},
    {"qrlSignCaption", InSignature, Small, 24, 20.5, 50, C, "(paraksts)"},
    {"qrlDoctor", InSignature, Value, 96, 10, 94, C, " "},
    {"qrlDoctorLine", InSignature, Text, 96, 15, 94, C, "____________________________"},
    {"qrlDoctorSmall", InSignature, Small, 96, 20.5, 94, C, "(atšifrējums)"},
    {"qrlStamp", InSignature, Text, 0, 26, 12, L, "Z. v."},
    {"qrlNote", InSignature, Text, 0, 33, Width, L, "Piezīme. Nosūtījums derīgs mēnesi pēc tā izsniegšanas."},
};

// The captions whose value starts right after them on their line.
const std::pair<const char*, const char*> Beside[] = {
    {"qrlItem1Caption", "qrlItem1"},
    {"qrlItem2Caption", "qrlItem2"},
    {"qrlItem3Caption", "qrlItem3"},
    {"qrlItem4Caption", "qrlItem4"},
    {"qrlDaysCaption", "qrlDays"},
    {"qrlNespejaCaption", "qrlNespeja"},
    {"qrlItem5Caption", "qrlItem5"},
    {"qrlItem6Caption", "qrlItem6"},
    {"qrlItem7Caption", "qrlItem7"},
    {"qrlItem8Caption", "qrlItem8"},
    {"qrlItem9Caption", "qrlItem9"},
    {"qrlItem10Caption", "qrlItem10"},
    {"qrlItem11Caption", "qrlItem11"},
};

// The band heights in the order of the bands (a memo's band grows with it).
const double BandHeights[] = {row(6), 7, 1, 7, 7, 1, 7 + RowStep, 1, 7, 1, 7 + RowStep, 7 + NextLine, 1, 7, 1,
    7 + NextLine, 1, 7, 1, 7 + RowStep, 1, 7, 1, 7, 1, 8 + RowStep, 38};

} // namespace DEAKLayout

// The order of steps matters. The bands must exist before BuildFormLayout fills them, and the
// Beside loop and the lookups need the items it creates.
TqrDEAK::TqrDEAK()
{
    using namespace DEAKLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Nosūtījums uz DEĀK");

    std::vector<QrBand*> bands;
    for (double height : BandHeights) {
        // Only the first band is a title band; every later one is a string band of the given
        // height.
        QrBand* band = addBand(bands.empty() ? BandType::Title : BandType::Strings, height);
        // The number is the count of bands made so far, so the names run from bndDEAK0 to
        // bndDEAK26, matching the enumerator values.
        band->name = QStringLiteral("bndDEAK%1").arg(bands.size());
        bands.push_back(band);
    }
    BuildFormLayout(bands, Layout);
    // The header repeating the patient spans the full 190 mm; its name and personal-code labels
    // are kept in the members.
    const TContinuationHeader next = AddContinuationHeader(*this, Width);
    qrlNextName = next.Name;
    qrlNextSocsec = next.Socsec;

    // A caption as wide as its text, its value from there to the right edge.
    for (const auto& [captionName, valueName] : Beside) {
        // Every pair in Beside names items present in Layout.
        auto* caption = find<QrLabel>(QLatin1String(captionName));
        auto* value = find<QrLabel>(QLatin1String(valueName));
        // The caption's measured text width in mm; the 0.5 mm added below keeps the text from
        // touching its own edge.
        const double captionWidth = TextMeasure::textWidthMm(caption->caption(), caption->font());
        caption->setWidth(captionWidth + 0.5);
        // The value's right edge as Layout placed it. The value keeps this edge and gives up on
        // the left whatever room the caption takes.
        const double right = value->left() + value->width();
        value->setLeft(caption->left() + captionWidth + BesideGap);
        // For example, qrlItem1 (left 0, width 190) after a caption measured at 80 mm starts at 82
        // mm and is 108 mm wide. The right edge is capped at Width.
        value->setWidth(std::min(right, Width) - value->left());
    }

    // Looks up a label created by BuildFormLayout by its name.
    auto label = [this](const QString& name) { return find<QrLabel>(name); };
    qrlPracticeName = label(QStringLiteral("qrlPracticeName"));
    qrmPracticeAddress = find<QrMemo>(QStringLiteral("qrmPracticeAddress"));
    qrlName = label(QStringLiteral("qrlName"));
    qrlSocsec = label(QStringLiteral("qrlSocsec"));
    qrlAddress = label(QStringLiteral("qrlAddress"));
    qrlWork = label(QStringLiteral("qrlWork"));
    qrlOccupation = label(QStringLiteral("qrlOccupation"));
    qrlGrupa = label(QStringLiteral("qrlGrupa"));
    qrlDays = label(QStringLiteral("qrlDays"));
    qrlNespeja = label(QStringLiteral("qrlNespeja"));
    qrmPamats = find<QrMemo>(QStringLiteral("qrmPamats"));
    qrlDate = label(QStringLiteral("qrlDate"));
    qrlDoctor = label(QStringLiteral("qrlDoctor"));
    // Items[i] gets qrlItem(i + 1) and qrmItem(i + 1), so Items[0] is item 7 and Items[10] the
    // secondary diagnosis of item 17. Layout has exactly LongItems such pairs.
    for (int i = 0; i < LongItems; ++i) {
        Items[size_t(i)].Line = label(QStringLiteral("qrlItem%1").arg(i + 1));
        Items[size_t(i)].More = find<QrMemo>(QStringLiteral("qrmItem%1").arg(i + 1));
    }
}
