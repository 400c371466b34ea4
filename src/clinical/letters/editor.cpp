/*
 * A text editor dialog around reEditor with a menu, a command toolbar, a template bar, a mail bar
 * and a caret-position status bar, all built in the constructor. TextChanged records any text
 * change after setup or SetText, and EditOperationDescription relies on it to report an edit.
 * Templates are loaded, saved and deleted through helpers keyed by TemplateType and the template
 * combo box. In mail mode the print commands print or preview a reply letter for the current
 * patient's reference source, and btSend mails the text. A successful print from the button or a
 * successful send sets LetterDelivered. done() hides the find box and saves the window placement
 * on every way out.
 */
#include "clinical/letters/editor.h"

#include "clinical/common/FormCentre.h"
#include "clinical/letters/FindDialog.h"
#include "clinical/letters/RefSrcTable.h"
#include "clinical/letters/editorMail.h"
#include "clinical/letters/repRefSrcReply.h"
#include "core/common/FunkcTemplates.h"
#include "core/common/Funkc_formsize.h"
#include "core/options/UserSettings.h"
#include "core/print/repfunkc.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/HandlerErrors.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace EditorTexts {

const char* const Caption = "Redaktors";
const char* const MenuFile = "&Fails";
const char* const MenuEdit = "&Labot";
const char* const MenuTemplates = "&Paraugi";
const char* const FileNew = "&Jauns";
const char* const FilePrint = "Drukāt...";
const char* const FileExit = "&Aizvērt";
const char* const EditUndo = "&Atsaukt";
const char* const EditCut = "&Izgriezt";
const char* const EditCopy = "&Kopēt";
const char* const EditPaste = "&Ielīmēt";
const char* const EditFind = "&Meklēt...";
const char* const TemplateLoad = "&Ielādēt...";
const char* const TemplateSave = "&Saglabāt...";
const char* const TemplateDelete = "&Dzēst";
const char* const ButtonNew = "Jauns";
const char* const ButtonPrint = "Drukāt";
const char* const ButtonPreview = "Apskatīt";
const char* const ButtonFind = "Meklēt";
const char* const ButtonCut = "Izgriezt";
const char* const ButtonCopy = "Kopēt";
const char* const ButtonPaste = "Ielīmēt";
const char* const ButtonUndo = "Atsaukt";
const char* const ButtonToTemp = "Jauns paraugs";
const char* const ButtonFromTemp = "Paņemt paraugu";
const char* const ButtonClose = "&Aizvērt";
const char* const TemplateCaption = " Paraugs: ";
const char* const MailTo = " Kam: ";
const char* const MailSubject = "  Virsraksts:  ";
const char* const MailSend = "&Sūtīt";
const char* const CaretPosition = "Ln:  %1  Col:  %2";
const char* const NotFound = "Teksts nav atrasts.";
const char* const Sent = "Vēstule aizsūtīta sekmīgi.";
const char* const SendFailed = "Nevar nosūtīt vēstuli.\nKļūda: \"%1\"";
const char* const OperationCaption = "Manipulācijas apraksts";
const char* const OperationTemplates = "temp_op_rep";

} // namespace EditorTexts

TfmEditor::TfmEditor(THdbc& practice, const TOEDataSet& patients, const QString& templateType, QWidget* owner)
    : QDialog(owner)
    , TemplateType(templateType)
    , m_practice(practice)
    , m_patients(patients)
{
    using namespace EditorTexts;
    setObjectName(QStringLiteral("fmEditor"));
    setWindowTitle(lv(Caption));
    setSizeGripEnabled(true);
    resize(780, 560);

    reEditor = new QTextEdit(this);
    reEditor->setObjectName(QStringLiteral("reEditor"));
    reEditor->setFont(QFont(QStringLiteral("Arial"), 10));
    FindDialog1 = new TFindDialog(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    lbCaret = new QLabel(StatusBar1);
    lbCaret->setObjectName(QStringLiteral("lbCaret"));
    StatusBar1->addWidget(lbCaret);

    // The order matters. BuildToolBar creates btPreview, which SetMailMode in BuildMailBar uses.
    // The toolbar also creates cbTempFile and btFromTemp, and the menu creates miFromTemp, all of
    // which EnableTemplateCommands below needs.
    BuildMenu();
    BuildToolBar();
    BuildMailBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The menu bar sits above everything else in the layout.
    layout->setMenuBar(MainMenu);
    layout->addWidget(ToolBar1);
    layout->addWidget(tbTemplates);
    layout->addWidget(tbMail);
    layout->addWidget(reEditor, 1);
    layout->addWidget(StatusBar1);

    connect(reEditor, &QTextEdit::cursorPositionChanged, this, &TfmEditor::reEditorSelectionChange);
    connect(reEditor, &QTextEdit::textChanged, this, &TfmEditor::reEditorChange);
    connect(FindDialog1, &TFindDialog::find, this, &TfmEditor::FindDialog1Find);

    // Loading and deleting are enabled only when FillTemplateNames reports at least one template
    // of this type.
    EnableTemplateCommands(FillTemplateNames(cbTempFile, TemplateType, &m_practice));
    CentreOnOwner(this);
    RestoreFormPlacement(this);
    // The caret label starts as "Ln:  1  Col:  1".
    reEditorSelectionChange();
    // TextChanged is reset so that setup itself never counts as an edit.
    TextChanged = false;
}

TfmEditor::~TfmEditor() = default;

void TfmEditor::BuildMenu()
{
    using namespace EditorTexts;
    // Each action is owned by the dialog. The handler may be a member function pointer or a
    // lambda.
    auto action = [this](const char* caption, const char* name, const QKeySequence& keys, auto handler) {
        auto* a = new QAction(lv(caption), this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* file = MainMenu->addMenu(lv(MenuFile));
    FileNewItem = action(FileNew, "FileNewItem", QKeySequence(Qt::CTRL | Qt::Key_N), &TfmEditor::FileNewItemClick);
    Print1 = action(FilePrint, "Print1", QKeySequence(), [this] { Print1Click(PrintCommand::PrintMenu); });
    FileExitItem = action(FileExit, "FileExitItem", QKeySequence(Qt::ALT | Qt::Key_X), &TfmEditor::FileExitItemClick);
    file->addActions({FileNewItem, Print1});
    file->addSeparator();
    file->addAction(FileExitItem);

    QMenu* edit = MainMenu->addMenu(lv(MenuEdit));
    Undo1 = action(EditUndo, "Undo1", QKeySequence(Qt::CTRL | Qt::Key_Z), &TfmEditor::Undo1Click);
    // Cut, copy and paste act on whichever text control has the focus.
    Cut1 = action(EditCut, "Cut1", QKeySequence::Cut, [this] { reEditor->cut(); });
    Copy1 = action(EditCopy, "Copy1", QKeySequence::Copy, [this] { reEditor->copy(); });
    Paste1 = action(EditPaste, "Paste1", QKeySequence::Paste, [this] { reEditor->paste(); });
    Find1 = action(EditFind, "Find1", QKeySequence(Qt::CTRL | Qt::Key_F), &TfmEditor::Find1Click);
    // These three actions have widget context and are left out of addActions below, so their keys
    // are not captured by the dialog. The focused control handles them itself, while the menu
    // items still act on reEditor.
    for (QAction* a : {Cut1, Copy1, Paste1})
        a->setShortcutContext(Qt::WidgetShortcut);
    edit->addAction(Undo1);
    edit->addSeparator();
    edit->addActions({Cut1, Copy1, Paste1});
    edit->addSeparator();
    edit->addAction(Find1);

    QMenu* templates = MainMenu->addMenu(lv(MenuTemplates));
    miFromTemp
        = action(TemplateLoad, "miFromTemp", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F), &TfmEditor::miFromTempClick);
    miToTemp
        = action(TemplateSave, "miToTemp", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), &TfmEditor::miToTempClick);
    miDelTemp = action(TemplateDelete, "miDelTemp", QKeySequence(), &TfmEditor::miDelTempClick);
    templates->addActions({miFromTemp, miToTemp, miDelTemp});
    // Added to the dialog, these actions' shortcuts work while the focus is anywhere in the
    // dialog.
    addActions({FileNewItem, Print1, FileExitItem, Undo1, Find1, miFromTemp, miToTemp, miDelTemp});
}

void TfmEditor::BuildToolBar()
{
    using namespace EditorTexts;
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbTemplates = new QToolBar(this);
    tbTemplates->setObjectName(QStringLiteral("tbTemplates"));
    tbTemplates->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto button = [this](QToolBar* bar, const char* caption, const char* name, auto handler) {
        QAction* a = bar->addAction(lv(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    btNew = button(ToolBar1, ButtonNew, "btNew", &TfmEditor::FileNewItemClick);
    btPrint = button(ToolBar1, ButtonPrint, "btPrint", [this] { Print1Click(PrintCommand::PrintButton); });
    btPreview = button(ToolBar1, ButtonPreview, "btPreview", [this] { Print1Click(PrintCommand::PreviewButton); });
    btFind = button(ToolBar1, ButtonFind, "btFind", &TfmEditor::Find1Click);
    ToolBar1->addSeparator();
    btCut = button(ToolBar1, ButtonCut, "btCut", [this] { reEditor->cut(); });
    btCopy = button(ToolBar1, ButtonCopy, "btCopy", [this] { reEditor->copy(); });
    btPaste = button(ToolBar1, ButtonPaste, "btPaste", [this] { reEditor->paste(); });
    btUndo = button(ToolBar1, ButtonUndo, "btUndo", &TfmEditor::Undo1Click);
    // The expanding spacer pushes the close button to the right end of the toolbar.
    auto* spacer = new QWidget(ToolBar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar1->addWidget(spacer);
    btClose = button(ToolBar1, ButtonClose, "btClose", &TfmEditor::FileExitItemClick);

    auto* caption = new QLabel(lv(TemplateCaption), tbTemplates);
    cbTempFile = new QComboBox(tbTemplates);
    cbTempFile->setObjectName(QStringLiteral("cbTempFile"));
    cbTempFile->setMinimumContentsLength(24);
    cbTempFile->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    caption->setBuddy(cbTempFile);
    tbTemplates->addWidget(caption);
    tbTemplates->addWidget(cbTempFile);
    btFromTemp = button(tbTemplates, ButtonFromTemp, "btFromTemp", &TfmEditor::miFromTempClick);
    btToTemp = button(tbTemplates, ButtonToTemp, "btToTemp", &TfmEditor::miToTempClick);
}

void TfmEditor::BuildMailBar()
{
    using namespace EditorTexts;
    tbMail = new QToolBar(this);
    tbMail->setObjectName(QStringLiteral("tbMail"));
    auto* to = new QLabel(lv(MailTo), tbMail);
    Edit2 = new QLineEdit(tbMail);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    to->setBuddy(Edit2);
    auto* subject = new QLabel(lv(MailSubject), tbMail);
    Edit3 = new QLineEdit(tbMail);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    subject->setBuddy(Edit3);
    btSend = new QPushButton(lv(MailSend), tbMail);
    btSend->setObjectName(QStringLiteral("btSend"));
    // Without auto-default, Enter in the mail fields does not send the letter.
    btSend->setAutoDefault(false);
    tbMail->addWidget(to);
    tbMail->addWidget(Edit2);
    tbMail->addWidget(subject);
    tbMail->addWidget(Edit3);
    tbMail->addWidget(btSend);
    connect(btSend, &QPushButton::clicked, this, &TfmEditor::btSendClick);
    // The letter editor opens in its description mode; the reply opener
    // switches the mail bar on.
    SetMailMode(false);
}

void TfmEditor::EnableTemplateCommands(bool any)
{
    btFromTemp->setEnabled(any);
    miFromTemp->setEnabled(any);
    miDelTemp->setEnabled(any);
}

void TfmEditor::SetText(const QString& text)
{
    reEditor->setPlainText(text);
    // setPlainText fires textChanged, which sets TextChanged, so both flags are cleared after it.
    reEditor->document()->setModified(false);
    TextChanged = false;
}

QString TfmEditor::PlainText() const
{
    return reEditor->toPlainText();
}

void TfmEditor::SetMailMode(bool on)
{
    tbMail->setVisible(on);
    // The preview button's visibility doubles as the mail-mode state that MailMode reads back.
    btPreview->setVisible(on);
}

bool TfmEditor::MailMode() const
{
    return btPreview->isVisible();
}

void TfmEditor::FileNewItemClick()
{
    // Clearing fires textChanged, so TextChanged becomes true.
    reEditor->clear();
}

void TfmEditor::FileExitItemClick()
{
    close();
}

void TfmEditor::Undo1Click()
{
    reEditor->undo();
}

void TfmEditor::reEditorSelectionChange()
{
    const QTextCursor cursor = reEditor->textCursor();
    // The block number and position in the block are 0-based and are shown 1-based, so the start
    // of the text reads Ln 1, Col 1.
    lbCaret->setText(lv(EditorTexts::CaretPosition).arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1));
}

void TfmEditor::reEditorChange()
{
    TextChanged = true;
}

void TfmEditor::Find1Click()
{
    // The find box is placed at the editor's top-right corner in screen coordinates, and Execute
    // keeps it on the screen.
    FindDialog1->Execute(reEditor->mapToGlobal(QPoint(reEditor->width(), 0)));
}

void TfmEditor::FindDialog1Find()
{
    // Always forward, case-sensitive, anywhere in a word.
    const QString needle = FindDialog1->FindText();
    const QTextCursor cursor = reEditor->textCursor();
    // The search starts after the current selection, so repeated presses walk on from hit to hit.
    // For example, in "abab" with "ab" the hits are at 0, then at 2, and then none, because there
    // is no wrap-around. With no selection the search starts at the beginning, wherever the caret
    // is.
    const int from = cursor.hasSelection() ? cursor.selectionEnd() : 0;
    const qsizetype hit = needle.isEmpty() ? -1 : reEditor->toPlainText().indexOf(needle, from, Qt::CaseSensitive);
    if (hit < 0) {
        AppMessageBox::warning(lv(EditorTexts::NotFound), this);
        return;
    }
    QTextCursor found(reEditor->document());
    found.setPosition(int(hit));
    // The anchor at the hit and the position at its end select the match.
    found.setPosition(int(hit + needle.size()), QTextCursor::KeepAnchor);
    reEditor->setTextCursor(found);
}

void TfmEditor::miFromTempClick()
{
    // The helper is told whether the text has been modified, and an empty result means nothing was
    // loaded and the text stays as it is.
    const QString text = LoadTemplateText(cbTempFile, TemplateType, reEditor->document()->isModified(), &m_practice);
    if (text.isEmpty())
        return;
    reEditor->setPlainText(text);
    // Only the modified flag is cleared. TextChanged stays set from setPlainText, so a loaded
    // template counts as a change for EditOperationDescription.
    reEditor->document()->setModified(false);
}

void TfmEditor::miToTempClick()
{
    // After a successful save at least one template exists, so the load and delete commands are
    // enabled.
    if (SaveTemplate(cbTempFile, TemplateType, PlainText(), &m_practice))
        EnableTemplateCommands(true);
}

void TfmEditor::miDelTempClick()
{
    if (DeleteTemplate(cbTempFile, TemplateType, &m_practice))
        EnableTemplateCommands(false);
}

void TfmEditor::Print1Click(PrintCommand command)
{
    // Outside mail mode every print command prints the plain text. In mail mode only PrintButton
    // prints, while PrintMenu and PreviewButton preview. Only a printed letter sets
    // LetterDelivered.
    if (!MailMode()) {
        PrintText();
        return;
    }
    const bool print = command == PrintCommand::PrintButton;
    if (PrintReplyLetter(print) && print)
        LetterDelivered = true;
}

bool TfmEditor::PrintReplyLetter(bool print)
{
    RefSrcReplyPlacement placement;
    placement.AddressX = UserSettings().RefSrcAddressX();
    placement.AddressY = UserSettings().RefSrcAddressY();
    placement.TitleY = UserSettings().RefSrcTitleY();
    RefSrcReplyTexts texts;
    texts.Subject = Edit3->text();
    texts.Letter = PlainText();
    // The postal address is looked up only when the current patient names a source. Otherwise
    // texts.Address keeps its default.
    const QString source = PatientFieldText(CurrentPatientOf(m_patients), "Rsource").trimmed();
    if (!source.isEmpty())
        texts.Address = RefSrcTable::Address(&m_practice, source);
    TqrRefSrcReply form;
    form.owner = this;
    ApplyPrintFontSize(&form);
    FillRefSrcReply(form, placement, texts);
    return PrintOrPreview(print, &form);
}

bool TfmEditor::PrintText()
{
    // The editor's text on plain A4, one point larger than on screen.
    QrReport form;
    form.owner = this;
    form.documentTitle = windowTitle();
    form.margins = ReportMargins{20, 20, 20, 20};
    const QFont screenFont = reEditor->font();
    // The family, bold and italic settings of the screen font are kept for the printout.
    form.font = ReportFont{screenFont.family(), screenFont.pointSizeF() + 1, screenFont.bold(), screenFont.italic()};
    QrBand* band = form.addBand(BandType::Strings, 1);
    auto* memo = new QrMemo(band);
    memo->name = QStringLiteral("qrmText");
    // The memo spans the full content width between the 20 mm margins.
    memo->setBounds(0, 0, form.contentWidthMm(), 0);
    memo->setLines(PlainText());
    return PrintOrPreview(true, &form);
}

void TfmEditor::ShowStatus(const QString& text)
{
    StatusBar1->showMessage(text);
    // The bar is repainted at once, so each status shows while the send below still blocks.
    StatusBar1->repaint();
}

void TfmEditor::btSendClick()
{
    EditorLetter letter = CurrentMailSettings();
    letter.To = Edit2->text();
    letter.Subject = Edit3->text();
    letter.Text = PlainText();
    // An invalid letter is reported and nothing is sent.
    if (const QString error = EditorLetterError(letter); !error.isEmpty()) {
        AppMessageBox::error(error, this);
        return;
    }
    // The wait cursor covers only the send itself and is restored before any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = SendEditorLetter(letter, Sender, [this](const QString& status) { ShowStatus(status); });
    QApplication::restoreOverrideCursor();
    // An empty failure text means the letter was sent.
    if (failure.isEmpty()) {
        LetterDelivered = true;
        AppMessageBox::information(lv(EditorTexts::Sent), this);
    } else {
        AppMessageBox::error(lv(EditorTexts::SendFailed).arg(failure), this);
    }
    StatusBar1->clearMessage();
}

void TfmEditor::FormClose()
{
    FindDialog1->hide();
    SaveFormPlacement(this);
}

void TfmEditor::done(int result)
{
    // Closing, "&Aizvērt" and Esc all end here; a placement that cannot be
    // stored is shown, and the window closes.
    RunGuarded([this] { FormClose(); });
    QDialog::done(result);
}

bool EditOperationDescription(THdbc& practice, const TOEDataSet& patients, QString& text, QWidget* owner)
{
    using namespace EditorTexts;
    // The editor uses the operation-report template set and runs modally on the stack.
    TfmEditor editor(practice, patients, lv(OperationTemplates), owner);
    editor.setWindowTitle(lv(OperationCaption));
    editor.SetText(text);
    // The mail bar is switched off, so the print commands print the plain text.
    editor.SetMailMode(false);
    editor.exec();
    // TextChanged is set by any text change after SetText, so typing and then undoing back to the
    // same text still returns true. When nothing changed, text is left as it was.
    if (!editor.TextChanged)
        return false;
    text = editor.PlainText();
    return true;
}
