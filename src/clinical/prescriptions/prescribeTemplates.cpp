/*
 * Runs one parameterised statement per call against the `temp_prescribe` table on the connection
 * it is given. Insert adds a template under a parent with empty text. Text and SetText read and
 * write that text by name. Search returns matching parent and name pairs for display.
 */
#include "clinical/prescriptions/prescribeTemplates.h"

#include "platform/db/OneOffSql.h"

namespace PrescribeTemplates {

void Insert(THdbc* hdbc, const QString& name, const QString& parent)
{
    // A new template starts with an empty string as its text.
    Sql::Exec(hdbc, QStringLiteral("INSERT INTO temp_prescribe (Name, Parent, Temp) VALUES (:name, :parent, '')"),
        {{QStringLiteral("name"), name}, {QStringLiteral("parent"), parent}});
}

QString Text(THdbc* hdbc, const QString& name)
{
    // The name is matched under the LV collation, and a missing row gives an empty string.
    return Sql::Scalar(hdbc, QStringLiteral("SELECT Temp FROM temp_prescribe WHERE Name = :name COLLATE LV"),
        {{QStringLiteral("name"), name}})
        .toString();
}

void SetText(THdbc* hdbc, const QString& name, const QString& text)
{
    Sql::Exec(hdbc, QStringLiteral("UPDATE temp_prescribe SET Temp = :temp WHERE Name = :name"),
        {{QStringLiteral("temp"), text}, {QStringLiteral("name"), name}});
}

QList<Found> Search(THdbc* hdbc, const QString& text, bool inText)
{
    // "%" and "_" typed by the user keep their LIKE meaning; the text is
    // still a bound value.
    const QString pattern = text.toLower();
    // The two queries differ only in which column is lowercased and matched.
    const QList<QVariantList> rows = Sql::Rows(hdbc,
        inText ? QStringLiteral("SELECT Parent, Name FROM temp_prescribe WHERE LCASE(Temp) LIKE :pattern "
                                "ORDER BY Parent COLLATE LV, Name COLLATE LV")
               : QStringLiteral("SELECT Parent, Name FROM temp_prescribe WHERE LCASE(Name) LIKE :pattern "
                                "ORDER BY Parent COLLATE LV, Name COLLATE LV"),
        {{QStringLiteral("pattern"), u'%' + pattern + u'%'}});
    QList<Found> found;
    // Column 0 is the group (Parent) and column 1 is the template name.
    for (const QVariantList& row : rows)
        found.append({row.value(0).toString(), row.value(1).toString()});
    return found;
}

} // namespace PrescribeTemplates
