#include "mainwindow/calendar/CalendarStore.h"

#include "core/options/dialogWorkTime.h"
#include "mainwindow/frame/PatientListQuery.h"
#include "platform/db/THstmt.h"

namespace {

const QString CalendarTodoType = QStringLiteral("cal_todo");

QDateTime DayBegin(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

QDateTime DayEnd(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59));
}

QList<TAppointment> ReadAppointments(THstmt& stmt)
{
    QList<TAppointment> rows;
    while (stmt.Fetch()) {
        TAppointment row;
        row.Id = stmt.ColInteger(QStringLiteral("dateID"));
        row.Start = stmt.ColDateTime(QStringLiteral("StartTime"));
        row.End = stmt.ColDateTime(QStringLiteral("EndTime"));
        row.Note = stmt.ColString(QStringLiteral("Note"));
        rows.append(row);
    }
    stmt.Close();
    return rows;
}

// Runs a change of one row; whether the row was there.
bool ChangedOneRow(THstmt& stmt)
{
    stmt.Execute();
    const bool changed = stmt.RowsAffected() > 0;
    stmt.Close();
    return changed;
}

} // namespace

namespace CalendarStore {

QList<TAppointment> LoadAppointments(THstmt& stmt, const QDate& first, const QDate& last, bool byStart)
{
    stmt.SetSQL(QStringLiteral("SELECT dateID, StartTime, EndTime, Note FROM calendar "
                               "WHERE StartTime >= :first AND StartTime <= :last")
        + (byStart ? QStringLiteral(" ORDER BY StartTime") : QString()));
    stmt.BindParam(QStringLiteral("first"), DayBegin(first));
    stmt.BindParam(QStringLiteral("last"), DayEnd(last));
    stmt.Execute();
    return ReadAppointments(stmt);
}

int InsertAppointment(THstmt& stmt, const QDateTime& start, const QDateTime& end)
{
    stmt.SetSQL(QStringLiteral("INSERT INTO calendar (StartTime, EndTime) VALUES (:start, :end)"));
    stmt.BindParam(QStringLiteral("start"), start);
    stmt.BindParam(QStringLiteral("end"), end);
    stmt.Execute();
    const int id = int(stmt.LastInsertId());
    stmt.Close();
    return id;
}

bool UpdateAppointmentTimes(THstmt& stmt, int id, const QDateTime& start, const QDateTime& end)
{
    stmt.SetSQL(QStringLiteral("UPDATE calendar SET StartTime = :start, EndTime = :end WHERE dateID = :id"));
    stmt.BindParam(QStringLiteral("start"), start);
    stmt.BindParam(QStringLiteral("end"), end);
    stmt.BindParam(QStringLiteral("id"), id);
    return ChangedOneRow(stmt);
}

bool UpdateAppointmentNote(THstmt& stmt, int id, const QString& note)
{
    stmt.SetSQL(QStringLiteral("UPDATE calendar SET Note = :note WHERE dateID = :id"));
    stmt.BindParam(QStringLiteral("note"), note);
    stmt.BindParam(QStringLiteral("id"), id);
    return ChangedOneRow(stmt);
}

bool DeleteAppointment(THstmt& stmt, int id)
{
    stmt.SetSQL(QStringLiteral("DELETE FROM calendar WHERE dateID = :id"));
    stmt.BindParam(QStringLiteral("id"), id);
    return ChangedOneRow(stmt);
}

QList<TAppointment> FindAppointments(THstmt& stmt, const QString& text, const QDate& from, const QDate& till)
{
    QString sql = QStringLiteral("SELECT dateID, Note, StartTime, EndTime FROM calendar "
                                 "WHERE LCASE(Note) LIKE :text ESCAPE '\\'");
    if (from.isValid())
        sql += QStringLiteral(" AND StartTime >= :from");
    if (till.isValid())
        sql += QStringLiteral(" AND StartTime <= :till");
    stmt.SetSQL(sql + QStringLiteral(" ORDER BY StartTime DESC"));
    stmt.BindParam(QStringLiteral("text"), QLatin1Char('%') + LikePrefixPattern(text));
    if (from.isValid())
        stmt.BindParam(QStringLiteral("from"), DayBegin(from));
    if (till.isValid())
        stmt.BindParam(QStringLiteral("till"), DayEnd(till));
    stmt.Execute();
    return ReadAppointments(stmt);
}

QString WorkTimeText(THstmt& stmt)
{
    stmt.SetSQL(QStringLiteral("SELECT Des FROM temp_resource WHERE Type = 'cal_times'"));
    stmt.Execute();
    const QString text = stmt.Fetch() ? stmt.ColString(1) : DefaultWorkTimeText();
    stmt.Close();
    return text;
}

QStringList LoadTodos(THstmt& stmt)
{
    stmt.SetSQL(QStringLiteral("SELECT Name FROM temp_resource WHERE Type = :type ORDER BY Name COLLATE LV"));
    stmt.BindParam(QStringLiteral("type"), CalendarTodoType);
    stmt.Execute();
    QStringList names;
    while (stmt.Fetch())
        names.append(stmt.ColString(1));
    stmt.Close();
    return names;
}

void AddTodo(THstmt& stmt, const QString& text)
{
    stmt.SetSQL(QStringLiteral("INSERT INTO temp_resource (Type, Name) VALUES (:type, :name)"));
    stmt.BindParam(QStringLiteral("type"), CalendarTodoType);
    stmt.BindParam(QStringLiteral("name"), text);
    stmt.Execute();
    stmt.Close();
}

void RenameTodo(THstmt& stmt, const QString& oldText, const QString& newText)
{
    stmt.SetSQL(QStringLiteral("UPDATE temp_resource SET Name = :new WHERE Type = :type AND Name = :old"));
    stmt.BindParam(QStringLiteral("new"), newText);
    stmt.BindParam(QStringLiteral("type"), CalendarTodoType);
    stmt.BindParam(QStringLiteral("old"), oldText);
    stmt.Execute();
    stmt.Close();
}

void DeleteTodo(THstmt& stmt, const QString& text)
{
    stmt.SetSQL(QStringLiteral("DELETE FROM temp_resource WHERE Type = :type AND Name = :name"));
    stmt.BindParam(QStringLiteral("type"), CalendarTodoType);
    stmt.BindParam(QStringLiteral("name"), text);
    stmt.Execute();
    stmt.Close();
}

} // namespace CalendarStore
