#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TCalendarPage;
class THdbc;
class TMyDateTimePicker;

// "Meklēt kalendārā": finds appointments by a text in their note in the own
// or a colleague's calendar, optionally within a date range, and jumps the
// calendar to the day of the one chosen. The own calendar is read on the
// user's connection, a colleague's on the second connection, as the page
// reads them.
class TfmDlgFindCalendar : public QDialog {
    Q_OBJECT
public:
    TfmDlgFindCalendar(TCalendarPage* calendar, THdbc& own, THdbc& colleague, QWidget* parent = nullptr);

    // Today in both date pickers (unticked) and the calendars of the tabs.
    void FormShow();
    // The number of appointments found and listed, or -1 when the chosen
    // calendar's database cannot be opened. A database error of the own
    // calendar is thrown.
    int RunCalendarQuery();
    void btFindClick();
    void btGoFindClick();

    QLineEdit* edFind = nullptr;
    QComboBox* cbWhere = nullptr;
    TMyDateTimePicker* dtpFrom = nullptr;
    TMyDateTimePicker* dtpTill = nullptr;
    QPushButton* btFind = nullptr;
    QPushButton* btGoFind = nullptr;
    QPushButton* btCancel = nullptr;
    QTreeWidget* lvFind = nullptr;

private:
    TCalendarPage* m_calendar;
    THdbc& m_own;
    THdbc& m_colleague;
};
