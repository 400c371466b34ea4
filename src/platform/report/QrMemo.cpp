/*
 * Sets a memo up to wrap and stretch, and skips an empty memo that has no design height.
 */
#include "platform/report/QrMemo.h"

QrMemo::QrMemo(QrBand* band)
    : QrLabel(band)
{
    setWordWrap(true);
    autoStretch = true;
}

void QrMemo::layout(BandOutput& out) const
{
    if (m_height <= 0 && printedText().isEmpty())
        return;
    QrLabel::layout(out);
}
