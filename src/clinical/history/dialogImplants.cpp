/*
 * Edits a surgery record's implant fields in a modal dialog whose edits are bound to the given
 * data source. Key presses in each edit go through the event filter to InsertHotkeyText with the
 * practice connection. Closing writes every bound value back through its field link before the
 * dialog may close. OpenImplants builds the dialog, fills the type combo with frequent values and
 * runs it.
 */
#include "clinical/history/dialogImplants.h"

#include "core/common/FunkcHotkey.h"
#include "core/common/FunkcLists.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/widgets/TFieldLink.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ImplantsTexts {

const char* const Caption = "Implanti";
const char* const ImplantCaption = "&Implants";
const char* const ComplicationsCaption = "&Komplikācijas";
const char* const TypeCaption = "Implanta &tips";
const char* const CountCaption = "Sk&aits";
const char* const CloseText = "Aizvērt";
constexpr int FrequentTypes = 30;
constexpr int WidthChars = 40;

// Binds a new line edit to one column of the surgery data source and gives it the object name.
QLineEdit* boundEdit(QWidget* parent, TDataSource& surgery, const char* name, const char* column)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    BindField(edit, &surgery, QLatin1String(column));
    return edit;
}

} // namespace ImplantsTexts

TfmImplants::TfmImplants(TDataSource& surgery, THdbc& practice, QWidget* owner)
    : QDialog(owner)
    , m_practice(practice)
{
    setObjectName(QStringLiteral("fmImplants"));
    setWindowTitle(QString::fromUtf8(ImplantsTexts::Caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    DBEdit1 = ImplantsTexts::boundEdit(this, surgery, "DBEdit1", "Implant");
    DBEdit2 = ImplantsTexts::boundEdit(this, surgery, "DBEdit2", "Complications");
    cbImpType = new QComboBox(this);
    cbImpType->setObjectName(QStringLiteral("cbImpType"));
    cbImpType->setEditable(true);
    // NoInsert keeps typed types out of the list. Inline, case-sensitive completion fills in the
    // rest of a matching listed value as the user types.
    cbImpType->setInsertPolicy(QComboBox::NoInsert);
    cbImpType->completer()->setCaseSensitivity(Qt::CaseSensitive);
    cbImpType->completer()->setCompletionMode(QCompleter::InlineCompletion);
    BindField(cbImpType, &surgery, QStringLiteral("Imp_type"));
    DBEdit4 = ImplantsTexts::boundEdit(this, surgery, "DBEdit4", "Imp_count");
    // With WidthChars at 40 and an average character width of 7 pixels, DBEdit1's minimum width is
    // 280 pixels.
    DBEdit1->setMinimumWidth(DBEdit1->fontMetrics().averageCharWidth() * ImplantsTexts::WidthChars);
    form->addRow(QString::fromUtf8(ImplantsTexts::ImplantCaption), DBEdit1);
    form->addRow(QString::fromUtf8(ImplantsTexts::ComplicationsCaption), DBEdit2);
    form->addRow(QString::fromUtf8(ImplantsTexts::TypeCaption), cbImpType);
    form->addRow(QString::fromUtf8(ImplantsTexts::CountCaption), DBEdit4);
    // The combo's own line edit gets the filter because it, not the combo, receives the keys;
    // eventFilter maps it back to the combo.
    for (QWidget* control : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2),
             static_cast<QWidget*>(cbImpType->lineEdit()), static_cast<QWidget*>(DBEdit4)})
        control->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(this);
    btClose = buttons->addButton(QString::fromUtf8(ImplantsTexts::CloseText), QDialogButtonBox::AcceptRole);
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setDefault(true);
    // Close accepts, and accepting goes through the done override, so the bound values are written
    // first.
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void TfmImplants::done(int result)
{
    // A value still in its edit would be lost with the dialog; a text the
    // field cannot take keeps the dialog open with it.
    bool written = true;
    // Once one write fails, && skips RunGuarded for the controls after it. Those later edits are
    // not written, and the dialog stays open.
    for (QWidget* control : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2),
             static_cast<QWidget*>(cbImpType), static_cast<QWidget*>(DBEdit4)}) {
        // Controls without a field link are skipped.
        if (TFieldLink* link = FieldLinkOf(control))
            written = written && RunGuarded([link] { link->UpdateData(); });
    }
    if (written)
        QDialog::done(result);
}

bool TfmImplants::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* control = qobject_cast<QWidget*>(watched);
        if (control == cbImpType->lineEdit())
            control = cbImpType;
        // When InsertHotkeyText reports that it handled the key, returning true stops the key from
        // reaching the control.
        if (control && InsertHotkeyText(control, *static_cast<QKeyEvent*>(event), &m_practice))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OpenImplants(TDataSource& surgery, THdbc& practice, QWidget* owner)
{
    TfmImplants dialog(surgery, practice, owner);
    // The combo is filled after construction and before exec, with FrequentTypes (30) passed as
    // the count for surgery's Imp_type column.
    FillFrequentValues(dialog.cbImpType, QStringLiteral("surgery"), QStringLiteral("Imp_type"),
        ImplantsTexts::FrequentTypes, 0, &practice);
    dialog.exec();
}
