// The record pages' period and print commands: the points sum of the
// manipulations of a period and the consultant's conclusion of a check-up.
#include "mainwindow/pages/mainRecordCommands.h"

#include "core/data/datamod.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "core/options/ShortDateFormat.h"
#include "core/print/repfunkc.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/RecordCommandRules.h"
#include "mainwindow/pages/repKonsSleedz.h"
#include "platform/widgets/AppMessageBox.h"

// Asks for a date range and sums the manipulation points within it. The sum is shown with both
// dates in the short date format. Cancelling, or having no data module, shows nothing.
void TRecordPageCommands::btPunktiClick()
{
    if (!DM1)
        return;
    TfmDateFromTo period(TfmDateFromTo::DatesOnly, m_window);
    if (period.exec() != QDialog::Accepted)
        return;
    const qint64 sum = SurgeryPointsSum(DM1->Hdbc1, period.DateFrom(), period.DateTo());
    AppMessageBox::information(PointsSumMessage(period.DateFrom(), period.DateTo(), sum, ShortDateFormat()), m_window);
}

void TRecordPageCommands::btKonsSleedzClick()
{
    if (!DM1)
        return;
    const TOEDataSet* checkup = DM1->setCheckup;
    // Needs an open check-up set with a current row. An empty set counts only while a new row is
    // being inserted.
    if (!checkup->Active() || (checkup->IsEmpty() && checkup->State() != dsInsert))
        return;
    const auto field = [checkup](const char* name) { return checkup->FieldByName(QLatin1String(name))->AsString(); };
    const PrintSettings settings = CurrentPrintSettings();
    // The recommendations come from the KonsSleedz field. The consultant is the doctor's first and
    // last name from the print settings.
    const TConsultantValues values{PatientFullName(), CurrentPatientFieldText("Socsec"), PatientAddressLine(),
        field("Diagnosis"), field("Checkup"), field("KonsSleedz"), QDate::currentDate(),
        settings.doctorFirst + u' ' + settings.doctorLast, settings.doctorSocsec};
    // Printed after the printer set-up, never previewed.
    DocumentPrintFlow<TqrKonsSleedz>(true, m_window,
        [&values](TqrKonsSleedz& form) { FillConsultantConclusion(form, values); });
}
