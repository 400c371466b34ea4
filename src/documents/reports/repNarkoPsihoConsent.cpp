/*
 * Builds the A5 consent form from three bands, a title, a band for the consent memo and a
 * signature band, laid out by one table, then binds the memo and the date label by name.
 */
#include "documents/reports/repNarkoPsihoConsent.h"

#include "core/print/FormLayout.h"

namespace NarkoPsihoConsentLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;

// A5 portrait with 10 mm margins: 128 mm between them.
constexpr double Width = 128;

// Band indices for Layout; their order must match the list passed to BuildFormLayout below.
enum { InTitle, InConsent, InSignature };

const TFormPlace Layout[] = {
    {"qrlApproved1", InTitle, Small, 66, 0, 62, C, "Apstiprināts ar veselības ministra"},
    {"qrlApproved2", InTitle, Small, 66, 2.5, 62, C, "2003. gada 27. janvāra rīkojumu Nr. 3"},
    {"qrlAnnex", InTitle, Text, 66, 5.5, 62, C, "9. pielikums"},
    {"qrlTitle", InTitle, Title, 0, 20, Width, C, "Datu subjekta piekrišanas veidlapa"},
    {"qrmConsent", InConsent, Memo, 0, 0, Width, L, " "},
    {"qrlDate", InSignature, Value, 0, 12, 62, L, "200 __ . gada ___ . ___________"},
    {"qrlSign", InSignature, Text, 70, 12, Width - 70, L, "Paraksts ___________________"},
};

} // namespace NarkoPsihoConsentLayout

TqrNarkoPsihoConsent::TqrNarkoPsihoConsent()
{
    using namespace NarkoPsihoConsentLayout;
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Datu subjekta piekrišanas veidlapa");
    // 32 mm holds the title, which sits 20 mm down.
    QrBand* title = addBand(BandType::Title, 32);
    title->name = QStringLiteral("bndTitle");
    // Starts 1 mm high and holds only the consent memo.
    QrBand* consent = addBand(BandType::Strings, 1);
    consent->name = QStringLiteral("bndConsent");
    // 20 mm fits the date and signature, both set 12 mm down.
    QrBand* signature = addBand(BandType::Strings, 20);
    signature->name = QStringLiteral("bndSignature");
    BuildFormLayout({title, consent, signature}, Layout);
    qrmConsent = find<QrMemo>(QStringLiteral("qrmConsent"));
    qrlDate = find<QrLabel>(QStringLiteral("qrlDate"));
}
