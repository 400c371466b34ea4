#pragma once

#include <QString>

#include <string>
#include <vector>

// Times the calendar page over the own and four colleagues' calendars of
// 20,000 appointments each: the week view of all calendars and the month
// view of one.
struct CalendarBenchFigure {
    std::string name;
    double ms;
    const char* target;
    bool met;
};
std::vector<CalendarBenchFigure> RunCalendarBench(const QString& folder);
