#pragma once

// Binding of ordinary Qt controls to one field of a data source.
//
//   TFieldLink* BindField(QWidget* control, TDataSource* source, const QString& field);
//       Binds QLineEdit, QPlainTextEdit (memo), QComboBox (editable: the
//       text; not editable: the item index for an integer field, else the
//       item text) or QCheckBox (boolean). The link is a child of the control
//       (it goes with it); binding again replaces the earlier link. Sets the
//       control's dynamic property "DataField" to the field name. Returns
//       nullptr for a control of another kind.
//   QString BoundField(const QWidget* control);   // "DataField", or empty
//   TFieldLink* FieldLinkOf(const QWidget* control);
//
// Behaviour: the control shows the current record's field (after every
// scroll, edit, cancel, post and refresh); it is empty and disabled while the
// data set is closed or has no rows (and is not inserting). A change by the
// user (or by code, as a hot-key insertion) puts the data set into edit mode
// (an insert stays an insert) and marks the link modified; the value is
// written into the field when the data set asks for it before a post
// (`updateData`) and when the control loses the focus. Showing the field
// never starts an edit; a line edit (or a combo's) shows a value from its
// start unless the user is typing in it. A QLineEdit takes the length of a
// text column as its maximum length. A read-only link (`setReadOnly(true)`) shows the field but
// changes nothing: a user change is taken back.
//
// A text that is no valid date or number for its field throws
// `EFieldValue` from the write; the control keeps the text (and the focus,
// when the write came from leaving it).
//
// Other controls (the date-time picker) derive from TFieldLink and give the
// three control hooks.

#include "platform/db/TDataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <stdexcept>

class QWidget;
class TField;

// A value typed into a bound control that its field cannot take.
class EFieldValue : public std::runtime_error {
public:
    explicit EFieldValue(const QString& message);
    QString Message;
};

class TFieldLink : public QObject {
    Q_OBJECT
public:
    // Not yet attached: the creator calls setDataSource (the control hooks
    // of a derived link exist only after construction).
    TFieldLink(QWidget* control, const QString& field);

    QWidget* Control() const { return m_control; }
    TDataSource* DataSource() const { return m_source; }
    void setDataSource(TDataSource* source);
    QString DataField() const { return m_fieldName; }
    void setDataField(const QString& field);
    // The bound field of the data set now; nullptr when there is none.
    TField* Field() const;

    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Whether the link may change the field now (not read-only, the data set
    // editable and the field neither the key nor calculated).
    bool CanModify() const;

    // The control holds a change not yet written into the field.
    bool Modified() const { return m_modified; }
    bool ShowingField() const { return m_showing; }
    bool WritingField() const { return m_writing; }

    // Copies the field into the control (DataChange).
    void ShowField();
    // Writes the control's value into the field when it was changed (the
    // data set asks before a post; leaving the control does it too).
    void UpdateData();
    // The control's value changed: starts the edit (called by the control
    // hooks; a derived control calls it from its own change notice).
    void ControlChanged();
    // The same as the control's change hook: an edit that cannot start is
    // reported to the user here, not thrown back into the control's code.
    void OnControlChanged();
    // Leaving the control: writes a pending change; when that fails the
    // focus goes back to the control and the error goes on to the caller.
    void ControlExit();

    // A control's text as the value of a field: empty text is NULL for
    // dates and numbers; dates in the display date format (time optional),
    // numbers as ReadNumberText reads them; throws EFieldValue otherwise.
    static QVariant TextValue(const QString& text, const TField& field);
    // A field's value as a control shows it: dates in the display date
    // format (with the time of day when it has one), numbers in the
    // program's number format; empty for NULL or no field.
    static QString FieldText(const TField* field);

protected:
    // Shows a field's value; a null field or none (nullptr) shows empty.
    virtual void display(const TField* field) = 0;
    // The value to store (a null QVariant for NULL); throws EFieldValue.
    virtual QVariant controlValue(const TField& field) const = 0;
    // Shows whether the field can be used now; by default enables the
    // control (only undoing what the link itself disabled).
    virtual void showUsable(bool usable);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void watchFocusOf(QWidget* widget);

private:
    void fieldChanged(TField* field);

    QWidget* m_control;
    QPointer<TDataSource> m_source;
    QString m_fieldName;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_showing = false;
    bool m_writing = false;
    bool m_disabledByLink = false;
};

TFieldLink* BindField(QWidget* control, TDataSource* source, const QString& field);
QString BoundField(const QWidget* control);
TFieldLink* FieldLinkOf(const QWidget* control);
