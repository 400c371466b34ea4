#include "platform/widgets/ColumnWidths.h"

#include <algorithm>

namespace ColumnWidthTexts {

// Room for the cell's margins and the header's sort mark.
constexpr int CellPadding = 16;

} // namespace ColumnWidthTexts

int FittingColumnWidth(const QFontMetrics& metrics, int designed, const QString& heading, const QString& widestValue)
{
    const int needed = std::max(metrics.horizontalAdvance(heading), metrics.horizontalAdvance(widestValue))
        + ColumnWidthTexts::CellPadding;
    return std::max(designed, needed);
}
