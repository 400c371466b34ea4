#include "platform/report/QrMemo.h"

QrMemo::QrMemo(QrBand* band)
    : QrLabel(band)
{
    setWordWrap(true);
    autoStretch = true;
}
