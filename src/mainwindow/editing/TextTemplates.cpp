#include "mainwindow/editing/TextTemplates.h"

#include "core/common/FunkcTemplates.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/widgets/TFieldLink.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>

TTextTemplates::TTextTemplates(QGridLayout* grid, int row, QPlainTextEdit* text, const TTemplateNames& names,
    const QString& kind, TOEDataSet* TDM1::*dataSet, const QString& field)
    : QObject(text)
    , m_row(AddTemplateRow(grid, row, text->parentWidget(), names))
    , m_text(text)
    , m_kind(kind)
    , m_dataSet(dataSet)
    , m_field(field)
{
    using Handler = void (TTextTemplates::*)();
    const std::pair<QAbstractButton*, Handler> commands[] = {{m_row.Get, &TTextTemplates::GetClick},
        {m_row.Add, &TTextTemplates::AddClick}, {m_row.Delete, &TTextTemplates::DelClick}};
    for (const auto& [button, handler] : commands) {
        // Speed buttons: a click leaves the focus in the text, so a
        // template knows whether the text being typed was changed.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this,
            [this, run = handler] { RunGuarded([&] { (this->*run)(); }); });
    }
}

void TTextTemplates::Bind(TDM1& module)
{
    m_module = &module;
}

void TTextTemplates::Refresh()
{
    RefreshTemplateRow(m_row, m_kind, m_module->Hdbc1);
}

void TTextTemplates::GetClick()
{
    const QString text = LoadTemplateText(m_row.Names, m_kind, m_text->document()->isModified(), m_module->Hdbc1);
    if (text.isEmpty())
        return;
    TOEDataSet* set = m_module->*m_dataSet;
    if (!set->IsEditing() && !set->Edit())
        return;
    set->FieldByName(m_field)->SetAsString(text);
    // A field that held this text already sends no change, and what was
    // typed is not in the field yet: the memo is shown the field itself, so
    // the text thrown away is neither shown nor saved.
    if (TFieldLink* link = FieldLinkOf(m_text))
        link->ShowField();
    m_text->document()->setModified(false);
}

void TTextTemplates::AddClick()
{
    if (SaveTemplate(m_row.Names, m_kind, m_text->toPlainText(), m_module->Hdbc1)) {
        EnableCommand(m_row.Get);
        EnableCommand(m_row.Delete);
    }
}

void TTextTemplates::DelClick()
{
    if (DeleteTemplate(m_row.Names, m_kind, m_module->Hdbc1)) {
        EnableCommand(m_row.Get, false);
        EnableCommand(m_row.Delete, false);
    }
}
