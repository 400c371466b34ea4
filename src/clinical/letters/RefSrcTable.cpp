/*
 * Reads and writes rows of temp_ref_src through the Sql helpers. Find loads one source by name,
 * and Email and Address are thin wrappers over it. Rename changes the name both in the grouped
 * table and in every patient's Rsource inside one transaction.
 */
#include "clinical/letters/RefSrcTable.h"

#include "clinical/common/SectionTable.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/TTransaction.h"

namespace RefSrcTable {

std::optional<Source> Find(THdbc* hdbc, const QString& name)
{
    // The name is compared under the LV collation. When several rows match, only the first row
    // returned is used.
    const QList<QVariantList> rows = Sql::Rows(hdbc,
        QStringLiteral("SELECT Name, Parent, Email, Address FROM temp_ref_src WHERE Name = :name COLLATE LV"),
        {{QStringLiteral("name"), name}});
    if (rows.isEmpty())
        return std::nullopt;
    const QVariantList& row = rows.first();
    return Source{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(), row.value(3).toString()};
}

QString Email(THdbc* hdbc, const QString& name)
{
    const std::optional<Source> source = Find(hdbc, name);
    // An empty result cannot tell a missing source from a stored empty address.
    return source ? source->Email : QString();
}

QString Address(THdbc* hdbc, const QString& name)
{
    const std::optional<Source> source = Find(hdbc, name);
    return source ? source->Address : QString();
}

void Insert(THdbc* hdbc, const Source& source)
{
    Sql::Exec(hdbc,
        QStringLiteral(
            "INSERT INTO temp_ref_src (Name, Parent, Email, Address) VALUES (:name, :parent, :email, :address)"),
        {{QStringLiteral("name"), source.Name}, {QStringLiteral("parent"), source.Parent},
            {QStringLiteral("email"), source.Email}, {QStringLiteral("address"), source.Address}});
}

void Update(THdbc* hdbc, const QString& name, const QString& email, const QString& address)
{
    Sql::Exec(hdbc, QStringLiteral("UPDATE temp_ref_src SET Email = :email, Address = :address WHERE Name = :name"),
        {{QStringLiteral("email"), email}, {QStringLiteral("address"), address}, {QStringLiteral("name"), name}});
}

void Rename(THdbc* hdbc, const QString& oldName, const QString& newName)
{
    // The table rename and the patient update both run inside this transaction, and Commit is
    // reached only after both have run.
    TTransaction transaction(hdbc);
    TGroupedTable(Table, hdbc).RenameEntry(oldName, newName);
    // Patients hold a copy of the name, typed or picked, as the user wrote it.
    Sql::Exec(hdbc, QStringLiteral("UPDATE patient SET Rsource = :new WHERE Rsource = :old COLLATE LV"),
        {{QStringLiteral("new"), newName}, {QStringLiteral("old"), oldName}});
    // Patients are matched with the same LV collation as Find, so each patient that Find's
    // comparison would match gets the new name.
    transaction.Commit();
}

} // namespace RefSrcTable
