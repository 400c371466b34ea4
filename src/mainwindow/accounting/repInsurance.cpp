/*
 * Lays out and fills the A5 landscape insurance coupon. The Places table gives each caption, value
 * field, heading and hand-writing line its kind, position and size in millimetres, and
 * BuildFormLayout puts them all on one title band. The constructor then adds the five-by-three
 * grid of table cells itself and looks up by name the labels the fill writes to.
 * FillInsuranceCoupon writes one payment into those labels, so it needs a constructed form. Every
 * name looked up must match a name in Places or one that the cell loop makes.
 */
#include "mainwindow/accounting/repInsurance.h"

#include "core/print/FormLayout.h"
#include "core/print/repfunkc.h"
#include "platform/report/QrBand.h"
#include "platform/report/QrLabel.h"

namespace InsuranceCouponLayout {

using enum TPlaceKind;
// One-letter aliases keep each row of Places on one line.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TextAlign R = TextAlign::Right;

// A5 landscape with 10 mm margins: 190 mm between them.
constexpr double Width = 190;
// Captions take 45 mm. Values start 1 mm further right and, where they run to the right margin,
// get Width - ValueLeft = 144 mm.
constexpr double CaptionWidth = 45;
constexpr double ValueLeft = 46;
constexpr double Step = 6;
constexpr double FirstRow = 16;
// The top of header row n: row(0) = 16 mm, row(5) = 46 mm.
constexpr double row(int n)
{
    return FirstRow + n * Step;
}
// The service table: five lines under the headings.
constexpr double TableTop = row(7);
// The heading row and the service lines share this one height.
constexpr double LineHeight = 6;
constexpr double ManipWidth = 130;
constexpr double CodeWidth = 30;
// The price column takes what the other two leave: 190 - 130 - 30 = 30 mm.
constexpr double PriceWidth = Width - ManipWidth - CodeWidth;
constexpr double tableLine(int n)
{
    return TableTop + n * LineHeight;
}
// Six rows of the table plus a 2 mm gap: 58 + 36 + 2 = 96 mm, where the total's row starts.
constexpr double AfterTable = TableTop + 6 * LineHeight + 2;

// The total's caption spans 90 to 160 mm, right-aligned up to the price column where the total
// itself sits, so both read as one line under the table.
const TFormPlace Places[] = {
    {"qrlInsurer", 0, Value, 0, 0, 95, L, "Apdrošināšanas kompānija", 0, 11},
    {"qrlTitle", 0, Title, 0, 8, Width, C, "Kvīts par ārstnieciskā pakalpojuma saņemšanu"},
    {"qrlDateCaption", 0, Caption, 0, row(0), CaptionWidth, L, "Datums:"},
    {"qrlDate", 0, Value, ValueLeft, row(0), 60, L, " "},
    {"qrlPracticeCaption", 0, Caption, 0, row(1), CaptionWidth, L, "Medicīnas iestāde:"},
    {"qrlPractice", 0, Value, ValueLeft, row(1), Width - ValueLeft, L, " "},
    {"qrlDoctorCaption", 0, Caption, 0, row(2), CaptionWidth, L, "Ārsts:"},
    {"qrlDoctor", 0, Value, ValueLeft, row(2), Width - ValueLeft, L, " "},
    {"qrlPatientCaption", 0, Caption, 0, row(3), CaptionWidth, L, "Apdrošinātā persona:"},
    {"qrlPatient", 0, Value, ValueLeft, row(3), Width - ValueLeft, L, " "},
    {"qrlSocsecCaption", 0, Caption, 0, row(4), CaptionWidth, L, "Personas kods:"},
    {"qrlSocsec", 0, Value, ValueLeft, row(4), 60, L, " "},
    {"qrlPolicyCaption", 0, Caption, 0, row(5), CaptionWidth, L, "Polises / kartes Nr.:"},
    {"qrlPolicy", 0, Value, ValueLeft, row(5), Width - ValueLeft, L, " "},
    {"qrlHeadManip", 0, Caption, 0, tableLine(0), ManipWidth, C, "Veiktā manipulācija", LineHeight, 0,
        TPlaceFrame::Box},
    {"qrlHeadCode", 0, Caption, ManipWidth, tableLine(0), CodeWidth, C, "Kods", LineHeight, 0, TPlaceFrame::Box},
    {"qrlHeadPrice", 0, Caption, ManipWidth + CodeWidth, tableLine(0), PriceWidth, C, "Cena", LineHeight, 0,
        TPlaceFrame::Box},
    {"qrlTotalCaption", 0, Caption, ManipWidth - 40, AfterTable, 40 + CodeWidth, R, "Summa kopā: "},
    {"qrlTotal", 0, Value, ManipWidth + CodeWidth, AfterTable, PriceWidth, R, " "},
    {"qrlWordsCaption", 0, Caption, 0, AfterTable + Step, CaptionWidth, L, "Summa vārdiem:"},
    {"qrsWords", 0, Line, ValueLeft, AfterTable + Step + 4, Width - ValueLeft, L, ""},
    {"qrlDiagCaption", 0, Caption, 0, AfterTable + 2 * Step, CaptionWidth, L, "Diagnoze:"},
    {"qrlDiag1", 0, Value, ValueLeft, AfterTable + 2 * Step, Width - ValueLeft, L, " "},
    {"qrlDiag2", 0, Value, ValueLeft, AfterTable + 3 * Step - 1, Width - ValueLeft, L, " "},
    {"qrlDoctorSign", 0, Caption, 0, AfterTable + 4 * Step + 2, 30, L, "Ārsta paraksts:"},
    {"qrsDoctorSign", 0, Line, 31, AfterTable + 4 * Step + 6, 55, L, ""},
    {"qrlInsuredSign", 0, Caption, 95, AfterTable + 4 * Step + 2, 40, L, "Apdrošinātā paraksts:"},
    {"qrsInsuredSign", 0, Line, 136, AfterTable + 4 * Step + 6, 54, L, ""},
};
// The band ends 2 mm below the signature lines: 96 + 24 + 8 = 128 mm, with the lines themselves at
// 126 mm.
constexpr double Height = AfterTable + 4 * Step + 8;

// A column of the service table. Each of the five lines gets one label per column, named Name
// followed by the line number.
struct TableCell {
    const char* Name;
    double Left;
    double Width;
    TextAlign Align;
};
const TableCell TableCells[] = {{"qrlManip", 0, ManipWidth, L}, {"qrlCode", ManipWidth, CodeWidth, C},
    {"qrlPrice", ManipWidth + CodeWidth, PriceWidth, R}};

} // namespace InsuranceCouponLayout

TqrInsurance::TqrInsurance()
{
    using namespace InsuranceCouponLayout;
    paper = PaperSize::A5;
    orientation = PaperOrientation::Landscape;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Kvīts");
    QrBand* band = addBand(BandType::Title, Height);
    band->name = QStringLiteral("bndTitle");
    BuildFormLayout({band}, Places);
    // The five service lines: the first takes the payment, the rest stay
    // for lines written by hand.
    for (int n = 1; n <= 5; ++n) {
        for (const TableCell& column : TableCells) {
            auto* cell = new QrLabel(band);
            // Gives names such as qrlManip1 or qrlPrice5; the lookups below rely on the first
            // line's names.
            cell->name = QLatin1String(column.Name) + QString::number(n);
            cell->frame = ReportFrame::all();
            cell->alignment = column.Align;
            cell->setBounds(column.Left, tableLine(n), column.Width, LineHeight);
            cell->tag = 1;
        }
    }
    // Labels are found by the names given above; only those the fill writes to get a field.
    const auto label = [this](const char* name) { return find<QrLabel>(QLatin1String(name)); };
    qrlInsurer = label("qrlInsurer");
    qrlDate = label("qrlDate");
    qrlPractice = label("qrlPractice");
    qrlDoctor = label("qrlDoctor");
    qrlPatient = label("qrlPatient");
    qrlSocsec = label("qrlSocsec");
    qrlPolicy = label("qrlPolicy");
    qrlManip1 = label("qrlManip1");
    qrlCode1 = label("qrlCode1");
    qrlPrice1 = label("qrlPrice1");
    qrlTotal = label("qrlTotal");
    qrlDiag1 = label("qrlDiag1");
    qrlDiag2 = label("qrlDiag2");
}

void FillInsuranceCoupon(TqrInsurance& form, const TInsuranceCouponValues& values)
{
    form.qrlInsurer->setCaption(values.Insurer);
    // Day and month in two digits and the year in four, separated by dots.
    form.qrlDate->setCaption(values.Date.toString(QStringLiteral("dd.MM.yyyy")));
    form.qrlPractice->setCaption(values.PracticeName);
    form.qrlDoctor->setCaption(values.Doctor);
    form.qrlPatient->setCaption(values.Patient);
    form.qrlSocsec->setCaption(values.Socsec);
    form.qrlPolicy->setCaption(values.InsuranceNr);
    // A leading blank, as the amounts below take a trailing one.
    form.qrlManip1->setCaption(u' ' + values.Manip);
    form.qrlCode1->setCaption(values.ManipCode);
    // Amounts keep a blank off the table's right rule.
    form.qrlPrice1->setCaption(values.Price + u' ');
    form.qrlTotal->setCaption(values.Price + u' ');
    // A copy both calls share, since values is const. Whatever the first call does to the text
    // carries into the second label's call.
    QString diagnosis = values.Diagnosis;
    FlowTextToLabel(diagnosis, form.qrlDiag1);
    FlowTextToLabel(diagnosis, form.qrlDiag2);
}
