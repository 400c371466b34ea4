#pragma once

#include "platform/report/PageModel.h"

#include <QRectF>
#include <QStringList>

// Checks of a laid-out report that every printed form must pass: what is
// drawn stays inside its label and inside the printable part of the paper,
// and no two texts are drawn over each other. Each fault is one line naming
// the page and the text.
namespace LayoutCheck {

// Where the text's letters fall: its measured width, aligned in its box.
QRectF inkRect(const PageText& text);

// Texts wider than their box, and texts, rules and boxes outside the
// printable area.
QStringList outsideFaults(const PageModel& model);
// Texts whose letters fall on another text's letters.
QStringList overlapFaults(const PageModel& model);
// Texts that were cut at their label's edge.
QStringList cutTexts(const PageModel& model);
// All of the above.
QStringList allFaults(const PageModel& model);

} // namespace LayoutCheck
