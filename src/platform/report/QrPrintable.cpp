#include "platform/report/QrPrintable.h"

#include "platform/report/QrBand.h"

QrPrintable::QrPrintable(QrBand* band)
    : m_band(band)
{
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
