/*
 * Fills a combo box with the twelve capitalized month names, after an optional empty item.
 */
#include "sickfund/MonthList.h"

#include "core/print/DateWords.h"

#include <QComboBox>

void FillMonthList(QComboBox* combo, bool emptyFirst)
{
    if (emptyFirst)
        combo->addItem(QString());
    for (int month = 1; month <= 12; ++month) {
        // MonthNamesLong is read at indexes 1 to 12; its index 0 is not used here.
        const QString& name = MonthNamesLong[month];
        combo->addItem(name.left(1).toUpper() + name.mid(1));
    }
}
