#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TOEDataSet;

enum TFieldType { ftUnknown, ftString, ftMemo, ftInteger, ftSmallint, ftFloat, ftCurrency, ftBoolean, ftDateTime };

// One column of a data set's current row. Reads follow the current row (or
// the edit buffer while the data set edits or inserts); writes need the
// edit or insert state, except on calculated fields inside OnCalcFields.
class TField {
public:
    TField(TOEDataSet* dataSet, int index, QString name, TFieldType type, bool calculated);

    TOEDataSet* DataSet() const { return m_dataSet; }
    const QString& FieldName() const { return m_name; }
    int Index() const { return m_index; }
    TFieldType DataType() const { return m_type; }
    bool Calculated() const { return m_calculated; }
    // A field the program may not write: the key and calculated fields
    // outside their calculation.
    bool ReadOnly = false;
    // The declared length of a text column ("VARCHAR(20)" gives 20); 0
    // when the column declares none.
    int Size = 0;

    QVariant Value() const;
    // The value before the current edit began.
    QVariant OldValue() const;
    bool IsNull() const;
    QString AsString() const; // dates as dd.mm.yyyy (with hh:mm:ss when not midnight)
    int AsInteger() const;    // NULL: 0; floats rounded
    qint64 AsLargeInt() const;
    double AsFloat() const;       // NULL: 0
    bool AsBoolean() const;       // NULL: false
    QDateTime AsDateTime() const; // NULL or not a date: invalid
    QDate AsDate() const;

    void SetValue(const QVariant& value);
    void SetAsString(const QString& value) { SetValue(value); }
    void SetAsInteger(qint64 value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsBoolean(bool value) { SetValue(value); }
    void SetAsDateTime(const QDateTime& value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }
    void SetAsDate(const QDate& value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }
    void Clear() { SetValue(QVariant()); }

    // Whether the program can write this field now (data set editing, the
    // field neither read-only nor calculated).
    bool CanModify() const;

private:
    TOEDataSet* m_dataSet;
    int m_index;
    QString m_name;
    TFieldType m_type;
    bool m_calculated;
};
