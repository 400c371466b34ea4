#pragma once

#include "platform/report/PageModel.h"

#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// Where laid-out pages go: the printer (after the print dialog), the modal
// preview, or a PDF file. The dialog and the preview are steps that tests
// replace, so that no real modal window is shown.
namespace ReportOutput {

// Shows the print dialog for the printer; false when the user cancels.
using PrintDialogStep = std::function<bool(QPrinter& printer, QWidget* parent)>;
// Shows the pages to the user and returns when the preview closes.
using PreviewStep = std::function<void(const PageModel& model, QWidget* parent)>;

// An empty function restores the real dialog (or preview).
void setPrintDialogStep(PrintDialogStep step);
void setPreviewStep(PreviewStep step);

// Lays out (through `render`), shows the print dialog with the form's paper
// and its pages, then prints the pages chosen there on the form's paper;
// false and nothing printed when the dialog was cancelled, nothing renders,
// or the printer cannot take the paper (the user is told). The title is the
// job's (PrintJobName.h). A print into a file goes there whole or not at
// all: EPrintFile (PrintFile.h) when it cannot be written, here and from
// the preview's own print.
bool print(const std::function<PageModel()>& render, QWidget* parent, const QString& title = QString());
void preview(const PageModel& model, QWidget* parent, const QString& title = QString());
// False when the file cannot be written whole (a file there stays as it was).
bool writePdf(const PageModel& model, const QString& path, const QString& title = QString());

// Why the printer cannot print the pages: the first paper size it refuses
// to take, as a message; empty when it takes them all.
QString paperRefusal(const PageModel& model, const std::function<bool(const QPageLayout&)>& printerTakes);

// Draws the pages onto a device whose page layout already matches the first
// page; later pages switch the layout as they need.
void renderTo(const PageModel& model, QPagedPaintDevice& device);

// The real modal preview window (the default preview step).
void showPreviewDialog(const PageModel& model, QWidget* parent, const QString& title = QString());

} // namespace ReportOutput
