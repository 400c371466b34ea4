/*
 * Builds a search dialog over a calendar page and sends the user to the appointment chosen. The
 * constructor lays out the search fields, the buttons and the result list, then FormShow fills the
 * calendar combo from the page's tabs. Find runs RunCalendarQuery inside RunGuarded: it takes the
 * owner of the chosen tab and queries either the own connection directly or the colleague
 * connection after a colleague session opens. Each hit is listed with its start and id stored in
 * item roles. Going to a hit, by button or double click, passes the combo index, start and id to
 * the page's ShowAppointment and closes the dialog with accept.
 */
#include "mainwindow/calendar/dialogFindCalendar.h"

#include "platform/text/LatvianLocale.h"

#include "core/errors/ApplicationErrors.h"
#include "mainwindow/calendar/CalendarRules.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace FindCalendarTexts {
const QString Caption = QStringLiteral("Meklēt kalendārā");
const QString What = QStringLiteral("&Ko meklēt");
const QString Where = QStringLiteral("Ku&r meklēt");
const QString From = QStringLiteral("&No");
const QString Till = QStringLiteral("&Līdz");
const QString Find = QStringLiteral("&Meklēt");
const QString GoFind = QStringLiteral("&Uz atrasto");
const QString Close = QStringLiteral("&Aizvērt");
const QString StartColumn = QStringLiteral("Sākuma laiks");
const QString TextColumn = QStringLiteral("Teksts");
const QString SearchFailed = QStringLiteral("Neizdevās veikt meklēšanu.");
const QString NothingFound = QStringLiteral("Netika atrasts neviens ieraksts.");
constexpr int StartWidth = 120;
constexpr int TextWidth = 320;
// Each result row keeps its trimmed start and its appointment id under these roles on column 0, so
// btGoFindClick reads them back without another query.
constexpr int StartRole = Qt::UserRole;
constexpr int IdRole = Qt::UserRole + 1;
} // namespace FindCalendarTexts

TfmDlgFindCalendar::TfmDlgFindCalendar(TCalendarPage* calendar, THdbc& own, THdbc& colleague, QWidget* parent)
    : QDialog(parent)
    , m_calendar(calendar)
    , m_own(own)
    , m_colleague(colleague)
{
    setObjectName(QStringLiteral("fmDlgFindCalendar"));
    setWindowTitle(FindCalendarTexts::Caption);

    edFind = new QLineEdit(this);
    edFind->setObjectName(QStringLiteral("edFind"));
    cbWhere = new QComboBox(this);
    cbWhere->setObjectName(QStringLiteral("cbWhere"));
    cbWhere->setEditable(false);
    dtpFrom = new TMyDateTimePicker(this);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpTill = new TMyDateTimePicker(this);
    dtpTill->setObjectName(QStringLiteral("dtpTill"));
    // A picker left unticked means no bound on that side: RunCalendarQuery then passes an invalid
    // QDate in its place.
    for (TMyDateTimePicker* picker : {dtpFrom, dtpTill})
        picker->setShowCheckbox(true);

    auto* form = new QFormLayout;
    const auto addRow = [&](const QString& caption, QWidget* field, QWidget* buddy) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(buddy);
        form->addRow(label, field);
    };
    addRow(FindCalendarTexts::What, edFind, edFind);
    addRow(FindCalendarTexts::Where, cbWhere, cbWhere);
    // The buddy of the From and Till labels is the picker's checkbox, so their mnemonic toggles
    // the bound on or off instead of focusing the date.
    addRow(FindCalendarTexts::From, dtpFrom, dtpFrom->CheckBox());
    addRow(FindCalendarTexts::Till, dtpTill, dtpTill->CheckBox());

    btFind = new QPushButton(FindCalendarTexts::Find, this);
    btFind->setObjectName(QStringLiteral("btFind"));
    btFind->setDefault(true);
    btGoFind = new QPushButton(FindCalendarTexts::GoFind, this);
    btGoFind->setObjectName(QStringLiteral("btGoFind"));
    btCancel = new QPushButton(FindCalendarTexts::Close, this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    // Only Find runs inside RunGuarded, since a database error of the own calendar leaves
    // RunCalendarQuery as an exception.
    connect(btFind, &QPushButton::clicked, this, [this] { RunGuarded([this] { btFindClick(); }); });
    connect(btGoFind, &QPushButton::clicked, this, &TfmDlgFindCalendar::btGoFindClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btFind);
    buttons->addWidget(btGoFind);
    buttons->addWidget(btCancel);
    buttons->addStretch(1);

    lvFind = new QTreeWidget(this);
    lvFind->setObjectName(QStringLiteral("lvFind"));
    lvFind->setHeaderLabels({FindCalendarTexts::StartColumn, FindCalendarTexts::TextColumn});
    lvFind->setRootIsDecorated(false);
    lvFind->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFind->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFind->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFind->setColumnWidth(0, FindCalendarTexts::StartWidth);
    lvFind->setColumnWidth(1, FindCalendarTexts::TextWidth);
    // The two column widths plus 24 pixels, 464 in all, so both columns fit without a horizontal
    // scroll at the start.
    lvFind->setMinimumWidth(FindCalendarTexts::StartWidth + FindCalendarTexts::TextWidth + 24);
    // A double click on a result goes through the same handler as the Go button.
    connect(lvFind, &QTreeWidget::itemDoubleClicked, this, &TfmDlgFindCalendar::btGoFindClick);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvFind, 1);
    FormShow();
}

void TfmDlgFindCalendar::FormShow()
{
    for (TMyDateTimePicker* picker : {dtpFrom, dtpTill}) {
        picker->setDate(QDate::currentDate());
        picker->setChecked(false);
    }
    btGoFind->setEnabled(false);
    cbWhere->clear();
    // The calendars of the tabs, without the all-calendars tab.
    for (int tab = 0; tab < m_calendar->TabCount(); ++tab) {
        // CalendarTabRow gives -1 only for the all-calendars tab, which is the last tab, so combo
        // index n stays tab n for every tab listed.
        if (m_calendar->CalendarTabRow(tab) != -1)
            cbWhere->addItem(m_calendar->TabCaption(tab));
    }
    cbWhere->setCurrentIndex(0);
}

int TfmDlgFindCalendar::RunCalendarQuery()
{
    // qMax turns the -1 of an empty combo into tab 0, the own calendar.
    const int tab = qMax(0, cbWhere->currentIndex());
    const TCalendarOwner owner = m_calendar->TabOwner(tab);
    const QString text = edFind->text();
    const QDate from = dtpFrom->Checked() ? dtpFrom->Date() : QDate();
    const QDate till = dtpTill->Checked() ? dtpTill->Date() : QDate();
    QList<TAppointment> rows;
    if (owner.IsOwn()) {
        rows = CalendarStore::FindAppointments(m_own, text, from, till);
    } else {
        // The second connection is shared with the page, so whatever colleague database it was on
        // is dropped before the session opens for this tab's owner.
        m_colleague.Disconnect();
        TColleagueSession session(&m_colleague, owner);
        // The colleague's notes are read only after the colleague's login passed.
        if (session.Open() != TColleagueAccess::Open)
            return -1;
        // A database error in a colleague's calendar counts as a failed search (-1); only the own
        // calendar's errors go on to the caller.
        try {
            rows = CalendarStore::FindAppointments(m_colleague, text, from, till);
        } catch (const EODBC&) {
            return -1;
        }
    }
    // The list is cleared only once the query has succeeded, so a failed search leaves the
    // previous results in place.
    lvFind->clear();
    const QLocale& locale = LatvianLocale();
    for (const TAppointment& row : std::as_const(rows)) {
        QDateTime start = row.Start;
        // Seconds and milliseconds are dropped: a start of 09:30:45 is shown and stored as 09:30,
        // and that trimmed value is what ShowAppointment gets.
        start.setTime(QTime(start.time().hour(), start.time().minute()));
        // Date and time written apart: a start in the hour that summer time
        // skips is no valid local time, and Qt writes such a one as nothing.
        const QString shown
            = start.date().toString(DisplayDateFormat()) + u' ' + locale.toString(start.time(), QLocale::ShortFormat);
        // Only the note's first line, as CalendarRules::FirstLine makes it, goes into the text
        // column.
        auto* item = new QTreeWidgetItem(lvFind, {shown, CalendarRules::FirstLine(row.Note)});
        item->setData(0, FindCalendarTexts::StartRole, start);
        item->setData(0, FindCalendarTexts::IdRole, row.Id);
    }
    return lvFind->topLevelItemCount();
}

void TfmDlgFindCalendar::btFindClick()
{
    const int found = RunCalendarQuery();
    // Go stays disabled after a failure or an empty result and is enabled only with at least one
    // hit.
    btGoFind->setEnabled(found > 0);
    if (found < 0) {
        AppMessageBox::error(FindCalendarTexts::SearchFailed, this);
    } else if (found == 0) {
        AppMessageBox::information(FindCalendarTexts::NothingFound, this);
    } else {
        // The first hit is made current so that Go works at once without a click in the list.
        lvFind->setCurrentItem(lvFind->topLevelItem(0));
    }
}

void TfmDlgFindCalendar::btGoFindClick()
{
    // Without a current row, for example before any search, there is nothing to go to and the
    // dialog stays open.
    const QTreeWidgetItem* item = lvFind->currentItem();
    if (!item)
        return;
    // The combo leaves out only the last tab, so its index is the tab's.
    m_calendar->ShowAppointment(qMax(0, cbWhere->currentIndex()),
        item->data(0, FindCalendarTexts::StartRole).toDateTime(), item->data(0, FindCalendarTexts::IdRole).toInt());
    // Accept closes the dialog only after the page has been moved to the appointment.
    accept();
}
