#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The patient columns an import can fill, each with the caption the user
// gives a file column.
namespace ImportColumns {
struct Column {
    const char* Caption;
    const char* Field; // the patient table's column
};
inline constexpr Column List[] = {
    {"Personas Kods", "Socsec"},
    {"Uzvārds", "Last"},
    {"Vārds", "First"},
    {"Dzimums", "Sex"},
    {"Adrese", "Address"},
    {"Pilsēta", "City"},
    {"Pasta Indekss", "Zip"},
    {"Telefons", "Phone"},
    {"Mob. Telefons", "Mobphone"},
    {"Fakss", "Fax"},
    {"E-pasts", "Email"},
    {"Reģistrācijas #", "Pregnr"},
    {"Profesija", "Occup"},
    {"Darbavieta", "Emp"},
};
inline constexpr int Count = int(std::size(List));
inline constexpr int PersonalCode = 0;
inline constexpr int Surname = 1;
inline constexpr int FirstName = 2;
inline constexpr int Sex = 3;

QString Caption(int index);
QStringList Captions();
// The patient column of a caption; empty for none.
QString FieldOf(const QString& caption);
} // namespace ImportColumns

// A cell of the grid: a data row (from 0) and a column.
struct TGridCell {
    int Row = 0;
    int Column = 0;
    bool operator==(const TGridCell&) const = default;
};

// The import grid without its window: a heading per column (the caption
// that maps it) and the file's rows as text cells. At most 14 columns.
class TImportGrid {
public:
    // The file's rows as they were read; the grid has no headings yet and
    // is as wide as its widest row.
    void Load(const QList<QStringList>& rows);
    // Cuts the grid to its first 14 columns, gives them the captions in
    // order and drops the rows whose cells are all blank.
    void Prepare();

    int RowCount() const { return int(m_rows.size()); }
    int ColumnCount() const { return int(m_headings.size()); }
    const QString& Heading(int column) const { return m_headings.at(column); }
    void SetHeading(int column, const QString& caption) { m_headings[column] = caption; }
    const QStringList& Headings() const { return m_headings; }
    QString Cell(int row, int column) const { return m_rows.at(row).value(column); }
    const QStringList& Row(int row) const { return m_rows.at(row); }
    void DeleteRow(int row);
    void DeleteColumn(int column);
    // The first column with this heading; -1 when there is none.
    int FindColumn(const QString& caption) const;

    // A caption on two columns, or no surname or no first-name column: the
    // message to show; empty when the headings will do.
    QString CheckColumns() const;
    // Trims every cell; the first row whose surname or first name is then
    // empty (that cell), or none.
    std::optional<TGridCell> TrimAndFindEmptyName();

private:
    QStringList m_headings;
    QList<QStringList> m_rows;
};
