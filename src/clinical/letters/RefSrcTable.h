#pragma once

#include <QString>
#include <optional>

class THdbc;

// The reference sources of table `temp_ref_src` and the patients that name
// them in `patient.Rsource`.
namespace RefSrcTable {

inline const QString Table = QStringLiteral("temp_ref_src");
// A source's name is copied into the patient's `Rsource` (text 30), so it
// may be no longer; groups and e-mail addresses have 100 characters.
constexpr int NameWidth = 30;
constexpr int GroupWidth = 100;
constexpr int EmailWidth = 100;

struct Source {
    QString Name;
    QString Parent;
    QString Email;
    QString Address;
};

std::optional<Source> Find(THdbc* hdbc, const QString& name);
// The source's e-mail address and postal address; empty when it is not stored.
QString Email(THdbc* hdbc, const QString& name);
QString Address(THdbc* hdbc, const QString& name);
void Insert(THdbc* hdbc, const Source& source);
void Update(THdbc* hdbc, const QString& name, const QString& email, const QString& address);
// Renames the source and every patient that names it, in one transaction.
void Rename(THdbc* hdbc, const QString& oldName, const QString& newName);

} // namespace RefSrcTable
