/*
 * Lists the patient's check-ups from the checkup table in Checkid order, each as a block of seven
 * lines, the first pairing the check-up number with its date.
 */
#include "documents/recordprint/repRepCheckup.h"

namespace RepCheckupLayout {

using F = TSectionFormat;
const TSectionLine Lines[] = {
    {{"Apskate #", "Checknr"}, {"Datums:", "Dat", F::Date}},
    {{"Diagnoze:", "Diagnosis"}},
    {{"Diagnozes kods:", "Diagcode"}},
    {{"Blakusdiagnoze:", "BlakusDiag"}},
    {{"Komplikācijas:", "Komplik"}},
    {{"Apskate:", "Checkup"}},
    {{"Konsult. slēdz.:", "KonsSleedz"}},
};

} // namespace RepCheckupLayout

TqrRepCheckup::TqrRepCheckup(TOEDataSet& rows, const TRecordDateFilter& filter, bool konsultSleedz)
    : TRecordListReport(QStringLiteral("Apskates"), rows, QStringLiteral("checkup"), QStringLiteral("Checkid"), filter,
        RepCheckupLayout::Lines)
{
    // The consultant's conclusion is the block's last line, so it prints only when konsultSleedz
    // is set.
    ChildBand1 = OptionalLastLine(konsultSleedz);
    ChildBand1->name = QStringLiteral("ChildBand1");
}
