#pragma once

#include <QList>
#include <QString>
#include <utility>

class THdbc;

// The captions of the anamnesis questions: stored once for the whole
// database as rows of temp_resource (Type 'history_fields', Name the
// question's control name, Des its caption), so that every patient's
// questionnaire reads alike. A question without a row has a default caption
// built from its name.

// "Jautājums (Jā/Nē) 7" for B7, "Alerģija 3" for A3, "Jautājums 2" for S2,
// "Gads 5" for I5: the kind's word and the name with its first letter
// replaced by a blank. Empty for a name of another kind.
QString DefaultHistoryCaption(const QString& controlName);

// The stored (name, caption) pairs.
QList<std::pair<QString, QString>> StoredHistoryCaptions(THdbc* hdbc);
// Updates the row of that name, or inserts it when there is none.
void StoreHistoryCaptionRow(THdbc* hdbc, const QString& controlName, const QString& caption);
void DeleteHistoryCaptionRow(THdbc* hdbc, const QString& controlName);
