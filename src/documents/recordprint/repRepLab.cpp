/*
 * Describes the laboratory section as a table of lines, each with one or two captioned fields, and
 * passes it with title, table and key column to the list report.
 */
#include "documents/recordprint/repRepLab.h"

namespace RepLabLayout {

using F = TSectionFormat;
const TSectionLine Lines[] = {
    {{"Labor. izmekl. #", "Labnr"}, {"Datums:", "Dat", F::Date}},
    {{"Analīze:", "Analize"}},
    {{"Cena:", "Cena", F::Amount}, {"Izpildīts:", "Realdat", F::Date}},
    {{"Rezultāts:", "Rezultats"}},
};

} // namespace RepLabLayout

TqrRepLab::TqrRepLab(TOEDataSet& rows, const TRecordDateFilter& filter)
    : TRecordListReport(QStringLiteral("Laboratorija"), rows, QStringLiteral("laboratory"), QStringLiteral("Labid"),
        filter, RepLabLayout::Lines)
{
}
