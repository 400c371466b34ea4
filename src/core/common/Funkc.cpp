/*
 * Text helpers for SQL quoting, personal codes, locale-free number text and version strings. The
 * number formatters share one path. significant() rounds a value to a count of significant digits
 * plus its decimal exponent, and FloatToTextDot lays these out in fixed or E form. FormatFloatDot
 * splits a pattern into sections, parses the chosen section into a Pattern, and passes it with the
 * absolute value to applyPattern, adding any minus sign itself.
 */
#include "core/common/Funkc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <tuple>

// Example: it's becomes it''s; the caller still puts the result between apostrophes.
QString QuoteSql(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return quoted;
}

namespace {

// Only '0' to '9' pass, so digitAt yields 0 to 9 for any character that passed.
bool isAsciiDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

int digitAt(const QString& text, int index)
{
    return text.at(index).unicode() - '0';
}

} // namespace

bool IsValidPersonalCode(const QString& code)
{
    if (code.size() != 12 || code.at(6) != QLatin1Char('-'))
        return false;
    for (int i = 0; i < 12; ++i) {
        if (i != 6 && !isAsciiDigit(code.at(i)))
            return false;
    }
    static constexpr int weights[10] = {1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr int positions[10] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += weights[i] * digitAt(code, positions[i]);
    // A remainder of 10 matches no digit, so such codes never pass.
    const int check = (1101 - sum) % 11;
    // Digits of at most 9 keep the sum at or below 495, so the remainder is never negative; a sum
    // of 100 gives 1001 % 11 = 0, so the last digit must be 0.
    return digitAt(code, 11) == check;
}

QDate BirthDateFromPersonalCode(const QString& code)
{
    // Digits are gathered from anywhere in the text: 010203-12345 gives day 1, month 2 and year
    // 1800 + 100·1 + 3 = 1903.
    QString digits;
    for (QChar ch : code) {
        if (isAsciiDigit(ch))
            digits.append(ch);
    }
    if (digits.size() != 11)
        return {};
    const int day = digits.left(2).toInt();
    const int month = digits.mid(2, 2).toInt();
    const int year = 1800 + 100 * digitAt(digits, 6) + digits.mid(4, 2).toInt();
    return QDate(year, month, day); // invalid when the day and month form no date
}

namespace {

// Up to 15 significant digits and the decimal exponent of the first one.
struct Significant {
    bool negative = false;
    QString digits; // no trailing zeros; "0" for zero
    int exponent = 0;
};

// Prints the absolute value in e form with precision - 1 decimals, which rounds it to precision
// significant digits, then drops the point and the trailing zeros. So 1234.5 at 15 gives digits
// 12345 and exponent 3. Rounding can move the exponent: 9.996 at 3 gives digits 1 and exponent 1.
Significant significant(double value, int precision)
{
    Significant s;
    // Negative zero does not count as negative, so it never gets a minus sign.
    s.negative = std::signbit(value) && value != 0;
    if (value == 0) {
        s.digits = QStringLiteral("0");
        return s;
    }
    const QString e = QString::number(std::fabs(value), 'e', precision - 1);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    s.digits = e.left(ePos).remove(QLatin1Char('.'));
    s.exponent = e.mid(ePos + 1).toInt();
    while (s.digits.size() > 1 && s.digits.endsWith(QLatin1Char('0')))
        s.digits.chop(1);
    return s;
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString FloatToTextDot(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const Significant s = significant(value, 15);
    if (s.digits == QLatin1String("0"))
        return QStringLiteral("0");
    QString text;
    // Any other value takes E form, such as 1E20 or 1.5E-6.
    const bool fixed = s.exponent < 15 && std::fabs(value) >= 0.00001;
    if (fixed) {
        // 0.00123 has exponent -3, so two zeros come before 123.
        if (s.exponent < 0) {
            text = QStringLiteral("0.") + QString(-s.exponent - 1, QLatin1Char('0')) + s.digits;
        } else if (s.digits.size() <= s.exponent + 1) {
            text = s.digits + QString(s.exponent + 1 - s.digits.size(), QLatin1Char('0'));
        } else {
            // 12.5 has digits 125 and exponent 1, so the point comes after two digits.
            text = s.digits.left(s.exponent + 1) + QLatin1Char('.') + s.digits.mid(s.exponent + 1);
        }
    } else {
        text = s.digits.left(1);
        if (s.digits.size() > 1)
            text += QLatin1Char('.') + s.digits.mid(1);
        text += QLatin1Char('E') + QString::number(s.exponent);
    }
    return s.negative ? QLatin1Char('-') + text : text;
}

double TextToFloatDot(const QString& text, double defaultValue)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok); // always "." and no grouping
    // Empty or unparsable text and an infinite or NaN result all give defaultValue.
    return ok && std::isfinite(value) ? value : defaultValue;
}

namespace {

// One section of a format pattern, split into its placeholders and literals.
struct Pattern {
    QString prefix;        // literals before the first placeholder
    QString suffix;        // literals after the last placeholder
    int integerZeros = 0;  // "0" before the decimal point
    int decimalZeros = 0;  // "0" after it
    int decimalPlaces = 0; // "0" and "#" after it
    bool grouping = false;
    bool hasPoint = false;
    bool scientific = false;
    bool exponentSign = false; // "E+": sign always shown
    int exponentDigits = 0;
};

// Only a ; outside quotes splits, and the quotes stay in the text for parsePattern, so
// 0.0;(0.0);'nulle' gives three sections.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar ch : format) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            current += ch;
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            current += ch;
        } else if (ch == QLatin1Char(';')) {
            sections.append(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    sections.append(current);
    return sections;
}

// Quoted text joins the literal without its quotes, and an unclosed quote takes the rest of the
// section. Literals before the first placeholder become the prefix and those after the last the
// suffix. Example: #,##0.0# gives one integer zero, two decimal places of which one is a zero, and
// grouping.
Pattern parsePattern(const QString& section)
{
    Pattern p;
    bool seenPlaceholder = false;
    QString literal;
    auto flushLiteral = [&] {
        (seenPlaceholder ? p.suffix : p.prefix) += literal;
        literal.clear();
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(ch, i + 1);
            literal += section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
            continue;
        }
        // After E+ or E-, each 0 adds an exponent digit and anything else, # included, goes to the
        // suffix.
        if (p.scientific) {
            if (ch == QLatin1Char('0')) {
                ++p.exponentDigits;
                continue;
            }
            literal += ch;
            continue;
        }
        if (ch == QLatin1Char('0') || ch == QLatin1Char('#')) {
            if (!seenPlaceholder)
                flushLiteral();
            else
                literal.clear(); // literals between placeholders are not kept
            seenPlaceholder = true;
            if (p.hasPoint) {
                ++p.decimalPlaces;
                // decimalZeros is the place of the last 0 after the point, so 0.#0 keeps both
                // decimals.
                if (ch == QLatin1Char('0'))
                    p.decimalZeros = p.decimalPlaces;
            } else if (ch == QLatin1Char('0')) {
                ++p.integerZeros;
            }
        } else if (ch == QLatin1Char('.') && !p.hasPoint) {
            if (!seenPlaceholder)
                flushLiteral();
            literal.clear();
            p.hasPoint = true;
            seenPlaceholder = true;
        } else if (ch == QLatin1Char(',') && !p.hasPoint) {
            // A comma anywhere before the point turns grouping on and is not kept as text.
            p.grouping = true;
        } else if ((ch == QLatin1Char('E') || ch == QLatin1Char('e')) && seenPlaceholder && i + 1 < section.size()
            && (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'))) {
            // E or e counts only after a placeholder and before a sign, which is consumed here;
            // otherwise it is literal text.
            flushLiteral();
            p.scientific = true;
            p.exponentSign = section.at(i + 1) == QLatin1Char('+');
            ++i;
        } else {
            literal += ch;
        }
    }
    flushLiteral();
    return p;
}

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes where the digits still to come are a multiple of three: 1234567 becomes
        // 1,234,567.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// The digits of a non-negative value with `places` decimals, as integer and
// decimal parts.
std::pair<QString, QString> fixedParts(double value, int places)
{
    // With zero places there is no point, and the decimal part is empty.
    const QString text = QString::number(value, 'f', places);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return {text, QString()};
    return {text.left(point), text.mid(point + 1)};
}

QString applyPattern(const Pattern& p, double value)
{
    QString integerPart;
    QString decimals;
    QString exponent;
    if (p.scientific) {
        // The exponent comes from the value already rounded to the mantissa's digits, so 9.996
        // with 0.00E+00 gives 1.00E+01, not 10.00E+00.
        const int mantissaDigits = std::max(1, p.integerZeros) + p.decimalPlaces;
        const Significant s = significant(value, mantissaDigits);
        const int exp = value == 0 ? 0 : s.exponent - (std::max(1, p.integerZeros) - 1);
        const double mantissa = value == 0 ? 0 : value / std::pow(10.0, exp);
        std::tie(integerPart, decimals) = fixedParts(mantissa, p.decimalPlaces);
        QString expDigits = QString::number(std::abs(exp));
        if (expDigits.size() < p.exponentDigits)
            expDigits.prepend(QString(p.exponentDigits - expDigits.size(), QLatin1Char('0')));
        exponent = QStringLiteral("E")
            + (exp < 0 ? QStringLiteral("-") : (p.exponentSign ? QStringLiteral("+") : QString())) + expDigits;
    } else {
        std::tie(integerPart, decimals) = fixedParts(value, p.decimalPlaces);
    }
    // With no integer 0 in the pattern a zero integer part vanishes: 0.5 with #.## gives .5.
    if (integerPart == QLatin1String("0") && p.integerZeros == 0)
        integerPart.clear();
    if (integerPart.size() < p.integerZeros)
        integerPart.prepend(QString(p.integerZeros - integerPart.size(), QLatin1Char('0')));
    if (p.grouping)
        integerPart = groupThousands(integerPart);
    // Trailing zeros are dropped down to the last 0 place: 1234.5 with #,##0.0# goes from 1,234.50
    // to 1,234.5.
    while (decimals.size() > p.decimalZeros && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    QString number = integerPart;
    if (!decimals.isEmpty())
        number += QLatin1Char('.') + decimals;
    return p.prefix + number + exponent + p.suffix;
}

} // namespace

QString FormatFloatDot(const QString& format, double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (format.isEmpty())
        return FloatToTextDot(value);
    const QStringList sections = splitSections(format);
    const bool negative = value < 0;
    QString section = sections.at(0);
    bool signInSection = false;
    // Only a value exactly 0 with a non-empty third section uses it; a value that merely rounds to
    // zero does not.
    if (value == 0 && sections.size() >= 3 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
    } else if (negative && sections.size() >= 2 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        // This section shows its own sign, so 0.0;(0.0) turns -2.5 into (2.5).
        signInSection = true;
    }
    const QString text = applyPattern(parsePattern(section), std::fabs(value));
    // A negative value that shows only zeros carries no minus sign.
    const bool showsDigit = std::any_of(text.begin(), text.end(),
        [](QChar ch) { return ch >= QLatin1Char('1') && ch <= QLatin1Char('9'); });
    // A digit 1 to 9 anywhere, literals included, counts as shown: -0.001 with 0.00 gives 0.00.
    if (negative && !signInSection && showsDigit)
        return QLatin1Char('-') + text;
    return text;
}

QString ShortVersionText(const QString& fullVersion)
{
    const QString kept = fullVersion.left(11);
    const qsizetype lastDot = kept.lastIndexOf(QLatin1Char('.'));
    return lastDot < 0 ? kept : kept.left(lastDot);
}

namespace {

// The program's version as a four-part file version (2.7.2 -> 2.7.2.0).
QString programFileVersion()
{
    QStringList parts = QStringLiteral(ORDIVALE_VERSION_TEXT).split(QLatin1Char('.'));
    // Parts are padded to four but never cut.
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.join(QLatin1Char('.'));
}

} // namespace

QString FileVersionText(const QString& filePath)
{
    const QString file = QFileInfo(filePath).canonicalFilePath();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // A missing file has an empty canonical path, so it gives empty text, as every file other than
    // the running program does.
    if (file.isEmpty() || file != program)
        return {};
    return ShortVersionText(programFileVersion());
}
