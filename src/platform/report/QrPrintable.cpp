/*
 * Links a printable to its band, which adopts it on construction, and keeps the bookkeeping of a
 * band's output. Rows are stored as pairs of top and ascent. noteRow merges tops that lie within
 * SameRowMm of each other, and baselineShift reads them back. withSameRows lets a piece laid out
 * on its own share those rows, and append then moves the piece's items down and re-bases its
 * counters.
 */
#include "platform/report/QrPrintable.h"

#include "platform/report/QrBand.h"

#include <algorithm>

QrPrintable::QrPrintable(QrBand* band)
    : m_band(band)
{
    // With a null band the printable has no owner; QrShape builds such a temporary copy.
    if (m_band)
        m_band->adopt(this);
}

QrPrintable::~QrPrintable() = default;

QrReport* QrPrintable::report() const
{
    return m_band ? m_band->report() : nullptr;
}

void QrPrintable::setBounds(double left, double top, double width, double height)
{
    setLeft(left);
    setTop(top);
    setWidth(width);
    setHeight(height);
}

namespace {
// Tops closer than this belong to one row.
constexpr double SameRowMm = 0.05;
} // namespace

void BandOutput::noteRow(double top, double ascent)
{
    for (Row& row : m_rows) {
        if (qAbs(row.top - top) <= SameRowMm) {
            // Example: tops 10.00 and 10.04 join one row, and ascents 3.5 and 4.2 leave the row at
            // 4.2.
            row.ascent = std::max(row.ascent, ascent);
            return;
        }
    }
    m_rows.append(Row{top, ascent});
}

double BandOutput::baselineShift(double top, double ascent) const
{
    for (const Row& row : m_rows)
        if (qAbs(row.top - top) <= SameRowMm)
            return std::max(0.0, row.ascent - ascent);
    return 0;
}

BandOutput BandOutput::withSameRows() const
{
    BandOutput piece;
    piece.m_rows = m_rows;
    return piece;
}

void BandOutput::append(const BandOutput& piece, double dy)
{
    // Counters refer to texts by index, so each index moves up by the number of texts already
    // here.
    const int firstText = int(texts.size());
    for (PageText text : piece.texts) {
        text.rect.translate(0, dy);
        texts.append(text);
    }
    for (PageLine line : piece.lines) {
        line.from.ry() += dy;
        line.to.ry() += dy;
        lines.append(line);
    }
    for (PageBox box : piece.boxes) {
        box.rect.translate(0, dy);
        boxes.append(box);
    }
    for (PageImage image : piece.images) {
        image.rect.translate(0, dy);
        images.append(image);
    }
    for (Counter counter : piece.counters) {
        counter.textIndex += firstText;
        counters.append(counter);
    }
    height = std::max(height, piece.height + dy);
}
