/*
 * Moves values between columns and controls that hold them in another form: an optional date
 * becomes a picker with a tick, and a bit set becomes a list of check boxes in which box i stands
 * for bit i.
 */
#include "documents/DocumentFields.h"

#include "platform/db/TField.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QCheckBox>

void ShowOptionalDate(TMyDateTimePicker* picker, const TField* column, const QDate& whenEmpty)
{
    const QDateTime stored = column && !column->IsNull() ? column->AsDateTime() : QDateTime();
    picker->setDate(stored.isValid() ? stored.date() : whenEmpty);
    picker->setChecked(stored.isValid());
}

QVariant OptionalDate(const TMyDateTimePicker* picker)
{
    return picker->Checked() ? QVariant(picker->Date()) : QVariant();
}

int CheckedBits(const QList<QCheckBox*>& boxes)
{
    // For example, with the first and third boxes ticked the result is 1 | 4 = 5, and
    // ShowBits(boxes, 5) ticks the same two boxes again.
    int bits = 0;
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            bits |= 1 << i;
    return bits;
}

void ShowBits(const QList<QCheckBox*>& boxes, int bits)
{
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(bits & (1 << i));
}
