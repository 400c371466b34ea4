// The pages whose rows come from their document dialogs but whose answers
// are typed on the page itself, once they arrive: the register's reply to a
// request, the laboratory's answer to a smear and the cytology result (which
// the patient's next cytology referral takes over as the previous one).
#include "mainwindow/frame/main.h"

#include "mainwindow/frame/PageTable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextDocument>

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

struct AnswerPage {
    int Tag;
    const char* Group; // the group box's objectName
    const char* Caption;
    const char* Source;
    std::span<const TEditorSpec> Editors;
};
const AnswerPage Pages[] = {
    {NarkoPsihoPageTag, "gbNarkoPsiho", " Reģistra atbilde ", "dsNarkoPsiho", NarkoPsihoAnswer},
    {UztriepePageTag, "gbUztriepe", " Laboratorijas atbilde ", "dsUztriepe", UztriepeAnswer},
    {CitologPageTag, "gbCitolog", " Citoloģiskās izmeklēšanas rezultāti ", "dsCitolog", CitologAnswer},
};

} // namespace AnswerPageTexts

void TfmMain::BuildAnswerPages()
{
    for (const AnswerPageTexts::AnswerPage& page : AnswerPageTexts::Pages) {
        auto* group = new QGroupBox(QString::fromUtf8(page.Caption), m_pageSheets.value(page.Tag));
        group->setObjectName(QString::fromLatin1(page.Group));
        auto* editors = new QGridLayout(group);
        for (QWidget* control : AddPageEditors(editors, group, page.Source, page.Editors)) {
            if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
                const int margins = 2 * (memo->frameWidth() + int(memo->document()->documentMargin()));
                memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * AnswerPageTexts::AnswerLines + margins);
            }
        }
        editors->setColumnStretch(1, 1);
        PlaceEditorPanel(page.Tag, group);
    }
}
