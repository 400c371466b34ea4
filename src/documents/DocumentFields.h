#pragma once

#include <QDate>
#include <QList>
#include <QVariant>

class QCheckBox;
class TField;
class TMyDateTimePicker;

// How the document dialogs move values between a row's columns and their
// controls where the controls do not hold the value as it is stored.

// An optional date: a stored date shows ticked; an empty column shows the
// day given (today by default) unticked.
void ShowOptionalDate(TMyDateTimePicker* picker, const TField* column, const QDate& whenEmpty = QDate::currentDate());
// The picker's date when ticked, else an empty column.
QVariant OptionalDate(const TMyDateTimePicker* picker);

// Check boxes stored together as a bit set: the n-th box (from 1) is the
// value 2 to the power n - 1.
int CheckedBits(const QList<QCheckBox*>& boxes);
void ShowBits(const QList<QCheckBox*>& boxes, int bits);
