#pragma once

#include <QDate>
#include <QList>
#include <QString>

class THdbc;

// The searches of the vaccination reminder: children due for a step of the
// mandatory schedule, and patients whose last vaccination of a type fell in
// a period.

// One step of the mandatory childhood schedule: due at the age of AgeDays
// days and for the 30 days from then.
struct TScheduleStep {
    QString Disease;
    int AgeDays = 0;
    bool GirlsOnly = false;
};
// The schedule's steps in order, from the reference database. Throws EODBC
// when it cannot be read.
QList<TScheduleStep> MandatorySchedule(THdbc* hdbcDati);

// A patient found, as the reminder grid shows it.
struct TDuePatient {
    int Pacid = 0;
    QString Name;
    QString Socsec;
    QString Vaccinations;
};

// For each step in order: the patients whose due day (birth date plus the
// step's age) is today or one of the 29 days before it, girls only where
// the step says so, who have no vaccination dated from the due day through
// the 29 days after it whose type names the step's disease (case ignored).
// A patient is listed once, at the first step that finds them, with the
// disease as the schedule writes it; later steps add ", " and their disease
// in lower case.
QList<TDuePatient> FindDueMandatory(THdbc* hdbc, const QList<TScheduleStep>& steps, const QDate& today);

// The patients whose latest vaccination of exactly this type lies in the
// period (both days included) and, when the dose is 0 or more, has that
// dose number; surname first.
QList<TDuePatient> FindDueRepeat(THdbc* hdbc, const QString& type, const QDate& from, const QDate& till, int dose);

// The "Iepr. reize" text as a dose number: -1 (any dose) when it is empty
// or no whole number.
int RepeatDoseFilter(const QString& text);
