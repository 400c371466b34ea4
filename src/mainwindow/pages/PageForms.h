#pragma once

#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <span>

class QAbstractButton;
class THdbc;
class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;
class TDataSource;

// The editors of a record page: each a Latvian caption and a data-aware
// control, laid out from a table near the top of the page's module.
enum class TEditorKind {
    Edit,        // one line of text
    Money,       // an amount, shown as "20,00"
    Memo,        // several lines
    Suggest,     // text with a drop-down of suggestions (earlier values)
    Choice,      // one of a fixed list, typed or chosen
    DateLong,    // a date, written out ("2024. gada 5. marts")
    DateShort,   // a date as dd.mm.yyyy
    DateChecked, // a date that may be empty: a check box in front
    // A moment that may be empty: a check box in front, and ticked it keeps
    // the time of day it shows along with the date.
    MomentChecked,
    DateOfTime, // the date part of a date-time field, its time edited beside it
    Time,       // the time part of a date-time field
    Check,      // yes or no
};

struct TEditorSpec {
    const char* Name;    // the control's objectName
    const char* Field;   // its data field
    const char* Caption; // its caption, "&" before the accelerator letter
    TEditorKind Kind;
    int Row;
    int Column;   // label and control pairs, left to right
    int Span = 1; // pairs the control reaches over
    // A command beside the control: its objectName, text and hint.
    const char* Button = "";
    const char* ButtonText = "";
    const char* ButtonHint = "";
};

// Makes the editors of a table in `grid`: column c of a spec takes grid
// columns 2c (caption, whose buddy is the control) and 2c + 1 onwards (the
// control). Controls are made in the table's order, which is the tab order.
// Returns the controls in that order.
QList<QWidget*> AddEditors(QGridLayout* grid, QWidget* parent, std::span<const TEditorSpec> specs);

// The tab order of a grid of editors: row by row, left to right, whatever
// order the controls were made in (a command beside a control follows it).
void ChainTabOrder(QGridLayout* grid);

// Binds a control made by AddEditors to its field of a data source.
void BindEditor(QWidget* control, TDataSource* source, const QString& field);

// A suggestion list replaced, the text shown (a field's value) kept and no
// change reported, so showing suggestions never starts an edit.
void SetSuggestions(QComboBox* combo, const QStringList& items);

// Keys in an editor panel where a doctor types a record: Enter goes on to
// the next field (a memo keeps Enter for its lines). Esc stays the editor's
// own: it never drops the row being typed.
void InstallRecordKeys(QWidget* panel);

// A command of a page. One whose handler comes with another module stands
// in its place, disabled, until something listens to its click.
class TPageCommand : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    bool Connected() const;
};

// A template row: the names of a kind of text template and the commands
// that read one into the text, save the text as a new one and delete one.
struct TTemplateNames {
    const char* Combo;
    const char* Get;
    const char* Add;
    const char* Delete;
    const char* GetHint;
};
struct TTemplateRow {
    QComboBox* Names = nullptr;
    TPageCommand* Get = nullptr;
    TPageCommand* Add = nullptr;
    TPageCommand* Delete = nullptr;
};
// Puts the row's caption ("&Paraugs") and controls in `row` of `grid`.
TTemplateRow AddTemplateRow(QGridLayout* grid, int row, QWidget* parent, const TTemplateNames& names);
// The names read afresh; reading and deleting need a template.
void RefreshTemplateRow(const TTemplateRow& row, const QString& kind, THdbc* hdbc);

// The eight photo slots of a check-up ('C') or manipulation ('S') row:
// captions "Foto 1" to "Foto 8" with the slot labels lbCPhoto1 ... (or
// lbSPhoto1 ...), each "Nav" until the photo module fills it. The labels
// go to `labels` in slot order.
inline constexpr int PhotoSlotCount = 8;
using TPhotoLabels = std::array<QLabel*, PhotoSlotCount>;
QWidget* MakePhotoSlots(QWidget* parent, char page, TPhotoLabels& labels);
// A record's controls that need a row, on or off: the photo slots (each
// "Nav" when off), the record's date and the commands given.
void EnableRecordControls(const TPhotoLabels& photos, QWidget* date, std::initializer_list<QAbstractButton*> commands,
    bool on);

// A page command with its objectName, text and hint, disabled until its
// page's rule and its handler allow it.
TPageCommand* MakeCommand(QWidget* parent, const char* name, const char* text, const char* hint = "");

// Enables a command when `on` (the page's own rule) holds and, for a page
// command, something listens to its click; other buttons by `on` alone.
void EnableCommand(QAbstractButton* button, bool on = true);
bool CommandConnected(const QAbstractButton* button);
