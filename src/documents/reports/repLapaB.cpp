/*
 * Describes sick-leave sheet B as a table of places on A4 portrait and builds it through
 * TqrLapa::Build on one 284 mm title band. Besides the places it shares with sheet A, the table
 * holds the home address, causes 5 to 8 in a middle column, the child's name and code, and the
 * first day of incapacity. It also holds two note lines and two framed declaration blocks that are
 * filled by hand. One code() helper places both the patient's and the child's boxes from a given
 * left edge. Every entry uses band 0.
 */
#include "documents/reports/repLapaB.h"

#include "core/print/FormLayout.h"

namespace LapaBLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TPlaceFrame U = TPlaceFrame::Under;

// A4 portrait, 10 mm at the sides: 190 mm wide. The sheet has no top
// margin of its own: its places start a little below the paper's edge.
constexpr double Width = 190;
// The same value height and caption offset as sheet A: the caption below the patient's value at 76
// sits at 81.3 mm.
constexpr double ValueHeight = 5;
constexpr double Under = 5.3;
constexpr double BoxSize = 4.5;
// Texts beside the code boxes stand at the top of their row while the digits
// stand in the middle of their boxes: they drop half a millimetre to be level.
constexpr double LevelWithDigits = 0.5;
// Unlike sheet A's helper, it takes the row's left edge so that both codes can share it: code(136,
// 10) = 136 + 45 + 3 = 184 mm, so the child's last box ends at 188.5, inside the 190 mm width.
constexpr double code(double left, int n)
{
    return left + n * BoxSize + (n >= 6 ? 3 : 0);
}
constexpr double CodeLeft = 38;
// Each code spans 11 × 4.5 + 3 = 52.5 mm, so the patient's runs from 38 to 90.5 and the child's
// from 136 to 188.5; the child code's caption has that same 52.5 mm width.
constexpr double ChildCodeLeft = 136;
// The causes in three columns of four.
constexpr double CauseTop = 112;
constexpr double CauseStep = 5.5;
// cause(3) = 112 + 16.5 = 128.5 mm, the last row; the child's row follows at 138.
constexpr double cause(int row)
{
    return CauseTop + row * CauseStep;
}
constexpr double Column2 = 64;
// The columns are 64 mm apart. Column 3's text starts at 133.5 mm and is 56 mm wide, so it ends at
// 189.5, inside the 190 mm width.
constexpr double Column3 = 128;
// Release values start at 62 mm, after captions up to 60 mm wide; the open-ended values run to the
// right edge with 190 − 62 = 128 mm.
constexpr double ReleaseValue = 62;
// The declarations left for the employer and the self-employed person.
constexpr double Employer = 226;
// The self-employed block starts 32 mm below the employer block. Each block's lines and captions
// are offsets from its constant, so changing a constant moves its whole block.
constexpr double SelfEmployed = 258;

// The two note lines are the only places of kind FormValue; the other written places are Value,
// Check or Box. The Rect and Line places with empty captions draw the declaration frames and the
// signature lines inside them.
const TFormPlace Layout[] = {
    // the sheet's kind and its number
    {"qrlPirmreizeja", 0, Text, 0, 8, 22, L, "Pirmreizēja"},
    {"qrlTurpinajums", 0, Text, 24, 8, 22, L, "turpinājums"},
    {"qrlLapasNrCaption", 0, Text, 128, 8, 20, L, "/ Lapas Nr."},
    {"qrlLapasNr", 0, Value, 148, 8, 42, L, " ", ValueHeight, 0, U},
    {"qrlTitle", 0, Title, 0, 16, Width, C, "DARBNESPĒJAS  LAPA   B"},
    {"qrlSubtitle", 0, Text, 0, 21.5, Width, C, "Iesniedzama valsts sociālās apdrošināšanas aģentūrā"},
    {"qrlRegNrCaption", 0, Caption, 0, 29, 34, L, "Reģistrācijas Nr."},
    {"qrlRegNr", 0, Value, 36, 29, 40, L, " ", ValueHeight, 0, U},
    // the doctor and the practice
    {"qrlDoctor", 0, Value, 0, 38, 120, L, " ", ValueHeight, 0, U},
    {"qrlDoctorCaption", 0, Small, 0, 38 + Under, 120, C, "ārsta vārds, uzvārds"},
    {"qrlDocRegNr", 0, Value, 126, 38, 64, L, " ", ValueHeight, 0, U},
    {"qrlDocRegNrCaption", 0, Small, 126, 38 + Under, 64, C, "ārsta prakses reģistra Nr."},
    {"qrlPractice1", 0, Value, 0, 48, Width, L, " ", ValueHeight, 0, U},
    {"qrlPractice2", 0, Value, 0, 54, Width, L, " ", ValueHeight, 0, U},
    {"qrlPracticeCaption", 0, Small, 0, 54 + Under, Width, C,
        "prakses vieta, adrese vai ārstniecības iestādes nosaukums, iestādes kods un adrese"},
    {"qrlIzsniegtaCaption", 0, Caption, 0, 66, 20, L, "Izsniegta"},
    {"qrlIzsniegta", 0, Value, 22, 66, 34, C, " ", ValueHeight, 0, U},
    {"qrlIzsniegtaSmall", 0, Small, 22, 66 + Under, 34, C, "datums, mēnesis, gads"},
    // the patient
    {"qrlPatient", 0, Value, 0, 76, 150, L, " ", ValueHeight, 0, U},
    {"qrlPatientCaption", 0, Small, 0, 76 + Under, 150, C, "darbnespējīgās personas vārds un uzvārds"},
    {"qrlMaleCaption", 0, Text, 158, 76, 8, L, "Vīr."},
    {"qrlMale", 0, Check, 166, 76, 4, L, " ", 4},
    {"qrlFemaleCaption", 0, Text, 174, 76, 9, L, "Siev."},
    {"qrlFemale", 0, Check, 184, 76, 4, L, " ", 4},
    {"qrlSocsecCaption", 0, Caption, 0, 86 + LevelWithDigits, 36, L, "Personas kods"},
    {"qrlSocsec1", 0, Box, code(CodeLeft, 0), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsec2", 0, Box, code(CodeLeft, 1), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsec3", 0, Box, code(CodeLeft, 2), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsec4", 0, Box, code(CodeLeft, 3), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsec5", 0, Box, code(CodeLeft, 4), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsec6", 0, Box, code(CodeLeft, 5), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsecDash", 0, Text, code(CodeLeft, 6) - 2.6, 86 + LevelWithDigits, 2, C, "-"},
    {"qrlSocsec7", 0, Box, code(CodeLeft, 6), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsec8", 0, Box, code(CodeLeft, 7), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsec9", 0, Box, code(CodeLeft, 8), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsec10", 0, Box, code(CodeLeft, 9), 86, BoxSize, C, " ", BoxSize},
    {"qrlSocsec11", 0, Box, code(CodeLeft, 10), 86, BoxSize, C, " ", BoxSize},
    {"qrlAddressCaption", 0, Caption, 0, 95, 26, L, "Mājas adrese"},
    {"qrlAddress", 0, Value, 28, 95, Width - 28, L, " ", ValueHeight, 0, U},
    // the cause
    {"qrlCauseCaption", 0, Caption, 0, 104, 60, L, "Darbnespējas cēlonis"},
    {"qrlCause1", 0, Check, 0, cause(0), 4, L, " ", 4},
    {"qrlCause1Text", 0, Text, 5.5, cause(0), 57, L, "saslimšana ar tuberkulozi"},
    {"qrlCause2", 0, Check, 0, cause(1), 4, L, " ", 4},
    {"qrlCause2Text", 0, Text, 5.5, cause(1), 57, L, "nelaimes gadījums darbā"},
    {"qrlCause3", 0, Check, 0, cause(2), 4, L, " ", 4},
    {"qrlCause3Text", 0, Text, 5.5, cause(2), 57, L, "arodslimība"},
    {"qrlCause4", 0, Check, 0, cause(3), 4, L, " ", 4},
    {"qrlCause4Text", 0, Text, 5.5, cause(3), 57, L, "cits cēlonis"},
    {"qrlCause5", 0, Check, Column2, cause(0), 4, L, " ", 4},
    {"qrlCause5Text", 0, Text, Column2 + 5.5, cause(0), 57, L, "grūtniecība"},
    {"qrlCause6", 0, Check, Column2, cause(1), 4, L, " ", 4},
    {"qrlCause6Text", 0, Text, Column2 + 5.5, cause(1), 57, L, "dzemdības"},
    {"qrlCause7", 0, Check, Column2, cause(2), 4, L, " ", 4},
    {"qrlCause7Text", 0, Text, Column2 + 5.5, cause(2), 57, L, "slima bērna kopšana"},
    {"qrlCause8", 0, Check, Column2, cause(3), 4, L, " ", 4},
    {"qrlCause8Text", 0, Text, Column2 + 5.5, cause(3), 57, L, "slima bērna kopšana stacionārā"},
    {"qrlCause9", 0, Check, Column3, cause(0), 4, L, " ", 4},
    {"qrlCause9Text", 0, Text, Column3 + 5.5, cause(0), 56, L, "ceļu satiksmes negadījums"},
    {"qrlCause10", 0, Check, Column3, cause(1), 4, L, " ", 4},
    {"qrlCause10Text", 0, Text, Column3 + 5.5, cause(1), 56, L, "karantīna"},
    {"qrlCause11", 0, Check, Column3, cause(2), 4, L, " ", 4},
    {"qrlCause11Text", 0, Text, Column3 + 5.5, cause(2), 56, L, "protezēšana vai ortozēšana"},
    {"qrlCause12", 0, Check, Column3, cause(3), 4, L, " ", 4},
    {"qrlCause12Text", 0, Text, Column3 + 5.5, cause(3), 56, L, "rehabilitācija"},
    // the child cared for
    {"qrlChild", 0, Value, 0, 138, 120, L, " ", ValueHeight, 0, U},
    {"qrlChildCaption", 0, Small, 0, 138 + Under, 120, C, "bērna vārds un uzvārds"},
    {"qrlChildSocsec1", 0, Box, code(ChildCodeLeft, 0), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsec2", 0, Box, code(ChildCodeLeft, 1), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsec3", 0, Box, code(ChildCodeLeft, 2), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsec4", 0, Box, code(ChildCodeLeft, 3), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsec5", 0, Box, code(ChildCodeLeft, 4), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsec6", 0, Box, code(ChildCodeLeft, 5), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsecDash", 0, Text, code(ChildCodeLeft, 6) - 2.6, 138 + LevelWithDigits, 2, C, "-"},
    {"qrlChildSocsec7", 0, Box, code(ChildCodeLeft, 6), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsec8", 0, Box, code(ChildCodeLeft, 7), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsec9", 0, Box, code(ChildCodeLeft, 8), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsec10", 0, Box, code(ChildCodeLeft, 9), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsec11", 0, Box, code(ChildCodeLeft, 10), 138, BoxSize, C, " ", BoxSize},
    {"qrlChildSocsecCaption", 0, Small, ChildCodeLeft, 138 + Under, 52.5, C, "bērna personas kods"},
    // released from work
    {"qrlFirstDayCaption", 0, Caption, 0, 150, 60, L, "Pirmā darba nespējas diena"},
    {"qrlFirstDay", 0, Value, ReleaseValue, 150, 40, C, " ", ValueHeight, 0, U},
    {"qrlFromCaption", 0, Caption, 0, 157, 60, L, "No kura datuma"},
    {"qrlFrom", 0, Value, ReleaseValue, 157, 40, C, " ", ValueHeight, 0, U},
    {"qrlUntilCaption", 0, Caption, 0, 164, 60, L, "Līdz kuram datumam ieskaitot"},
    {"qrlUntil", 0, Value, ReleaseValue, 164, Width - ReleaseValue, L, " ", ValueHeight, 0, U},
    {"qrlUntilSmall", 0, Small, ReleaseValue, 164 + Under, Width - ReleaseValue, C, "(vārdiem)"},
    {"qrlWorkStartCaption", 0, Caption, 0, 174, 60, L, "Jāstājās darbā no"},
    {"qrlWorkStart", 0, Value, ReleaseValue, 174, Width - ReleaseValue, L, " ", ValueHeight, 0, U},
    {"qrlContinuesCaption", 0, Caption, 0, 181, 60, L, "Darbnespēja turpinās no"},
    {"qrlContinues", 0, Value, ReleaseValue, 181, Width - ReleaseValue, L, " ", ValueHeight, 0, U},
    // the doctor's signature and the referral notes
    {"qrlDocSign", 0, Value, 0, 193, Width, L, " ", ValueHeight, 0, U},
    {"qrlDocSignCaption", 0, Small, 0, 193 + Under, Width, C, "ārsta ieņemamais amats, paraksts un atšifrējums"},
    {"qrlStamp", 0, Text, 0, 201, 12, L, "Z. v."},
    {"qrlNotesCaption", 0, Caption, 0, 207, Width, L, "Atzīmes par nosūtīšanu pie ārsta speciālista un uz VDEĀK:"},
    {"qrlNotes1", 0, FormValue, 0, 213, Width, L, " ", ValueHeight, 0, U},
    {"qrlNotes2", 0, FormValue, 0, 219, Width, L, " ", ValueHeight, 0, U},
    // the declarations, filled by hand
    {"qrsEmployer", 0, Rect, 0, Employer, Width, L, "", 29},
    {"qrlEmployerCaption", 0, Caption, 2, Employer + 1.5, 100, L, "Darba devēja informācija"},
    {"qrsEmployer1", 0, Line, 2, Employer + 12, Width - 4, L, ""},
    {"qrlEmployer1", 0, Small, 2, Employer + 13, Width - 4, C, "darba devēja nosaukums, reģistrācijas Nr."},
    {"qrsEmployer2", 0, Line, 2, Employer + 22, 90, L, ""},
    {"qrlEmployer2", 0, Small, 2, Employer + 23, 90, C, "paraksts un atšifrējums"},
    {"qrlEmployerStamp", 0, Text, 100, Employer + 19, 12, L, "Z. v."},
    {"qrsSelfEmployed", 0, Rect, 0, SelfEmployed, Width, L, "", 22},
    {"qrlSelfEmployedCaption", 0, Caption, 2, SelfEmployed + 1.5, 100, L, "Pašnodarbinātā informācija"},
    {"qrsSelfEmployed1", 0, Line, 2, SelfEmployed + 14, 90, L, ""},
    {"qrlSelfEmployed1", 0, Small, 2, SelfEmployed + 15, 90, C, "paraksts un atšifrējums"},
};

} // namespace LapaBLayout

TqrLapaB::TqrLapaB()
{
    paper = PaperSize::A4;
    orientation = PaperOrientation::Portrait;
    // No top margin: the places start where the blank's printing starts. The
    // bottom keeps room for the footer line on the part of the paper a
    // printer reaches.
    margins = ReportMargins{0, 8, 10, 10};
    documentTitle = QStringLiteral("Darbnespējas lapa B");
    // With no top margin, the band starts at the paper's top edge; the lowest places, the
    // self-employed signature line and its caption, start at 258 + 14 = 272 and 273 mm, within the
    // 284 mm band.
    Build(284, LapaBLayout::Layout);
}
