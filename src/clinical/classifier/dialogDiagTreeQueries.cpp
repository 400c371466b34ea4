#include "clinical/classifier/dialogDiagTreeQueries.h"

#include "platform/db/THstmt.h"

namespace DiagTreeSql {

const QString DiagnosisLevel = QStringLiteral(
    "SELECT diag, kods, id, (SELECT COUNT(*) FROM diagnozes a WHERE a.pid = b.id)"
    " FROM diagnozes b WHERE b.pid = :pid ORDER BY b.id");
const QString ProcedureLevel = QStringLiteral(
    "SELECT manip, kods, punkti, id, (SELECT COUNT(*) FROM manipulacijas a WHERE a.pid = b.id)"
    " FROM manipulacijas b WHERE b.pid = :pid ORDER BY b.id");

// Group rows of the diagnosis tree carry a code range in brackets.
const QString DiagnosisByName = QStringLiteral(
    "SELECT kods, diag FROM diagnozes"
    " WHERE LCASE(diag) LIKE :pattern AND COALESCE(kods, '') NOT LIKE '(%'");
const QString DiagnosisByCode = QStringLiteral(
    "SELECT kods, diag FROM diagnozes"
    " WHERE LCASE(kods) LIKE :pattern AND COALESCE(kods, '') NOT LIKE '(%'");
const QString ProcedureByName = QStringLiteral(
    "SELECT kods, manip, punkti FROM manipulacijas"
    " WHERE LCASE(manip) LIKE :pattern AND COALESCE(kods, '') <> ''");
const QString ProcedureByCode = QStringLiteral(
    "SELECT kods, manip, punkti FROM manipulacijas WHERE LCASE(COALESCE(kods, '')) LIKE :pattern");

} // namespace DiagTreeSql

QList<TClassifierNode> ReadClassifierLevel(THstmt* stmt, TClassifierTree tree, int parentId)
{
    const bool procedures = tree == TClassifierTree::Procedures;
    stmt->SetSQL(procedures ? DiagTreeSql::ProcedureLevel : DiagTreeSql::DiagnosisLevel);
    stmt->BindParam(QStringLiteral("pid"), parentId);
    stmt->Execute();
    QList<TClassifierNode> nodes;
    while (stmt->Fetch()) {
        TClassifierNode node;
        int column = 1;
        node.Name = stmt->ColString(column++);
        node.Code = stmt->ColString(column++);
        if (procedures)
            node.Points = stmt->ColString(column++);
        node.Id = stmt->ColInteger(column++);
        node.ChildCount = stmt->ColInteger(column);
        nodes.append(node);
    }
    stmt->Close();
    return nodes;
}

QString ContainsLikePattern(const QString& text)
{
    return u'%' + text + u'%';
}

QList<TClassifierHit> SearchClassifier(THstmt* stmt, TClassifierSearch where, const QString& text)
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
    stmt->SetSQL(*sql);
    stmt->BindParam(QStringLiteral("pattern"), ContainsLikePattern(text.toLower()));
    stmt->Execute();
    QList<TClassifierHit> hits;
    while (stmt->Fetch()) {
        TClassifierHit hit;
        hit.Code = stmt->ColString(1);
        hit.Name = stmt->ColString(2);
        if (!diagnoses)
            hit.Points = stmt->ColString(3);
        hit.IsDiagnosis = diagnoses;
        hits.append(hit);
    }
    stmt->Close();
    return hits;
}
