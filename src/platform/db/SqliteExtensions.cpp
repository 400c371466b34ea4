#include "platform/db/SqliteExtensions.h"

#include "platform/db/LatvianText.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <sqlite3.h>

namespace {

// The text's characters lower-cased one by one as they are read, without
// a copy: as QString::toLower folds them, the dotted capital I included,
// which becomes two characters.
struct FoldedText {
    const uchar* p;
    const uchar* end;
    bool dotAbove = false;

    bool atEnd() const { return !dotAbove && p >= end; }
    char32_t next()
    {
        if (dotAbove) {
            dotAbove = false;
            return 0x0307;
        }
        const uchar b0 = *p++;
        if (b0 < 0x80)
            return b0 >= 'A' && b0 <= 'Z' ? char32_t(b0 + 32) : char32_t(b0);
        const char32_t cp = decode(b0);
        if (cp == 0x0130) {
            dotAbove = true;
            return U'i';
        }
        return QChar::toLower(cp);
    }

private:
    // A broken sequence reads as U+FFFD, one byte at a time.
    char32_t decode(uchar b0)
    {
        const int extra = b0 >= 0xF5 ? -1 : b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 ? 1 : -1;
        if (extra < 0 || end - p < extra)
            return 0xFFFD;
        char32_t cp = b0 & (0x3F >> extra);
        for (int k = 0; k < extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return 0xFFFD;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        p += extra;
        return cp;
    }
};

// UTF-8 of one code point; returns the bytes written (at most 4).
int encodeUtf8(char32_t cp, char* out)
{
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

// LCASE of any text without a QString: the characters folded as they are
// read, into a small buffer while the text is short.
void lowerUtf8(sqlite3_context* context, const char* text, int bytes)
{
    constexpr int StackBytes = 512;
    // A broken byte becomes the three of U+FFFD; four bytes of room end
    // every step.
    const qsizetype room = qsizetype(bytes) * 3 + 4;
    char small[StackBytes];
    QByteArray large;
    char* out = small;
    if (room > StackBytes) {
        large.resize(room);
        out = large.data();
    }
    const auto* in = reinterpret_cast<const uchar*>(text);
    FoldedText folded{in, in + bytes};
    int length = 0;
    while (!folded.atEnd())
        length += encodeUtf8(folded.next(), out + length);
    sqlite3_result_text(context, out, length, SQLITE_TRANSIENT);
}

// Case of ASCII text changes in place of a small buffer; text with other
// letters goes through Qt's full case mapping.
template <bool Upper>
bool changeAsciiCase(sqlite3_context* context, sqlite3_value* value, const char* text, int bytes)
{
    constexpr int StackBytes = 256;
    bool changes = false;
    for (int i = 0; i < bytes; ++i) {
        const auto c = uchar(text[i]);
        if (c >= 0x80)
            return false;
        changes = changes || (Upper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z'));
    }
    if (!changes && sqlite3_value_type(value) == SQLITE_TEXT) {
        sqlite3_result_value(context, value);
        return true;
    }
    char small[StackBytes];
    QByteArray large;
    char* out = small;
    if (bytes > StackBytes) {
        large.resize(bytes);
        out = large.data();
    }
    for (int i = 0; i < bytes; ++i) {
        const char c = text[i];
        out[i] = Upper ? (c >= 'a' && c <= 'z' ? char(c - 32) : c) : (c >= 'A' && c <= 'Z' ? char(c + 32) : c);
    }
    sqlite3_result_text(context, out, bytes, SQLITE_TRANSIENT);
    return true;
}

template <bool Upper>
void changeCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    if (changeAsciiCase<Upper>(context, argv[0], text, bytes))
        return;
    if constexpr (!Upper) {
        lowerUtf8(context, text, bytes);
        return;
    }
    const QString value = QString::fromUtf8(text, bytes);
    const QByteArray result = (Upper ? value.toUpper() : value.toLower()).toUtf8();
    sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

QString argumentText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

// One step of a LIKE pattern: a character to match (case folded), or a
// wildcard.
struct PatternStep {
    enum Kind { Char, AnyOne, AnyRun } kind;
    char32_t ch = 0;
};

// A pattern read once per statement: SQLite keeps it beside the statement
// while the pattern argument stays the same (a bound or written value).
struct LikePattern {
    std::optional<char32_t> escape;
    std::vector<PatternStep> steps;

    static void destroy(void* pattern) { delete static_cast<LikePattern*>(pattern); }
};

std::vector<PatternStep> parsePattern(const QList<uint>& pattern, std::optional<char32_t> escape)
{
    std::vector<PatternStep> steps;
    steps.reserve(size_t(pattern.size()));
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        if (escape && c == *escape && i + 1 < pattern.size())
            steps.push_back({PatternStep::Char, pattern[++i]});
        else if (c == U'%')
            steps.push_back(PatternStep{PatternStep::AnyRun});
        else if (c == U'_')
            steps.push_back(PatternStep{PatternStep::AnyOne});
        else
            steps.push_back({PatternStep::Char, c});
    }
    return steps;
}

// Wildcard matching with a single back-track point: a later "%" supersedes
// an earlier one, so the work stays proportional to text times pattern.
bool likeMatch(const std::vector<PatternStep>& steps, FoldedText text)
{
    const size_t count = steps.size();
    size_t s = 0;
    size_t runStep = 0;
    bool inRun = false;
    FoldedText runText = text;
    while (!text.atEnd()) {
        if (s < count && steps[s].kind == PatternStep::AnyRun) {
            runStep = s++;
            inRun = true;
            runText = text;
            continue;
        }
        const char32_t c = text.next();
        if (s < count
            && (steps[s].kind == PatternStep::AnyOne || (steps[s].kind == PatternStep::Char && steps[s].ch == c))) {
            ++s;
        } else if (inRun) {
            s = runStep + 1;
            runText.next();
            text = runText;
        } else {
            return false;
        }
    }
    while (s < count && steps[s].kind == PatternStep::AnyRun)
        ++s;
    return s == count;
}

std::optional<char32_t> escapeOf(sqlite3_value* value, bool* bad)
{
    const QList<uint> e = argumentText(value).toUcs4();
    *bad = e.size() != 1;
    return *bad ? std::nullopt : std::optional<char32_t>(QChar::toLower(char32_t(e.first())));
}

// like(pattern, text [, escape]), as SQLite calls it for
// "text LIKE pattern [ESCAPE escape]", with case folded as LCASE folds it,
// so "ā%" finds "Āboliņš".
void unicodeLike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    std::optional<char32_t> escape;
    if (argc == 3) {
        bool bad = false;
        escape = escapeOf(argv[2], &bad);
        if (bad) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    auto* kept = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<LikePattern> parsed;
    if (!kept || kept->escape != escape) {
        parsed = std::make_unique<LikePattern>();
        parsed->escape = escape;
        parsed->steps = parsePattern(argumentText(argv[0]).toLower().toUcs4(), escape);
        kept = parsed.get();
    }
    const auto* text = sqlite3_value_text(argv[1]);
    const int bytes = sqlite3_value_bytes(argv[1]);
    const bool matches = likeMatch(kept->steps, FoldedText{text, text + bytes});
    sqlite3_result_int(context, matches ? 1 : 0);
    // SQLite may free the pattern at once: nothing uses it after this.
    if (parsed)
        sqlite3_set_auxdata(context, 0, parsed.release(), LikePattern::destroy);
}

int latvianCollation(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return LatvianText::CompareUtf8(QByteArrayView(static_cast<const char*>(a), lengthA),
        QByteArrayView(static_cast<const char*>(b), lengthB));
}

} // namespace

void RegisterSqliteExtensions(sqlite3* db)
{
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (const char* name : {"lower", "lcase"})
        sqlite3_create_function(db, name, 1, flags, nullptr, changeCase<false>, nullptr, nullptr);
    for (const char* name : {"upper", "ucase"})
        sqlite3_create_function(db, name, 1, flags, nullptr, changeCase<true>, nullptr, nullptr);
    sqlite3_create_function(db, "like", 2, flags, nullptr, unicodeLike, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, unicodeLike, nullptr, nullptr);
    sqlite3_create_collation(db, "LV", SQLITE_UTF8, nullptr, latvianCollation);
    // Constraint failures then tell a duplicate key from other violations.
    sqlite3_extended_result_codes(db, 1);
}
