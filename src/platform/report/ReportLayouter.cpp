/*
 * Places a report's bands on pages in millimetres and fills in the page counters once the page
 * count is known. run first measures the page footer band, so that bottomLimit can reserve its
 * height, and the footer text line, on every page. Title, body bands and summary then go through
 * printWithChild, placeBand and place, which call finishPage and startPage when a band must move
 * on. put copies items onto the current page at m_y, the shared cursor, and notes where each
 * counter lands. resolveCounters runs last, after every page exists.
 */
#include "platform/report/ReportLayouter.h"

#include "platform/report/QrBand.h"
#include "platform/report/QrReport.h"
#include "platform/report/ReportRows.h"
#include "platform/report/TextMeasure.h"

#include <algorithm>

namespace {
// This tolerance keeps rounding from pushing a band that exactly fills the space onto the next
// page.
constexpr double Epsilon = 0.01;
}

ReportLayouter::ReportLayouter(QrReport& report)
    : m_report(report)
{
}

QrBand* ReportLayouter::firstBand(int type) const
{
    for (const auto& band : m_report.bands())
        if (int(band->type()) == type && band->enabled)
            return band.get();
    return nullptr;
}

double ReportLayouter::bottomLimit() const
{
    // Example: A4 height 297, a bottom margin of 10 and a footer band of 8 leave 279, minus one
    // line of the footer font when the footer text prints.
    double limit = m_report.pageSizeMm().height() - m_report.margins.bottom - m_footerBandHeight;
    if (printsFooter())
        limit -= TextMeasure::lineHeightMm(m_report.footerFont);
    return limit;
}

bool ReportLayouter::printsFooter() const
{
    return m_report.printsFooterLine && !m_report.footerText.isEmpty();
}

PageModel ReportLayouter::run()
{
    // The footer band is printed into a throwaway output only to learn its height; if print
    // returns false, no space is reserved.
    if (QrBand* footer = firstBand(int(BandType::PageFooter))) {
        BandOutput probe;
        m_footerBandHeight = footer->print(probe) ? probe.height : 0;
    }
    // This is read here because the earlier pages are moved out of runOn just below.
    const bool leaveOpen = m_report.runOn && m_report.runOn->leaveLastPageOpen;
    // When the earlier model is empty there is nothing to go on from, so the report starts its own
    // first page.
    if (m_report.runOn && !m_report.runOn->before.isEmpty())
        runOnFrom(std::move(m_report.runOn->before), m_report.runOn->y);
    else
        startPage();
    if (QrBand* title = firstBand(int(BandType::Title)))
        printWithChild(title);
    // Every band is offered here; printBody keeps only detail and strings bands.
    for (const auto& band : m_report.bands())
        printBody(band.get());
    if (QrBand* summary = firstBand(int(BandType::Summary)))
        printWithChild(summary);
    // With the last page left open, the next report finishes it, so no footer band or footer line
    // is drawn here.
    if (!leaveOpen)
        finishPage();
    // endY is where a following run-on report starts.
    m_report.m_endY = m_y;
    resolveCounters();
    return m_model;
}

void ReportLayouter::runOnFrom(PageModel&& before, double y)
{
    m_model = std::move(before);
    // m_page points into m_model.pages, so it must be set again once the model has been replaced.
    m_page = &m_model.pages.last();
    m_report.m_pageNumber = int(m_model.pages.size());
    // A position above the top margin is raised to the margin.
    m_y = std::max(y, m_report.margins.top);
    // Nothing stands on the page yet when the report before left it at the top.
    m_pageFresh = m_y <= m_report.margins.top + Epsilon;
}

void ReportLayouter::startPage()
{
    Page page;
    page.paper = m_report.paper;
    page.orientation = m_report.orientation;
    page.sizeMm = m_report.pageSizeMm();
    const ReportMargins& margins = m_report.margins;
    page.printableMm = QRectF(margins.left, margins.top, page.sizeMm.width() - margins.left - margins.right,
        page.sizeMm.height() - margins.top - margins.bottom);
    m_model.pages.append(page);
    // Appending can move the pages in memory, so m_page is taken again after each append.
    m_page = &m_model.pages.last();
    m_report.m_pageNumber = int(m_model.pages.size());
    m_y = m_report.margins.top;
    // The page header is skipped on page 1 unless printOnFirstPage is set; in a run-on layout,
    // pages already counts the earlier reports' pages.
    if (QrBand* header = firstBand(int(BandType::PageHeader));
        header && (m_model.pages.size() > 1 || header->printOnFirstPage))
        printWithChild(header);
    if (QrBand* columns = firstBand(int(BandType::ColumnHeader)))
        printWithChild(columns);
    // This is set after the headers, which move m_y but do not count as content, so a forceNewPage
    // band here starts no further page.
    m_pageFresh = true;
}

void ReportLayouter::finishPage()
{
    if (QrBand* footer = firstBand(int(BandType::PageFooter))) {
        BandOutput out;
        if (footer->print(out)) {
            const double savedY = m_y;
            // The footer band is drawn in the space bottomLimit reserved for it, and the body
            // cursor is restored afterwards.
            m_y = bottomLimit();
            put(out, 0, 0, out.height + Epsilon, true);
            m_y = savedY;
        }
    }
    if (printsFooter()) {
        const double lineHeight = TextMeasure::lineHeightMm(m_report.footerFont);
        // The footer line sits directly on the bottom margin, below the footer band.
        const QRectF rect(m_report.margins.left, m_report.pageSizeMm().height() - m_report.margins.bottom - lineHeight,
            m_report.contentWidthMm(), lineHeight);
        m_page->texts.append(PageText{rect, m_report.footerText, m_report.footerFont, TextAlign::Left});
    }
}

void ReportLayouter::printBody(QrBand* band)
{
    if (!band->enabled)
        return;
    switch (band->type()) {
    case BandType::Detail: {
        // A detail band without rows of its own uses the report's rows; with neither, it prints
        // nothing.
        ReportRows* rows = band->rows ? band->rows : m_report.rows;
        if (!rows)
            return;
        for (rows->first(); !rows->eof(); rows->next())
            printWithChild(band);
        return;
    }
    case BandType::Strings: {
        // The items are copied, so the loop runs over them as they were when it started.
        const QStringList items = band->items;
        for (const QString& item : items)
            printWithChild(band, item);
        return;
    }
    default:
        return;
    }
}

void ReportLayouter::printWithChild(QrBand* band, const QString& item)
{
    placeBand(band, item);
    // Children follow the chain built by addChildBand, and each gets the same item.
    for (QrBand* child = band->childBand(); child; child = child->childBand())
        placeBand(child, item);
}

void ReportLayouter::placeBand(QrBand* band, const QString& item)
{
    BandOutput out;
    if (!band->print(out, item))
        return;
    // Page and column headers go whole to the cursor with no check for space, since they open the
    // page.
    const bool pageBand = band->type() == BandType::PageHeader || band->type() == BandType::ColumnHeader;
    if (pageBand) {
        put(out, 0, 0, out.height + Epsilon, true);
        m_y += out.height;
        return;
    }
    // A new page is started only when something already stands on this one, so a forced break
    // never leaves a blank page.
    if (band->forceNewPage && !m_pageFresh) {
        finishPage();
        startPage();
    }
    place(out);
}

void ReportLayouter::place(const BandOutput& out)
{
    // A band that fits a page of its own moves there whole; one taller than
    // any page is split from where it stands, leaving no page half empty.
    const bool fitsAPage = out.height <= bottomLimit() - m_report.margins.top + Epsilon;
    // The band moves on only when it does not fit here, the page is not empty and the band would
    // fit an empty page; a fresh page is never abandoned.
    if (out.height > spaceLeft() + Epsilon && !m_pageFresh && fitsAPage) {
        finishPage();
        startPage();
    }
    if (out.height <= spaceLeft() + Epsilon) {
        put(out, 0, 0, out.height + Epsilon, true);
        m_y += out.height;
        m_pageFresh = false;
        return;
    }
    // Taller than a whole page: split it between its items, each item on the
    // page where it fits whole.
    double offset = 0;
    // Each pass puts the items that fit from offset on, then finds the top of the first item left
    // over, and the next page begins there.
    while (true) {
        const bool fresh = m_pageFresh;
        // to is the band position that meets this page's foot.
        const double to = offset + spaceLeft() + Epsilon;
        // Only what starts the page may reach beyond its foot; the rest of
        // an item that does not fit goes on to the next page.
        put(out, offset, offset, to, fresh, offset + Epsilon);
        // A value past the band's height means nothing is left over.
        double next = out.height + 1;
        auto consider = [&](double top, double bottom) {
            // Items above offset were already put on an earlier page.
            if (top < offset - Epsilon)
                return;
            // An item is left over when it starts at or below the foot, or crosses the foot
            // without being the item put let overhang.
            if (top >= to || (bottom > to && !(fresh && top <= offset + Epsilon)))
                next = std::min(next, top);
        };
        for (const PageText& t : out.texts)
            consider(t.rect.top(), t.rect.bottom());
        for (const PageLine& l : out.lines)
            consider(std::min(l.from.y(), l.to.y()), std::max(l.from.y(), l.to.y()));
        for (const PageBox& b : out.boxes)
            consider(b.rect.top(), b.rect.bottom());
        for (const PageImage& i : out.images)
            consider(i.rect.top(), i.rect.bottom());
        // When nothing is left over, the cursor moves by the part placed on this page.
        if (next > out.height) {
            m_y += out.height - offset;
            m_pageFresh = false;
            return;
        }
        // Example: a 400 mm band with 269 free puts every item that ends by 269; an item from 265
        // to 272 sets offset to 265, and the next page begins there.
        offset = next;
        finishPage();
        startPage();
    }
}

// Copies the band's items whose vertical extent lies in [from, to) onto the
// page, shifted so that `offset` in the band lands on the current position.
// With takeOverlapping, items that start in the range (no lower than
// overlapTopLimit) but reach beyond it go too (a page's first item always
// prints, even when it is too tall).
void ReportLayouter::put(const BandOutput& out, double offset, double from, double to, bool takeOverlapping,
    double overlapTopLimit)
{
    // dy maps band positions to page positions, so that offset in the band lands at m_y.
    const double dy = m_y - offset;
    auto inRange = [&](double top, double bottom) {
        if (top < from - Epsilon || top >= to)
            return false;
        return bottom <= to || (takeOverlapping && top <= overlapTopLimit);
    };
    for (int i = 0; i < out.texts.size(); ++i) {
        const PageText& t = out.texts[i];
        if (!inRange(t.rect.top(), t.rect.bottom()))
            continue;
        PageText placed = t;
        // Band items are measured from the left margin, so the margin is added here.
        placed.rect.translate(m_report.margins.left, dy);
        // A counter records the page index and the index its text is about to take on that page.
        for (const BandOutput::Counter& c : out.counters)
            if (c.textIndex == i)
                m_counters.append(
                    PlacedCounter{int(m_model.pages.size()) - 1, int(m_page->texts.size()), c.kind, c.prefix});
        m_page->texts.append(placed);
    }
    for (const PageLine& l : out.lines) {
        if (!inRange(std::min(l.from.y(), l.to.y()), std::max(l.from.y(), l.to.y())))
            continue;
        const QPointF shift(m_report.margins.left, dy);
        m_page->lines.append(PageLine{l.from + shift, l.to + shift, l.widthMm});
    }
    for (const PageBox& b : out.boxes) {
        if (!inRange(b.rect.top(), b.rect.bottom()))
            continue;
        m_page->boxes.append(PageBox{b.rect.translated(m_report.margins.left, dy), b.widthMm});
    }
    for (const PageImage& i : out.images) {
        if (!inRange(i.rect.top(), i.rect.bottom()))
            continue;
        m_page->images.append(PageImage{i.rect.translated(m_report.margins.left, dy), i.image});
    }
}

void ReportLayouter::resolveCounters()
{
    const int count = int(m_model.pages.size());
    for (const PlacedCounter& c : m_counters) {
        QString value;
        switch (c.kind) {
        case SysDataKind::PageNumber:
            // Page indices start at 0 and print from 1; with 3 pages, PageNumberOfCount on the
            // second page reads prefix plus "2 / 3".
            value = QString::number(c.page + 1);
            break;
        case SysDataKind::PageCount:
            value = QString::number(count);
            break;
        case SysDataKind::PageNumberOfCount:
            value = QStringLiteral("%1 / %2").arg(c.page + 1).arg(count);
            break;
        }
        PageText& counter = m_model.pages[c.page].texts[c.textIndex];
        counter.text = c.prefix + value;
        // A width of -1 makes drawing measure the replaced text again.
        counter.widthMm = -1;
    }
}
