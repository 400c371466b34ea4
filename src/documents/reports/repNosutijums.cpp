/*
 * Builds the A5 referral form from a table of placed items. The constructor sets the page and adds
 * four bands, then hands them with Layout to BuildFormLayout. Finally it looks up by name the
 * labels and memos that are filled later. Each Layout entry's second field is the index of a band
 * in the list given to BuildFormLayout, so the anonymous enum must keep the same order as that
 * list. Positions are millimetres within a band, laid out for the 128 mm between the margins.
 */
#include "documents/reports/repNosutijums.h"

#include "core/print/FormLayout.h"

namespace NosutijumsLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TextAlign R = TextAlign::Right;

// These are the band indices for the Layout entries' second field. InTitle is 0 and InContinuation
// is 3, in the same order in which the constructor passes bndTitle, bndMotive, bndDoctor and
// bndContinuation.
enum { InTitle, InMotive, InDoctor, InContinuation };

// The page is A5 portrait with 10 mm margins: 128 mm between them.
constexpr double ValueLeft = 30;
// Captions are 29 mm wide with a 1 mm gap, so values start at 30 and run 98 mm to the right
// margin: 30 + 98 = 128.
constexpr double ValueWidth = 98;
constexpr double RowTop = 41;
constexpr double RowStep = 6;
// Gives the top of the patient block's n-th line: row(0) is 41, and row(6), the reason's line, is
// 77.
constexpr double row(int n)
{
    return RowTop + n * RowStep;
}
constexpr double Ruled = 26; // the first line left for the conclusion
constexpr double RuledStep = 6;
// Gives the top of the n-th conclusion line. ruled(0) is 26, below the caption at 19, and the
// eighth line, ruled(7), is 68. The consultant's date and signature are placed from ruled(8) = 74,
// at 77.
constexpr double ruled(int n)
{
    return Ruled + n * RuledStep;
}

// The practice header takes the left 62 mm and the form's number block takes 60 mm from 68,
// leaving a 6 mm gap, so both end inside the 128 mm. Items of a band use that band's own top as 0,
// which is why the continuation items start again at 0.
const TFormPlace Layout[] = {
    // title band: practice header, form number, title
    {"qrlPracticeName", InTitle, Header, 0, 0, 62, C, " "},
    {"qrmPracticeAddress", InTitle, HeaderMemo, 0, 4.5, 62, C, " "},
    {"qrlMedDok", InTitle, Caption, 68, 0, 60, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNr", InTitle, Caption, 68, 4.5, 60, C, "Veidlapa Nr. 028/u"},
    {"qrlApproved1", InTitle, Small, 68, 9, 60, C, "Apstiprināta ar LR LM Veselības departamenta"},
    {"qrlApproved2", InTitle, Small, 68, 11.5, 60, C, "1995. gada 16. jūnija rīkojumu Nr. 15"},
    {"qrlTitle1", InTitle, Title, 0, 27, 128, C, "NOSŪTĪJUMS UZ KONSULTĀCIJU UN UZ"},
    {"qrlTitle2", InTitle, Title, 0, 32, 128, C, "PALĪGDIAGNOSTIKAS KABINETIEM"},
    // the patient block, one line each
    {"qrlNameCaption", InTitle, Caption, 0, row(0), 29, L, "Vārds, uzvārds"},
    {"qrlName", InTitle, Value, ValueLeft, row(0), ValueWidth, L, " "},
    {"qrlSocsecCaption", InTitle, Caption, 0, row(1), 29, L, "Personas kods"},
    {"qrlSocsec", InTitle, Value, ValueLeft, row(1), ValueWidth, L, " "},
    {"qrlInsuranceCaption", InTitle, Caption, 0, row(2), 29, L, "Apdrošinātājs"},
    {"qrlInsurance", InTitle, Value, ValueLeft, row(2), ValueWidth, L, " "},
    {"qrlAddressCaption", InTitle, Caption, 0, row(3), 29, L, "Adrese"},
    {"qrlAddress", InTitle, Value, ValueLeft, row(3), ValueWidth, L, " "},
    {"qrlDiagnosisCaption", InTitle, Caption, 0, row(4), 29, L, "Diagnoze"},
    {"qrlDiagnosis", InTitle, Value, ValueLeft, row(4), ValueWidth, L, " "},
    {"qrlWhereCaption", InTitle, Caption, 0, row(5), 29, L, "Nosūtīts uz"},
    {"qrlWhere", InTitle, Value, ValueLeft, row(5), ValueWidth, L, " "},
    {"qrlMotiveCaption", InTitle, Caption, 0, row(6), 52, L, "Nosūtīšanas iemesls un mērķis"},
    {"qrlMotive", InTitle, Value, 53, row(6), 75, L, " "},
    // the reason's continuation
    {"qrmMotive", InMotive, Memo, 0, 0, 128, L, " "},
    // the doctor, the date and the consultant's places; the speciality's
    // place takes the family doctor's whole speciality at the large size
    {"qrlDocSpec", InDoctor, Value, 0, 6, 64, R, "Ārsts"},
    {"qrlDate", InDoctor, Value, 0, 11, 64, R, "____ g. _____. ___________"},
    {"qrsSignature", InDoctor, Line, 67, 8, 20, L, ""},
    // a long name wraps and moves the personal code down
    {"qrlDoctor", InDoctor, Memo, 89, 6, 39, L, " ", 5},
    {"qrlDocSocsec", InDoctor, Value, 89, 11, 39, L, " "},
    {"qrlConclusionCaption", InDoctor, Caption, 0, 19, 40, L, "Slēdziens"},
    {"qrsConclusion1", InDoctor, Line, 0, ruled(0), 128, L, ""},
    {"qrsConclusion2", InDoctor, Line, 0, ruled(1), 128, L, ""},
    {"qrsConclusion3", InDoctor, Line, 0, ruled(2), 128, L, ""},
    {"qrsConclusion4", InDoctor, Line, 0, ruled(3), 128, L, ""},
    {"qrsConclusion5", InDoctor, Line, 0, ruled(4), 128, L, ""},
    {"qrsConclusion6", InDoctor, Line, 0, ruled(5), 128, L, ""},
    {"qrsConclusion7", InDoctor, Line, 0, ruled(6), 128, L, ""},
    {"qrsConclusion8", InDoctor, Line, 0, ruled(7), 128, L, ""},
    {"qrlConsultantDate", InDoctor, Value, 0, ruled(8) + 3, 60, L, "200__ g. ________________"},
    {"qrlConsultantSign", InDoctor, Caption, 70, ruled(8) + 3, 18, L, "Paraksts"},
    {"qrsConsultantSign", InDoctor, Line, 88, ruled(8) + 3.5, 40, L, ""},
    // the header of a continuation page: whose referral it is
    {"qrlNextNameCaption", InContinuation, Caption, 0, 0, 29, L, "Vārds, uzvārds"},
    {"qrlNextName", InContinuation, Value, ValueLeft, 0, ValueWidth, L, " "},
    {"qrlNextSocsecCaption", InContinuation, Caption, 0, RowStep, 29, L, "Personas kods"},
    {"qrlNextSocsec", InContinuation, Value, ValueLeft, RowStep, ValueWidth, L, " "},
    {"qrsNextRule", InContinuation, Line, 0, 2 * RowStep, 128, L, ""},
};

} // namespace NosutijumsLayout

TqrNosutijums::TqrNosutijums()
{
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Nosūtījums");

    // The title band ends one step below the reason's line, at row(6) + 6 = 83 mm, so the last
    // line of the patient block stays inside it.
    bndTitle = addBand(BandType::Title, NosutijumsLayout::row(6) + NosutijumsLayout::RowStep);
    bndTitle->name = QStringLiteral("bndTitle");
    // The band gets only 1 mm, since its one item is the reason's memo placed at top 0.
    bndMotive = addBand(BandType::Strings, 1);
    bndMotive->name = QStringLiteral("bndMotive");
    // ruled(8) + 8 = 82 mm leaves room for the consultant's date and signature placed at ruled(8)
    // + 3 = 77, plus their line's height.
    bndDoctor = addBand(BandType::Strings, NosutijumsLayout::ruled(8) + 8);
    bndDoctor->name = QStringLiteral("bndDoctor");
    // The header is 18 mm high: the name at 0, the personal code at 6 and the rule under them at
    // 12.
    bndContinuation = addBand(BandType::PageHeader, 3 * NosutijumsLayout::RowStep);
    bndContinuation->name = QStringLiteral("bndContinuation");
    // The title band already shows the patient on the first page, so printing the header there
    // would repeat the patient.
    bndContinuation->printOnFirstPage = false;
    // The enum's indices refer to the order of this list. Reordering the list without the enum
    // would move items into the wrong bands.
    BuildFormLayout({bndTitle, bndMotive, bndDoctor, bndContinuation}, NosutijumsLayout::Layout);

    // Each looked-up name must match a name written in Layout exactly, because that is how the
    // items are found.
    qrlPracticeName = find<QrLabel>(QStringLiteral("qrlPracticeName"));
    qrmPracticeAddress = find<QrMemo>(QStringLiteral("qrmPracticeAddress"));
    qrlName = find<QrLabel>(QStringLiteral("qrlName"));
    qrlSocsec = find<QrLabel>(QStringLiteral("qrlSocsec"));
    qrlNextName = find<QrLabel>(QStringLiteral("qrlNextName"));
    qrlNextSocsec = find<QrLabel>(QStringLiteral("qrlNextSocsec"));
    qrlInsurance = find<QrLabel>(QStringLiteral("qrlInsurance"));
    qrlAddress = find<QrLabel>(QStringLiteral("qrlAddress"));
    qrlDiagnosis = find<QrLabel>(QStringLiteral("qrlDiagnosis"));
    qrlWhere = find<QrLabel>(QStringLiteral("qrlWhere"));
    qrlMotive = find<QrLabel>(QStringLiteral("qrlMotive"));
    qrmMotive = find<QrMemo>(QStringLiteral("qrmMotive"));
    qrlDocSpec = find<QrLabel>(QStringLiteral("qrlDocSpec"));
    qrlDate = find<QrLabel>(QStringLiteral("qrlDate"));
    qrlDoctor = find<QrLabel>(QStringLiteral("qrlDoctor"));
    qrlDocSocsec = find<QrLabel>(QStringLiteral("qrlDocSocsec"));
}
