/*
 * Builds the A5 day-sheet report and the sorted, de-duplicated list of appointments it prints.
 * DaySheetEntries reads the planner's items into TDayEntry values. SetEntries stores them and
 * fills the strings band with one index per entry. While printing, the band's beforePrint hook
 * looks up each index in m_entries and sets the time caption and the memo text. The constructor
 * runs BuildFormLayout before its find calls, because the labels are found by the names the Places
 * table gives them.
 */
#include "mainwindow/calendar/repCalendarDay.h"

#include "core/print/FormLayout.h"
#include "platform/report/QrMemo.h"
#include "platform/widgets/TPlanner.h"

#include <algorithm>

namespace CalendarDayLayout {

constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign R = TextAlign::Right;
// These are indexes into the band list the constructor passes to BuildFormLayout: InHeader is
// bndHeader and InEntry is qrsbEntries.
enum { InHeader, InEntry };

// A5 portrait with 10 mm margins: 128 mm between them.
const TFormPlace Places[] = {
    {"qrlDate", InHeader, TPlaceKind::Caption, 0, 0, 80, L, " ", 0, 11},
    {"qrlDoctor", InHeader, TPlaceKind::Caption, 80, 0, 48, R, " ", 0, 11},
    {"qrsHeaderRule", InHeader, TPlaceKind::Line, 0, 6, 128, L, ""},
    {"qrlTime", InEntry, TPlaceKind::Caption, 0, 1, 27, L, " ", 0, 10},
    {"qrmText", InEntry, TPlaceKind::Memo, 28, 1, 100, L, ""},
};

} // namespace CalendarDayLayout

QList<TDayEntry> DaySheetEntries(const TPlanner& planner)
{
    QList<TDayEntry> entries;
    for (int i = 0; i < planner.ItemCount(); ++i) {
        const TPlannerItem* item = planner.Item(i);
        entries.append({planner.ItemStartMinutes(item), planner.ItemEndMinutes(item), item->Text});
    }
    // Example: 08:00–08:30 "X" sorts before 08:00–09:00 "a", and at equal times "a" sorts before
    // "B" because letter case is ignored.
    std::stable_sort(entries.begin(), entries.end(), [](const TDayEntry& a, const TDayEntry& b) {
        if (a.StartMinutes != b.StartMinutes)
            return a.StartMinutes < b.StartMinutes;
        if (a.EndMinutes != b.EndMinutes)
            return a.EndMinutes < b.EndMinutes;
        return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
    // The sheet's list keeps one copy of entries alike but for letter case.
    const auto alike = [](const TDayEntry& a, const TDayEntry& b) {
        return a.StartMinutes == b.StartMinutes && a.EndMinutes == b.EndMinutes
            && a.Text.compare(b.Text, Qt::CaseInsensitive) == 0;
    };
    // std::unique drops only adjacent matches, which is enough here because the sort already
    // placed alike entries together. Since the sort is stable, the copy kept is the one met first
    // in planner order.
    entries.erase(std::unique(entries.begin(), entries.end(), alike), entries.end());
    return entries;
}

QString DayEntryTimeText(const TDayEntry& entry)
{
    const auto clock = [](int minutes) {
        // Example: 510 minutes gives 510 / 60 = 8 and 510 % 60 = 30, padded to "08:30"; an end of
        // 1440 prints as "24:00".
        return QStringLiteral("%1:%2")
            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    };
    return clock(entry.StartMinutes) + QStringLiteral(" - ") + clock(entry.EndMinutes);
}

TqrCalendarDay::TqrCalendarDay()
{
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Dienas plāns");
    bndHeader = addBand(BandType::PageHeader, 9);
    bndHeader->name = QStringLiteral("bndHeader");
    qrsbEntries = addBand(BandType::Strings, 6);
    qrsbEntries->name = QStringLiteral("qrsbEntries");
    BuildFormLayout({bndHeader, qrsbEntries}, CalendarDayLayout::Places);
    qrlDate = find<QrLabel>(QStringLiteral("qrlDate"));
    qrlDoctor = find<QrLabel>(QStringLiteral("qrlDoctor"));
    qrlTime = find<QrLabel>(QStringLiteral("qrlTime"));
    qrmText = find<QrMemo>(QStringLiteral("qrmText"));
    // The band is cleared so it prints no rows until SetEntries gives it items.
    qrsbEntries->items.clear();
    qrsbEntries->beforePrint = [this](QrBand& band) { return qrsbEntriesBeforePrint(band); };
}

void TqrCalendarDay::SetEntries(const QList<TDayEntry>& entries)
{
    m_entries = entries;
    qrsbEntries->items.clear();
    // The items are only the indexes "0", "1" and so on. The band hands each one back through
    // currentItem, and beforePrint turns it into an index into m_entries, so both must be set
    // together here.
    for (qsizetype i = 0; i < entries.size(); ++i)
        qrsbEntries->items.append(QString::number(i));
}

bool TqrCalendarDay::qrsbEntriesBeforePrint(QrBand& band)
{
    const TDayEntry& entry = m_entries.at(band.currentItem().toInt());
    qrlTime->setCaption(DayEntryTimeText(entry));
    qrmText->setLines(entry.Text);
    return true;
}
