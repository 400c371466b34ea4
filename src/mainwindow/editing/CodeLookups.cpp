/*
 * Fills a record's empty code fields from the classifiers when the diagnosis or a manipulation
 * combo loses the focus. For the diagnosis this also happens just before its data set posts. Each
 * combo installs this object as its event filter. The data set is named by a member pointer into
 * the data module and is resolved only once WireDataModule has stored a module. Every lookup
 * passes through EditedRow, so nothing changes without a module, with the user's code search
 * switched off, or while the row is not being edited.
 */
#include "mainwindow/editing/CodeLookups.h"

#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/UserSettings.h"
#include "mainwindow/commands/RecordCommandRules.h"

#include <QComboBox>
#include <QFocusEvent>

TCodeLookups::TCodeLookups(QObject* parent, TOEDataSet* TDM1::*dataSet)
    : QObject(parent)
    , m_dataSet(dataSet)
{
}

void TCodeLookups::AddDiagnosis(QComboBox* text)
{
    m_diagnosis = text;
    text->installEventFilter(this);
}

void TCodeLookups::AddManipulation(QComboBox* text, const QString& codeField, const QString& pointsField)
{
    m_manipulations.append({text, codeField, pointsField});
    text->installEventFilter(this);
}

void TCodeLookups::WireDataModule(TDM1& module)
{
    m_module = &module;
    // The data set is read from the module once, here, and each posted set is compared with that
    // pointer. Only posts of this data set trigger the diagnosis lookup.
    connect(&module, &TDM1::recordAboutToPost, this, [this, set = module.*m_dataSet](TOEDataSet* posted) {
        if (posted == set)
            DiagComboBoxExit();
    });
}

TOEDataSet* TCodeLookups::EditedRow() const
{
    if (!m_module || !UserSettings().SearchForCode())
        return nullptr;
    TOEDataSet* set = m_module->*m_dataSet;
    return set->IsEditing() ? set : nullptr;
}

void TCodeLookups::DiagComboBoxExit()
{
    TOEDataSet* set = m_diagnosis ? EditedRow() : nullptr;
    if (!set)
        return;
    TField* code = set->FieldByName(QStringLiteral("Diagcode"));
    // A code already present is never overwritten; a field holding only whitespace counts as
    // empty.
    if (!code->AsString().trimmed().isEmpty())
        return;
    const QString found = DiagnosisCodeFor(m_module->HdbcDati, m_diagnosis->currentText());
    if (!found.isEmpty())
        code->SetAsString(found);
}

void TCodeLookups::ManipComboBoxExit(const QComboBox* text)
{
    TOEDataSet* set = text ? EditedRow() : nullptr;
    if (!set)
        return;
    for (const TManipulation& manipulation : std::as_const(m_manipulations)) {
        if (manipulation.Text != text)
            continue;
        TField* code = set->FieldByName(manipulation.CodeField);
        // Once the matching combo is found, a filled code ends the whole call. Points are written
        // only together with a found code.
        if (!code->AsString().trimmed().isEmpty())
            return;
        if (const auto found = ManipulationCodeFor(m_module->HdbcDati, text->currentText())) {
            code->SetAsString(found->Code);
            set->FieldByName(manipulation.PointsField)->SetValue(found->Points);
        }
    }
}

bool TCodeLookups::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Opening the combo's list or another window is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const auto* combo = qobject_cast<const QComboBox*>(watched);
        // Any other combo reaching this filter is handled as a manipulation. One that is not in
        // the list matches no entry and changes nothing.
        if (combo && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            RunGuarded([&] { combo == m_diagnosis ? DiagComboBoxExit() : ManipComboBoxExit(combo); });
    }
    // The event is never consumed, so the combo still handles its own focus loss.
    return QObject::eventFilter(watched, event);
}
