/*
 * Adds, below the document page's own controls, a result group bound to dsPatoHist. It holds the
 * examination number, date, time, description and conclusion. Bind follows recordDateEnabled for
 * the pathohistology set alone, turning the date and time editors on or off together.
 */
#include "mainwindow/pages/PatoHistPage.h"

#include "core/data/datamod.h"
#include "platform/widgets/NamedChild.h"

#include <QGridLayout>
#include <QGroupBox>

namespace PatoHistPageTexts {
const QString Group = QStringLiteral(" Izmeklējuma rezultāts ");

// Date and time share the field Izmdattim: DateOfTime edits its date part, Time its time part.
const TEditorSpec Result[] = {
    {"DBEditIzmnr", "Izmnr", "Izmeklējuma &Nr.", TEditorKind::Edit, 0, 0},
    {"edPHIzmDat", "Izmdattim", "Izmeklēts &datumā", TEditorKind::DateOfTime, 0, 1},
    {"edPHIzmTim", "Izmdattim", "&laikā", TEditorKind::Time, 0, 2},
    {"DBMemoPHApraksts", "Apraksts", "&Apraksts", TEditorKind::Memo, 1, 0, 3},
    {"DBEditPHSledziens", "Sledziens", "&Slēdziens", TEditorKind::Edit, 2, 0, 3},
};
} // namespace PatoHistPageTexts

TPatoHistPage::TPatoHistPage(TRecordPageHost& host)
    : TDocumentPage(PageTag, host)
{
}

void TPatoHistPage::BuildControls()
{
    namespace T = PatoHistPageTexts;
    // The base page's controls come first, then the result group placed as the editor panel.
    TDocumentPage::BuildControls();
    auto* group = new QGroupBox(T::Group, this);
    group->setObjectName(QStringLiteral("gbPatoHist"));
    auto* editors = new QGridLayout(group);
    AddPageEditors(editors, group, "dsPatoHist", T::Result);
    m_date = NamedChild<QWidget>(group, "edPHIzmDat");
    m_time = NamedChild<QWidget>(group, "edPHIzmTim");
    for (int column : {1, 3, 5})
        editors->setColumnStretch(column, 1);
    PlaceEditorPanel(group);
}

void TPatoHistPage::Bind(TDM1& module)
{
    TDocumentPage::Bind(module);
    // Signals about other data sets are ignored.
    connect(&module, &TDM1::recordDateEnabled, this, [this, results = module.setPatoHist](TOEDataSet* set, bool on) {
        if (set != results)
            return;
        m_date->setEnabled(on);
        m_time->setEnabled(on);
    });
}
