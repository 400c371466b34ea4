#pragma once

#include "platform/report/QrRenderable.h"

#include <QList>

class QrReport;

// Several reports printed as one job. Each starts on a new page with its own
// paper and page numbers; when they run on, each report form goes on where
// the one before it ended, on that page (the forms then share one paper).
// The reports stay the caller's.
class QrCompositeReport : public QrRenderable {
public:
    QList<QrRenderable*> reports;
    bool runOn = false;

    PageModel render() override;
    void useFooterIfNone(const QString& footer) override;

private:
    PageModel renderRunningOn();
};
