#pragma once

#include <QImage>

// The effects dialog's pixel rules on working bitmaps (bytes blue, green,
// red). Both leave an empty picture as it is.

// Brightness -10 to 10: each channel moves |level| tenths of the way toward
// white (level >= 0) or black. Blue is truncated after the sum, green and
// red before it, so darkening rounds blue down and the others up.
void ApplyBrightness(QImage& bitmap, int level);

// Contrast 0 to 20: the one channel strictly above the other two moves
// level percent of its distance toward 255; pixels whose blue is already
// 255, greys and ties stay as they are.
void ApplyContrast(QImage& bitmap, int level);
