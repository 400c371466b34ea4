/*
 * Keeps a table suggestion_count of how often each non-blank value occurs in chosen columns, so
 * lists can offer the most frequent values first. Triggers on each counted table add one on
 * insert, subtract one on delete and, on update, move the count only for columns whose value
 * changed. Ensure creates the table and triggers when any is missing and recounts from the data in
 * one transaction. FrequentValues reads the counts back, summed across columns when several are
 * asked.
 */
#include "core/data/SuggestionCounts.h"

#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "platform/db/TTransaction.h"

namespace SuggestionCountsSql {

const QString CountTable = QStringLiteral("suggestion_count");
// Used by AreKept to name the triggers it looks for; the names must match those triggerStatements
// makes.
const char* const TriggerEvents[] = {"insert", "update", "delete"};
// Values the lists leave out are not counted: NULL and blanks.
const QString NotBlank = QStringLiteral("trim(%1, ' ' || char(9, 10, 11, 12, 13)) <> ''");
// Past the asked number a few more rows, in case the list drops a value
// that only looks blank to it.
constexpr int SpareRows = 16;

// triggerName("surgery", "update") gives suggestion_surgery_update.
QString triggerName(const char* table, const char* event)
{
    return QStringLiteral("suggestion_%1_%2").arg(QLatin1String(table), QLatin1String(event));
}

// Upsert on the key (Tbl, Col, Value): a new value gets a row with N 1, a known one gets N + 1. A
// NULL fails NotBlank, since trim(NULL) <> '' is NULL, so the NOT NULL Value column is never asked
// to take one.
QString countUp(const char* table, const QString& column, const QString& extraCondition = QString())
{
    QString condition = NotBlank.arg(QStringLiteral("NEW.") + column);
    if (!extraCondition.isEmpty())
        condition += QStringLiteral(" AND ") + extraCondition;
    return QStringLiteral("INSERT INTO suggestion_count (Tbl, Col, Value, N) SELECT '%1', '%2', NEW.%2, 1 WHERE %3 "
                          "ON CONFLICT (Tbl, Col, Value) DO UPDATE SET N = N + 1;")
        .arg(QLatin1String(table), column, condition);
}

// A NULL old value matches no row, since "= NULL" is never true. A count that falls to zero keeps
// its row, which is why readers ask for N > 0.
QString countDown(const char* table, const QString& column, const QString& extraCondition = QString())
{
    QString sql
        = QStringLiteral("UPDATE suggestion_count SET N = N - 1 WHERE Tbl = '%1' AND Col = '%2' AND Value = OLD.%2")
              .arg(QLatin1String(table), column);
    if (!extraCondition.isEmpty())
        sql += QStringLiteral(" AND ") + extraCondition;
    return sql + u';';
}

QStringList triggerStatements(const SuggestionCounts::CountedTable& counted)
{
    const char* table = counted.Table;
    QString onInsert;
    QString onUpdate;
    QString onDelete;
    for (const QString& column : counted.Columns) {
        // IS NOT treats NULL as a value, so NULL to 'x' counts as a change, while setting a column
        // to the value it already had changes no count.
        const QString changed = QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(column);
        onInsert += countUp(table, column);
        onUpdate += countDown(table, column, changed) + countUp(table, column, changed);
        onDelete += countDown(table, column);
    }
    const QString columns = counted.Columns.join(QStringLiteral(", "));
    // The update trigger fires only when an UPDATE names one of the counted columns in its SET.
    return {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 BEGIN %3 END")
            .arg(triggerName(table, "insert"), QLatin1String(table), onInsert),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 END")
            .arg(triggerName(table, "update"), columns, QLatin1String(table), onUpdate),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON %2 BEGIN %3 END")
            .arg(triggerName(table, "delete"), QLatin1String(table), onDelete),
    };
}

QStringList tableStatements()
{
    // The primary key is the conflict target of every upsert here and in Ensure.
    return {
        QStringLiteral(R"(CREATE TABLE IF NOT EXISTS suggestion_count (
            Tbl VARCHAR(30) NOT NULL,
            Col VARCHAR(30) NOT NULL,
            Value VARCHAR(255) NOT NULL,
            N INTEGER NOT NULL,
            PRIMARY KEY (Tbl, Col, Value)))"),
        // The most frequent first, ties in the order of the text.
        QStringLiteral("CREATE INDEX IF NOT EXISTS suggestion_count_N ON suggestion_count (Tbl, Col, N DESC, Value)"),
    };
}

} // namespace SuggestionCountsSql

namespace SuggestionCounts {

using namespace SuggestionCountsSql;

const QList<CountedTable>& CountedTables()
{
    // Built once on first use; the table and column names are spliced unquoted into trigger and
    // query text.
    static const QList<CountedTable> tables{
        {"checkup", {QStringLiteral("Diagnosis"), QStringLiteral("BlakusDiag"), QStringLiteral("Komplik")}},
        {"surgery",
            {QStringLiteral("Diagnosis"), QStringLiteral("Sua"), QStringLiteral("Sub"), QStringLiteral("Suc"),
                QStringLiteral("Sud")}},
        {"vaccination", {QStringLiteral("Surname")}},
        {"accounting", {QStringLiteral("Service")}},
    };
    return tables;
}

// columns is a comma-separated list, each name trimmed. IsCounted("surgery", "Sua, Sub") is true;
// IsCounted("surgery", "Sua, Service") is false. Names compare case-sensitively.
bool IsCounted(const QString& table, const QString& columns)
{
    for (const CountedTable& counted : CountedTables()) {
        if (table != QLatin1String(counted.Table))
            continue;
        for (const QString& column : columns.split(u',')) {
            if (!counted.Columns.contains(column.trimmed()))
                return false;
        }
        return true;
    }
    return false;
}

QStringList SchemaStatements()
{
    QStringList statements = tableStatements();
    for (const CountedTable& counted : CountedTables())
        statements += triggerStatements(counted);
    return statements;
}

bool AreKept(THdbc* hdbc)
{
    QStringList triggers;
    for (const CountedTable& counted : CountedTables()) {
        for (const char* event : TriggerEvents)
            triggers.append(u'\'' + triggerName(counted.Table, event) + u'\'');
    }
    const int found = Sql::Scalar(hdbc,
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name = '%1') "
                       "OR (type = 'trigger' AND name IN (%2))")
            .arg(CountTable, triggers.join(u',')))
                          .toInt();
    // With four counted tables of three triggers each, 13 rows must be found: the table and 12
    // triggers.
    return found == 1 + triggers.size();
}

void Ensure(THdbc* hdbc)
{
    if (AreKept(hdbc))
        return;
    TTransaction transaction(hdbc);
    for (const QString& sql : tableStatements())
        Sql::Exec(hdbc, sql);
    // Counts left from before a table lost its triggers may be behind.
    Sql::Exec(hdbc, QStringLiteral("DELETE FROM suggestion_count"));
    for (const CountedTable& counted : CountedTables()) {
        for (const QString& column : counted.Columns) {
            Sql::Exec(hdbc,
                QStringLiteral("INSERT INTO suggestion_count (Tbl, Col, Value, N) SELECT '%1', '%2', %2, COUNT(*) "
                               "FROM %1 WHERE %3 GROUP BY %2 "
                               "ON CONFLICT (Tbl, Col, Value) DO UPDATE SET N = N + excluded.N")
                    .arg(QLatin1String(counted.Table), column, NotBlank.arg(column)));
        }
        // Triggers that already exist are kept, since each is created only IF NOT EXISTS.
        for (const QString& sql : triggerStatements(counted))
            Sql::Exec(hdbc, sql);
    }
    transaction.Commit();
}

// columns is a comma-separated list as in IsCounted, bound as parameters rather than spliced, so
// an unknown name simply yields no rows.
QStringList FrequentValues(THdbc* hdbc, const QString& table, const QString& columns, int limit)
{
    const QStringList names = columns.split(u',');
    QStringList placeholders;
    for (qsizetype k = 0; k < names.size(); ++k)
        placeholders.append(QStringLiteral(":c%1").arg(k));
    // A value's count is what all the columns hold of it together.
    QString sql = names.size() == 1
        ? QStringLiteral(
            "SELECT Value FROM suggestion_count WHERE Tbl = :t AND Col = :c0 AND N > 0 ORDER BY N DESC, Value")
        : QStringLiteral("SELECT Value, SUM(N) AS Total FROM suggestion_count WHERE Tbl = :t AND Col IN (%1) "
                         "AND N > 0 GROUP BY Value ORDER BY Total DESC, Value")
              .arg(placeholders.join(QStringLiteral(", ")));
    // A limit of zero or less reads every value; a limit of 10 asks for 26 rows, and limit is
    // still passed on to NonBlankTexts.
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit + SpareRows);
    TSqlValues values{{QStringLiteral("t"), table}};
    for (qsizetype k = 0; k < names.size(); ++k)
        values.Add(QStringLiteral("c%1").arg(k), names[k].trimmed());
    return Sql::NonBlankTexts(hdbc, sql, values, limit);
}

} // namespace SuggestionCounts
