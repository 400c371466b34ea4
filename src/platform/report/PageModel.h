#pragma once

#include "platform/report/ReportTypes.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

// What a report looks like once laid out: pages of positioned single-line
// texts, lines and boxes, all in millimetres from the paper's top left corner.
// Every output (printer, preview, PDF) draws the same model, so they agree
// line for line.

struct PageText {
    QRectF rect; // the line's box within its label; nothing is drawn outside it
    QString text;
    ReportFont font;
    TextAlign align = TextAlign::Left;
    bool cut = false;    // the text was wider than its label and was cut at the edge
    double widthMm = -1; // the text's width as laid out; below 0 when not known
};

struct PageLine {
    QPointF from;
    QPointF to;
    double widthMm = 0.2;
};

struct PageBox {
    QRectF rect;
    double widthMm = 0.2;
};

// A picture scaled into its box.
struct PageImage {
    QRectF rect;
    QImage image;
};

struct Page {
    QSizeF sizeMm;
    // The part of the paper inside the report's margins.
    QRectF printableMm;
    PaperSize paper = PaperSize::A4;
    PaperOrientation orientation = PaperOrientation::Portrait;
    QList<PageText> texts;
    QList<PageLine> lines;
    QList<PageBox> boxes;
    QList<PageImage> images;

    // The page's texts as lines of reading order: texts whose boxes share a
    // baseline (within half a millimetre) are joined left to right by one blank.
    QStringList lineTexts() const;
};

struct PageModel {
    QList<Page> pages;

    bool isEmpty() const { return pages.isEmpty(); }
    // Every page's line texts, pages in order.
    QStringList lineTexts() const;
    // Every text of every page in placing order.
    QStringList texts() const;
    void append(const PageModel& other) { pages += other.pages; }
};
