/*
 * Holds the sick-leave sheet rules that need no dialog: the stored type letter, which causes each
 * sheet type accepts, the date ranges the release dates must fall in, and the registration number.
 * LapaDateRefusal builds the from-range and checks the from-date first. It then builds the
 * until-range starting at that from-date, so the until check depends on the from-date as given.
 * The number is read from and checked against the dnl table, within the sheet's type and year. The
 * refusal texts and day counts stay private to the namespace.
 */
#include "documents/LapaRules.h"

#include "core/print/DateWords.h"
#include "platform/db/OneOffSql.h"

#include <limits>

namespace LapaRuleTexts {

const char* const FromCaption = "Atbrīvots no";
const char* const UntilCaption = "Atbrīvots līdz (ieskaitot)";
const char* const BetweenText = "%1: datumam jābūt no %2 līdz %3.";
const char* const NotBeforeText = "%1: datums nevar būt agrāks par %2.";
const char* const NumberText = "Reģ. #: ievadiet veselu skaitli no 0 līdz %1.";
// The days after the first day of incapacity that sheet A covers.
constexpr int SheetADays = 9;
// The day a continuation sheet B starts from, counted from the first day.
constexpr int ContinuationDay = 10;

// Refusal messages show dates as day, month and four-digit year, separated by dots.
QString shown(const QDate& date)
{
    return FormatDateLv(date, QStringLiteral("dd.mm.yyyy"));
}

// With an upper limit the message names both ends; an open range, as sheet B's, names only the
// earliest date.
QString rangeRefusal(const char* caption, const TLapaDateRange& range)
{
    const QString field = QString::fromUtf8(caption);
    if (range.Max.isValid())
        return QString::fromUtf8(BetweenText).arg(field, shown(range.Min), shown(range.Max));
    return QString::fromUtf8(NotBeforeText).arg(field, shown(range.Min));
}

} // namespace LapaRuleTexts

QString LapaTypeCode(TLapaType type)
{
    return type == TLapaType::B ? QStringLiteral("B") : QStringLiteral("A");
}

TLapaType LapaTypeFromCode(const QString& code)
{
    return code == QLatin1String("B") ? TLapaType::B : TLapaType::A;
}

bool LapaCauseOnSheet(int cause, TLapaType type)
{
    // A cause outside 0 to 11 is never on any sheet. For example, cause 5 on sheet A gives false,
    // and cause 9 on sheet A gives true.
    if (cause < 0 || cause >= LapaCauseCount)
        return false;
    // Pregnancy, childbirth and the care of a sick child are sheet B's alone.
    return type == TLapaType::B || cause < 4 || cause > 7;
}

QDate TLapaDateRange::clamp(const QDate& date) const
{
    // Dates before Min go up to Min. An invalid Max never caps, so on sheet B a late date comes
    // back unchanged.
    if (date < Min)
        return Min;
    if (Max.isValid() && date > Max)
        return Max;
    return date;
}

TLapaDateRange LapaFromRange(TLapaType type, bool continuation, const QDate& firstDay)
{
    // Sheet A: if the first day is the 1st of a month, from may run from the 1st to the 10th
    // (first day plus 9).
    if (type == TLapaType::A)
        return {firstDay, firstDay.addDays(LapaRuleTexts::SheetADays)};
    // Sheet B continuation: if the first day is the 1st, from is the 11th at the earliest, with no
    // upper limit.
    return {continuation ? firstDay.addDays(LapaRuleTexts::ContinuationDay) : firstDay, QDate()};
}

TLapaDateRange LapaUntilRange(TLapaType type, const QDate& firstDay, const QDate& from)
{
    // Sheet A's until limit is the same ninth day after the first as the from limit's, so the two
    // ranges end together.
    if (type == TLapaType::A)
        return {from, firstDay.addDays(LapaRuleTexts::SheetADays)};
    return {from, QDate()};
}

TLapaDateRefusal LapaDateRefusal(const TLapaDates& dates)
{
    const TLapaDateRange from = LapaFromRange(dates.Type, dates.Continuation, dates.FirstDay);
    // From is checked first, so when both dates are wrong only the from refusal is returned.
    if (dates.HasFrom && !from.contains(dates.From))
        return {TLapaDateField::From, LapaRuleTexts::rangeRefusal(LapaRuleTexts::FromCaption, from)};
    // The until range starts at dates.From as held, even when HasFrom is false.
    const TLapaDateRange until = LapaUntilRange(dates.Type, dates.FirstDay, dates.From);
    if (dates.HasUntil && !until.contains(dates.Until))
        return {TLapaDateField::Until, LapaRuleTexts::rangeRefusal(LapaRuleTexts::UntilCaption, until)};
    // The default refusal: Field None and an empty message.
    return {};
}

int NextLapaNumber(THdbc* hdbc, TLapaType type, int year)
{
    // Only a lower bound of 1 January of the year is applied to Dat. The largest Nr of that type
    // found is raised by one.
    const int largest
        = Sql::Scalar(hdbc, QStringLiteral("SELECT MAX(Nr) FROM dnl WHERE Code = :code AND Dat >= :yearStart"),
            {{QStringLiteral("code"), LapaTypeCode(type)}, {QStringLiteral("yearStart"), QDate(year, 1, 1)}})
              .toInt();
    return largest + 1;
}

bool LapaNumberTaken(THdbc* hdbc, TLapaType type, int year, int number, int ownKey)
{
    // Counts sheets of this type and number dated from 1 January of the year up to, but not
    // including, 1 January of the next year. The row with key ownKey is left out, so a stored
    // sheet does not clash with itself.
    const int count = Sql::Scalar(hdbc,
        QStringLiteral("SELECT COUNT(*) FROM dnl WHERE Code = :code AND Nr = :nr AND Dat >= :yearStart "
                       "AND Dat < :nextYear AND Dnlid <> :own"),
        {{QStringLiteral("code"), LapaTypeCode(type)}, {QStringLiteral("nr"), number},
            {QStringLiteral("yearStart"), QDate(year, 1, 1)}, {QStringLiteral("nextYear"), QDate(year + 1, 1, 1)},
            {QStringLiteral("own"),
                ownKey}}).toInt();
    return count > 0;
}

TLapaNumber ParseLapaNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Blank or all-space input gives Value 0 and no refusal.
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    // Non-numbers, negatives and values too large for int (toInt then reports failure) are
    // refused. The message states the int maximum as the upper limit.
    if (!ok || value < 0)
        return {0, QString::fromUtf8(LapaRuleTexts::NumberText).arg(std::numeric_limits<int>::max())};
    return {value, QString()};
}
