/*
 * The dialog that adds or edits one reference source. The caller tells the modes apart by the
 * window title and sets OldName when editing. Button1Click trims all three fields, checks the
 * lengths against RefSrcTable's widths and checks the name against the grouped table before
 * accepting. Any refusal shows an error and moves focus to the field at fault. Key presses in the
 * three fields go through eventFilter to InsertHotkeyText.
 */
#include "clinical/letters/dialogRefSrc.h"

#include "clinical/common/SectionTable.h"
#include "clinical/letters/RefSrcTable.h"
#include "core/common/DialogButtons.h"
#include "core/common/FunkcHotkey.h"
#include "platform/widgets/AppMessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogRefSrcTexts {
const char* const Caption = "Uzziņu avots";
const char* const NameCaption = "&Vārds";
const char* const EmailCaption = "&E-pasts";
const char* const AddressCaption = "&Adrese";
const char* const EmptyName = "Tukšs lauks 'Vārds'.";
const char* const NameTaken = "Šis uzziņas avots vai grupa jau eksistē.";
const char* const NameTooLong = "Uzziņu avota vārds nedrīkst būt garāks par %1 zīmēm.";
const char* const EmailTooLong = "E-pasta adrese nedrīkst būt garāka par %1 zīmēm.";
} // namespace DialogRefSrcTexts

// Button1Click compares the window title with EditCaption, so the caller must set the title to
// exactly this text to get edit mode.
const QString TfmDialogRefSrc::AddCaption = QStringLiteral("Pievienot Uzziņu avotu");
const QString TfmDialogRefSrc::EditCaption = QStringLiteral("Rediģēt Uzziņu avotu");

TfmDialogRefSrc::TfmDialogRefSrc(THdbc& practice, QWidget* parent)
    : QDialog(parent)
    , m_practice(practice)
{
    using namespace DialogRefSrcTexts;
    setObjectName(QStringLiteral("fmDialogRefSrc"));
    setWindowTitle(QString::fromUtf8(Caption));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tab moves focus instead of inserting a tab into the address.
    Memo1->setTabChangesFocus(true);
    Edit1->setMinimumWidth(320);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(NameCaption), Edit1);
    form->addRow(QString::fromUtf8(EmailCaption), Edit2);
    form->addRow(QString::fromUtf8(AddressCaption), Memo1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(
        MakeOkCancelButtons(this, QStringLiteral("Button1"), QStringLiteral("Button2"), Button1, Button2));
    connect(Button1, &QPushButton::clicked, this, &TfmDialogRefSrc::Button1Click);
    // The filter is installed on each field, so hotkeys work in whichever of them has the focus.
    for (QWidget* field : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Memo1)})
        field->installEventFilter(this);
}

QString TfmDialogRefSrc::SourceName() const
{
    return Edit1->text();
}

QString TfmDialogRefSrc::Email() const
{
    return Edit2->text();
}

QString TfmDialogRefSrc::Address() const
{
    return Memo1->toPlainText();
}

void TfmDialogRefSrc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the name field each time the dialog is shown, after the base class has
    // finished showing it.
    FormShow();
}

void TfmDialogRefSrc::FormShow()
{
    Edit1->setFocus();
}

void TfmDialogRefSrc::refuse(const QString& message, QWidget* focus)
{
    AppMessageBox::error(message, this);
    // A refusal only reports and moves focus. The dialog stays open, because the caller returns
    // without accepting.
    focus->setFocus();
}

void TfmDialogRefSrc::Button1Click()
{
    using namespace DialogRefSrcTexts;
    // The trimmed values are written back into the fields, so SourceName, Email and Address return
    // them after accept.
    Edit1->setText(Edit1->text().trimmed());
    Edit2->setText(Edit2->text().trimmed());
    Memo1->setPlainText(Memo1->toPlainText().trimmed());
    const QString name = Edit1->text();
    if (name.isEmpty())
        return refuse(QString::fromUtf8(EmptyName), Edit1);
    // The length is counted after trimming, in QString characters. For example, 31 characters are
    // refused with the limit of 30.
    if (name.size() > RefSrcTable::NameWidth)
        return refuse(QString::fromUtf8(NameTooLong).arg(RefSrcTable::NameWidth), Edit1);
    if (Edit2->text().size() > RefSrcTable::EmailWidth)
        return refuse(QString::fromUtf8(EmailTooLong).arg(RefSrcTable::EmailWidth), Edit2);
    // The source keeps its own name, also with its letters' case changed.
    const bool editing = windowTitle() == EditCaption;
    // For example, editing "Clinic" into "CLINIC" is accepted without the existence check. A new
    // name that differs in more than case goes on to the check below.
    if (editing && name.compare(OldName, Qt::CaseInsensitive) == 0) {
        accept();
        return;
    }
    // The check runs over the grouped table, which holds groups as well as sources, so a group's
    // name is refused too.
    if (TGroupedTable(RefSrcTable::Table, &m_practice).NameExists(name))
        return refuse(QString::fromUtf8(NameTaken), Edit1);
    accept();
}

bool TfmDialogRefSrc::HotKeyDown(QWidget* control, QKeyEvent* event)
{
    // The result is true when InsertHotkeyText consumed the key.
    return InsertHotkeyText(control, *event, &m_practice);
}

bool TfmDialogRefSrc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key that HotKeyDown handled is swallowed so the field does not also receive it. All
        // other events go to the base filter.
        if (auto* control = qobject_cast<QWidget*>(watched);
            control && HotKeyDown(control, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
