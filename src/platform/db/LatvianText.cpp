#include "platform/db/LatvianText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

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

// Latin letters of every European language sit below U+0250. The table is
// filled before main runs, so a comparison reads it without a guard.
constexpr char32_t TableSize = 0x250;

std::array<Weight, TableSize> buildTable()
{
    std::array<Weight, TableSize> t{};
    for (char32_t cp = 0; cp < TableSize; ++cp)
        t[cp] = computeWeight(cp);
    return t;
}

const std::array<Weight, TableSize> Weights = buildTable();

inline Weight weightOf(char32_t cp)
{
    return cp < TableSize ? Weights[cp] : computeWeight(cp);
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

// One pass: the letters decide at the first place they differ; texts of
// the same letters are ordered by the first accent or case-folded letter
// that differs, remembered on the way.
template <typename Reader>
int compareWith(Reader a, Reader b)
{
    int tie = 0;
    while (!a.atEnd() && !b.atEnd()) {
        const Weight wa = weightOf(a.next());
        const Weight wb = weightOf(b.next());
        if (wa.primary != wb.primary)
            return wa.primary < wb.primary ? -1 : 1;
        if (tie == 0 && wa.fold != wb.fold)
            tie = wa.fold < wb.fold ? -1 : 1;
    }
    if (a.atEnd() != b.atEnd())
        return a.atEnd() ? -1 : 1;
    return tie;
}

// Where two UTF-8 texts stop being the same bytes, moved back to the start
// of the character there: the equal characters before it weigh nothing in
// either order.
qsizetype commonCharacterPrefix(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    const auto continues
        = [](QByteArrayView s, qsizetype at) { return at < s.size() && (uchar(s[at]) & 0xC0) == 0x80; };
    while (i > 0 && (continues(a, i) || continues(b, i)))
        --i;
    return i;
}

// Primary weights in as few bytes as keep their order: a lead byte per
// range, so ASCII punctuation and the alphabet take one byte each, and a
// key ends before any longer one that begins with it.
constexpr int AsciiTop = 0x7F;
constexpr uchar Wide = 0x80;
constexpr uchar FirstLetter = 0x81;
const int AlphabetSize = int(Alphabet.size());
const uchar AfterAlphabet = uchar(FirstLetter + AlphabetSize);

void appendThreeBytes(std::vector<char>& key, char32_t value)
{
    key.push_back(char((value >> 16) & 0xFF));
    key.push_back(char((value >> 8) & 0xFF));
    key.push_back(char(value & 0xFF));
}

void appendPrimary(std::vector<char>& key, int primary)
{
    if (primary < AsciiTop) {
        key.push_back(char(primary + 1));
    } else if (primary < LetterBase) {
        key.push_back(char(Wide));
        appendThreeBytes(key, char32_t(primary));
    } else if (primary < LetterBase + AlphabetSize) {
        key.push_back(char(FirstLetter + (primary - LetterBase)));
    } else {
        key.push_back(char(AfterAlphabet));
        appendThreeBytes(key, char32_t(primary));
    }
}

// The case-folded letter that a primary weight stands for when nothing
// breaks a tie: the alphabet's own letter, or the character itself.
char32_t plainFold(int primary)
{
    if (primary >= LetterBase && primary < LetterBase + AlphabetSize)
        return Alphabet.at(primary - LetterBase).unicode();
    return char32_t(primary >= OtherLetterBase ? primary - OtherLetterBase : primary);
}

// The letters that break a tie come after the letters' places: nearly
// every letter is its weight's plain letter, so only the others are
// written, each with its place, and a closing byte stands for "the rest
// plain". A letter after its plain one orders the text later the earlier
// it stands, so its place is written turned over; one before it orders it
// earlier.
constexpr uchar RestPlain = 0x80;
constexpr uchar FoldBefore = RestPlain - 1;
constexpr uchar FoldAfter = RestPlain + 1;

void appendFourBytes(std::vector<char>& key, std::uint32_t value)
{
    key.push_back(char(value >> 24));
    appendThreeBytes(key, value & 0xFFFFFF);
}

struct UnplainFold {
    std::uint32_t place;
    char32_t fold;
    bool after;
};

} // namespace

void AppendSortKeyUtf8(std::vector<char>& key, QByteArrayView utf8)
{
    QVarLengthArray<UnplainFold, 8> unplain;
    std::uint32_t place = 0;
    for (Utf8Reader r{utf8}; !r.atEnd(); ++place) {
        const Weight weight = weightOf(r.next());
        appendPrimary(key, weight.primary);
        const char32_t plain = plainFold(weight.primary);
        if (weight.fold != plain)
            unplain.append({place, weight.fold, weight.fold > plain});
    }
    key.push_back(0);
    for (const UnplainFold& u : unplain) {
        key.push_back(char(u.after ? FoldAfter : FoldBefore));
        appendFourBytes(key, u.after ? ~u.place : u.place);
        appendThreeBytes(key, u.fold);
    }
    key.push_back(char(RestPlain));
}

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
    // A sorted register is mostly runs of the same surname.
    if (a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0))
        return 0;
    const qsizetype same = commonCharacterPrefix(a, b);
    return compareWith(Utf8Reader{a.sliced(same)}, Utf8Reader{b.sliced(same)});
}

} // namespace LatvianText
