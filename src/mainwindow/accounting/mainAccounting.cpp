#include "mainwindow/accounting/mainAccounting.h"

#include "core/common/FunkcLists.h"
#include "core/common/Funkc_file.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/data/datamodRules.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/ShortDateFormat.h"
#include "core/options/UserSettings.h"
#include "core/print/repBlanka.h"
#include "core/print/repfunkc.h"
#include "mainwindow/accounting/AccountingBill.h"
#include "mainwindow/accounting/AccountingPage.h"
#include "mainwindow/accounting/InsuranceReport.h"
#include "mainwindow/accounting/repAccInsurance.h"
#include "mainwindow/accounting/repInsurance.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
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
const QString ExportFilter = QStringLiteral("Excel faili (*.xls)|*.xls|CSV faili (*.csv)|*.csv");
const QString ExportExtension = QStringLiteral("xls");
const QString NotWritten = QStringLiteral("Nevar ierakstīt failu \"%1\".\n%2");
} // namespace AccountingTexts

TAccountingCommands::TAccountingCommands(TfmMain* window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("AccountingCommands"));
    const TAccountingPage& page = *window->RecordPage<TAccountingPage>();
    const std::pair<QAbstractButton*, void (TAccountingCommands::*)()> commands[] = {
        {page.Bill(), &TAccountingCommands::btPrintBillClick},
        {page.InsuranceReport(), &TAccountingCommands::btInsuranceReportClick},
        {page.InsuranceCoupon(), &TAccountingCommands::btInsuranceTalonsClick},
    };
    for (const auto& [button, handler] : commands)
        connect(button, &QAbstractButton::clicked, this,
            [this, run = handler] { RunGuarded([&] { (this->*run)(); }); });
}

bool TAccountingCommands::HasCurrentPayment() const
{
    const TOEDataSet* payments = DM1 ? DM1->setAccounting : nullptr;
    return payments && payments->Active() && (!payments->IsEmpty() || payments->State() == dsInsert);
}

QString TAccountingCommands::PaymentText(const char* field) const
{
    return DM1->setAccounting->FieldByName(QLatin1String(field))->AsString();
}

void TAccountingCommands::btPrintBillClick()
{
    if (m_window->ActivePageTag() != AccountingPageTag || !HasCurrentPayment())
        return;
    const QString path = QDir(PluginsFolder()).filePath(AccountingBillTexts::LayoutFile);
    if (!QFileInfo::exists(path)) {
        AppMessageBox::error(AccountingBillTexts::Missing, m_window);
        return;
    }
    const LayoutIni layout(path);
    const PrintSettings settings = CurrentPrintSettings();
    const QString paid = CurrencyText(MoneyCents(DM1->setAccounting->FieldByName(QStringLiteral("Paid"))->Value()));
    const TBillValues values{settings.practiceName, settings.practiceAddress, settings.doctorSocsec, PatientFullName(),
        PatientAddressLine(), CurrentPatientFieldText("Socsec"), PaymentText("Service"), paid, QDate::currentDate()};
    const TBillPlacement placement{UserSettings().PrescriptionTop(), UserSettings().PrescriptionLeft()};
    TqrBlanka form;
    form.owner = m_window;
    ApplyPrintFontSize(&form);
    FillBill(form, layout, placement, values);
    PrintOrPreview(true, &form);
}

void TAccountingCommands::btInsuranceReportClick()
{
    namespace T = AccountingTexts;
    if (!DM1)
        return;
    TfmDateFromTo period(TfmDateFromTo::WithService, m_window);
    period.lbService->setText(T::InsurerCaption);
    period.cbService->addItems(
        FrequentValues(DM1->Hdbc1, QStringLiteral("accounting"), QStringLiteral("Source"), 0, 0));
    if (period.exec() != QDialog::Accepted)
        return;
    const QString insurer = period.ServiceText();
    const QList<TInsurancePayment> payments = insurer.trimmed().isEmpty()
        ? QList<TInsurancePayment>()
        : ReadInsurancePayments(DM1->Hdbc1, insurer, period.DateFrom(), period.DateTo());
    if (payments.isEmpty()) {
        AppMessageBox::error(T::NothingFound, m_window);
        return;
    }
    const PrintSettings settings = CurrentPrintSettings();
    const TInsuranceReportTitle title{insurer, InsuranceInstitutionLine(settings.practiceCode, settings.practiceName),
        InsurancePeriodText(period.DateFrom(), period.DateTo())};
    if (AppMessageBox::askYesNo(T::AskElectronic, m_window)) {
        QString file;
        if (!ChooseSaveFile(m_window, file, T::ExportFilter, T::ExportExtension))
            return;
        QString error;
        if (!InsuranceReportExport(file, title, payments, ShortDateFormat(), &error))
            AppMessageBox::error(T::NotWritten.arg(QDir::toNativeSeparators(file), error), m_window);
        return;
    }
    TqrAccInsurance form(title, payments, ShortDateFormat());
    form.owner = m_window;
    PrintOrPreview(true, &form);
}

void TAccountingCommands::btInsuranceTalonsClick()
{
    if (!HasCurrentPayment())
        return;
    TOEDataSet* payment = DM1->setAccounting;
    const QDate day = SqlDialect::ParseDateTime(payment->FieldByName(QStringLiteral("Dat"))->Value()).date();
    // The diagnosis of the patient's last check-up of the payment's day.
    QString diagnosis;
    const QList<QVariantList> checkups = Sql::Rows(DM1->Hdbc1,
        QStringLiteral("SELECT Diagnosis, Diagcode FROM checkup WHERE Pacid = :pacid"
                       " AND Dat >= :day AND Dat < :next ORDER BY Checkid DESC LIMIT 1"),
        {{QStringLiteral("pacid"), m_window->CurrentPatientKey()},
            {QStringLiteral("day"), day.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("next"), day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))}});
    if (day.isValid() && !checkups.isEmpty())
        diagnosis
            = checkups.first().value(0).toString() + QStringLiteral(" (") + checkups.first().value(1).toString() + u')';

    const PrintSettings settings = CurrentPrintSettings();
    const TInsuranceCouponValues values{PaymentText("Source"), day, settings.practiceName,
        settings.doctorFirst + u' ' + settings.doctorLast, PatientFullName(), CurrentPatientFieldText("Socsec"),
        PaymentText("Insurance_nr"), PaymentText("Manip"), PaymentText("Manip_code"),
        CurrencyText(MoneyCents(payment->FieldByName(QStringLiteral("Charge"))->Value())), diagnosis};
    TqrInsurance form;
    form.owner = m_window;
    ApplyPrintFontSize(&form);
    FillInsuranceCoupon(form, values);
    PrintOrPreview(true, &form);
}
