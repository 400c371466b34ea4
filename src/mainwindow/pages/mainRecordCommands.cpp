#include "mainwindow/pages/mainRecordCommands.h"

#include "clinical/classifier/dialogDiagTree.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/UserSettings.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/CheckupPage.h"
#include "mainwindow/pages/RecordCommandRules.h"
#include "mainwindow/pages/RecordGridDelegate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QStackedWidget>

namespace RecordCommandsTable {

// The data fields of the manipulation page's slots A to D (the name, the
// code and the points), in the order of the page's slot controls.
struct SurgerySlot {
    const char* NameField;
    const char* CodeField;
    const char* PointsField;
};
const SurgerySlot SurgerySlots[] = {
    {"Sua", "Suacode", "Punktia"},
    {"Sub", "Subcode", "Punktib"},
    {"Suc", "Succode", "Punktic"},
    {"Sud", "Sudcode", "Punktid"},
};
static_assert(std::size(SurgerySlots) == std::tuple_size_v<decltype(TPageControls::SurgerySlots)>);

// The record grids with their own drawing (voice notes, memos, money) and
// the money columns of each.
struct DrawnGrid {
    int Tag;
    QStringList MoneyFields;
};
const DrawnGrid DrawnGrids[] = {
    {PatientsPageTag, {}},
    {CheckupPageTag, {}},
    {SurgeryPageTag, {}},
    {AccountingPageTag, {QStringLiteral("Charge"), QStringLiteral("Paid"), QStringLiteral("Bilance")}},
    {LaboratoryPageTag, {QStringLiteral("Cena")}},
    {8, {}},
    {9, {}},
    {10, {}},
    {11, {}},
    {13, {}},
    {15, {}},
    {16, {}},
    {17, {}},
    {18, {}},
};

const QString Diagnosis = QStringLiteral("Diagnosis");
const QString Diagcode = QStringLiteral("Diagcode");

// Starts an edit of the row unless one is under way; false when refused.
bool editRow(TOEDataSet* set)
{
    return set->IsEditing() || set->Edit();
}

} // namespace RecordCommandsTable

TRecordPageCommands::TRecordPageCommands(TfmMain* window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("RecordPageCommands"));
    // Speed buttons: clicking them leaves the focus where it was, so the
    // slot being typed in is the one the classifier fills, and a template
    // knows whether the text being typed was changed.
    const TPageControls& c = window->Controls;
    const TCheckupPage* checkup = window->RecordPage<TCheckupPage>();
    for (const TTemplateRow* templates : {&checkup->Templates(), &c.LabTemplates}) {
        for (QAbstractButton* button : {templates->Get, templates->Add, templates->Delete})
            button->setFocusPolicy(Qt::NoFocus);
    }
    for (QAbstractButton* button : {checkup->Classifier(), c.sbDiagKatalogs1})
        button->setFocusPolicy(Qt::NoFocus);
    ConnectCommand(checkup->Classifier(), &TRecordPageCommands::sbDiagKatalogsClick);
    ConnectCommand(c.sbDiagKatalogs1, &TRecordPageCommands::sbDiagKatalogs1Click);
    ConnectCommand(c.btPunkti, &TRecordPageCommands::btPunktiClick);
    ConnectCommand(checkup->ConsultantConclusion(), &TRecordPageCommands::btKonsSleedzClick);
    ConnectTemplates();
    ConnectLookUps();
    InstallGridDrawing();
    AddFindSoundsItem();
    // Pages show only once a user has logged in, with the data module there.
    connect(window->pcMain, &QStackedWidget::currentChanged, this, &TRecordPageCommands::ConnectDataModule);
}

QComboBox* TRecordPageCommands::CheckupDiagnosis() const
{
    return m_window->RecordPage<TCheckupPage>()->Diagnosis();
}

template <typename Handler>
void TRecordPageCommands::ConnectCommand(QAbstractButton* button, Handler handler)
{
    connect(button, &QAbstractButton::clicked, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
}

void TRecordPageCommands::InstallGridDrawing()
{
    for (const RecordCommandsTable::DrawnGrid& drawn : RecordCommandsTable::DrawnGrids) {
        if (TDBGrid* grid = m_window->Grid(drawn.Tag))
            grid->setItemDelegate(new TRecordGridDelegate(drawn.MoneyFields, grid));
    }
}

// ---------------------------------------------------------------- the classifier

void TRecordPageCommands::sbDiagKatalogsClick()
{
    if (!fmDialogDiagTree || !DM1 || fmDialogDiagTree->exec() != QDialog::Accepted || !fmDialogDiagTree->IsDiagnosis)
        return;
    TOEDataSet* checkup = DM1->setCheckup;
    if (!RecordCommandsTable::editRow(checkup))
        return;
    checkup->FieldByName(RecordCommandsTable::Diagnosis)->SetAsString(fmDialogDiagTree->ResultName);
    checkup->FieldByName(RecordCommandsTable::Diagcode)->SetAsString(fmDialogDiagTree->ResultCode);
}

int TRecordPageCommands::FocusedSurgerySlot() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return 0;
    const auto& surgerySlots = m_window->Controls.SurgerySlots;
    for (int slot = 1; slot < int(surgerySlots.size()); ++slot) {
        const TSurgerySlotControls& s = surgerySlots[size_t(slot)];
        for (const QWidget* control : {static_cast<QWidget*>(s.Name), s.Code, s.Points}) {
            if (control == focus || control->isAncestorOf(focus))
                return slot;
        }
    }
    return 0;
}

void TRecordPageCommands::sbDiagKatalogs1Click()
{
    if (!fmDialogDiagTree || !DM1)
        return;
    // Where the focus is now, before the dialog or a new row moves it.
    const int slot = FocusedSurgerySlot();
    if (fmDialogDiagTree->exec() != QDialog::Accepted)
        return;
    TOEDataSet* surgery = DM1->setSurgery;
    if (!RecordCommandsTable::editRow(surgery))
        return;
    if (fmDialogDiagTree->IsDiagnosis) {
        surgery->FieldByName(RecordCommandsTable::Diagnosis)->SetAsString(fmDialogDiagTree->ResultName);
        surgery->FieldByName(RecordCommandsTable::Diagcode)->SetAsString(fmDialogDiagTree->ResultCode);
        return;
    }
    const auto& s = RecordCommandsTable::SurgerySlots[slot];
    surgery->FieldByName(QLatin1String(s.NameField))->SetAsString(fmDialogDiagTree->ResultName);
    surgery->FieldByName(QLatin1String(s.CodeField))->SetAsString(fmDialogDiagTree->ResultCode);
    surgery->FieldByName(QLatin1String(s.PointsField))->SetValue(fmDialogDiagTree->ResultPoints);
}

// ---------------------------------------------------------------- code look-ups

void TRecordPageCommands::ConnectLookUps()
{
    // The diagnosis texts and the slots' names have their codes looked up
    // when they are left.
    const TPageControls& c = m_window->Controls;
    for (QComboBox* combo : {CheckupDiagnosis(), c.DBLUCombo2})
        combo->installEventFilter(this);
    for (const TSurgerySlotControls& s : c.SurgerySlots)
        s.Name->installEventFilter(this);
}

void TRecordPageCommands::ConnectDataModule()
{
    if (!DM1 || m_connectedModule == DM1)
        return;
    m_connectedModule = DM1;
    // A row posted straight from its diagnosis text gets its code too.
    connect(DM1, &TDM1::recordAboutToPost, this, [this](TOEDataSet* set) {
        if (set == DM1->setCheckup)
            DiagComboBoxExit(CheckupDiagnosis());
        else if (set == DM1->setSurgery)
            DiagComboBoxExit(m_window->Controls.DBLUCombo2);
    });
}

void TRecordPageCommands::DiagComboBoxExit(QComboBox* combo)
{
    if (!combo || !DM1 || !UserSettings().SearchForCode())
        return;
    TOEDataSet* set = combo == CheckupDiagnosis() ? DM1->setCheckup : DM1->setSurgery;
    if (!set->IsEditing())
        return;
    TField* code = set->FieldByName(RecordCommandsTable::Diagcode);
    if (!code->AsString().trimmed().isEmpty())
        return;
    const QString found = DiagnosisCodeFor(DM1->HdbcDati, combo->currentText());
    if (!found.isEmpty())
        code->SetAsString(found);
}

void TRecordPageCommands::ManipComboBoxExit(QComboBox* combo)
{
    if (!combo || !DM1 || !UserSettings().SearchForCode())
        return;
    TOEDataSet* surgery = DM1->setSurgery;
    if (!surgery->IsEditing())
        return;
    const auto& surgerySlots = m_window->Controls.SurgerySlots;
    for (size_t slot = 0; slot < surgerySlots.size(); ++slot) {
        if (combo != surgerySlots[slot].Name)
            continue;
        const auto& s = RecordCommandsTable::SurgerySlots[slot];
        TField* code = surgery->FieldByName(QLatin1String(s.CodeField));
        if (!code->AsString().trimmed().isEmpty())
            return;
        if (const auto found = ManipulationCodeFor(DM1->HdbcDati, combo->currentText())) {
            code->SetAsString(found->Code);
            surgery->FieldByName(QLatin1String(s.PointsField))->SetValue(found->Points);
        }
    }
}

bool TRecordPageCommands::eventFilter(QObject* watched, QEvent* event)
{
    ConnectDataModule();
    if (event->type() == QEvent::FocusOut) {
        // Opening the combo's list or another window is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (combo && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            const bool diagnosis = combo == CheckupDiagnosis() || combo == m_window->Controls.DBLUCombo2;
            RunGuarded([&] { diagnosis ? DiagComboBoxExit(combo) : ManipComboBoxExit(combo); });
        }
    }
    return QObject::eventFilter(watched, event);
}
