/*
 * Builds and fills the laboratory order sheet. The TqrLab constructor sets up an A5 portrait
 * report with five bands in a fixed order. BuildFormLayout then places every label, memo and line
 * from the Places table, and the constructor looks the needed ones up by name. Two beforePrint
 * handlers fill the order and sum labels from each band item. FillLabReport must run on a built
 * sheet before printing: it sets the fixed labels and hands the order band the items from
 * LabOrderItems and the sum band the one text from LabOrderSumText.
 */
#include "clinical/laboratory/repLab.h"

#include "clinical/laboratory/LabOrderGrid.h"
#include "core/print/FormLayout.h"

#include <QLocale>

namespace LabSheetLayout {

// Short aliases keep each row of Places to one line.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TextAlign R = TextAlign::Right;
constexpr TPlaceKind Caption = TPlaceKind::Caption;
constexpr TPlaceKind Text = TPlaceKind::Text;
constexpr TPlaceFrame None = TPlaceFrame::None;
constexpr TPlaceFrame Under = TPlaceFrame::Under;
constexpr TPlaceKind Value = TPlaceKind::Value;
constexpr TPlaceKind Title = TPlaceKind::Title;
constexpr TPlaceKind Header = TPlaceKind::Header;
constexpr TPlaceKind HeaderMemo = TPlaceKind::HeaderMemo;
constexpr TPlaceKind Memo = TPlaceKind::Memo;
constexpr TPlaceKind Line = TPlaceKind::Line;

// Each place names its band by one of these indexes. This order matches the band list passed to
// BuildFormLayout in the constructor, so the two must change together.
enum { InTitle, InInstitution, InOrderHead, InOrder, InSum };

// A5 portrait with 10 mm margins: 128 mm between them.
constexpr double SampleTop = 10;
// Sample rows are 6 mm apart from 10 mm down: sample(0) is 10, sample(1) is 16 and sample(2) is
// 22.
constexpr double SampleStep = 6;
constexpr double sample(int n)
{
    return SampleTop + n * SampleStep;
}
// The patient block starts 3 mm below where a fourth sample row would be: 10 + 3 * 6 + 3 = 31.
// Then patient(4) is 31 + 4 * 6 = 55.
constexpr double PatientTop = sample(3) + 3;
constexpr double PatientStep = 6;
constexpr double patient(int n)
{
    return PatientTop + n * PatientStep;
}
// The values run from 30 to 30 + 98 = 128 mm, the full width. The captions use 0 to 29 mm, leaving
// a 1 mm gap.
constexpr double ValueLeft = 30;
constexpr double ValueWidth = 98;
constexpr double PayerLines = 2;
constexpr double PayerLineHeight = 4.2;
// The diagnosis starts below the payer's two lines: 55 + 2 * 4.2 + 2 = 65.4 mm.
constexpr double DiagnosisTop = patient(4) + PayerLines * PayerLineHeight + 2;
// Columns of the ordered analyses.
constexpr double CodeLeft = 0;
// The columns are code 0–16, colour 17–33, name 34–108 and price 108–128 mm. Both the head
// captions and the order values use them, so these constants keep the two aligned.
constexpr double CodeWidth = 16;
constexpr double ColourLeft = 17;
constexpr double ColourWidth = 16;
constexpr double NameLeft = 34;
constexpr double NameWidth = 74;
constexpr double PriceLeft = 108;
constexpr double PriceWidth = 20;

// Each row gives a name, band index, kind, left, top, width, alignment and initial text, and some
// rows add further fields. Names must stay unique, because the constructor looks places up by
// them.
const TFormPlace Places[] = {
    {"qrlHeading", InTitle, Title, 0, 0, 128, C, "LABORATORISKO IZMEKLĒJUMU PIEPRASĪJUMS"},
    {"qrlSample1", InTitle, Caption, 0, sample(0), 50, L, "Asinis analīzei ņemtas"},
    {"qrlDate1", InTitle, Value, 51, sample(0), 22, C, " ", 0, 0, Under},
    {"qrlDateWord1", InTitle, Text, 74, sample(0), 17, L, "(datums),"},
    {"qrlHour1", InTitle, Value, 92, sample(0), 10, C, " ", 0, 0, Under},
    {"qrlHourWord1", InTitle, Text, 103, sample(0), 25, L, "(stunda)."},
    {"qrlSample2", InTitle, Caption, 0, sample(1), 50, L, "Urīns analīzei ņemts"},
    {"qrlDate2", InTitle, Value, 51, sample(1), 22, C, " ", 0, 0, Under},
    {"qrlDateWord2", InTitle, Text, 74, sample(1), 17, L, "(datums),"},
    {"qrlHour2", InTitle, Value, 92, sample(1), 10, C, " ", 0, 0, Under},
    {"qrlHourWord2", InTitle, Text, 103, sample(1), 25, L, "(stunda)."},
    {"qrlSample3", InTitle, Caption, 0, sample(2), 50, L, "Analizējamais materiāls ņemts"},
    {"qrlDate3", InTitle, Value, 51, sample(2), 22, C, " ", 0, 0, Under},
    {"qrlDateWord3", InTitle, Text, 74, sample(2), 17, L, "(datums),"},
    {"qrlHour3", InTitle, Value, 92, sample(2), 10, C, " ", 0, 0, Under},
    {"qrlHourWord3", InTitle, Text, 103, sample(2), 25, L, "(stunda)."},
    {"qrlNameCaption", InTitle, Caption, 0, patient(0), 29, L, "Pacients"},
    {"qrlName", InTitle, Value, ValueLeft, patient(0), ValueWidth, L, " "},
    {"qrlSocsecCaption", InTitle, Caption, 0, patient(1), 29, L, "Personas kods"},
    {"qrlSocsec", InTitle, Value, ValueLeft, patient(1), ValueWidth, L, " "},
    {"qrlAddressCaption", InTitle, Caption, 0, patient(2), 29, L, "Adrese"},
    {"qrlAddress", InTitle, Value, ValueLeft, patient(2), ValueWidth, L, " "},
    {"qrlSexCaption", InTitle, Caption, 0, patient(3), 29, L, "Dzimums"},
    {"qrlSex", InTitle, Value, ValueLeft, patient(3), ValueWidth, L, " "},
    {"qrlPayerCaption", InTitle, Caption, 0, patient(4), 58, L, "Rēķina par analīzēm apmaksātājs"},
    {"qrmPayer", InTitle, Value, 59, patient(4), 69, L, " ", PayerLines* PayerLineHeight, 0, None, true},
    {"qrlDiagnosisCaption", InTitle, Caption, 0, DiagnosisTop, 29, L, "Diagnoze"},
    {"qrmDiagnosis", InTitle, Memo, ValueLeft, DiagnosisTop, ValueWidth, L, " "},

    {"qrlInstitution1", InInstitution, Caption, 0, 2, 40, L, "Iestāde un ārsts,"},
    {"qrlInstitution2", InInstitution, Caption, 0, 6, 40, L, "kurš nozīmējis analīzi"},
    {"qrlPracticeName", InInstitution, Header, 42, 2, 86, L, " "},
    {"qrmPracticeAddress", InInstitution, HeaderMemo, 42, 6.5, 86, L, " "},

    {"qrlTodayCaption", InOrderHead, Caption, 0, 2, 16, L, "Datums"},
    {"qrlToday", InOrderHead, Value, 17, 2, 30, L, " "},
    {"qrlSignCaption", InOrderHead, Caption, 60, 2, 18, L, "Paraksts"},
    {"qrsSign", InOrderHead, Line, 79, 2.5, 49, L, ""},
    {"qrlOrders", InOrderHead, Title, 0, 10, 128, C, "Analīzes norīkojumi"},
    {"qrlCodeCaption", InOrderHead, Caption, CodeLeft, 17, CodeWidth, L, "Kods"},
    {"qrlColourCaption", InOrderHead, Caption, ColourLeft, 17, ColourWidth, L, "Krāsa"},
    {"qrlNameHeading", InOrderHead, Caption, NameLeft, 17, NameWidth, L, "Analīze"},
    {"qrlPriceCaption", InOrderHead, Caption, PriceLeft, 17, PriceWidth, R, "Cena"},
    {"qrsHeadRule", InOrderHead, Line, 0, 21.5, 128, L, ""},

    {"qrlOrderCode", InOrder, Value, CodeLeft, 0.5, CodeWidth, L, " "},
    {"qrlOrderColour", InOrder, Value, ColourLeft, 0.5, ColourWidth, L, " "},
    {"qrlOrderName", InOrder, Value, NameLeft, 0.5, NameWidth, L, " "},
    {"qrlOrderPrice", InOrder, Value, PriceLeft, 0.5, PriceWidth, R, " "},

    {"qrsSumRule", InSum, Line, 0, 0.5, 128, L, ""},
    {"qrlSumCaption", InSum, Caption, NameLeft, 2, 40, L, "Summa:"},
    {"qrlSum", InSum, Value, PriceLeft, 2, PriceWidth, R, " "},
};

// The same separator joins the fields in LabOrderItems and splits them in the order band's
// beforePrint, so the two must agree.
const QChar FieldSeparator = u'\t';
// The quoted dots are printed literally. Day and month have two digits and the year has four.
const QString DatePattern = QStringLiteral("dd'.'MM'.'yyyy");

} // namespace LabSheetLayout

TqrLab::TqrLab()
{
    using namespace LabSheetLayout;
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Analīzes");

    // The title band reaches 6 mm below the diagnosis top, which is 71.4 mm in all.
    bndTitle = addBand(BandType::Title, DiagnosisTop + 6);
    bndTitle->name = QStringLiteral("bndTitle");
    bndInstitution = addBand(BandType::Strings, 12);
    bndInstitution->name = QStringLiteral("bndInstitution");
    bndOrderHead = addBand(BandType::Strings, 23);
    bndOrderHead->name = QStringLiteral("bndOrderHead");
    qrsbOrder = addBand(BandType::Strings, 5);
    qrsbOrder->name = QStringLiteral("qrsbOrder");
    qrsbSum = addBand(BandType::Strings, 7);
    qrsbSum->name = QStringLiteral("qrsbSum");
    // The bands are listed in the order of the InTitle…InSum indexes used by Places.
    BuildFormLayout({bndTitle, bndInstitution, bndOrderHead, qrsbOrder, qrsbSum}, Places);

    // The places qrlDate1–3 and qrlHour1–3 go to array slots 0–2, matching texts.Samples[0–2] in
    // FillLabReport.
    for (int i = 0; i < 3; ++i) {
        qrlDate[i] = find<QrLabel>(QStringLiteral("qrlDate%1").arg(i + 1));
        qrlHour[i] = find<QrLabel>(QStringLiteral("qrlHour%1").arg(i + 1));
    }
    qrlPracticeName = find<QrLabel>(QStringLiteral("qrlPracticeName"));
    qrmPracticeAddress = find<QrMemo>(QStringLiteral("qrmPracticeAddress"));
    qrlName = find<QrLabel>(QStringLiteral("qrlName"));
    qrlSocsec = find<QrLabel>(QStringLiteral("qrlSocsec"));
    qrlAddress = find<QrLabel>(QStringLiteral("qrlAddress"));
    qrlSex = find<QrLabel>(QStringLiteral("qrlSex"));
    qrmPayer = find<QrLabel>(QStringLiteral("qrmPayer"));
    qrmDiagnosis = find<QrMemo>(QStringLiteral("qrmDiagnosis"));
    qrlToday = find<QrLabel>(QStringLiteral("qrlToday"));
    qrlOrderCode = find<QrLabel>(QStringLiteral("qrlOrderCode"));
    qrlOrderColour = find<QrLabel>(QStringLiteral("qrlOrderColour"));
    qrlOrderName = find<QrLabel>(QStringLiteral("qrlOrderName"));
    // A long name wraps and the band grows with it.
    qrlOrderName->setWordWrap(true);
    qrlOrderName->autoStretch = true;
    qrlOrderPrice = find<QrLabel>(QStringLiteral("qrlOrderPrice"));
    qrlSum = find<QrLabel>(QStringLiteral("qrlSum"));

    // Each item is cut at its first three TABs into the four columns.
    qrsbOrder->beforePrint = [this](QrBand& band) {
        // For example, "A1\tred\tGlucose\t1.20" gives A1, red, Glucose and 1.20. An item with only
        // "A1\tred" leaves the name and price empty, because value() returns an empty string past
        // the end.
        const QStringList fields = band.currentItem().split(FieldSeparator);
        const auto field = [&fields](int i) {
            if (i < 3)
                return fields.value(i);
            // The price column takes everything after the third tab, joined again, so a stray tab
            // in the price text does not drop its rest.
            return QStringList(fields.mid(3)).join(FieldSeparator);
        };
        qrlOrderCode->setCaption(field(0));
        qrlOrderColour->setCaption(field(1));
        qrlOrderName->setCaption(field(2));
        qrlOrderPrice->setCaption(field(3));
        return true;
    };
    qrsbSum->beforePrint = [this](QrBand& band) {
        // The sum band's one item is the already formatted sum.
        qrlSum->setCaption(band.currentItem());
        return true;
    };
}

namespace LabSheetLayout {

// A row counts as ordered when its first cell, the name, is not blank after trimming. A missing
// cell counts as blank.
bool isOrdered(const QStringList& row)
{
    return !row.value(0).trimmed().isEmpty();
}

} // namespace LabSheetLayout

QStringList LabOrderItems(const QList<QStringList>& rows)
{
    QStringList items;
    const QChar tab = LabSheetLayout::FieldSeparator;
    for (const QStringList& row : rows) {
        if (LabSheetLayout::isOrdered(row))
            items.append(row.value(1) + tab + row.value(2) + tab + row.value(0) + tab + row.value(3));
    }
    return items;
}

QString LabOrderSumText(const QList<QStringList>& rows)
{
    // Summing whole cents avoids floating-point drift. For example, 1.10 and 2.25 give 110 + 225 =
    // 335 cents, printed as 3.35. A price cell that fails to parse is left out, and no rows give
    // 0.
    qint64 cents = 0;
    for (const QStringList& row : rows) {
        double price = 0.0;
        if (LabSheetLayout::isOrdered(row) && LabPriceCell(row.value(3), &price))
            cents += qRound64(price * 100);
    }
    return LabPriceCellText(double(cents) / 100.0);
}

void FillLabReport(TqrLab& form, const PatientFieldReader& patient, const TLabPrintTexts& texts)
{
    for (int i = 0; i < 3; ++i) {
        const TLabSample& sample = texts.Samples[i];
        // An unticked sample prints nothing for both its date and its hour.
        form.qrlDate[i]->setCaption(sample.Taken ? sample.Date.toString(LabSheetLayout::DatePattern) : QString());
        form.qrlHour[i]->setCaption(sample.Taken ? sample.Hour : QString());
    }
    form.qrlName->setCaption(PatientFullName(patient));
    form.qrlSocsec->setCaption(PatientFieldText(patient, "Socsec"));
    QString address = PatientAddressLine(patient);
    FlowTextToLabel(address, form.qrlAddress);
    form.qrlSex->setCaption(PatientFieldText(patient, "Sex"));
    form.qrmPayer->setCaption(texts.Payer);
    SetMemoText(texts.Diagnosis, form.qrmDiagnosis);
    form.qrlToday->setCaption(texts.Today.toString(LabSheetLayout::DatePattern));
    form.qrsbOrder->items = LabOrderItems(texts.Rows);
    // The order band is switched off when no row is ordered.
    form.qrsbOrder->enabled = !form.qrsbOrder->items.isEmpty();
    // The sum band always gets exactly one item, so the sum line is printed even when nothing is
    // ordered.
    form.qrsbSum->items = QStringList{LabOrderSumText(texts.Rows)};
}
