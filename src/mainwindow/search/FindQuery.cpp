/*
 * Turns the search dialog's conditions into one SQL condition with named parameters, and supplies
 * the words the tree shows for operators and connectors. Build walks every group in index order.
 * GroupCondition gathers that group's column lines, columnCondition chains one line's set
 * conditions, and conditionTest writes each test and inserts its value into the shared parameter
 * map. Parameter names come from the map's current size, so the same map must run through the
 * whole build for the names to stay distinct. EditedValue normalises typed values so that
 * conditionTest can read them back the same way.
 */
#include "mainwindow/search/FindQuery.h"

#include "platform/text/NumberText.h"
#include "platform/widgets/DisplayDateFormat.h"

#include <QDate>
#include <QLocale>

namespace FindQueryTexts {
using FindQuery::Operator;
// Pairs an operator with the word shown for it; the same tables serve lookups in both directions.
struct OperatorWord {
    Operator Op;
    const char* Text;
};
// Offered in this order for text columns; OperatorTexts copies this order into the combo box.
const OperatorWord TextOperators[] = {
    {Operator::Contains, "ietver"},
    {Operator::Is, "ir tieši"},
    {Operator::StartsWith, "sākas ar"},
    {Operator::EndsWith, "beidzas ar"},
    {Operator::NotContains, "neietver"},
    {Operator::IsNot, "nav tieši"},
    {Operator::NotStartsWith, "nesākas ar"},
    {Operator::NotEndsWith, "nebeidzas ar"},
};
// Offered alike for integer, number and date columns.
const OperatorWord CompareOperators[] = {
    {Operator::Equal, "ir vienāds ar"},
    {Operator::Less, "ir mazāks par"},
    {Operator::Greater, "ir lielāks par"},
    {Operator::NotEqual, "nav vienāds ar"},
};
// ConnectorOf compares text against these words exactly, so the empty connector of a first
// condition matches neither.
const char* const And = "un";
const char* const Or = "vai";
} // namespace FindQueryTexts

namespace {

using FindCriteria::ValueType;
using FindQuery::Condition;
using FindQuery::Operator;

// The four text negations, which wrap or prefix their positive test with NOT. Equal, Less, Greater
// and NotEqual go through comparison instead.
bool isNegative(Operator op)
{
    return op == Operator::NotContains || op == Operator::IsNot || op == Operator::NotStartsWith
        || op == Operator::NotEndsWith;
}

// Puts a backslash before each backslash, % and _, so with ESCAPE '\' the text 50% matches
// literally as 50\%. Only the wildcards the caller adds around it act as wildcards.
QString likeEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            escaped += u'\\';
        escaped += ch;
    }
    return escaped;
}

// A text test, case ignored: LCASE of the column against the lower-cased
// value, as a LIKE pattern where a part of the text is asked for.
QString textTestIgnoringCase(const QString& column, Operator op, const QString& value, const QString& param,
    QVariantMap& params)
{
    // Both sides are lowered, the value here and the column by LCASE, so Abc matches aBC.
    const QString lower = value.toLower();
    const QString subject = QStringLiteral("LCASE(%1)").arg(column);
    switch (op) {
    case Operator::Is:
    case Operator::IsNot:
        params.insert(param, lower);
        return subject + (op == Operator::Is ? QStringLiteral(" = :") : QStringLiteral(" <> :")) + param;
    default:
        break;
    }
    // A leading % lets any text come before the value, a trailing one any text after it.
    // StartsWith ab binds ab%, EndsWith binds %ab and Contains binds %ab%.
    const bool anyStart = op == Operator::Contains || op == Operator::EndsWith || op == Operator::NotContains
        || op == Operator::NotEndsWith;
    const bool anyEnd = op == Operator::Contains || op == Operator::StartsWith || op == Operator::NotContains
        || op == Operator::NotStartsWith;
    params.insert(param,
        (anyStart ? QStringLiteral("%") : QString()) + likeEscaped(lower) + (anyEnd ? QStringLiteral("%") : QString()));
    // A negated operator uses the same pattern as its positive form and only adds NOT before LIKE.
    return subject + (isNegative(op) ? QStringLiteral(" NOT") : QString()) + QStringLiteral(" LIKE :") + param
        + QStringLiteral(" ESCAPE '\\'");
}

// The same with case kept: the program's LIKE ignores case, so parts of
// the text are compared as they are.
QString textTestMatchingCase(const QString& column, Operator op, const QString& value, const QString& param,
    QVariantMap& params)
{
    // One parameter serves the whole test, even where the substr forms name it twice.
    params.insert(param, value);
    const QString p = u':' + param;
    QString test;
    switch (op) {
    case Operator::Is:
        return column + QStringLiteral(" = ") + p;
    case Operator::IsNot:
        return column + QStringLiteral(" <> ") + p;
    case Operator::Contains:
    case Operator::NotContains:
        // instr gives the 1-based position of the value in the column, and 0 when it is absent.
        test = QStringLiteral("instr(%1, %2) > 0").arg(column, p);
        break;
    case Operator::StartsWith:
    case Operator::NotStartsWith:
        // Compares the column's first characters, as many as the value has, with the value.
        test = QStringLiteral("substr(%1, 1, length(%2)) = %2").arg(column, p);
        break;
    default:
        // Reached by EndsWith and NotEndsWith. A negative start counts from the end, so the
        // column's last length(value) characters are compared.
        test = QStringLiteral("substr(%1, -length(%2)) = %2").arg(column, p);
        break;
    }
    // A missing value fits neither the test nor its negation.
    return isNegative(op) ? QStringLiteral("NOT (%1)").arg(test) : test;
}

// The SQL sign for the four compare operators; any other operator falls back to equality.
QString comparison(Operator op)
{
    switch (op) {
    case Operator::Less:
        return QStringLiteral(" < ");
    case Operator::Greater:
        return QStringLiteral(" > ");
    case Operator::NotEqual:
        return QStringLiteral(" <> ");
    default:
        return QStringLiteral(" = ");
    }
}

// The test is chosen by the column's type. The parameter name is f followed by the map's size plus
// one: the first value of a build is f1 and each later one takes the next number.
QString conditionTest(const FindCriteria::Group& group, const FindCriteria::ColumnLine& line, const Condition& c,
    bool matchCase, QVariantMap& params)
{
    const QString column = FindCriteria::ColumnSql(group, line);
    const QString param = QStringLiteral("f%1").arg(params.size() + 1);
    switch (line.Type) {
    case ValueType::Text:
        return matchCase ? textTestMatchingCase(column, c.Op, c.Value, param, params)
                         : textTestIgnoringCase(column, c.Op, c.Value, param, params);
    case ValueType::Integer:
        // EditedValue has already turned the value into a whole number's text; toLongLong binds it
        // as a 64-bit integer.
        params.insert(param, c.Value.toLongLong());
        return column + comparison(c.Op) + u':' + param;
    case ValueType::Number: {
        // Money: compared to the cent, so 0.3 - 0.2 equals 0.1. The value
        // was read when it was typed; one that is no number never got here.
        params.insert(param, ReadNumberText(c.Value).value_or(0.0));
        return QStringLiteral("round(%1, 2)").arg(column) + comparison(c.Op)
            + QStringLiteral("round(:%1, 2)").arg(param);
    }
    case ValueType::Date:
        // By the day, whatever time of day the column holds.
        params.insert(param, QDate::fromString(c.Value, DisplayDateFormat()).toString(Qt::ISODate));
        return QStringLiteral("date(%1)").arg(column) + comparison(c.Op) + u':' + param;
    }
    return QString();
}

// One column line: its set conditions in their order, each after the first
// with its own connector, and no parentheses of ours: "and" binds before
// "or" as SQL has it.
QString columnCondition(const FindCriteria::Group& group, const FindQuery::ColumnConditions& line, bool matchCase,
    QVariantMap& params)
{
    // Example: A, then B with or, then C with and gives A OR B AND C, which SQL reads as A OR (B
    // AND C). A condition still at NotSet is skipped. The first condition written gets no
    // connector, so if the first condition is skipped, the second's connector is never used.
    QString condition;
    for (const Condition& c : line.Conditions) {
        if (c.Value == FindQuery::NotSet)
            continue;
        if (!condition.isEmpty())
            condition += c.Join == FindQuery::Connector::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        condition += conditionTest(group, group.Columns[line.Column], c, matchCase, params);
    }
    return condition;
}

} // namespace

namespace FindQuery {

QString ConnectorText(Connector join)
{
    return QString::fromUtf8(join == Connector::And ? FindQueryTexts::And : FindQueryTexts::Or);
}

// Matches exact words only. The empty connector of a line's first condition gives nullopt, and
// callers fall back to and.
std::optional<Connector> ConnectorOf(const QString& text)
{
    if (text == QLatin1String(FindQueryTexts::And))
        return Connector::And;
    if (text == QLatin1String(FindQueryTexts::Or))
        return Connector::Or;
    return std::nullopt;
}

// Searches the text words, then the compare words; each operator appears in exactly one of the two
// tables.
QString OperatorText(Operator op)
{
    for (const auto& word : FindQueryTexts::TextOperators) {
        if (word.Op == op)
            return QString::fromUtf8(word.Text);
    }
    for (const auto& word : FindQueryTexts::CompareOperators) {
        if (word.Op == op)
            return QString::fromUtf8(word.Text);
    }
    return QString();
}

std::optional<Operator> OperatorOf(const QString& text)
{
    for (const auto& word : FindQueryTexts::TextOperators) {
        if (text == QString::fromUtf8(word.Text))
            return word.Op;
    }
    for (const auto& word : FindQueryTexts::CompareOperators) {
        if (text == QString::fromUtf8(word.Text))
            return word.Op;
    }
    return std::nullopt;
}

// Any non-text type gets the compare words, so integer, number and date share one list.
QStringList OperatorTexts(ValueType type)
{
    QStringList texts;
    if (type == ValueType::Text) {
        for (const auto& word : FindQueryTexts::TextOperators)
            texts.append(QString::fromUtf8(word.Text));
    } else {
        for (const auto& word : FindQueryTexts::CompareOperators)
            texts.append(QString::fromUtf8(word.Text));
    }
    return texts;
}

Operator DefaultOperator(ValueType type)
{
    return type == ValueType::Text ? Operator::Contains : Operator::Equal;
}

std::optional<QString> EditedValue(ValueType type, const QString& text, bool dateChecked)
{
    // A trimmed empty text and a typed ? both mean the value is not set.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == NotSet)
        return NotSet;
    switch (type) {
    case ValueType::Text:
        return trimmed;
    case ValueType::Integer: {
        const std::optional<double> number = ReadNumberText(trimmed);
        if (!number)
            return std::nullopt;
        // The cast to qint64 drops the fraction toward zero: 12.7 is stored as 12 and -3.9 as -3.
        return QString::number(qint64(*number));
    }
    case ValueType::Number: {
        const std::optional<double> number = ReadNumberText(trimmed);
        if (!number)
            return std::nullopt;
        // Without grouped thousands: a single "," or "." read back is the
        // decimals' ("1,000" is one).
        QLocale locale;
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        // 'g' with 15 significant digits writes 1234.50 as 1234.5, using the default locale's
        // decimal sign.
        return locale.toString(*number, 'g', 15);
    }
    case ValueType::Date: {
        const QDate date = QDate::fromString(trimmed, DisplayDateFormat());
        // An unticked date, or a text the display format can't read, is stored as not set rather
        // than refused.
        return dateChecked && date.isValid() ? date.toString(DisplayDateFormat()) : NotSet;
    }
    }
    return NotSet;
}

// Each column line's conditions are wrapped in parentheses. For a patient group the lines are
// ANDed inside one more pair of parentheses and applied to p directly.
QString GroupCondition(const Search& search, int groupIndex, QVariantMap& params)
{
    const FindCriteria::Group& group = FindCriteria::GroupAt(groupIndex);
    QStringList columns;
    for (const ColumnConditions& line : search.Columns) {
        if (line.Group != groupIndex)
            continue;
        const QString condition = columnCondition(group, line, search.MatchCase, params);
        if (!condition.isEmpty())
            columns.append(u'(' + condition + u')');
    }
    // Nav counts only for record groups; a patient group never gets the records test.
    const bool without = group.HasRecordsLine && search.WithoutRecords.contains(groupIndex);
    if (!group.HasRecordsLine)
        return columns.isEmpty() ? QString() : u'(' + columns.join(QStringLiteral(" AND ")) + u')';
    // A record group: a record of the patient that meets every column's
    // conditions, or (for "Nav") no record of the kind at all.
    const QString table = QString::fromLatin1(group.Table);
    const QString alias = QString::fromLatin1(group.Alias);
    // For Apskates this is SELECT 1 FROM checkup c WHERE c.Pacid = p.Pacid. The line conditions
    // are added to it with AND, so all of them must hold on one and the same record, not on
    // different records.
    const QString records = QStringLiteral("SELECT 1 FROM %1 %2 WHERE %2.Pacid = p.Pacid").arg(table, alias);
    const QString none = QStringLiteral("NOT EXISTS (%1)").arg(records);
    if (columns.isEmpty())
        return without ? none : QString();
    const QString some = QStringLiteral("EXISTS (%1 AND %2)").arg(records, columns.join(QStringLiteral(" AND ")));
    // Nav together with conditions widens the result: patients who have a matching record, or who
    // have no record of the kind at all.
    return without ? QStringLiteral("(%1 OR %2)").arg(some, none) : some;
}

// Every group's parameters land in filter.Params, the same map that drives the parameter name
// counter. The groups' conditions are joined with a line break before each AND.
Filter Build(const Search& search)
{
    Filter filter;
    QStringList groups;
    for (int g = 0; g < FindCriteria::GroupCount(); ++g) {
        const QString condition = GroupCondition(search, g, filter.Params);
        if (!condition.isEmpty())
            groups.append(condition);
    }
    filter.Condition = groups.join(QStringLiteral("\r\n  AND "));
    return filter;
}

} // namespace FindQuery
