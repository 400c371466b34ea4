/*
 * Owns the report's bands, links child bands into chains and hands rendering to ReportLayouter.
 */
#include "platform/report/QrReport.h"

#include "platform/report/ReportLayouter.h"

QrReport::QrReport() = default;
QrReport::~QrReport() = default;

QrBand* QrReport::addBand(BandType type, double heightMm)
{
    m_bands.push_back(std::make_unique<QrBand>(this, type, heightMm));
    return m_bands.back().get();
}

QrBand* QrReport::addChildBand(QrBand* parent, double heightMm)
{
    QrBand* child = addBand(BandType::Child, heightMm);
    // A parent that already has children gets the new band at the end of its chain, so children
    // print in the order they were added.
    QrBand* last = parent;
    while (last->m_child)
        last = last->m_child;
    last->m_child = child;
    return child;
}

QrBand* QrReport::band(const QString& name) const
{
    for (const auto& b : m_bands)
        if (b->name == name)
            return b.get();
    return nullptr;
}

PageModel QrReport::render()
{
    return ReportLayouter(*this).run();
}

void QrReport::useFooterIfNone(const QString& footer)
{
    // A report that has its own footer text, or prints no footer line, stays unchanged.
    if (printsFooterLine && footerText.isEmpty())
        footerText = footer;
}
