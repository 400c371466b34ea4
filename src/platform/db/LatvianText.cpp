#include "platform/db/LatvianText.h"

#include <array>

namespace LatvianText {

namespace {

const QString Alphabet = QStringLiteral(u"aābcčdeēfgģhiījkķlļmnņopqrsštuūvwxyzž");

constexpr int LetterBase = 0x100000;
constexpr int OtherLetterBase = 0x200000;

struct Weight {
    int primary;   // alphabet position, or the character's own place
    char32_t fold; // the lower-case code point, to order ties like o/ö
};

Weight computeWeight(char32_t cp)
{
    const char32_t lower = QChar::toLower(cp);
    const auto index = lower <= 0xFFFF ? Alphabet.indexOf(QChar(char16_t(lower))) : -1;
    if (index >= 0)
        return {LetterBase + int(index), lower};
    if (QChar::isLetter(cp)) {
        const QString parts = QChar::decomposition(lower);
        if (!parts.isEmpty()) {
            const auto base = Alphabet.indexOf(parts.at(0));
            if (base >= 0)
                return {LetterBase + int(base), lower};
        }
        return {OtherLetterBase + int(lower), lower};
    }
    return {int(cp), cp};
}

// Latin letters of every European language sit below U+0250.
const std::array<Weight, 0x250>& table()
{
    static const auto weights = [] {
        std::array<Weight, 0x250> t{};
        for (char32_t cp = 0; cp < t.size(); ++cp)
            t[cp] = computeWeight(cp);
        return t;
    }();
    return weights;
}

Weight weightOf(char32_t cp)
{
    const auto& t = table();
    return cp < t.size() ? t[cp] : computeWeight(cp);
}

// Reads code points from UTF-16 or UTF-8; a broken sequence reads as U+FFFD.
struct Utf16Reader {
    QStringView s;
    qsizetype i = 0;
    bool atEnd() const { return i >= s.size(); }
    char32_t next()
    {
        const char16_t c = s[i++].unicode();
        if (QChar::isHighSurrogate(c) && i < s.size() && QChar::isLowSurrogate(s[i].unicode()))
            return QChar::surrogateToUcs4(c, s[i++].unicode());
        return c;
    }
};

struct Utf8Reader {
    QByteArrayView s;
    qsizetype i = 0;
    bool atEnd() const { return i >= s.size(); }
    char32_t next()
    {
        const auto b0 = uchar(s[i++]);
        if (b0 < 0x80)
            return b0;
        int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
        if (extra < 0)
            return 0xFFFD;
        char32_t cp = b0 & (0x3F >> extra);
        for (; extra > 0; --extra) {
            if (atEnd() || (uchar(s[i]) & 0xC0) != 0x80)
                return 0xFFFD;
            cp = (cp << 6) | (uchar(s[i++]) & 0x3F);
        }
        return cp;
    }
};

template <typename Reader>
int compareWith(Reader a, Reader b)
{
    const Reader a0 = a;
    const Reader b0 = b;
    while (!a.atEnd() && !b.atEnd()) {
        const int pa = weightOf(a.next()).primary;
        const int pb = weightOf(b.next()).primary;
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    if (a.atEnd() != b.atEnd())
        return a.atEnd() ? -1 : 1;
    // Same letters: order accented variants of one base letter, ignore case.
    a = a0;
    b = b0;
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t fa = weightOf(a.next()).fold;
        const char32_t fb = weightOf(b.next()).fold;
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return 0;
}

} // namespace

int ComparePrefix(QStringView text, QStringView prefix)
{
    Utf16Reader t{text};
    Utf16Reader p{prefix};
    while (!p.atEnd()) {
        if (t.atEnd())
            return -1;
        const int pt = weightOf(t.next()).primary;
        const int pp = weightOf(p.next()).primary;
        if (pt != pp)
            return pt < pp ? -1 : 1;
    }
    return 0;
}

int Compare(QStringView a, QStringView b)
{
    return compareWith(Utf16Reader{a}, Utf16Reader{b});
}

int CompareUtf8(QByteArrayView a, QByteArrayView b)
{
    return compareWith(Utf8Reader{a}, Utf8Reader{b});
}

} // namespace LatvianText
