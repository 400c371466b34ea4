#pragma once

class QComboBox;

// Fills a drop-down list with the month names "Janvāris" to "Decembris",
// after an empty first item (every month) when asked for one, so that the
// item index is the month number.
void FillMonthList(QComboBox* combo, bool emptyFirst);
