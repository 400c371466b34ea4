/*
 * Describes the discharge-extract section as a table of lines, the first pairing number and date,
 * and hands it with title, table name and key column to the list report.
 */
#include "documents/recordprint/repRepIzraksts.h"

namespace RepIzrakstsLayout {

const TSectionLine Lines[] = {
    {{"Izraksts #", "Izrnr"}, {"Datums:", "Dat", TSectionFormat::Date}},
    {{"Diagnoze:", "Diag"}},
    {{"Kam domāts:", "Where"}},
    {{"Apraksts:", "Apraksts"}},
    {{"Norādījumi:", "Noraad"}},
};

} // namespace RepIzrakstsLayout

TqrRepIzraksts::TqrRepIzraksts(TOEDataSet& rows, const TRecordDateFilter& filter)
    : TRecordListReport(QStringLiteral("Izraksti"), rows, QStringLiteral("izraksts"), QStringLiteral("Izrid"), filter,
        RepIzrakstsLayout::Lines)
{
}
