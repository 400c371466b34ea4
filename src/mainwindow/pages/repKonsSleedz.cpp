/*
 * Lays out and fills the consultant's conclusion print form. The constructor sets A5 portrait
 * paper with 10 mm margins and adds four bands: a title band, two string bands and a page footer.
 * It places every control from the Layout table into its band, then keeps pointers to the labels
 * and memos by name. FillConsultantConclusion later sets those controls from one
 * TConsultantValues. The band index of each layout entry follows the order of bands handed to
 * BuildFormLayout.
 */
#include "mainwindow/pages/repKonsSleedz.h"

#include "core/print/DateWords.h"
#include "core/print/FormLayout.h"
#include "platform/report/QrBand.h"

namespace KonsSleedzLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
// Band indices used in Layout. They must match the order of the band list given to
// BuildFormLayout.
enum { InTitle, InCheckup, InRecommendations, InFooter };

// A5 portrait with 10 mm margins: 128 mm between them.
constexpr double Width = 128;
// Captions are 32 wide and values start at 33, leaving a gap of 1. A value is Width - ValueLeft =
// 95 wide.
constexpr double CaptionWidth = 32;
constexpr double ValueLeft = 33;
constexpr double FirstRow = 32;
constexpr double Step = 6;
// The top of data row n. For example, row(2) = 32 + 2*6 = 44 for the address.
constexpr double row(int n)
{
    return FirstRow + n * Step;
}
// The quoted parts are kept as written. The pattern goes to FormatDateLv.
const QString DatePattern = QStringLiteral("yyyy'. g. 'dd'. 'mmmm");

// Each entry is the name, band, kind, left, top, width, alignment and starting text. A " " starts
// a field blank until it is filled. In the footer, the consultant's name sits at 2, the code at 7
// and the signature line at 12.
const TFormPlace Layout[] = {
    {"qrlPracticeName", InTitle, Header, 0, 0, 70, L, " "},
    {"qrmPracticeAddress", InTitle, HeaderMemo, 0, 4.5, 70, L, " "},
    {"qrlTitle", InTitle, Title, 0, 22, Width, C, "KONSULTANTA SLĒDZIENS"},
    {"qrlNameCaption", InTitle, Caption, 0, row(0), CaptionWidth, L, "Vārds, uzvārds"},
    {"qrlName", InTitle, Value, ValueLeft, row(0), Width - ValueLeft, L, " "},
    {"qrlSocsecCaption", InTitle, Caption, 0, row(1), CaptionWidth, L, "Personas kods"},
    {"qrlSocsec", InTitle, Value, ValueLeft, row(1), Width - ValueLeft, L, " "},
    {"qrlAddressCaption", InTitle, Caption, 0, row(2), CaptionWidth, L, "Adrese"},
    {"qrlAddress", InTitle, Value, ValueLeft, row(2), Width - ValueLeft, L, " "},
    {"qrlDiagnosisCaption", InTitle, Caption, 0, row(3), CaptionWidth, L, "Diagnoze"},
    {"qrmDiagnosis", InTitle, Memo, ValueLeft, row(3), Width - ValueLeft, L, " "},
    {"qrlCheckupCaption", InCheckup, Caption, 0, 2, CaptionWidth, L, "Apskate"},
    {"qrmCheckup", InCheckup, Memo, 0, 7, Width, L, " "},
    {"qrlRecommendationsCaption", InRecommendations, Caption, 0, 2, CaptionWidth, L, "Rekomendācijas"},
    {"qrmRecommendations", InRecommendations, Memo, 0, 7, Width, L, " "},
    {"qrlDate", InFooter, Value, 0, 2, 55, L, " "},
    {"qrlConsultantCaption", InFooter, Caption, 60, 2, 24, L, "Konsultants"},
    {"qrlConsultant", InFooter, Value, 85, 2, Width - 85, L, " "},
    {"qrsSignature", InFooter, Line, 85, 12, Width - 85, L, ""},
    {"qrlConsultantCode", InFooter, Value, 85, 7, Width - 85, L, " "},
};

} // namespace KonsSleedzLayout

TqrKonsSleedz::TqrKonsSleedz()
{
    using namespace KonsSleedzLayout;
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Konsultanta slēdziens");
    // The height is row(4)+1 = 57, so it ends just past the diagnosis row at row(3) = 50.
    QrBand* title = addBand(BandType::Title, row(4) + 1);
    title->name = QStringLiteral("bndTitle");
    // A height of 12 holds the caption at 2 and the memo at 7.
    QrBand* checkup = addBand(BandType::Strings, 12);
    checkup->name = QStringLiteral("bndCheckup");
    QrBand* recommendations = addBand(BandType::Strings, 12);
    recommendations->name = QStringLiteral("bndRecommendations");
    QrBand* footer = addBand(BandType::PageFooter, 15);
    footer->name = QStringLiteral("bndFooter");
    BuildFormLayout({title, checkup, recommendations, footer}, Layout);

    // find looks controls up by object name, so each name here must match an entry in Layout.
    const auto label = [this](const char* name) { return find<QrLabel>(QLatin1String(name)); };
    const auto memo = [this](const char* name) { return find<QrMemo>(QLatin1String(name)); };
    qrlPracticeName = label("qrlPracticeName");
    qrmPracticeAddress = memo("qrmPracticeAddress");
    qrlName = label("qrlName");
    qrlSocsec = label("qrlSocsec");
    qrlAddress = label("qrlAddress");
    qrmDiagnosis = memo("qrmDiagnosis");
    qrmCheckup = memo("qrmCheckup");
    qrmRecommendations = memo("qrmRecommendations");
    qrlDate = label("qrlDate");
    qrlConsultant = label("qrlConsultant");
    qrlConsultantCode = label("qrlConsultantCode");
}

void FillConsultantConclusion(TqrKonsSleedz& form, const TConsultantValues& values)
{
    form.qrlName->setCaption(values.Patient);
    form.qrlSocsec->setCaption(values.Socsec);
    QString address = values.Address;
    // The address is copied because FlowTextToLabel takes a non-const string.
    FlowTextToLabel(address, form.qrlAddress);
    SetMemoText(values.Diagnosis, form.qrmDiagnosis);
    SetMemoText(values.Checkup, form.qrmCheckup);
    SetMemoText(values.Recommendations, form.qrmRecommendations);
    form.qrlDate->setCaption(FormatDateLv(values.Today, KonsSleedzLayout::DatePattern));
    form.qrlConsultant->setCaption(values.Consultant);
    // The consultant's code is printed with the prefix "1-".
    form.qrlConsultantCode->setCaption(QStringLiteral("1-") + values.ConsultantCode);
}
