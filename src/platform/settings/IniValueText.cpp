/*
 * Turns one INI value into the text after "key=" and back again. IniValueToText leaves a value
 * bare unless needsQuotes finds something a line-based file would not keep; it then wraps the
 * value in quotes with escapes. IniValueFromText undoes exactly those escapes on quoted text and
 * returns bare text unchanged, so IniValueFromText(IniValueToText(v)) gives v back.
 */
#include "platform/settings/IniValueText.h"

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// Every value that starts with a quote gets quoted, so bare text can never look quoted to
// IniValueFromText. For example, " x" with a leading blank is written with quotes, while a\b with
// nothing else in it stays bare, backslash and all.
bool needsQuotes(const QString& value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace() || value.front() == QLatin1Char('"'))
        return true;
    for (QChar c : value) {
        if (isControl(c))
            return true;
    }
    return false;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QString IniValueToText(const QString& value)
{
    if (!needsQuotes(value))
        return value;
    QString out;
    out.reserve(value.size() + 8);
    out += QLatin1Char('"');
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            // The remaining control characters are written as \x and two hex digits, which is
            // enough because each is at most 0x7f; 0x01 becomes \x01.
            if (isControl(c))
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString IniValueFromText(QStringView text)
{
    if (text.size() < 2 || text.front() != QLatin1Char('"') || text.back() != QLatin1Char('"'))
        return text.toString();
    const QStringView inner = text.mid(1, text.size() - 2);
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        // A backslash that is the last character inside the quotes has nothing to escape, so it is
        // kept as text.
        if (c != QLatin1Char('\\') || i + 1 == inner.size()) {
            out += c;
            continue;
        }
        const QChar next = inner[++i];
        switch (next.unicode()) {
        case '\\':
            out += QLatin1Char('\\');
            break;
        case '"':
            out += QLatin1Char('"');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'x':
            // Both digits must be present and be hex; otherwise the \x falls through and stays as
            // written.
            if (i + 2 < inner.size() && hexDigit(inner[i + 1]) >= 0 && hexDigit(inner[i + 2]) >= 0) {
                out += QChar(char16_t(hexDigit(inner[i + 1]) * 16 + hexDigit(inner[i + 2])));
                i += 2;
                break;
            }
            [[fallthrough]];
        default:
            // Not an escape of ours (a quoted Windows path): kept as it stands.
            out += c;
            out += next;
        }
    }
    return out;
}
