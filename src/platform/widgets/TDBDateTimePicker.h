#pragma once

// The date-time picker bound to one field of a data source.
//
//   TDBDateTimePicker picker;
//   picker.setDataSource(dataSource);          // DataSource
//   picker.setDataField("Realdat");            // DataField
//   picker.setShowCheckbox(true);              // NULL = unticked
//   picker.setReadOnly(false);                 // ReadOnly
//   picker.OnChanging = [](TDBDateTimePicker*) { ... };
//
// Showing the field: no field bound, or NULL: today's date with the current
// time of day, the check box unticked; without a check box the picker is
// then enabled only while the data set edits or inserts. A value: shown,
// the picker enabled, the box ticked. A user change puts the data set into
// edit mode at once (unless read-only); the value reaches the field when the
// picker loses the focus or the data set posts: NULL when the box is
// unticked, else the whole date-time value, whatever Kind edits, so two
// pickers (date and time) on one field keep each other's part; a DateOnly
// picker writes the date at 00:00. OnChanging
// runs on every change of the value (shown or typed), before OnChange.

#include "platform/widgets/TFieldLink.h"
#include "platform/widgets/TMyDateTimePicker.h"

class TDBDateTimePicker : public TMyDateTimePicker {
    Q_OBJECT
public:
    explicit TDBDateTimePicker(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_link->DataSource(); }
    void setDataSource(TDataSource* source) { m_link->setDataSource(source); }
    QString DataField() const { return m_link->DataField(); }
    void setDataField(const QString& field) { m_link->setDataField(field); }
    bool ReadOnly() const { return m_link->ReadOnly(); }
    void setReadOnly(bool readOnly) { m_link->setReadOnly(readOnly); }
    // The field holds a date alone: it is written at 00:00, whatever time
    // of day the picker carries. Off for a date picker whose field keeps a
    // time as well (edited by a second, time picker).
    bool DateOnly() const { return m_dateOnly; }
    void setDateOnly(bool dateOnly) { m_dateOnly = dateOnly; }

    TFieldLink* FieldLink() const { return m_link; }
    bool ShowingField() const { return m_link->ShowingField(); }
    bool WritingField() const { return m_link->WritingField(); }

    std::function<void(TDBDateTimePicker*)> OnChanging;

protected:
    void Change() override;

private:
    friend class TPickerLink;
    void showField(const TField* field);
    QVariant fieldValue() const;

    TFieldLink* m_link;
    bool m_dateOnly = false;
};
