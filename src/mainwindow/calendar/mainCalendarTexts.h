/*
 * Holds the calendar page's user-facing strings, date display patterns and default working hours
 * as C++17 inline constants, so every file that includes the header shares one definition of each.
 */
#pragma once

#include <QString>
#include <QTime>

// The calendar page's own texts, captions and formats.
namespace CalendarTexts {
inline const QString Day = QStringLiteral("Diena");
inline const QString Week = QStringLiteral("Nedēļa");
inline const QString Month = QStringLiteral("Mēnesis");
inline const QString Today = QStringLiteral("Šodiena");
inline const QString ShowTime = QStringLiteral("Rādīt laiku");
inline const QString PrevYear = QStringLiteral("Iepriekšējais gads");
inline const QString PrevMonth = QStringLiteral("Iepriekšējais mēnesis");
inline const QString NextMonth = QStringLiteral("Nākošais mēnesis");
inline const QString NextYear = QStringLiteral("Nākošais gads");
inline const QString PrevWeek = QStringLiteral("Iepriekšējā nedēļa");
inline const QString NextWeek = QStringLiteral("Nākošā nedēļa");
inline const QString AllCalendars = QStringLiteral("- Visi -");
inline const QString TimeColumn = QStringLiteral("Laiks");
inline const QString TodoTitle = QStringLiteral("Kas jādara");
inline const QString TodoAdd = QStringLiteral("&Pievienot");
inline const QString TodoEdit = QStringLiteral("&Labot");
inline const QString TodoDelete = QStringLiteral("&Dzēst");
// The %1 is filled through QString::arg; the delete handler passes the to-do item's text.
inline const QString TodoAskDelete = QStringLiteral("Vai vēlaties dzēst '%1'?");

// %1 and %2 are filled in order through QString::arg, and the embedded \n breaks split the message
// into three lines.
inline const QString WrongPassword
    = QStringLiteral("Nepareiza parole datubāzei \"%1\"\nuz kuru ceļš ir \"%2\"\nVai vēlaties atslēgt šo datubāzi?");
inline const QString CannotConnect
    = QStringLiteral("Nevar savienoties ar datubāzi \"%1\"\nuz kuru ceļš ir \"%2\"\nVai vēlaties atslēgt šo datubāzi?");
inline const QString TransferError = QStringLiteral("Datu pārraides kļūda. Pārbaudiet tīkla savienojumu.");
inline const QString AppointmentGone
    = QStringLiteral("Ieraksts kalendārā nav atrasts. Iespējams, to izdzēsa cits lietotājs.");
inline const QString AppointmentChanged
    = QStringLiteral("Ieraksts kalendārā ir mainīts. Iespējams, to izmainīja cits lietotājs.");
inline const QString NotATime = QStringLiteral("'%1' nav derīgs laiks.");

// These are QDate::toString patterns: text inside single quotes, here the dot, prints literally,
// while dddd and MMMM give the full day and month names.
inline const QString DayCaptionFormat = QStringLiteral("dddd, d'.' MMMM, yyyy");
inline const QString WeekLabelFormat = QStringLiteral("d MMMM, yyyy");
inline const QString MonthLabelFormat = QStringLiteral("MMMM, yyyy");
inline const QString ShowTimeKey = QStringLiteral("ShowTime");
inline const QString NoPatientText = QStringLiteral(".");
inline const QTime DefaultStart(9, 0);
inline const QTime DefaultEnd(18, 0);
inline constexpr int WeekDays = 7;
} // namespace CalendarTexts
