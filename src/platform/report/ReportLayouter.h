/*
 * Declares the layouter, whose fields hold the state of one layout; run appends to m_model without
 * clearing it, and QrReport::render builds a new layouter each time.
 */
#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/QrPrintable.h"

#include <limits>

class QrBand;
class QrReport;

// Puts a report's bands onto pages (see QrReport for the order).
class ReportLayouter {
public:
    explicit ReportLayouter(QrReport& report);

    PageModel run();

private:
    // A counter placed on a page: the page index from 0 and the index of its text in that page's
    // texts, used by resolveCounters.
    struct PlacedCounter {
        int page;
        int textIndex;
        SysDataKind kind;
        QString prefix;
    };

    void startPage();
    // Goes on on the last page of what other reports laid out.
    void runOnFrom(PageModel&& before, double y);
    void finishPage();
    void printBody(QrBand* band);
    void printWithChild(QrBand* band, const QString& item = QString());
    void placeBand(QrBand* band, const QString& item = QString());
    void place(const BandOutput& out);
    // By default, when takeOverlapping is set, any item starting in range may overhang the foot.
    void put(const BandOutput& out, double offset, double from, double to, bool takeOverlapping,
        double overlapTopLimit = std::numeric_limits<double>::infinity());
    double bottomLimit() const;
    bool printsFooter() const;
    // This can be negative when headers alone pass the limit.
    double spaceLeft() const { return bottomLimit() - m_y; }
    QrBand* firstBand(int type) const;
    void resolveCounters();

    QrReport& m_report;
    PageModel m_model;
    // Points into m_model.pages and is set again whenever a page is added or the model is
    // replaced.
    Page* m_page = nullptr;
    double m_y = 0;
    // True while nothing but headers stands on the current page.
    bool m_pageFresh = true;
    // Measured once in run; bottomLimit reserves it on every page.
    double m_footerBandHeight = 0;
    QList<PlacedCounter> m_counters;
};
