#include "clinical/photos/viewphotoPrint.h"

#include "platform/report/ReportOutput.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

constexpr int PhotoPrintCaptionAt = 150;
constexpr int PhotoPrintPictureTop = 300;
constexpr int PhotoPrintCaptionPoints = 10;

PhotoPrintDialogStep& PhotoPrintStep()
{
    static PhotoPrintDialogStep step;
    return step;
}

bool AskPhotoPrinter(QPrinter& printer, QWidget* parent)
{
    if (PhotoPrintStep())
        return PhotoPrintStep()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

PhotoPrintLayout ComputePhotoPrintLayout(QSize picture, int rate, int pageWidth)
{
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

void SetPhotoPrintDialogStep(PhotoPrintDialogStep step)
{
    PhotoPrintStep() = std::move(step);
}

bool PrintPhoto(const QImage& picture, int rate, const QString& caption, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(caption);
    if (!AskPhotoPrinter(printer, parent) || !ReportOutput::keepPrintFileFromOthers(printer, parent))
        return false;
    // Dots of the printable area, as the printer's own canvas counts them.
    const int pageWidth = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const PhotoPrintLayout layout = ComputePhotoPrintLayout(picture.size(), rate, pageWidth);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(PhotoPrintCaptionPoints);
    painter.setFont(font);
    painter.drawText(QRect(layout.Caption,
                         QSize(pageWidth - layout.Caption.x(), PhotoPrintPictureTop - layout.Caption.y())),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, caption);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(layout.Picture, picture);
    return painter.end();
}
