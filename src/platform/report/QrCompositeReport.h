#pragma once

#include "platform/report/QrRenderable.h"

#include <QList>

class QrReport;

// Several reports printed as one job, each starting on a new page with its
// own paper and page numbers. The reports stay the caller's.
class QrCompositeReport : public QrRenderable {
public:
    QList<QrRenderable*> reports;

    PageModel render() override;
    void useFooterIfNone(const QString& footer) override;
};
