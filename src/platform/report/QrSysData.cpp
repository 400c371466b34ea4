/*
 * Lays a counter out as a label and records which text the layouter must later overwrite with the
 * page value.
 */
#include "platform/report/QrSysData.h"

QrSysData::QrSysData(QrBand* band, SysDataKind kind)
    : QrLabel(band)
    , kind(kind)
{
}

void QrSysData::layout(BandOutput& out) const
{
    if (!enabled)
        return;
    const int before = int(out.texts.size());
    QrLabel::layout(out);
    // A label that drew nothing records no counter; before is the index its new text took.
    if (out.texts.size() > before)
        out.counters.append(BandOutput::Counter{before, kind, prefix});
}
