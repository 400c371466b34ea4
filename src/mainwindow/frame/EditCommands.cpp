/*
 * Runs a cut, copy or paste on a text control. Line edits and plain and rich text edits take the
 * call directly through one template. Spin boxes, date pickers among them, get the platform's
 * shortcut as a key press instead. An editable combo box is handled through its own line edit.
 */
#include "mainwindow/frame/EditCommands.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Editor must offer cut(), copy() and paste(), as QLineEdit, QPlainTextEdit and QTextEdit do.
template <typename Editor>
void RunOn(Editor* editor, EditCommand command)
{
    switch (command) {
    case EditCommand::Cut:
        editor->cut();
        break;
    case EditCommand::Copy:
        editor->copy();
        break;
    case EditCommand::Paste:
        editor->paste();
        break;
    }
}

// A date picker's text is reached only through its keys.
void SendStandardKey(QWidget* control, EditCommand command)
{
    const QKeySequence::StandardKey key = command == EditCommand::Cut ? QKeySequence::Cut
        : command == EditCommand::Copy                                ? QKeySequence::Copy
                                                                      : QKeySequence::Paste;
    // These are the platform's bindings for the command; with none, no key is sent.
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    if (bindings.isEmpty())
        return;
    // Only the first key of the first binding is pressed, together with its modifiers.
    const QKeyCombination combination = bindings.first()[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(control, &press);
}

} // namespace

bool RunEditCommand(QWidget* control, EditCommand command)
{
    // A non-editable combo has no line edit, and the null this gives fails every cast below, so
    // the result is false.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        control = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        RunOn(edit, command);
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        RunOn(memo, command);
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        RunOn(rich, command);
        return true;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        SendStandardKey(spin, command);
        return true;
    }
    return false;
}
