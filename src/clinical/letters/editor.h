#pragma once

#include "platform/io/SmtpMail.h"

#include <QDialog>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QToolBar;
class TFindDialog;
class THdbc;
class TOEDataSet;

// The letter editor: a text window with templates of one kind, find, undo
// and printing. In its e-mail mode (the mail bar and the preview button
// shown) it prints the reply letter to the reference source of the patient
// list's current patient and sends the text as an e-mail; otherwise it
// prints the text itself. The templates and the reference sources are the
// practice database's.
class TfmEditor : public QDialog {
    Q_OBJECT
public:
    TfmEditor(THdbc& practice, const TOEDataSet& patients, const QString& templateType, QWidget* owner);
    ~TfmEditor() override;

    // The `temp_resource` kind of the template list.
    QString TemplateType;
    // False after construction (and after the opener's SetText), true after
    // any change of the text.
    bool TextChanged = false;
    // True once the letter went out: sent, or printed (a preview or a
    // cancelled printer set-up does not count).
    bool LetterDelivered = false;

    // The opener's text; not a change of the user's.
    void SetText(const QString& text);
    QString PlainText() const;
    // Shows or hides the mail bar and the preview button together.
    void SetMailMode(bool on);
    bool MailMode() const;

    // ---- handlers --------------------------------------------------------
    enum class PrintCommand { PrintButton, PreviewButton, PrintMenu };
    void FileNewItemClick();
    void Print1Click(PrintCommand command);
    void FileExitItemClick();
    void Undo1Click();
    void Find1Click();
    void FindDialog1Find();
    void reEditorSelectionChange();
    void reEditorChange();
    void miFromTempClick();
    void miToTempClick();
    void miDelTempClick();
    void btSendClick();
    void FormClose();

    // ---- controls ---------------------------------------------------------
    QMenuBar* MainMenu = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolBar* tbTemplates = nullptr;
    QTextEdit* reEditor = nullptr;
    QComboBox* cbTempFile = nullptr;
    QToolBar* tbMail = nullptr;
    QLineEdit* Edit2 = nullptr; // " Kam: "
    QLineEdit* Edit3 = nullptr; // "  Virsraksts:  "
    QPushButton* btSend = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* lbCaret = nullptr;
    TFindDialog* FindDialog1 = nullptr;

    QAction* FileNewItem = nullptr;
    QAction* Print1 = nullptr; // "Drukāt..."
    QAction* FileExitItem = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Find1 = nullptr;
    QAction* miFromTemp = nullptr; // "&Ielādēt..."
    QAction* miToTemp = nullptr;   // "&Saglabāt..."
    QAction* miDelTemp = nullptr;  // "&Dzēst"
    QAction* btNew = nullptr;
    QAction* btPrint = nullptr;
    QAction* btPreview = nullptr;
    QAction* btFind = nullptr;
    QAction* btCut = nullptr;
    QAction* btCopy = nullptr;
    QAction* btPaste = nullptr;
    QAction* btUndo = nullptr;
    QAction* btToTemp = nullptr;   // "Jauns paraugs"
    QAction* btFromTemp = nullptr; // "Paņemt paraugu"
    QAction* btClose = nullptr;    // "&Aizvērt"

    // The mail transfer; tests may watch it.
    SmtpSender Sender;

protected:
    void done(int result) override;

private:
    void BuildMenu();
    void BuildToolBar();
    void BuildMailBar();
    void EnableTemplateCommands(bool any);
    bool PrintReplyLetter(bool print);
    bool PrintText();
    void ShowStatus(const QString& text);

    THdbc& m_practice;
    const TOEDataSet& m_patients;
};

// The operation description of a manipulation: the editor in its
// description mode with the "temp_op_rep" templates. Returns true and the
// edited text when the text was changed.
bool EditOperationDescription(THdbc& practice, const TOEDataSet& patients, QString& text, QWidget* owner);
