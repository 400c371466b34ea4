#pragma once

#include "platform/report/QrReport.h"

#include <QList>
#include <QString>

class QrLabel;
class QrMemo;
class TPlanner;

// One appointment of the day sheet: its times as minutes of the day (the
// end may be 24 * 60) and its text.
struct TDayEntry {
    int StartMinutes = 0;
    int EndMinutes = 0;
    QString Text;
};

// The day planner's appointments in the order the sheet lists them: by
// start, then by end, then by text with letter case ignored. Two with the
// same times and the same text (letter case aside) are listed once.
QList<TDayEntry> DaySheetEntries(const TPlanner& planner);
// "08:30 - 09:00".
QString DayEntryTimeText(const TDayEntry& entry);

// The day sheet of the calendar on A5 portrait: the day and the doctor at
// the head of each page, then each appointment's times with its text.
class TqrCalendarDay : public QrReport {
public:
    TqrCalendarDay();

    QrBand* bndHeader = nullptr;
    QrBand* qrsbEntries = nullptr;
    QrLabel* qrlDate = nullptr;
    QrLabel* qrlDoctor = nullptr;
    QrLabel* qrlTime = nullptr;
    QrMemo* qrmText = nullptr;

    void SetEntries(const QList<TDayEntry>& entries);

private:
    bool qrsbEntriesBeforePrint(QrBand& band);

    QList<TDayEntry> m_entries;
};
