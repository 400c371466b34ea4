#pragma once

#include "mainwindow/calendar/CalendarOwner.h"
#include "mainwindow/calendar/CalendarRules.h"
#include "mainwindow/calendar/CalendarStore.h"

#include <QDate>
#include <QList>
#include <QTime>
#include <QWidget>
#include <functional>

class QAction;
class QCalendarWidget;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TCalendarPageHost;
class THdbc;
class TPlanner;
class TPlannerItem;

// The calendar page of the main window: the own and the colleagues'
// appointment calendars behind a tab set, in a day, a week and a month view,
// with the to-do list beside the day view. Appointments are read and
// changed in the database of the calendar they belong to: the own on the
// user's connection, a colleague's on the second connection, both handed in
// by the window that makes the page and living longer than it.
class TCalendarPage : public QWidget {
    Q_OBJECT
public:
    TCalendarPage(TCalendarPageHost& host, THdbc& own, THdbc& colleague, QWidget* parent = nullptr);

    // ---- state shared by the views -------------------------------------------------
    QDate CalendarDate;
    // Time of day the day view scrolls to once (invalid: none).
    QTime JumpTime;
    bool PlannerEditing = false;

    // ---- login and options -----------------------------------------------------------
    // A user logged in: the show-time choice read, the to-do list to be loaded.
    void LogIn();
    // The options' week start, clock, display scale and month header applied;
    // the shown view rebuilt.
    void ApplySettings();
    // The page was shown: the shown view and, on the first visit or in network
    // mode, the to-do list are loaded.
    void PageShown();
    // Ends a running edit of a day item by giving the day planner the focus.
    void StoreEdit();

    // ---- tabs --------------------------------------------------------------------------
    // Rebuilds the tabs from the colleague list; selects index (else 0).
    void FillCalendarTabs(int index);
    // 0 for the own tab, -1 for "- Visi -", else the colleague's row (from 1).
    int CalendarTabRow(int tab) const;
    int ActiveTab() const;
    int TabCount() const;
    QString TabCaption(int tab) const;
    // The calendar a tab shows (the own for "- Visi -").
    TCalendarOwner TabOwner(int tab) const;
    void SelectTab(int tab);

    // ---- views -------------------------------------------------------------------------
    void ShowDay(int tab);
    void ShowWeek(int tab);
    void ShowMonth(int tab);
    QDate WeekStart(const QDate& date) const;
    void SetSlotMinutes(int minutes);
    // Selects the day item of that appointment (of that calendar, where the
    // day shows several); nothing when it is not shown.
    void SelectDayItem(int dateID, const TCalendarOwner* owner = nullptr);
    // The day view of a tab on the day of an appointment, scrolled to it and
    // the appointment selected; the calendar page is shown first.
    void ShowAppointment(int tab, const QDateTime& start, int dateID);
    // The day shown in the day view.
    QDate PickerDate() const;
    void SetPickerDate(const QDate& date);

    // ---- handlers (the names the controls' events go to) ------------------------
    void CCalChange();
    void btTodayClick();
    void MovePicker(int years, int months);
    void sbBack1Click();
    void sbNext1Click();
    void tsetCalChange(int tab);
    void pcCalendarChange(int view);
    void PlannerDayPlannerRightClick(int position, int fromSlot, int toSlot);
    void PlannerItemMoved(TPlanner* planner, TPlannerItem* item, CalendarRules::PlannerDrag drag);
    void PlannerDayItemDelete(TPlanner* planner, TPlannerItem* item);
    void PlannerDayItemStartEdit(TPlannerItem* item);
    void PlannerDayItemEndEdit(TPlannerItem* item);
    void PlannerWeekHeaderClick(int section);
    void PlannerWeekItemDblClick(TPlannerItem* item);
    void cbShowTimeClick();
    // month view
    void sbBack2Click();
    void sbNext2Click();
    void asgMonthMouseUp();
    void asgMonthKeyDown(int key);
    void asgMonthDblClickCell();
    // to-do list
    void LoadTodoList();
    void pmCalTodoPopup();
    void miCalTodoAddClick();
    void miCalTodoEditClick();
    void miCalTodoDelClick();

    // ---- controls ------------------------------------------------------------------------
    QTabWidget* pcCalendar = nullptr;
    QWidget* tsDay = nullptr;
    QWidget* tsWeek = nullptr;
    QWidget* tsMonth = nullptr;
    QCalendarWidget* CCal = nullptr;
    QToolButton* sbPrevYear = nullptr;
    QToolButton* sbPrevMonth = nullptr;
    QToolButton* sbNextMonth = nullptr;
    QToolButton* sbNextYear = nullptr;
    QPushButton* btToday = nullptr;
    QCheckBox* cbShowTime = nullptr;
    TPlanner* PlannerDay = nullptr;
    TPlanner* PlannerWeek = nullptr;
    QLabel* DateLabelWeek = nullptr;
    QToolButton* sbBack1 = nullptr;
    QToolButton* sbNext1 = nullptr;
    QLabel* DateLabelMonth = nullptr;
    QToolButton* sbBack2 = nullptr;
    QToolButton* sbNext2 = nullptr;
    QTableWidget* asgMonthTop = nullptr;
    QTableWidget* asgMonth = nullptr;
    QTabBar* tsetCal = nullptr;
    QListWidget* lbCalTodo = nullptr;
    QMenu* pmCalTodo = nullptr;
    QAction* miCalTodoAdd = nullptr;
    QAction* miCalTodoEdit = nullptr;
    QAction* miCalTodoDel = nullptr;

signals:
    // The day item's text is being edited, or no longer.
    void plannerEditingChanged(bool editing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the page is the window's shown page (the host's answer).
    bool IsShown() const;

    // building (mainCalendar.cpp)
    QWidget* BuildDayView();
    QWidget* BuildWeekView();
    QWidget* BuildMonthView();
    QWidget* BuildTodoList();
    void ConnectPlanner(TPlanner* planner);
    // Both the picker's date (without loading the day) and the views' date.
    void StepWeek(int days);

    // loading (mainCalendarLoad.cpp)
    // The colleague loop over the given calendars; false when a Yes answer
    // unchecked one (the fill ends).
    bool LoadColleagues(const QList<TCalendarOwner>& owners, bool day, bool withHours);
    void AddDayItem(const TAppointment& row, const TCalendarOwner& owner);
    void AddWeekItem(const TAppointment& row, const TCalendarOwner& owner, const QDate& weekStart);
    void LoadWorkingHours(THdbc& hdbc);
    void SetActiveHours(const QTime& end, const QTime& start);
    void ReloadShownView();
    bool AskToUncheck(const TCalendarOwner& owner, TColleagueAccess failure);
    void UncheckColleague(const TCalendarOwner& owner);
    QList<TCalendarOwner> ColleaguesOfTab(int tab) const;
    // Runs a view's fill unless one is running; a fill asked for meanwhile
    // runs once the running one ends.
    void RunFill(const std::function<void()>& fill);

    // changes (mainCalendarChanges.cpp)
    // Runs a change on the database of the item's calendar; the change says
    // what it found of its row. False, with the failure shown and the view
    // reloaded, when it did not go through or the row is no longer as read
    // (another workstation changed or deleted the appointment).
    bool ExecCalendarSql(TPlannerItem* item, const std::function<CalendarStore::TAppointmentChange(THdbc&)>& change);
    QDate ItemDay(TPlanner* planner, const TPlannerItem* item) const;
    void ApplyCaption(TPlannerItem* item) const;

    // month view (mainCalendarMonth.cpp)
    void FillMonthCells(const QDate& origin);
    void SelectMonthCell(const QDate& day);
    QDate MonthCellDate(int row, int column) const;
    void MonthTabChange(int tab);

    TCalendarPageHost& m_host;
    THdbc& m_own;
    THdbc& m_colleague;
    QList<TCalendarOwner> m_tabOwners; // own, then each checked colleague
    bool m_hasAllTab = false;
    int m_lastTab = 0;
    bool m_filling = false;
    bool m_fillWanted = false;
    bool m_todoLoaded = false;
    int m_monthShown = 0; // year * 12 + month of the month grid
};
