#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class TImage;
class TScrollBox;

// Picture helpers shared by the photo viewer and the comparison window. All
// photo work happens on working bitmaps: QImage::Format_BGR888, 24 bits per
// pixel, bytes blue, green, red, rows padded to 32 bits as device-independent
// bitmaps are. A null image stands for "no picture".

// The file kinds are told only by the name's extension, case ignored: the
// text after the last "." that follows the last separator, in lower case.
QString PictureExtension(const QString& path);

// ".bmp", ".jpg", ".jpeg", ".wmf" and ".emf" load (a metafile drawn on white
// at its own size); any other extension, a missing file or damaged content
// gives a null image. Nothing is reported here.
QImage LoadPictureAsBitmap(const QString& path);

// JPEG at the quality (1-100) when the name ends in ".jpg" or ".jpeg", bitmap
// file data under any other name. The file is replaced only once the new one
// is complete, so a failed save leaves the old file as it was; `error` (when
// given) then says why.
bool SavePictureFile(const QImage& bitmap, const QString& path, int quality, QString* error = nullptr);

// Quarter turns in place; an empty bitmap stays as it is.
void RotateBitmapRight(QImage& bitmap);
void RotateBitmapLeft(QImage& bitmap);

// Where the image goes inside its scroll box and how far the box scrolls.
struct PictureLayout {
    QRect Image;
    QSize ScrollRange;
};
// Zoom mode at the percentage, or fit mode (never enlarging); `box` is the
// box's outer size, borders included. None for an empty picture in fit mode.
std::optional<PictureLayout> ComputePictureLayout(QSize picture, QSize box, bool zoom, int percentage);

// Lays the image out in the box (scroll positions back to 0 first); false
// when the layout cannot be computed (an empty picture in fit mode).
bool FitImageInBox(TImage* image, TScrollBox* box, bool zoom, int percentage);
