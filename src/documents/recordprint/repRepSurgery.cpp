/*
 * Builds the manipulations section: up to four manipulation slots, each with name, code and
 * points, then the description line.
 */
#include "documents/recordprint/repRepSurgery.h"

namespace RepSurgeryLayout {

const TSectionLine Lines[] = {
    {{"Manipulācija #", "Sunr"}, {"Datums:", "Dat", TSectionFormat::Date}},
    {{"Diagnoze:", "Diagnosis"}},
    {{"Manipulācija A:", "Sua"}},
    {{"Kods:", "Suacode"}, {"Punkti:", "Punktia"}},
    {{"Manipulācija B:", "Sub"}},
    {{"Kods:", "Subcode"}, {"Punkti:", "Punktib"}},
    {{"Manipulācija C:", "Suc"}},
    {{"Kods:", "Succode"}, {"Punkti:", "Punktic"}},
    {{"Manipulācija D:", "Sud"}},
    {{"Kods:", "Sudcode"}, {"Punkti:", "Punktid"}},
    {{"Manip. apraksts:", "Report"}},
};

} // namespace RepSurgeryLayout

TqrRepSurgery::TqrRepSurgery(TOEDataSet& rows, const TRecordDateFilter& filter, bool surgeryReport)
    : TRecordListReport(QStringLiteral("Manipulācijas"), rows, QStringLiteral("surgery"), QStringLiteral("Suid"),
        filter, RepSurgeryLayout::Lines)
{
    // OptionalLastLine is given the surgeryReport choice; the band it returns is named ChildBand1
    // and kept in the public member of that name.
    ChildBand1 = OptionalLastLine(surgeryReport);
    ChildBand1->name = QStringLiteral("ChildBand1");
}
