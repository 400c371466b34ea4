/*
 * Sends what render produces to the printer, the preview or a PDF file through ReportOutput.
 */
#include "platform/report/QrRenderable.h"

#include "platform/report/ReportOutput.h"

bool QrRenderable::print()
{
    // Print is given render itself, so the layout runs inside ReportOutput::print before its
    // dialog opens.
    return ReportOutput::print([this] { return render(); }, owner, documentTitle);
}

void QrRenderable::preview()
{
    ReportOutput::preview(render(), owner, documentTitle);
}

bool QrRenderable::exportPdf(const QString& path)
{
    return ReportOutput::writePdf(render(), path, documentTitle);
}
