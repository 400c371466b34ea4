/*
 * Runs the payments page's three printouts from its buttons: the bill and the insurance coupon of
 * the current payment, and the report to an insurer on a chosen period. The constructor connects
 * each button's click to its handler, and each click runs inside RunGuarded. The handlers read the
 * current payment through Module() and the host, fill a form from CurrentPrintSettings and the
 * current patient, and pass it to PrintOrPreview. The insurance report reads its payments and
 * builds its title through the functions of InsuranceReport.h. It then either writes those rows to
 * a file or prints them with TqrAccInsurance.
 */
#include "mainwindow/accounting/mainAccounting.h"

#include "core/common/FunkcLists.h"
#include "core/common/Funkc_file.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/data/datamodRules.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "core/errors/ApplicationErrors.h"
#include "core/errors/FailureCause.h"
#include "core/options/ShortDateFormat.h"
#include "core/options/UserSettings.h"
#include "core/print/repBlanka.h"
#include "core/print/repfunkc.h"
#include "mainwindow/accounting/AccountingBill.h"
#include "mainwindow/accounting/AccountingCommandsHost.h"
#include "mainwindow/accounting/AccountingPage.h"
#include "mainwindow/accounting/InsuranceReport.h"
#include "mainwindow/accounting/repAccInsurance.h"
#include "mainwindow/accounting/repInsurance.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"
#include "platform/report/LayoutIni.h"
#include "platform/widgets/AppMessageBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace AccountingTexts {
const QString InsurerCaption = QStringLiteral("A&pdrošinātājs");
const QString NothingFound = QStringLiteral("Nav atrasts neviens ieraksts atbilstošs dotajiem kritērijiem");
const QString AskElectronic = QStringLiteral("Vai vēlaties datus elektroniskā formā?");
// Description and pattern pairs separated by '|'. The format written is not taken from the filter:
// InsuranceReportExport chooses CSV or XLS from the ending of the chosen file name.
const QString ExportFilter = QStringLiteral("Excel faili (*.xls)|*.xls|CSV faili (*.csv)|*.csv");
const QString ExportExtension = QStringLiteral("xls");
// %1 is the chosen path with native separators and %2 is FileErrorText's reading of the error the
// export returned.
const QString NotWritten = QStringLiteral("Nevar ierakstīt failu \"%1\".\n%2");
} // namespace AccountingTexts

TAccountingCommands::TAccountingCommands(TAccountingCommandsHost& host)
    : QObject(host.DialogOwner())
    , m_host(host)
{
    setObjectName(QStringLiteral("AccountingCommands"));
    const TAccountingPage& page = host.AccountingPage();
    // Each button is paired with its handler as a member pointer, so one loop can connect all
    // three.
    const std::pair<QAbstractButton*, void (TAccountingCommands::*)()> commands[] = {
        {page.Bill(), &TAccountingCommands::btPrintBillClick},
        {page.InsuranceReport(), &TAccountingCommands::btInsuranceReportClick},
        {page.InsuranceCoupon(), &TAccountingCommands::btInsuranceTalonsClick},
    };
    // The lambda copies the handler into `run`. The binding refers into the local array, and that
    // array is gone once the constructor returns.
    for (const auto& [button, handler] : commands)
        connect(button, &QAbstractButton::clicked, this,
            [this, run = handler] { RunGuarded([&] { (this->*run)(); }); });
}

TDM1& TAccountingCommands::Module() const
{
    return m_host.Module();
}

QWidget* TAccountingCommands::Owner() const
{
    return m_host.DialogOwner();
}

// True when the accounting set is open and either has a row or is inserting one. A new payment
// being typed into an empty set therefore counts as current, while a closed set never does.
bool TAccountingCommands::HasCurrentPayment() const
{
    const TOEDataSet* payments = Module().setAccounting;
    return payments->Active() && (!payments->IsEmpty() || payments->State() == dsInsert);
}

// Reads the current row of setAccounting as text; `field` must be a Latin-1 field name of that
// set.
QString TAccountingCommands::PaymentText(const char* field) const
{
    return Module().setAccounting->FieldByName(QLatin1String(field))->AsString();
}

void TAccountingCommands::btPrintBillClick()
{
    // The bill is printed only while the accounting page is shown. The layout file must exist in
    // the plugins folder, or only an error box appears.
    if (m_host.ActivePageTag() != AccountingPageTag || !HasCurrentPayment())
        return;
    const QString path = QDir(PluginsFolder()).filePath(AccountingBillTexts::LayoutFile);
    if (!QFileInfo::exists(path)) {
        AppMessageBox::error(AccountingBillTexts::Missing, Owner());
        return;
    }
    const LayoutIni layout(path);
    const PrintSettings settings = CurrentPrintSettings();
    // Paid goes through MoneyCents, so the bill shows the same cents the page totals count.
    const QString paid = CurrencyText(MoneyCents(Module().setAccounting->FieldByName(QStringLiteral("Paid"))->Value()));
    const PatientFieldReader patient = CurrentPatientOf(*Module().setPatient);
    const TBillValues values{settings.practiceName, settings.practiceAddress, settings.doctorSocsec,
        PatientFullName(patient), PatientAddressLine(patient), PatientFieldText(patient, "Socsec"),
        PaymentText("Service"), paid, QDate::currentDate()};
    // The bill is shifted by the user's prescription position settings.
    const TBillPlacement placement{UserSettings().PrescriptionTop(), UserSettings().PrescriptionLeft()};
    TqrBlanka form;
    form.owner = Owner();
    ApplyPrintFontSize(&form);
    FillBill(form, layout, placement, values);
    PrintOrPreview(true, &form);
}

void TAccountingCommands::btInsuranceReportClick()
{
    namespace T = AccountingTexts;
    TfmDateFromTo period(TfmDateFromTo::WithService, Owner());
    period.lbService->setText(T::InsurerCaption);
    period.cbService->addItems(
        FrequentValues(Module().Hdbc1, QStringLiteral("accounting"), QStringLiteral("Source"), 0, 0));
    // The insurer list offers the values most used in accounting.Source, but any typed text is
    // taken.
    if (period.exec() != QDialog::Accepted)
        return;
    const QString insurer = period.ServiceText();
    // A blank or all-space insurer skips the query, so it ends in the same "nothing found" message
    // as a period with no payments.
    const QList<TInsurancePayment> payments = insurer.trimmed().isEmpty()
        ? QList<TInsurancePayment>()
        : ReadInsurancePayments(Module().Hdbc1, insurer, period.DateFrom(), period.DateTo());
    if (payments.isEmpty()) {
        AppMessageBox::error(T::NothingFound, Owner());
        return;
    }
    const PrintSettings settings = CurrentPrintSettings();
    const TInsuranceReportTitle title{insurer, InsuranceInstitutionLine(settings.practiceCode, settings.practiceName),
        InsurancePeriodText(period.DateFrom(), period.DateTo())};
    // Yes writes a file and ends there, and cancelling the save dialog ends with neither file nor
    // print. No prints the report.
    if (AppMessageBox::askYesNo(T::AskElectronic, Owner())) {
        QString file;
        if (!ChooseSaveFile(Owner(), file, T::ExportFilter, T::ExportExtension))
            return;
        QString error;
        // On failure the export leaves no file, and its reason becomes the second line of the
        // message.
        if (!InsuranceReportExport(file, title, payments, ShortDateFormat(), &error))
            AppMessageBox::error(T::NotWritten.arg(QDir::toNativeSeparators(file), FileErrorText(error)), Owner());
        return;
    }
    // The printout gets the same title, payments and date format as the file would, so both show
    // the same rows and total.
    TqrAccInsurance form(title, payments, ShortDateFormat());
    form.owner = Owner();
    PrintOrPreview(true, &form);
}

void TAccountingCommands::btInsuranceTalonsClick()
{
    // Unlike the bill, the coupon does not check which page is shown, only that there is a current
    // payment.
    if (!HasCurrentPayment())
        return;
    TOEDataSet* payment = Module().setAccounting;
    // Only the day of the payment's Dat is kept, both for the coupon and for the check-up lookup.
    const QDate day = SqlDialect::ParseDateTime(payment->FieldByName(QStringLiteral("Dat"))->Value()).date();
    // The diagnosis of the patient's last check-up of the payment's day.
    QString diagnosis;
    // The day is matched as the half-open range from day to next day, so check-ups with a time of
    // day still fall in it. Ordering by Checkid descending with LIMIT 1 takes the last one entered
    // that day.
    const QList<QVariantList> checkups = Sql::Rows(Module().Hdbc1,
        QStringLiteral("SELECT Diagnosis, Diagcode FROM checkup WHERE Pacid = :pacid"
                       " AND Dat >= :day AND Dat < :next ORDER BY Checkid DESC LIMIT 1"),
        {{QStringLiteral("pacid"), m_host.CurrentPatientKey()},
            {QStringLiteral("day"), day.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("next"), day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))}});
    // With an invalid day or no matching check-up the diagnosis stays empty; otherwise it reads
    // "Diagnosis (Diagcode)".
    if (day.isValid() && !checkups.isEmpty())
        diagnosis
            = checkups.first().value(0).toString() + QStringLiteral(" (") + checkups.first().value(1).toString() + u')';

    const PrintSettings settings = CurrentPrintSettings();
    const PatientFieldReader patient = CurrentPatientOf(*Module().setPatient);
    const TInsuranceCouponValues values{PaymentText("Source"), day, settings.practiceName,
        settings.doctorFirst + u' ' + settings.doctorLast, PatientFullName(patient),
        PatientFieldText(patient, "Socsec"), PaymentText("Insurance_nr"), PaymentText("Manip"),
        PaymentText("Manip_code"), CurrencyText(MoneyCents(payment->FieldByName(QStringLiteral("Charge"))->Value())),
        diagnosis};
    TqrInsurance form;
    form.owner = Owner();
    ApplyPrintFontSize(&form);
    FillInsuranceCoupon(form, values);
    PrintOrPreview(true, &form);
}
