#pragma once

#include <QDate>
#include <QString>

// The vaccination reminder's per-user settings, in the section
// "Users\<user>\Vaccination"; dates are whole day numbers (days since
// 30 December 1899).
struct TVaccinationSettings {
    int NextCheck = 0; // the day from which the reminder is due again; 0: none
    QDate From;        // "Iepriekšējā no"
    QDate Till;        // "Iepriekšējā līdz"
    int Reize = 0;     // "Iepr. reize"; -1: any dose
    int Tips = 0;      // the type's index; -1: none

    // Read for the current user; the dates default to today.
    static TVaccinationSettings Read(const QDate& today = QDate::currentDate());
    // Writes From, Till, Reize and Tips, and NextCheck only when asked to.
    void Write(bool withNextCheck) const;
};

QString VaccinationSection();
int DayNumber(const QDate& date);
QDate DateOfDayNumber(int day);

// The reminder opens by itself after login when NextCheck is set and lies
// before today: a box ticked today brings it back 16 or more days later.
bool VaccinationReminderDue(int nextCheck, const QDate& today = QDate::currentDate());
// Reads NextCheck for the current user and tells whether the reminder is due.
bool VaccinationReminderDueNow(const QDate& today = QDate::currentDate());
// The day the reminder asks to be shown again when its box is ticked.
int NextCheckAfterReminder(const QDate& today);
