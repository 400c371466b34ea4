/*
 * Prints one photo on its own page with a caption above it. PrintPhoto asks for a printer through
 * a replaceable dialog step, then hands the drawing to PrintOnPrinter. PrintOnPrinter calls
 * drawPhotoPage with the printer's paint device. drawPhotoPage measures the printable width in
 * device dots, asks ComputePhotoPrintLayout where the caption and picture go, and paints both. The
 * dialog step lives in a function-local static that SetPhotoPrintDialogStep overwrites, so a step
 * set by a test stays in force for every later print until it is replaced.
 */
#include "clinical/photos/viewphotoPrint.h"

#include "core/print/PrintFailure.h"
#include "platform/report/PrintFile.h"
#include "platform/report/PrintJobName.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

constexpr int PhotoPrintCaptionAt = 150;
constexpr int PhotoPrintPictureTop = 300;
constexpr int PhotoPrintCaptionPoints = 10;

// The static is created on the first call, so a step can be set before any print without depending
// on the order in which globals are initialised.
PhotoPrintDialogStep& PhotoPrintStep()
{
    static PhotoPrintDialogStep step;
    return step;
}

bool AskPhotoPrinter(QPrinter& printer, QWidget* parent)
{
    // An empty std::function tests false, so when no step has been set the real Qt print dialog is
    // shown.
    if (PhotoPrintStep())
        return PhotoPrintStep()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The page in the device's dots, as the printer's own canvas counts them.
bool drawPhotoPage(QPagedPaintDevice& device, const QImage& picture, int rate, const QString& caption)
{
    // paintRectPixels at the device's logical DPI gives the printable width in the same dots the
    // painter draws in, so the centring below matches what is printed.
    const int pageWidth = device.pageLayout().paintRectPixels(device.logicalDpiX()).width();
    const PhotoPrintLayout layout = ComputePhotoPrintLayout(picture.size(), rate, pageWidth);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(PhotoPrintCaptionPoints);
    painter.setFont(font);
    // The caption box runs from the caption point to the right page edge and down to the picture
    // top, so with the caption at (150, 150) it is 150 dots high. TextDontClip still lets a longer
    // caption show past that box.
    painter.drawText(QRect(layout.Caption,
                         QSize(pageWidth - layout.Caption.x(), PhotoPrintPictureTop - layout.Caption.y())),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, caption);
    // With smoothing off, each enlarged pixel prints as a sharp block of dots rather than a blend
    // of its neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(layout.Picture, picture);
    return painter.end();
}

} // namespace

PhotoPrintLayout ComputePhotoPrintLayout(QSize picture, int rate, int pageWidth)
{
    // rate counts tenths. For example, rate 40 with a 500 x 300 picture gives 2000 x 1200 dots,
    // and on a 4800-dot-wide page left = (4800 - 2000) / 2 = 1400. A picture wider than the page
    // gives a negative left.
    const double r = rate / 10.0;
    const int w = int(picture.width() * r);
    const int h = int(picture.height() * r);
    const int left = (pageWidth - w) / 2;
    return {QPoint(PhotoPrintCaptionAt, PhotoPrintCaptionAt), QRect(left, PhotoPrintPictureTop, w, h)};
}

QString PhotoPrintCaption(const QString& first, const QString& last, const QString& path)
{
    return first + QLatin1Char(' ') + last + QStringLiteral(" (") + path + QLatin1Char(')');
}

QString PhotoPrintJobName(const QString& first, const QString& last, const QString& path)
{
    const QString name = first + QLatin1Char(' ') + last;
    const QString photo = QFileInfo(path).completeBaseName();
    // When the path has no base name, only the patient's name is used, so no empty parentheses
    // appear.
    return PrintJobName(photo.isEmpty() ? name : name + QStringLiteral(" (") + photo + QLatin1Char(')'));
}

void SetPhotoPrintDialogStep(PhotoPrintDialogStep step)
{
    PhotoPrintStep() = std::move(step);
}

bool PrintPhoto(const QImage& picture, int rate, const QString& caption, const QString& jobName, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    if (!AskPhotoPrinter(printer, parent))
        return false;
    return PrintReportingFileFailure(
        [&] {
            return PrintOnPrinter(printer,
                [&](QPagedPaintDevice& device) { return drawPhotoPage(device, picture, rate, caption); });
        },
        parent);
}
