/*
 * Holds the Latvian day and month word tables and a small formatter for the program's date
 * patterns. formatLv walks the pattern once, left to right. It copies quoted text and replaces
 * each run of one pattern letter, matched without regard to case, by a number or a month name;
 * every other character is copied. The two public functions only turn away an invalid date and
 * supply the time: the moment's own time, or midnight.
 */
#include "core/print/DateWords.h"

#include <QDateTime>

// Index 0 is empty and indices 1 to 31 hold the stems for days 1 to 31; from day 21 on, the
// entries are two words.
const QString DayOrdinalStems[32] = {
    QString(),
    QStringLiteral("pirm"),
    QStringLiteral("otr"),
    QStringLiteral("treš"),
    QStringLiteral("ceturt"),
    QStringLiteral("piekt"),
    QStringLiteral("sest"),
    QStringLiteral("septīt"),
    QStringLiteral("astot"),
    QStringLiteral("devīt"),
    QStringLiteral("desmit"),
    QStringLiteral("vienpadsmit"),
    QStringLiteral("divpadsmit"),
    QStringLiteral("trīspadsmit"),
    QStringLiteral("četrpadsmit"),
    QStringLiteral("piecpadsmit"),
    QStringLiteral("sešpadsmit"),
    QStringLiteral("septiņpadsmit"),
    QStringLiteral("astoņpadsmit"),
    QStringLiteral("deviņpadsmit"),
    QStringLiteral("divdesmit"),
    QStringLiteral("divdesmit pirm"),
    QStringLiteral("divdesmit otr"),
    QStringLiteral("divdesmit treš"),
    QStringLiteral("divdesmit ceturt"),
    QStringLiteral("divdesmit piekt"),
    QStringLiteral("divdesmit sest"),
    QStringLiteral("divdesmit septīt"),
    QStringLiteral("divdesmit astot"),
    QStringLiteral("divdesmit devīt"),
    QStringLiteral("trīsdesmit"),
    QStringLiteral("trīsdesmit pirm"),
};

// This table, the next two and the short names below are indexed by month numbers 1 to 12, so
// formatLv never reads index 0.
const QString MonthNamesGenitive[13] = {
    QString(),
    QStringLiteral("janvāra"),
    QStringLiteral("februāra"),
    QStringLiteral("marta"),
    QStringLiteral("aprīļa"),
    QStringLiteral("maija"),
    QStringLiteral("jūnija"),
    QStringLiteral("jūlija"),
    QStringLiteral("augusta"),
    QStringLiteral("septembra"),
    QStringLiteral("oktobra"),
    QStringLiteral("novembra"),
    QStringLiteral("decembra"),
};

const QString MonthNamesDative[13] = {
    QString(),
    QStringLiteral("janvārim"),
    QStringLiteral("februārim"),
    QStringLiteral("martam"),
    QStringLiteral("aprīlim"),
    QStringLiteral("maijam"),
    QStringLiteral("jūnijam"),
    QStringLiteral("jūlijam"),
    QStringLiteral("augustam"),
    QStringLiteral("septembrim"),
    QStringLiteral("oktobrim"),
    QStringLiteral("novembrim"),
    QStringLiteral("decembrim"),
};

const QString MonthNamesLong[13] = {
    QString(),
    QStringLiteral("janvāris"),
    QStringLiteral("februāris"),
    QStringLiteral("marts"),
    QStringLiteral("aprīlis"),
    QStringLiteral("maijs"),
    QStringLiteral("jūnijs"),
    QStringLiteral("jūlijs"),
    QStringLiteral("augusts"),
    QStringLiteral("septembris"),
    QStringLiteral("oktobris"),
    QStringLiteral("novembris"),
    QStringLiteral("decembris"),
};

namespace {

// Used only for "mmm"; some months appear here in full.
const QString MonthNamesShort[13] = {
    QString(),
    QStringLiteral("janv"),
    QStringLiteral("febr"),
    QStringLiteral("marts"),
    QStringLiteral("apr"),
    QStringLiteral("maijs"),
    QStringLiteral("jūn"),
    QStringLiteral("jūl"),
    QStringLiteral("aug"),
    QStringLiteral("sept"),
    QStringLiteral("okt"),
    QStringLiteral("nov"),
    QStringLiteral("dec"),
};

QString twoDigits(int n)
{
    // Pads with a leading zero to two digits: 5 gives "05"; a number that already has two or more
    // digits is left as it is.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The pattern filled in with a valid date and its time of day.
QString formatLv(const QDate& date, const QTime& time, const QString& pattern)
{
    QString out;
    int i = 0;
    const int n = int(pattern.size());
    // Counts the letters from i onward that match c in lower case, so "YYYY" and "yyyy" read
    // alike; it never reads past the end of the pattern.
    auto runOf = [&](QChar c) {
        int len = 0;
        while (i + len < n && pattern[i + len].toLower() == c)
            ++len;
        return len;
    };
    while (i < n) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // The text up to the matching quote is copied without its quotes; an unclosed quote
            // takes the rest of the pattern, and two quotes side by side copy nothing.
            const int close = int(pattern.indexOf(c, i + 1));
            const int end = close < 0 ? n : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        int len = 0;
        if (lower == QLatin1Char('y')) {
            len = runOf(lower);
            // A run of one or two y gives the year modulo 100, and a longer run gives the full
            // year: 2009 gives "09" for "yy" and "2009" for "yyy" or "yyyy".
            out += len <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
        } else if (lower == QLatin1Char('m')) {
            // m always means the month, and minutes are n; four or more m give the long name, so
            // "mmmm" gives "marts" for March.
            len = runOf(lower);
            const int month = date.month();
            if (len >= 4)
                out += MonthNamesLong[month];
            else if (len == 3)
                out += MonthNamesShort[month];
            else
                out += len == 2 ? twoDigits(month) : QString::number(month);
        } else if (lower == QLatin1Char('d')) {
            // Day, hour, minute and second take at most two letters per step, so a longer run
            // repeats: "ddd" on the 5th gives "055".
            len = std::min(runOf(lower), 2);
            out += len == 2 ? twoDigits(date.day()) : QString::number(date.day());
        } else if (lower == QLatin1Char('h')) {
            len = std::min(runOf(lower), 2);
            out += len == 2 ? twoDigits(time.hour()) : QString::number(time.hour());
        } else if (lower == QLatin1Char('n')) {
            len = std::min(runOf(lower), 2);
            out += len == 2 ? twoDigits(time.minute()) : QString::number(time.minute());
        } else if (lower == QLatin1Char('s')) {
            len = std::min(runOf(lower), 2);
            out += len == 2 ? twoDigits(time.second()) : QString::number(time.second());
        } else {
            // Any other character is copied one at a time, so "dd.mm.yyyy" for 5 March 2009 gives
            // "05.03.2009".
            out += c;
            len = 1;
        }
        i += len;
    }
    return out;
}

} // namespace

QString FormatDateTimeLv(const QDateTime& moment, const QString& pattern)
{
    // No date prints as nothing, never as zeros.
    const QDate date = moment.date();
    return date.isValid() ? formatLv(date, moment.time(), pattern) : QString();
}

QString FormatDateLv(const QDate& date, const QString& pattern)
{
    // A day alone stands at midnight, never shifted by the local time zone.
    return date.isValid() ? formatLv(date, QTime(0, 0), pattern) : QString();
}
