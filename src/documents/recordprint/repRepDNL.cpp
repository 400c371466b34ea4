/*
 * Prints the patient's sick-leave sheets as an untitled five-column table.
 */
#include "documents/recordprint/repRepDNL.h"

namespace RepDNLLayout {

using F = TSectionFormat;
const TSectionColumn Columns[] = {
    {"DNL Datums", "Dat", 0, 28, F::Date},
    {"Tips", "Code", 30, 14},
    {"Nr", "Nr", 46, 30},
    {"No", "Datfrom", 78, 24, F::Date},
    {"Līdz", "Datto", 104, 24, F::Date},
};

} // namespace RepDNLLayout

TqrRepDNL::TqrRepDNL(TOEDataSet& rows, const TRecordDateFilter& filter)
    : TRecordSectionReport(QStringLiteral("Darba nespējas lapas"), rows)
    , m_filter(filter)
{
    bndDetail = AddTable(QString(), RepDNLLayout::Columns, RowReader());
}

bool TqrRepDNL::QuickRepBeforePrint()
{
    // Reads the dnl rows in Dnlid order within the date filter; with none, the section prints
    // nothing.
    return OpenRows(QStringLiteral("dnl"), QStringLiteral("Dnlid"), m_filter);
}
