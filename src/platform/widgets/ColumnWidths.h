#pragma once

#include <QFontMetrics>
#include <QString>

// A grid column's width: its designed width, or what its heading and its
// widest expected value need in the grid's font, whichever is more, so that
// neither is cut on a screen whose font is larger than the design's.
int FittingColumnWidth(const QFontMetrics& metrics, int designed, const QString& heading, const QString& widestValue);
