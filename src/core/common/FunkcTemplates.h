#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class THstmt;

// Named text templates: rows of table `temp_resource` with a kind (`Type`),
// a name (`Name`) and the text (`Des`). The combo box lists the names of one
// kind; the statement is the data module's Hstmt1 or a test's own.

// Fills the list with the names of that kind and selects the first; false
// (and no selection) when there is none.
bool FillTemplateNames(QComboBox* combo, const QString& kind, THstmt* stmt);

// Asks a name ("Ievade", "Parauga vārds:", "Paraugs1") and stores the text
// under it; a name already taken is refused with a warning and asked again.
// An empty text stores nothing and asks nothing. True when one was stored.
bool SaveTemplate(QComboBox* combo, const QString& kind, const QString& text, THstmt* stmt);

// Deletes the chosen template after a question. True only when that left the
// list empty.
bool DeleteTemplate(QComboBox* combo, const QString& kind, THstmt* stmt);

// The text of the chosen template, or empty text. With `confirm` (the target
// control has been changed) the user is asked first; anything but Yes gives
// empty text.
QString LoadTemplateText(QComboBox* combo, const QString& kind, bool confirm, THstmt* stmt);

// The same operations on the table alone.
QStringList TemplateNames(THstmt* stmt, const QString& kind);
bool TemplateExists(THstmt* stmt, const QString& kind, const QString& name);
void InsertTemplate(THstmt* stmt, const QString& kind, const QString& name, const QString& text);
void DeleteTemplateRows(THstmt* stmt, const QString& kind, const QString& name);
QString TemplateText(THstmt* stmt, const QString& kind, const QString& name);
