#include "platform/report/QrBand.h"

#include <algorithm>

QrBand::QrBand(QrReport* report, BandType type, double heightMm)
    : height(heightMm)
    , m_report(report)
    , m_type(type)
{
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
    m_currentItem = item;
    if (!enabled)
        return false;
    if (beforePrint && !beforePrint(*this))
        return false;
    out = BandOutput{};
    out.height = height;
    for (const QrPrintable* p : m_printables)
        if (p->enabled)
            if (const double ascent = p->firstLineAscent(); ascent > 0)
                out.noteRow(p->top(), ascent);
    for (const QrPrintable* p : m_printables)
        p->layout(out);
    out.height = std::max(out.height, height);
    return true;
}
