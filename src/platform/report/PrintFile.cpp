/*
 * Sends a drawing callback either straight to a paper printer, or into a PDF built in memory and
 * written to disk in one call only after drawing succeeds. PrintOnPrinter picks between the two by
 * whether the printer has an output file; WritePdfFile always builds the PDF, at 1200 dpi. A
 * failed write throws EPrintFile, whose message joins the native path with the cause.
 */
#include "platform/report/PrintFile.h"

#include "platform/io/WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

namespace {

constexpr int PdfResolution = 1200;

QString notWrittenMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Nevar ierakstīt failu \"%1\".\n%2").arg(QDir::toNativeSeparators(path), reason);
}

// The whole PDF is made first and written at once: the file it replaces
// stays whole until the new one is.
bool writeWholePdf(const QString& path, const QString& title, int resolution, const QPageLayout& layout,
    const std::function<bool(QPagedPaintDevice&)>& draw)
{
    QByteArray pdf;
    bool drawn = false;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        // A default QPageLayout is invalid, so WritePdfFile keeps the writer's own layout and
        // leaves the pages to draw.
        if (layout.isValid())
            writer.setPageLayout(layout);
        writer.setTitle(title);
        writer.setCreator(QCoreApplication::applicationName());
        drawn = draw(writer);
    }
    // A draw that returned false, or produced no bytes, leaves the file untouched and returns
    // false without throwing.
    if (!drawn || pdf.isEmpty())
        return false;
    QString error;
    // Only the disk write throws; the system's error text travels in the exception.
    if (!WriteWholeFile(path, pdf, &error))
        throw EPrintFile(path, error);
    return true;
}

} // namespace

EPrintFile::EPrintFile(const QString& path, const QString& systemText)
    : std::runtime_error(notWrittenMessage(path, systemText).toStdString())
    , Path(path)
    , SystemText(systemText)
{
}

QString EPrintFile::MessageWith(const QString& causeText) const
{
    return notWrittenMessage(Path, causeText);
}

bool PrintOnPrinter(QPrinter& printer, const std::function<bool(QPagedPaintDevice& device)>& draw)
{
    const QString path = printer.outputFileName();
    // No output file means paper: draw gets the printer itself, and its result is returned
    // unchanged.
    if (path.isEmpty())
        return draw(printer);
    // The printer's document name, resolution and page layout carry over, so the PDF matches the
    // paper print.
    return writeWholePdf(path, printer.docName(), printer.resolution(), printer.pageLayout(), draw);
}

bool WritePdfFile(const QString& path, const QString& title, const std::function<bool(QPagedPaintDevice& device)>& draw)
{
    return writeWholePdf(path, title, PdfResolution, QPageLayout(), draw);
}
