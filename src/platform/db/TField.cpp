/*
 * Reads and writes one column through its data set by index, converting the stored variant on each
 * read: NULL or an invalid variant gives empty text, zero or false.
 */
#include "platform/db/TField.h"

#include "platform/db/SqlDialect.h"
#include "platform/db/TOEDataSet.h"

#include <QtMath>

TField::TField(TOEDataSet* dataSet, int index, QString name, TFieldType type, bool calculated)
    : m_dataSet(dataSet)
    , m_index(index)
    , m_name(std::move(name))
    , m_type(type)
    , m_calculated(calculated)
{
}

QVariant TField::Value() const
{
    return m_dataSet->FieldValue(m_index);
}

QVariant TField::OldValue() const
{
    return m_dataSet->FieldOldValue(m_index);
}

bool TField::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

QString TField::AsString() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return {};
    // A date is shown only when it parses; otherwise the value falls through to the boolean or
    // plain text form. Midnight drops the time part.
    if (m_type == ftDateTime || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDateTime dt = SqlDialect::ParseDateTime(v);
        if (dt.isValid())
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                            : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    if (m_type == ftBoolean)
        return AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

qint64 TField::AsLargeInt() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return 0;
    // A double is rounded: 2.5 gives 3.
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    // Text "12" parses as a whole number, while "3.7" fails here and is rounded to 4.
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : qRound64(v.toDouble());
}

int TField::AsInteger() const
{
    // The 64-bit value is narrowed to int.
    return int(AsLargeInt());
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull() ? 0.0 : v.toDouble();
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        // Text "no" or "abc" reads as 0.0 and gives false; "1" or "yes" gives true.
        return s == u"true" || s == u"yes" || (s.toDouble() != 0.0);
    }
    return v.toDouble() != 0.0;
}

QDateTime TField::AsDateTime() const
{
    return SqlDialect::ParseDateTime(Value());
}

QDate TField::AsDate() const
{
    return AsDateTime().date();
}

void TField::SetValue(const QVariant& value)
{
    m_dataSet->SetFieldValue(m_index, value);
}

bool TField::CanModify() const
{
    const auto state = m_dataSet->State();
    // Browse counts as well, and the data set must also allow writing.
    return !ReadOnly && !m_calculated && (state == dsEdit || state == dsInsert || state == dsBrowse)
        && m_dataSet->CanModify();
}
