/*
 * Builds the answer pages from the Answers table, which gives each tag its group box name,
 * caption, data source and editors. BuildControls adds to the document page's controls a group
 * that holds those editors and gives its memos room for several lines. AnswerOf finds a tag's
 * entry, and IsAnswerPage tells by it which tags take answers.
 */
#include "mainwindow/pages/AnswerPage.h"

#include "mainwindow/frame/PageTable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

namespace AnswerPageTexts {

// An answer runs over several lines (a smear's, two for every examination
// asked): the memo shows that many before it scrolls.
constexpr int AnswerLines = 8;

const TEditorSpec NarkoPsihoAnswer[] = {
    {"DBCBZinasIr", "Zinas_ir", "&Ziņas (Ir / Nav)", TEditorKind::Check, 0, 0},
};
const TEditorSpec UztriepeAnswer[] = {
    {"DBMemoAtbilde", "Atbilde", "&Atbilde", TEditorKind::Memo, 0, 0},
};
const TEditorSpec CitologAnswer[] = {
    {"DBMemoResult", "Result", "&Rezultāts", TEditorKind::Memo, 0, 0},
};

// One answer page: its tag, the group box caption, the data source name and the editors placed in
// the group.
struct Answer {
    int Tag;
    const char* Group; // the group box's objectName
    const char* Caption;
    const char* Source;
    std::span<const TEditorSpec> Editors;
};
const Answer Answers[] = {
    {NarkoPsihoPageTag, "gbNarkoPsiho", " Reģistra atbilde ", "dsNarkoPsiho", NarkoPsihoAnswer},
    {UztriepePageTag, "gbUztriepe", " Laboratorijas atbilde ", "dsUztriepe", UztriepeAnswer},
    {CitologPageTag, "gbCitolog", " Citoloģiskās izmeklēšanas rezultāti ", "dsCitolog", CitologAnswer},
};

// A search over the table; a tag with no entry gives null.
const Answer* AnswerOf(int tag)
{
    const auto* found
        = std::find_if(std::begin(Answers), std::end(Answers), [tag](const auto& a) { return a.Tag == tag; });
    return found == std::end(Answers) ? nullptr : found;
}

} // namespace AnswerPageTexts

TAnswerPage::TAnswerPage(int tag, TRecordPageHost& host)
    : TDocumentPage(tag, host)
{
}

void TAnswerPage::BuildControls()
{
    TDocumentPage::BuildControls();
    // The entry is used unchecked, so this page must be made only for a tag IsAnswerPage accepts.
    const AnswerPageTexts::Answer& answer = *AnswerPageTexts::AnswerOf(Tag());
    auto* group = new QGroupBox(QString::fromUtf8(answer.Caption), this);
    group->setObjectName(QString::fromLatin1(answer.Group));
    auto* editors = new QGridLayout(group);
    for (QWidget* control : AddPageEditors(editors, group, answer.Source, answer.Editors)) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            // The memo's height is eight lines of its font plus the frame and document margin on
            // both sides; for example, a line spacing of 16, a frame of 1 and a margin of 4 give
            // 128 + 10 = 138 pixels.
            const int margins = 2 * (memo->frameWidth() + int(memo->document()->documentMargin()));
            memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * AnswerPageTexts::AnswerLines + margins);
        }
    }
    // Column 1 takes the extra width of the group.
    editors->setColumnStretch(1, 1);
    PlaceEditorPanel(group);
}

bool IsAnswerPage(int tag)
{
    return AnswerPageTexts::AnswerOf(tag) != nullptr;
}
