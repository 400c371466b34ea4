/*
 * Makes the patient's controls on the header, the patients page and the info page from tables of
 * control name, field and caption, then binds them to the patient dataset and switches the header
 * between read-only and editable. BuildPatientFields must come first, because BindPatientFields
 * and ReadWritePatients find the controls by object name, and BindPatientFields also uses the
 * pnRefSrc it creates. The e-mail and phone edits get a button that sends a message to, or dials,
 * the edit's current text. Typing in the two personal-code edits runs checks: the patient's code
 * also fills the birth date while the row is being edited.
 */
#include "mainwindow/main.h"

#include "core/common/Funkc.h"
#include "core/data/datamod.h"
#include "mainwindow/PageTable.h"
#include "mainwindow/RefSrcPanel.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TFieldLink.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {
// This is the warning WarnOnInvalidCode shows for a 12-character code that fails
// IsValidPersonalCode.
const QString InvalidCodeText = QStringLiteral("Nekorekts personas kods.");

// The patient's fields on the header and the pages: control, field, caption.
struct PatientField {
    const char* Control;
    const char* Field;
    const char* Caption;
};
const PatientField HeaderFields[] = {
    {"DBComboBox1", "Sex", "Dzimums"}, {"DBEdit1", "Last", "Uzvārds"}, {"DBEdit2", "First", "Vārds"},
    {"DBEdit3", "Dat", "Dzimšanas datums"}, {"DBEdit5", "Socsec", "Personas kods"}, {"DBMemo4", "Allergy", "Alerģija"},
};
const PatientField PatientPageFields[] = {
    {"DBEdit6", "Address", "Adrese"}, {"DBEdit11", "Phone", "Telefons"}, {"DBEdit8", "Mobphone", "Mob. telefons"},
    {"DBEdit13", "Email", "E-pasts"}, {"DBEdit22", "Paa_pcode", "Ārsts (PK)"},
};
const PatientField InfoPageFields[] = {{"DBEdit15", "Bphone", "Darba telefons"}};
// MakeControl gives these items to any control whose name starts with DBComboBox.
const QStringList SexItems = {QStringLiteral("vīr"), QStringLiteral("siev")};

// A command button beside an edit: (edit, button name, hint).
struct EditCommand {
    const char* Edit;
    const char* Button;
    const char* Hint;
};
const EditCommand EditCommands[] = {
    {"DBEdit13", "sbSendMessage", "Sūtīt e-pasta vēstuli"}, {"DBEdit11", "btCallPhone", "Zvanīt"},
    {"DBEdit8", "btCallMobPhone", "Zvanīt"}, {"DBEdit15", "btCallWorkPhone", "Zvanīt"},
};

// The kind of control follows the name prefix: DBComboBox gives a combo box with the sex items,
// DBMemo gives a plain text edit at most 48 pixels high, and any other name gives a line edit. The
// object name is kept so that findChild can find the control later.
QWidget* MakeControl(const PatientField& f, QWidget* parent)
{
    QWidget* control = nullptr;
    if (QByteArrayView(f.Control).startsWith("DBComboBox")) {
        auto* combo = new QComboBox(parent);
        combo->addItems(SexItems);
        control = combo;
    } else if (QByteArrayView(f.Control).startsWith("DBMemo")) {
        auto* memo = new QPlainTextEdit(parent);
        memo->setMaximumHeight(48);
        control = memo;
    } else {
        control = new QLineEdit(parent);
    }
    control->setObjectName(QString::fromLatin1(f.Control));
    return control;
}

// The fields as rows of a form; a field with a command gets its button
// beside it.
template <size_t N>
QList<std::pair<QLineEdit*, QToolButton*>> AddFields(const PatientField (&fields)[N], QWidget* parent, QFormLayout* form)
{
    // The edit and button pairs are returned so that the caller can connect them after both pages
    // are built.
    QList<std::pair<QLineEdit*, QToolButton*>> commands;
    for (const PatientField& f : fields) {
        QWidget* control = MakeControl(f, parent);
        const EditCommand* command = nullptr;
        for (const EditCommand& c : EditCommands) {
            if (QByteArrayView(c.Edit) == QByteArrayView(f.Control))
                command = &c;
        }
        if (!command) {
            form->addRow(QString::fromUtf8(f.Caption), control);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(control, 1);
        auto* button = new QToolButton(parent);
        button->setObjectName(QString::fromLatin1(command->Button));
        button->setToolTip(QString::fromUtf8(command->Hint));
        button->setText(QStringLiteral("…"));
        row->addWidget(button);
        form->addRow(QString::fromUtf8(f.Caption), row);
        // All four command edits have DBEdit names, so MakeControl made line edits and the cast
        // finds one.
        commands.append({qobject_cast<QLineEdit*>(control), button});
    }
    return commands;
}
} // namespace

void TfmMain::BuildPatientFields(QWidget* header, QWidget* patientsPage, QWidget* infoPage)
{
    auto* headerForm = new QHBoxLayout(header);
    for (const PatientField& f : HeaderFields)
        headerForm->addWidget(MakeControl(f, header));
    auto* patientForm = new QFormLayout;
    auto commands = AddFields(PatientPageFields, patientsPage, patientForm);
    // Each page must already have a layout; the form is added to it as an item.
    patientsPage->layout()->addItem(patientForm);
    auto* infoForm = new QFormLayout;
    commands += AddFields(InfoPageFields, infoPage, infoForm);
    infoPage->layout()->addItem(infoForm);
    pnRefSrc = new TRefSrcPanel(infoPage);
    infoPage->layout()->addWidget(pnRefSrc);

    for (const auto& [edit, button] : std::as_const(commands)) {
        const bool mail = button->objectName() == QLatin1String("sbSendMessage");
        // The init-capture is needed because a structured binding cannot be captured directly
        // before C++20.
        connect(button, &QToolButton::clicked, this, [this, edit = edit, mail] {
            if (mail)
                SendMessageTo(edit->text());
            else
                DialNumber(edit->text());
        });
    }
}

void TfmMain::BindPatientFields()
{
    // A control that cannot be found is skipped and stays unbound.
    const auto bind = [this](const PatientField& f) {
        if (auto* control = findChild<QWidget*>(QString::fromLatin1(f.Control)))
            BindField(control, DM1->dsPatient, QString::fromLatin1(f.Field));
    };
    for (const PatientField& f : HeaderFields)
        bind(f);
    for (const PatientField& f : PatientPageFields)
        bind(f);
    for (const PatientField& f : InfoPageFields)
        bind(f);
    pnRefSrc->Bind(DM1->dsPatient);
    // Every change runs the checks once the field's link has taken it (and
    // started the edit), so a code pasted or set in one go counts as well;
    // showing another patient does not.
    const auto checkCode = [this](const char* name, void (TfmMain::*check)(const QString&)) {
        // Every earlier textChanged connection from the edit to this window is removed first, so
        // calling BindPatientFields again does not run the check twice.
        auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name));
        disconnect(edit, &QLineEdit::textChanged, this, nullptr);
        connect(edit, &QLineEdit::textChanged, this, [this, edit, check](const QString& text) {
            const TFieldLink* link = FieldLinkOf(edit);
            // The check runs when the edit has no link or its link is not filling the edit from
            // the field, so text set by moving to another patient runs no check.
            if (!link || !link->ShowingField())
                (this->*check)(text);
        });
    };
    checkCode("DBEdit5", &TfmMain::DBEdit5Change);
    checkCode("DBEdit22", &TfmMain::DBEdit22Change);
}

void TfmMain::ReadWritePatients(bool on)
{
    for (const PatientField& f : HeaderFields) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(f.Control));
        if (!control)
            continue;
        // With NoFocus the read-only controls also leave the tab order; the link is made read-only
        // as well, and the combo box has no read-only flag of its own.
        control->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
        if (TFieldLink* link = FieldLinkOf(control))
            link->setReadOnly(!on);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setReadOnly(!on);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setReadOnly(!on);
    }
}

namespace {
bool PatientEditing()
{
    // With no data module, the state counts as inactive, so nothing is written.
    const TDataSetState state = DM1 ? DM1->setPatient->State() : dsInactive;
    return state == dsEdit || state == dsInsert;
}

void WarnOnInvalidCode(const QString& text, QWidget* parent)
{
    // Only text of exactly 12 characters with no space is checked; for example, shorter text still
    // being typed gives no warning.
    if (text.size() == 12 && !text.contains(u' ') && !IsValidPersonalCode(text))
        AppMessageBox::warning(InvalidCodeText, parent);
}
} // namespace

void TfmMain::DBEdit5Change(const QString& text)
{
    if (!PatientEditing())
        return;
    // The birth date is written to Dat only when one can be read from the code; otherwise Dat
    // keeps its value.
    const QDate birth = BirthDateFromPersonalCode(text);
    if (birth.isValid())
        DM1->setPatient->FieldByName(QStringLiteral("Dat"))->setValue(birth);
    WarnOnInvalidCode(text, this);
}

void TfmMain::DBEdit22Change(const QString& text)
{
    // Unlike DBEdit5Change, this warns whether or not the patient row is being edited, and it
    // writes no birth date.
    WarnOnInvalidCode(text, this);
}
