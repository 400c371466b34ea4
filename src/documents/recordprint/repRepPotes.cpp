/*
 * Builds the vaccinations section from a line table and a value callback that passes ordinary
 * columns through and computes the patient's age from the birth date in the patient's row and the
 * vaccination's own date.
 */
#include "documents/recordprint/repRepPotes.h"

#include "core/data/PatientAge.h"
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

} // namespace RepPotesLayout

TqrRepPotes::TqrRepPotes(TOEDataSet& rows, const TOEDataSet& patient, const TRecordDateFilter& filter)
    : TRecordListReport(QStringLiteral("Potes"), rows, QStringLiteral("vaccination"), QStringLiteral("Vacid"), filter,
        RepPotesLayout::Lines, [this](const QString& field) { return VaccinationValue(field); })
    , m_patient(patient)
{
}

QVariant TqrRepPotes::VaccinationValue(const QString& field) const
{
    using namespace RepPotesLayout;
    if (field != AgeName)
        return RowValue(field);
    const QDate birth = DateOf(m_patient.FieldByName(QStringLiteral("Dat"))->Value());
    const QDate day = DateOf(RowValue(QStringLiteral("Dat")));
    // The age is left blank when either date fails to parse; otherwise PatientAgeText gets the
    // birth date and the vaccination day.
    return birth.isValid() && day.isValid() ? PatientAgeText(birth, day) : QString();
}
