/*
 * Reads and writes a calendar database's appointments and the calendar's to-do entries.
 * Appointments live in the calendar table; to-dos live in temp_resource rows marked with their own
 * type. A change to an appointment writes only if the row still holds the times and note the
 * caller read. Otherwise a count of the id tells whether another writer changed the row or removed
 * it. Every function works on the connection it is handed, so the same code serves both the own
 * and a colleague's database.
 */
#include "mainwindow/calendar/CalendarStore.h"

#include "core/common/FunkcTemplates.h"
#include "core/options/dialogWorkTime.h"
#include "mainwindow/frame/PatientListQuery.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"

namespace {

// The type value that tells the calendar's to-dos apart from the other rows of temp_resource.
const QString CalendarTodoType = QStringLiteral("cal_todo");

QDateTime DayBegin(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

QDateTime DayEnd(const QDate& day)
{
    // The last second of the day, so a bound of StartTime <= DayEnd takes in the whole last day.
    return QDateTime(day, QTime(23, 59, 59));
}

// Where a query lists the columns of an appointment.
struct AppointmentColumns {
    // Positions of the columns within a result row; the two queries list them in different orders.
    int Id;
    int Start;
    int End;
    int Note;
};

QList<TAppointment> ReadAppointments(const QList<QVariantList>& rows, AppointmentColumns column)
{
    QList<TAppointment> appointments;
    for (const QVariantList& row : rows) {
        appointments.append({row.value(column.Id).toInt(), SqlDialect::ParseDateTime(row.value(column.Start)),
            SqlDialect::ParseDateTime(row.value(column.End)), row.value(column.Note).toString()});
    }
    return appointments;
}

} // namespace

namespace CalendarStore {

namespace {

// The UPDATE of the row that is still as read: its times compared as time
// stamps (whatever form another program wrote them in), its note with an
// empty one and none alike.
TAppointmentChange UpdateReadAppointment(THdbc& hdbc, const QString& sets, const TAppointment& read, TSqlValues values)
{
    // values is taken by value, so the read row's keys join the caller's set values without
    // changing the caller's copy.
    values.Add(QStringLiteral("id"), read.Id);
    values.Add(QStringLiteral("readStart"), read.Start);
    values.Add(QStringLiteral("readEnd"), read.End);
    values.Add(QStringLiteral("readNote"), read.Note);
    // datetime() on both sides compares time stamps rather than texts. IS lets a missing time
    // match a missing time, and IFNULL treats no note as an empty one.
    const int written = Sql::Exec(&hdbc,
        QStringLiteral("UPDATE calendar SET ") + sets
            + QStringLiteral(" WHERE dateID = :id AND datetime(StartTime) IS datetime(:readStart) "
                             "AND datetime(EndTime) IS datetime(:readEnd) "
                             "AND IFNULL(Note, '') = IFNULL(:readNote, '')"),
        values);
    if (written > 0)
        return TAppointmentChange::Written;
    // If no row matched and the id still has a row, another writer changed it; if the id has no
    // row, it was deleted.
    const bool stored = Sql::Scalar(&hdbc, QStringLiteral("SELECT count(*) FROM calendar WHERE dateID = :id"),
                            {{QStringLiteral("id"), read.Id}})
                            .toInt()
        > 0;
    return stored ? TAppointmentChange::Changed : TAppointmentChange::Gone;
}

} // namespace

// Only the start is bounded, with both days inclusive, so an appointment that began before first
// is not loaded even if it ends later.
QList<TAppointment> LoadAppointments(THdbc& hdbc, const QDate& first, const QDate& last, bool byStart)
{
    const QList<QVariantList> rows = Sql::Rows(&hdbc,
        QStringLiteral("SELECT dateID, StartTime, EndTime, Note FROM calendar "
                       "WHERE StartTime >= :first AND StartTime <= :last")
            + (byStart ? QStringLiteral(" ORDER BY StartTime") : QString()),
        {{QStringLiteral("first"), DayBegin(first)}, {QStringLiteral("last"), DayEnd(last)}});
    return ReadAppointments(rows, {0, 1, 2, 3});
}

int InsertAppointment(THdbc& hdbc, const QDateTime& start, const QDateTime& end, const QString& note)
{
    // The id comes from Sql::Insert's result, narrowed to int.
    return int(Sql::Insert(&hdbc,
        QStringLiteral("INSERT INTO calendar (StartTime, EndTime, Note) VALUES (:start, :end, :note)"),
        {{QStringLiteral("start"), start}, {QStringLiteral("end"), end}, {QStringLiteral("note"), note}}));
}

TAppointmentChange UpdateAppointmentTimes(THdbc& hdbc, const TAppointment& read, const QDateTime& start,
    const QDateTime& end)
{
    return UpdateReadAppointment(hdbc, QStringLiteral("StartTime = :start, EndTime = :end"), read,
        {{QStringLiteral("start"), start}, {QStringLiteral("end"), end}});
}

TAppointmentChange UpdateAppointmentNote(THdbc& hdbc, const TAppointment& read, const QString& note)
{
    return UpdateReadAppointment(hdbc, QStringLiteral("Note = :note"), read, {{QStringLiteral("note"), note}});
}

TAppointmentChange DeleteAppointment(THdbc& hdbc, int id)
{
    // Deletion goes by id alone, without comparing the read row; if no row was deleted, the result
    // is Gone.
    const int deleted
        = Sql::Exec(&hdbc, QStringLiteral("DELETE FROM calendar WHERE dateID = :id"), {{QStringLiteral("id"), id}});
    return deleted > 0 ? TAppointmentChange::Written : TAppointmentChange::Gone;
}

QList<TAppointment> FindAppointments(THdbc& hdbc, const QString& text, const QDate& from, const QDate& till)
{
    QString sql = QStringLiteral("SELECT dateID, Note, StartTime, EndTime FROM calendar "
                                 "WHERE LCASE(Note) LIKE :text ESCAPE '\\'");
    // The leading % lets the text match anywhere in the note. LikePrefixPattern supplies the rest,
    // and the backslash is the escape the SQL declares.
    TSqlValues values{{QStringLiteral("text"), QLatin1Char('%') + LikePrefixPattern(text)}};
    // An invalid date drops that bound, so two invalid dates search every appointment, newest
    // first.
    if (from.isValid()) {
        sql += QStringLiteral(" AND StartTime >= :from");
        values.Add(QStringLiteral("from"), DayBegin(from));
    }
    if (till.isValid()) {
        sql += QStringLiteral(" AND StartTime <= :till");
        values.Add(QStringLiteral("till"), DayEnd(till));
    }
    return ReadAppointments(Sql::Rows(&hdbc, sql + QStringLiteral(" ORDER BY StartTime DESC"), values), {0, 2, 3, 1});
}

QString WorkTimeText(THdbc& hdbc)
{
    return ReadWorkTime(&hdbc).text;
}

QStringList LoadTodos(THdbc& hdbc)
{
    // Names come in the LV collation's order.
    QStringList names;
    for (const QVariantList& row :
        Sql::Rows(&hdbc, QStringLiteral("SELECT Name FROM temp_resource WHERE Type = :type ORDER BY Name COLLATE LV"),
            {{QStringLiteral("type"), CalendarTodoType}}))
        names.append(row.value(0).toString());
    return names;
}

void AddTodo(THdbc& hdbc, const QString& text)
{
    Sql::Exec(&hdbc, QStringLiteral("INSERT INTO temp_resource (Type, Name) VALUES (:type, :name)"),
        {{QStringLiteral("type"), CalendarTodoType}, {QStringLiteral("name"), text}});
}

void RenameTodo(THdbc& hdbc, const QString& oldText, const QString& newText)
{
    // Every to-do row with the old text is renamed, duplicates included.
    Sql::Exec(&hdbc, QStringLiteral("UPDATE temp_resource SET Name = :new WHERE Type = :type AND Name = :old"),
        {{QStringLiteral("new"), newText}, {QStringLiteral("type"), CalendarTodoType},
            {QStringLiteral("old"), oldText}});
}

void DeleteTodo(THdbc& hdbc, const QString& text)
{
    // Removal of the to-do rows with this text goes through the shared template helper, given the
    // to-do type.
    DeleteTemplateRows(&hdbc, CalendarTodoType, text);
}

} // namespace CalendarStore
