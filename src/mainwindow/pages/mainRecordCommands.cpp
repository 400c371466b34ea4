/*
 * Wires what the check-up and manipulation pages share. The constructor does four things: it puts
 * focus-out filters on both diagnosis combos and the four slot name combos, gives each listed
 * record grid a drawing delegate, adds the sound-finder item, and asks to connect to the data
 * module whenever the page stack changes. When a watched combo is truly left, or the module is
 * about to post a check-up or manipulation row, an exit handler fills an empty code field from the
 * classifiers. The look-ups act only while the code-search option is on and the row is being
 * edited.
 */
#include "mainwindow/pages/mainRecordCommands.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/options.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/CheckupPage.h"
#include "mainwindow/pages/RecordCommandRules.h"
#include "mainwindow/pages/RecordGridDelegate.h"
#include "mainwindow/pages/SurgeryPage.h"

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
// Index i here serves the page's Slots()[i], so the order must match the slot controls A to D. The
// static_assert pins the count.
const SurgerySlot SurgerySlots[] = {
    {"Sua", "Suacode", "Punktia"},
    {"Sub", "Subcode", "Punktib"},
    {"Suc", "Succode", "Punktic"},
    {"Sud", "Sudcode", "Punktid"},
};
static_assert(std::size(SurgerySlots) == TSurgeryPage::SlotCount);

// The record grids with their own drawing (voice notes, memos, money) and
// the money columns of each.
struct DrawnGrid {
    int Tag;
    QStringList MoneyFields;
};
// Money fields are passed to the delegate by name. Grids with an empty list still get the delegate
// for its other drawing.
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

// The field that takes the diagnosis code, in both the check-up and the manipulation data sets.
const QString Diagcode = QStringLiteral("Diagcode");

} // namespace RecordCommandsTable

TRecordPageCommands::TRecordPageCommands(TfmMain* window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("RecordPageCommands"));
    // Both record pages must already exist, since the look-ups reach into their combos at
    // construction.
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

QComboBox* TRecordPageCommands::SurgeryDiagnosis() const
{
    return m_window->RecordPage<TSurgeryPage>()->Diagnosis();
}

void TRecordPageCommands::InstallGridDrawing()
{
    for (const RecordCommandsTable::DrawnGrid& drawn : RecordCommandsTable::DrawnGrids) {
        // Tags without a grid are skipped. Each delegate is parented to its grid.
        if (TDBGrid* grid = m_window->Grid(drawn.Tag))
            grid->setItemDelegate(new TRecordGridDelegate(drawn.MoneyFields, grid));
    }
}

// ---------------------------------------------------------------- code look-ups

void TRecordPageCommands::ConnectLookUps()
{
    // The diagnosis texts and the slots' names have their codes looked up
    // when they are left.
    const TSurgeryPage* surgery = m_window->RecordPage<TSurgeryPage>();
    for (QComboBox* combo : {CheckupDiagnosis(), SurgeryDiagnosis()})
        combo->installEventFilter(this);
    for (const TSurgerySlotControls& s : surgery->Slots())
        s.Name->installEventFilter(this);
}

void TRecordPageCommands::ConnectDataModule()
{
    // Connects only once per module. A different module gets its own connection, and because
    // m_connectedModule is a QPointer it clears when the module is destroyed, so a new module
    // reconnects.
    if (!DM1 || m_connectedModule == DM1)
        return;
    m_connectedModule = DM1;
    // A row posted straight from its diagnosis text gets its code too.
    connect(DM1, &TDM1::recordAboutToPost, this, [this](TOEDataSet* set) {
        // Posts of other data sets are ignored. Manipulation slot codes are filled only when a
        // combo is left.
        if (set == DM1->setCheckup)
            DiagComboBoxExit(CheckupDiagnosis());
        else if (set == DM1->setSurgery)
            DiagComboBoxExit(SurgeryDiagnosis());
    });
}

void TRecordPageCommands::DiagComboBoxExit(QComboBox* combo)
{
    if (!combo || !DM1 || !fmOptions || !fmOptions->SearchForCode())
        return;
    // Any combo other than the check-up diagnosis is taken to be the manipulation page's
    // diagnosis.
    TOEDataSet* set = combo == CheckupDiagnosis() ? DM1->setCheckup : DM1->setSurgery;
    if (!set->IsEditing())
        return;
    TField* code = set->FieldByName(RecordCommandsTable::Diagcode);
    // A code already there is never replaced. Blanks-only counts as empty.
    if (!code->AsString().trimmed().isEmpty())
        return;
    const QString found = DiagnosisCodeFor(DM1->HdbcDati, combo->currentText());
    if (!found.isEmpty())
        code->SetAsString(found);
}

void TRecordPageCommands::ManipComboBoxExit(QComboBox* combo)
{
    if (!combo || !DM1 || !fmOptions || !fmOptions->SearchForCode())
        return;
    TOEDataSet* surgery = DM1->setSurgery;
    if (!surgery->IsEditing())
        return;
    const auto& surgerySlots = m_window->RecordPage<TSurgeryPage>()->Slots();
    // Finds the slot that owns the combo. For example, DBLUCombo4 is slot 1 (B), which writes
    // Subcode and Punktib.
    for (size_t slot = 0; slot < surgerySlots.size(); ++slot) {
        if (combo != surgerySlots[slot].Name)
            continue;
        const auto& s = RecordCommandsTable::SurgerySlots[slot];
        TField* code = surgery->FieldByName(QLatin1String(s.CodeField));
        if (!code->AsString().trimmed().isEmpty())
            return;
        // A match fills both the code and the points. With no match, both fields are left as they
        // were.
        if (const auto found = ManipulationCodeFor(DM1->HdbcDati, combo->currentText())) {
            code->SetAsString(found->Code);
            surgery->FieldByName(QLatin1String(s.PointsField))->SetValue(found->Points);
        }
    }
}

bool TRecordPageCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Runs on every filtered event too, so the module gets connected even when DM1 did not exist
    // yet at the last page change.
    ConnectDataModule();
    if (event->type() == QEvent::FocusOut) {
        // Opening the combo's list or another window is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (combo && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            const bool diagnosis = combo == CheckupDiagnosis() || combo == SurgeryDiagnosis();
            RunGuarded([&] { diagnosis ? DiagComboBoxExit(combo) : ManipComboBoxExit(combo); });
        }
    }
    // The event is passed on, never consumed, so focus moves as usual.
    return QObject::eventFilter(watched, event);
}
