/*
 * Lays out the outpatient medical card on two bands, the front page and the warning marks. Every
 * printable comes from the Layout table through BuildFormLayout, after which the constructor looks
 * up by name the ones it fills into its members. SetA5 switches paper and orientation and disables
 * the marks band on A5, so the same table serves both sizes.
 */
#include "documents/reports/repAmbMedKarte.h"

#include "core/print/FormLayout.h"

namespace AmbMedKarteLayout {

using enum TPlaceKind;
// One-letter aliases keep each table row on one line: L and C for alignment, U for the frame under
// a value.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TPlaceFrame U = TPlaceFrame::Under;

// Band indices used in the table; their order must match the band list given to BuildFormLayout in
// the constructor, bndFront then bndMarks.
enum { InFront, InMarks };

// 190 mm between the margins both on A4 portrait and on A5 landscape; the
// front page keeps within A5 landscape's 128 mm of height.
constexpr double Width = 190;
// Height of a filled value on its ruled line, in millimetres.
constexpr double VH = 5;
// Given to the surname and first-name entries in place of the VH and 0 that the other values use.
constexpr double NameHeight = 6.5;
constexpr double NamePoints = 13;
constexpr double BoxSize = 5;
constexpr double DashWidth = 3;
// A text beside boxes stands level with the digits, which stand in the middle of their
// boxes (a 9 pt line is some 3.6 mm high).
constexpr double LevelWithDigits = 0.7;
// The personal-code boxes start at 30 mm, just right of the 29 mm caption, on the row 20 mm down.
constexpr double CodeLeft = 30;
constexpr double CodeRow = 20;
// Left edge of box n (0 to 10), with a gap for the dash after the sixth box: box(0) = 30, box(5) =
// 55, box(6) = 30 + 30 + 3 = 63, box(10) = 83, so the last box ends at 88 mm and the dash fills 60
// to 63.
constexpr double box(int n)
{
    return CodeLeft + n * BoxSize + (n >= 6 ? DashWidth : 0);
}
// Lines left for writing sit 3.6 mm below their caption's top, about one 9 pt line down.
constexpr double Rule = 3.6;
// The last hints of item 7 start at 99 + 4.8 = 103.8 mm, inside this height and inside A5
// landscape's 128 mm.
constexpr double FrontHeight = 108;
// The warning marks' rows.
constexpr double mark(int n)
{
    // Rows 7 mm apart starting at 13 mm: mark(0) = 13, mark(12) = 97.
    return 13 + n * 7;
}
// One row past the last used, plus 2: 13 + 13 * 7 + 2 = 106 mm.
constexpr double MarksHeight = mark(13) + 2;

// Each entry gives name, band, kind, left, top, width, alignment and design caption, then optional
// trailing values: values take VH, 0 and U, boxes their BoxSize. A width written as Width - left
// runs the place to the right margin, e.g. Width - 144 = 46 mm for qrlInvAplieciba.
const TFormPlace Layout[] = {
    // ---- the front page -----------------------------------------------
    {"qrlPracticeName", InFront, Header, 0, 0, 80, C, " "},
    {"qrmPracticeAddress", InFront, HeaderMemo, 0, 4.5, 80, C, " "},
    {"qrlMedDok", InFront, Caption, 110, 0, 80, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNr", InFront, Caption, 110, 4.5, 80, C, "Veidlapa Nr. 025/u"},
    {"qrlApproved1", InFront, Small, 110, 9, 80, C, "Apstiprināta ar LR Labklājības Ministrijas"},
    {"qrlApproved2", InFront, Small, 110, 11.5, 80, C, "1997. gada 4. decembra rīkojumu Nr. 393"},
    {"qrlSocsecCaption", InFront, Caption, 0, CodeRow + 0.5, 29, L, "Personas kods"},
    {"qrlSocsec1", InFront, Box, box(0), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec2", InFront, Box, box(1), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec3", InFront, Box, box(2), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec4", InFront, Box, box(3), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec5", InFront, Box, box(4), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec6", InFront, Box, box(5), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsecDash", InFront, Text, box(6) - DashWidth, CodeRow + LevelWithDigits, DashWidth, C, "-"},
    {"qrlSocsec7", InFront, Box, box(6), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec8", InFront, Box, box(7), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec9", InFront, Box, box(8), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec10", InFront, Box, box(9), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlSocsec11", InFront, Box, box(10), CodeRow, BoxSize, C, " ", BoxSize},
    {"qrlInvCaption", InFront, Caption, 110, CodeRow + 0.5, 33, L, "Invalīds, apl. Nr."},
    {"qrlInvAplieciba", InFront, Value, 144, CodeRow + 0.5, Width - 144, L, " ", VH, 0, U},
    {"qrlTitle", InFront, Title, 0, 30, Width, C, "AMBULATORĀ SLIMNIEKA MEDICĪNISKĀ KARTE", 0, 13},
    {"qrlVSCaption", InFront, Caption, 0, 37, 12, L, "V / S"},
    {"qrsVS", InFront, Line, 13, 37 + Rule, 20, L, ""},
    {"qrlPatientCodeCaption", InFront, Caption, 110, 37, 28, L, "Slimnieka kods"},
    {"qrsPatientCode", InFront, Line, 139, 37 + Rule, Width - 139, L, ""},
    {"qrlLastCaption", InFront, Caption, 0, 45, 22, L, "1. Uzvārds"},
    {"qrlLast", InFront, Value, 23, 44, 100, L, " ", NameHeight, NamePoints, U},
    {"qrlFirstCaption", InFront, Caption, 0, 53, 22, L, "2. Vārds"},
    {"qrlFirst", InFront, Value, 23, 52, 100, L, " ", NameHeight, NamePoints, U},
    {"qrlBirthYearCaption", InFront, Caption, 130, 45, 33, L, "3. Dzimšanas gads"},
    {"qrlBirthYear", InFront, Value, 164, 45, Width - 164, L, " ", VH, 0, U},
    {"qrlPhoneCaption", InFront, Caption, 0, 62, 24, L, "4. Mājas tel."},
    {"qrlPhone", InFront, Value, 25, 62, 36, L, " ", VH, 0, U},
    {"qrlBphoneCaption", InFront, Text, 64, 62, 18, L, "darba tel."},
    {"qrlBphone", InFront, Value, 83, 62, 36, L, " ", VH, 0, U},
    {"qrlMobphoneCaption", InFront, Text, 122, 62, 23, L, "mobilais tel."},
    {"qrlMobphone", InFront, Value, 146, 62, Width - 146, L, " ", VH, 0, U},
    {"qrlAddressCaption", InFront, Caption, 0, 69, 18, L, "5. Adrese"},
    {"qrlAddress", InFront, Value, 19, 69, Width - 19, L, " ", VH, 0, U},
    {"qrlEmpCaption", InFront, Caption, 0, 76, 42, L, "6. Darba (mācību) vieta"},
    {"qrlEmp", InFront, Value, 43, 76, Width - 43, L, " ", VH, 0, U},
    {"qrlDispCaption", InFront, Caption, 0, 84, 40, L, "7. Dispanserizēts:"},
    {"qrlDisp1Caption", InFront, Text, 4, 90, 34, L, "7.1. dotajā iestādē"},
    {"qrsDisp1", InFront, Line, 39, 90 + Rule, Width - 39, L, ""},
    {"qrlDisp1Hint", InFront, Hint, 39, 90 + 4.8, Width - 39, C, "nozares nosaukums"},
    {"qrlDisp2Caption", InFront, Text, 4, 99, 34, L, "7.2. citā iestādē"},
    {"qrsDisp2Place", InFront, Line, 39, 99 + Rule, 72, L, ""},
    {"qrlDisp2PlaceHint", InFront, Hint, 39, 99 + 4.8, 72, C, "ārstn. iestādes nosaukums (numurs)"},
    {"qrsDisp2Field", InFront, Line, 115, 99 + Rule, Width - 115, L, ""},
    {"qrlDisp2FieldHint", InFront, Hint, 115, 99 + 4.8, Width - 115, C, "nozares nosaukums"},

    // ---- the warning marks (A4 only) ----------------------------------
    {"qrsMarksTop", InMarks, Line, 0, 0, Width, L, ""},
    {"qrlMarksTitle", InMarks, Title, 0, 4, Width, C, "SIGNĀLATZĪMES"},
    {"qrlAsinsGrupaCaption", InMarks, Caption, 0, mark(0), 50, L, "Asins grupa un rh piederība"},
    {"qrlAsinsGrupa", InMarks, Value, 51, mark(0), Width - 51, L, " ", VH, 0, U},
    {"qrlAlergijaCaption", InMarks, Caption, 0, mark(1), 16, L, "Alerģija"},
    {"qrlAlergija", InMarks, Value, 17, mark(1), Width - 17, L, " ", VH, 0, U},
    {"qrlRTipsCaption", InMarks, Caption, 0, mark(2), 28, L, "Reakcijas tips"},
    {"qrlRTips", InMarks, Value, 29, mark(2), Width - 29, L, " ", VH, 0, U},
    {"qrlAsinsParlieshCaption", InMarks, Caption, 0, mark(3), 52, L, "Asins pārliešanas (kad, cik)"},
    {"qrlAsinsParliesh1", InMarks, Value, 53, mark(3), Width - 53, L, " ", VH, 0, U},
    {"qrlAsinsParliesh2", InMarks, Value, 0, mark(4), Width, L, " ", VH, 0, U},
    {"qrlPotesCaption", InMarks, Caption, 0, mark(5), 42, L, "Potēšanās (kad, kādas)"},
    {"qrlPotes1", InMarks, Value, 43, mark(5), Width - 43, L, " ", VH, 0, U},
    {"qrlPotes2", InMarks, Value, 0, mark(6), Width, L, " ", VH, 0, U},
    {"qrlReakcijaCaption", InMarks, Caption, 0, mark(7), 17, L, "Reakcija"},
    {"qrlReakcija", InMarks, Value, 18, mark(7), Width - 18, L, " ", VH, 0, U},
    {"qrlKirurgiskiCaption", InMarks, Caption, 0, mark(8), 42, L, "Ķirurģiskā iejaukšanās"},
    {"qrlKirurgiski1", InMarks, Value, 43, mark(8), Width - 43, L, " ", VH, 0, U},
    {"qrlKirurgiski2", InMarks, Value, 0, mark(9), Width, L, " ", VH, 0, U},
    {"qrlDiabetsCaption", InMarks, Caption, 0, mark(10), 28, L, "Cukura diabēts"},
    {"qrlDiabets", InMarks, Value, 29, mark(10), Width - 29, L, " ", VH, 0, U},
    {"qrlISlimibasCaption", InMarks, Caption, 0, mark(11), 34, L, "Infekciju slimības"},
    {"qrlISlimibas1", InMarks, Value, 35, mark(11), Width - 35, L, " ", VH, 0, U},
    {"qrlISlimibas2", InMarks, Value, 0, mark(12), Width, L, " ", VH, 0, U},
};

} // namespace AmbMedKarteLayout

TqrAmbMedKarte::TqrAmbMedKarte()
{
    using namespace AmbMedKarteLayout;
    // Margins must stay at 10 mm, since every width in the table is measured against Width = 190.
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Ambulatorā slimnieka medicīniskā karte");
    bndFront = addBand(BandType::Title, FrontHeight);
    bndFront->name = QStringLiteral("bndFront");
    bndMarks = addBand(BandType::Strings, MarksHeight);
    bndMarks->name = QStringLiteral("bndMarks");
    // Creates every printable in the table; the lookups below depend on it having run.
    BuildFormLayout({bndFront, bndMarks}, Layout);
    // The card starts as A4 portrait with the marks band enabled.
    SetA5(false);

    // Looks printables up by the names in the table, so a renamed entry must be renamed here too.
    auto label = [this](const QString& name) { return find<QrLabel>(name); };
    // Fills an array from names with a 1-based suffix: for qrlSocsec with 11 slots it looks up
    // qrlSocsec1 to qrlSocsec11, matching the table's entries.
    auto numbered = [&](const char* prefix, auto& labels) {
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i] = label(QLatin1String(prefix) + QString::number(i + 1));
    };
    qrlPracticeName = label(QStringLiteral("qrlPracticeName"));
    // The address is a HeaderMemo place, so it is looked up as a memo.
    qrmPracticeAddress = find<QrMemo>(QStringLiteral("qrmPracticeAddress"));
    numbered("qrlSocsec", qrlSocsec);
    qrlInvAplieciba = label(QStringLiteral("qrlInvAplieciba"));
    qrlLast = label(QStringLiteral("qrlLast"));
    qrlFirst = label(QStringLiteral("qrlFirst"));
    qrlBirthYear = label(QStringLiteral("qrlBirthYear"));
    qrlPhone = label(QStringLiteral("qrlPhone"));
    qrlBphone = label(QStringLiteral("qrlBphone"));
    qrlMobphone = label(QStringLiteral("qrlMobphone"));
    qrlAddress = label(QStringLiteral("qrlAddress"));
    qrlEmp = label(QStringLiteral("qrlEmp"));
    qrlAsinsGrupa = label(QStringLiteral("qrlAsinsGrupa"));
    qrlAlergija = label(QStringLiteral("qrlAlergija"));
    qrlRTips = label(QStringLiteral("qrlRTips"));
    numbered("qrlAsinsParliesh", qrlAsinsParliesh);
    numbered("qrlPotes", qrlPotes);
    qrlReakcija = label(QStringLiteral("qrlReakcija"));
    numbered("qrlKirurgiski", qrlKirurgiski);
    qrlDiabets = label(QStringLiteral("qrlDiabets"));
    numbered("qrlISlimibas", qrlISlimibas);
}

void TqrAmbMedKarte::SetA5(bool a5)
{
    paper = a5 ? PaperSize::A5 : PaperSize::A4;
    orientation = a5 ? PaperOrientation::Landscape : PaperOrientation::Portrait;
    // On A5 landscape only the front page fits, so the marks band is disabled rather than printed.
    bndMarks->enabled = !a5;
}
