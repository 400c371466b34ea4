/*
 * Keeps the rows of an import file as text cells under one heading per column, and the fixed list
 * of captions that map columns to patient fields. Load makes the rows rectangular under blank
 * headings. Prepare then cuts the grid to the caption count, names the columns in caption order
 * and drops blank rows. The checks read the headings the user may have changed since, and
 * TrimAndFindEmptyName also trims cells in place.
 */
#include "clinical/import/ImportGrid.h"

namespace ImportGridTexts {
const char* const CaptionUsedTwice = "Lauks \"%1\" tiek izmantots vairāk kā vienu reizi.";
const char* const NamesRequired = "Lauki \"Uzvārds\" un \"Vārds\" ir nepieciešami.";
} // namespace ImportGridTexts

namespace ImportColumns {

QString Caption(int index)
{
    return QString::fromUtf8(List[index].Caption);
}

QStringList Captions()
{
    QStringList captions;
    for (int i = 0; i < Count; ++i)
        captions.append(Caption(i));
    return captions;
}

// Compares the caption with each entry in list order. A caption not in the list, such as a blank
// heading left by Load, gives an empty field.
QString FieldOf(const QString& caption)
{
    for (const Column& column : List) {
        if (caption == QString::fromUtf8(column.Caption))
            return QString::fromLatin1(column.Field);
    }
    return QString();
}

} // namespace ImportColumns

void TImportGrid::Load(const QList<QStringList>& rows)
{
    // Rows of different lengths are padded to the widest: rows of 3, 5 and 4 cells all become 5
    // cells, under 5 blank headings.
    qsizetype width = 0;
    for (const QStringList& row : rows)
        width = qMax(width, row.size());
    m_rows = rows;
    for (QStringList& row : m_rows) {
        while (row.size() < width)
            row.append(QString());
    }
    m_headings = QStringList(QList<QString>(width));
}

void TImportGrid::Prepare()
{
    // A 20-column file keeps its first 14 columns. A 3-column file gets the first three captions,
    // so its second column is taken as the surname until the user renames it.
    const int width = qMin(ColumnCount(), ImportColumns::Count);
    m_headings = ImportColumns::Captions().mid(0, width);
    for (QStringList& row : m_rows)
        row = row.mid(0, width);
    // A row counts as blank when each of its cells is empty after trimming, so a row of spaces is
    // dropped too.
    m_rows.removeIf([](const QStringList& row) {
        return std::all_of(row.cbegin(), row.cend(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
    });
}

void TImportGrid::DeleteRow(int row)
{
    if (row >= 0 && row < RowCount())
        m_rows.removeAt(row);
}

void TImportGrid::DeleteColumn(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    m_headings.removeAt(column);
    for (QStringList& row : m_rows)
        row.removeAt(column);
}

int TImportGrid::FindColumn(const QString& caption) const
{
    return int(m_headings.indexOf(caption));
}

QString TImportGrid::CheckColumns() const
{
    for (int c = 0; c < ColumnCount(); ++c) {
        // indexOf finds the first column with this heading, so an index below c means an earlier
        // column carries it too. For example, headings Vārds, Uzvārds, Vārds report Vārds at
        // column 2.
        if (m_headings.indexOf(m_headings[c]) < c)
            return QString::fromUtf8(ImportGridTexts::CaptionUsedTwice).arg(m_headings[c]);
    }
    if (FindColumn(ImportColumns::Caption(ImportColumns::Surname)) < 0
        || FindColumn(ImportColumns::Caption(ImportColumns::FirstName)) < 0)
        return QString::fromUtf8(ImportGridTexts::NamesRequired);
    return QString();
}

std::optional<TGridCell> TImportGrid::TrimAndFindEmptyName()
{
    const int surname = FindColumn(ImportColumns::Caption(ImportColumns::Surname));
    const int first = FindColumn(ImportColumns::Caption(ImportColumns::FirstName));
    for (int r = 0; r < RowCount(); ++r) {
        QStringList& row = m_rows[r];
        // The row is trimmed before its names are tested, so a surname of blanks counts as empty.
        // The search returns at the first such cell and leaves later rows as they were.
        for (QString& cell : row)
            cell = cell.trimmed();
        for (const int column : {surname, first}) {
            // A missing column (-1) is skipped, and value() gives an empty string for a row
            // shorter than the column.
            if (column >= 0 && row.value(column).isEmpty())
                return TGridCell{r, column};
        }
    }
    return std::nullopt;
}
