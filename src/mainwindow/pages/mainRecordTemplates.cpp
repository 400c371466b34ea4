// The text templates of the check-up ("temp_checkup" into the check-up's
// text) and of the laboratory result ("temp_labrez" into the result).
#include "mainwindow/pages/mainRecordCommands.h"

#include "core/common/FunkcTemplates.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/CheckupPage.h"
#include "mainwindow/pages/PageForms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>

// One template target: its kind, getters for the page's template row and memo, the TDM1 member
// that holds the data set, and the field the loaded text goes into. Plain function pointers let
// the table be a constant array.
struct TRecordPageCommands::TTemplateTarget {
    const char* Kind;
    const TTemplateRow& (*Row)(const TfmMain& window);
    QPlainTextEdit* (*Memo)(const TfmMain& window);
    TOEDataSet* TDM1::*DataSet;
    const char* Field;
};

namespace RecordTemplateTable {
// Check-up templates write the Checkup field of setCheckup. Laboratory templates write Rezultats
// of setLaboratory.
const TRecordPageCommands::TTemplateTarget Targets[] = {
    {"temp_checkup", [](const TfmMain& w) -> const TTemplateRow& { return w.RecordPage<TCheckupPage>()->Templates(); },
        [](const TfmMain& w) { return w.RecordPage<TCheckupPage>()->Text(); }, &TDM1::setCheckup, "Checkup"},
    {"temp_labrez", [](const TfmMain& w) -> const TTemplateRow& { return w.Controls.LabTemplates; },
        [](const TfmMain& w) { return w.Controls.DBMemo14; }, &TDM1::setLaboratory, "Rezultats"},
};
} // namespace RecordTemplateTable

// Connects each target's Get, Add and Delete buttons to their handlers, each run inside
// RunGuarded. The lambdas keep a pointer to the static table entry, which outlives the
// connections. The template rows must already exist.
void TRecordPageCommands::ConnectTemplates()
{
    using Handler = void (TRecordPageCommands::*)(const TTemplateTarget&);
    for (const TTemplateTarget& target : RecordTemplateTable::Targets) {
        const TTemplateRow& row = target.Row(*m_window);
        const std::pair<QAbstractButton*, Handler> commands[] = {{row.Get, &TRecordPageCommands::TemplateGetClick},
            {row.Add, &TRecordPageCommands::TemplateAddClick}, {row.Delete, &TRecordPageCommands::TemplateDelClick}};
        for (const auto& [button, handler] : commands) {
            const TTemplateTarget* t = &target;
            connect(button, &QAbstractButton::clicked, this,
                [this, t, run = handler] { RunGuarded([&] { (this->*run)(*t); }); });
        }
    }
}

void TRecordPageCommands::TemplateGetClick(const TTemplateTarget& target)
{
    QPlainTextEdit* memo = target.Memo(*m_window);
    if (!DM1)
        return;
    // The memo's modified flag goes with the request along with the row's names and the kind.
    const QString text = LoadTemplateText(target.Row(*m_window).Names, QLatin1String(target.Kind),
        memo->document()->isModified(), DM1->Hdbc1);
    // An empty result leaves the record and the memo untouched.
    if (text.isEmpty())
        return;
    TOEDataSet* set = DM1->*target.DataSet;
    // The set is put into edit mode when needed. If Edit fails, nothing is written.
    if (!set->IsEditing() && !set->Edit())
        return;
    // The text goes into the data field, not straight into the memo. The memo's modified flag is
    // then cleared.
    set->FieldByName(QLatin1String(target.Field))->SetAsString(text);
    memo->document()->setModified(false);
}

void TRecordPageCommands::TemplateAddClick(const TTemplateTarget& target)
{
    const QPlainTextEdit* memo = target.Memo(*m_window);
    const TTemplateRow& row = target.Row(*m_window);
    if (!DM1)
        return;
    // Saves the memo's current text under the row's names. On success, Get and Delete are enabled,
    // since a template now exists.
    if (SaveTemplate(row.Names, QLatin1String(target.Kind), memo->toPlainText(), DM1->Hdbc1)) {
        EnableCommand(row.Get);
        EnableCommand(row.Delete);
    }
}

void TRecordPageCommands::TemplateDelClick(const TTemplateTarget& target)
{
    const TTemplateRow& row = target.Row(*m_window);
    if (!DM1)
        return;
    // On success, Get and Delete are disabled.
    if (DeleteTemplate(row.Names, QLatin1String(target.Kind), DM1->Hdbc1)) {
        EnableCommand(row.Get, false);
        EnableCommand(row.Delete, false);
    }
}
