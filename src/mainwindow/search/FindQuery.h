#pragma once

#include "mainwindow/search/FindCriteria.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The patient search's conditions and the filter they make for the patient
// list: a condition over the list's alias p whose values are all bound.
namespace FindQuery {

// The value of a condition not set yet; such a condition is left out.
inline const QString NotSet = QStringLiteral("?");

enum class Connector { And, Or };
enum class Operator {
    Contains,
    Is,
    StartsWith,
    EndsWith,
    NotContains,
    IsNot,
    NotStartsWith,
    NotEndsWith, // text
    Equal,
    Less,
    Greater,
    NotEqual, // integer, number, date
};

struct Condition {
    Connector Join = Connector::And; // to the condition before it
    Operator Op = Operator::Contains;
    QString Value = NotSet;
};

struct ColumnConditions {
    int Group = 0;
    int Column = 0;
    QList<Condition> Conditions;
};

struct Search {
    QList<ColumnConditions> Columns;
    // Groups whose "Ir ieraksti" line says "Nav".
    QSet<int> WithoutRecords;
    bool MatchCase = false;
};

struct Filter {
    QString Condition;
    QVariantMap Params;
    bool IsEmpty() const { return Condition.isEmpty(); }
};

// "un" / "vai" and the operator words, as the tree shows them.
QString ConnectorText(Connector join);
std::optional<Connector> ConnectorOf(const QString& text);
QString OperatorText(Operator op);
std::optional<Operator> OperatorOf(const QString& text);
QStringList OperatorTexts(FindCriteria::ValueType type);
Operator DefaultOperator(FindCriteria::ValueType type);

// The value rules of an edited value: empty or an unticked date is not
// set; an integer is a whole number; a number is written back in the
// program's number format, read with a decimal comma or point and with or
// without grouped thousands; a date as the display date format. Nothing
// for an integer or number whose text is no number: the value is refused.
std::optional<QString> EditedValue(FindCriteria::ValueType type, const QString& text, bool dateChecked = true);

// The filter of one group: its column lines' conditions (each line's
// conditions joined in their order by their own connectors, the line in
// parentheses, the lines joined by "and"), a number compared to the cent,
// and for "Nav" the patients without any record of the group. Empty when
// the group asks for nothing.
QString GroupCondition(const Search& search, int group, QVariantMap& params);
// Every group's condition, joined by "and"; empty when nothing is asked.
Filter Build(const Search& search);

} // namespace FindQuery
