/*
 * Builds record panels from editor spec tables and ties them to data. AddEditors makes each
 * control, with its caption and optional command, in a grid of two columns per spec column;
 * ChainTabOrder then orders Tab by grid position, and BindEditor binds pickers, money edits and
 * other controls each in their own way. InstallRecordKeys, run after the controls exist, makes a
 * plain Enter move to the next field. The rest builds template rows, photo slots and page
 * commands; a TPageCommand is enabled only while something is connected to its clicked signal, so
 * an unwired command stays disabled.
 */
#include "mainwindow/pages/PageForms.h"

#include "core/common/FunkcTemplates.h"
#include "mainwindow/pages/MoneyEditLink.h"
#include "platform/widgets/TDBDateTimePicker.h"
#include "platform/widgets/TElidedLabel.h"
#include "platform/widgets/TFieldLink.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Room for a memo: a few lines shown, more scrolled.
constexpr int PageMemoLines = 3;
// Pixels between a caption and its field, beyond the layout's spacing.
constexpr int CaptionGap = 4;
// Marks the amount editors, which bind as money when the login binds them.
const char* const MoneyEditorProperty = "MoneyEditor";

// A record's date, a policy's validity: days, with no time of day. A
// moment, and the parts of a date-time edited by two pickers, keep theirs.
bool IsDateOnly(TEditorKind kind)
{
    return kind == TEditorKind::DateLong || kind == TEditorKind::DateShort || kind == TEditorKind::DateChecked;
}

QWidget* MakePicker(TEditorKind kind, QWidget* parent)
{
    auto* picker = new TDBDateTimePicker(parent);
    // Only the Time kind picks a time; every other kind here, the moments included, uses the date
    // picker.
    picker->setKind(kind == TEditorKind::Time ? dtkTime : dtkDate);
    // Long format for DateLong and MomentChecked, short for the rest.
    const bool written = kind == TEditorKind::DateLong || kind == TEditorKind::MomentChecked;
    picker->setDateFormat(written ? dfLong : dfShort);
    picker->setShowCheckbox(kind == TEditorKind::DateChecked || kind == TEditorKind::MomentChecked);
    picker->setDateOnly(IsDateOnly(kind));
    return picker;
}

QWidget* MakeEditor(const TEditorSpec& spec, QWidget* parent)
{
    QWidget* control = nullptr;
    switch (spec.Kind) {
    case TEditorKind::Edit:
        control = new QLineEdit(parent);
        break;
    case TEditorKind::Money: {
        auto* edit = new QLineEdit(parent);
        // The property, not the widget type, is how BindEditor tells an amount from a plain edit.
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setProperty(MoneyEditorProperty, true);
        control = edit;
        break;
    }
    case TEditorKind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setTabChangesFocus(true);
        // Three lines plus 10 pixels: with a line spacing of 16, the memo is at least 58 pixels
        // high.
        memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * PageMemoLines + 10);
        control = memo;
        break;
    }
    case TEditorKind::Suggest:
    case TEditorKind::Choice: {
        auto* combo = new QComboBox(parent);
        // Suggest lets the user type any text; Choice keeps to the list.
        combo->setEditable(spec.Kind == TEditorKind::Suggest);
        // A typed text is the field's value; it does not join the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        control = combo;
        break;
    }
    case TEditorKind::DateLong:
    case TEditorKind::DateShort:
    case TEditorKind::DateChecked:
    case TEditorKind::MomentChecked:
    case TEditorKind::DateOfTime:
    case TEditorKind::Time:
        control = MakePicker(spec.Kind, parent);
        break;
    case TEditorKind::Check:
        // A check box carries its own caption, so AddEditors gives it no label.
        control = new QCheckBox(QString::fromUtf8(spec.Caption), parent);
        break;
    }
    control->setObjectName(QString::fromLatin1(spec.Name));
    return control;
}

// A label measures its caption as one kerned run but draws it in parts
// round the underlined accelerator letter, unkerned there ("&Telefons" is
// two pixels wider drawn): the caption gets the room its widest line is
// drawn in.
int DrawnCaptionWidth(const QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    int widest = 0;
    for (const QString& line : label->text().split(u'\n')) {
        const qsizetype accelerator = line.indexOf(u'&');
        // With no ampersand, or one as the last character, nothing is underlined: the line is
        // measured whole, ampersand included.
        if (accelerator < 0 || accelerator + 1 >= line.size()) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
            continue;
        }
        // For "&Telefons" the parts "", "T" and "elefons" are measured apart, and 1 pixel is added
        // for ink past the last advance.
        constexpr int InkPastAdvance = 1;
        widest = std::max(widest,
            metrics.horizontalAdvance(line.left(accelerator)) + metrics.horizontalAdvance(line.mid(accelerator + 1, 1))
                + metrics.horizontalAdvance(line.mid(accelerator + 2)) + InkPastAdvance);
    }
    return widest;
}

QWidget* WithButton(const TEditorSpec& spec, QWidget* control, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Reparented into the row; AddEditors still returns the control itself, not the row.
    control->setParent(row);
    layout->addWidget(control, 1);
    auto* button = new TPageCommand(QString::fromUtf8(spec.ButtonText), row);
    button->setObjectName(QString::fromLatin1(spec.Button));
    button->setToolTip(QString::fromUtf8(spec.ButtonHint));
    button->setAutoDefault(false);
    // Click focus only: Tab passes over the button to the next field.
    button->setFocusPolicy(Qt::ClickFocus);
    const int width = button->fontMetrics().horizontalAdvance(button->text()) + 16;
    // Text width plus 16, never under 28 pixels.
    button->setMaximumWidth(std::max(width, 28));
    layout->addWidget(button);
    return row;
}

// The control a key went to: an editable combo's or a picker's own line
// edit stands for the combo or picker.
QWidget* OwnerControl(QWidget* widget)
{
    // Looks at the widget and its direct parent only: if the parent is no picker, combo or spin
    // box, the loop breaks and the widget itself is returned.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<TDBDateTimePicker*>(w))
            return w;
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            // A spin box inside a picker: the picker is the field.
            if (QWidget* parent = w->parentWidget(); parent && qobject_cast<TDBDateTimePicker*>(parent))
                return parent;
            return w;
        }
        if (w != widget)
            break;
    }
    return widget;
}

void FocusNextField(QWidget* from)
{
    QWidget* control = OwnerControl(from);
    for (QWidget* next = control->nextInFocusChain(); next && next != control; next = next->nextInFocusChain()) {
        // Skips the control's own children, such as a combo's line edit, and widgets that hand
        // their focus to a proxy.
        if (control->isAncestorOf(next) || next->focusProxy())
            continue;
        // The next widget that Tab could reach, enabled and visible in the window; if the chain
        // comes back round to the control, the loop ends without a move.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(control->window())) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Esc is left to the editor (a line edit or combo may undo its own typing):
// a row's changes are dropped only by the navigator's cancel, and leaving
// the page or the window asks first.
class TRecordKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A memo keeps Enter for new lines, and an Enter with modifiers also passes through.
        if (enter && key->modifiers() == Qt::NoModifier && !qobject_cast<QPlainTextEdit*>(widget)) {
            // With a combo's list open, Enter goes on to pick the item.
            if (auto* combo = qobject_cast<QComboBox*>(OwnerControl(widget)); combo && combo->view()->isVisible())
                return false;
            FocusNextField(widget);
            // Consumed, so the editor never sees the Enter.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QList<QWidget*> AddEditors(QGridLayout* grid, QWidget* parent, std::span<const TEditorSpec> specs)
{
    QList<QWidget*> controls;
    for (const TEditorSpec& spec : specs) {
        QWidget* control = MakeEditor(spec, parent);
        // A spec whose Button name is not empty gets the control and its command in one row
        // widget.
        QWidget* cell = *spec.Button ? WithButton(spec, control, parent) : control;
        // Each spec column is two grid columns, caption then field: spec column 1 puts the caption
        // in grid column 2 and the field in 3.
        const int column = 2 * spec.Column;
        if (spec.Kind != TEditorKind::Check) {
            auto* label = new QLabel(QString::fromUtf8(spec.Caption), parent);
            label->setObjectName(QStringLiteral("lb") + control->objectName());
            label->setBuddy(control);
            label->setAlignment(
                spec.Kind == TEditorKind::Memo ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
            // The longest caption of a column keeps clear of its field.
            label->setContentsMargins(0, 0, CaptionGap, 0);
            // At least the drawn width plus the gap, so a caption with an accelerator is not cut.
            label->setMinimumWidth(std::max(label->minimumSizeHint().width(), DrawnCaptionWidth(label) + CaptionGap));
            grid->addWidget(label, spec.Row, column);
        }
        // A span of 1 covers one grid column; a span of 2 covers three, the field column plus the
        // next spec column's caption and field. The laboratory memo at column 0 with span 2 fills
        // grid columns 1 to 3.
        grid->addWidget(cell, spec.Row, column + 1, 1, 2 * spec.Span - 1);
        controls.append(control);
    }
    return controls;
}

namespace {

// The widgets of a layout item that take the focus by Tab, in their order.
void AddFocusable(QLayoutItem* item, QList<QWidget*>& chain)
{
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            AddFocusable(layout->itemAt(i), chain);
        return;
    }
    QWidget* widget = item->widget();
    if (!widget)
        return;
    // A focusable widget is taken itself. Otherwise its direct children are searched; for a button
    // row this finds the control, since the button has click focus only.
    if (widget->focusPolicy() & Qt::TabFocus) {
        chain.append(widget);
        return;
    }
    // A control with its command beside it.
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() & Qt::TabFocus)
            chain.append(child);
    }
}

} // namespace

void ChainTabOrder(QGridLayout* grid)
{
    struct Placed {
        int row;
        int column;
        QLayoutItem* item;
    };
    QList<Placed> items;
    for (int i = 0; i < grid->count(); ++i) {
        // Only the top-left cell of each item decides its place in the order.
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        items.append({row, column, grid->itemAt(i)});
    }
    // Stable, so items placed in the same cell keep the order they were added in.
    std::stable_sort(items.begin(), items.end(),
        [](const Placed& a, const Placed& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
    QList<QWidget*> chain;
    for (const Placed& placed : std::as_const(items))
        AddFocusable(placed.item, chain);
    // Each pair is linked in turn, so the chain follows rows, then columns.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void BindEditor(QWidget* control, TDataSource* source, const QString& field)
{
    // A picker binds to its source and field itself, without a field link.
    if (auto* picker = qobject_cast<TDBDateTimePicker*>(control)) {
        picker->setDataSource(source);
        picker->setDataField(field);
        return;
    }
    // Set by MakeEditor for the Money kind.
    if (control->property(MoneyEditorProperty).toBool()) {
        BindMoneyField(qobject_cast<QLineEdit*>(control), source, field);
        return;
    }
    BindField(control, source, field);
}

void SetSuggestions(QComboBox* combo, const QStringList& items)
{
    const QString text = combo->currentText();
    // The text stays, and so does where it is read from.
    const int cursor = combo->lineEdit() ? combo->lineEdit()->cursorPosition() : 0;
    // No change signal leaves the combo while the list is rebuilt and the text put back.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    // An editable combo gets its text and cursor back; a fixed one selects the exact match, or no
    // item (index -1) if the text is not in the new list.
    if (combo->isEditable()) {
        combo->setEditText(text);
        combo->lineEdit()->setCursorPosition(cursor);
    } else
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
}

void InstallRecordKeys(QWidget* panel)
{
    // The filter is a child of the panel and goes with it.
    auto* keys = new TRecordKeys(panel);
    // Only the children present now get the filter; editors added later do not.
    const QList<QWidget*> widgets = panel->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)
            || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
            || qobject_cast<QCheckBox*>(widget))
            widget->installEventFilter(keys);
    }
}

bool TPageCommand::Connected() const
{
    // Looked up once, on the first call.
    static const QMetaMethod clicked = QMetaMethod::fromSignal(&QAbstractButton::clicked);
    return isSignalConnected(clicked);
}

TTemplateRow AddTemplateRow(QGridLayout* grid, int row, QWidget* parent, const TTemplateNames& names)
{
    TTemplateRow templates;
    auto* caption = new QLabel(QStringLiteral("&Paraugs"), parent);
    templates.Names = new QComboBox(parent);
    templates.Names->setObjectName(QString::fromLatin1(names.Combo));
    templates.Names->setMinimumContentsLength(20);
    caption->setBuddy(templates.Names);
    templates.Get = MakeCommand(parent, names.Get, "Ielasīt", names.GetHint);
    templates.Add = MakeCommand(parent, names.Add, "Jauns", "Izveidot jaunu paraugu");
    templates.Delete = MakeCommand(parent, names.Delete, "Dzēst", "Dzēst paraugu");
    auto* line = new QHBoxLayout;
    line->addWidget(templates.Names, 1);
    for (TPageCommand* command : {templates.Get, templates.Add, templates.Delete})
        line->addWidget(command);
    // Caption in column 0; the combo and its three commands span columns 1 to 3.
    grid->addWidget(caption, row, 0);
    grid->addLayout(line, row, 1, 1, 3);
    return templates;
}

void RefreshTemplateRow(const TTemplateRow& row, const QString& kind, THdbc* hdbc)
{
    FillTemplateNames(row.Names, kind, hdbc);
    // Reading and deleting need a template to act on; a new one can always be made.
    const bool any = row.Names->count() > 0;
    EnableCommand(row.Get, any);
    EnableCommand(row.Delete, any);
    EnableCommand(row.Add);
}

QWidget* MakePhotoSlots(QWidget* parent, char page, TPhotoLabels& labels)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pnPhoto%1").arg(QLatin1Char(page)));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    for (int n = 1; n <= PhotoSlotCount; ++n) {
        auto* caption = new QLabel(QStringLiteral("Foto %1").arg(n), box);
        // A long file name is cut to the room the page gives it.
        auto* slot = new TElidedLabel(QStringLiteral("Nav"), box);
        slot->setObjectName(QStringLiteral("lb%1Photo%2").arg(QLatin1Char(page)).arg(n));
        QFont underlined = slot->font();
        underlined.setUnderline(true);
        slot->setFont(underlined);
        slot->setEnabled(false);
        labels[size_t(n - 1)] = slot;
        // Two columns of four slots.
        const int row = (n - 1) % 4;
        const int column = (n - 1) / 4 * 2;
        grid->addWidget(caption, row, column);
        grid->addWidget(slot, row, column + 1);
    }
    // The file-name columns take the spare width; the captions keep theirs.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

void EnableRecordControls(const TPhotoLabels& photos, QWidget* date, std::initializer_list<QAbstractButton*> commands,
    bool on)
{
    // Switching off also puts every slot's text back to "Nav".
    for (QLabel* slot : photos) {
        slot->setEnabled(on);
        if (!on)
            slot->setText(QStringLiteral("Nav"));
    }
    date->setEnabled(on);
    for (QAbstractButton* command : commands)
        EnableCommand(command, on);
}

TPageCommand* MakeCommand(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* command = new TPageCommand(QString::fromUtf8(text), parent);
    command->setObjectName(QString::fromLatin1(name));
    command->setToolTip(QString::fromUtf8(hint));
    command->setAutoDefault(false);
    // Starts disabled; EnableCommand turns it on once its click is connected.
    command->setEnabled(false);
    return command;
}

bool CommandConnected(const QAbstractButton* button)
{
    const auto* command = qobject_cast<const TPageCommand*>(button);
    // A null button counts as unconnected and a plain button always as connected; a TPageCommand
    // counts only while its clicked signal has a receiver.
    return button && (!command || command->Connected());
}

void EnableCommand(QAbstractButton* button, bool on)
{
    // Null is ignored; on is honoured only for a connected command.
    if (button)
        button->setEnabled(on && CommandConnected(button));
}
