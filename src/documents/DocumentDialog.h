#pragma once

#include "core/data/datamodOpeners.h"
#include "core/print/repfunkc.h"
#include "platform/db/TRecordEdit.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TMyDateTimePicker;
class TDM1;
class THdbc;
class TOEDataSet;

// What one document of the family varies: everything else about its dialog
// is the shared behaviour of TDocumentDialog.
struct TDocumentDescriptor {
    const char* FormName;                  // the dialog's objectName ("fmNosuut")
    const char* Caption;                   // the window title (UTF-8)
    std::optional<TRecordDialog> Document; // whose data set it fills; none: print only
    const char* Table;                     // the table the running number is counted in
    const char* NumberColumn;              // the per-patient running number; null: none
    const char* DateColumn;                // set to today on saving when empty; null: none
    bool SaveAsNew;                        // has "Saglabāt jau&nu" (closes with Yes)
    const char* CancelText;                // "Atcelt" or "Aizvērt" (UTF-8)
    bool* ActiveFlag;                      // kept true while such a dialog exists; may be null
};

// Why the dialog's input cannot be printed or saved: a Latvian message that
// names the field, and the field, which gets the focus. No message: it can.
struct TInputRefusal {
    QString Message;
    QWidget* Field = nullptr;
};

// The modal dialog of one official document. The data module's openers
// hand it the module and open it on the document's data set (a new row in
// insert state, or the current row); it fills its controls there, prints
// or previews the form from the controls as they stand, and writes the row
// when it closes with "&Saglabāt" (OK) or "Saglabāt jau&nu" (Yes; a copy as
// a new row). Cancel, Esc or closing the window writes nothing.
//
// A document dialog derives from it, adds its controls with AddField /
// AddSuggestionCombo (text controls get the hot-key texts), fills its lists
// and, when !IsNew, copies the row into the controls; it implements
// WriteFields (the row's own columns) and PrintDocument (usually one
// DocumentPrintFlow call with its report form). A document whose input can
// be refused implements CheckInput: a refusal is shown, the dialog stays
// open with everything typed, and nothing is printed or saved.
class TDocumentDialog : public QDialog {
    Q_OBJECT
public:
    TDocumentDialog(TDM1& module, const TDocumentDescriptor& descriptor, bool isNew, QWidget* owner);
    ~TDocumentDialog() override;

    const TDocumentDescriptor& Descriptor() const { return m_descriptor; }
    // Opened for a new row (true) or on the current row (false).
    const bool IsNew;

    QPushButton* btSave = nullptr;
    QPushButton* btPrint = nullptr; // the default button: Enter prints
    QPushButton* btPreview = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btSaveNew = nullptr; // only where the document has it

    // The document's data set (null for a print-only document).
    TOEDataSet* DataSet() const;
    // The current patient: whether the patient list has one, its row, and
    // its key.
    bool HasPatient() const;
    PatientFieldReader Patient() const;
    int CurrentPacid() const;
    // The practice database the dialog's lists and numbers are read from.
    THdbc* Connection() const;
    // The row's date, or today when it has none (new or never dated): the
    // date a form printed now carries.
    QDate DocumentDate() const;

    // Writes the row for the modal result: OK saves the row, Yes saves the
    // controls into a new row (the opened one stays as it was); any other
    // result writes nothing and undoes an edit this dialog started. False
    // when the row could not be written (the data set refused the post);
    // database errors are thrown to the caller.
    bool FormClose(int result);
    // The writing itself, as FormClose does for OK (asNew: Yes). A document
    // whose number must be counted with the row's writing wraps it.
    virtual bool SaveRecord(bool asNew = false);

    // The one handler of btPrint and btPreview: prints (after the printer
    // set-up) when the sender is btPrint, else previews. True when the form
    // went out (false: the set-up was cancelled). The dialog stays open.
    bool btPrintClick(QObject* sender);

    // Closes with the result after FormClose wrote what it asks for; a
    // failed write keeps the dialog open (the error goes to the
    // application's error display) so that nothing typed is lost.
    void done(int result) override;

protected:
    // Writes the document's own columns from the controls (the data set is
    // in insert or edit state).
    virtual void WriteFields(TOEDataSet* dataSet) = 0;
    // Fills the document's report form from the controls and prints or previews it.
    virtual bool PrintDocument(bool print) = 0;
    // What a print button does: by default prints for btPrint and previews
    // for btPreview; a document with a button of its own (AddPrintButton)
    // tells it by the sender.
    virtual bool PrintFrom(QObject* sender);
    // A further button beside btPrint that prints through btPrintClick.
    QPushButton* AddPrintButton(const char* name, const char* text);
    // Gives the row its running number and its patient: by default the
    // per-patient number of the descriptor (TDM1::SetNextRecordNumber), or
    // the patient's key alone.
    virtual void AssignNumber(TOEDataSet* dataSet);
    // Checked before every print and preview (saving false) and before
    // every save (saving true); by default nothing is refused.
    virtual TInputRefusal CheckInput(bool saving);

    // Adds a control with its caption above it; a text control (edit, memo,
    // editable combo) also inserts hot-key texts.
    void AddField(const QString& caption, QWidget* control);
    // An auto-completing combo that also takes free text.
    QComboBox* AddSuggestionCombo(const char* name, const QString& caption);
    // A one-line text edit, a memo, a drop-down list of fixed items, and a
    // date picker (with a check box when the date is optional: unticked, no
    // date), each added with its caption.
    QLineEdit* AddLineEdit(const char* name, const QString& caption, bool hotKeys = true);
    QPlainTextEdit* AddMemo(const char* name, const QString& caption, int lines = 3);
    QComboBox* AddChoiceList(const char* name, const QString& caption, const QStringList& items);
    TMyDateTimePicker* AddDatePicker(const char* name, const QString& caption, bool optional);
    // The same controls for a panel of the dialog's own making (named, not
    // yet placed); `columns` is the width in average characters.
    static QLineEdit* MakeLineEdit(QWidget* parent, const char* name);
    static QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, int lines = 3, int columns = 60);
    static QComboBox* MakeChoiceList(QWidget* parent, const char* name, const QStringList& items);
    static QComboBox* MakeSuggestionCombo(QWidget* parent, const char* name, int columns = 40);
    // A text control that takes no hot-key texts (a count, a number).
    static void LeaveOutOfHotKeys(QWidget* control);
    // A row of the dialog's own making (a panel of group boxes) across the width.
    void AddWidgetRow(QWidget* row);
    // The text controls inside the widget (itself included) insert hot-key texts.
    void WatchHotKeys(QWidget* widget);
    // Key-down handler of the dialog's text controls: the hot-key texts.
    bool HotKeyDown(QWidget* control, QKeyEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void undoOwnChanges();
    // Shows the refusal of CheckInput, if any, and focuses its field.
    bool InputAccepted(bool saving);
    // The buttons were made before the fields; the keyboard starts in the
    // first field and reaches the buttons after the last one.
    void StartInFirstField();

    TDM1& m_module;
    const TDocumentDescriptor& m_descriptor;
    QFormLayout* m_fields = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    bool m_placed = false;
    // The edit this dialog began or joined, and the copy of "save as new".
    TRecordEdit m_edit;
};
