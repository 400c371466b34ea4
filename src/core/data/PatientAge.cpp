/*
 * Gives a patient's age in whole years as text: the difference in years, less one when the
 * birthday has not yet come on the reference day.
 */
#include "core/data/PatientAge.h"

QString PatientAgeText(const QDate& birth, const QDate& reference)
{
    if (!birth.isValid())
        return {};
    const QDate on = reference.isValid() ? reference : QDate::currentDate();
    if (on == QDate(1899, 12, 31))
        return {};
    int years = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return QString::number(years);
}
