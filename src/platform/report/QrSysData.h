#pragma once

#include "platform/report/QrLabel.h"

// A page counter: its prefix followed by the page number, the number of
// pages, or "n / count". The numbers are filled in once the whole report
// has been laid out.
class QrSysData : public QrLabel {
public:
    QrSysData(QrBand* band, SysDataKind kind);

    SysDataKind kind;
    QString prefix;

    void layout(BandOutput& out) const override;

protected:
    // A stand-in of the right kind; the counter replaces it.
    QString printedText() const override { return prefix + QStringLiteral("0"); }
};
