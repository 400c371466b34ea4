/*
 * Prints the patient's history answers, one question band item per question the practice has
 * captioned, in S, B, A order. QuickRepBeforePrint loads the stored captions and fills the band's
 * items. For each item, bndQuestionBeforePrint sets the caption and answer and chooses where the
 * answer stands. The child band's handler then prints the related text and year for B1 to B5
 * answered yes, and hides itself otherwise.
 */
#include "documents/recordprint/repRepHistory.h"

#include "clinical/history/HistoryCaptions.h"
#include "platform/report/QrLabel.h"
#include "platform/report/TextMeasure.h"

namespace RepHistoryLayout {

const char* const Heading = "Vēsture";
constexpr double CaptionWidth = 138;
constexpr double DetailIndent = 8;
constexpr double AnswerLeft = 142;
constexpr double AnswerWidth = 48;
// A written answer stands under its question across the page.
constexpr double PageWidth = 190;

struct QuestionRange {
    QChar Letter;
    int First;
    int Last;
};
// This expands to S1–S5, B1–B40 and A1–A14: 59 names in all.
const QuestionRange Order[] = {{u'S', 1, 5}, {u'B', 1, 40}, {u'A', 1, 14}};
// B1 to B5 name their "what" in S6 to S10 and their year in I1 to I5.
constexpr int DetailedQuestions = 5;
// For example, B3 takes its text from S8 and its year from I3.
constexpr int DetailTextOffset = 5;

} // namespace RepHistoryLayout

QStringList TqrRepHistory::QuestionOrder()
{
    QStringList names;
    for (const RepHistoryLayout::QuestionRange& range : RepHistoryLayout::Order)
        for (int n = range.First; n <= range.Last; ++n)
            names.append(range.Letter + QString::number(n));
    return names;
}

TqrRepHistory::TqrRepHistory(TOEDataSet& history, THdbc* hdbc)
    : TRecordSectionReport(QStringLiteral("Vēsture"), history)
    , m_hdbc(hdbc)
{
    namespace L = RepHistoryLayout;
    bndTitle = addBand(BandType::Title, 0);
    bndTitle->name = QStringLiteral("bndTitle");
    AddRule(bndTitle);
    AddHeading(bndTitle, QString::fromUtf8(L::Heading), SeparatedTop());

    bndQuestion = addBand(BandType::Strings, 0);
    bndQuestion->name = QStringLiteral("bndQuestion");
    qrlCaption = AddHeading(bndQuestion, QString());
    qrlCaption->setWidth(L::CaptionWidth);
    qrlAnswer = new QrLabel(bndQuestion);
    // The caption column is 138 mm wide and the answer column starts 4 mm after it, 48 mm wide,
    // ending at 190 mm.
    qrlAnswer->setBounds(L::AnswerLeft, 0, L::AnswerWidth, 0);
    bndQuestion->beforePrint = [this](QrBand& band) { return bndQuestionBeforePrint(band); };

    bndDetails = addChildBand(bndQuestion, 0);
    bndDetails->name = QStringLiteral("bndDetails");
    qrlDetailText = AddHeading(bndDetails, QString());
    // Indented 8 mm, so 130 mm wide and ending where the caption column does.
    qrlDetailText->setBounds(L::DetailIndent, 0, L::CaptionWidth - L::DetailIndent, 0);
    qrlDetailYear = new QrLabel(bndDetails);
    qrlDetailYear->setBounds(L::AnswerLeft, 0, L::AnswerWidth, 0);
    bndDetails->beforePrint = [this](QrBand& band) { return bndDetailsBeforePrint(band); };

    for (QrLabel* label : {qrlCaption, qrlAnswer, qrlDetailText, qrlDetailYear}) {
        label->setWordWrap(true);
        label->autoStretch = true;
    }
}

bool TqrRepHistory::QuickRepBeforePrint()
{
    m_names.clear();
    m_captions.clear();
    bndQuestion->items.clear();
    // Without an active, non-empty history row, the section prints nothing.
    if (!m_rows.Active() || m_rows.IsEmpty())
        return false;
    // Names and captions are kept in parallel lists, so a name's index also finds its caption.
    for (const auto& [name, caption] : StoredHistoryCaptions(m_hdbc)) {
        m_names.append(name);
        m_captions.append(caption);
    }
    // Only the questions the practice has worded are asked, so only they print.
    for (const QString& name : QuestionOrder())
        if (m_names.contains(name))
            bndQuestion->items.append(name);
    return true;
}

bool TqrRepHistory::bndQuestionBeforePrint(QrBand& band)
{
    const QString& name = band.currentItem();
    qrlCaption->setCaption(m_captions.value(m_names.indexOf(name)));
    namespace L = RepHistoryLayout;
    // S questions print as written; B and A questions print as "Jā" or "Nē" by toBool.
    const TSectionFormat format = name.startsWith(u'S') ? TSectionFormat::Text : TSectionFormat::YesNo;
    qrlAnswer->setCaption(SectionValueText(RowValue(name), format));
    // "Jā", "Nē" and a short answer stand beside the question; a longer
    // written answer under it, as wide as the page.
    const QString answer = qrlAnswer->caption();
    // The answer stays beside the question when it fits on one line within 48 mm.
    const bool beside = TextMeasure::wrapText(answer, qrlAnswer->font(), L::AnswerWidth).size() <= 1;
    if (!beside) {
        const int captionLines
            = int(TextMeasure::wrapText(qrlCaption->caption(), qrlCaption->font(), L::CaptionWidth).size());
        // For example, a caption that wraps to two lines of h mm puts the answer at 2h, from 8 mm
        // to 190 mm.
        qrlAnswer->setBounds(L::DetailIndent, captionLines * TextMeasure::lineHeightMm(qrlCaption->font()),
            L::PageWidth - L::DetailIndent, 0);
    } else {
        // The labels are reused for every item, so the side position must be restored each time.
        qrlAnswer->setBounds(L::AnswerLeft, 0, L::AnswerWidth, 0);
    }
    return true;
}

int TqrRepHistory::DetailedQuestion(const QString& name)
{
    if (!name.startsWith(u'B'))
        return 0;
    // For example, B3 gives 3, B12 gives 0, and a bare "B" reads as 0.
    const int n = name.mid(1).toInt();
    return n >= 1 && n <= RepHistoryLayout::DetailedQuestions ? n : 0;
}

bool TqrRepHistory::bndDetailsBeforePrint(QrBand& band)
{
    namespace L = RepHistoryLayout;
    const int n = DetailedQuestion(band.currentItem());
    // Hidden for every other question and for B1 to B5 answered no or left empty.
    if (n == 0 || !RowValue(band.currentItem()).toBool())
        return false;
    qrlDetailText->setCaption(RowValue(QStringLiteral("S%1").arg(n + L::DetailTextOffset)).toString());
    const QVariant year = RowValue(QStringLiteral("I%1").arg(n));
    // A null year prints empty instead of its toString text.
    qrlDetailYear->setCaption(year.isNull() ? QString() : year.toString());
    return true;
}
