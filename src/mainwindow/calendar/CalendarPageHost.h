#pragma once

class QString;

// What the calendar page asks of the window that holds it, given to the page
// when it is made: the page reaches no further into the window.
class TCalendarPageHost {
public:
    virtual ~TCalendarPageHost() = default;

    // Whether the calendar page is the shown page of the window; never
    // before a user has logged in or after the logout.
    virtual bool CalendarPageShown() const = 0;
    // Shows the calendar page through the window's page switch.
    virtual void ShowCalendarPage() = 0;
    // The current patient's first and last name; empty when there is none.
    virtual QString CurrentPatientName() const = 0;
};
