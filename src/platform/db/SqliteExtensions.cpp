#include "platform/db/SqliteExtensions.h"

#include "platform/db/LatvianText.h"

#include <QString>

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
    sqlite3_create_collation(db, "LV", SQLITE_UTF8, nullptr, latvianCollation);
    // Constraint failures then tell a duplicate key from other violations.
    sqlite3_extended_result_codes(db, 1);
}
