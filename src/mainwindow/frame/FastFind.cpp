#include "mainwindow/frame/FastFind.h"

#include "platform/db/LatvianText.h"
#include "platform/db/TOEDataSet.h"

namespace {

QString SurnameAt(TOEDataSet& list, int row, int lastField)
{
    return list.PeekValueAt(row, lastField).toString();
}

bool BeginsWith(const QString& surname, const QString& lowerText)
{
    return surname.toLower().startsWith(lowerText);
}

} // namespace

int FirstRowBySurname(TOEDataSet& list, int lastField, const QString& text)
{
    const QString lowerText = text.toLower();
    const int ordered = list.OrderedRowCount();
    // The first row whose letters reach the text's: before it every
    // surname sorts below the text.
    int low = 0;
    int high = ordered;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (LatvianText::ComparePrefix(SurnameAt(list, middle, lastField), text) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // Those that share the text's letters stand together; one of them may
    // differ in a foreign accent the letters leave aside.
    for (int row = low; row < ordered; ++row) {
        const QString surname = SurnameAt(list, row, lastField);
        if (LatvianText::ComparePrefix(surname, text) != 0)
            break;
        if (BeginsWith(surname, lowerText))
            return row;
    }
    for (int row = ordered; row < list.RowCount(); ++row) {
        if (BeginsWith(SurnameAt(list, row, lastField), lowerText))
            return row;
    }
    return -1;
}
