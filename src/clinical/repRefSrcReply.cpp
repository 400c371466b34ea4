/*
 * Builds a one-page reply letter and fills it: a title band holding an address memo sits above a
 * strings band holding a centred subject label and the letter memo. The constructor lays out every
 * control from the design units in RefSrcReplyLayout, converted with ScreenPixelsToMm.
 * FillRefSrcReply must run after construction and before printing: it moves the split between the
 * two bands and the address to the caller's placement, and it puts in the texts.
 */
#include "clinical/repRefSrcReply.h"

namespace RefSrcReplyLayout {

// Screen units of the design (pixels at 96 dots per inch).
constexpr int PageBandsHeight = 960;
constexpr int AddressWidth = 300;
constexpr int AddressHeight = 400;
constexpr int SubjectHeight = 30;
constexpr int LetterTop = 40;
constexpr int LetterWidth = 641;
constexpr int LetterHeight = 816;
constexpr double SubjectPointSize = 14;
// Only the design-time caption; FillRefSrcReply replaces it with the caller's subject.
const char* const SubjectDesignText = "Paldies par pacientu";

} // namespace RefSrcReplyLayout

TqrRefSrcReply::TqrRefSrcReply()
{
    using namespace RefSrcReplyLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{20, 20, 20, 20};
    font = ReportFont{QStringLiteral("Arial"), 9};
    documentTitle = QStringLiteral("Uzziņu avotam");

    // The title band starts 80 design units tall, leaving 880 of the 960 for the detail band;
    // FillRefSrcReply moves this split later.
    bndTitle = addBand(BandType::Title, ScreenPixelsToMm(80));
    bndTitle->name = QStringLiteral("bndTitle");
    qrmAddress = new QrMemo(bndTitle);
    qrmAddress->name = QStringLiteral("qrmAddress");
    qrmAddress->setBounds(0, 0, ScreenPixelsToMm(AddressWidth), ScreenPixelsToMm(AddressHeight));

    // A strings band with its one item: the letter prints once.
    bndDetail = addBand(BandType::Strings, ScreenPixelsToMm(PageBandsHeight - 80));
    bndDetail->name = QStringLiteral("bndDetail");
    qrlSubject = new QrLabel(bndDetail);
    qrlSubject->name = QStringLiteral("qrlSubject");
    qrlSubject->alignment = TextAlign::Center;
    qrlSubject->setFont(ReportFont{QStringLiteral("Arial"), SubjectPointSize, true});
    // The label spans the whole content width, so centring is across the page rather than across a
    // narrower box.
    qrlSubject->setBounds(0, 0, contentWidthMm(), ScreenPixelsToMm(SubjectHeight));
    qrlSubject->setCaption(QString::fromUtf8(SubjectDesignText));
    qrmLetter = new QrMemo(bndDetail);
    qrmLetter->name = QStringLiteral("qrmLetter");
    qrmLetter->setBounds(0, ScreenPixelsToMm(LetterTop), ScreenPixelsToMm(LetterWidth), ScreenPixelsToMm(LetterHeight));
}

void FillRefSrcReply(TqrRefSrcReply& form, const RefSrcReplyPlacement& placement, const RefSrcReplyTexts& texts)
{
    using namespace RefSrcReplyLayout;
    // Both heights come from the same TitleY, so the two bands keep summing to PageBandsHeight.
    // For example, a TitleY of 120 gives a 120-unit title band and an 840-unit detail band.
    form.bndTitle->height = ScreenPixelsToMm(placement.TitleY);
    form.bndDetail->height = ScreenPixelsToMm(PageBandsHeight - placement.TitleY);
    // Only the memo's position changes; its size stays at the constructor's 300 by 400 units.
    form.qrmAddress->setTop(ScreenPixelsToMm(placement.AddressY));
    form.qrmAddress->setLeft(ScreenPixelsToMm(placement.AddressX));
    form.qrlSubject->setCaption(texts.Subject);
    SetMemoText(texts.Letter, form.qrmLetter);
    SetMemoText(texts.Address, form.qrmAddress);
}
