#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// One photo printed on its own page, in printer dots: `rate` tenths of a
// dot per picture pixel (40: each pixel as 4 x 4 dots), centred across the
// page 300 dots below its top, the caption at (150, 150).
struct PhotoPrintLayout {
    QPoint Caption;
    QRect Picture;
};
PhotoPrintLayout ComputePhotoPrintLayout(QSize picture, int rate, int pageWidth);

// The caption: the patient's first and last name and, in parentheses, the
// photo's path.
QString PhotoPrintCaption(const QString& first, const QString& last, const QString& path);
// The print job's name, which the print dialog offers as the file to print
// into: the patient's name and, in parentheses, the photo's file name
// without its folder and extension.
QString PhotoPrintJobName(const QString& first, const QString& last, const QString& path);

// Shows the print dialog for the printer; false when the user cancels. Tests
// replace the step so that no real dialog is shown.
using PhotoPrintDialogStep = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPhotoPrintDialogStep(PhotoPrintDialogStep step);

// Print dialog first; then the page. False when cancelled or the printer
// could not be opened, or, after telling the user, when the file printed
// into could not be written whole (a file there stays as it was).
bool PrintPhoto(const QImage& picture, int rate, const QString& caption, const QString& jobName, QWidget* parent);
