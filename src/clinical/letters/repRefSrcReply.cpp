#include "clinical/letters/repRefSrcReply.h"

namespace RefSrcReplyLayout {

// Screen units of the design (pixels at 96 dots per inch).
constexpr int PageBandsHeight = 960;
// The address block is 300 wide; it takes as many lines as the address has.
constexpr int AddressWidth = 300;
constexpr int SubjectHeight = 30;
constexpr int LetterTop = 40;
constexpr int LetterWidth = 641;
constexpr double SubjectPointSize = 14;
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

    bndTitle = addBand(BandType::Title, screenPixelsToMm(80));
    bndTitle->name = QStringLiteral("bndTitle");
    qrmAddress = new QrMemo(bndTitle);
    qrmAddress->name = QStringLiteral("qrmAddress");
    qrmAddress->setBounds(0, 0, screenPixelsToMm(AddressWidth), 0);

    // A strings band with its one item: the letter prints once.
    bndDetail = addBand(BandType::Strings, screenPixelsToMm(PageBandsHeight - 80));
    bndDetail->name = QStringLiteral("bndDetail");
    qrlSubject = new QrLabel(bndDetail);
    qrlSubject->name = QStringLiteral("qrlSubject");
    qrlSubject->alignment = TextAlign::Center;
    qrlSubject->setFont(ReportFont{QStringLiteral("Arial"), SubjectPointSize, true});
    qrlSubject->setBounds(0, 0, contentWidthMm(), screenPixelsToMm(SubjectHeight));
    qrlSubject->setCaption(QString::fromUtf8(SubjectDesignText));
    qrmLetter = new QrMemo(bndDetail);
    qrmLetter->name = QStringLiteral("qrmLetter");
    // The letter takes as many lines as it has; a long one goes on to the next page.
    qrmLetter->setBounds(0, screenPixelsToMm(LetterTop), screenPixelsToMm(LetterWidth), 0);
}

void FillRefSrcReply(TqrRefSrcReply& form, const RefSrcReplyPlacement& placement, const RefSrcReplyTexts& texts)
{
    using namespace RefSrcReplyLayout;
    form.bndTitle->height = screenPixelsToMm(placement.TitleY);
    form.qrmAddress->setTop(screenPixelsToMm(placement.AddressY));
    form.qrmAddress->setLeft(screenPixelsToMm(placement.AddressX));
    form.qrlSubject->setCaption(texts.Subject);
    SetMemoText(texts.Letter, form.qrmLetter);
    SetMemoText(texts.Address, form.qrmAddress);
    // The letter's band fills the page below the title; an address that
    // needs more room than the title gives takes it from the letter's band,
    // so that the letter still begins on the first page.
    BandOutput title;
    form.qrmAddress->layout(title);
    const double titleHeight = std::max(form.bndTitle->height, title.height);
    const double pageHeight = form.pageSizeMm().height() - form.margins.top - form.margins.bottom;
    form.bndDetail->height = std::min(screenPixelsToMm(PageBandsHeight - placement.TitleY), pageHeight - titleHeight);
}
