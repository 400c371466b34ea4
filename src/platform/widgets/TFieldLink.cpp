#include "platform/widgets/TFieldLink.h"

#include "platform/db/TField.h"
#include "platform/db/TOEDataSet.h"
#include "platform/text/NumberText.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "platform/widgets/HandlerErrors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace {

const char* const DataFieldProperty = "DataField";

const QString NotADateText = QStringLiteral("\"%1\" nav pareizs datums.");
const QString NotAWholeNumberText = QStringLiteral("\"%1\" nav pareizs vesels skaitlis.");
const QString NotANumberText = QStringLiteral("\"%1\" nav pareizs skaitlis.");

const QString TimeOfDayShown = QStringLiteral(" HH:mm:ss");

// The forms a typed date may take: the program's short date format, a day
// or month also with one digit (1.2.2001 for 01.02.2001), with or without a
// time of day; and the stored form.
QStringList dateTimeForms()
{
    QString date = DisplayDateFormat();
    date.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
    return {date + QStringLiteral(" H:mm:ss"), date + QStringLiteral(" H:mm"), date,
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd")};
}

bool isDateField(const TField& field)
{
    const int id = field.Value().typeId();
    return field.DataType() == ftDateTime || id == QMetaType::QDateTime || id == QMetaType::QDate;
}

} // namespace

EFieldValue::EFieldValue(const QString& message)
    : std::runtime_error(message.toStdString())
    , Message(message)
{
}

TFieldLink::TFieldLink(QWidget* control, const QString& field)
    : QObject(control)
    , m_control(control)
    , m_fieldName(field)
{
    control->setProperty(DataFieldProperty, field);
    watchFocusOf(control);
    // A date shows in the new format at once; a text being typed is kept.
    connect(TDisplayDateFormat::Notifier(), &TDisplayDateFormat::changed, this, [this] {
        if (!m_modified)
            ShowField();
    });
}

void TFieldLink::setDataSource(TDataSource* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &TDataSource::recordChanged, this, &TFieldLink::ShowField);
        connect(source, &TDataSource::stateChanged, this, &TFieldLink::ShowField);
        connect(source, &TDataSource::dataSetChanged, this, &TFieldLink::ShowField);
        connect(source, &TDataSource::fieldChanged, this, &TFieldLink::fieldChanged);
        connect(source, &TDataSource::updateData, this, &TFieldLink::UpdateData);
    }
    ShowField();
}

void TFieldLink::setDataField(const QString& field)
{
    m_fieldName = field;
    m_control->setProperty(DataFieldProperty, field);
    ShowField();
}

TField* TFieldLink::Field() const
{
    const TOEDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    return ds ? ds->FindField(m_fieldName) : nullptr;
}

bool TFieldLink::CanModify() const
{
    const TField* field = Field();
    return !m_readOnly && field && field->DataSet()->Active() && field->DataSet()->CanModify() && !field->ReadOnly
        && !field->Calculated();
}

void TFieldLink::ShowField()
{
    if (m_writing)
        return;
    const QScopedValueRollback showing(m_showing, true);
    const TField* field = Field();
    const TOEDataSet* ds = field ? field->DataSet() : nullptr;
    const bool usable = ds && ds->Active() && (!ds->IsEmpty() || ds->State() == dsInsert);
    display(usable ? field : nullptr);
    m_modified = false;
    showUsable(usable);
}

void TFieldLink::showUsable(bool usable)
{
    if (!usable && m_control->isEnabled()) {
        m_control->setEnabled(false);
        m_disabledByLink = true;
    } else if (usable && m_disabledByLink) {
        m_control->setEnabled(true);
        m_disabledByLink = false;
    }
}

void TFieldLink::fieldChanged(TField* field)
{
    if (field && field->FieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0)
        ShowField();
}

void TFieldLink::ControlChanged()
{
    if (m_showing)
        return;
    if (!CanModify()) {
        // A read-only link or field: the field's value comes back. A
        // control bound to nothing keeps what it was given.
        if (Field())
            ShowField();
        return;
    }
    TOEDataSet* ds = Field()->DataSet();
    bool editing = false;
    {
        const QScopedValueRollback writing(m_writing, true);
        editing = ds->Edit();
    }
    if (!editing) {
        ShowField();
        return;
    }
    m_modified = true;
}

void TFieldLink::OnControlChanged()
{
    RunGuarded([this] { ControlChanged(); });
}

void TFieldLink::UpdateData()
{
    if (!m_modified)
        return;
    TField* field = Field();
    if (!field || !CanModify()) {
        m_modified = false;
        return;
    }
    const QVariant value = controlValue(*field);
    const QScopedValueRollback writing(m_writing, true);
    if (!field->DataSet()->Edit())
        return;
    field->SetValue(value);
    m_modified = false;
}

void TFieldLink::ControlExit()
{
    if (!m_modified)
        return;
    try {
        UpdateData();
    } catch (...) {
        QPointer<QWidget> control = m_control;
        QMetaObject::invokeMethod(
            this,
            [control] {
                if (control)
                    control->setFocus();
            },
            Qt::QueuedConnection);
        throw;
    }
    // The stored form of what was typed (01.02.2001 for 1.2.2001).
    ShowField();
}

void TFieldLink::watchFocusOf(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool TFieldLink::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    // Another window or a popup taking the focus does not leave the control.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // Nor does the focus moving between the parts of one control.
    if (const QWidget* now = QApplication::focusWidget(); now && m_control->isAncestorOf(now))
        return false;
    // No focus left anywhere, or the control hidden: the form is going (the
    // control may be half destroyed) or its page is being switched away.
    // Nobody could correct a value now; it stays pending for the post.
    if (!QApplication::focusWidget() || !m_control->isVisible())
        return false;
    RunGuarded([this] { ControlExit(); });
    return false;
}

QVariant TFieldLink::TextValue(const QString& text, const TField& field)
{
    const QString trimmed = text.trimmed();
    switch (field.DataType()) {
    case ftDateTime: {
        if (trimmed.isEmpty())
            return {};
        for (const QString& form : dateTimeForms()) {
            const QDateTime value = QDateTime::fromString(trimmed, form);
            if (value.isValid())
                return value;
        }
        throw EFieldValue(NotADateText.arg(trimmed));
    }
    case ftInteger:
    case ftSmallint: {
        if (trimmed.isEmpty())
            return {};
        bool ok = false;
        const qint64 value = trimmed.toLongLong(&ok);
        if (!ok)
            throw EFieldValue(NotAWholeNumberText.arg(trimmed));
        return value;
    }
    case ftFloat:
    case ftCurrency: {
        if (trimmed.isEmpty())
            return {};
        const std::optional<double> value = ReadNumberText(trimmed);
        if (!value)
            throw EFieldValue(NotANumberText.arg(trimmed));
        return *value;
    }
    default:
        return text;
    }
}

QString TFieldLink::FieldText(const TField* field)
{
    if (!field || field->IsNull())
        return {};
    if (isDateField(*field)) {
        const QDateTime stamp = field->AsDateTime();
        if (stamp.isValid())
            return stamp.time() == QTime(0, 0) ? stamp.toString(DisplayDateFormat())
                                               : stamp.toString(DisplayDateFormat() + TimeOfDayShown);
    }
    switch (field->DataType()) {
    case ftCurrency:
        return QLocale().toString(field->AsFloat(), 'f', 2);
    case ftFloat:
        return QLocale().toString(field->AsFloat(), 'g', 15);
    default:
        return field->AsString();
    }
}

// ---------------------------------------------------------------- controls

namespace {

// The column's length, but never shorter than a stored text (the file may
// hold longer texts than declared): showing it must not cut it.
int MaxLength(const TField* field, const QString& text)
{
    constexpr int None = 32767;
    if (!field || field->Size <= 0)
        return None;
    return std::max(field->Size, int(text.size()));
}

// A value shown where nobody is typing reads from its start, however long:
// setting a text leaves the cursor, and so the view, at its end.
void ShowFromStart(QLineEdit* edit)
{
    if (edit->isReadOnly() || !edit->hasFocus())
        edit->setCursorPosition(0);
}

// Coming into the field to type, the cursor stands after the value, as it
// did before the value was shown from its start (a click then puts it
// where it points; Tab selects the whole value).
void TypeAfterTheValue(QLineEdit* edit)
{
    if (!edit->isReadOnly())
        edit->setCursorPosition(int(edit->text().size()));
}

class TLineEditLink : public TFieldLink {
public:
    TLineEditLink(QLineEdit* edit, const QString& field)
        : TFieldLink(edit, field)
        , m_edit(edit)
    {
        connect(edit, &QLineEdit::textChanged, this, &TFieldLink::OnControlChanged);
    }

protected:
    void display(const TField* field) override
    {
        const QString text = FieldText(field);
        m_edit->setMaxLength(MaxLength(field, text));
        m_edit->setText(text);
        ShowFromStart(m_edit);
    }
    QVariant controlValue(const TField& field) const override { return TextValue(m_edit->text(), field); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched == m_edit)
            TypeAfterTheValue(m_edit);
        return TFieldLink::eventFilter(watched, event);
    }

private:
    QLineEdit* m_edit;
};

class TMemoLink : public TFieldLink {
public:
    TMemoLink(QPlainTextEdit* memo, const QString& field)
        : TFieldLink(memo, field)
        , m_memo(memo)
    {
        connect(memo, &QPlainTextEdit::textChanged, this, &TFieldLink::OnControlChanged);
    }

protected:
    void display(const TField* field) override { m_memo->setPlainText(FieldText(field)); }
    QVariant controlValue(const TField& field) const override { return TextValue(m_memo->toPlainText(), field); }

private:
    QPlainTextEdit* m_memo;
};

// Editable: the text. A drop-down list: the item index for an integer
// field, else the item's text.
class TComboLink : public TFieldLink {
public:
    TComboLink(QComboBox* combo, const QString& field)
        : TFieldLink(combo, field)
        , m_combo(combo)
    {
        connect(combo, &QComboBox::editTextChanged, this, [this] {
            if (m_combo->isEditable())
                OnControlChanged();
        });
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_combo->isEditable())
                OnControlChanged();
        });
        if (combo->lineEdit())
            watchFocusOf(combo->lineEdit());
    }

protected:
    void display(const TField* field) override
    {
        if (m_combo->isEditable()) {
            const QString text = FieldText(field);
            QLineEdit* edit = m_combo->lineEdit();
            if (edit)
                edit->setMaxLength(MaxLength(field, text));
            m_combo->setEditText(text);
            if (edit)
                ShowFromStart(edit);
            return;
        }
        int index = -1;
        if (field && !field->IsNull())
            index = byIndex(*field) ? field->AsInteger() : m_combo->findText(field->AsString());
        m_combo->setCurrentIndex(index >= 0 && index < m_combo->count() ? index : -1);
    }
    QVariant controlValue(const TField& field) const override
    {
        if (m_combo->isEditable())
            return TextValue(m_combo->currentText(), field);
        const int index = m_combo->currentIndex();
        if (index < 0)
            return {};
        return byIndex(field) ? QVariant(qint64(index)) : QVariant(m_combo->itemText(index));
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The focus only: the combo is asked for its edit no more while it
        // is taken down and its children send their last events.
        if (event->type() == QEvent::FocusIn) {
            if (QLineEdit* edit = m_combo->lineEdit(); edit && watched == edit)
                TypeAfterTheValue(edit);
        }
        return TFieldLink::eventFilter(watched, event);
    }

private:
    static bool byIndex(const TField& field) { return field.DataType() == ftInteger || field.DataType() == ftSmallint; }
    QComboBox* m_combo;
};

class TCheckLink : public TFieldLink {
public:
    TCheckLink(QCheckBox* box, const QString& field)
        : TFieldLink(box, field)
        , m_box(box)
    {
        connect(box, &QCheckBox::toggled, this, &TFieldLink::OnControlChanged);
    }

protected:
    void display(const TField* field) override { m_box->setChecked(field && field->AsBoolean()); }
    QVariant controlValue(const TField&) const override { return m_box->isChecked(); }

private:
    QCheckBox* m_box;
};

} // namespace

TFieldLink* BindField(QWidget* control, TDataSource* source, const QString& field)
{
    if (!control)
        return nullptr;
    TFieldLink* link = nullptr;
    delete FieldLinkOf(control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        link = new TLineEditLink(edit, field);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        link = new TMemoLink(memo, field);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        link = new TComboLink(combo, field);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        link = new TCheckLink(box, field);
    if (link)
        link->setDataSource(source);
    return link;
}

QString BoundField(const QWidget* control)
{
    return control ? control->property(DataFieldProperty).toString() : QString();
}

TFieldLink* FieldLinkOf(const QWidget* control)
{
    return control ? control->findChild<TFieldLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
