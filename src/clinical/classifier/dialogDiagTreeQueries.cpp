/*
 * Reads the classifier for the dialog from the reference database, without any window. It reads
 * one tree level at a time, with each row's child count, or runs a contains-search over one of
 * four name or code columns. The rows come back as plain structs, and the dialog shows them.
 */
#include "clinical/classifier/dialogDiagTreeQueries.h"

#include "platform/db/OneOffSql.h"

namespace DiagTreeSql {

// ReadClassifierLevel reads these columns by position: name, code, id, then the number of rows
// whose parent is this row.
const QString DiagnosisLevel
    = QStringLiteral("SELECT diag, kods, id, (SELECT COUNT(*) FROM diagnozes a WHERE a.pid = b.id)"
                     " FROM diagnozes b WHERE b.pid = :pid ORDER BY b.id");
// Points come third here, which moves id and child count one position to the right.
const QString ProcedureLevel
    = QStringLiteral("SELECT manip, kods, punkti, id, (SELECT COUNT(*) FROM manipulacijas a WHERE a.pid = b.id)"
                     " FROM manipulacijas b WHERE b.pid = :pid ORDER BY b.id");

// Group rows of the diagnosis tree carry a code range in brackets.
const QString DiagnosisByName = QStringLiteral("SELECT kods, diag FROM diagnozes"
                                               " WHERE LCASE(diag) LIKE :pattern AND COALESCE(kods, '') NOT LIKE '(%'");
// Group rows are left out of code searches as well as name searches.
const QString DiagnosisByCode = QStringLiteral("SELECT kods, diag FROM diagnozes"
                                               " WHERE LCASE(kods) LIKE :pattern AND COALESCE(kods, '') NOT LIKE '(%'");
const QString ProcedureByName = QStringLiteral("SELECT kods, manip, punkti FROM manipulacijas"
                                               " WHERE LCASE(manip) LIKE :pattern AND COALESCE(kods, '') <> ''");
// A null code is compared as empty text, so an empty search text ("%%") also finds rows without a
// code.
const QString ProcedureByCode
    = QStringLiteral("SELECT kods, manip, punkti FROM manipulacijas WHERE LCASE(COALESCE(kods, '')) LIKE :pattern");

} // namespace DiagTreeSql

// The columns are read in sequence. A diagnosis row uses positions 0 to 3, and a procedure row
// uses 0 to 4 with points at 2.
QList<TClassifierNode> ReadClassifierLevel(THdbc* hdbc, TClassifierTree tree, int parentId)
{
    const bool procedures = tree == TClassifierTree::Procedures;
    const QList<QVariantList> rows = Sql::Rows(hdbc,
        procedures ? DiagTreeSql::ProcedureLevel : DiagTreeSql::DiagnosisLevel, {{QStringLiteral("pid"), parentId}});
    QList<TClassifierNode> nodes;
    for (const QVariantList& row : rows) {
        TClassifierNode node;
        int column = 0;
        node.Name = row.value(column++).toString();
        node.Code = row.value(column++).toString();
        if (procedures)
            node.Points = row.value(column++).toString();
        node.Id = row.value(column++).toInt();
        node.ChildCount = row.value(column).toInt();
        nodes.append(node);
    }
    return nodes;
}

// For example, "k0" gives "%k0%" and an empty text gives "%%", which matches every non-null value.
QString ContainsLikePattern(const QString& text)
{
    return u'%' + text + u'%';
}

QList<TClassifierHit> SearchClassifier(THdbc* hdbc, TClassifierSearch where, const QString& text)
{
    const QString* sql = nullptr;
    switch (where) {
    case TClassifierSearch::DiagnosisName:
        sql = &DiagTreeSql::DiagnosisByName;
        break;
    case TClassifierSearch::DiagnosisCode:
        sql = &DiagTreeSql::DiagnosisByCode;
        break;
    case TClassifierSearch::ProcedureName:
        sql = &DiagTreeSql::ProcedureByName;
        break;
    case TClassifierSearch::ProcedureCode:
        sql = &DiagTreeSql::ProcedureByCode;
        break;
    }
    const bool diagnoses = where == TClassifierSearch::DiagnosisName || where == TClassifierSearch::DiagnosisCode;
    // The text is lowercased to match the LCASE applied to the column, so the comparison ignores
    // case.
    const QList<QVariantList> rows
        = Sql::Rows(hdbc, *sql, {{QStringLiteral("pattern"), ContainsLikePattern(text.toLower())}});
    QList<TClassifierHit> hits;
    for (const QVariantList& row : rows) {
        TClassifierHit hit;
        hit.Code = row.value(0).toString();
        hit.Name = row.value(1).toString();
        // Only the procedure statements select a third column.
        if (!diagnoses)
            hit.Points = row.value(2).toString();
        hit.IsDiagnosis = diagnoses;
        hits.append(hit);
    }
    return hits;
}
