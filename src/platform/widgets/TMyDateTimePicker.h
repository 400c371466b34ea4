#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDateTimeEdit;

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };

// A date-time picker: one date-time value, of which the user edits the
// date part (Kind dtkDate, with a drop-down calendar) or the time part
// (dtkTime); the other part stays. ShowCheckbox adds a check box in front
// (Checked); while it is unticked the value cannot be edited.
//
// Every change of the value or of the check box, by the user or by the
// program, runs Change(), which raises OnChange and changed().
//
// A click on the day, the month or the year selects that part, so digits
// typed next replace it.
class TMyDateTimePicker : public QWidget {
    Q_OBJECT
public:
    explicit TMyDateTimePicker(QWidget* parent = nullptr);

    TDateTimeKind Kind() const { return m_kind; }
    void setKind(TDateTimeKind kind);
    TDTDateFormat DateFormat() const { return m_dateFormat; }
    void setDateFormat(TDTDateFormat format);
    // A display format of the program's own (Qt letters, "dd.MM.yyyy");
    // empty: by Kind and DateFormat (the short one is the program's
    // display date format, followed at once when it changes).
    QString Format() const { return m_format; }
    void setFormat(const QString& format);

    bool ShowCheckbox() const { return m_showCheckbox; }
    void setShowCheckbox(bool show);
    bool Checked() const { return m_checked; }
    void setChecked(bool checked);

    QDateTime DateTime() const { return m_value; }
    void setDateTime(const QDateTime& value);
    QDate Date() const { return m_value.date(); }
    void setDate(const QDate& date) { setDateTime(QDateTime(date, m_value.time())); }
    QTime Time() const { return m_value.time(); }
    void setTime(const QTime& time) { setDateTime(QDateTime(m_value.date(), time)); }

    // The earliest date the picker accepts (none: invalid); a value before
    // it moves up to it.
    QDate MinDate() const { return m_minDate; }
    void setMinDate(const QDate& date);

    std::function<void(TMyDateTimePicker*)> OnChange;

    // The parts, for tests and for the form's tab order.
    QDateTimeEdit* Editor() const { return m_edit; }
    QCheckBox* CheckBox() const { return m_check; }

signals:
    void changed();

protected:
    virtual void Change();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFormat();
    void showValue();
    void editorChanged(const QDateTime& shown);
    void checkToggled(bool checked);

    QDateTimeEdit* m_edit;
    QCheckBox* m_check;
    QDateTime m_value;
    QDate m_minDate;
    TDateTimeKind m_kind = dtkDate;
    TDTDateFormat m_dateFormat = dfShort;
    QString m_format;
    bool m_showCheckbox = false;
    bool m_checked = true;
    bool m_syncing = false;
};
