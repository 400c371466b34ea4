// The calendar page: its controls, the tabs of the calendars it shows, and
// the navigation of the day and week views.
#include "mainwindow/calendar/mainCalendar.h"

#include "platform/text/LatvianLocale.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/options/UserSettings.h"
#include "mainwindow/calendar/CalendarItem.h"
#include "mainwindow/calendar/CalendarPageHost.h"
#include "mainwindow/calendar/CalendarRules.h"
#include "mainwindow/calendar/mainCalendarTexts.h"
#include "platform/widgets/HandlerErrors.h"
#include "platform/widgets/TPlanner.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a flat (auto-raised) arrow button with an object name and a tooltip, for the week, month
// and year navigation rows.
QToolButton* CalendarNavigationButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

// Builds a centred label in bold with the label's own font, for the week or month shown between
// the navigation arrows.
QLabel* CalendarDateLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The buttons for the previous and the next week or month, the date between.
QHBoxLayout* CalendarNavigationRow(QToolButton* back, QLabel* label, QToolButton* next)
{
    auto* row = new QHBoxLayout;
    row->addWidget(back);
    row->addWidget(label, 1);
    row->addWidget(next);
    return row;
}

// The user's calendar options live in the registry section Users\<CurrentUser>\Calendar, so each
// login name keeps its own Show-time setting.
QString CalendarSettingsSection()
{
    return QStringLiteral("Users\\") + CurrentUser + QStringLiteral("\\Calendar");
}

} // namespace

TCalendarPage::TCalendarPage(TCalendarPageHost& host, THdbc& own, THdbc& colleague, QWidget* parent)
    : QWidget(parent)
    , CalendarDate(QDate::currentDate())
    , m_host(host)
    , m_own(own)
    , m_colleague(colleague)
{
    setObjectName(QStringLiteral("pnCalendar"));

    // All three views are built before the tab bar is connected, because FillCalendarTabs and
    // ReloadShownView below read the planners and the grids.
    pcCalendar = new QTabWidget(this);
    pcCalendar->setObjectName(QStringLiteral("pcCalendar"));
    tsDay = BuildDayView();
    tsWeek = BuildWeekView();
    tsMonth = BuildMonthView();
    pcCalendar->addTab(tsDay, CalendarTexts::Day);
    pcCalendar->addTab(tsWeek, CalendarTexts::Week);
    pcCalendar->addTab(tsMonth, CalendarTexts::Month);

    tsetCal = new QTabBar(this);
    tsetCal->setObjectName(QStringLiteral("tsetCal"));
    tsetCal->setShape(QTabBar::RoundedSouth);
    tsetCal->setExpanding(false);
    tsetCal->setDrawBase(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pcCalendar, 1);
    layout->addWidget(tsetCal);

    connect(tsetCal, &QTabBar::currentChanged, this, &TCalendarPage::tsetCalChange);
    connect(pcCalendar, &QTabWidget::currentChanged, this, &TCalendarPage::pcCalendarChange);
    // FillCalendarTabs builds the tabs with the bar's signals blocked; its final ReloadShownView
    // does nothing until the host reports the page as shown.
    FillCalendarTabs(0);
    SetPickerDate(CalendarDate);
}

QWidget* TCalendarPage::BuildDayView()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsDay"));

    CCal = new QCalendarWidget(page);
    CCal->setObjectName(QStringLiteral("CCal"));
    // Month and day names in Latvian, whatever the desktop speaks.
    CCal->setLocale(LatvianLocale());
    CCal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    CCal->setGridVisible(true);
    connect(CCal, &QCalendarWidget::selectionChanged, this, &TCalendarPage::CCalChange);

    sbPrevYear = CalendarNavigationButton(page, "sbPrevYear", Qt::LeftArrow, CalendarTexts::PrevYear);
    // The year buttons show « and » as text only, so the arrow given by CalendarNavigationButton
    // is not drawn and they look different from the month buttons.
    sbPrevYear->setText(QStringLiteral("«"));
    sbPrevYear->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbPrevMonth = CalendarNavigationButton(page, "sbPrevMonth", Qt::LeftArrow, CalendarTexts::PrevMonth);
    sbNextMonth = CalendarNavigationButton(page, "sbNextMonth", Qt::RightArrow, CalendarTexts::NextMonth);
    sbNextYear = CalendarNavigationButton(page, "sbNextYear", Qt::RightArrow, CalendarTexts::NextYear);
    sbNextYear->setText(QStringLiteral("»"));
    sbNextYear->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btToday = new QPushButton(CalendarTexts::Today, page);
    btToday->setObjectName(QStringLiteral("btToday"));
    // Year and month steps all go through MovePicker; the picker's selectionChanged then reaches
    // CCalChange, which reloads the day.
    connect(sbPrevYear, &QToolButton::clicked, this, [this] { MovePicker(-1, 0); });
    connect(sbPrevMonth, &QToolButton::clicked, this, [this] { MovePicker(0, -1); });
    connect(sbNextMonth, &QToolButton::clicked, this, [this] { MovePicker(0, 1); });
    connect(sbNextYear, &QToolButton::clicked, this, [this] { MovePicker(1, 0); });
    connect(btToday, &QPushButton::clicked, this, &TCalendarPage::btTodayClick);

    auto* navigation = new QHBoxLayout;
    navigation->setSpacing(2);
    navigation->addWidget(sbPrevYear);
    navigation->addWidget(sbPrevMonth);
    navigation->addWidget(btToday, 1);
    navigation->addWidget(sbNextMonth);
    navigation->addWidget(sbNextYear);

    cbShowTime = new QCheckBox(CalendarTexts::ShowTime, page);
    cbShowTime->setObjectName(QStringLiteral("cbShowTime"));
    connect(cbShowTime, &QCheckBox::clicked, this, [this] { RunGuarded([this] { cbShowTimeClick(); }); });

    auto* left = new QVBoxLayout;
    left->addWidget(CCal);
    left->addLayout(navigation);
    left->addWidget(cbShowTime);
    left->addWidget(BuildTodoList(), 1);

    PlannerDay = new TPlanner(page);
    PlannerDay->setObjectName(QStringLiteral("PlannerDay"));
    // The day planner has a single position (column), where the week planner has one per weekday.
    PlannerDay->SetPositions(1);
    ConnectPlanner(PlannerDay);
    connect(PlannerDay, &TPlanner::plannerRightClick, this, &TCalendarPage::PlannerDayPlannerRightClick);
    // A double click on a day item opens it for editing in the planner itself; the page hears of
    // the edit through itemStartEdit and itemEndEdit.
    connect(PlannerDay, &TPlanner::itemDblClick, PlannerDay, &TPlanner::EditItem);
    connect(PlannerDay, &TPlanner::itemStartEdit, this, &TCalendarPage::PlannerDayItemStartEdit);
    connect(PlannerDay, &TPlanner::itemEndEdit, this, &TCalendarPage::PlannerDayItemEndEdit);

    auto* layout = new QHBoxLayout(page);
    auto* leftColumn = new QWidget(page);
    leftColumn->setLayout(left);
    // The left column is capped at the calendar's preferred width, but never less than 240, plus
    // 20: a hint of 300 gives 320.
    leftColumn->setMaximumWidth(qMax(CCal->sizeHint().width(), 240) + 20);
    layout->addWidget(leftColumn);
    layout->addWidget(PlannerDay, 1);
    return page;
}

QWidget* TCalendarPage::BuildTodoList()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(CalendarTexts::TodoTitle, box);
    lbCalTodo = new QListWidget(box);
    lbCalTodo->setObjectName(QStringLiteral("lbCalTodo"));
    title->setBuddy(lbCalTodo);
    lbCalTodo->setContextMenuPolicy(Qt::CustomContextMenu);
    pmCalTodo = new QMenu(lbCalTodo);
    pmCalTodo->setObjectName(QStringLiteral("pmCalTodo"));
    miCalTodoAdd = pmCalTodo->addAction(CalendarTexts::TodoAdd);
    miCalTodoAdd->setObjectName(QStringLiteral("miCalTodoAdd"));
    miCalTodoEdit = pmCalTodo->addAction(CalendarTexts::TodoEdit);
    miCalTodoEdit->setObjectName(QStringLiteral("miCalTodoEdit"));
    miCalTodoDel = pmCalTodo->addAction(CalendarTexts::TodoDelete);
    miCalTodoDel->setObjectName(QStringLiteral("miCalTodoDel"));
    // The list's own keys for the same commands.
    const std::pair<QAction*, QKeySequence> keys[] = {{miCalTodoAdd, QKeySequence(Qt::Key_Insert)},
        {miCalTodoEdit, QKeySequence(Qt::Key_F2)}, {miCalTodoDel, QKeySequence(Qt::Key_Delete)}};
    // Each action gets a WidgetShortcut key and is added to the list, so Insert, F2 and Delete
    // work only while the to-do list has focus and trigger the same slots as the menu.
    for (const auto& [action, key] : keys) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        lbCalTodo->addAction(action);
    }
    connect(miCalTodoAdd, &QAction::triggered, this, &TCalendarPage::miCalTodoAddClick);
    connect(miCalTodoEdit, &QAction::triggered, this, &TCalendarPage::miCalTodoEditClick);
    connect(miCalTodoDel, &QAction::triggered, this, &TCalendarPage::miCalTodoDelClick);
    // pmCalTodoPopup runs before every popup, on each change of the current row and once while
    // building, so whatever it sets on the actions also holds for their keys.
    connect(lbCalTodo, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pmCalTodoPopup();
        pmCalTodo->popup(lbCalTodo->viewport()->mapToGlobal(at));
    });
    connect(lbCalTodo, &QListWidget::itemDoubleClicked, this, &TCalendarPage::miCalTodoEditClick);
    connect(lbCalTodo, &QListWidget::currentRowChanged, this, &TCalendarPage::pmCalTodoPopup);
    layout->addWidget(title);
    layout->addWidget(lbCalTodo, 1);
    pmCalTodoPopup();
    return box;
}

QWidget* TCalendarPage::BuildWeekView()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsWeek"));
    sbBack1 = CalendarNavigationButton(page, "sbBack1", Qt::LeftArrow, CalendarTexts::PrevWeek);
    sbNext1 = CalendarNavigationButton(page, "sbNext1", Qt::RightArrow, CalendarTexts::NextWeek);
    DateLabelWeek = CalendarDateLabel(page, "DateLabelWeek");
    connect(sbBack1, &QToolButton::clicked, this, &TCalendarPage::sbBack1Click);
    connect(sbNext1, &QToolButton::clicked, this, &TCalendarPage::sbNext1Click);

    PlannerWeek = new TPlanner(page);
    PlannerWeek->setObjectName(QStringLiteral("PlannerWeek"));
    // Column 0 of the week planner is the time column and the weekday columns follow it, which is
    // why PlannerWeekHeaderClick subtracts one from the section.
    PlannerWeek->SetPositions(CalendarTexts::WeekDays);
    PlannerWeek->SetHeaderCaption(0, CalendarTexts::TimeColumn);
    ConnectPlanner(PlannerWeek);
    connect(PlannerWeek, &TPlanner::headerClick, this, &TCalendarPage::PlannerWeekHeaderClick);
    connect(PlannerWeek, &TPlanner::itemDblClick, this, &TCalendarPage::PlannerWeekItemDblClick);
    connect(PlannerWeek, &TPlanner::itemSelect, this,
        [this](TPlannerItem* item) { CalendarDate = WeekStart(CalendarDate).addDays(item->ItemPos); });
    connect(PlannerWeek, &TPlanner::plannerLeftClick, this,
        [this](int position, int, int) { CalendarDate = WeekStart(CalendarDate).addDays(position); });

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(CalendarNavigationRow(sbBack1, DateLabelWeek, sbNext1));
    layout->addWidget(PlannerWeek, 1);
    return page;
}

QWidget* TCalendarPage::BuildMonthView()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsMonth"));
    sbBack2 = CalendarNavigationButton(page, "sbBack2", Qt::LeftArrow, CalendarTexts::PrevMonth);
    sbNext2 = CalendarNavigationButton(page, "sbNext2", Qt::RightArrow, CalendarTexts::NextMonth);
    DateLabelMonth = CalendarDateLabel(page, "DateLabelMonth");
    connect(sbBack2, &QToolButton::clicked, this, &TCalendarPage::sbBack2Click);
    connect(sbNext2, &QToolButton::clicked, this, &TCalendarPage::sbNext2Click);

    auto configure = [](QTableWidget* grid) {
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    };
    // A single-row grid above the month grid holds the weekday names that ApplySettings writes in.
    asgMonthTop = new QTableWidget(1, CalendarTexts::WeekDays, page);
    asgMonthTop->setObjectName(QStringLiteral("asgMonthTop"));
    configure(asgMonthTop);
    asgMonthTop->setSelectionMode(QAbstractItemView::NoSelection);
    asgMonthTop->setFocusPolicy(Qt::NoFocus);
    // The header row is fixed at one line of text plus 10 pixels, so all the stretch goes to the
    // month grid.
    asgMonthTop->setFixedHeight(asgMonthTop->fontMetrics().height() + 10);
    for (int c = 0; c < CalendarTexts::WeekDays; ++c) {
        auto* cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        asgMonthTop->setItem(0, c, cell);
    }

    asgMonth = new QTableWidget(6, CalendarTexts::WeekDays, page);
    asgMonth->setObjectName(QStringLiteral("asgMonth"));
    configure(asgMonth);
    asgMonth->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line per appointment, cut at the cell's edge; the tooltip holds the whole day.
    asgMonth->setWordWrap(false);
    asgMonth->setTextElideMode(Qt::ElideRight);
    // The page's own eventFilter receives the events of the month grid.
    asgMonth->installEventFilter(this);
    connect(asgMonth, &QTableWidget::cellClicked, this, &TCalendarPage::asgMonthMouseUp);
    connect(asgMonth, &QTableWidget::cellDoubleClicked, this, &TCalendarPage::asgMonthDblClickCell);

    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->addLayout(CalendarNavigationRow(sbBack2, DateLabelMonth, sbNext2));
    layout->addWidget(asgMonthTop);
    layout->addWidget(asgMonth, 1);
    return page;
}

void TCalendarPage::ConnectPlanner(TPlanner* planner)
{
    connect(planner, &TPlanner::itemMove, this,
        [this, planner](TPlannerItem* item) { PlannerItemMoved(planner, item, CalendarRules::PlannerDrag::Move); });
    // A resize reports the item's begin before the drag: if ItemBegin now differs from it the
    // start edge was dragged, otherwise the end edge.
    connect(planner, &TPlanner::itemSize, this, [this, planner](TPlannerItem* item, int, int fromBegin) {
        const bool startEdge = item->ItemBegin != fromBegin;
        PlannerItemMoved(planner, item,
            startEdge ? CalendarRules::PlannerDrag::StartEdge : CalendarRules::PlannerDrag::EndEdge);
    });
    // Deleting in either planner goes to PlannerDayItemDelete together with the planner it came
    // from.
    connect(planner, &TPlanner::itemDelete, this,
        [this, planner](TPlannerItem* item) { PlannerDayItemDelete(planner, item); });
}

// ---------------------------------------------------------------- login and options

void TCalendarPage::LogIn()
{
    MyRegistry reg;
    reg.OpenSection(CalendarSettingsSection());
    {
        // The stored Show-time value is restored with the checkbox's signals blocked, so none of
        // them fires while it is set.
        const QSignalBlocker blocker(cbShowTime);
        cbShowTime->setChecked(reg.ReadBool(CalendarTexts::ShowTimeKey, false));
    }
    // Clearing the flag makes the next PageShown load the new user's to-do list.
    m_todoLoaded = false;
    lbCalTodo->clear();
    CalendarDate = QDate::currentDate();
    {
        // The view, the tab and the picker are reset with their signals blocked, so nothing loads
        // at login; the views load when the page is next shown.
        const QSignalBlocker blocker(pcCalendar);
        pcCalendar->setCurrentWidget(tsDay);
    }
    const QSignalBlocker blocker(CCal);
    SetPickerDate(CalendarDate);
}

void TCalendarPage::ApplySettings()
{
    const bool twelve = UserSettings().Use12HourClock();
    const int scale = UserSettings().CalendarDisplayScale();
    for (TPlanner* planner : {PlannerDay, PlannerWeek}) {
        planner->SetTwelveHour(twelve);
        planner->SetRowHeight(scale);
    }
    // Week start index 0 means Sunday and any other value means Monday for the date picker.
    CCal->setFirstDayOfWeek(UserSettings().WeekStartIndex() == 0 ? Qt::Sunday : Qt::Monday);
    const QStringList names = UserSettings().MonthHeaderDayNames();
    // At most WeekDays names are written; if the settings give fewer, the remaining header cells
    // keep their old text.
    for (int c = 0; c < CalendarTexts::WeekDays && c < names.size(); ++c)
        asgMonthTop->item(0, c)->setText(names.at(c));
    ReloadShownView();
}

void TCalendarPage::PageShown()
{
    ReloadShownView();
    // The to-do list loads on the first showing after login and, in network mode, on every
    // showing, since others may have changed it.
    if (!m_todoLoaded || UserSettings().IsInNetwork())
        LoadTodoList();
}

void TCalendarPage::StoreEdit()
{
    // Focus is moved to the planner only while an edit is open, so that the editor loses its focus
    // before EndEdit.
    if (PlannerDay->IsEditing())
        PlannerDay->setFocus(Qt::OtherFocusReason);
    // Without a focus change (a hidden window) the edit ends all the same.
    PlannerDay->EndEdit();
}

// ---------------------------------------------------------------- tabs

void TCalendarPage::FillCalendarTabs(int index)
{
    const int ownMinutes = UserSettings().CalendarTimeInterval();
    // The own calendar is always tab 0, with the live slot length of the options.
    m_tabOwners = {TCalendarOwner::Own(CurrentUser, ownMinutes)};
    const QList<CalendarUserRow> rows = UserSettings().CalendarUsers();
    for (int r = 0; r < rows.size(); ++r) {
        if (rows.at(r).checked)
            m_tabOwners.append(TCalendarOwner::Colleague(r + 1, rows.at(r)));
    }
    // An all-calendars tab exists only when at least one colleague is shown; it comes after the
    // last owner tab.
    m_hasAllTab = m_tabOwners.size() > 1;
    // Any index outside the tabs falls back to 0: with the own calendar and two colleagues, 0 to 3
    // are valid (3 is the all tab) and 5 becomes 0.
    int chosen = index >= 0 && index < m_tabOwners.size() + (m_hasAllTab ? 1 : 0) ? index : 0;
    // The month view never keeps the all-calendars tab.
    if (pcCalendar->currentWidget() == tsMonth && m_hasAllTab && chosen == m_tabOwners.size())
        chosen = 0;
    {
        const QSignalBlocker blocker(tsetCal);
        // Tabs are rebuilt with the bar blocked, so tsetCalChange does not run once for each tab
        // removed or added; the view reloads only once at the end.
        while (tsetCal->count() > 0)
            tsetCal->removeTab(0);
        for (const TCalendarOwner& owner : std::as_const(m_tabOwners)) {
            const int tab = tsetCal->addTab(owner.Name);
            tsetCal->setTabTextColor(tab, owner.Color);
        }
        if (m_hasAllTab) {
            const int tab = tsetCal->addTab(CalendarTexts::AllCalendars);
            tsetCal->setTabTextColor(tab, Qt::black);
        }
        tsetCal->setCurrentIndex(chosen);
    }
    m_lastTab = chosen;
    ReloadShownView();
}

int TCalendarPage::CalendarTabRow(int tab) const
{
    // Tab 0, and -1 when no tab is current, are the own calendar (row 0).
    if (tab <= 0)
        return 0;
    // The last tab, when an all tab exists, gives -1, which callers treat as every colleague.
    if (m_hasAllTab && tab == TabCount() - 1)
        return -1;
    return tab < m_tabOwners.size() ? m_tabOwners.at(tab).Row : 0;
}

int TCalendarPage::ActiveTab() const
{
    return qMax(0, tsetCal->currentIndex());
}

int TCalendarPage::TabCount() const
{
    return tsetCal->count();
}

QString TCalendarPage::TabCaption(int tab) const
{
    return tsetCal->tabText(tab);
}

TCalendarOwner TCalendarPage::TabOwner(int tab) const
{
    // Any index outside the colleague tabs, the all tab included, falls back to the own owner;
    // after the constructor the list always holds the own owner first.
    TCalendarOwner owner = tab > 0 && tab < m_tabOwners.size() ? m_tabOwners.at(tab) : m_tabOwners.value(0);
    // The own slot length is the live option.
    if (owner.IsOwn())
        owner.SlotMinutes = UserSettings().CalendarTimeInterval();
    return owner;
}

// Own tab gives no colleagues, a colleague tab gives that one owner, and the all tab gives every
// owner after the own one.
QList<TCalendarOwner> TCalendarPage::ColleaguesOfTab(int tab) const
{
    const int row = CalendarTabRow(tab);
    if (row == 0)
        return {};
    if (row > 0)
        return {TabOwner(tab)};
    return m_tabOwners.mid(1);
}

void TCalendarPage::SelectTab(int tab)
{
    tsetCal->setCurrentIndex(tab);
}

void TCalendarPage::tsetCalChange(int tab)
{
    if (tab < 0)
        return;
    // In the month view the change goes to MonthTabChange, and m_lastTab is not updated here.
    if (pcCalendar->currentWidget() == tsMonth) {
        MonthTabChange(tab);
        return;
    }
    m_lastTab = tab;
    // The chosen tab is recorded even while the page is hidden; ReloadShownView shows it when the
    // page is shown again.
    if (!IsShown())
        return;
    if (pcCalendar->currentWidget() == tsWeek)
        ShowWeek(tab);
    else
        ShowDay(tab);
}

void TCalendarPage::pcCalendarChange(int)
{
    QWidget* view = pcCalendar->currentWidget();
    // The month view cannot show the all tab, so switching to it moves silently to tab 0; the bar
    // is blocked so tsetCalChange does not load a view first.
    if (view == tsMonth && m_hasAllTab && ActiveTab() == TabCount() - 1) {
        const QSignalBlocker blocker(tsetCal);
        tsetCal->setCurrentIndex(0);
        m_lastTab = 0;
    }
    ReloadShownView();
}

bool TCalendarPage::IsShown() const
{
    return m_host.CalendarPageShown();
}

void TCalendarPage::ReloadShownView()
{
    if (!IsShown())
        return;
    QWidget* view = pcCalendar->currentWidget();
    if (view == tsWeek) {
        ShowWeek(ActiveTab());
    } else if (view == tsMonth) {
        ShowMonth(ActiveTab());
    } else if (PickerDate() != CalendarDate) {
        SetPickerDate(CalendarDate);
    } else {
        CCalChange();
    }
}

// ---------------------------------------------------------------- day and week navigation

QDate TCalendarPage::PickerDate() const
{
    return CCal->selectedDate();
}

void TCalendarPage::SetPickerDate(const QDate& date)
{
    CCal->setSelectedDate(date);
}

QDate TCalendarPage::WeekStart(const QDate& date) const
{
    // qMax keeps a negative week start index from the settings at 0.
    return CalendarRules::WeekStart(date, qMax(0, UserSettings().WeekStartIndex()));
}

void TCalendarPage::CCalChange()
{
    const QDate date = PickerDate();
    PlannerDay->SetHeaderCaption(1, LatvianLocale().toString(date, CalendarTexts::DayCaptionFormat));
    // CalendarDate follows the picker in every view, but the day planner is loaded only while the
    // day view is the one shown.
    CalendarDate = date;
    if (IsShown() && pcCalendar->currentWidget() == tsDay)
        ShowDay(ActiveTab());
}

void TCalendarPage::btTodayClick()
{
    // Selecting the date that is already selected emits nothing, so for today the day is reloaded
    // directly.
    if (PickerDate() == QDate::currentDate())
        CCalChange();
    else
        SetPickerDate(QDate::currentDate());
}

void TCalendarPage::MovePicker(int years, int months)
{
    // Years are added before months, and Qt moves a day past the new month's end to the month's
    // last day: 31 January plus one month gives the end of February.
    SetPickerDate(PickerDate().addYears(years).addMonths(months));
}

void TCalendarPage::sbBack1Click()
{
    StepWeek(-7);
}

void TCalendarPage::sbNext1Click()
{
    StepWeek(7);
}

void TCalendarPage::StepWeek(int days)
{
    {
        // The picker moves a week with its signal blocked so CCalChange does not load the day
        // view; CalendarDate is stepped separately and the week is drawn once.
        const QSignalBlocker blocker(CCal);
        SetPickerDate(PickerDate().addDays(days));
    }
    CalendarDate = CalendarDate.addDays(days);
    ShowWeek(ActiveTab());
}

void TCalendarPage::PlannerWeekHeaderClick(int section)
{
    // Section 0 is the time column, so a click there does nothing.
    if (section < 1)
        return;
    // Sections 1 to 7 are the days of the shown week: section 3 gives the week start plus two
    // days.
    CalendarDate = WeekStart(CalendarDate).addDays(section - 1);
    // Already in the day view, ReloadShownView moves the picker; otherwise the view change runs
    // pcCalendarChange, which reloads the day.
    if (pcCalendar->currentWidget() == tsDay)
        ReloadShownView();
    else
        pcCalendar->setCurrentWidget(tsDay);
}

void TCalendarPage::PlannerWeekItemDblClick(TPlannerItem* item)
{
    const int id = item->Tag;
    const TCalendarOwner owner = CalendarOwnerOf(item);
    const int start = PlannerWeek->ItemStartMinutes(item);
    // The item's start in minutes from midnight becomes JumpTime: 570 gives 09:30.
    JumpTime = QTime(start / 60, start % 60);
    // Header sections are one past the item positions because of the time column; this call
    // switches to the day view before the item is looked up there.
    PlannerWeekHeaderClick(item->ItemPos + 1);
    SelectDayItem(id, &owner);
}

void TCalendarPage::cbShowTimeClick()
{
    // Every day item gets its caption again so that the start time appears or disappears at once.
    for (int i = 0; i < PlannerDay->ItemCount(); ++i)
        ApplyCaption(PlannerDay->Item(i));
    PlannerDay->update();
    MyRegistry reg;
    reg.OpenSection(CalendarSettingsSection());
    reg.WriteBool(CalendarTexts::ShowTimeKey, cbShowTime->isChecked());
}

void TCalendarPage::SetSlotMinutes(int minutes)
{
    PlannerDay->SetSlotMinutes(minutes);
    PlannerWeek->SetSlotMinutes(minutes);
}

void TCalendarPage::ShowAppointment(int tab, const QDateTime& start, int dateID)
{
    {
        // The view, tab and picker are all changed with their signals blocked so no partial reload
        // happens; m_lastTab and CalendarDate are then set by hand to match.
        const QSignalBlocker views(pcCalendar);
        const QSignalBlocker tabs(tsetCal);
        const QSignalBlocker picker(CCal);
        pcCalendar->setCurrentWidget(tsDay);
        tsetCal->setCurrentIndex(tab);
        SetPickerDate(start.date());
    }
    m_lastTab = ActiveTab();
    CalendarDate = start.date();
    JumpTime = start.time();
    // When the page is shown CCalChange loads the day; otherwise the host is asked to show the
    // page.
    if (IsShown())
        CCalChange();
    else
        m_host.ShowCalendarPage();
    // The item is matched on both id and owner, since ids from different calendars' databases can
    // be the same.
    const TCalendarOwner owner = TabOwner(ActiveTab());
    SelectDayItem(dateID, &owner);
}

void TCalendarPage::SelectDayItem(int dateID, const TCalendarOwner* owner)
{
    for (int i = 0; i < PlannerDay->ItemCount(); ++i) {
        TPlannerItem* item = PlannerDay->Item(i);
        // The first item whose id matches wins, and a null owner matches any calendar; without a
        // match nothing is selected.
        if (item->Tag == dateID && (!owner || CalendarOwnerOf(item).SameCalendar(*owner))) {
            PlannerDay->SelectItem(item);
            return;
        }
    }
}
