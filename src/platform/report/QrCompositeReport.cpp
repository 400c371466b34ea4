/*
 * Renders several reports into one page model. By default each report adds its own pages. With
 * runOn, the growing model and the vertical position pass from one QrReport form to the next, so
 * each form goes on where the one before it ended. Null entries are skipped in both modes.
 */
#include "platform/report/QrCompositeReport.h"

#include "platform/report/QrReport.h"

PageModel QrCompositeReport::render()
{
    if (runOn)
        return renderRunningOn();
    PageModel model;
    for (QrRenderable* report : reports)
        if (report)
            model.append(report->render());
    return model;
}

PageModel QrCompositeReport::renderRunningOn()
{
    QList<QrRenderable*> present;
    for (QrRenderable* report : reports)
        if (report)
            present.append(report);
    PageModel model;
    double y = 0;
    for (qsizetype i = 0; i < present.size(); ++i) {
        // A renderable that is not a form cannot go on from a page: its pages are appended, and
        // the next form starts at the top.
        auto* form = dynamic_cast<QrReport*>(present[i]);
        if (!form) {
            model.append(present[i]->render());
            y = 0;
            continue;
        }
        // A page is finished (its footer printed) by the form that leaves it.
        const bool formFollows = i + 1 < present.size() && dynamic_cast<QrReport*>(present[i + 1]);
        // The form gets the pages so far, and its render result replaces model. formFollows tells
        // it that another form takes over the page. RunOn is reset afterwards so that a later
        // render of the form starts afresh.
        form->runOn = QrReport::RunOn{std::move(model), y, formFollows};
        model = form->render();
        form->runOn.reset();
        y = form->endY();
    }
    return model;
}

void QrCompositeReport::useFooterIfNone(const QString& footer)
{
    // Each non-null report is asked in turn.
    for (QrRenderable* report : reports)
        if (report)
            report->useFooterIfNone(footer);
}
