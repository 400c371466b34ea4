#include "mainwindow/pages/mainRecordCommands.h"

#include "clinical/classifier/dialogDiagTree.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/options.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/RecordCommandRules.h"
#include "mainwindow/pages/RecordGridDelegate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QStackedWidget>

namespace RecordCommandsTable {

// The manipulation page's slots A to D: the name combo, the code edit and
// the points edit, with their data fields.
struct SurgerySlot {
    const char* Combo;
    const char* CodeEdit;
    const char* PointsEdit;
    const char* NameField;
    const char* CodeField;
    const char* PointsField;
};
const SurgerySlot SurgerySlots[] = {
    {"DBLUCombo3", "DBEditSuacode", "DBEditPunktia", "Sua", "Suacode", "Punktia"},
    {"DBLUCombo4", "DBEditSubcode", "DBEditPunktib", "Sub", "Subcode", "Punktib"},
    {"DBLUCombo5", "DBEditSuccode", "DBEditPunktic", "Suc", "Succode", "Punktic"},
    {"DBLUCombo6", "DBEditSudcode", "DBEditPunktid", "Sud", "Sudcode", "Punktid"},
};

// The diagnosis texts whose code is looked up when they are left.
const char* const DiagnosisCombos[] = {"DBLUCombo1", "DBLUCombo2"};

// The record grids with their own drawing (voice notes, memos, money) and
// the money columns of each.
struct DrawnGrid {
    int Tag;
    QStringList MoneyFields;
};
const DrawnGrid DrawnGrids[] = {
    {PatientsPageTag, {}}, {CheckupPageTag, {}}, {SurgeryPageTag, {}},
    {AccountingPageTag, {QStringLiteral("Charge"), QStringLiteral("Paid"), QStringLiteral("Bilance")}},
    {LaboratoryPageTag, {QStringLiteral("Cena")}}, {8, {}}, {9, {}}, {10, {}}, {11, {}}, {13, {}}, {15, {}},
    {16, {}}, {17, {}}, {18, {}},
};

const char* const SpeedButtons[] = {"sbDiagKatalogs", "sbDiagKatalogs1", "sbCheckTempGet", "sbCheckTempAdd",
    "sbCheckTempDel", "sbLabRezTempGet", "sbLabRezTempAdd", "sbLabRezTempDel"};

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
    for (const char* name : RecordCommandsTable::SpeedButtons) {
        if (auto* button = Control<QAbstractButton>(name))
            button->setFocusPolicy(Qt::NoFocus);
    }
    ConnectCommand("sbDiagKatalogs", &TRecordPageCommands::sbDiagKatalogsClick);
    ConnectCommand("sbDiagKatalogs1", &TRecordPageCommands::sbDiagKatalogs1Click);
    ConnectCommand("btPunkti", &TRecordPageCommands::btPunktiClick);
    ConnectCommand("btKonsSleedz", &TRecordPageCommands::btKonsSleedzClick);
    ConnectTemplates();
    ConnectLookUps();
    InstallGridDrawing();
    AddFindSoundsItem();
    // Pages show only once a user has logged in, with the data module there.
    connect(window->pcMain, &QStackedWidget::currentChanged, this, &TRecordPageCommands::ConnectDataModule);
}

QObject* TRecordPageCommands::Root() const
{
    return m_window;
}

template <typename Handler>
void TRecordPageCommands::ConnectCommand(const char* name, Handler handler)
{
    if (auto* button = Control<QAbstractButton>(name))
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
    checkup->FieldByName(RecordCommandsTable::Diagnosis)->setAsString(fmDialogDiagTree->ResultName);
    checkup->FieldByName(RecordCommandsTable::Diagcode)->setAsString(fmDialogDiagTree->ResultCode);
}

int TRecordPageCommands::FocusedSurgerySlot() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return 0;
    for (int slot = 1; slot < int(std::size(RecordCommandsTable::SurgerySlots)); ++slot) {
        const auto& s = RecordCommandsTable::SurgerySlots[slot];
        for (const char* name : {s.Combo, s.CodeEdit, s.PointsEdit}) {
            const QWidget* control = Control<QWidget>(name);
            if (control && (control == focus || control->isAncestorOf(focus)))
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
        surgery->FieldByName(RecordCommandsTable::Diagnosis)->setAsString(fmDialogDiagTree->ResultName);
        surgery->FieldByName(RecordCommandsTable::Diagcode)->setAsString(fmDialogDiagTree->ResultCode);
        return;
    }
    const auto& s = RecordCommandsTable::SurgerySlots[slot];
    surgery->FieldByName(QLatin1String(s.NameField))->setAsString(fmDialogDiagTree->ResultName);
    surgery->FieldByName(QLatin1String(s.CodeField))->setAsString(fmDialogDiagTree->ResultCode);
    surgery->FieldByName(QLatin1String(s.PointsField))->setValue(fmDialogDiagTree->ResultPoints);
}

// ---------------------------------------------------------------- code look-ups

void TRecordPageCommands::ConnectLookUps()
{
    for (const char* name : RecordCommandsTable::DiagnosisCombos) {
        if (auto* combo = Control<QComboBox>(name))
            combo->installEventFilter(this);
    }
    for (const auto& s : RecordCommandsTable::SurgerySlots) {
        if (auto* combo = Control<QComboBox>(s.Combo))
            combo->installEventFilter(this);
    }
}

void TRecordPageCommands::ConnectDataModule()
{
    if (!DM1 || m_connectedModule == DM1)
        return;
    m_connectedModule = DM1;
    // A row posted straight from its diagnosis text gets its code too.
    connect(DM1, &TDM1::recordAboutToPost, this, [this](TOEDataSet* set) {
        if (set == DM1->setCheckup)
            DiagComboBoxExit(Control<QComboBox>("DBLUCombo1"));
        else if (set == DM1->setSurgery)
            DiagComboBoxExit(Control<QComboBox>("DBLUCombo2"));
    });
}

void TRecordPageCommands::DiagComboBoxExit(QComboBox* combo)
{
    if (!combo || !DM1 || !fmOptions || !fmOptions->SearchForCode())
        return;
    TOEDataSet* set = combo->objectName() == QLatin1String("DBLUCombo1") ? DM1->setCheckup : DM1->setSurgery;
    if (!set->IsEditing())
        return;
    TField* code = set->FieldByName(RecordCommandsTable::Diagcode);
    if (!code->AsString().trimmed().isEmpty())
        return;
    const QString found = DiagnosisCodeFor(DM1->HdbcDati, combo->currentText());
    if (!found.isEmpty())
        code->setAsString(found);
}

void TRecordPageCommands::ManipComboBoxExit(QComboBox* combo)
{
    if (!combo || !DM1 || !fmOptions || !fmOptions->SearchForCode())
        return;
    TOEDataSet* surgery = DM1->setSurgery;
    if (!surgery->IsEditing())
        return;
    for (const auto& s : RecordCommandsTable::SurgerySlots) {
        if (combo->objectName() != QLatin1String(s.Combo))
            continue;
        TField* code = surgery->FieldByName(QLatin1String(s.CodeField));
        if (!code->AsString().trimmed().isEmpty())
            return;
        if (const auto found = ManipulationCodeFor(DM1->HdbcDati, combo->currentText())) {
            code->setAsString(found->Code);
            surgery->FieldByName(QLatin1String(s.PointsField))->setValue(found->Points);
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
            const bool diagnosis = combo->objectName() == QLatin1String("DBLUCombo1")
                || combo->objectName() == QLatin1String("DBLUCombo2");
            RunGuarded([&] { diagnosis ? DiagComboBoxExit(combo) : ManipComboBoxExit(combo); });
        }
    }
    return QObject::eventFilter(watched, event);
}
