#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class THdbc;

// One row of table `calendar`.
struct TAppointment {
    int Id = 0;
    QDateTime Start;
    QDateTime End;
    QString Note;
};

// The statements of the calendar on a practice database, through the
// connection concerned (the user's or a colleague's).
// Every value is a bound parameter. Each throws EODBC on a database error.
namespace CalendarStore {

// The appointments that start on the days first to last; ordered by start
// when asked.
QList<TAppointment> LoadAppointments(THdbc& hdbc, const QDate& first, const QDate& last, bool byStart);
// What a change found of the row it meant.
enum class TAppointmentChange {
    Written,
    Changed, // another workstation changed it since it was read: nothing written
    Gone,    // another workstation deleted it
};

// The new row's key, given by the insert on the same connection.
int InsertAppointment(THdbc& hdbc, const QDateTime& start, const QDateTime& end, const QString& note);
// Each writes only while the row's times and note are still those of read
// (the row as this workstation read it), so that a newer change made
// elsewhere is not overwritten unseen.
TAppointmentChange UpdateAppointmentTimes(THdbc& hdbc, const TAppointment& read, const QDateTime& start,
    const QDateTime& end);
TAppointmentChange UpdateAppointmentNote(THdbc& hdbc, const TAppointment& read, const QString& note);
TAppointmentChange DeleteAppointment(THdbc& hdbc, int id);

// Appointments whose note holds text (case ignored, Latvian letters too),
// starting from the day from and up to the end of the day till where those
// are valid; the latest first.
QList<TAppointment> FindAppointments(THdbc& hdbc, const QString& text, const QDate& from, const QDate& till);

// The working-hours text of the database, or the default one.
QString WorkTimeText(THdbc& hdbc);

// The to-do list of the user's own database, in alphabetical order.
QStringList LoadTodos(THdbc& hdbc);
void AddTodo(THdbc& hdbc, const QString& text);
// Every item with the old text gets the new one.
void RenameTodo(THdbc& hdbc, const QString& oldText, const QString& newText);
// Every item with the text goes.
void DeleteTodo(THdbc& hdbc, const QString& text);

} // namespace CalendarStore
