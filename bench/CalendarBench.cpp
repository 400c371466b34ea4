/*
 * Benchmarks the calendar page over five calendars: the user's own and four colleagues'. Each gets
 * a database copied from the program's template and filled with the same 20,000 appointments. The
 * colleague logins and their scrambled passwords are written to the calendar user settings.
 * RunCalendarBench times the colleague password checks alone. It then logs in twice, each time
 * with a fresh data module, options form and page, and compares the all-calendars view and the
 * week, day and month views against targets. The globals CurrentUser, DM1 and fmOptions are
 * swapped for the bench and put back afterwards.
 */
#include "CalendarBench.h"
#include "BenchFigure.h"
#include "BenchTiming.h"

#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/options/options.h"
#include "core/options/optionsCalendarUsers.h"
#include "core/users/Password.h"
#include "core/users/PasswordCheck.h"
#include "mainwindow/calendar/CalendarPageHost.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/TPlanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Fills 833 full working days of 24 appointments and 8 more on the 834th.
constexpr int CalendarBenchAppointments = 20000;
constexpr int CalendarBenchColleagues = 4;
// Each view is timed this many times and the fastest run is kept.
constexpr int CalendarBenchRepeats = 5;
constexpr double CalendarBenchTargetMs = 100;
// Target for the all-calendars view after the password checks, or for a later login without them.
constexpr double CalendarBenchAfterLoginMs = 200;
// Appointments of a working day: 8:00 to 16:00 in 20-minute steps, from a
// Monday on, weekends free (some four years of a busy practice).
constexpr int CalendarBenchPerDay = 24;
// A Monday, so the first day is a working day.
const QDate CalendarBenchFirstDay(2022, 1, 3);
// The day whose week, day and month are shown; it falls within the filled span.
const QDate CalendarBenchShownDay(2024, 2, 7);

// A window without a patient whose shown page the calendar page becomes
// once it is made.
class BenchCalendarHost : public TCalendarPageHost {
public:
    // Set before the calendar users load, so the page acts as the visible page while its tabs
    // fill.
    bool Shown = false;
    bool CalendarPageShown() const override { return Shown; }
    void ShowCalendarPage() override { }
    QString CurrentPatientName() const override { return QString(); }
};

QString CalendarBenchTimeText(const QDateTime& time)
{
    // Times are stored as text in this form, for both start and end.
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A practice database from the program's template with the appointments
// (and, for a colleague, the colleague's login).
bool MakeCalendarBenchDatabase(const QString& path, const QString& user, const QString& password)
{
    // The colleague databases sit in their own share folders, which may not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    const QString templatePath = QDir(QCoreApplication::applicationDirPath()).filePath(DefaultDatabaseFile);
    // QFile::copy does not overwrite, so an existing database at the path makes the build fail.
    if (!QFile::copy(templatePath, path)) {
        std::fprintf(stderr, "cannot copy the template %s\n", templatePath.toLocal8Bit().constData());
        return false;
    }
    THdbc hdbc;
    hdbc.Attributes = {QStringLiteral("DBQ=") + path};
    {
        QSqlDatabase db = hdbc.Database();
        // One transaction for all 20,000 inserts.
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO calendar (StartTime, EndTime, Note) VALUES (?, ?, ?)"));
        int made = 0;
        for (QDate day = CalendarBenchFirstDay; made < CalendarBenchAppointments; day = day.addDays(1)) {
            // Saturday and Sunday (dayOfWeek 6 and 7) get no appointments.
            if (day.dayOfWeek() > 5)
                continue;
            for (int i = 0; i < CalendarBenchPerDay && made < CalendarBenchAppointments; ++i, ++made) {
                // For i from 0 to 23, the slots run from 8:00; i = 23 starts at 15:40 and ends at
                // 16:00.
                const QDateTime start(day, QTime(8, 0).addSecs(i * 20 * 60));
                insert.addBindValue(CalendarBenchTimeText(start));
                insert.addBindValue(CalendarBenchTimeText(start.addSecs(20 * 60)));
                // made counts across days, so every note is distinct.
                insert.addBindValue(QStringLiteral("Pacients %1\nkontrole").arg(made));
                insert.exec();
            }
        }
        db.commit();
    }
    if (!user.isEmpty())
        AddUserWhenMissing(&hdbc, user, password);
    hdbc.Disconnect();
    return true;
}

} // namespace

bool RunCalendarBench(const QString& folder)
{
    const QString savedUser = CurrentUser;
    TDM1* savedModule = DM1;
    TfmOptions* savedOptions = fmOptions;
    // The calendar user sections are written and read under this user.
    CurrentUser = QStringLiteral("bench");

    QElapsedTimer building;
    building.start();
    // The speciality list the options form reads at login.
    QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(ReferenceDatabaseFile),
        QDir(ProgramFolder()).filePath(ReferenceDatabaseFile));
    const QString own = QDir(folder).filePath(QStringLiteral("calendar/bench/tervix.mdb"));
    if (!MakeCalendarBenchDatabase(own, QString(), QString()))
        return false;
    QList<CalendarUserRow> colleagues;
    for (int c = 1; c <= CalendarBenchColleagues; ++c) {
        CalendarUserRow row;
        row.checked = true;
        row.user = QStringLiteral("kolega%1").arg(c);
        row.name = QStringLiteral("Kolēģis %1").arg(c);
        // Gives the decimal strings "64", "128", "192" and "256".
        row.color = QString::number(0x000040 * c);
        row.path = QDir(folder).filePath(QStringLiteral("calendar/share/%1/").arg(row.user));
        row.interval = QStringLiteral("30");
        const QString password = QStringLiteral("Parole%1").arg(c);
        // The settings keep the password only in scrambled form; the colleague's own database
        // holds the login created from the plain one.
        row.storedPasswd = ScramblePassword(row.user, password);
        if (!MakeCalendarBenchDatabase(QDir(row.path).filePath(DefaultDatabaseFile), row.user, password))
            return false;
        colleagues.append(row);
    }
    // The options form reads these sections at login to build the calendar tabs.
    WriteCalendarUserSections(CurrentUser, colleagues);
    std::printf("built 5 calendars of %d appointments each in %.1f s\n", CalendarBenchAppointments,
        double(building.elapsed()) / 1000.0);

    // The password checks alone: the slow hash of each colleague, verified.
    QStringList hashes;
    // The hashing happens outside the timing, so the figure holds only the four verifications.
    for (const CalendarUserRow& row : colleagues)
        hashes.append(HashPassword(UnscramblePassword(row.user, row.storedPasswd)));
    // This single run is the peer of the first all-calendars view, which is allowed these checks
    // plus 200 ms.
    const double checksMs = BenchFastest(
        [&] {
            for (qsizetype c = 0; c < colleagues.size(); ++c)
                VerifyPassword(UnscramblePassword(colleagues[c].user, colleagues[c].storedPasswd), hashes[c]);
        },
        1);
    PrintHeading("calendar, 5 calendars of 20,000 appointments", "4 checks");
    bool met = true;
    // One login of the run: the tabs built, the week of all shown.
    const auto logIn = [&](const std::function<void(TCalendarPage&)>& use) {
        // Each login gets a fresh data module, options form and page, which are destroyed when the
        // lambda returns.
        TDM1 dm;
        DM1 = &dm;
        dm.Hdbc1->Attributes = {QStringLiteral("DBQ=") + own};
        TfmOptions options(&dm);
        fmOptions = &options;
        BenchCalendarHost host;
        TCalendarPage page(host, *dm.Hdbc1, *dm.Hdbc2);
        page.resize(1200, 800);
        host.Shown = true;
        // Connected before the users load, so loading them fills the tabs.
        QObject::connect(&options, &TfmOptions::calendarUsersChanged, &page, &TCalendarPage::FillCalendarTabs);
        options.LoadCalendarUsers();
        options.LoadSettings();
        page.SetPickerDate(CalendarBenchShownDay);
        // The week tab is current before the first selection, so that selection displays a week.
        page.pcCalendar->setCurrentWidget(page.tsWeek);
        use(page);
        // The saved globals are restored before the locals that DM1 and fmOptions point to go out
        // of scope.
        fmOptions = savedOptions;
        DM1 = savedModule;
    };
    logIn([&](TCalendarPage& page) {
        // The all-calendars tab is the last one.
        const int allTab = page.TabCount() - 1;
        QElapsedTimer first;
        first.start();
        page.SelectTab(allTab);
        const double firstMs = double(first.nsecsElapsed()) / 1e6;
        met &= PrintFigure("all calendars, first view (4 checks)", firstMs, checksMs, "<= checks + 200 ms",
            firstMs <= checksMs + CalendarBenchAfterLoginMs);
        // Timed only after the first view, which has already paid for the password checks.
        const double weekMs = BenchFastest([&] { page.ShowWeek(allTab); }, CalendarBenchRepeats);
        met &= PrintFigure(
            QStringLiteral("week of all, %1 appointments").arg(page.PlannerWeek->ItemCount()).toStdString(), weekMs, 0,
            "< 100 ms", weekMs < CalendarBenchTargetMs);
        // Switching to the day tab before timing makes ShowDay render the day view.
        page.pcCalendar->setCurrentWidget(page.tsDay);
        const double dayMs = BenchFastest([&] { page.ShowDay(allTab); }, CalendarBenchRepeats);
        met &= PrintFigure("day of all 5 calendars", dayMs, 0, "< 100 ms", dayMs < CalendarBenchTargetMs);
        page.pcCalendar->setCurrentWidget(page.tsMonth);
        // Tab 0 is the user's own calendar and tab 1 the first colleague's.
        for (const int tab : {0, 1}) {
            page.SelectTab(tab);
            const double monthMs = BenchFastest([&] { page.ShowMonth(tab); }, CalendarBenchRepeats);
            met &= PrintFigure(tab == 0 ? "month, own" : "month, a colleague's", monthMs, 0, "< 100 ms",
                monthMs < CalendarBenchTargetMs);
        }
    });
    // Logged in again in the same run: the passwords were checked.
    logIn([&](TCalendarPage& page) {
        QElapsedTimer again;
        again.start();
        // The passwords were already checked in this run, so this view has no checks in its
        // budget.
        page.SelectTab(page.TabCount() - 1);
        const double againMs = double(again.nsecsElapsed()) / 1e6;
        met &= PrintFigure("all calendars after a new login", againMs, 0, "< 200 ms",
            againMs < CalendarBenchAfterLoginMs);
    });
    // Restored only on this path; the earlier failure returns leave the bench user set.
    CurrentUser = savedUser;
    return met;
}
