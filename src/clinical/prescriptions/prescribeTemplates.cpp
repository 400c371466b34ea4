#include "clinical/prescriptions/prescribeTemplates.h"

#include "platform/db/THstmt.h"

namespace PrescribeTemplates {

void Insert(THstmt* stmt, const QString& name, const QString& parent)
{
    stmt->SetSQL(QStringLiteral("INSERT INTO temp_prescribe (Name, Parent, Temp) VALUES (:name, :parent, '')"));
    stmt->BindParam(QStringLiteral("name"), name);
    stmt->BindParam(QStringLiteral("parent"), parent);
    stmt->Execute();
    stmt->Close();
}

QString Text(THstmt* stmt, const QString& name)
{
    stmt->SetSQL(QStringLiteral("SELECT Temp FROM temp_prescribe WHERE Name = :name COLLATE LV"));
    stmt->BindParam(QStringLiteral("name"), name);
    stmt->Execute();
    const QString text = stmt->Fetch() ? stmt->ColString(1) : QString();
    stmt->Close();
    return text;
}

void SetText(THstmt* stmt, const QString& name, const QString& text)
{
    stmt->SetSQL(QStringLiteral("UPDATE temp_prescribe SET Temp = :temp WHERE Name = :name"));
    stmt->BindParam(QStringLiteral("temp"), text);
    stmt->BindParam(QStringLiteral("name"), name);
    stmt->Execute();
    stmt->Close();
}

QList<Found> Search(THstmt* stmt, const QString& text, bool inText)
{
    // "%" and "_" typed by the user keep their LIKE meaning; the text is
    // still a bound value.
    const QString pattern = text.toLower();
    stmt->SetSQL(inText
            ? QStringLiteral("SELECT Parent, Name FROM temp_prescribe WHERE LCASE(Temp) LIKE :pattern "
                             "ORDER BY Parent COLLATE LV, Name COLLATE LV")
            : QStringLiteral("SELECT Parent, Name FROM temp_prescribe WHERE LCASE(Name) LIKE :pattern "
                             "ORDER BY Parent COLLATE LV, Name COLLATE LV"));
    stmt->BindParam(QStringLiteral("pattern"), u'%' + pattern + u'%');
    stmt->Execute();
    QList<Found> found;
    while (stmt->Fetch())
        found.append({stmt->ColString(1), stmt->ColString(2)});
    stmt->Close();
    return found;
}

} // namespace PrescribeTemplates
