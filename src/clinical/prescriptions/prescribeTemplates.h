#pragma once

#include <QList>
#include <QString>

class THdbc;

// The prescription templates of table `temp_prescribe` (`Name`, `Parent`,
// `Temp`); groups, renames and deletes through TGroupedTable.
namespace PrescribeTemplates {

inline const QString Table = QStringLiteral("temp_prescribe");
constexpr int NameWidth = 100;

void Insert(THdbc* hdbc, const QString& name, const QString& parent);
// The template's text; empty when there is no template of that name.
QString Text(THdbc* hdbc, const QString& name);
void SetText(THdbc* hdbc, const QString& name, const QString& text);

struct Found {
    QString Parent;
    QString Name;
};
// Templates whose text (`inText`) or name contains the words, case
// ignored, ordered by group and name. The text is taken literally.
QList<Found> Search(THdbc* hdbc, const QString& text, bool inText);

} // namespace PrescribeTemplates
