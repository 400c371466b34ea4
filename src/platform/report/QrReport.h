#pragma once

#include "platform/report/QrBand.h"
#include "platform/report/QrRenderable.h"
#include "platform/report/ReportTypes.h"

#include <memory>
#include <optional>
#include <vector>

class ReportRows;

// A report form: paper, margins and base font, and its bands in design
// order. Rendering lays the bands out page by page: page header (and the
// title on the first page) and column header at the top, the body bands in
// their order (details once per row, strings bands once per item, each
// followed by its child), the summary at the end, the page footer band at
// the bottom of each page and under it the one-line footer text. A band that
// does not fit on the rest of a page moves to the next; one taller than a
// whole page is split between its lines.
class QrReport : public QrRenderable {
public:
    QrReport();
    ~QrReport() override;

    PaperSize paper = PaperSize::A4;
    PaperOrientation orientation = PaperOrientation::Portrait;
    ReportMargins margins;
    ReportFont font;

    // The one small line at the foot of every page; nothing when empty.
    QString footerText;
    // Off for a form printed onto an official pre-printed blank: the blank
    // takes only the values, no footer line either.
    bool printsFooterLine = true;
    ReportFont footerFont{QStringLiteral("Arial"), 7};

    // The rows of detail bands that have none of their own.
    ReportRows* rows = nullptr;

    QrBand* addBand(BandType type, double heightMm);
    // A band printed right after the parent each time the parent prints.
    QrBand* addChildBand(QrBand* parent, double heightMm);
    const std::vector<std::unique_ptr<QrBand>>& bands() const { return m_bands; }
    QrBand* band(const QString& name) const;

    // The first printable of that name on any band.
    template <class T>
    T* find(const QString& printableName) const
    {
        for (const auto& b : m_bands)
            if (T* t = b->find<T>(printableName))
                return t;
        return nullptr;
    }

    QSizeF pageSizeMm() const { return paperSizeMm(paper, orientation); }
    // The printable width between the left and right margins.
    double contentWidthMm() const { return pageSizeMm().width() - margins.left - margins.right; }

    PageModel render() override;
    void useFooterIfNone(const QString& footer) override;

    // A composite whose reports run on from one another lays this report
    // out after the pages before it, from `y` (millimetres from the paper's
    // top) on their last page. With `leaveLastPageOpen` the report's last
    // page gets no footer yet: the next report goes on on it and finishes it.
    struct RunOn {
        PageModel before;
        double y = 0;
        bool leaveLastPageOpen = false;
    };
    std::optional<RunOn> runOn;
    // Where the last band of the latest layout ended on its last page.
    double endY() const { return m_endY; }
    // The page being laid out while the report renders (from 1, counting
    // the pages a composite laid out before it).
    int pageNumber() const { return m_pageNumber; }

private:
    friend class ReportLayouter;
    std::vector<std::unique_ptr<QrBand>> m_bands;
    double m_endY = 0;
    int m_pageNumber = 0;
};
