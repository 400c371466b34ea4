/*
 * Binds a date-time picker to a field through a TFieldLink subclass. The link calls showField to
 * put the field's value in the picker and fieldValue to read it back. Change tells the link of
 * each change before the OnChanging hook and the base class's handling.
 */
#include "platform/widgets/TDBDateTimePicker.h"

#include "platform/db/TField.h"
#include "platform/db/TOEDataSet.h"

#include <QCheckBox>
#include <QDateTimeEdit>

class TPickerLink : public TFieldLink {
public:
    explicit TPickerLink(TDBDateTimePicker* picker)
        : TFieldLink(picker, QString())
        , m_picker(picker)
    {
        // The focus sits in the picker's parts.
        watchFocusOf(picker->Editor());
        watchFocusOf(picker->CheckBox());
    }

protected:
    void display(const TField* field) override { m_picker->showField(field); }
    QVariant controlValue(const TField&) const override { return m_picker->fieldValue(); }
    // The picker decides its enabled state from the value it shows.
    void showUsable(bool) override { }

private:
    TDBDateTimePicker* m_picker;
};

TDBDateTimePicker::TDBDateTimePicker(QWidget* parent)
    : TMyDateTimePicker(parent)
    , m_link(new TPickerLink(this))
{
}

void TDBDateTimePicker::showField(const TField* field)
{
    if (!field || field->IsNull()) {
        const QTime now = QTime::currentTime();
        // The current time keeps its seconds but drops milliseconds.
        setDateTime(QDateTime(QDate::currentDate(), QTime(now.hour(), now.minute(), now.second())));
        if (ShowCheckbox()) {
            setChecked(false);
        } else {
            // With no field the state counts as inactive, so a picker without a check box is
            // disabled.
            const TDataSetState state = field ? field->DataSet()->State() : dsInactive;
            setEnabled(state == dsEdit || state == dsInsert);
        }
        return;
    }
    setDateTime(field->AsDateTime());
    setEnabled(true);
    if (ShowCheckbox())
        setChecked(true);
}

QVariant TDBDateTimePicker::fieldValue() const
{
    // An unticked check box gives an invalid QVariant, which stands for NULL.
    if (ShowCheckbox() && !Checked())
        return {};
    if (m_dateOnly)
        return QDateTime(Date(), QTime(0, 0));
    return DateTime();
}

void TDBDateTimePicker::Change()
{
    m_link->ControlChanged(); // does nothing while the field is shown
    if (OnChanging)
        OnChanging(this);
    TMyDateTimePicker::Change();
}
