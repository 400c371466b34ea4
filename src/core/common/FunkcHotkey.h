#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;
class QWidget;
class THdbc;

// Hot-key texts: table `hotkey` maps a key text to the text that a free-text
// control inserts at its caret. A key text is the pressed modifiers in the
// order "Ctrl+", "Shift+", "Alt+" and one character: the character whose code
// is the key's Windows virtual-key code, for the digits (48-57), the capital
// letters (65-90) and the codes 97-122, which are the keypad keys 1 to 9, *,
// +, separator, -, decimal point and / ("a" to "o") and F1 to F11 ("p" to
// "z"). Keys compare exactly as stored: "Ctrl+p" (Ctrl+F1) is not "Ctrl+P".

// The Windows virtual-key code of a pressed key, or 0 for a key outside the
// key-text rule.
int HotkeyVirtualKey(const QKeyEvent& event);
int HotkeyVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);
// The key text, or empty text when the key has no character in the rule.
// Modifiers are not checked here: the options form records any combination.
QString HotkeyText(int virtualKey, Qt::KeyboardModifiers modifiers);
QString HotkeyText(const QKeyEvent& event);

// Called from a text control's key-down event: when the key text has a row
// in `hotkey`, its text replaces the control's selection and the caret goes
// after it. A key without Ctrl or Shift (Alt alone belongs to the menus) does
// nothing, and neither does a failing look-up. Single-line edits, editable
// combo boxes and plain-text memos take the text; read-only controls, masked
// edits, rich-text editors and every other control do not. Returns true when
// text was inserted: the caller then consumes the key, since some keys have an
// editing meaning here (Ctrl+D deletes on X11).
bool InsertHotkeyText(QWidget* control, int virtualKey, Qt::KeyboardModifiers modifiers, THdbc* hdbc);
bool InsertHotkeyText(QWidget* control, const QKeyEvent& event, THdbc* hdbc);
// The text to insert for a key, or empty text (no row, look-up failed, or a
// combination that inserts nothing). The look-up never waits for another
// workstation's lock: while one holds it, the key's text is the one read
// last, by an earlier look-up or by RefreshHotkeyTexts.
QString HotkeyInsertText(int virtualKey, Qt::KeyboardModifiers modifiers, THdbc* hdbc);
// Reads every hot key of the connection's database again, for the look-ups
// that find it locked (the page switch does, so that a key another
// workstation defined works from there on). Never waits for the lock; a
// database that is locked or cannot be read keeps the set read last.
void RefreshHotkeyTexts(THdbc* hdbc);
