#pragma once

#include <QString>

#include <string>
#include <vector>

// Times the calendar page over the own and four colleagues' calendars of
// 20,000 appointments each: the week view of all calendars and the month
// view of one.
// The first view of all calendars checks the four colleagues' passwords
// (held to the checks themselves, timed alone); a later login in the same
// run finds them checked. Prints the figures; false when a target was
// missed.
bool RunCalendarBench(const QString& folder);
