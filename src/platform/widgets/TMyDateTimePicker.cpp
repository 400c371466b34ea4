/*
 * Keeps one date-time value in m_value and shows it through a QDateTimeEdit, with an optional
 * check box in front. Each program-side setter writes m_value first and then pushes it into the
 * editor through showValue under m_syncing, so whatever the editor emits meanwhile is ignored by
 * editorChanged. A user edit goes the other way: editorChanged takes only the date or only the
 * time part, by m_kind, into m_value. Value changes and check box toggles end in Change(), which
 * runs OnChange and then emits changed().
 */
#include "platform/widgets/TMyDateTimePicker.h"

#include "platform/text/LatvianLocale.h"

#include "platform/widgets/DisplayDateFormat.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

const QString LongDateFormat = QStringLiteral("yyyy. 'gada' d. MMMM");
const QString TimeFormat = QStringLiteral("HH:mm:ss");

} // namespace

TMyDateTimePicker::TMyDateTimePicker(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QDateTimeEdit(this))
    , m_check(new QCheckBox(this))
    , m_value(QDateTime::currentDateTime())
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);
    m_check->setObjectName(QStringLiteral("cbChecked"));
    m_check->setChecked(true);
    m_check->hide();
    // Month names of the long format are Latvian on every machine.
    m_edit->setLocale(LatvianLocale());
    m_edit->setTimeSpec(Qt::LocalTime);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    applyFormat();
    showValue();
    if (auto* text = m_edit->findChild<QLineEdit*>())
        text->installEventFilter(this);
    connect(TDisplayDateFormat::Notifier(), &TDisplayDateFormat::changed, this, &TMyDateTimePicker::applyFormat);
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, &TMyDateTimePicker::editorChanged);
    connect(m_check, &QCheckBox::toggled, this, &TMyDateTimePicker::checkToggled);
}

void TMyDateTimePicker::setKind(TDateTimeKind kind)
{
    m_kind = kind;
    applyFormat();
}

void TMyDateTimePicker::setDateFormat(TDTDateFormat format)
{
    m_dateFormat = format;
    applyFormat();
}

void TMyDateTimePicker::setFormat(const QString& format)
{
    m_format = format;
    applyFormat();
}

void TMyDateTimePicker::applyFormat()
{
    // Whatever the editor emits while its format changes is not taken as a user edit.
    const QScopedValueRollback syncing(m_syncing, true);
    QString format = m_format;
    // An explicit m_format always wins; otherwise a time picker shows HH:mm:ss and a date picker
    // the long or the program's short date format.
    if (m_kind == dtkTime)
        format = format.isEmpty() ? TimeFormat : format;
    else if (format.isEmpty())
        format = m_dateFormat == dfLong ? LongDateFormat : DisplayDateFormat();
    m_edit->setDisplayFormat(format);
    m_edit->setCalendarPopup(m_kind == dtkDate);
    // The value is set again so the editor shows it in the new format.
    showValue();
}

void TMyDateTimePicker::setShowCheckbox(bool show)
{
    m_showCheckbox = show;
    m_check->setVisible(show);
    // The editor is disabled only while the box is shown and unticked; hiding the box makes it
    // editable whatever m_checked holds.
    m_edit->setEnabled(!show || m_checked);
}

void TMyDateTimePicker::setChecked(bool checked)
{
    m_check->setChecked(checked); // runs checkToggled when it changes
}

void TMyDateTimePicker::checkToggled(bool checked)
{
    // m_checked mirrors the box, so a toggle to the state already held raises no Change.
    if (m_checked == checked)
        return;
    m_checked = checked;
    m_edit->setEnabled(!m_showCheckbox || checked);
    Change();
}

void TMyDateTimePicker::setDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return;
    // A date before the minimum moves up to it and keeps its time: with minimum 2001-02-01,
    // 2001-01-15 10:30 becomes 2001-02-01 10:30.
    const QDateTime accepted
        = m_minDate.isValid() && value.date() < m_minDate ? QDateTime(m_minDate, value.time()) : value;
    if (accepted == m_value)
        return;
    m_value = accepted;
    showValue();
    Change();
}

void TMyDateTimePicker::setMinDate(const QDate& date)
{
    m_minDate = date;
    {
        // The editor may move its shown value to fit the new minimum; m_syncing keeps that from
        // reaching m_value.
        const QScopedValueRollback syncing(m_syncing, true);
        if (date.isValid())
            m_edit->setMinimumDate(date);
        else
            m_edit->clearMinimumDate();
    }
    // Through setDate the value moves up and raises Change; otherwise the editor is only brought
    // back in line with m_value.
    if (date.isValid() && m_value.date() < date)
        setDate(date);
    else
        showValue();
}

void TMyDateTimePicker::showValue()
{
    const QScopedValueRollback syncing(m_syncing, true);
    m_edit->setDateTime(m_value);
}

void TMyDateTimePicker::editorChanged(const QDateTime& shown)
{
    if (m_syncing)
        return;
    // Only the part the picker edits changes; the other part stays.
    const QDateTime value
        = m_kind == dtkDate ? QDateTime(shown.date(), m_value.time()) : QDateTime(m_value.date(), shown.time());
    if (value == m_value)
        return;
    m_value = value;
    Change();
}

bool TMyDateTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    // A full part with the cursor in it takes no more digits: the click
    // selects the part instead, once the editor has placed its cursor.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* text = static_cast<QLineEdit*>(watched);
        // Run on a zero timer so the editor has placed its cursor from the click; a click that
        // left text selected is not overridden.
        QTimer::singleShot(0, this, [this, text] {
            if (!text->hasSelectedText() && m_edit->hasFocus())
                m_edit->setSelectedSection(m_edit->currentSection());
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TMyDateTimePicker::Change()
{
    // OnChange, when set, runs before the signal.
    if (OnChange)
        OnChange(this);
    emit changed();
}
