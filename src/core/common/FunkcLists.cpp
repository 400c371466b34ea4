/*
 * Loads suggestion lists for combo boxes from SQL queries. Each list comes from a query function
 * that returns strings or code/name pairs, and a matching fill function puts it into a combo,
 * mostly through replaceList, which swaps the items with signals blocked. Table and column names
 * are checked against an identifier pattern before they are spliced into the SQL text, while
 * patient ids are bound as parameters. Whether a combo's current text survives a refill is set per
 * filler: the frequent-value filler always keeps it, and the others keep it only for data-aware
 * combos.
 */
#include "core/common/FunkcLists.h"

#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"
#include "platform/widgets/AppMessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {

const char* const SpecialitiesErrorText = "Nevar ielasīt specialitātes";

// Names come from the program, but a wrong one must not turn into SQL.
bool isIdentifier(const QString& name)
{
    // Static, so the pattern is compiled once; the anchors make the whole name match, so "t1"
    // passes while "1t" or "a b" fail.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

QStringList splitNames(const QString& list)
{
    QStringList names;
    // Empty parts are dropped before trimming, so "a, ,b" gives "a", "" and "b"; the empty name is
    // later refused by isIdentifier.
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.append(part.trimmed());
    return names;
}

// Replaces the combo's list without firing its change signals, as a
// programmatic fill should not look like a choice of the user.
void replaceList(QComboBox* combo, const QStringList& items, bool keepText)
{
    // Text and cursor are taken before clear(), which would otherwise reset both.
    const QString text = combo->currentText();
    // A kept text is read from where it was.
    const int cursor = combo->lineEdit() ? combo->lineEdit()->cursorPosition() : 0;
    // The blocker turns signals back on when the function returns; switching updates off makes the
    // clear-and-refill repaint once.
    const QSignalBlocker block(combo);
    combo->setUpdatesEnabled(false);
    combo->clear();
    combo->addItems(items);
    // Adding items to an empty combo makes the first one current, which would look like a choice;
    // this clears it again.
    combo->setCurrentIndex(-1);
    if (keepText) {
        // An editable combo gets the old text back even when it is not among the new items; a
        // non-editable one selects the matching item, and findText's -1 leaves none selected when
        // the text is gone.
        if (combo->isEditable()) {
            combo->setEditText(text);
            combo->lineEdit()->setCursorPosition(cursor);
        } else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    }
    combo->setUpdatesEnabled(true);
}

} // namespace

bool IsDataAwareCombo(const QComboBox* combo)
{
    // A null pointer, a missing property or one that converts to empty text all count as not
    // data-aware.
    return combo && !combo->property("DataField").toString().isEmpty();
}

QList<QPair<QString, QString>> ReadSpecialities(THdbc* hdbcDati)
{
    QList<QPair<QString, QString>> rows;
    // QList::value gives an invalid QVariant for a missing column, so a short row yields empty
    // text instead of failing.
    for (const QVariantList& row :
        Sql::Rows(hdbcDati, QStringLiteral("SELECT kods, spec FROM specialitates ORDER BY id")))
        rows.append({row.value(0).toString(), row.value(1).toString()});
    return rows;
}

QString SpecialitiesErrorMessage()
{
    return QString::fromUtf8(SpecialitiesErrorText);
}

void FillSpecialities(QComboBox* combo, THdbc* hdbcDati)
{
    QList<QPair<QString, QString>> rows;
    // Only EODBC is caught; the read finishes before the combo is touched, so a failure leaves its
    // items and choice as they were.
    try {
        rows = ReadSpecialities(hdbcDati);
    } catch (const EODBC&) {
        AppMessageBox::error(SpecialitiesErrorMessage(), combo);
        return;
    }
    // With a QStandardItemModel the code and name go into two columns; with any other model the
    // name is stored as the item's user data.
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    const QSignalBlocker block(combo);
    combo->setUpdatesEnabled(false);
    // Filled again (a new login) the list is replaced; the choice stays.
    const int chosen = combo->currentIndex();
    combo->clear();
    // Makes room for the name column; the combo shows its model column, by default the first, so
    // the code is what is displayed.
    if (model && model->columnCount() < 2)
        model->setColumnCount(2);
    for (const auto& [code, name] : rows) {
        if (model) {
            model->appendRow({new QStandardItem(code), new QStandardItem(name)});
        } else {
            combo->addItem(code, name);
        }
    }
    if (chosen >= 0 && chosen < combo->count())
        combo->setCurrentIndex(chosen);
    combo->setUpdatesEnabled(true);
}

QStringList PatientDiagnoses(THdbc* hdbc, int pacid)
{
    const QList<QVariantList> rows
        = Sql::Rows(hdbc, QStringLiteral("SELECT Diagnosis, Diagcode FROM checkup WHERE Pacid = :pacid"),
            {{QStringLiteral("pacid"), pacid}});
    QStringList items;
    for (const QVariantList& row : rows) {
        // For Diagnosis "Flu" and Diagcode " J11 " the item is "Flu (J11)"; an empty code gives
        // "Flu", a code alone gives "(J11)", and both empty give nothing, so the row is skipped.
        const QString code = row.value(1).toString().trimmed();
        const QString codePart = code.isEmpty() ? QString() : QStringLiteral(" (") + code + u')';
        const QString item = (row.value(0).toString() + codePart).trimmed();
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

bool FillPatientDiagnoses(QComboBox* combo, int pacid, THdbc* hdbc)
{
    // Data-aware combos keep their text; the others end with nothing selected.
    replaceList(combo, PatientDiagnoses(hdbc, pacid), IsDataAwareCombo(combo));
    return false;
}

QStringList FrequentValues(THdbc* hdbc, const QString& tables, const QString& columns, int limit, int pacid)
{
    const QStringList tableNames = splitNames(tables);
    const QStringList columnNames = splitNames(columns);
    // Names beyond the shorter list are ignored: tables "a,b" with column "x" query only a.x.
    const qsizetype pairs = std::min(tableNames.size(), columnNames.size());
    for (qsizetype k = 0; k < pairs; ++k) {
        if (!isIdentifier(tableNames[k]) || !isIdentifier(columnNames[k])) {
            qWarning("FrequentValues: not a name: %s.%s", qPrintable(tableNames[k]), qPrintable(columnNames[k]));
            return {};
        }
    }
    if (pairs == 0)
        return {};

    // With a patient id above 0, each part gets its own parameter (:pacid0, :pacid1, ...), matched
    // one by one by the values added below; otherwise there is no WHERE and no parameter.
    auto patientCondition
        = [&](qsizetype k) { return pacid > 0 ? QStringLiteral(" WHERE Pacid = :pacid%1").arg(k) : QString(); };
    QString sql;
    if (pairs == 1) {
        // With one source, grouping by the column and ordering by group size lists each value
        // once, most frequent first; the column is quoted, and the checked table name is inserted
        // as it is.
        sql = QStringLiteral("SELECT %1 FROM %2%3 GROUP BY %1 ORDER BY COUNT(*) DESC")
                  .arg(SqlDialect::QuoteName(columnNames[0]), tableNames[0], patientCondition(0));
    } else {
        QStringList selects;
        for (qsizetype k = 0; k < pairs; ++k) {
            // Counts stay per table: "Flu" 5 times in a and 2 times in b gives rows (Flu, 5) and
            // (Flu, 2), while identical value-and-count rows from two tables merge into one under
            // UNION.
            selects.append(QStringLiteral("SELECT %1, COUNT(*) AS cou FROM %2%3 GROUP BY %1")
                               .arg(SqlDialect::QuoteName(columnNames[k]), tableNames[k], patientCondition(k)));
        }
        // The ORDER BY follows the last part and sorts the whole union by the per-table counts.
        sql = selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY cou DESC");
    }
    TSqlValues values;
    if (pacid > 0) {
        for (qsizetype k = 0; k < pairs; ++k)
            values.Add(QStringLiteral("pacid%1").arg(k), pacid);
    }
    return Sql::NonBlankTexts(hdbc, sql, values, limit);
}

QStringList FrequentValuesTogether(THdbc* hdbc, const QString& table, const QString& columns, int limit)
{
    const QStringList columnNames = splitNames(columns);
    // A bad table name or an empty column list returns nothing without a warning; only a bad
    // column name is logged.
    if (!isIdentifier(table) || columnNames.isEmpty())
        return {};
    QStringList selects;
    for (const QString& column : columnNames) {
        if (!isIdentifier(column)) {
            qWarning("FrequentValuesTogether: not a name: %s.%s", qPrintable(table), qPrintable(column));
            return {};
        }
        // Each column is renamed Value so the UNION ALL parts stack into one column, and UNION ALL
        // keeps the duplicates that the outer GROUP BY counts: "X" twice in column a and once in b
        // gives Total 3.
        selects.append(QStringLiteral("SELECT %1 AS Value FROM %2").arg(SqlDialect::QuoteName(column), table));
    }
    return Sql::NonBlankTexts(hdbc,
        QStringLiteral("SELECT Value, COUNT(*) AS Total FROM (%1) WHERE Value IS NOT NULL GROUP BY Value "
                       "ORDER BY Total DESC, Value")
            .arg(selects.join(QStringLiteral(" UNION ALL "))),
        {}, limit);
}

void FillFrequentValues(QComboBox* combo, const QString& tables, const QString& columns, int limit, int pacid,
    THdbc* hdbc)
{
    // Keeps the current text even for combos that are not data-aware, unlike the diagnosis and
    // distinct-value fillers.
    replaceList(combo, FrequentValues(hdbc, tables, columns, limit, pacid), true);
}

QStringList DistinctPatientValues(THdbc* hdbc, const QString& table, const QString& column, int pacid)
{
    if (!isIdentifier(table) || !isIdentifier(column)) {
        qWarning("DistinctPatientValues: not a name: %s.%s", qPrintable(table), qPrintable(column));
        return {};
    }
    // DISTINCT without ORDER BY: the values come in whatever order the database returns.
    return Sql::NonBlankTexts(hdbc,
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE Pacid = :pacid").arg(SqlDialect::QuoteName(column), table),
        {{QStringLiteral("pacid"), pacid}});
}

bool FillDistinctPatientValues(QComboBox* combo, const QString& table, const QString& column, int pacid, THdbc* hdbc)
{
    replaceList(combo, DistinctPatientValues(hdbc, table, column, pacid), IsDataAwareCombo(combo));
    return false;
}
