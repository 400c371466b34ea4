/*
 * Describes sick-leave sheet A as a table of places and builds it. The constructor sets A5
 * portrait paper with 10 mm margins and passes the table and a 188 mm band height to
 * TqrLapa::Build, which lays out the table on one title band and finds the places by name. Every
 * entry uses band 0. The code-box and cause-row positions come from the small helpers code() and
 * cause(). The table names no causes 5 to 8.
 */
#include "documents/reports/repLapaA.h"

#include "core/print/FormLayout.h"

namespace LapaALayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TPlaceFrame U = TPlaceFrame::Under;

// A5 portrait with 10 mm margins: 128 mm by 190 mm between them.
constexpr double Width = 128;
constexpr double ValueHeight = 5; // a value stands on its underline
constexpr double Under = 5.3;     // the small caption below a value
// The box side, which is also the step from one box to the next.
constexpr double BoxSize = 4.5;
// The personal code's eleven boxes, a printed "-" after the sixth.
constexpr double CodeLeft = 38;
// Texts beside the code boxes stand at the top of their row while the digits
// stand in the middle of their boxes: they drop half a millimetre to be level.
constexpr double LevelWithDigits = 0.5;
// Gives the left edge of box n, with a 3 mm gap before the seventh box. For example, code(5) = 38
// + 22.5 = 60.5, so box six ends at 65; code(6) = 38 + 27 + 3 = 68; code(10) = 86, so the last box
// ends at 90.5.
constexpr double code(int n)
{
    return CodeLeft + n * BoxSize + (n >= 6 ? 3 : 0);
}
// The causes in two columns of four, a check box before each.
constexpr double CauseTop = 107;
constexpr double CauseStep = 5.5;
// cause(3) = 107 + 16.5 = 123.5 mm, the last row, which leaves room before the release note at 131
// mm.
constexpr double cause(int row)
{
    return CauseTop + row * CauseStep;
}
// The second column's check box starts at 66 mm and its text 5.5 mm further right.
constexpr double CauseColumn2 = 66;
// The release block.
constexpr double ReleaseValue = 52;

// The dash text starts at code(6) − 2.6 = 65.4 mm and is 2 mm wide, so it sits in the gap between
// box six (ending at 65) and box seven (starting at 68). The causes in the second column are named
// 9 to 12, as on sheet B, so each cause keeps its slot in qrlCause on both sheets.
const TFormPlace Layout[] = {
    // the sheet's kind and its number
    {"qrlPirmreizeja", 0, Text, 0, 0, 22, L, "Pirmreizēja"},
    {"qrlTurpinajums", 0, Text, 24, 0, 22, L, "turpinājums"},
    {"qrlLapasNrCaption", 0, Text, 66, 0, 20, L, "/ Lapas Nr."},
    {"qrlLapasNr", 0, Value, 86, 0, 42, L, " ", ValueHeight, 0, U},
    {"qrlTitle", 0, Title, 0, 8, Width, C, "DARBNESPĒJAS LAPA  A"},
    {"qrlSubtitle", 0, Text, 0, 13.5, Width, C, "Iesniedzama darba devējam"},
    {"qrlRegNrCaption", 0, Caption, 0, 21, 34, L, "Reģistrācijas Nr."},
    {"qrlRegNr", 0, Value, 36, 21, 40, L, " ", ValueHeight, 0, U},
    // the doctor and the practice
    {"qrlDoctor", 0, Value, 0, 29, 80, L, " ", ValueHeight, 0, U},
    {"qrlDoctorCaption", 0, Small, 0, 29 + Under, 80, C, "ārsta vārds, uzvārds"},
    {"qrlDocRegNr", 0, Value, 84, 29, 44, L, " ", ValueHeight, 0, U},
    {"qrlDocRegNrCaption", 0, Small, 84, 29 + Under, 44, C, "ārsta prakses reģistra Nr."},
    {"qrlPractice1", 0, Value, 0, 39, Width, L, " ", ValueHeight, 0, U},
    {"qrlPractice2", 0, Value, 0, 45, Width, L, " ", ValueHeight, 0, U},
    {"qrlPracticeCaption", 0, Small, 0, 45 + Under, Width, C,
        "prakses vieta, adrese vai ārstniecības iestādes nosaukums, iestādes kods un adrese"},
    {"qrlIzsniegtaCaption", 0, Caption, 0, 57, 20, L, "Izsniegta"},
    {"qrlIzsniegta", 0, Value, 22, 57, 34, C, " ", ValueHeight, 0, U},
    {"qrlIzsniegtaSmall", 0, Small, 22, 57 + Under, 34, C, "datums, mēnesis, gads"},
    // the patient
    {"qrlPatient", 0, Value, 0, 67, 96, L, " ", ValueHeight, 0, U},
    {"qrlPatientCaption", 0, Small, 0, 67 + Under, 96, C, "darbnespējīgās personas vārds un uzvārds"},
    {"qrlMaleCaption", 0, Text, 100, 67, 8, L, "Vīr."},
    {"qrlMale", 0, Check, 108, 67, 4, L, " ", 4},
    {"qrlFemaleCaption", 0, Text, 114, 67, 9, L, "Siev."},
    {"qrlFemale", 0, Check, 124, 67, 4, L, " ", 4},
    {"qrlSocsecCaption", 0, Caption, 0, 77 + LevelWithDigits, 36, L, "Personas kods"},
    {"qrlSocsec1", 0, Box, code(0), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsec2", 0, Box, code(1), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsec3", 0, Box, code(2), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsec4", 0, Box, code(3), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsec5", 0, Box, code(4), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsec6", 0, Box, code(5), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsecDash", 0, Text, code(6) - 2.6, 77 + LevelWithDigits, 2, C, "-"},
    {"qrlSocsec7", 0, Box, code(6), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsec8", 0, Box, code(7), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsec9", 0, Box, code(8), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsec10", 0, Box, code(9), 77, BoxSize, C, " ", BoxSize},
    {"qrlSocsec11", 0, Box, code(10), 77, BoxSize, C, " ", BoxSize},
    {"qrlWorkplace", 0, Value, 0, 86, Width, L, " ", ValueHeight, 0, U},
    {"qrlWorkplaceCaption", 0, Small, 0, 86 + Under, Width, C, "darba vieta"},
    // the cause
    {"qrlCauseCaption", 0, Caption, 0, 99, 60, L, "Darbnespējas cēlonis"},
    {"qrlCause1", 0, Check, 0, cause(0), 4, L, " ", 4},
    {"qrlCause1Text", 0, Text, 5.5, cause(0), 58, L, "saslimšana ar tuberkulozi"},
    {"qrlCause2", 0, Check, 0, cause(1), 4, L, " ", 4},
    {"qrlCause2Text", 0, Text, 5.5, cause(1), 58, L, "nelaimes gadījums darbā"},
    {"qrlCause3", 0, Check, 0, cause(2), 4, L, " ", 4},
    {"qrlCause3Text", 0, Text, 5.5, cause(2), 58, L, "arodslimība"},
    {"qrlCause4", 0, Check, 0, cause(3), 4, L, " ", 4},
    {"qrlCause4Text", 0, Text, 5.5, cause(3), 58, L, "cits cēlonis"},
    {"qrlCause9", 0, Check, CauseColumn2, cause(0), 4, L, " ", 4},
    {"qrlCause9Text", 0, Text, CauseColumn2 + 5.5, cause(0), 56, L, "ceļu satiksmes negadījums"},
    {"qrlCause10", 0, Check, CauseColumn2, cause(1), 4, L, " ", 4},
    {"qrlCause10Text", 0, Text, CauseColumn2 + 5.5, cause(1), 56, L, "karantīna"},
    {"qrlCause11", 0, Check, CauseColumn2, cause(2), 4, L, " ", 4},
    {"qrlCause11Text", 0, Text, CauseColumn2 + 5.5, cause(2), 56, L, "protezēšana vai ortozēšana"},
    {"qrlCause12", 0, Check, CauseColumn2, cause(3), 4, L, " ", 4},
    {"qrlCause12Text", 0, Text, CauseColumn2 + 5.5, cause(3), 56, L, "rehabilitācija"},
    // released from work
    {"qrlReleaseNote", 0, Text, 0, 131, Width, C, "(uzrādīt laiku no 1. līdz 10. dienai ieskaitot)"},
    {"qrlFromCaption", 0, Caption, 0, 137, 50, L, "No kura datuma"},
    {"qrlFrom", 0, Value, ReleaseValue, 137, 40, C, " ", ValueHeight, 0, U},
    {"qrlUntilCaption", 0, Caption, 0, 144, 50, L, "Līdz kuram datumam ieskaitot"},
    {"qrlUntil", 0, Value, ReleaseValue, 144, Width - ReleaseValue, L, " ", ValueHeight, 0, U},
    {"qrlUntilSmall", 0, Small, ReleaseValue, 144 + Under, Width - ReleaseValue, C, "(vārdiem)"},
    {"qrlWorkStartCaption", 0, Caption, 0, 154, 50, L, "Jāstājās darbā"},
    {"qrlWorkStart", 0, Value, ReleaseValue, 154, Width - ReleaseValue, L, " ", ValueHeight, 0, U},
    {"qrlContinuesCaption", 0, Caption, 0, 161, 50, L, "Darbnespēja turpinās"},
    {"qrlContinues", 0, Value, ReleaseValue, 161, Width - ReleaseValue, L, " ", ValueHeight, 0, U},
    // the doctor's signature
    {"qrlDocSign", 0, Value, 0, 174, Width, L, " ", ValueHeight, 0, U},
    {"qrlDocSignCaption", 0, Small, 0, 174 + Under, Width, C, "ārsta ieņemamais amats, paraksts un atšifrējums"},
    {"qrlStamp", 0, Text, 0, 183, 12, L, "Z. v."},
};

} // namespace LapaALayout

TqrLapaA::TqrLapaA()
{
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Darbnespējas lapa A");
    // The band takes 188 of the 190 mm between the margins; the lowest place, the stamp note,
    // starts at 183 mm.
    Build(188, LapaALayout::Layout);
}
