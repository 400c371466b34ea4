/*
 * Provides a base dialog for documents: a form of fields above a row of save, print, preview and
 * cancel buttons. Closing goes through done(), which checks input with CheckInput, then saves
 * through SaveRecord (WriteFields and the number or patient key) or undoes the dialog's own edits.
 * Print and preview check input without saving and call PrintFrom. Text fields added through
 * AddField are watched by eventFilter, which passes key presses to HotKeyDown for hot-key texts.
 * On first show the dialog fixes its size, centres itself and focuses the first field, with the
 * buttons placed after the last field in Tab order.
 */
#include "documents/DocumentDialog.h"

#include "core/common/FunkcHotkey.h"
#include "core/data/PatientDeleted.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/print/repfunkc.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Marks a text control whose hot-key texts are settled (watched, or left out).
const char* const HotKeysDecided = "hotKeysDecided";

// The buttons' texts, the same in every document dialog.
const char* const SaveText = "&Saglabāt";
// Each ampersand marks the character that follows it as the button's mnemonic.
const char* const SaveNewText = "Saglabāt jau&nu";
const char* const PrintText = "&Drukāt";
const char* const PreviewText = "&Apskatīt";

// Auto-default is off, so Enter triggers only the default button (Print), not whichever button has
// focus.
QPushButton* makeButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// A non-editable combo takes no typed text and so gets no hot keys.
bool isTextControl(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

} // namespace

TDocumentDialog::TDocumentDialog(TDM1& module, const TDocumentDescriptor& descriptor, bool isNew, QWidget* owner)
    : QDialog(owner)
    , IsNew(isNew)
    , m_module(module)
    , m_descriptor(descriptor)
{
    setObjectName(QLatin1String(descriptor.FormName));
    setWindowTitle(QString::fromUtf8(descriptor.Caption));
    setModal(true);
    // The flag stays true for the dialog's lifetime; the destructor clears it.
    if (descriptor.ActiveFlag)
        *descriptor.ActiveFlag = true;

    auto* layout = new QVBoxLayout(this);
    m_fields = new QFormLayout;
    m_fields->setRowWrapPolicy(QFormLayout::WrapAllRows);
    layout->addLayout(m_fields);
    layout->addStretch();

    auto* buttons = m_buttons = new QHBoxLayout;
    if (descriptor.SaveAsNew) {
        btSaveNew = makeButton(this, "btSaveNew", SaveNewText);
        // A new row has nothing to copy yet.
        btSaveNew->setEnabled(!isNew);
        // "Save as new" closes with QMessageBox::Yes, which FormClose tells apart from a plain
        // save.
        connect(btSaveNew, &QPushButton::clicked, this, [this] { done(QMessageBox::Yes); });
        buttons->addWidget(btSaveNew);
    }
    if (descriptor.Document) {
        btSave = makeButton(this, "btSave", SaveText);
        connect(btSave, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
        buttons->addWidget(btSave);
    }
    btPrint = makeButton(this, "btPrint", PrintText);
    btPrint->setDefault(true);
    btPreview = makeButton(this, "btPreview", PreviewText);
    btCancel = makeButton(this, "btCancel", descriptor.CancelText);
    for (QPushButton* button : {btPrint, btPreview}) {
        // Print and Preview share one handler; the sender tells them apart in PrintFrom.
        connect(button, &QPushButton::clicked, this, [this, button] { RunGuarded([&] { btPrintClick(button); }); });
    }
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(btPrint);
    buttons->addWidget(btPreview);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
}

TDocumentDialog::~TDocumentDialog()
{
    if (m_descriptor.ActiveFlag)
        *m_descriptor.ActiveFlag = false;
}

TOEDataSet* TDocumentDialog::DataSet() const
{
    // Without a Document there is no dataset, and SaveRecord then writes nothing and reports
    // success.
    return m_descriptor.Document ? m_module.DocumentDataSet(*m_descriptor.Document) : nullptr;
}

bool TDocumentDialog::HasPatient() const
{
    // True only when the patient set is open and has a row.
    return m_module.setPatient->Active() && !m_module.setPatient->IsEmpty();
}

PatientFieldReader TDocumentDialog::Patient() const
{
    return CurrentPatientOf(*m_module.setPatient);
}

int TDocumentDialog::CurrentPacid() const
{
    // A missing or null Pacid gives 0.
    return Patient()(QStringLiteral("Pacid")).toInt();
}

THdbc* TDocumentDialog::Connection() const
{
    return m_module.Hdbc1;
}

QDate TDocumentDialog::DocumentDate() const
{
    TOEDataSet* dataSet = DataSet();
    // A stored date is used only from an open dataset that has a row or is editing one (a new row
    // in an empty set counts). Any other case, or an invalid date, gives today.
    if (dataSet && m_descriptor.DateColumn && dataSet->Active() && !(dataSet->IsEmpty() && !dataSet->IsEditing())) {
        if (const TField* date = dataSet->FindField(QLatin1String(m_descriptor.DateColumn))) {
            const QDate stored = date->AsDateTime().date();
            if (stored.isValid())
                return stored;
        }
    }
    return QDate::currentDate();
}

void TDocumentDialog::AssignNumber(TOEDataSet* dataSet)
{
    // A table with a number column gets its next record number; any other table gets the current
    // patient's Pacid instead. The two are never both set.
    if (m_descriptor.NumberColumn) {
        m_module.SetNextRecordNumber(dataSet, QLatin1String(m_descriptor.Table),
            QLatin1String(m_descriptor.NumberColumn));
        return;
    }
    dataSet->FieldByName(QStringLiteral("Pacid"))
        ->SetValue(m_module.setPatient->FieldByName(QStringLiteral("Pacid"))->Value());
}

bool TDocumentDialog::SaveRecord(bool asNew)
{
    TOEDataSet* dataSet = DataSet();
    if (!dataSet)
        return true;
    // The copy of "save as new" is a row of its own; the opened row stays.
    if (asNew && !m_edit.Appended(dataSet)) {
        if (dataSet->State() == dsEdit)
            dataSet->Cancel();
        if (!m_edit.Append(dataSet))
            return false;
    }
    if (!m_edit.Edit(dataSet))
        return false;
    if (m_descriptor.DateColumn) {
        TField* date = dataSet->FieldByName(QLatin1String(m_descriptor.DateColumn));
        // A null or invalid date becomes today, so a saved row always has a date.
        if (date->IsNull() || !date->AsDateTime().isValid())
            date->SetAsDate(QDate::currentDate());
    }
    AssignNumber(dataSet);
    WriteFields(dataSet);
    return m_edit.Post();
}

void TDocumentDialog::undoOwnChanges()
{
    // Only what this dialog began: the opener cancels the new row itself.
    m_edit.Cancel();
}

TInputRefusal TDocumentDialog::CheckInput(bool)
{
    // The base dialog accepts every input; an empty Message means accepted.
    return {};
}

bool TDocumentDialog::InputAccepted(bool saving)
{
    const TInputRefusal refusal = CheckInput(saving);
    if (refusal.Message.isEmpty())
        return true;
    AppMessageBox::error(refusal.Message, this);
    if (refusal.Field)
        refusal.Field->setFocus();
    return false;
}

bool TDocumentDialog::FormClose(int result)
{
    // A Yes from a dialog without SaveAsNew is not a save: it falls through to the undo below,
    // like Cancel.
    const bool saves = result == QDialog::Accepted || (result == QMessageBox::Yes && m_descriptor.SaveAsNew);
    if (saves && !InputAccepted(true))
        return false;
    if (result == QDialog::Accepted)
        return SaveRecord(false);
    if (result == QMessageBox::Yes && m_descriptor.SaveAsNew)
        return SaveRecord(true);
    undoOwnChanges();
    return true;
}

void TDocumentDialog::done(int result)
{
    bool written = false;
    bool patientGone = false;
    // A false ran means the action threw and RunGuarded handled it; the dialog then stays open.
    const bool ran = RunGuarded([&] {
        try {
            written = FormClose(result);
        } catch (const EPatientDeleted&) {
            patientGone = true;
            // Rethrown so that RunGuarded reports the deletion; the flag lets the dialog close
            // afterwards.
            throw;
        }
    });
    // Nothing can be written for a patient deleted meanwhile: the message
    // has been shown, and the dialog goes as if cancelled.
    if (patientGone) {
        undoOwnChanges();
        QDialog::done(QDialog::Rejected);
        return;
    }
    // A failed check or save leaves the dialog open with what was typed.
    if (!ran || !written)
        return;
    QDialog::done(result);
}

bool TDocumentDialog::btPrintClick(QObject* sender)
{
    // Checked with saving false, so CheckInput can allow printing input that it would refuse to
    // save.
    if (!InputAccepted(false))
        return false;
    return PrintFrom(sender);
}

bool TDocumentDialog::PrintFrom(QObject* sender)
{
    // In this class only btPrint prints directly, and every other sender, such as Preview or an
    // added button, passes false.
    return PrintDocument(sender == btPrint);
}

QPushButton* TDocumentDialog::AddPrintButton(const char* name, const char* text)
{
    QPushButton* button = makeButton(this, name, text);
    connect(button, &QPushButton::clicked, this, [this, button] { RunGuarded([&] { btPrintClick(button); }); });
    // Added buttons go just after Print, in reverse order of adding, and share its handler.
    m_buttons->insertWidget(m_buttons->indexOf(btPrint) + 1, button);
    return button;
}

void TDocumentDialog::AddField(const QString& caption, QWidget* control)
{
    m_fields->addRow(caption, control);
    WatchHotKeys(control);
}

void TDocumentDialog::AddWidgetRow(QWidget* row)
{
    m_fields->addRow(row);
    WatchHotKeys(row);
}

void TDocumentDialog::WatchHotKeys(QWidget* widget)
{
    // Covers the widget and all its descendants, so a composite row gets its inner editors watched
    // as well.
    QList<QWidget*> controls = widget->findChildren<QWidget*>();
    controls.prepend(widget);
    for (QWidget* control : controls) {
        // The editor inside a date picker or a number field takes no texts.
        if (!isTextControl(control) || control->property(HotKeysDecided).toBool()
            || qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
            continue;
        control->setProperty(HotKeysDecided, true);
        control->installEventFilter(this);
        // The combo's line edit receives the key presses, so it is filtered as well; eventFilter
        // maps it back to the combo.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

QLineEdit* TDocumentDialog::MakeLineEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPlainTextEdit* TDocumentDialog::MakeMemo(QWidget* parent, const char* name, int lines, int columns)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    // Tab moves to the next field instead of inserting a tab character.
    memo->setTabChangesFocus(true);
    // The width fits columns average characters, and the height is lines line spacings plus 12
    // pixels: with 16-pixel spacing, 3 lines give 60.
    memo->setMinimumWidth(memo->fontMetrics().averageCharWidth() * columns);
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 12);
    return memo;
}

QComboBox* TDocumentDialog::MakeChoiceList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

QComboBox* TDocumentDialog::MakeSuggestionCombo(QWidget* parent, const char* name, int columns)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    // Typed texts are never added as items; the completer offers matching items in a popup,
    // regardless of letter case.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(15);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo->setMinimumContentsLength(columns);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

QLineEdit* TDocumentDialog::AddLineEdit(const char* name, const QString& caption, bool hotKeys)
{
    QLineEdit* edit = MakeLineEdit(this, name);
    // Setting the flag before AddField makes WatchHotKeys skip the edit when hotKeys is false.
    edit->setProperty(HotKeysDecided, !hotKeys);
    AddField(caption, edit);
    return edit;
}

QPlainTextEdit* TDocumentDialog::AddMemo(const char* name, const QString& caption, int lines)
{
    QPlainTextEdit* memo = MakeMemo(this, name, lines);
    AddField(caption, memo);
    return memo;
}

QComboBox* TDocumentDialog::AddChoiceList(const char* name, const QString& caption, const QStringList& items)
{
    QComboBox* combo = MakeChoiceList(this, name, items);
    AddField(caption, combo);
    return combo;
}

TMyDateTimePicker* TDocumentDialog::AddDatePicker(const char* name, const QString& caption, bool optional)
{
    auto* picker = new TMyDateTimePicker(this);
    picker->setObjectName(QLatin1String(name));
    picker->setShowCheckbox(optional);
    AddField(caption, picker);
    return picker;
}

QComboBox* TDocumentDialog::AddSuggestionCombo(const char* name, const QString& caption)
{
    QComboBox* combo = MakeSuggestionCombo(this, name);
    AddField(caption, combo);
    return combo;
}

void TDocumentDialog::LeaveOutOfHotKeys(QWidget* control)
{
    // Has an effect only before the control passes through WatchHotKeys; an already installed
    // filter stays.
    control->setProperty(HotKeysDecided, true);
}

bool TDocumentDialog::HotKeyDown(QWidget* control, QKeyEvent* event)
{
    // A true result consumes the key press in eventFilter.
    return InsertHotkeyText(control, *event, m_module.Hdbc1);
}

bool TDocumentDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* control = qobject_cast<QWidget*>(watched);
        // An editable combo's own line edit stands for the combo.
        if (auto* combo = qobject_cast<QComboBox*>(control ? control->parentWidget() : nullptr);
            combo && combo->lineEdit() == control)
            control = combo;
        if (control && HotKeyDown(control, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDocumentDialog::showEvent(QShowEvent* event)
{
    // Runs only at the first showing; later showings keep the size, position and focus.
    if (!m_placed) {
        m_placed = true;
        // Wide enough that the window manager need not shorten the caption
        // (the frame's buttons and icon take the rest).
        constexpr int FrameExtras = 150;
        // A title 300 pixels wide gives a minimum width of 450 pixels.
        setMinimumWidth(std::max(minimumWidth(), fontMetrics().horizontalAdvance(windowTitle()) + FrameExtras));
        adjustSize();
        // The fixed size is the layout's natural size at first showing, so later changes to the
        // fields do not resize the dialog.
        setFixedSize(size());
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        StartInFirstField();
    }
    QDialog::showEvent(event);
}

void TDocumentDialog::StartInFirstField()
{
    QList<QWidget*> buttons;
    for (int i = 0; i < m_buttons->count(); ++i)
        if (QWidget* button = m_buttons->itemAt(i)->widget())
            buttons.append(button);
    // A choice is entered at its chosen item, as the Tab key enters it.
    const auto takesFirstFocus = [this](QWidget* w) {
        const auto* radio = qobject_cast<QRadioButton*>(w);
        return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)
            && (!radio || radio->isChecked());
    };
    QWidget* firstField = nullptr;
    QWidget* lastField = nullptr;
    // Walks the focus chain once, ending back at the dialog or at a null link, and skips the
    // buttons.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (buttons.contains(w))
            continue;
        // lastField is the last field reachable by Tab, even a disabled or hidden one, so the
        // buttons follow every field.
        if (w->focusPolicy() & Qt::TabFocus)
            lastField = w;
        if (!firstField && takesFirstFocus(w))
            firstField = w;
    }
    // Without a field that can take focus, the Tab order and focus stay as Qt set them.
    if (!firstField)
        return;
    for (QWidget* button : std::as_const(buttons)) {
        // Chains the buttons, in layout order, after the last field.
        QWidget::setTabOrder(lastField, button);
        lastField = button;
    }
    firstField->setFocus(Qt::TabFocusReason);
}
