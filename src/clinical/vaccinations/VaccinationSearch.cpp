/*
 * Runs the vaccination reminder's database searches. One search goes step by step through the
 * mandatory schedule and finds children whose due day lies in the 30-day window and who have no
 * matching vaccination. The other finds patients whose latest vaccination of a type lies in a date
 * range. MandatorySchedule reads the steps that FindDueMandatory takes, and RepeatDoseFilter turns
 * the dose text into the dose that FindDueRepeat takes. Both searches return TDuePatient rows
 * ordered by surname, then first name, then Pacid, under the LV collation.
 */
#include "clinical/vaccinations/VaccinationSearch.h"

#include "platform/db/OneOffSql.h"

#include <QHash>

namespace VaccinationSearchTexts {

// The due window: the due day and the 29 days after it.
constexpr int WindowDays = 30;
// The birth-date bounds are bound as text in this form.
const QString DayFormat = QStringLiteral("yyyy-MM-dd");
const QString GirlsSex = QStringLiteral("siev");

// Gives modifiers for SQL date(p.Dat, ...): ageOffset(365) is "+365 days".
QString ageOffset(int days)
{
    return QStringLiteral("+%1 days").arg(days);
}

} // namespace VaccinationSearchTexts

QList<TScheduleStep> MandatorySchedule(THdbc* hdbcDati)
{
    QList<TScheduleStep> steps;
    for (const QVariantList& row : Sql::Rows(hdbcDati,
             QStringLiteral("SELECT slimiba, vecums, tikai_meitenem FROM vakcinacijas_kalendars ORDER BY id")))
        steps.append({row.value(0).toString(), row.value(1).toInt(), row.value(2).toInt() != 0});
    return steps;
}

QList<TDuePatient> FindDueMandatory(THdbc* hdbc, const QList<TScheduleStep>& steps, const QDate& today)
{
    QList<TDuePatient> found;
    // Maps a Pacid to its index in found, so that a later step appends its disease to the same row
    // instead of adding another row.
    QHash<int, qsizetype> rowOf;
    for (const TScheduleStep& step : steps) {
        // Due today or on one of the 29 days before: born in this range.
        const QDate bornFrom = today.addDays(-step.AgeDays - (VaccinationSearchTexts::WindowDays - 1));
        const QDate bornBefore = today.addDays(-step.AgeDays + 1);
        // With anySex 1 the sex test always passes; a girls-only step binds 0, so p.Sex must equal
        // GirlsSex. The vaccination check looks from birth plus AgeDays up to, but not including,
        // birth plus AgeDays plus 30, with the disease matched as a substring of the lower-cased
        // type.
        const QList<QVariantList> rows = Sql::Rows(hdbc,
            QStringLiteral("SELECT p.Pacid, p.First, p.Last, p.Socsec FROM patient p"
                           " WHERE p.Dat >= :bornFrom AND p.Dat < :bornBefore AND (:anySex = 1 OR p.Sex = :sex)"
                           " AND NOT EXISTS (SELECT 1 FROM vaccination v WHERE v.Pacid = p.Pacid"
                           " AND v.Dat >= date(p.Dat, :dueOffset) AND v.Dat < date(p.Dat, :endOffset)"
                           " AND instr(LCASE(v.Type), :disease) > 0)"
                           " ORDER BY p.Last COLLATE LV, p.First COLLATE LV, p.Pacid"),
            {{QStringLiteral("bornFrom"), bornFrom.toString(VaccinationSearchTexts::DayFormat)},
                {QStringLiteral("bornBefore"), bornBefore.toString(VaccinationSearchTexts::DayFormat)},
                {QStringLiteral("anySex"), step.GirlsOnly ? 0 : 1},
                {QStringLiteral("sex"), VaccinationSearchTexts::GirlsSex},
                {QStringLiteral("dueOffset"), VaccinationSearchTexts::ageOffset(step.AgeDays)},
                {QStringLiteral("endOffset"),
                    VaccinationSearchTexts::ageOffset(step.AgeDays + VaccinationSearchTexts::WindowDays)},
                {QStringLiteral("disease"), step.Disease.toLower()}});
        for (const QVariantList& row : rows) {
            const int pacid = row.value(0).toInt();
            // A patient found by an earlier step gets ", " and this step's disease in lower case
            // added to that row.
            if (const auto row = rowOf.constFind(pacid); row != rowOf.constEnd()) {
                found[*row].Vaccinations += QStringLiteral(", ") + step.Disease.toLower();
                continue;
            }
            // The size before the append is the index the new row gets.
            rowOf.insert(pacid, found.size());
            // The name here is first name, then surname.
            found.append({pacid, row.value(1).toString() + u' ' + row.value(2).toString(), row.value(3).toString(),
                step.Disease});
        }
    }
    return found;
}

QList<TDuePatient> FindDueRepeat(THdbc* hdbc, const QString& type, const QDate& from, const QDate& till, int dose)
{
    // The bounds use the day before from and the day after till, so both end days are included.
    // The MAX subquery keeps only the latest vaccination of the type. DISTINCT collapses several
    // vaccinations of that type on that latest day into one patient row. A dose below 0 sets
    // anyDose, so any dose matches.
    const QList<QVariantList> rows = Sql::Rows(hdbc,
        QStringLiteral(
            "SELECT DISTINCT p.Pacid, p.Last, p.First, p.Socsec FROM patient p"
            " INNER JOIN vaccination v ON v.Pacid = p.Pacid"
            " WHERE v.Type = :type AND v.Dat > :dayBeforeFrom AND v.Dat < :dayAfterTill"
            " AND v.Dat = (SELECT MAX(w.Dat) FROM vaccination w WHERE w.Pacid = p.Pacid AND w.Type = :sameType)"
            " AND (:anyDose = 1 OR v.Reize = :dose)"
            " ORDER BY p.Last COLLATE LV, p.First COLLATE LV, p.Pacid"),
        {{QStringLiteral("type"), type}, {QStringLiteral("sameType"), type},
            {QStringLiteral("dayBeforeFrom"), from.addDays(-1)}, {QStringLiteral("dayAfterTill"), till.addDays(1)},
            {QStringLiteral("anyDose"), dose < 0 ? 1 : 0}, {QStringLiteral("dose"), dose}});
    QList<TDuePatient> found;
    for (const QVariantList& row : rows)
        found.append({row.value(0).toInt(), row.value(1).toString() + u' ' + row.value(2).toString(),
            row.value(3).toString(), type});
    return found;
}

// " 2 " gives 2, while "" or "x" gives -1. "-3" gives -3, which FindDueRepeat also treats as any
// dose.
int RepeatDoseFilter(const QString& text)
{
    bool ok = false;
    const int dose = text.trimmed().toInt(&ok);
    return ok ? dose : -1;
}
