/*
 * Writes a generated 4000×3000 JPEG into the folder, then times three steps on it, each the
 * fastest of five runs: loading it as a bitmap, turning that bitmap a quarter turn, and setting it
 * into an 800×600 viewer box, fitting it and rendering it to an off-screen pixmap. Only the sum of
 * load and fit is held to a target, 300 ms. An empty list comes back when the JPEG cannot be
 * written.
 */
#include "PhotoBench.h"

#include "BenchTiming.h"
#include "core/pictures/Changegraphicformat.h"
#include "core/pictures/PictureBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int PhotoBenchWidth = 4000;
constexpr int PhotoBenchHeight = 3000;
constexpr int PhotoBenchRepeats = 5;
constexpr double PhotoBenchTargetMs = 300;

// Smooth gradients with some texture, compressed as a camera would.
bool WritePhotoBenchJpeg(const QString& path)
{
    QImage image(PhotoBenchWidth, PhotoBenchHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The noise stays in 0..22 and is added to both gradients, so neighbouring pixels
            // differ and the JPEG is not a plain ramp.
            const int noise = int((x * 7919 + y * 104729) % 23);
            row[x] = qRgb((x / 16 + noise) % 256, (y / 12 + noise) % 256, int(128 + 100 * std::sin((x + y) / 300.0)));
        }
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(image);
}

} // namespace

std::vector<PhotoBenchFigure> RunPhotoBench(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("photo12mp.jpg"));
    if (!WritePhotoBenchJpeg(path))
        return {};
    TScrollBox box;
    box.resize(800, 600);
    TImage image(box.Canvas());
    QPixmap screen(box.size());

    QImage picture;
    const double loadMs = BenchFastest([&] { picture = LoadPictureAsBitmap(path); }, PhotoBenchRepeats);
    const double turnMs = BenchFastest([&] { RotateBitmapRight(picture); }, PhotoBenchRepeats);
    const double fitMs = BenchFastest(
        [&] {
            image.SetPicture(picture);
            FitImageInBox(&image, &box, false, 100);
            image.render(&screen);
        },
        PhotoBenchRepeats);
    // Both parts are fastest runs taken apart, so the sum is a best case rather than one measured
    // pass.
    const double loadAndFit = loadMs + fitMs;
    return {
        {"12 MP JPEG load", loadMs, "-", !picture.isNull()},
        {"12 MP quarter turn", turnMs, "-", true},
        {"12 MP fit and first paint", fitMs, "-", true},
        {"12 MP load + fit", loadAndFit, "< 300 ms", loadAndFit < PhotoBenchTargetMs},
    };
}
