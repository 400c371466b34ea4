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

TqrRepLab::TqrRepLab(const TRecordDateFilter& filter)
    : TRecordListReport(QStringLiteral("Laboratorija"), QStringLiteral("laboratory"), QStringLiteral("Labid"), filter,
        RepLabLayout::Lines)
{
}
