#pragma once

class QWidget;
class TCalendarPage;

// The calendar's day sheet, printed (after the printer set-up) or
// previewed over the owner: only from the day view, and only a day with
// appointments.
void PrintCalendarDay(TCalendarPage& calendar, bool print, QWidget* owner);
