/*
 * Keeps named text templates in table temp_resource and drives the combo box that lists them.
 * Plain SQL helpers read, test, insert and delete rows by kind and name, with every value bound.
 * The combo-level functions add the user's dialogs on top and keep the combo's items in step with
 * the table after each change. A second group treats a kind as one unnamed row holding a single
 * text; there the caller says through the exists flag whether to update or insert, which
 * KindText's result can tell.
 */
#include "core/common/FunkcTemplates.h"

#include "core/common/InputQuery.h"
#include "platform/db/OneOffSql.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"

#include <QComboBox>

namespace {

// Message texts are kept as UTF-8 literals and passed through lv before use; %1 marks where arg
// puts the template name.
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

QStringList TemplateNames(THdbc* hdbc, const QString& kind)
{
    QStringList names;
    // Names come in the database's order, since there is no ORDER BY, and a repeated name is
    // listed again.
    for (const QVariantList& row : Sql::Rows(hdbc, QStringLiteral("SELECT Name FROM temp_resource WHERE Type = :type"),
             {{QStringLiteral("type"), kind}}))
        names.append(row.value(0).toString());
    return names;
}

bool TemplateExists(THdbc* hdbc, const QString& kind, const QString& name)
{
    // Names of one kind compare as the user reads them, case ignored.
    return Sql::Scalar(hdbc,
               QStringLiteral("SELECT COUNT(*) FROM temp_resource WHERE Type = :type AND Name = :name COLLATE LV"),
               {{QStringLiteral("type"), kind}, {QStringLiteral("name"), name}})
               .toInt()
        > 0;
}

void InsertTemplate(THdbc* hdbc, const QString& kind, const QString& name, const QString& text)
{
    // No uniqueness check is made here; SaveTemplate calls TemplateExists first, while a direct
    // call can add a second row with the same name.
    Sql::Exec(hdbc, QStringLiteral("INSERT INTO temp_resource (Type, Name, Des) VALUES (:type, :name, :des)"),
        {{QStringLiteral("type"), kind}, {QStringLiteral("name"), name}, {QStringLiteral("des"), text}});
}

void DeleteTemplateRows(THdbc* hdbc, const QString& kind, const QString& name)
{
    // Every row with that kind and name is deleted, so duplicates go together.
    Sql::Exec(hdbc, QStringLiteral("DELETE FROM temp_resource WHERE Type = :type AND Name = :name"),
        {{QStringLiteral("type"), kind}, {QStringLiteral("name"), name}});
}

QString TemplateText(THdbc* hdbc, const QString& kind, const QString& name)
{
    return Sql::Scalar(hdbc, QStringLiteral("SELECT Des FROM temp_resource WHERE Type = :type AND Name = :name"),
        {{QStringLiteral("type"), kind}, {QStringLiteral("name"), name}})
        .toString();
}

std::optional<QString> KindText(THdbc* hdbc, const QString& kind)
{
    const QList<QVariantList> rows = Sql::Rows(hdbc, QStringLiteral("SELECT Des FROM temp_resource WHERE Type = :type"),
        {{QStringLiteral("type"), kind}});
    // No value means there is no row at all, which differs from a row whose text is empty; when
    // there are several rows, the first is used.
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().value(0).toString();
}

void StoreKindText(THdbc* hdbc, const QString& kind, const QString& text, bool exists)
{
    // The UPDATE changes every row of the kind, and the INSERT leaves Name unset.
    Sql::Exec(hdbc,
        exists ? QStringLiteral("UPDATE temp_resource SET Des = :des WHERE Type = :type")
               : QStringLiteral("INSERT INTO temp_resource (Type, Des) VALUES (:type, :des)"),
        {{QStringLiteral("type"), kind}, {QStringLiteral("des"), text}});
}

void DeleteKindRows(THdbc* hdbc, const QString& kind)
{
    Sql::Exec(hdbc, QStringLiteral("DELETE FROM temp_resource WHERE Type = :type"), {{QStringLiteral("type"), kind}});
}

bool FillTemplateNames(QComboBox* combo, const QString& kind, THdbc* hdbc)
{
    const QStringList names = TemplateNames(hdbc, kind);
    // Signals stay on, so listeners see the clear and then the new current item.
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(names.isEmpty() ? -1 : 0);
    return !names.isEmpty();
}

bool SaveTemplate(QComboBox* combo, const QString& kind, const QString& text, THdbc* hdbc)
{
    if (text.isEmpty())
        return false;
    // The first prompt offers the default name; after a refusal it offers what the user last
    // typed, because InputQuery writes the text back into name.
    QString name = lv(T.defaultName);
    for (;;) {
        if (!InputQuery(lv(T.nameCaption), lv(T.namePrompt), name, combo))
            return false;
        // A blank name could never be chosen again; ask once more.
        if (name.trimmed().isEmpty())
            continue;
        // Only a name that TemplateExists does not find, under its collation, leaves the loop;
        // Cancel at any prompt stores nothing.
        if (!TemplateExists(hdbc, kind, name))
            break;
        AppMessageBox::warning(lv(T.nameTaken).arg(name), combo);
    }
    InsertTemplate(hdbc, kind, name, text);
    // The new name goes to the end of the list; the selection moves only when nothing was
    // selected, and then to the first item, which is the new one only if the list was empty.
    combo->addItem(name);
    if (combo->currentIndex() < 0)
        combo->setCurrentIndex(0);
    return true;
}

bool DeleteTemplate(QComboBox* combo, const QString& kind, THdbc* hdbc)
{
    const int index = combo->currentIndex();
    if (index < 0)
        return false;
    const QString name = combo->itemText(index);
    if (!AppMessageBox::askDelete(lv(T.askDelete).arg(name), combo))
        return false;
    DeleteTemplateRows(hdbc, kind, name);
    combo->removeItem(index);
    // When names remain, the first becomes current rather than the neighbour of the deleted one.
    if (combo->count() > 0) {
        combo->setCurrentIndex(0);
        return false;
    }
    combo->setCurrentIndex(-1);
    combo->update();
    return true;
}

QString LoadTemplateText(QComboBox* combo, const QString& kind, bool confirm, THdbc* hdbc)
{
    const QString name = combo->currentText();
    // Without a current name, nothing is asked and nothing is read.
    if (name.isEmpty())
        return {};
    if (confirm && !AppMessageBox::askYesNo(lv(T.askReplace), combo))
        return {};
    return TemplateText(hdbc, kind, name);
}
