#include "core/common/FunkcTemplates.h"

#include "core/common/InputQuery.h"
#include "platform/db/THstmt.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"

#include <QComboBox>

namespace {

struct Texts {
    const char* nameCaption = "Ievade";
    const char* namePrompt = "Parauga vārds:";
    const char* defaultName = "Paraugs1";
    const char* nameTaken = "Paraugs ar nosaukumu \"%1\" jau eksistē.";
    const char* askDelete = "Vai vēlaties dzēst paraugu \"%1\"?";
    const char* askReplace = "Vai vēlaties nomainīt ievadīto tekstu pret parauga tekstu?\n"
                             "Visas nesaglabātās izmaiņas tiks zaudētas.";
};
const Texts T;

} // namespace

QStringList TemplateNames(THstmt* stmt, const QString& kind)
{
    stmt->SetSQL(QStringLiteral("SELECT Name FROM temp_resource WHERE Type = :type"));
    stmt->BindParam(QStringLiteral("type"), kind);
    stmt->Execute();
    QStringList names;
    while (stmt->Fetch())
        names.append(stmt->ColString(1));
    stmt->Close();
    return names;
}

bool TemplateExists(THstmt* stmt, const QString& kind, const QString& name)
{
    // Names of one kind compare as the user reads them, case ignored.
    stmt->SetSQL(QStringLiteral(
        "SELECT COUNT(*) FROM temp_resource WHERE Type = :type AND Name = :name COLLATE LV"));
    stmt->BindParam(QStringLiteral("type"), kind);
    stmt->BindParam(QStringLiteral("name"), name);
    stmt->Execute();
    const bool exists = stmt->Fetch() && stmt->ColInteger(1) > 0;
    stmt->Close();
    return exists;
}

void InsertTemplate(THstmt* stmt, const QString& kind, const QString& name, const QString& text)
{
    stmt->SetSQL(QStringLiteral(
        "INSERT INTO temp_resource (Type, Name, Des) VALUES (:type, :name, :des)"));
    stmt->BindParam(QStringLiteral("type"), kind);
    stmt->BindParam(QStringLiteral("name"), name);
    stmt->BindParam(QStringLiteral("des"), text);
    stmt->Execute();
    stmt->Close();
}

void DeleteTemplateRows(THstmt* stmt, const QString& kind, const QString& name)
{
    stmt->SetSQL(QStringLiteral("DELETE FROM temp_resource WHERE Type = :type AND Name = :name"));
    stmt->BindParam(QStringLiteral("type"), kind);
    stmt->BindParam(QStringLiteral("name"), name);
    stmt->Execute();
    stmt->Close();
}

QString TemplateText(THstmt* stmt, const QString& kind, const QString& name)
{
    stmt->SetSQL(QStringLiteral("SELECT Des FROM temp_resource WHERE Type = :type AND Name = :name"));
    stmt->BindParam(QStringLiteral("type"), kind);
    stmt->BindParam(QStringLiteral("name"), name);
    stmt->Execute();
    const QString text = stmt->Fetch() ? stmt->ColString(1) : QString();
    stmt->Close();
    return text;
}

bool FillTemplateNames(QComboBox* combo, const QString& kind, THstmt* stmt)
{
    const QStringList names = TemplateNames(stmt, kind);
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(names.isEmpty() ? -1 : 0);
    return !names.isEmpty();
}

bool SaveTemplate(QComboBox* combo, const QString& kind, const QString& text, THstmt* stmt)
{
    if (text.isEmpty())
        return false;
    QString name = lv(T.defaultName);
    for (;;) {
        if (!InputQuery(lv(T.nameCaption), lv(T.namePrompt), name, combo))
            return false;
        // A blank name could never be chosen again; ask once more.
        if (name.trimmed().isEmpty())
            continue;
        if (!TemplateExists(stmt, kind, name))
            break;
        AppMessageBox::warning(lv(T.nameTaken).arg(name), combo);
    }
    InsertTemplate(stmt, kind, name, text);
    combo->addItem(name);
    if (combo->currentIndex() < 0)
        combo->setCurrentIndex(0);
    return true;
}

bool DeleteTemplate(QComboBox* combo, const QString& kind, THstmt* stmt)
{
    const int index = combo->currentIndex();
    if (index < 0)
        return false;
    const QString name = combo->itemText(index);
    if (!AppMessageBox::askDelete(lv(T.askDelete).arg(name), combo))
        return false;
    DeleteTemplateRows(stmt, kind, name);
    combo->removeItem(index);
    if (combo->count() > 0) {
        combo->setCurrentIndex(0);
        return false;
    }
    combo->setCurrentIndex(-1);
    combo->update();
    return true;
}

QString LoadTemplateText(QComboBox* combo, const QString& kind, bool confirm, THstmt* stmt)
{
    const QString name = combo->currentText();
    if (name.isEmpty())
        return {};
    if (confirm && !AppMessageBox::askYesNo(lv(T.askReplace), combo))
        return {};
    return TemplateText(stmt, kind, name);
}
