#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class THdbc;

// Named text templates: rows of table `temp_resource` with a kind (`Type`),
// a name (`Name`) and the text (`Des`). The combo box lists the names of one
// kind; the connection is the data module's Hdbc1 or a test's own.

// Fills the list with the names of that kind and selects the first; false
// (and no selection) when there is none.
bool FillTemplateNames(QComboBox* combo, const QString& kind, THdbc* hdbc);

// Asks a name ("Ievade", "Parauga vārds:", "Paraugs1") and stores the text
// under it; a name already taken is refused with a warning and asked again.
// An empty text stores nothing and asks nothing. True when one was stored.
bool SaveTemplate(QComboBox* combo, const QString& kind, const QString& text, THdbc* hdbc);

// Deletes the chosen template after a question. True only when that left the
// list empty.
bool DeleteTemplate(QComboBox* combo, const QString& kind, THdbc* hdbc);

// The text of the chosen template, or empty text. With `confirm` (the target
// control has been changed) the user is asked first; anything but Yes gives
// empty text.
QString LoadTemplateText(QComboBox* combo, const QString& kind, bool confirm, THdbc* hdbc);

// The same operations on the table alone.
QStringList TemplateNames(THdbc* hdbc, const QString& kind);
bool TemplateExists(THdbc* hdbc, const QString& kind, const QString& name);
void InsertTemplate(THdbc* hdbc, const QString& kind, const QString& name, const QString& text);
void DeleteTemplateRows(THdbc* hdbc, const QString& kind, const QString& name);
QString TemplateText(THdbc* hdbc, const QString& kind, const QString& name);

// A kind kept in one row without a name (the working hours, the laboratory
// catalogue): its text, or no value when the row is not there.
std::optional<QString> KindText(THdbc* hdbc, const QString& kind);
// Updates the kind's row when it exists, else inserts it.
void StoreKindText(THdbc* hdbc, const QString& kind, const QString& text, bool exists);
void DeleteKindRows(THdbc* hdbc, const QString& kind);
