/*
 * Lays out the discharge extract from a table of places. The constructor sets A5 portrait paper
 * and creates the title, patient, diagnosis, description, instruction and page-footer bands in
 * that order. It hands them with the Layout table to BuildFormLayout, which puts each place on the
 * band named by its second field. It then adds the header repeated on later pages, moves the
 * subtitle's underline by measuring the subtitle's text, and looks up by name the places the
 * filler writes. The lookups come last because they find the controls that the layout created.
 */
#include "documents/reports/repIzraksts.h"

#include "core/print/FormLayout.h"
#include "platform/report/QrShape.h"
#include "platform/report/TextMeasure.h"

namespace IzrakstsLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TextAlign R = TextAlign::Right;

// Band indices for the second field of each place. Their order is the order in which the
// constructor pushes bands into the vector it hands to BuildFormLayout, so a new band needs its
// index here at the same position.
enum { InTitle, InPatient, InDiagnosis, InDescription, InInstruction, InFooter };

// A5 portrait with 10 mm margins: 128 mm between them.
constexpr double Width = 128;
// Patient rows are 6 mm apart: row(3) gives 18 mm, the top of the workplace row.
constexpr double RowStep = 6;
// Values start 1 mm right of their 45 mm captions and take the rest of the width: 128 − 46 = 82
// mm.
constexpr double ValueLeft = 46;
constexpr double row(int n)
{
    return n * RowStep;
}
// The subtitle's text around the underlined word. The measured width of SubtitleStart places the
// line's left end and that of SubtitleUnderlined gives its length, so both must match the
// subtitle's caption exactly.
const char* const SubtitleStart = "no ";
const char* const SubtitleUnderlined = "ambulatorā";

// Each entry gives its name, band, kind, left, top and width in millimetres within its band, then
// its alignment and caption.
const TFormPlace Layout[] = {
    // title band: practice header, form number, title, the addressee
    {"qrlPracticeName", InTitle, Header, 0, 0, 62, C, " "},
    {"qrmPracticeAddress", InTitle, HeaderMemo, 0, 4.5, 62, C, " "},
    {"qrlMedDok", InTitle, Caption, 66, 0, 62, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNr", InTitle, Caption, 66, 4.5, 62, C, "Veidlapa Nr. 027/u"},
    {"qrlApproved1", InTitle, Small, 66, 9, 62, C, "Apstiprināta ar Ministru kabineta"},
    {"qrlApproved2", InTitle, Small, 66, 11.5, 62, C, "2006. gada 4. aprīļa noteikumiem Nr. 265"},
    {"qrlTitle", InTitle, Title, 0, 24, Width, C, "I  Z  R  A  K  S  T  S"},
    {"qrlSubtitle", InTitle, Text, 0, 29.5, Width, C,
        "no ambulatorā / stacionārā (pasvītrot) pacienta medicīniskās kartes"},
    {"qrsSubtitleLine", InTitle, Line, 0, 33.2, 10, L, ""},
    {"qrlOfficeCaption", InTitle, Caption, 0, 37, Width, L,
        "1. Iestādes nosaukums / personas vārds, uzvārds un adrese, kam paredzēts izraksts"},
    {"qrmOffice", InTitle, Memo, 0, 42, Width, L, " "},
    // the patient and the dates
    {"qrlNameCaption", InPatient, Caption, 0, row(0), 45, L, "2. Pacienta vārds, uzvārds"},
    {"qrlName", InPatient, Value, ValueLeft, row(0), Width - ValueLeft, L, " "},
    {"qrlSocsecCaption", InPatient, Caption, 0, row(1), 45, L, "3. Personas kods"},
    {"qrlSocsec", InPatient, Value, ValueLeft, row(1), Width - ValueLeft, L, " "},
    {"qrlAddressCaption", InPatient, Caption, 0, row(2), 45, L, "4. Deklarētā dzīvesvieta"},
    {"qrlAddress", InPatient, Value, ValueLeft, row(2), Width - ValueLeft, L, " "},
    {"qrlWorkCaption", InPatient, Caption, 0, row(3), 45, L, "5. Darbavieta, nodarbošanās"},
    {"qrlWork", InPatient, Value, ValueLeft, row(3), Width - ValueLeft, L, " "},
    {"qrlAmbCaption", InPatient, Caption, 0, row(4), 45, L, "6. Ambulatorā iestāde:"},
    {"qrlSaslimshanaCaption", InPatient, Text, 4, row(5), 42, L, "6.1. saslimšanas datums"},
    {"qrlSaslimshana", InPatient, Value, ValueLeft, row(5), 30, L, " "},
    {"qrlStacNosuutCaption", InPatient, Text, 4, row(6), 42, L, "6.2. nosūtīts uz stacionāru"},
    {"qrlStacNosuut", InPatient, Value, ValueLeft, row(6), 30, L, " "},
    {"qrlStacCaption", InPatient, Caption, 0, row(7), 45, L, "7. Stacionārs:"},
    {"qrlStacIestCaption", InPatient, Text, 4, row(8), 42, L, "7.1. iestāšanās datums"},
    {"qrlStacIest", InPatient, Value, ValueLeft, row(8), 30, L, " "},
    {"qrlStacIzstCaption", InPatient, Text, 4, row(9), 42, L, "7.2. izrakstīšanās datums"},
    {"qrlStacIzst", InPatient, Value, ValueLeft, row(9), 30, L, " "},
    // the three long texts
    {"qrlDiagnosisCaption", InDiagnosis, Caption, 0, 1, Width, L,
        "8. Pilna diagnoze (pamatslimība, blakusslimības, sarežģījumi)"},
    {"qrmDiagnosis", InDiagnosis, Memo, 0, 6, Width, L, " "},
    {"qrlDescriptionCaption1", InDescription, Caption, 0, 1, Width, L,
        "9. Īsa anamnēze, diagnostiskie izmeklējumi, slimības gaita, lietotā ārstēšana,"},
    {"qrlDescriptionCaption2", InDescription, Caption, 0, 5, Width, L,
        "pacienta veselības stāvoklis, nosūtot uz stacionāru un izrakstot no tā"},
    {"qrmDescription", InDescription, Memo, 0, 10, Width, L, " "},
    {"qrlInstructionCaption", InInstruction, Caption, 0, 1, Width, L, "10. Ārstnieciskie un darba režīma norādījumi"},
    {"qrmInstruction", InInstruction, Memo, 0, 6, Width, L, " "},
    // the page footer: who filled the extract, and when
    {"qrlFilledCaption", InFooter, Caption, 0, 0, Width, L, "11. Ārstniecības persona, kas aizpildījusi izrakstu"},
    {"qrsSignature", InFooter, Line, 0, 8, 40, L, ""},
    {"qrlSignature", InFooter, Small, 0, 9.5, 40, C, "(paraksts)"},
    {"qrlDoctor", InFooter, Value, 46, 5, 82, R, " "},
    {"qrlDocSocsec", InFooter, Value, 46, 10, 82, R, " "},
    {"qrlDateCaption", InFooter, Caption, 0, 16, 22, L, "12. Datums"},
    {"qrlDate", InFooter, Value, 24, 16, 60, L, "____ g. _____. ___________"},
};

} // namespace IzrakstsLayout

TqrIzraksts::TqrIzraksts()
{
    using namespace IzrakstsLayout;
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Izraksts");

    // 47 mm holds the title band's lowest place, the office memo that starts at 42 mm.
    QrBand* title = addBand(BandType::Title, 47);
    title->name = QStringLiteral("bndTitle");
    // Ten rows at 6 mm steps take row(10) = 60 mm, and 2 mm more give a 62 mm band.
    QrBand* patient = addBand(BandType::Strings, row(10) + 2);
    patient->name = QStringLiteral("bndPatient");
    std::vector<QrBand*> bands{title, patient};
    // These bands are pushed right after the patient band, so they take the indices InDiagnosis to
    // InInstruction.
    for (const char* name : {"bndDiagnosis", "bndDescription", "bndInstruction"}) {
        QrBand* band = addBand(BandType::Strings, 8);
        band->name = QLatin1String(name);
        bands.push_back(band);
    }
    // The footer goes last in the vector so that it takes index InFooter; its 22 mm hold the
    // signature block and the date row at 16 mm.
    QrBand* footer = addBand(BandType::PageFooter, 22);
    footer->name = QStringLiteral("bndFooter");
    bands.push_back(footer);
    BuildFormLayout(bands, Layout);
    // Added after the layout and spanning the same 128 mm; its name and personal-code labels are
    // kept for the filler.
    const TContinuationHeader next = AddContinuationHeader(*this, Width);
    qrlNextName = next.Name;
    qrlNextSocsec = next.Socsec;

    // The line under "ambulatorā" of the centred subtitle.
    if (auto* subtitle = find<QrLabel>(QStringLiteral("qrlSubtitle"));
        auto* line = find<QrShape>(QStringLiteral("qrsSubtitleLine"))) {
        const ReportFont font = subtitle->font();
        // The subtitle is centred across the full Width from left 0, so its text starts at half
        // the unused width: a caption 100 mm wide starts at (128 − 100) / 2 = 14 mm.
        const double start = (Width - TextMeasure::textWidthMm(subtitle->caption(), font)) / 2;
        // Adding the width of the text before the word, measured in the subtitle's own font, puts
        // the line's left end under the word's first letter.
        line->setLeft(start + TextMeasure::textWidthMm(QString::fromUtf8(SubtitleStart), font));
        line->setWidth(TextMeasure::textWidthMm(QString::fromUtf8(SubtitleUnderlined), font));
    }

    // These lookups need the names exactly as they are spelled in Layout.
    qrlPracticeName = find<QrLabel>(QStringLiteral("qrlPracticeName"));
    qrmPracticeAddress = find<QrMemo>(QStringLiteral("qrmPracticeAddress"));
    qrmOffice = find<QrMemo>(QStringLiteral("qrmOffice"));
    qrlName = find<QrLabel>(QStringLiteral("qrlName"));
    qrlSocsec = find<QrLabel>(QStringLiteral("qrlSocsec"));
    qrlAddress = find<QrLabel>(QStringLiteral("qrlAddress"));
    qrlWork = find<QrLabel>(QStringLiteral("qrlWork"));
    qrlSaslimshana = find<QrLabel>(QStringLiteral("qrlSaslimshana"));
    qrlStacNosuut = find<QrLabel>(QStringLiteral("qrlStacNosuut"));
    qrlStacIest = find<QrLabel>(QStringLiteral("qrlStacIest"));
    qrlStacIzst = find<QrLabel>(QStringLiteral("qrlStacIzst"));
    qrmDiagnosis = find<QrMemo>(QStringLiteral("qrmDiagnosis"));
    qrmDescription = find<QrMemo>(QStringLiteral("qrmDescription"));
    qrmInstruction = find<QrMemo>(QStringLiteral("qrmInstruction"));
    qrlDoctor = find<QrLabel>(QStringLiteral("qrlDoctor"));
    qrlDocSocsec = find<QrLabel>(QStringLiteral("qrlDocSocsec"));
    qrlDate = find<QrLabel>(QStringLiteral("qrlDate"));
}
