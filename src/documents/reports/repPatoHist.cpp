/*
 * Builds the pathohistology referral as a single title band whose every place comes from Layout.
 * The constructor only sets the A4 page, adds the band, passes it to BuildFormLayout and looks up
 * the labels to be filled. Every entry uses band index 0, the one band. The vertical positions are
 * chained constants, each section's top derived from the one above. Changing one step therefore
 * shifts everything below it, down to BandHeight. Only the doctor's upper half is looked up; the
 * laboratory's half has no looked-up items.
 */
#include "documents/reports/repPatoHist.h"

#include "core/print/FormLayout.h"

namespace PatoHistLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TextAlign R = TextAlign::Right;
// Entries given U are framed along their lower edge, which gives a value the line it sits on.
// Entries without U have no such frame.
constexpr TPlaceFrame U = TPlaceFrame::Under;

// A4 portrait, 10 mm at the sides and 8 mm above and below: 190 mm wide.
constexpr double Width = 190;
// This is the height of a value place. The hint under each clinical line is placed by it, just
// under the value.
constexpr double ValueHeight = 5;
// The rule beside a caption falls below the caption's text. Hints under such rules sit 1 mm lower
// still, at 4.6.
constexpr double Rule = 3.6; // a ruled line's place below the top of its row
constexpr double RowTop = 37;
constexpr double RowStep = 6;
// row(0) is 37, just under the sending time's hint at 31.8; row(7), the material's marking, is 79.
constexpr double row(int n)
{
    return RowTop + n * RowStep;
}
// The clinical data: five ruled lines with the form's hints between them.
constexpr double DatiTop = row(8);
// The clinical lines start at row(8) = 85 and are 8 mm apart, 2 mm more than a patient row, so
// that a hint line fits between two values.
constexpr double DatiStep = 8;
// dati(0) to dati(4) are 85, 93, 101, 109 and 117.
constexpr double dati(int n)
{
    return DatiTop + n * DatiStep;
}
// A hint sits 0.2 mm under its value's 5 mm place. For example, hint(0) = 85 + 5 + 0.2 = 90.2,
// which leaves 2.8 mm before dati(1) at 93.
constexpr double hint(int n)
{
    return dati(n) + ValueHeight + 0.2;
}
// The diagnosis starts 7 mm under the fifth clinical line, at 124. Its second line is 6.5 mm
// lower, at 130.5.
constexpr double DiagTop = dati(4) + 7;
constexpr double DocTop = DiagTop + 14;
// This rule at 151 divides the doctor's half from the laboratory's, and it clears the personal
// code at 143.5.
constexpr double Separator = DocTop + 13;
// The laboratory's half.
constexpr double LabTop = Separator + 3;
// lab(n) = 154 + 6n, counting from 3 mm under the separator, so lab(0) to lab(4) run from 154 to
// 178.
constexpr double lab(int n)
{
    return LabTop + n * RowStep;
}
// The staining row is 1 mm under lab(4), at 179, which clears the count hint at lab(3) + 4.6 =
// 176.6.
constexpr double StainingRow = lab(4) + 1;
// The description caption is at lab(5) + 2.5 = 186.5, and its first writing line is 5.5 mm lower,
// at 192.
constexpr double DescriptionCaption = lab(5) + 2.5;
constexpr double DescriptionTop = DescriptionCaption + 5.5;
constexpr double WriteStep = 5;
// Ten writing lines are spaced 5 mm apart, from description(0) = 192 to description(9) = 237.
constexpr double description(int n)
{
    return DescriptionTop + n * WriteStep;
}
// The conclusion caption is at 240, and its three lines are at 245.5, 250.5 and 255.5.
constexpr double ConclusionCaption = description(9) + 3;
constexpr double conclusion(int n)
{
    return ConclusionCaption + 5.5 + n * WriteStep;
}
// Below the conclusion come the code and exam date row at 259, the names row at 265.5 and the
// footnote at 274.
constexpr double CodeRow = conclusion(2) + 3.5;
constexpr double NamesRow = CodeRow + 6.5;
constexpr double FootNote = NamesRow + 8.5;
// The band is 277 mm, 3 mm past the footnote's top. With 8 mm above and below, A4's 297 mm leaves
// 281, so the form fits on one page with 4 mm to spare. Lengthening any section above must stay
// within that.
constexpr double BandHeight = FootNote + 3;

// Every entry names band 0. A caption's width plus 1 mm gives its value's left, as with Nodala at
// 16 and 17 or the name at 52 and 53. A value running to the right edge is Width minus its left.
const TFormPlace Layout[] = {
    // the practice header, the form's number and the title
    {"qrlPracticeName", 0, Header, 0, 0, 80, C, " "},
    {"qrmPracticeAddress", 0, HeaderMemo, 0, 4.5, 80, C, " "},
    {"qrlMedDok", 0, Caption, 110, 0, 80, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNrCaption", 0, Caption, 110, 4.5, 40, R, "Veidlapa Nr."},
    {"qrlFormNr", 0, Caption, 151, 4.5, 11, L, "014/u", 0, 0, U},
    {"qrlApproved1", 0, Small, 110, 9.5, 80, C, "Apstiprināta ar Labklājības ministrijas"},
    {"qrlApproved2", 0, Small, 110, 12, 80, C, "1997. gada 4. decembra rīkojumu Nr. 393"},
    {"qrlTitle", 0, Title, 0, 21, Width, C, "NOSŪTĪJUMS PATOLOGHISTOLOĢISKAI IZMEKLĒŠANAI"},
    {"qrlSent", 0, Value, 45, 26.5, 100, C, " ", ValueHeight, 0, U},
    {"qrlSentCaption", 0, Hint, 45, 31.8, 100, C, "materiāla nosūtīšanas datums un laiks"},
    // the patient and the material
    {"qrlNodalaCaption", 0, Caption, 0, row(0), 16, L, "Nodaļa"},
    {"qrlNodala", 0, Value, 17, row(0), Width - 17, L, " ", ValueHeight, 0, U},
    {"qrlKarteCaption", 0, Caption, 0, row(1), 100, L, "Stacionārā slimnieka karte (ambulatoriskā karte) Nr."},
    {"qrsKarte", 0, Line, 101, row(1) + Rule, Width - 101, L, ""},
    {"qrlNameCaption", 0, Caption, 0, row(2), 52, L, "1. Slimnieka vārds, uzvārds"},
    {"qrlName", 0, Value, 53, row(2), 75, L, " ", ValueHeight, 0, U},
    {"qrlSocsecCaption", 0, Caption, 130, row(2), 25, L, "personas kods"},
    {"qrlSocsec", 0, Value, 156, row(2), Width - 156, L, " ", ValueHeight, 0, U},
    {"qrlSexCaption", 0, Caption, 0, row(3), 22, L, "2. Dzimums"},
    {"qrlSex", 0, Value, 23, row(3), 40, L, " ", ValueHeight, 0, U},
    {"qrlAgeCaption", 0, Caption, 70, row(3), 19, L, "3. Vecums"},
    {"qrlAge", 0, Value, 90, row(3), 20, L, " ", ValueHeight, 0, U},
    {"qrlBiopsyCaption", 0, Caption, 0, row(4), Width, L, "4. Pirmreizēja, otrreizēja biopsija (vajadzīgo pasvītrot)."},
    {"qrlRepeatCaption", 0, Caption, 0, row(5), 115, L,
        "5. Pie atkārtotas biopsijas norādīt pirmreizējās Nr. un datumu"},
    {"qrsRepeat", 0, Line, 116, row(5) + Rule, Width - 116, L, ""},
    {"qrlOpDateCaption", 0, Caption, 0, row(6), 55, L, "6. Operācijas datums un veids"},
    {"qrlOpDate", 0, Value, 56, row(6), Width - 56, L, " ", ValueHeight, 0, U},
    {"qrlCountCaption", 0, Caption, 0, row(7), 72, L, "7. Materiāla marķējums, objektu skaits"},
    {"qrlCount", 0, Value, 73, row(7), Width - 73, L, " ", ValueHeight, 0, U},
    // the clinical data
    {"qrlDatiCaption", 0, Caption, 0, dati(0), 30, L, "8. Klīniskie dati"},
    {"qrlDati1", 0, Value, 31, dati(0), Width - 31, L, " ", ValueHeight, 0, U},
    {"qrlDatiHint1", 0, Hint, 0, hint(0), Width, L,
        "slimošanas ilgums, izdarītā ārstēšana audzēju gadījumā - precīza lokalizācija, augšanas tempi, apmēri, "
        "konsistence,"},
    {"qrlDati2", 0, Value, 0, dati(1), Width, L, " ", ValueHeight, 0, U},
    {"qrlDatiHint2", 0, Hint, 0, hint(1), Width, L,
        "attiecība pret apkārtējiem audiem, metastāzes, citi audzēju mezgli, speciālā ārstēšana: limfmezglu "
        "izmeklēšanas "
        "gadījumā norādīt asins analīzi,"},
    {"qrlDati3", 0, Value, 0, dati(2), Width, L, " ", ValueHeight, 0, U},
    {"qrlDatiHint3", 0, Hint, 0, hint(2), Width, L,
        "endometrija, piena dziedzeru nokasījuma gadījumā - pēdējās normālās menstruācijas sākumu un beigas,"},
    {"qrlDati4", 0, Value, 0, dati(3), Width, L, " ", ValueHeight, 0, U},
    {"qrlDatiHint4", 0, Hint, 0, hint(3), Width, L,
        "menstruālās funkcijas traucējuma raksturu, asiņošanas sākuma datumu"},
    {"qrlDati5", 0, Value, 0, dati(4), Width, L, " ", ValueHeight, 0, U},
    {"qrlDiagnosisCaption", 0, Caption, 0, DiagTop, 38, L, "9. Klīniskā diagnoze"},
    {"qrlDiagnosis1", 0, Value, 39, DiagTop, Width - 39, L, " ", ValueHeight, 0, U},
    {"qrlDiagnosis2", 0, Value, 0, DiagTop + 6.5, Width, L, " ", ValueHeight, 0, U},
    // the doctor
    {"qrlDocCaption", 0, Caption, 0, DocTop, 45, L, "Ārstējošā ārsta uzvārds"},
    {"qrlDocLast", 0, Value, 46, DocTop, 62, L, " ", ValueHeight, 0, U},
    {"qrlDocSocsec", 0, Value, 46, DocTop + 5.5, 62, L, " "},
    {"qrlSignCaption", 0, Caption, 122, DocTop, 17, L, "Paraksts"},
    {"qrsSign", 0, Line, 140, DocTop + Rule, Width - 140, L, ""},
    {"qrsSeparator", 0, Line, 0, Separator, Width, L, ""},
    // the laboratory's half
    {"qrlIzmNrCaption", 0, Caption, 0, lab(0), 70, L, "Patologhistoloģiskais izmeklējums Nr."},
    {"qrsIzmNr", 0, Line, 71, lab(0) + Rule, 49, L, ""},
    {"qrlReceivedCaption", 0, Caption, 0, lab(1), 51, L, "Saņemšanas datums un laiks"},
    {"qrsReceived", 0, Line, 52, lab(1) + Rule, 68, L, ""},
    {"qrlDiagnosticBiopsy", 0, Text, 0, lab(2), 45, L, "Diagnostiskā biopsija"},
    {"qrlUrgentBiopsy", 0, Text, 50, lab(2), 40, L, "Steidzamā biopsija"},
    {"qrlOperationMaterial", 0, Text, 95, lab(2), 45, L, "Operācijas materiāls"},
    {"qrlPiecesCaption", 0, Text, 0, lab(3), 16, L, "Gabaliņi"},
    {"qrsPieces", 0, Line, 17, lab(3) + Rule, 28, L, ""},
    {"qrlBlocksCaption", 0, Text, 46, lab(3), 12, L, ", bloki"},
    {"qrsBlocks", 0, Line, 58, lab(3) + Rule, 28, L, ""},
    {"qrlCountHint", 0, Hint, 17, lab(3) + 4.6, 69, C, "(skaits)"},
    {"qrlStainingCaption", 0, Caption, 0, StainingRow, 42, L, "Iekrāsošanas metodika"},
    {"qrsStaining", 0, Line, 43, StainingRow + Rule, Width - 43, L, ""},
    {"qrlDescriptionCaption", 0, Caption, 0, DescriptionCaption, Width, L, "Makro- un mikroskopiskais apraksts"},
    {"qrsDescription1", 0, Line, 0, description(0), Width, L, ""},
    {"qrsDescription2", 0, Line, 0, description(1), Width, L, ""},
    {"qrsDescription3", 0, Line, 0, description(2), Width, L, ""},
    {"qrsDescription4", 0, Line, 0, description(3), Width, L, ""},
    {"qrsDescription5", 0, Line, 0, description(4), Width, L, ""},
    {"qrsDescription6", 0, Line, 0, description(5), Width, L, ""},
    {"qrsDescription7", 0, Line, 0, description(6), Width, L, ""},
    {"qrsDescription8", 0, Line, 0, description(7), Width, L, ""},
    {"qrsDescription9", 0, Line, 0, description(8), Width, L, ""},
    {"qrsDescription10", 0, Line, 0, description(9), Width, L, ""},
    {"qrlConclusionCaption", 0, Caption, 0, ConclusionCaption, Width, L, "Patologhistoloģiskais slēdziens (diagnoze)"},
    {"qrsConclusion1", 0, Line, 0, conclusion(0), Width, L, ""},
    {"qrsConclusion2", 0, Line, 0, conclusion(1), Width, L, ""},
    {"qrsConclusion3", 0, Line, 0, conclusion(2), Width, L, ""},
    {"qrlCodeCaption", 0, Caption, 0, CodeRow, 10, L, "Kods"},
    {"qrsCode", 0, Line, 11, CodeRow + Rule, 39, L, ""},
    {"qrlExamDateCaption", 0, Caption, 60, CodeRow, 38, L, "Izmeklēšanas datums"},
    {"qrlExamYear", 0, Text, 99, CodeRow, 14, L, "20__ g. "},
    {"qrsExamDate", 0, Line, 113, CodeRow + Rule, Width - 113, L, ""},
    {"qrlPathologistCaption", 0, Caption, 0, NamesRow, 43, L, "Patologanatoma uzvārds"},
    {"qrsPathologist", 0, Line, 44, NamesRow + Rule, 46, L, ""},
    {"qrlPathologistSign", 0, Hint, 44, NamesRow + 4.6, 46, C, "paraksts"},
    {"qrlLaborantCaption", 0, Caption, 100, NamesRow, 33, L, "Laboranta uzvārds"},
    {"qrsLaborant", 0, Line, 134, NamesRow + Rule, Width - 134, L, ""},
    {"qrlLaborantSign", 0, Hint, 134, NamesRow + 4.6, Width - 134, C, "paraksts"},
    {"qrlCopies", 0, Small, 0, FootNote, Width, L, "* Aizpilda caur kopējamo papīru divos eksemplāros"},
};

} // namespace PatoHistLayout

TqrPatoHist::TqrPatoHist()
{
    using namespace PatoHistLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{8, 8, 10, 10};
    documentTitle = QStringLiteral("Nosūtījums patologhistoloģiskai izmeklēšanai");
    // The band's height is BandHeight, the end of the chained offsets, so the footnote, the last
    // place, sets how tall the form is.
    QrBand* band = addBand(BandType::Title, BandHeight);
    band->name = QStringLiteral("bndForm");
    // With a single band in the list, Layout's band index 0 refers to it.
    BuildFormLayout({band}, Layout);

    // The names are plain ASCII, so QLatin1String reads them unchanged; each one must match an
    // entry in Layout.
    auto label = [this](const char* name) { return find<QrLabel>(QLatin1String(name)); };
    qrlPracticeName = label("qrlPracticeName");
    qrmPracticeAddress = find<QrMemo>(QStringLiteral("qrmPracticeAddress"));
    qrlSent = label("qrlSent");
    qrlNodala = label("qrlNodala");
    qrlName = label("qrlName");
    qrlSocsec = label("qrlSocsec");
    qrlSex = label("qrlSex");
    qrlAge = label("qrlAge");
    qrlOpDate = label("qrlOpDate");
    qrlCount = label("qrlCount");
    // The array follows the lines top to bottom. qrlDati[0] is the line beside the caption at
    // dati(0), and qrlDati[4] is the last line, at dati(4).
    qrlDati = {label("qrlDati1"), label("qrlDati2"), label("qrlDati3"), label("qrlDati4"), label("qrlDati5")};
    qrlDiagnosis = {label("qrlDiagnosis1"), label("qrlDiagnosis2")};
    qrlDocLast = label("qrlDocLast");
    qrlDocSocsec = label("qrlDocSocsec");
}
