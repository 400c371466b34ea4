#pragma once

#include <QList>
#include <QString>

class THdbc;

// The two classifier trees of the reference database and the text search
// over them, without a window: the classifier dialog shows what these read.

enum class TClassifierTree {
    Diagnoses,  // table diagnozes: diag, kods
    Procedures, // table manipulacijas: manip, kods, punkti
};

// One row of a tree level: its columns and how many rows hang below it.
struct TClassifierNode {
    int Id = 0;
    QString Name;
    QString Code;
    QString Points; // procedures only; empty when the row has none
    int ChildCount = 0;
};

// The rows whose parent is parentId (0: the top level), in id order, each
// with its child count from the same statement. Throws EODBC.
QList<TClassifierNode> ReadClassifierLevel(THdbc* hdbc, TClassifierTree tree, int parentId);

// The four places the search looks in, in the order of the dialog's list.
enum class TClassifierSearch {
    DiagnosisName, // "Diagnozes": group rows left out
    DiagnosisCode, // "Diagnozes kods": group rows left out
    ProcedureName, // "Manipulācijas": rows without a code left out
    ProcedureCode, // "Manipulācijas kods": every row
};

// One row found by a search; it knows its kind from the search that found it.
struct TClassifierHit {
    QString Code;
    QString Name;
    QString Points;
    bool IsDiagnosis = true;
};

// The rows whose name or code contains the text, case ignored (Latvian
// letters included). "%" and "_" typed keep their LIKE meaning (any run of
// characters, any one character); the text is a bound value, so an
// apostrophe is only a letter. An empty text admits every row the place
// admits. Throws EODBC.
QList<TClassifierHit> SearchClassifier(THdbc* hdbc, TClassifierSearch where, const QString& text);

// The LIKE pattern "%text%"; the text's own "%" and "_" stay wildcards.
QString ContainsLikePattern(const QString& text);
