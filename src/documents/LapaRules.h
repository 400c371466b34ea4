#pragma once

#include <QDate>
#include <QString>

class THdbc;

// The rules of a sick-leave sheet that do not depend on its dialog: which
// causes a sheet type offers, the limits of its release dates, and its
// registration number within its type and year.
enum class TLapaType { A, B };

// The stored type letter ("A" or "B") and back (anything but "B" is A).
QString LapaTypeCode(TLapaType type);
TLapaType LapaTypeFromCode(const QString& code);

// The causes (`Celonis` 0 to 11); sheet A offers 0-3 and 8-11, sheet B all.
constexpr int LapaCauseCount = 12;
constexpr int LapaOtherCause = 3; // "cits cēlonis"
bool LapaCauseOnSheet(int cause, TLapaType type);

// A range of dates; an invalid Max means no upper limit.
struct TLapaDateRange {
    QDate Min;
    QDate Max;
    bool contains(const QDate& date) const { return date >= Min && (!Max.isValid() || date <= Max); }
    QDate clamp(const QDate& date) const;
};

// Released from: sheet A from the first day of incapacity to nine days
// later; sheet B from the first day, or from the eleventh day for a
// continuation, with no upper limit.
TLapaDateRange LapaFromRange(TLapaType type, bool continuation, const QDate& firstDay);
// Released until: not before the from-date; for sheet A not after the
// ninth day after the first.
TLapaDateRange LapaUntilRange(TLapaType type, const QDate& firstDay, const QDate& from);

// The dates of a sheet as the dialog holds them (unticked dates are not given).
struct TLapaDates {
    TLapaType Type = TLapaType::A;
    bool Continuation = false;
    QDate FirstDay;
    QDate From;
    bool HasFrom = true;
    QDate Until;
    bool HasUntil = true;
};
// Which release date the limits refuse, as a message naming it; empty when none.
enum class TLapaDateField { None, From, Until };
struct TLapaDateRefusal {
    TLapaDateField Field = TLapaDateField::None;
    QString Message;
};
TLapaDateRefusal LapaDateRefusal(const TLapaDates& dates);

// The next registration number of the type: the largest number of any
// patient's sheet of that type dated in the year, plus one (1 for the first).
int NextLapaNumber(THdbc* hdbc, TLapaType type, int year);
// Whether another sheet (any but `ownKey`) of the type dated in the year holds the number.
bool LapaNumberTaken(THdbc* hdbc, TLapaType type, int year, int number, int ownKey);

// The registration number as typed: empty gives 0; a refusal message
// naming the field when it is no whole number of the column's range.
struct TLapaNumber {
    int Value = 0;
    QString Refusal;
};
TLapaNumber ParseLapaNumber(const QString& text);
