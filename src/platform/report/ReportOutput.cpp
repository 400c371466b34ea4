#include "platform/report/ReportOutput.h"

#include "platform/report/PageBufferHeap.h"
#include "platform/report/PrintFile.h"
#include "platform/report/PrintJobName.h"
#include "platform/report/ShapedTexts.h"
#include "platform/report/TextMeasure.h"
#include "platform/widgets/AppMessageBox.h"

#include <QPageLayout>
#include <QPageRanges>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <exception>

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
    const auto orientation
        = page.orientation == PaperOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// How far inside its label's right edge a line ends that is drawn without a
// clip: more than the device's rounding of glyph advances could add up to.
constexpr double InsideMarginMm = 0.2;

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

// The painter's font for the texts it draws itself, set only when it changes.
class TextPen {
public:
    explicit TextPen(QPainter& painter)
        : m_painter(painter)
    {
    }
    void use(const ReportFont& font)
    {
        if (!m_set || !(font == m_font)) {
            m_painter.setFont(TextMeasure::qtFont(font));
            m_font = font;
            m_set = true;
        }
    }

private:
    QPainter& m_painter;
    ReportFont m_font;
    bool m_set = false;
};

// Lines were broken and cut to their labels when the pages were laid out;
// here each is drawn as one line, never wrapped again by the device's own
// metrics, and nothing of it outside its label. A line that lies well
// inside its label is drawn at its baseline without a clip, from the
// texts already shaped: each clip and each line laid out anew by the
// painter cost more than the line's glyphs.
void drawText(QPainter& painter, TextPen& pen, ShapedTexts& shaped, const PageText& text, const QRectF& box)
{
    const double width = text.widthMm >= 0 ? text.widthMm : TextMeasure::textWidthMm(text.text, text.font);
    if (!text.cut && text.align == TextAlign::Left && width <= text.rect.width() - InsideMarginMm) {
        const QPointF baselineLeft(box.left(), box.top() + shaped.ascent(text.font));
        if (shaped.drawsAsRuns(text.font)) {
            shaped.draw(baselineLeft, text.text, text.font);
            return;
        }
        pen.use(text.font);
        painter.drawText(baselineLeft, text.text);
        return;
    }
    pen.use(text.font);
    painter.save();
    painter.setClipRect(box);
    painter.drawText(box, int(qtAlignment(text.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
        text.text);
    painter.restore();
}

void drawPage(QPainter& painter, ShapedTexts& shaped, const Page& page, double pixelsPerMm)
{
    auto px = [pixelsPerMm](double mm) { return mm * pixelsPerMm; };
    auto pxRect = [&](const QRectF& r) { return QRectF(px(r.left()), px(r.top()), px(r.width()), px(r.height())); };
    painter.setBrush(Qt::NoBrush);
    for (const PageImage& image : page.images)
        painter.drawImage(pxRect(image.rect), image.image);
    for (const PageLine& line : page.lines) {
        painter.setPen(QPen(Qt::black, std::max(1.0, px(line.widthMm))));
        painter.drawLine(QPointF(px(line.from.x()), px(line.from.y())), QPointF(px(line.to.x()), px(line.to.y())));
    }
    for (const PageBox& box : page.boxes) {
        painter.setPen(QPen(Qt::black, std::max(1.0, px(box.widthMm))));
        painter.drawRect(pxRect(box.rect));
    }
    painter.setPen(Qt::black);
    TextPen pen(painter);
    for (const PageText& text : page.texts)
        drawText(painter, pen, shaped, text, pxRect(text.rect));
}

QString paperName(PaperSize paper)
{
    return paper == PaperSize::A5 ? QStringLiteral("A5") : QStringLiteral("A4");
}

// The pages the user chose in the print dialog (every page when no range was chosen).
PageModel chosenPages(const PageModel& model, const QPrinter& printer)
{
    const QPageRanges ranges = printer.pageRanges();
    if (printer.printRange() != QPrinter::PageRange || ranges.isEmpty())
        return model;
    PageModel chosen;
    for (int i = 0; i < model.pages.size(); ++i)
        if (ranges.contains(i + 1))
            chosen.pages.append(model.pages[i]);
    return chosen;
}

bool renderedTo(const PageModel& model, QPagedPaintDevice& device)
{
    renderTo(model, device);
    return true;
}

// The preview draws its pages on the printer through a paint engine of its
// own; only the print from the preview goes to the printer's output.
bool previewsOn(const QPrinter& printer)
{
    return printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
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
    const KeepPageBuffers keep;
    device.setPageLayout(layoutFor(model.pages.first()));
    QPainter painter(&device);
    if (!painter.isActive())
        return;
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    ShapedTexts shaped(painter);
    for (int i = 0; i < model.pages.size(); ++i) {
        const Page& page = model.pages[i];
        if (i > 0) {
            device.setPageLayout(layoutFor(page));
            device.newPage();
        }
        drawPage(painter, shaped, page, pixelsPerMm);
    }
    painter.end();
}

QString paperRefusal(const PageModel& model, const std::function<bool(const QPageLayout&)>& printerTakes)
{
    QList<PaperSize> asked;
    for (const Page& page : model.pages) {
        if (asked.contains(page.paper))
            continue;
        asked.append(page.paper);
        if (!printerTakes(layoutFor(page)))
            return QStringLiteral("Izvēlētais printeris neatbalsta papīra izmēru %1. Veidlapa netika drukāta.")
                .arg(paperName(page.paper));
    }
    return QString();
}

bool print(const std::function<PageModel()>& render, QWidget* parent, const QString& title)
{
    // Laid out first, so that the dialog offers the form's paper and its pages.
    const PageModel model = render();
    if (model.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(PrintJobName(title));
    printer.setPageLayout(layoutFor(model.pages.first()));
    const bool accepted = printDialogStep() ? printDialogStep()(printer, parent) : [&] {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, int(model.pages.size()));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!accepted)
        return false;
    const QString refusal
        = paperRefusal(model, [&](const QPageLayout& layout) { return printer.setPageLayout(layout); });
    if (!refusal.isEmpty()) {
        AppMessageBox::error(refusal, parent);
        return false;
    }
    const PageModel chosen = chosenPages(model, printer);
    if (chosen.isEmpty())
        return false;
    return PrintOnPrinter(printer, [&chosen](QPagedPaintDevice& device) { return renderedTo(chosen, device); });
}

void showPreviewDialog(const PageModel& model, QWidget* parent, const QString& title)
{
    if (model.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(PrintJobName(title));
    printer.setPageLayout(layoutFor(model.pages.first()));
    QPrintPreviewDialog dialog(&printer, parent);
    // A failed print from the preview is thrown once the preview has closed,
    // never through Qt's frames.
    std::exception_ptr failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        const PageModel chosen = chosenPages(model, *target);
        if (previewsOn(*target)) {
            renderTo(chosen, *target);
            return;
        }
        try {
            PrintOnPrinter(*target, [&chosen](QPagedPaintDevice& device) { return renderedTo(chosen, device); });
        } catch (...) {
            failure = std::current_exception();
        }
    });
    dialog.exec();
    if (failure)
        std::rethrow_exception(failure);
}

void preview(const PageModel& model, QWidget* parent, const QString& title)
{
    if (previewStep())
        previewStep()(model, parent);
    else
        showPreviewDialog(model, parent, title);
}

bool writePdf(const PageModel& model, const QString& path, const QString& title)
{
    if (model.isEmpty())
        return false;
    try {
        return WritePdfFile(path, title, [&model](QPagedPaintDevice& device) { return renderedTo(model, device); });
    } catch (const EPrintFile&) {
        return false;
    }
}

} // namespace ReportOutput
