#include "clinical/letters/RefSrcTable.h"

#include "clinical/common/SectionTable.h"
#include "platform/db/THstmt.h"
#include "platform/db/TTransaction.h"

namespace RefSrcTable {

std::optional<Source> Find(THstmt* stmt, const QString& name)
{
    stmt->SetSQL(QStringLiteral("SELECT Name, Parent, Email, Address FROM temp_ref_src WHERE Name = :name COLLATE LV"));
    stmt->BindParam(QStringLiteral("name"), name);
    stmt->Execute();
    std::optional<Source> source;
    if (stmt->Fetch())
        source = Source{stmt->ColString(1), stmt->ColString(2), stmt->ColString(3), stmt->ColString(4)};
    stmt->Close();
    return source;
}

QString Email(THstmt* stmt, const QString& name)
{
    const std::optional<Source> source = Find(stmt, name);
    return source ? source->Email : QString();
}

QString Address(THstmt* stmt, const QString& name)
{
    const std::optional<Source> source = Find(stmt, name);
    return source ? source->Address : QString();
}

void Insert(THstmt* stmt, const Source& source)
{
    stmt->SetSQL(QStringLiteral(
        "INSERT INTO temp_ref_src (Name, Parent, Email, Address) VALUES (:name, :parent, :email, :address)"));
    stmt->BindParam(QStringLiteral("name"), source.Name);
    stmt->BindParam(QStringLiteral("parent"), source.Parent);
    stmt->BindParam(QStringLiteral("email"), source.Email);
    stmt->BindParam(QStringLiteral("address"), source.Address);
    stmt->Execute();
    stmt->Close();
}

void Update(THstmt* stmt, const QString& name, const QString& email, const QString& address)
{
    stmt->SetSQL(QStringLiteral("UPDATE temp_ref_src SET Email = :email, Address = :address WHERE Name = :name"));
    stmt->BindParam(QStringLiteral("email"), email);
    stmt->BindParam(QStringLiteral("address"), address);
    stmt->BindParam(QStringLiteral("name"), name);
    stmt->Execute();
    stmt->Close();
}

void Rename(THstmt* stmt, const QString& oldName, const QString& newName)
{
    TTransaction transaction(stmt->Hdbc());
    TGroupedTable(Table, stmt).RenameEntry(oldName, newName);
    // Patients hold a copy of the name, typed or picked, as the user wrote it.
    stmt->SetSQL(QStringLiteral("UPDATE patient SET Rsource = :new WHERE Rsource = :old COLLATE LV"));
    stmt->BindParam(QStringLiteral("new"), newName);
    stmt->BindParam(QStringLiteral("old"), oldName);
    stmt->Execute();
    stmt->Close();
    transaction.Commit();
}

} // namespace RefSrcTable
