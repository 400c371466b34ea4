/*
 * Pixel rules of the effects dialog, applied in place on pictures first converted to three bytes
 * per pixel in blue, green, red order. Each rule walks every scan line and steps its byte pointer
 * by three. The format conversion runs inside each rule's first check, so even a level of 0 leaves
 * a non-empty picture converted.
 */
#include "clinical/photos/effectsFilters.h"

#include <cstdlib>

namespace {

QImage& EffectsWorkingBitmap(QImage& bitmap)
{
    if (!bitmap.isNull() && bitmap.format() != QImage::Format_BGR888)
        bitmap = bitmap.convertToFormat(QImage::Format_BGR888);
    return bitmap;
}

} // namespace

void ApplyBrightness(QImage& bitmap, int level)
{
    if (EffectsWorkingBitmap(bitmap).isNull() || level == 0)
        return;
    // With level -3, f is 0.3 and the target is 0, so a channel of 200 becomes 200 - 60 = 140.
    const double f = std::abs(level) / 10.0;
    const int t = level >= 0 ? 255 : 0;
    const int w = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* p = bitmap.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            p[0] = uchar(int(p[0] + f * (t - p[0])));
            p[1] = uchar(p[1] + int(f * (t - p[1])));
            p[2] = uchar(p[2] + int(f * (t - p[2])));
        }
    }
}

void ApplyContrast(QImage& bitmap, int level)
{
    if (EffectsWorkingBitmap(bitmap).isNull() || level == 0)
        return;
    const int w = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* p = bitmap.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            int b = p[0];
            int g = p[1];
            int r = p[2];
            if (b == 255)
                continue;
            // Level 10 on blue 155, above green and red: 155 + 100 * 10 / 100 = 165; the integer
            // division drops fractions.
            if (b > g && b > r)
                b += (255 - b) * level / 100;
            if (g < 255 && g > b && g > r)
                g += (255 - g) * level / 100;
            if (r < 255 && r > b && r > g)
                r += (255 - r) * level / 100;
            p[0] = uchar(b);
            p[1] = uchar(g);
            p[2] = uchar(r);
        }
    }
}
