#pragma once

class QWidget;

enum class EditCommand { Cut, Copy, Paste };

// Cut, copy or paste in a text control: edits, memos, editable combos and
// date pickers. False when the control is none of these (nothing happens).
bool RunEditCommand(QWidget* control, EditCommand command);
