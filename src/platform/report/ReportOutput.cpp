#include "platform/report/ReportOutput.h"

#include "platform/report/TextMeasure.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace ReportOutput {

namespace {

PrintDialogStep& printDialogStep()
{
    static PrintDialogStep step;
    return step;
}

PreviewStep& previewStep()
{
    static PreviewStep step;
    return step;
}

QPageLayout layoutFor(const Page& page)
{
    const QPageSize size(page.paper == PaperSize::A5 ? QPageSize::A5 : QPageSize::A4);
    const auto orientation = page.orientation == PaperOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

Qt::Alignment qtAlignment(TextAlign align)
{
    switch (align) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

void drawPage(QPainter& painter, const Page& page, double pixelsPerMm)
{
    auto px = [pixelsPerMm](double mm) { return mm * pixelsPerMm; };
    auto pxRect = [&](const QRectF& r) { return QRectF(px(r.left()), px(r.top()), px(r.width()), px(r.height())); };
    painter.setBrush(Qt::NoBrush);
    for (const PageLine& line : page.lines) {
        painter.setPen(QPen(Qt::black, std::max(1.0, px(line.widthMm))));
        painter.drawLine(QPointF(px(line.from.x()), px(line.from.y())), QPointF(px(line.to.x()), px(line.to.y())));
    }
    for (const PageBox& box : page.boxes) {
        painter.setPen(QPen(Qt::black, std::max(1.0, px(box.widthMm))));
        painter.drawRect(pxRect(box.rect));
    }
    painter.setPen(Qt::black);
    for (const PageText& text : page.texts) {
        painter.setFont(TextMeasure::qtFont(text.font));
        // Lines were broken when the pages were laid out; here each is drawn
        // as one line, never wrapped again by the device's own metrics.
        painter.drawText(pxRect(text.rect), int(qtAlignment(text.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
            text.text);
    }
}

} // namespace

void setPrintDialogStep(PrintDialogStep step)
{
    printDialogStep() = std::move(step);
}

void setPreviewStep(PreviewStep step)
{
    previewStep() = std::move(step);
}

void renderTo(const PageModel& model, QPagedPaintDevice& device)
{
    if (model.pages.isEmpty())
        return;
    device.setPageLayout(layoutFor(model.pages.first()));
    QPainter painter(&device);
    if (!painter.isActive())
        return;
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    for (int i = 0; i < model.pages.size(); ++i) {
        const Page& page = model.pages[i];
        if (i > 0) {
            device.setPageLayout(layoutFor(page));
            device.newPage();
        }
        drawPage(painter, page, pixelsPerMm);
    }
    painter.end();
}

bool print(const std::function<PageModel()>& render, QWidget* parent, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(title);
    const bool accepted = printDialogStep() ? printDialogStep()(printer, parent) : [&] {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!accepted)
        return false;
    const PageModel model = render();
    if (model.isEmpty())
        return false;
    renderTo(model, printer);
    return true;
}

void showPreviewDialog(const PageModel& model, QWidget* parent)
{
    if (model.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(model.pages.first()));
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
        [&model](QPrinter* target) { renderTo(model, *target); });
    dialog.exec();
}

void preview(const PageModel& model, QWidget* parent, const QString& title)
{
    Q_UNUSED(title);
    if (previewStep())
        previewStep()(model, parent);
    else
        showPreviewDialog(model, parent);
}

bool writePdf(const PageModel& model, const QString& path, const QString& title)
{
    if (model.isEmpty())
        return false;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Ordivale"));
    renderTo(model, writer);
    return QFileInfo(path).size() > 0;
}

} // namespace ReportOutput
