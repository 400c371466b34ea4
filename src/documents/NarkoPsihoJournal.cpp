/*
 * Prints the register-request journal for a period. OpenNarkoPsihoJournal asks for the dates.
 * PrintNarkoPsihoJournal loads the requests, joined with their patients, into the shared report
 * data set and hands that set to the journal report. The set is closed again when printing ends.
 */
#include "documents/NarkoPsihoJournal.h"

#include "core/dialogs/dialogDateFromTo.h"
#include "core/print/repfunkc.h"
#include "documents/reports/repNarkoPsihoReport.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/TOEDataSet.h"

#include <QScopeGuard>

bool PrintNarkoPsihoJournal(TOEDataSet& reportSet, const QDate& from, const QDate& to, QWidget* owner)
{
    TOEDataSet* requests = &reportSet;
    requests->Close();
    // The last day is included whatever time a request carries; a name part
    // left empty does not take the other with it.
    requests->SetSQL(QStringLiteral("SELECT ")
        + SqlDialect::BlankJoined({QStringLiteral("p.Last"), QStringLiteral("p.First")})
        + QStringLiteral(" AS PName, p.Socsec, p.Address, n.Pamatojums, n.Zinas_ir, n.Dat"
                         " FROM narkopsiho n INNER JOIN patient p ON p.Pacid = n.Pacid"
                         " WHERE n.Dat >= :datefrom AND n.Dat < :dayafter ORDER BY n.Dat, n.Narid"));
    requests->SetParam(QStringLiteral("datefrom"), from);
    // Comparing against the day after `to` includes requests at any time of day on the last day.
    requests->SetParam(QStringLiteral("dayafter"), to.addDays(1));
    requests->Open();
    // The guard closes the set on every return, after PrintOrPreview has read it.
    const auto closeRequests = qScopeGuard([requests] { requests->Close(); });

    TqrNarkoPsihoReport journal(requests);
    journal.owner = owner;
    ApplyPrintFontSize(&journal);
    journal.qrlArstIestade->setCaption(CurrentPrintSettings().practiceName);
    return PrintOrPreview(true, &journal);
}

void OpenNarkoPsihoJournal(TOEDataSet& reportSet, QWidget* owner)
{
    TfmDateFromTo period(TfmDateFromTo::DatesOnly, owner);
    if (period.exec() != QDialog::Accepted)
        return;
    PrintNarkoPsihoJournal(reportSet, period.DateFrom(), period.DateTo(), owner);
}
