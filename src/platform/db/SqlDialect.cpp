#include "platform/db/SqlDialect.h"

#include "platform/db/EODBC.h"

#include <QRegularExpression>

namespace SqlDialect {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past a quoted run that starts at `from` with `open` and ends
// with `close` (a doubled closing quote inside stays part of the run).
qsizetype skipQuoted(const QString& sql, qsizetype from, QChar close)
{
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// An escape at `from` ("{d '2024-01-31'}"): its length and its literal.
bool matchEscape(const QString& sql, qsizetype from, qsizetype& length, QString& literal)
{
    static const QRegularExpression escape(QStringLiteral(R"(\{\s*(d|ts|t)\s*'([^']*)'\s*\})"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m
        = escape.match(sql, from, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch())
        return false;
    const QString kind = m.captured(1).toLower();
    const QString value = m.captured(2).trimmed();
    length = m.capturedLength(0);
    if (kind == u"d")
        literal = QStringLiteral("'%1 00:00:00'").arg(value);
    else if (kind == u"ts")
        literal = QStringLiteral("'%1'").arg(value.size() == 16 ? value + QStringLiteral(":00") : value.left(19));
    else
        literal = QStringLiteral("'%1'").arg(value);
    return true;
}

} // namespace

Statement Translate(const QString& sql)
{
    Statement out;
    out.sql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = skipQuoted(sql, i, close);
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'{') {
            qsizetype length = 0;
            QString literal;
            if (matchEscape(sql, i, length, literal)) {
                out.sql += literal;
                i += length;
            } else {
                out.sql += c;
                ++i;
            }
        } else if (c == u':' && i + 1 < sql.size() && isNameStart(sql[i + 1]) && (i == 0 || sql[i - 1] != u':')) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            out.parameters.append(sql.mid(i + 1, end - i - 1));
            out.sql += u'?';
            i = end;
        } else if (c == u'?') {
            out.parameters.append(QString());
            out.sql += c;
            ++i;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

QString DateText(const QDate& date)
{
    // Written by hand: the locale's formatter is slow enough to show when
    // thousands of rows are written at once.
    if (date.isValid() && date.year() >= 1 && date.year() <= 9999)
        return QString::asprintf("%04d-%02d-%02d 00:00:00", date.year(), date.month(), date.day());
    return date.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

QString DateTimeText(const QDateTime& dateTime)
{
    // Written from the date and the time of day as they were chosen: a local
    // time that a change to summer time skips is no valid QDateTime, and Qt
    // writes it as empty text, yet it is the wall-clock time to keep.
    const QDate date = dateTime.date();
    if (!date.isValid())
        return QString();
    const QTime time = dateTime.time().isValid() ? dateTime.time() : QTime(0, 0);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(), time.hour(),
        time.minute(), time.second());
}

QVariant ToStorage(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return DateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (dateTime.isNull())
            return QVariant();
        // A time stamp without a day would be stored as NULL, and the row
        // could never be found by its date again: refused instead.
        if (!dateTime.date().isValid() || dateTime.date().year() < 1 || dateTime.date().year() > 9999)
            throw EODBC::FromDriver(QStringLiteral("Datumu un laiku nevar saglabāt: tāda datuma nav."));
        return DateTimeText(dateTime);
    }
    case QMetaType::QTime:
        return QStringLiteral("1899-12-30 ") + value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

namespace {

// The date at the front of a stored date or time stamp; invalid when the
// text does not start with one.
QDate StoredDate(const QString& text)
{
    return text.size() >= 10 ? QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")) : QDate();
}

// The time of day after a stored date; midnight when it has none.
QTime StoredTime(const QString& text)
{
    QTime time;
    if (text.size() >= 19)
        time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    else if (text.size() >= 16)
        time = QTime::fromString(text.mid(11, 5), QStringLiteral("HH:mm"));
    return time.isValid() ? time : QTime(0, 0);
}

} // namespace

QDateTime ParseDateTime(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    const QDate date = StoredDate(text);
    return date.isValid() ? QDateTime(date, StoredTime(text)) : QDateTime();
}

QDate ParseDate(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QDate:
        return value.toDate();
    default:
        break;
    }
    return StoredDate(value.toString().trimmed());
}

QString QuoteName(const QString& name)
{
    return u'[' + name + u']';
}

QString BlankJoined(const QStringList& columns)
{
    QStringList parts;
    for (const QString& column : columns)
        parts.append(QStringLiteral("COALESCE(%1, '')").arg(column));
    return parts.join(QStringLiteral(" || ' ' || "));
}

namespace {

// The keyword (upper case) stands at `at` as a word of its own.
bool wordAt(const QString& sql, qsizetype at, QLatin1StringView word)
{
    if (at > 0 && isNameChar(sql[at - 1]))
        return false;
    if (sql.size() - at < word.size() || QStringView(sql).mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype end = at + word.size();
    return end >= sql.size() || !isNameChar(sql[end]);
}

} // namespace

namespace {

// Calls `visit` for every character of the statement that stands outside
// strings, quoted names, comments and parentheses; `visit` returns false to
// stop.
template <typename Visit>
void forEachTopLevel(const QString& sql, Visit visit)
{
    int depth = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            i = skipQuoted(sql, i, c);
            continue;
        }
        if (c == u'[') {
            i = skipQuoted(sql, i, u']');
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && !visit(i))
            return;
        ++i;
    }
}

struct OrderByPlace {
    qsizetype clause = -1; // where "ORDER" stands
    qsizetype terms = -1;  // just past "BY"
};

// The closing ORDER BY clause that can be left out without changing which
// rows come back; none when LIMIT or OFFSET follows it, or when it holds a
// "?" parameter that the bound values count on.
OrderByPlace closingOrderBy(const QString& sql)
{
    OrderByPlace place;
    bool limited = false;
    forEachTopLevel(sql, [&](qsizetype i) {
        if (wordAt(sql, i, QLatin1StringView("ORDER"))) {
            qsizetype by = i + 5;
            while (by < sql.size() && sql[by].isSpace())
                ++by;
            if (wordAt(sql, by, QLatin1StringView("BY"))) {
                place = {i, by + 2};
                limited = false;
            }
        } else if (place.clause >= 0
            && (wordAt(sql, i, QLatin1StringView("LIMIT")) || wordAt(sql, i, QLatin1StringView("OFFSET")))) {
            limited = true;
        }
        return true;
    });
    if (place.clause < 0 || limited || QStringView(sql).mid(place.clause).contains(u'?'))
        return {};
    return place;
}

} // namespace

QString WithoutOrderBy(const QString& sql)
{
    const OrderByPlace place = closingOrderBy(sql);
    return place.clause < 0 ? sql : sql.left(place.clause).trimmed();
}

QStringList OrderByTerms(const QString& sql)
{
    const OrderByPlace place = closingOrderBy(sql);
    if (place.clause < 0)
        return {};
    const QString clause = sql.mid(place.terms);
    QStringList terms;
    qsizetype from = 0;
    forEachTopLevel(clause, [&](qsizetype i) {
        if (clause[i] == u',') {
            terms.append(clause.mid(from, i - from).trimmed());
            from = i + 1;
        }
        return true;
    });
    terms.append(clause.mid(from).trimmed());
    return terms;
}

} // namespace SqlDialect
