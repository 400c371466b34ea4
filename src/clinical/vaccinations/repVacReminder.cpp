/*
 * Lays out and fills the A5 vaccination reminder letters. The Places table puts every label, memo
 * and line into one of two bands: the letter band qrsbMain and its child bndClosing, which follows
 * each letter. The constructor finds the value labels by name and gives qrsbMain a beforePrint
 * that cuts each band item back into its four fields. VacReminderItem builds those items from
 * reminder grid rows. FillVacReminderClosing sets the doctor and date once, and they show the same
 * under every letter.
 */
#include "clinical/vaccinations/repVacReminder.h"

#include "core/print/FormLayout.h"

namespace VacReminderLayout {

constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TPlaceKind Caption = TPlaceKind::Caption;
constexpr TPlaceKind Value = TPlaceKind::Value;
constexpr TPlaceKind Title = TPlaceKind::Title;
constexpr TPlaceKind Header = TPlaceKind::Header;
constexpr TPlaceKind HeaderMemo = TPlaceKind::HeaderMemo;
constexpr TPlaceKind Memo = TPlaceKind::Memo;
constexpr TPlaceKind Line = TPlaceKind::Line;

// Band numbers of the places, in the order of the list given to BuildFormLayout: qrsbMain first,
// then bndClosing.
enum { InLetter, InClosing };

// A5 portrait with 10 mm margins: 128 mm between them.
constexpr double AddressHeight = 13;
// Room for a sentence that wraps at the largest print font size.
constexpr double TwoLines = 10;
constexpr TPlaceFrame None = TPlaceFrame::None;
// Top of the nth line of the patient block, 6 mm apart from 34 mm. For example, row(2) is 46, the
// request sits at row(3)+4 = 56 and the vaccinations memo at row(4)+6 = 64.
constexpr double row(int n)
{
    return 34 + n * 6;
}

// Positions are in millimetres within the 128 mm width. Captions take 29 mm at the left and values
// start at 30 mm.
const TFormPlace Places[] = {
    {"qrlPracticeName", InLetter, Header, 0, 0, 128, C, " "},
    {"qrmPracticeAddress", InLetter, HeaderMemo, 0, 4.5, 128, C, " "},
    {"qrlTitle", InLetter, Title, 0, 24, 128, C, "ATGĀDINĀJUMS PAR VAKCINĀCIJU"},
    {"qrlNumberCaption", InLetter, Caption, 0, row(0), 29, L, "Nr."},
    {"qrlNumber", InLetter, Value, 30, row(0), 40, L, " "},
    {"qrlNameCaption", InLetter, Caption, 0, row(1), 29, L, "Pacients"},
    {"qrlName", InLetter, Value, 30, row(1), 98, L, " "},
    {"qrlSocsecCaption", InLetter, Caption, 0, row(2), 29, L, "Personas kods"},
    {"qrlSocsec", InLetter, Value, 30, row(2), 98, L, " "},
    {"qrlRequest", InLetter, Value, 0, row(3) + 4, 128, L,
        "Atgādinām, ka ir pienācis laiks vakcinācijai pret:", TwoLines, 0, None, true},
    {"qrmVaccinations", InLetter, Memo, 8, row(4) + 6, 120, L, " "},

    {"qrlCome", InClosing, Value, 0, 4, 128, L,
        "Lūdzam pieteikties pie sava ģimenes ārsta, lai vienotos par vakcinācijas laiku.", TwoLines, 0, None, true},
    {"qrlDoctorCaption", InClosing, Caption, 0, 16, 29, L, "Ārsts"},
    {"qrlDoctor", InClosing, Value, 30, 16, 60, L, " "},
    {"qrsSign", InClosing, Line, 92, 17, 36, L, ""},
    {"qrlDateCaption", InClosing, Caption, 0, 22, 29, L, "Datums"},
    {"qrlDate", InClosing, Value, 30, 22, 60, L, " "},
};

// Quoted dots are literal: a two-digit day and month and a four-digit year, separated by dots.
const QString DatePattern = QStringLiteral("dd'.'MM'.'yyyy");

} // namespace VacReminderLayout

TqrVacReminder::TqrVacReminder()
{
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Vakcināciju atgādinājumi");

    // 70 mm, which is row(5)+6. The vaccinations memo starts at 64, so 6 mm remain below it.
    // forceNewPage starts each letter on its own page.
    qrsbMain = addBand(BandType::Strings, VacReminderLayout::row(5) + 6);
    qrsbMain->name = QStringLiteral("qrsbMain");
    qrsbMain->forceNewPage = true;
    // The 28 mm closing holds places at 4, 16 and 22 mm, so the date line at 22 still fits.
    bndClosing = addChildBand(qrsbMain, 28);
    bndClosing->name = QStringLiteral("bndClosing");
    BuildFormLayout({qrsbMain, bndClosing}, VacReminderLayout::Places);

    // These names must match the Places entries exactly.
    qrlPracticeName = find<QrLabel>(QStringLiteral("qrlPracticeName"));
    qrmPracticeAddress = find<QrMemo>(QStringLiteral("qrmPracticeAddress"));
    // The header keeps its place so that the letter below never moves.
    qrmPracticeAddress->autoStretch = false;
    // The memo at 4.5 mm with a fixed 13 mm height ends at 17.5 mm, clear of the title at 24 mm.
    qrmPracticeAddress->setHeight(VacReminderLayout::AddressHeight);
    qrlNumber = find<QrLabel>(QStringLiteral("qrlNumber"));
    qrlName = find<QrLabel>(QStringLiteral("qrlName"));
    qrlSocsec = find<QrLabel>(QStringLiteral("qrlSocsec"));
    qrmVaccinations = find<QrMemo>(QStringLiteral("qrmVaccinations"));
    qrlDoctor = find<QrLabel>(QStringLiteral("qrlDoctor"));
    qrlDate = find<QrLabel>(QStringLiteral("qrlDate"));

    // Each item is cut at the character 16 into its four fields.
    qrsbMain->beforePrint = [this](QrBand& band) {
        // Every field ends with the separator, so a full item splits into five parts and the last
        // one is empty. value() gives an empty string for a missing part, so a short item leaves
        // the later labels blank.
        const QStringList fields = band.currentItem().split(QChar(VacReminderFieldEnd));
        qrlNumber->setCaption(fields.value(0));
        qrlName->setCaption(fields.value(1));
        qrlSocsec->setCaption(fields.value(2));
        qrmVaccinations->setLines(fields.value(3));
        // Always true: every item prints a letter.
        return true;
    };
}

QString VacReminderItem(const QStringList& cells)
{
    QString item;
    // Always exactly four fields. Missing cells become empty texts, so two cells give two texts
    // and four separators.
    for (int c = 0; c < 4; ++c)
        item += cells.value(c) + QChar(VacReminderFieldEnd);
    return item;
}

void FillVacReminderClosing(TqrVacReminder& form, const QDate& today)
{
    const PrintSettings doctor = CurrentPrintSettings();
    // Trimmed so that a missing first or last name leaves no stray space.
    form.qrlDoctor->setCaption((doctor.doctorFirst + u' ' + doctor.doctorLast).trimmed());
    form.qrlDate->setCaption(today.toString(VacReminderLayout::DatePattern));
}
