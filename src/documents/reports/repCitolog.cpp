/*
 * Lays out the cytology referral form 203/u on one A4 landscape band: the referral on the left
 * half and the result sheet on the right, each 133 mm wide and each with its own practice header.
 * All printables come from the Layout table through BuildFormLayout; the constructor then adds a
 * continuation header sized to one half and looks up by name the values it fills. Row positions
 * are chained constants, so moving one row moves every row defined from it.
 */
#include "documents/reports/repCitolog.h"

#include "core/print/FormLayout.h"

#include <algorithm>

namespace CitologLayout {

using enum TPlaceKind;
// Short aliases keep each entry on one line: L and C for alignment, U for the frame under a value.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TPlaceFrame U = TPlaceFrame::Under;

// A4 landscape, 10 mm margins but 8 mm at the bottom: 277 mm wide, two
// halves of 133 mm with a gap between them.
constexpr double Half = 133;
// 277 - 144 = 133, so the result sheet is as wide as the referral, with an 11 mm gap after the
// referral's 133 mm.
constexpr double Right = 144; // where the result sheet starts
// Shifts a result-sheet x by Right, e.g. rx(66) = 210 for the form-number column.
constexpr double rx(double x)
{
    return Right + x;
}
// Height of a filled value on its ruled line, a little under the 5 mm row pitch.
constexpr double VH = 4.6;   // a value's height on its ruled line
constexpr double Small8 = 8; // the long lines of the form in 8 pt
// A line left for writing sits 3.6 mm under its caption's top.
constexpr double Rule = 3.6;
// Header rows of both halves, 5 mm apart: p(0) = 19 for the name, p(1) = 24 for age and code, p(2)
// = 29, and p(3) = 34 for the result sheet's address.
constexpr double p(int n)
{
    return 19 + n * 5;
}
// the referral's rows below its title
constexpr double TitleTop = 36;
// The risk row at 67 leaves 14 mm after the material line: its value at 53 and qrlMaterialMore's
// 8.6 mm memo from 58, ending at 66.6.
constexpr double ReferralRow = 43;
constexpr double PreparationRow = 48;
constexpr double MaterialRow = 53;
constexpr double RiskRow = 67;
// Room for four risk groups; more move what follows down.
constexpr double RiskLines = 15;
// 87.5 mm: the risk caption at 67, its 15 mm memo from 72, and 0.5 mm to spare.
constexpr double AnamnesisRow = RiskRow + 5 + RiskLines + 0.5;
// Each row adds the room of the one above: Diagnosis = 103, Menstruation = 113.5, Breast = 134,
// Previous = 144.5, Author = 159, Sign = 164.5.
constexpr double DiagnosisRow = AnamnesisRow + 15.5;
constexpr double MenstruationRow = DiagnosisRow + 10.5;
constexpr double BreastRow = MenstruationRow + 20.5;
constexpr double PreviousRow = BreastRow + 10.5;
constexpr double AuthorRow = PreviousRow + 14.5;
constexpr double SignRow = AuthorRow + 5.5;
// The hint under a signature line starts 3.8 mm below the signature text's top.
constexpr double SignHint = 3.8;
// the result sheet's rows
constexpr double ResultTitle = 41;
constexpr double SectionA = 57;
// Rows of section A, 5 mm apart starting 5 mm below its caption: a(0) = 62, a(8) = 102, so
// Findings = 103.5.
constexpr double a(int n)
{
    return SectionA + 5 + n * 5;
}
constexpr double Findings = a(8) + 1.5;
// The three findings texts, their lines and the Douglas line take 36.5 mm, so section B starts at
// 140.
constexpr double SectionB = Findings + 36.5;
constexpr double b(int n)
{
    // Rows of section B start 5.5 mm under its caption: b(0) = 145.5, b(5) = 170.5, and
    // ResultSignRow = 178. Each row's 4 mm boxes at rx(97) and rx(120) centre at 99 and 122, under
    // the Labais and Kreisais captions whose 22 mm columns start at 88 and 111.
    return SectionB + 5.5 + n * 5;
}
constexpr double ResultSignRow = b(5) + 7.5;
// The taller half decides: max(164.5, 178) + 8 = 186 mm, within the 192 mm that 210 mm A4
// landscape leaves after 10 mm and 8 mm margins.
constexpr double BandHeight = std::max(SignRow, ResultSignRow) + 8;
// A place that holds more lines than the form gives it moves what follows
// down: the band lays its rows out one below the other.

const TFormPlace Layout[] = {
    // ---- the referral -------------------------------------------------
    {"qrlPracticeName", 0, Header, 0, 0, 62, C, " "},
    {"qrmPracticeAddress", 0, HeaderMemo, 0, 4.5, 62, C, " "},
    {"qrlMedDok", 0, Caption, 66, 0, 67, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNr", 0, Caption, 66, 4.5, 67, C, "Veidlapa Nr. 203/u"},
    {"qrlApproved1", 0, Small, 66, 9, 67, C, "Apstiprināta ar LR LM Veselības departamenta"},
    {"qrlApproved2", 0, Small, 66, 11.5, 67, C, "1996. gada 19. aprīļa rīkojumu Nr. 107"},
    {"qrlNameCaption", 0, Caption, 0, p(0), 64, L, "Izmeklējamās sievietes vārds, uzvārds"},
    {"qrlName", 0, Memo, 65, p(0), Half - 65, L, " ", VH, 0, U},
    {"qrlAgeCaption", 0, Caption, 0, p(1), 14, L, "vecums"},
    {"qrlAge", 0, Value, 15, p(1), 14, L, " ", VH, 0, U},
    {"qrlSocsecCaption", 0, Caption, 32, p(1), 20, L, "pers. kods"},
    {"qrlSocsec", 0, Value, 53, p(1), 35, L, " ", VH, 0, U},
    {"qrlDateCaption", 0, Caption, 0, p(2), 24, L, "nosūtīš. dat."},
    {"qrlDate", 0, Value, 25, p(2), 25, L, " ", VH, 0, U},
    {"qrlAddressCaption", 0, Caption, 52, p(2), 13, L, "adrese"},
    {"qrlAddress", 0, Memo, 66, p(2), Half - 66, L, " ", VH, 0, U},
    {"qrlTitle", 0, Title, 0, TitleTop, Half, C, "NOSŪTĪJUMS UZ CITOLOĢISKO IZMEKLĒŠANU Nr. ______"},
    {"qrlReferralCaption", 0, Caption, 0, ReferralRow, 90, L, "Nosūtījums uz citoloģisko izmeklēšanu dotajā gadā:"},
    {"qrlReferral", 0, Value, 91, ReferralRow, Half - 91, L, " ", VH, 0, U},
    {"qrlPreparationCaption", 0, Caption, 0, PreparationRow, 20, L, "Preperāti:"},
    {"qrlPreparation", 0, Value, 21, PreparationRow, 40, L, " ", VH, 0, U},
    {"qrlMaterialCaption", 0, Caption, 0, MaterialRow, 66, L, "Izmeklēšanai nosūtītais materiāls no:"},
    {"qrlMaterial", 0, Value, 67, MaterialRow, Half - 67, L, " ", VH, 0, U},
    {"qrlMaterialMore", 0, Memo, 0, MaterialRow + 5, Half, L, " ", 8.6},
    {"qrlRiskCaption", 0, Caption, 0, RiskRow, Half, L, "Materiāls, kas iegūts no dzemdes dobuma (riska grupa):"},
    {"qrlRiskGroups", 0, Memo, 0, RiskRow + 5, Half, L, " ", RiskLines},
    {"qrlAnamnesisCaption", 0, Caption, 0, AnamnesisRow, Half, L,
        "Īsa ginekoloģiskā anamnēze (operācijas, ārstēšanas kursi)"},
    {"qrlAnamnesis1", 0, Value, 0, AnamnesisRow + 5, Half, L, " ", VH, 0, U},
    {"qrlAnamnesis2", 0, Value, 0, AnamnesisRow + 10, Half, L, " ", VH, 0, U},
    {"qrmAnamnesisMore", 0, Memo, 0, AnamnesisRow + 15, Half, L, " "},
    {"qrlDiagnosisCaption", 0, Caption, 0, DiagnosisRow, 62, L, "Ginekoloģiskās saslimšanas diagnoze"},
    {"qrlDiagnosis1", 0, Value, 63, DiagnosisRow, Half - 63, L, " ", VH, 0, U},
    {"qrlDiagnosis2", 0, Value, 0, DiagnosisRow + 5, Half, L, " ", VH, 0, U},
    {"qrmDiagnosisMore", 0, Memo, 0, DiagnosisRow + 10, Half, L, " "},
    {"qrlMenstruationCaption", 0, Caption, 0, MenstruationRow, Half, L, "Menstruālā funkcija izmeklēšanas laikā:"},
    {"qrlLastMenCaption", 0, Text, 0, MenstruationRow + 5, 33, L, "pēdējā menstruācija"},
    {"qrlLastMen", 0, Value, 34, MenstruationRow + 5, 41, L, " ", VH, 0, U},
    {"qrlCycleCaption", 0, Text, 77, MenstruationRow + 5, 30, L, "menstruālais cikls"},
    {"qrlCycle", 0, Value, 107, MenstruationRow + 5, Half - 107, L, " ", VH, 0, U},
    {"qrlCycleDisordersCaption", 0, Text, 0, MenstruationRow + 10, 44, L, "menstruālā cikla traucējumi"},
    {"qrlCycleDisorders", 0, Memo, 45, MenstruationRow + 10, Half - 45, L, " ", VH, 0, U},
    {"qrlMenopauseCaption", 0, Text, 0, MenstruationRow + 15, 22, L, "menopauze no"},
    {"qrlMenopause", 0, Value, 23, MenstruationRow + 15, 30, L, " ", VH, 0, U},
    {"qrlBreastCaption", 0, Caption, 0, BreastRow, Half, L,
        "Piena dziedzeru izmeklēšanas rezultāti (ja materiāls tiek nosūtīts izmeklēšanai):", 0, Small8},
    {"qrlLeftBreastCaption", 0, Text, 0, BreastRow + 5, 33, L, "kreisais dziedzeris -"},
    {"qrlLeftBreast", 0, Value, 34, BreastRow + 5, 30, L, " ", VH, 0, U},
    {"qrlRightBreastCaption", 0, Text, 68, BreastRow + 5, 30, L, "labais dziedzeris -"},
    {"qrlRightBreast", 0, Value, 99, BreastRow + 5, Half - 99, L, " ", VH, 0, U},
    {"qrlPrevious", 0, Caption, 0, PreviousRow, Half, L,
        "Iepriekšējo citoloģisko un histoloģisko izmeklēšanu Nr. ________, datums un rezultāti", 0, Small8},
    {"qrlPreviousResult", 0, Memo, 0, PreviousRow + 5, Half, L, " ", 8.6},
    {"qrlAuthorCaption", 0, Caption, 0, AuthorRow, 38, L, "Materiālu sagatavoja"},
    {"qrlAuthor", 0, Value, 39, AuthorRow, 30, L, " ", VH, 0, U},
    {"qrlSign", 0, Text, 0, SignRow, 80, L, "Paraksts ___________________________"},
    {"qrlSignHint", 0, Hint, 14, SignRow + SignHint, 60, C, "(salasāms)"},

    // ---- the result sheet ---------------------------------------------
    {"qrlPracticeName2", 0, Header, rx(0), 0, 62, C, " "},
    {"qrmPracticeAddress2", 0, HeaderMemo, rx(0), 4.5, 62, C, " "},
    {"qrlMedDok2", 0, Caption, rx(66), 0, 67, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNr2", 0, Caption, rx(66), 4.5, 67, C, "Veidlapa Nr. 203/u"},
    {"qrlApproved21", 0, Small, rx(66), 9, 67, C, "Apstiprināta ar LR LM Veselības departamenta"},
    {"qrlApproved22", 0, Small, rx(66), 11.5, 67, C, "1996. gada 19. aprīļa rīkojumu Nr. 107"},
    {"qrlName2Caption", 0, Caption, rx(0), p(0), 64, L, "Izmeklējamās sievietes vārds, uzvārds"},
    {"qrlName2", 0, Memo, rx(65), p(0), Half - 65, L, " ", VH, 0, U},
    {"qrlAge2Caption", 0, Caption, rx(0), p(1), 14, L, "vecums"},
    {"qrlAge2", 0, Value, rx(15), p(1), 14, L, " ", VH, 0, U},
    {"qrlSocsec2Caption", 0, Caption, rx(32), p(1), 20, L, "pers. kods"},
    {"qrlSocsec2", 0, Value, rx(53), p(1), 35, L, " ", VH, 0, U},
    {"qrlNumber2Caption", 0, Caption, rx(0), p(2), 20, L, "nosūt. Nr."},
    {"qrlNumber2", 0, Value, rx(21), p(2), 20, L, " ", VH, 0, U},
    {"qrlDate2Caption", 0, Caption, rx(44), p(2), 14, L, "datums"},
    {"qrlDate2", 0, Value, rx(59), p(2), 25, L, " ", VH, 0, U},
    {"qrlAddress2Caption", 0, Caption, rx(0), p(3), 13, L, "adrese"},
    {"qrlAddress2", 0, Memo, rx(14), p(3), Half - 14, L, " ", VH, 0, U},
    {"qrlResultTitle", 0, Title, rx(0), ResultTitle, Half, C, "CITOLOĢISKĀS IZMEKLĒŠANAS REZULTĀTI"},
    {"qrlResultNumbers", 0, Text, rx(0), ResultTitle + 5.5, Half, C, "UN A Nr. __________ B Nr. __________"},
    {"qrlResultDate", 0, Text, rx(0), ResultTitle + 10.5, Half, C, "200 __ g. __________________"},
    {"qrlSectionA", 0, Caption, rx(0), SectionA, Half, L, "A - Ginekoloģiskais materiāls"},
    {"qrlNorma", 0, Text, rx(0), a(0), 22, L, "Norma"},
    {"qrlIekaisumi", 0, Text, rx(25), a(0), 22, L, "Iekaisumi"},
    {"qrlKolpits", 0, Text, rx(48), a(0), 30, L, "I    kolpīts"},
    {"qrlCervicits", 0, Text, rx(80), a(0), 22, L, "cervicīts"},
    {"qrlHiperkeratoze", 0, Text, rx(48), a(1), 32, L, "II   hiperkeratoze"},
    {"qrlErozija", 0, Text, rx(80), a(1), 20, L, "erozija"},
    {"qrlDisfunkcija", 0, Text, rx(102), a(1), 31, L, "disfunkcija"},
    {"qrlCin1", 0, Text, rx(0), a(2), 22, L, "CIN I"},
    {"qrlCin2", 0, Text, rx(25), a(2), 22, L, "CIN II"},
    {"qrlCin3", 0, Text, rx(48), a(2), 22, L, "CIN III"},
    {"qrlMalignizacija", 0, Text, rx(0), a(3), 28, L, "Malignizācija"},
    {"qrlAizdomigs", 0, Text, rx(30), a(3), 28, L, "IV  aizdomīgs"},
    {"qrlIzteiktas", 0, Text, rx(60), a(3), 28, L, " V  izteiktas"},
    {"qrlPazimes", 0, Text, rx(90), a(3), 30, L, "pazīmes"},
    {"qrlNoGroup", 0, Text, rx(0), a(4), Half, L,
        "Grupu nav iespējams noteikt (maz materiāla, materiāls nepareizi noņemts)", 0, Small8},
    {"qrlPurity", 0, Text, rx(0), a(5), 40, L, "Vaginas tīrības līmenis"},
    {"qrsPurity", 0, Line, rx(41), a(5) + Rule, Half - 41, L, ""},
    {"qrlTrichomonas", 0, Text, rx(0), a(6), Half, L,
        "Trihomonādas atrastas, nav atrastas. Sēnītes atrastas, nav atrastas.", 0, Small8},
    {"qrlHormonal", 0, Text, rx(0), a(7), 73, L, "Hormonālais līmenis (vaginas epitēlā reakcija)"},
    {"qrsHormonal", 0, Line, rx(74), a(7) + Rule, Half - 74, L, ""},
    {"qrlCervixFindings", 0, Text, rx(0), Findings, Half, L,
        "Nokasījums no dzemdes kakla: plakanais epitēls bez īpatnībām, mēreni stipri izteikta dispazija, aizdomas uz "
        "malignizāciju, prizmatiskais neproliferējošs, epitēls, proliferējošs epitēls, iekaisums, trihomonāds kolpīts",
        10.5, Small8, TPlaceFrame::None, true},
    {"qrsCervixFindings", 0, Line, rx(0), Findings + 11, Half, L, ""},
    {"qrlCanalFindings", 0, Text, rx(0), Findings + 12.5, Half, L,
        "Nokasījums no cervikālā kanāla: prizmatiskais neproliferējošs epitēls, prolifējošs epitēls, aizdomas uz "
        "malignizāciju, maligns process",
        7, Small8, TPlaceFrame::None, true},
    {"qrsCanalFindings", 0, Line, rx(0), Findings + 20, Half, L, ""},
    {"qrlCavityFindings", 0, Text, rx(0), Findings + 21.5, Half, L,
        "Dzemdes dobums: endometrijs bez īpatnībām, dziedzerveida hiperplāzija, atipiska hiperplāzija, aizdomas uz "
        "malignizāciju, maligns process",
        7, Small8, TPlaceFrame::None, true},
    {"qrsCavityFindings", 0, Line, rx(0), Findings + 29, Half, L, ""},
    {"qrlDouglas", 0, Text, rx(0), Findings + 30.5, 42, L, "Duglasa dobuma punktātā"},
    {"qrsDouglas", 0, Line, rx(43), Findings + 30.5 + Rule, Half - 43, L, ""},
    {"qrlSectionB", 0, Caption, rx(0), SectionB, 80, L, "B - Piena dziedzeru izdalījumi"},
    {"qrlRightSide", 0, Caption, rx(88), SectionB, 22, C, "Labais"},
    {"qrlLeftSide", 0, Caption, rx(111), SectionB, 22, C, "Kreisais"},
    {"qrlBreast1", 0, Text, rx(0), b(0), 88, L, "1. dishormonāla procesa pazīmes nav konstatētas", 0, Small8},
    {"qrsBreast1Right", 0, Rect, rx(97), b(0), 4, L, "", 4},
    {"qrsBreast1Left", 0, Rect, rx(120), b(0), 4, L, "", 4},
    {"qrlBreast2", 0, Text, rx(0), b(1), 4, L, "2.", 0, Small8},
    {"qrsBreast2", 0, Line, rx(4), b(1) + Rule, 82, L, ""},
    {"qrsBreast2Right", 0, Rect, rx(97), b(1), 4, L, "", 4},
    {"qrsBreast2Left", 0, Rect, rx(120), b(1), 4, L, "", 4},
    {"qrlBreast3", 0, Text, rx(0), b(2), 4, L, "3.", 0, Small8},
    {"qrsBreast3", 0, Line, rx(4), b(2) + Rule, 82, L, ""},
    {"qrsBreast3Right", 0, Rect, rx(97), b(2), 4, L, "", 4},
    {"qrsBreast3Left", 0, Rect, rx(120), b(2), 4, L, "", 4},
    {"qrlBreast4", 0, Text, rx(0), b(3), 4, L, "4.", 0, Small8},
    {"qrsBreast4", 0, Line, rx(4), b(3) + Rule, 82, L, ""},
    {"qrsBreast4Right", 0, Rect, rx(97), b(3), 4, L, "", 4},
    {"qrsBreast4Left", 0, Rect, rx(120), b(3), 4, L, "", 4},
    {"qrlBreast5", 0, Text, rx(0), b(4), 4, L, "5.", 0, Small8},
    {"qrsBreast5", 0, Line, rx(4), b(4) + Rule, 82, L, ""},
    {"qrsBreast5Right", 0, Rect, rx(97), b(4), 4, L, "", 4},
    {"qrsBreast5Left", 0, Rect, rx(120), b(4), 4, L, "", 4},
    {"qrlBreast6", 0, Text, rx(0), b(5), 88, L, "6. iekaisums (akūts, subakūts)", 0, Small8},
    {"qrsBreast6Right", 0, Rect, rx(97), b(5), 4, L, "", 4},
    {"qrsBreast6Left", 0, Rect, rx(120), b(5), 4, L, "", 4},
    {"qrlDoctorSign", 0, Text, rx(0), ResultSignRow, 90, L, "Ārsta paraksts ___________________________"},
    {"qrlDoctorSignHint", 0, Hint, rx(24), ResultSignRow + SignHint, 60, C, "(salasāms)"},
};

} // namespace CitologLayout

TqrCitolog::TqrCitolog()
{
    using namespace CitologLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Landscape;
    margins = ReportMargins{10, 8, 10, 10};
    documentTitle = QStringLiteral("Nosūtījums uz citoloģisko izmeklēšanu");
    // Both halves are places on this one band, every entry with band index 0.
    QrBand* band = addBand(BandType::Title, BandHeight);
    band->name = QStringLiteral("bndForm");
    // Must run before the lookups below, which find places by their table names.
    BuildFormLayout({band}, Layout);
    // Half is passed as the header's width, the width of one sheet.
    const TContinuationHeader next = AddContinuationHeader(*this, Half);
    qrlNextName = next.Name;
    qrlNextSocsec = next.Socsec;

    // Takes a Latin-1 name, so names looked up this way must stay within Latin-1, as the table's
    // names do.
    auto label = [this](const char* name) { return find<QrLabel>(QLatin1String(name)); };
    qrlPracticeName = label("qrlPracticeName");
    // The HeaderMemo and Memo places named with qrm are looked up as QrMemo.
    qrmPracticeAddress = find<QrMemo>(QStringLiteral("qrmPracticeAddress"));
    qrlName = label("qrlName");
    qrlAge = label("qrlAge");
    qrlSocsec = label("qrlSocsec");
    qrlDate = label("qrlDate");
    qrlAddress = label("qrlAddress");
    qrlTitle = label("qrlTitle");
    qrlReferral = label("qrlReferral");
    qrlPreparation = label("qrlPreparation");
    qrlMaterial = label("qrlMaterial");
    qrlMaterialMore = label("qrlMaterialMore");
    qrlRiskGroups = label("qrlRiskGroups");
    // Two ruled anamnesis lines, each the full Half width, 5 and 10 mm under their caption, with
    // the memo at 15 mm.
    qrlAnamnesis = {label("qrlAnamnesis1"), label("qrlAnamnesis2")};
    qrmAnamnesisMore = find<QrMemo>(QStringLiteral("qrmAnamnesisMore"));
    // The first diagnosis line sits beside its 62 mm caption from 63 mm, 70 mm wide; the second is
    // full width 5 mm below.
    qrlDiagnosis = {label("qrlDiagnosis1"), label("qrlDiagnosis2")};
    qrmDiagnosisMore = find<QrMemo>(QStringLiteral("qrmDiagnosisMore"));
    qrlLastMen = label("qrlLastMen");
    qrlCycle = label("qrlCycle");
    qrlCycleDisorders = label("qrlCycleDisorders");
    qrlMenopause = label("qrlMenopause");
    qrlLeftBreast = label("qrlLeftBreast");
    qrlRightBreast = label("qrlRightBreast");
    qrlPrevious = label("qrlPrevious");
    qrlPreviousResult = label("qrlPreviousResult");
    qrlAuthor = label("qrlAuthor");
    // The result sheet repeats the header and patient places under names ending in 2.
    qrlPracticeName2 = label("qrlPracticeName2");
    qrmPracticeAddress2 = find<QrMemo>(QStringLiteral("qrmPracticeAddress2"));
    qrlName2 = label("qrlName2");
    qrlAge2 = label("qrlAge2");
    qrlSocsec2 = label("qrlSocsec2");
    // Only the result sheet has a referral-number value; the referral's own number is a blank
    // inside its title text.
    qrlNumber2 = label("qrlNumber2");
    qrlDate2 = label("qrlDate2");
    qrlAddress2 = label("qrlAddress2");
}
