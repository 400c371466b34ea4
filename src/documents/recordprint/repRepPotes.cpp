#include "documents/recordprint/repRepPotes.h"

#include "core/data/datamod.h"
#include "platform/db/SqlDialect.h"

namespace RepPotesLayout {

// Not a column: the patient's age on the vaccination's day.
const QString AgeName = QStringLiteral("PatientAge");

const TSectionLine Lines[] = {
    {{"Potes tips:", "Type"}},
    {{"Pacienta vecums:", "PatientAge"}, {"Datums:", "Dat", TSectionFormat::Date}},
    {{"Deva, sērija, izgat.:", "Info"}},
    {{"Med. darbinieks:", "Surname"}},
    {{"Piezīmes:", "Notes"}},
};

QDate DateOf(const QVariant& value)
{
    return SqlDialect::ParseDate(value);
}

QVariant VaccinationValue(const QString& field)
{
    if (field != AgeName)
        return TRecordSectionReport::SubReportValue(field);
    const QDate birth = DateOf(DM1->setReport->FieldByName(QStringLiteral("Dat"))->Value());
    const QDate day = DateOf(TRecordSectionReport::SubReportValue(QStringLiteral("Dat")));
    return birth.isValid() && day.isValid() ? TDM1::AgeText(birth, day) : QString();
}

} // namespace RepPotesLayout

TqrRepPotes::TqrRepPotes(const TRecordDateFilter& filter)
    : TRecordListReport(QStringLiteral("Potes"), QStringLiteral("vaccination"), QStringLiteral("Vacid"), filter,
        RepPotesLayout::Lines, &RepPotesLayout::VaccinationValue)
{
}
