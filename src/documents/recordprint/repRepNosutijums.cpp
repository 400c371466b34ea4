/*
 * Describes the referral section as five lines of captioned fields, the first pairing number and
 * date, passed with title, table name and key column to the list report.
 */
#include "documents/recordprint/repRepNosutijums.h"

namespace RepNosutijumsLayout {

const TSectionLine Lines[] = {
    {{"Nosūtījums #", "Nosnr"}, {"Datums:", "Dat", TSectionFormat::Date}},
    {{"Diagnoze:", "Diag"}},
    {{"Nosūtīts uz:", "Where"}},
    {{"Iemesls:", "Why"}},
    {{"Slēdziens:", "Sledziens"}},
};

} // namespace RepNosutijumsLayout

TqrRepNosutijums::TqrRepNosutijums(TOEDataSet& rows, const TRecordDateFilter& filter)
    : TRecordListReport(QStringLiteral("Nosūtījumi"), rows, QStringLiteral("nosutijums"), QStringLiteral("Nosid"),
        filter, RepNosutijumsLayout::Lines)
{
}
