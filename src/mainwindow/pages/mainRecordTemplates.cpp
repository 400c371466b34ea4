// The text templates of the check-up ("temp_checkup" into the check-up's
// text) and of the laboratory result ("temp_labrez" into the result).
#include "mainwindow/pages/mainRecordCommands.h"

#include "core/common/FunkcTemplates.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/PageForms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>

struct TRecordPageCommands::TTemplateTarget {
    const char* Kind;
    const char* Combo;
    const char* Get;
    const char* Add;
    const char* Delete;
    const char* Memo;
    TOEDataSet* TDM1::*DataSet;
    const char* Field;
};

namespace RecordTemplateTable {
const TRecordPageCommands::TTemplateTarget Targets[] = {
    {"temp_checkup", "cbCheckTemp", "sbCheckTempGet", "sbCheckTempAdd", "sbCheckTempDel", "DBMemo2", &TDM1::setCheckup,
        "Checkup"},
    {"temp_labrez", "cbLabRezTemp", "sbLabRezTempGet", "sbLabRezTempAdd", "sbLabRezTempDel", "DBMemo14",
        &TDM1::setLaboratory, "Rezultats"},
};
} // namespace RecordTemplateTable

void TRecordPageCommands::ConnectTemplates()
{
    using Handler = void (TRecordPageCommands::*)(const TTemplateTarget&);
    for (const TTemplateTarget& target : RecordTemplateTable::Targets) {
        const std::pair<const char*, Handler> commands[] = {{target.Get, &TRecordPageCommands::TemplateGetClick},
            {target.Add, &TRecordPageCommands::TemplateAddClick}, {target.Delete, &TRecordPageCommands::TemplateDelClick}};
        for (const auto& [name, handler] : commands) {
            if (auto* button = Control<QAbstractButton>(name)) {
                const TTemplateTarget* t = &target;
                connect(button, &QAbstractButton::clicked, this,
                    [this, t, handler] { RunGuarded([&] { (this->*handler)(*t); }); });
            }
        }
    }
}

void TRecordPageCommands::TemplateGetClick(const TTemplateTarget& target)
{
    auto* memo = Control<QPlainTextEdit>(target.Memo);
    if (!DM1 || !memo)
        return;
    const QString text = LoadTemplateText(Control<QComboBox>(target.Combo), QLatin1String(target.Kind),
        memo->document()->isModified(), DM1->Hdbc1);
    if (text.isEmpty())
        return;
    TOEDataSet* set = DM1->*target.DataSet;
    if (!set->IsEditing() && !set->Edit())
        return;
    set->FieldByName(QLatin1String(target.Field))->setAsString(text);
    memo->document()->setModified(false);
}

void TRecordPageCommands::TemplateAddClick(const TTemplateTarget& target)
{
    auto* memo = Control<QPlainTextEdit>(target.Memo);
    if (!DM1 || !memo)
        return;
    if (SaveTemplate(Control<QComboBox>(target.Combo), QLatin1String(target.Kind), memo->toPlainText(), DM1->Hdbc1)) {
        EnableCommand(Control<QAbstractButton>(target.Get));
        EnableCommand(Control<QAbstractButton>(target.Delete));
    }
}

void TRecordPageCommands::TemplateDelClick(const TTemplateTarget& target)
{
    if (!DM1)
        return;
    if (DeleteTemplate(Control<QComboBox>(target.Combo), QLatin1String(target.Kind), DM1->Hdbc1)) {
        EnableCommand(Control<QAbstractButton>(target.Get), false);
        EnableCommand(Control<QAbstractButton>(target.Delete), false);
    }
}
