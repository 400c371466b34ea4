/*
 * Builds the sick certificate for school or kindergarten from Layout, spread over six bands. The
 * first is a title band, then come four strings bands added in the order of parts, and last a page
 * footer. Layout's band index follows the order in which bands are pushed into the vector, and the
 * anonymous enum mirrors that order. After BuildFormLayout places the items, AddContinuationHeader
 * adds the patient's name and personal code for later pages. The constructor then looks up by name
 * the items to be filled.
 */
#include "documents/reports/repSlimIzzina.h"

#include "core/print/FormLayout.h"

namespace SlimIzzinaLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TextAlign R = TextAlign::Right;

// The indices run from InTitle = 0 to InFooter = 5, matching the order in which the constructor
// pushes bndTitle, bndDiag, bndKontakts, bndKontaktsMore, bndRelease and bndFooter.
enum { InTitle, InDiag, InKontakts, InKontaktsMore, InRelease, InFooter };

// A5 portrait with 10 mm margins: 128 mm between them.
constexpr double Width = 128;
constexpr double ValueLeft = 52;
// Captions take 51 mm and values start 1 mm after them, running Width - 52 = 76 mm to the right
// margin.
constexpr double CaptionWidth = 51;
constexpr double RowStep = 6;
constexpr double Rows = 52;
// row(n) = 52 + 6n, starting under the last subtitle line at 41.5. row(2) is skipped because the
// institution's second line sits at row(1) + 4.5 = 62.5.
constexpr double row(int n)
{
    return Rows + n * RowStep;
}

const TFormPlace Layout[] = {
    {"qrlHeaderName", InTitle, Header, 0, 0, 62, C, " "},
    {"qrmHeaderAddress", InTitle, HeaderMemo, 0, 4.5, 62, C, " "},
    {"qrlMedDok", InTitle, Caption, 66, 0, 62, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNr", InTitle, Caption, 66, 4.5, 62, C, "Veidlapa Nr. 095/u"},
    {"qrlApproved1", InTitle, Small, 66, 9, 62, C, "Apstiprināta ar LR LM Veselības departamenta"},
    {"qrlApproved2", InTitle, Small, 66, 11.5, 62, C, "1996. gada 19. aprīļa rīkojumu Nr. 107"},
    {"qrlTitle", InTitle, Title, 0, 20, Width, C, "IZZIŅA"},
    {"qrlSub1", InTitle, Caption, 0, 25.5, Width, C, "par studenta, vidējās speciālās izglītības, arodizglītības"},
    {"qrlSub2", InTitle, Caption, 0, 29.5, Width, C, "un amatizglītības mācību iestādes audzēkņa"},
    {"qrlSub3", InTitle, Caption, 0, 33.5, Width, C,
        "īslaicīgo darba nespēju, par slimību, karantīnu un citiem iemesliem,"},
    {"qrlSub4", InTitle, Caption, 0, 37.5, Width, C, "kad bērns neapmeklē skolu, pirmsskolas bērnu iestādi"},
    {"qrlSub5", InTitle, Caption, 0, 41.5, Width, C, "(vajadzīgo pasvītrot)"},
    {"qrlIssuedCaption", InTitle, Caption, 0, row(0), CaptionWidth, L, "Izsniegšanas datums"},
    {"qrlIssued", InTitle, Value, ValueLeft, row(0), Width - ValueLeft, L, " "},
    {"qrlKamCaption1", InTitle, Caption, 0, row(1), CaptionWidth, L, "Mācību iestādes, pirmsskolas"},
    {"qrlKam1", InTitle, Value, ValueLeft, row(1), Width - ValueLeft, L, " "},
    {"qrlKamCaption2", InTitle, Caption, 0, row(1) + 4.5, CaptionWidth, L, "bērnu iestādes nosaukums"},
    {"qrlKam2", InTitle, Value, ValueLeft, row(1) + 4.5, Width - ValueLeft, L, " "},
    {"qrlNameCaption", InTitle, Caption, 0, row(3), CaptionWidth, L, "Vārds, uzvārds"},
    {"qrlName", InTitle, Value, ValueLeft, row(3), Width - ValueLeft, L, " "},
    {"qrlSocsecCaption", InTitle, Caption, 0, row(4), CaptionWidth, L, "Personas kods"},
    {"qrlSocsec", InTitle, Value, ValueLeft, row(4), Width - ValueLeft, L, " "},
    {"qrlBirthCaption", InTitle, Caption, 0, row(5), CaptionWidth, L, "Dzimšanas datums"},
    {"qrlBirth", InTitle, Value, ValueLeft, row(5), Width - ValueLeft, L, " "},
    {"qrlDiagCaption", InTitle, Caption, 0, row(6), CaptionWidth, L, "Diagnoze"},
    {"qrlDiag", InTitle, Value, ValueLeft, row(6), Width - ValueLeft, L, " "},
    {"qrmDiag", InDiag, Memo, 0, 0, Width, L, " "},
    {"qrlKontaktsCaption", InKontakts, Caption, 0, 1, 60, L, "Kontakts ar infekcijas slimnieku"},
    {"qrlKontakts", InKontakts, Value, 62, 1, Width - 62, L, " "},
    {"qrmKontakts", InKontaktsMore, Memo, 0, 0, Width, L, " "},
    {"qrlReleaseCaption1", InRelease, Caption, 0, 2, 50, L, "Atbrīvots no nodarbībām,"},
    {"qrlReleaseCaption2", InRelease, Caption, 0, 6.5, 50, L, "pirmsskolas vecuma bērnu"},
    {"qrlReleaseCaption3", InRelease, Caption, 0, 11, 50, L, "iestāžu apmeklēšanas"},
    {"qrlFromCaption", InRelease, Caption, 54, 6.5, 6, L, "no"},
    {"qrlFrom", InRelease, Value, 61, 6.5, 25, L, " ", 0, 0, TPlaceFrame::Under},
    {"qrlTillCaption", InRelease, Caption, 90, 6.5, 9, L, "līdz"},
    {"qrlTill", InRelease, Value, 100, 6.5, 28, L, " ", 0, 0, TPlaceFrame::Under},
    // the page footer: the doctor; the speciality's place takes the family
    // doctor's whole speciality at the large size
    {"qrlDocSpec", InFooter, Value, 0, 2, 64, R, "Ārsts"},
    {"qrsSignature", InFooter, Line, 67, 4, 20, L, ""},
    {"qrlDoctor", InFooter, Memo, 89, 2, 39, L, " ", 5},
    {"qrlDocSocsec", InFooter, Value, 89, 7, 39, L, " "},
    {"qrlStamp", InFooter, Text, 0, 12, 12, L, "Z. v."},
};

} // namespace SlimIzzinaLayout

TqrSlimIzzina::TqrSlimIzzina()
{
    using namespace SlimIzzinaLayout;
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Izziņa");
    std::vector<QrBand*> bands;
    // The title band's height, row(7) = 94, ends one step under the diagnosis line at row(6) = 88.
    // The two memo bands start at 1 mm. The contact band is 7 mm, for its line at top 1. The
    // release band's 18 mm holds its caption lines placed from 2 to 11.
    const std::pair<const char*, double> parts[] = {{"bndTitle", row(7)}, {"bndDiag", 1}, {"bndKontakts", RowStep + 1},
        {"bndKontaktsMore", 1}, {"bndRelease", 18}};
    for (const auto& [name, height] : parts) {
        // Only the first part, added while the vector is still empty, becomes the title band;
        // every later part is a strings band.
        QrBand* band = addBand(bands.empty() ? BandType::Title : BandType::Strings, height);
        band->name = QLatin1String(name);
        bands.push_back(band);
    }
    // The footer is pushed last so that its index is InFooter, 5. Its 17 mm hold the stamp text
    // placed at 12.
    QrBand* footer = addBand(BandType::PageFooter, 17);
    footer->name = QStringLiteral("bndFooter");
    bands.push_back(footer);
    BuildFormLayout(bands, Layout);
    // This runs after the layout is built, and its two labels come back in the returned struct
    // rather than through find.
    const TContinuationHeader next = AddContinuationHeader(*this, Width);
    qrlNextName = next.Name;
    qrlNextSocsec = next.Socsec;

    // Each name must match an entry in Layout, or the lookup finds a different item or none.
    auto label = [this](const char* name) { return find<QrLabel>(QLatin1String(name)); };
    qrlHeaderName = label("qrlHeaderName");
    qrmHeaderAddress = find<QrMemo>(QStringLiteral("qrmHeaderAddress"));
    qrlIssued = label("qrlIssued");
    qrlKam1 = label("qrlKam1");
    qrlKam2 = label("qrlKam2");
    qrlName = label("qrlName");
    qrlSocsec = label("qrlSocsec");
    qrlBirth = label("qrlBirth");
    qrlDiag = label("qrlDiag");
    qrmDiag = find<QrMemo>(QStringLiteral("qrmDiag"));
    qrlKontakts = label("qrlKontakts");
    qrmKontakts = find<QrMemo>(QStringLiteral("qrmKontakts"));
    qrlFrom = label("qrlFrom");
    qrlTill = label("qrlTill");
    qrlDocSpec = label("qrlDocSpec");
    qrlDoctor = label("qrlDoctor");
    qrlDocSocsec = label("qrlDocSocsec");
}
