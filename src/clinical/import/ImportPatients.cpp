/*
 * Writes the rows of a prepared import grid into the patient table. planFor maps each grid column
 * to an INSERT column and adds Sex when no column carries it. Import takes a write transaction and
 * loads the surname-and-code keys already registered. It then binds each row to one prepared
 * insert, skipping duplicates, normalising the code and working out sex and birth date.
 * PatientColumnWidths and LongValues measure cells against the table's declared widths, so
 * overlong values can be found while the grid is still editable.
 */
#include "clinical/import/ImportPatients.h"

#include "core/common/Funkc.h"
#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/TBulkInsert.h"
#include "platform/db/TOEDataSet.h"
#include "platform/db/TTransaction.h"

#include <QSet>
#include <sqlite3.h>

namespace ImportPatientTexts {
const char* const Female = "siev";
const char* const Male = "vīr";
const char* const TooLong = "Rindā %1 lauks \"%2\" ir garāks par %3 zīmēm.";
const char* const MoreTooLong = "... un vēl %1.";
// Keeps the end of the surname apart from the start of the code inside a duplicate key.
const QChar RegisterKeySeparator = QChar(0x1F);
} // namespace ImportPatientTexts

namespace {

QString registerKey(const QString& surname, const QString& code)
{
    // Only the surname is lower-cased and trimmed, while the code is compared as given, so Import
    // passes it already normalised. Stored patients are keyed by the Socsec text they hold.
    return surname.trimmed().toLower() + ImportPatientTexts::RegisterKeySeparator + code;
}

// Every patient that has a personal code, as the duplicate test compares it.
QSet<QString> registeredPatients(THdbc* hdbc)
{
    QSet<QString> keys;
    for (const QVariantList& row :
        Sql::Rows(hdbc, QStringLiteral("SELECT Last, Socsec FROM patient WHERE Socsec IS NOT NULL")))
        keys.insert(registerKey(row.value(0).toString(), row.value(1).toString()));
    return keys;
}

// A row the database will not take (a constraint or a value of the wrong
// kind), as opposed to a database that fails.
bool rowRefused(const EODBC& error)
{
    // SQLite extended result codes keep the primary code in their low 8 bits. So every constraint
    // kind, such as a unique or not-null failure, matches SQLITE_CONSTRAINT here.
    const int primary = error.NativeError & 0xFF;
    return error.NativeError == EODBC::DuplicateKey || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH
        || primary == SQLITE_TOOBIG;
}

struct ImportPlan {
    QStringList fields; // the INSERT's columns, in order
    QList<int> cells;   // the grid column of each field; -1: worked out
    int surname = -1;
    int first = -1;
    int code = -1;
    int sex = -1;
    int sexField = -1; // the position of Sex among the fields
    int codeField = -1;
};

ImportPlan planFor(const TImportGrid& grid)
{
    ImportPlan plan;
    plan.surname = grid.FindColumn(ImportColumns::Caption(ImportColumns::Surname));
    plan.first = grid.FindColumn(ImportColumns::Caption(ImportColumns::FirstName));
    plan.code = grid.FindColumn(ImportColumns::Caption(ImportColumns::PersonalCode));
    plan.sex = grid.FindColumn(ImportColumns::Caption(ImportColumns::Sex));
    // fields and cells grow together, one entry per grid column, so position c holds grid column
    // c. sexField and codeField are read just before their column is appended, which makes each
    // equal to that column's position.
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        if (c == plan.sex)
            plan.sexField = int(plan.fields.size());
        if (c == plan.code)
            plan.codeField = int(plan.fields.size());
        plan.fields.append(ImportColumns::FieldOf(grid.Heading(c)));
        plan.cells.append(c);
    }
    // Without a Sex column the field is added last with no cell, and its value comes from the
    // first name alone. For example, headings Uzvārds, Vārds give fields Last, First, Sex, cells
    // 0, 1, -1 and sexField 2.
    if (plan.sex < 0) {
        plan.sexField = int(plan.fields.size());
        plan.fields.append(QStringLiteral("Sex"));
        plan.cells.append(-1);
    }
    return plan;
}

QString insertSql(const ImportPlan& plan)
{
    // The column names come from the fixed caption list, never from the file.
    QStringList marks(plan.fields.size() + 1, QStringLiteral("?"));
    // There is one mark per field plus one for Dat. Fields Last, First, Sex give four marks, with
    // Dat named last.
    return QStringLiteral("INSERT INTO patient (%1, Dat) VALUES (%2)")
        .arg(plan.fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace

namespace ImportPatients {

QString NormalisedPersonalCode(const QString& cell)
{
    QString digits;
    digits.reserve(cell.size());
    for (const QChar c : cell) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    // Separators of any kind are dropped first, so "123456 78901" and "123456-78901" both give
    // "123456-78901". Ten or twelve digits give an empty code.
    if (digits.size() != 11)
        return QString();
    return digits.left(6) + u'-' + digits.mid(6);
}

QString SexOf(const QString& sexCell, const QString& firstName)
{
    // Only the sex cell is lower-cased. The first name's last letter is compared as it stands, so
    // a name written in capitals tells nothing.
    const QString said = sexCell.toLower();
    if (said.startsWith(u's'))
        return QString::fromUtf8(ImportPatientTexts::Female);
    if (said.startsWith(u'v'))
        return QString::fromUtf8(ImportPatientTexts::Male);
    if (firstName.isEmpty())
        return QString();
    const QChar last = firstName.back();
    if (last == u'a' || last == u'e')
        return QString::fromUtf8(ImportPatientTexts::Female);
    if (last == u'o' || last == u's' || last == QChar(0x0161)) // š
        return QString::fromUtf8(ImportPatientTexts::Male);
    return QString();
}

QHash<QString, int> PatientColumnWidths(THdbc* hdbc)
{
    TOEDataSet probe(hdbc);
    probe.TableName = QStringLiteral("patient");
    // A query that can return no rows still opens the field list, and that list carries each
    // column's declared size.
    probe.SetSQL(QStringLiteral("SELECT * FROM patient WHERE 1 = 0"));
    probe.Open();
    QHash<QString, int> widths;
    for (int i = 0; i < probe.FieldCount(); ++i) {
        // Fields without a positive size are left out. Names are lower-cased to match the lookup
        // in LongValues.
        if (probe.Field(i)->Size > 0)
            widths.insert(probe.Field(i)->FieldName().toLower(), probe.Field(i)->Size);
    }
    probe.Close();
    return widths;
}

QStringList LongValues(const TImportGrid& grid, const QHash<QString, int>& widths, TGridCell* first, int limit)
{
    // The width of each grid column once; 0 where nothing is measured.
    QList<int> columnWidths;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const QString& heading = grid.Heading(c);
        const bool workedOut = heading == ImportColumns::Caption(ImportColumns::PersonalCode)
            || heading == ImportColumns::Caption(ImportColumns::Sex);
        columnWidths.append(workedOut ? 0 : widths.value(ImportColumns::FieldOf(heading).toLower()));
    }
    QStringList lines;
    int more = 0;
    for (int r = 0; r < grid.RowCount(); ++r) {
        const QStringList& row = grid.Row(r);
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            const int width = columnWidths.at(c);
            // A width of 0 means the column is not measured. That covers the worked-out columns
            // and any heading whose field has no declared width.
            if (width <= 0 || row.value(c).size() <= width)
                continue;
            // Only the first overlong cell is reported back, so the caller can select it.
            if (lines.isEmpty() && first)
                *first = {r, c};
            // Past the limit, cells are only counted. With limit 10 and 13 overlong cells, ten
            // lines are returned and then "... un vēl 3.".
            if (lines.size() < limit)
                lines.append(QString::fromUtf8(ImportPatientTexts::TooLong).arg(r + 1).arg(grid.Heading(c)).arg(width));
            else
                ++more;
        }
    }
    if (more > 0)
        lines.append(QString::fromUtf8(ImportPatientTexts::MoreTooLong).arg(more));
    return lines;
}

Counts Import(THdbc* hdbc, const TImportGrid& grid, const std::function<void(int)>& progress)
{
    const ImportPlan plan = planFor(grid);
    // The write lock comes first: another workstation importing the same
    // list waits here, and then finds these patients registered.
    TTransaction transaction(hdbc, TTransaction::Write);
    QSet<QString> registered = registeredPatients(hdbc);
    // Leaves room for the keys of the rows this import may add.
    registered.reserve(registered.size() + grid.RowCount());
    Counts counts;
    // Prepared once for the whole file: ten thousand rows are written in
    // about the time the database itself needs.
    TBulkInsert insert(hdbc, insertSql(plan));
    // The date's mark follows the fields' marks, which are numbered from 1. With 3 fields it is 4.
    const int dateIndex = int(plan.fields.size()) + 1;
    for (int r = 0; r < grid.RowCount(); ++r) {
        const QStringList& row = grid.Row(r);
        const QString surname = row.value(plan.surname);
        // A row with an empty code (no code column, or not exactly 11 digits) gets an empty key.
        // Such a row is added without a duplicate test.
        const QString code = plan.code >= 0 ? NormalisedPersonalCode(row.value(plan.code)) : QString();
        const QString key = code.isEmpty() ? QString() : registerKey(surname, code);
        if (!code.isEmpty() && registered.contains(key)) {
            ++counts.NotAdded;
        } else {
            // Bind positions start at 1, hence i + 1.
            for (int i = 0; i < plan.fields.size(); ++i) {
                if (i == plan.sexField)
                    insert.BindText(i + 1,
                        SexOf(plan.sex >= 0 ? row.value(plan.sex) : QString(), row.value(plan.first)));
                else if (i == plan.codeField)
                    insert.BindText(i + 1, code);
                else
                    insert.BindText(i + 1, row.value(plan.cells[i]));
            }
            // A code that yields no valid date binds a null Dat rather than failing the row.
            const QDate born = code.isEmpty() ? QDate() : BirthDateFromPersonalCode(code);
            insert.BindValue(dateIndex, born.isValid() ? QVariant(born) : QVariant());
            if (insert.Exec()) {
                ++counts.Added;
                // The key is added once the row is in. So a second row of the same patient within
                // the file counts as not added.
                if (!code.isEmpty())
                    registered.insert(key);
            } else {
                const EODBC error = insert.Error();
                // Any error other than a refused row leaves this function before Commit, with the
                // rows written so far uncommitted.
                if (!rowRefused(error))
                    throw error;
                ++counts.NotAdded;
            }
        }
        if (progress)
            progress(r + 1);
    }
    // Commit is reached only after each row was either added or counted as not added.
    transaction.Commit();
    return counts;
}

} // namespace ImportPatients
