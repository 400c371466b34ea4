#include "clinical/vaccinations/VaccinationSearch.h"

#include "platform/db/THstmt.h"

#include <QHash>

namespace VaccinationSearchTexts {

// The due window: the due day and the 29 days after it.
constexpr int WindowDays = 30;
const QString DayFormat = QStringLiteral("yyyy-MM-dd");
const QString GirlsSex = QStringLiteral("siev");

QString ageOffset(int days)
{
    return QStringLiteral("+%1 days").arg(days);
}

} // namespace VaccinationSearchTexts

QList<TScheduleStep> MandatorySchedule(THstmt* stmtDati)
{
    stmtDati->SetSQL(QStringLiteral(
        "SELECT slimiba, vecums, tikai_meitenem FROM vakcinacijas_kalendars ORDER BY id"));
    stmtDati->Execute();
    QList<TScheduleStep> steps;
    while (stmtDati->Fetch())
        steps.append({stmtDati->ColString(1), stmtDati->ColInteger(2), stmtDati->ColInteger(3) != 0});
    stmtDati->Close();
    return steps;
}

QList<TDuePatient> FindDueMandatory(THstmt* stmt, const QList<TScheduleStep>& steps, const QDate& today)
{
    QList<TDuePatient> found;
    QHash<int, qsizetype> rowOf;
    for (const TScheduleStep& step : steps) {
        // Due today or on one of the 29 days before: born in this range.
        const QDate bornFrom = today.addDays(-step.AgeDays - (VaccinationSearchTexts::WindowDays - 1));
        const QDate bornBefore = today.addDays(-step.AgeDays + 1);
        stmt->SetSQL(QStringLiteral(
            "SELECT p.Pacid, p.First, p.Last, p.Socsec FROM patient p"
            " WHERE p.Dat >= :bornFrom AND p.Dat < :bornBefore AND (:anySex = 1 OR p.Sex = :sex)"
            " AND NOT EXISTS (SELECT 1 FROM vaccination v WHERE v.Pacid = p.Pacid"
            " AND v.Dat >= date(p.Dat, :dueOffset) AND v.Dat < date(p.Dat, :endOffset)"
            " AND instr(LCASE(v.Type), :disease) > 0)"
            " ORDER BY p.Last COLLATE LV, p.First COLLATE LV, p.Pacid"));
        stmt->BindParam(QStringLiteral("bornFrom"), bornFrom.toString(VaccinationSearchTexts::DayFormat));
        stmt->BindParam(QStringLiteral("bornBefore"), bornBefore.toString(VaccinationSearchTexts::DayFormat));
        stmt->BindParam(QStringLiteral("anySex"), step.GirlsOnly ? 0 : 1);
        stmt->BindParam(QStringLiteral("sex"), VaccinationSearchTexts::GirlsSex);
        stmt->BindParam(QStringLiteral("dueOffset"), VaccinationSearchTexts::ageOffset(step.AgeDays));
        stmt->BindParam(QStringLiteral("endOffset"),
            VaccinationSearchTexts::ageOffset(step.AgeDays + VaccinationSearchTexts::WindowDays));
        stmt->BindParam(QStringLiteral("disease"), step.Disease.toLower());
        stmt->Execute();
        while (stmt->Fetch()) {
            const int pacid = stmt->ColInteger(1);
            if (const auto row = rowOf.constFind(pacid); row != rowOf.constEnd()) {
                found[*row].Vaccinations += QStringLiteral(", ") + step.Disease.toLower();
                continue;
            }
            rowOf.insert(pacid, found.size());
            found.append({pacid, stmt->ColString(2) + u' ' + stmt->ColString(3), stmt->ColString(4), step.Disease});
        }
        stmt->Close();
    }
    return found;
}

QList<TDuePatient> FindDueRepeat(THstmt* stmt, const QString& type, const QDate& from, const QDate& till, int dose)
{
    stmt->SetSQL(QStringLiteral(
        "SELECT DISTINCT p.Pacid, p.Last, p.First, p.Socsec FROM patient p"
        " INNER JOIN vaccination v ON v.Pacid = p.Pacid"
        " WHERE v.Type = :type AND v.Dat > :dayBeforeFrom AND v.Dat < :dayAfterTill"
        " AND v.Dat = (SELECT MAX(w.Dat) FROM vaccination w WHERE w.Pacid = p.Pacid AND w.Type = :sameType)"
        " AND (:anyDose = 1 OR v.Reize = :dose)"
        " ORDER BY p.Last COLLATE LV, p.First COLLATE LV, p.Pacid"));
    stmt->BindParam(QStringLiteral("type"), type);
    stmt->BindParam(QStringLiteral("sameType"), type);
    stmt->BindParam(QStringLiteral("dayBeforeFrom"), from.addDays(-1));
    stmt->BindParam(QStringLiteral("dayAfterTill"), till.addDays(1));
    stmt->BindParam(QStringLiteral("anyDose"), dose < 0 ? 1 : 0);
    stmt->BindParam(QStringLiteral("dose"), dose);
    stmt->Execute();
    QList<TDuePatient> found;
    while (stmt->Fetch())
        found.append({stmt->ColInteger(1), stmt->ColString(2) + u' ' + stmt->ColString(3), stmt->ColString(4), type});
    stmt->Close();
    return found;
}

int RepeatDoseFilter(const QString& text)
{
    bool ok = false;
    const int dose = text.trimmed().toInt(&ok);
    return ok ? dose : -1;
}
