/*
 * Lays a band's printables out into a BandOutput for one print. print first asks beforePrint, then
 * notes each enabled printable's first-line ascent for its row. It then lays the printables out
 * either in band order, or, with shiftBelowGrowth, row by row, each row pushed down by growth
 * above it. Shapes that fill the band height come last, against the final height. The band deletes
 * its printables when destroyed.
 */
#include "platform/report/QrBand.h"

#include "platform/report/QrShape.h"

#include <algorithm>

namespace {

// Tops closer than this stand on one row.
constexpr double BandRowMm = 0.05;
// Neighbours of one row closer than this read as one line of the form (a
// caption and its value) and move together; a wider gap parts two columns.
constexpr double RowLinkGapMm = 5;

const QrShape* bandFilling(const QrPrintable* p)
{
    const auto* shape = dynamic_cast<const QrShape*>(p);
    // Null for non-shapes and for shapes without fillsBandHeight.
    return shape && shape->fillsBandHeight ? shape : nullptr;
}

bool sideBySide(double leftA, double rightA, double leftB, double rightB)
{
    // Spans must overlap by more than 0.05 mm. Example: A from 0 to 10 and B from 10 to 20 give 10
    // < 9.95, which is false, so they are not side by side.
    return leftA < rightB - BandRowMm && leftB < rightA - BandRowMm;
}

// What a laid-out printable leaves for the rows below it.
struct PlacedPrintable {
    double left;
    double right;
    double designBottom;
    // Where it ends by design, before any growth.
    double push; // how far what stands below it moves: its own shift and growth
    // Its push reaches everything below it, whatever the column.
    bool wholeWidth;
};

} // namespace

QrBand::QrBand(QrReport* report, BandType type, double heightMm)
    : height(heightMm)
    , m_report(report)
    , m_type(type)
{
    // One empty item makes a strings band print once even when no items are set.
    if (type == BandType::Strings)
        items = QStringList{QString()};
}

QrBand::~QrBand()
{
    for (QrPrintable* p : m_printables)
        delete p;
}

bool QrBand::print(BandOutput& out, const QString& item)
{
    // The item is stored before the checks, so beforePrint sees the item being printed.
    m_currentItem = item;
    if (!enabled)
        return false;
    if (beforePrint && !beforePrint(*this))
        return false;
    // The output is cleared only after both checks, so a skipped print leaves out as it was.
    out = BandOutput{};
    out.height = height;
    for (const QrPrintable* p : m_printables)
        if (p->enabled)
            if (const double ascent = p->firstLineAscent(); ascent > 0)
                out.noteRow(p->top(), ascent);
    double shifted = 0;
    if (shiftBelowGrowth) {
        shifted = layoutPushingDown(out);
    } else {
        for (const QrPrintable* p : m_printables)
            if (!bandFilling(p))
                p->layout(out);
    }
    // The height never falls below the design height plus the deepest shift.
    out.height = std::max(out.height, height + shifted);
    for (const QrPrintable* p : m_printables)
        if (const QrShape* shape = bandFilling(p))
            shape->layoutToBandBottom(out, out.height);
    return true;
}

double QrBand::layoutPushingDown(BandOutput& out) const
{
    std::vector<const QrPrintable*> order;
    for (const QrPrintable* p : m_printables)
        if (p->enabled && !bandFilling(p))
            order.push_back(p);
    // Tops within 0.05 mm compare equal and keep band order, which keeps each row's members
    // together.
    std::stable_sort(order.begin(), order.end(),
        [](const QrPrintable* a, const QrPrintable* b) { return a->top() < b->top() - BandRowMm; });
    QList<PlacedPrintable> placed;
    double deepest = 0;
    for (size_t first = 0; first < order.size();) {
        size_t end = first;
        // A row is the run of printables whose tops lie within 0.05 mm of the first one's top.
        while (end < order.size() && qAbs(order[end]->top() - order[first]->top()) <= BandRowMm)
            ++end;
        // The row, left to right, each with how far what grew above it pushes it.
        std::vector<const QrPrintable*> row(order.begin() + qsizetype(first), order.begin() + qsizetype(end));
        std::sort(row.begin(), row.end(),
            [](const QrPrintable* a, const QrPrintable* b) { return a->left() < b->left(); });
        std::vector<double> shift(row.size(), 0.0);
        for (size_t k = 0; k < row.size(); ++k) {
            const QrPrintable* p = row[k];
            // A placed printable pushes p only if its design bottom is at or above p's top and it
            // shares p's columns or moves the whole width. The largest such push wins. Example: a
            // memo designed to end at 20 that grew 6 mm pushes a label with top 22 below it by 6.
            for (const PlacedPrintable& q : placed)
                if (q.designBottom <= p->top() + BandRowMm
                    && (q.wholeWidth
                        || sideBySide(q.left, q.right, p->left(), p->left() + std::max(p->width(), BandRowMm))))
                    shift[k] = std::max(shift[k], q.push);
        }
        // Neighbours move together, so that a caption stays beside its value.
        for (size_t k = 0; k < row.size();) {
            size_t last = k;
            double right = row[k]->left() + row[k]->width();
            double most = shift[k];
            // A group grows while the next left edge is within 5 mm of the group's right edge.
            // Example: a caption from 0 to 20 links a value at 23, since 23 <= 25, and a text at
            // 40 starts a new group. The whole group takes its largest shift.
            while (last + 1 < row.size() && row[last + 1]->left() <= right + RowLinkGapMm) {
                ++last;
                right = std::max(right, row[last]->left() + row[last]->width());
                most = std::max(most, shift[last]);
            }
            for (size_t m = k; m <= last; ++m)
                shift[m] = most;
            k = last + 1;
        }
        for (size_t k = 0; k < row.size(); ++k) {
            const QrPrintable* p = row[k];
            // Each printable is laid out alone, sharing the rows' ascents, and then appended moved
            // down by its shift.
            BandOutput piece = out.withSameRows();
            p->layout(piece);
            out.append(piece, shift[k]);
            const double designBottom = p->top() + p->designHeight();
            // Example: top 10, design height 10, piece height 26 gives growth 6, so what stands
            // below is pushed by shift + 6.
            const double growth = std::max(0.0, piece.height - designBottom);
            placed.append(PlacedPrintable{p->left(), p->left() + std::max(p->width(), BandRowMm), designBottom,
                shift[k] + growth, p->growthMovesWholeWidth});
            // The result is the largest shift that was applied.
            deepest = std::max(deepest, shift[k]);
        }
        first = end;
    }
    return deepest;
}
