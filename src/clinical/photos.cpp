/*
 * Defines the global photo window pointer, null until set, and makes the window top-level.
 */
#include "clinical/photos.h"

TfmPhotos* fmPhotos = nullptr;

TfmPhotos::TfmPhotos(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fmPhotos"));
}
