#include "platform/report/QrCompositeReport.h"

PageModel QrCompositeReport::render()
{
    PageModel model;
    for (QrRenderable* report : reports)
        if (report)
            model.append(report->render());
    return model;
}

void QrCompositeReport::useFooterIfNone(const QString& footer)
{
    for (QrRenderable* report : reports)
        if (report)
            report->useFooterIfNone(footer);
}
