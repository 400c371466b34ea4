/*
 * Wires the clinical dialog commands to controls placed by the pages the host exposes, and runs
 * every handler through RunGuarded. Buttons connect through ConnectCommand. The two record labels
 * are watched by eventFilter: on each mouse release it first prepares the shared menu for that
 * label, then shows the menu on a right click, or opens the label's editor on a left click
 * released inside it. The menu's choice comes back through pmiCVCClick, which acts on CVCLabel, so
 * the menu must be prepared before it opens. showMark colours a label blue while its record is
 * held and black otherwise.
 */
#include "mainwindow/commands/mainClinicalButtons.h"

#include "clinical/history/dialogHistory.h"
#include "clinical/history/dialogImplants.h"
#include "clinical/letters/editor.h"
#include "clinical/territory/dialogTeritorijuKodi.h"
#include "clinical/vaccinations/VaccinationSettings.h"
#include "clinical/vaccinations/dialogVaccination.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "mainwindow/commands/ClinicalCommandsHost.h"
#include "mainwindow/pages/InfoPage.h"
#include "mainwindow/pages/PatientPage.h"
#include "mainwindow/pages/SurgeryPage.h"
#include "mainwindow/pages/VaccinationPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace ClinicalCommandTexts {

const char* const CreateText = "&Veidot";
const char* const ViewText = "&Skatīt";
const char* const ClearText = "&Notīrīt";
const QColor Held = Qt::blue;
const QColor Empty = Qt::black;
const char* const HistoryLabel = "lbMedicalHistory";
// A blank report counts as none and keeps the column from being empty.
const QString BlankReport = QStringLiteral(" ");

// A null label is ignored. Only the WindowText role changes, which is the colour a QLabel draws
// its text in.
void showMark(QLabel* label, bool held)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, held ? Held : Empty);
    label->setPalette(palette);
}

} // namespace ClinicalCommandTexts

TClinicalCommands::TClinicalCommands(TClinicalCommandsHost& host)
    : QObject(host.DialogOwner())
    , m_host(host)
{
    setObjectName(QStringLiteral("ClinicalCommands"));
    // The menu is parented to the dialog owner, so Qt deletes it with that widget.
    pmCVC = new QMenu(host.DialogOwner());
    pmCVC->setObjectName(QStringLiteral("pmCVC"));
    pmiCVCCreate = pmCVC->addAction(QString::fromUtf8(ClinicalCommandTexts::CreateText));
    pmiCVCView = pmCVC->addAction(QString::fromUtf8(ClinicalCommandTexts::ViewText));
    pmiCVCClear = pmCVC->addAction(QString::fromUtf8(ClinicalCommandTexts::ClearText));
    // One slot serves all three actions; pmiCVCClick tells them apart by pointer.
    connect(pmCVC, &QMenu::triggered, this, [this](QAction* item) { RunGuarded([&] { pmiCVCClick(item); }); });

    // The pages' controls are used as returned, without a null check, so the pages must have
    // created them before this constructor runs.
    ConnectCommand(host.SurgeryPage().Implants(), &TClinicalCommands::btImplantsClick);
    ConnectCommand(host.PatientEditors().AddressCodes(), &TClinicalCommands::btAddrCodeClick);
    ConnectCommand(host.VaccinationPage().Reminder(), &TClinicalCommands::sbVakcinesanasClick);
    for (QLabel* label : {MedicalHistory(), OperationReport()}) {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
}

QLabel* TClinicalCommands::OperationReport() const
{
    return m_host.SurgeryPage().OperationReport();
}

QLabel* TClinicalCommands::MedicalHistory() const
{
    return m_host.PatientInfo().MedicalHistory();
}

TDM1& TClinicalCommands::Module() const
{
    return m_host.Module();
}

void TClinicalCommands::ConnectCommand(QAbstractButton* button, void (TClinicalCommands::*handler)())
{
    // The member pointer is captured by value, so one lambda form serves any handler that takes no
    // arguments.
    connect(button, &QAbstractButton::clicked, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
}

void TClinicalCommands::btImplantsClick()
{
    OpenImplants(*Module().dsSurgery, *Module().Hdbc1, m_host.DialogOwner());
}

void TClinicalCommands::btAddrCodeClick()
{
    TfmDlgTeritorijuKodi dialog(*Module().HdbcDati, *Module().setPatient, m_host.DialogOwner());
    dialog.exec();
}

void TClinicalCommands::sbVakcinesanasClick()
{
    TfmDlgVaccination dialog(*Module().Hdbc1, *Module().HdbcDati, *Module().setPatient, m_host.DialogOwner());
    // The dialog gets the vaccine names in the same order as the page's combo box.
    QStringList types;
    const QComboBox* vaccines = m_host.VaccinationPage().Vaccine();
    for (int i = 0; i < vaccines->count(); ++i)
        types.append(vaccines->itemText(i));
    dialog.SetTypes(types);
    dialog.exec();
}

void TClinicalCommands::CheckVaccinationReminder()
{
    if (VaccinationReminderDueNow())
        sbVakcinesanasClick();
}

void TClinicalCommands::lbMedicalHistoryClick()
{
    // Nothing opens without a current patient, and the label turns blue only when the history
    // dialog returns true.
    if (Module().setPatient->IsEmpty())
        return;
    if (OpenPatientHistory(Module(), m_host.DialogOwner()))
        ClinicalCommandTexts::showMark(MedicalHistory(), true);
}

void TClinicalCommands::lbOpRepClick()
{
    TOEDataSet* surgery = Module().setSurgery;
    // This runs only on an active surgery set that has a row or is being edited, which covers a
    // new, unsaved row.
    if (!surgery->Active() || (surgery->IsEmpty() && !surgery->IsEditing()))
        return;
    QString text = surgery->FieldByName(QStringLiteral("Report"))->AsString();
    // Edit is entered only when the set is not already editing, and the row is left unposted. The
    // mark is then recomputed from the text, where a text that is blank after trimming means
    // black.
    if (EditOperationDescription(*Module().Hdbc1, *Module().setPatient, text, m_host.DialogOwner())) {
        if (!surgery->IsEditing())
            surgery->Edit();
        surgery->FieldByName(QStringLiteral("Report"))->SetAsString(text);
    }
    ClinicalCommandTexts::showMark(OperationReport(), !text.trimmed().isEmpty());
}

bool TClinicalCommands::RecordHeld(const QLabel* label) const
{
    if (!label)
        return false;
    // What the label's colour tells, read from the rows themselves.
    if (label->objectName() == QLatin1String(ClinicalCommandTexts::HistoryLabel)) {
        const TOEDataSet* patient = Module().setPatient;
        return patient->Active() && !patient->IsEmpty()
            && patient->FieldByName(QStringLiteral("Ishistory"))->AsBoolean();
    }
    const TOEDataSet* surgery = Module().setSurgery;
    // The same row condition as lbOpRepClick applies; a report of only spaces, such as
    // BlankReport, counts as none.
    return surgery->Active() && (!surgery->IsEmpty() || surgery->IsEditing())
        && !surgery->FieldByName(QStringLiteral("Report"))->AsString().trimmed().isEmpty();
}

void TClinicalCommands::lbMedicalHistoryMouseUp(QLabel* label)
{
    const bool held = RecordHeld(label);
    pmiCVCCreate->setVisible(!held);
    pmiCVCView->setVisible(held);
    pmiCVCClear->setVisible(held);
    // Example: for a blue label, "&Veidot" is hidden and "&Skatīt" and "&Notīrīt" are shown, with
    // "&Skatīt" as the default.
    pmCVC->setDefaultAction(held ? pmiCVCView : pmiCVCCreate);
    CVCLabel = label;
}

void TClinicalCommands::pmiCVCClick(QAction* item)
{
    if (!CVCLabel)
        return;
    const bool history = CVCLabel == MedicalHistory();
    // Clearing writes the record and turns the label black with no confirmation; "&Veidot" and
    // "&Skatīt" both open the same editor as a left click.
    if (item == pmiCVCClear) {
        if (history)
            ClearPatientHistory(Module());
        else
            ClearOperationReport();
        ClinicalCommandTexts::showMark(CVCLabel, false);
        return;
    }
    if (history)
        lbMedicalHistoryClick();
    else
        lbOpRepClick();
}

void TClinicalCommands::ClearOperationReport()
{
    TOEDataSet* surgery = Module().setSurgery;
    if (!surgery->Active() || (surgery->IsEmpty() && !surgery->IsEditing()))
        return;
    if (!surgery->IsEditing())
        surgery->Edit();
    // Post saves the blank report at once, unlike lbOpRepClick, which leaves the row in edit
    // state.
    surgery->FieldByName(QStringLiteral("Report"))->SetAsString(ClinicalCommandTexts::BlankReport);
    surgery->Post();
}

bool TClinicalCommands::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Both buttons refresh the menu for this label first, so CVCLabel always names the label
        // last released on.
        lbMedicalHistoryMouseUp(label);
        if (mouse->button() == Qt::RightButton) {
            pmCVC->popup(mouse->globalPosition().toPoint());
            return true;
        }
        // A left release outside the label's rect, as after dragging off it, is not consumed and
        // falls through to QObject.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            const bool history = label == MedicalHistory();
            RunGuarded([&] { history ? lbMedicalHistoryClick() : lbOpRepClick(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
