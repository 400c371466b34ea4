#include "platform/db/SqliteExtensions.h"

#include "platform/db/LatvianText.h"

#include <QList>
#include <QString>

#include <optional>

#include <sqlite3.h>

namespace {

template <bool Upper>
void changeCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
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

QList<PatternStep> parsePattern(const QList<uint>& pattern, std::optional<char32_t> escape)
{
    QList<PatternStep> steps;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        if (escape && c == *escape && i + 1 < pattern.size())
            steps.append({PatternStep::Char, pattern[++i]});
        else if (c == U'%')
            steps.append(PatternStep{PatternStep::AnyRun});
        else if (c == U'_')
            steps.append(PatternStep{PatternStep::AnyOne});
        else
            steps.append({PatternStep::Char, c});
    }
    return steps;
}

// Wildcard matching with a single back-track point: a later "%" supersedes
// an earlier one, so the work stays proportional to text times pattern.
bool likeMatch(const QList<PatternStep>& steps, const QList<uint>& text)
{
    qsizetype s = 0, t = 0;
    qsizetype runStep = -1, runText = 0;
    while (t < text.size()) {
        if (s < steps.size() && steps[s].kind == PatternStep::AnyRun) {
            runStep = s++;
            runText = t;
        } else if (s < steps.size()
                   && (steps[s].kind == PatternStep::AnyOne || steps[s].ch == text[t])) {
            ++s;
            ++t;
        } else if (runStep >= 0) {
            s = runStep + 1;
            t = ++runText;
        } else {
            return false;
        }
    }
    while (s < steps.size() && steps[s].kind == PatternStep::AnyRun)
        ++s;
    return s == steps.size();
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
        const QList<uint> e = argumentText(argv[2]).toUcs4();
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = QChar::toLower(char32_t(e.first()));
    }
    const QList<PatternStep> steps = parsePattern(argumentText(argv[0]).toLower().toUcs4(), escape);
    sqlite3_result_int(context, likeMatch(steps, argumentText(argv[1]).toLower().toUcs4()) ? 1 : 0);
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
