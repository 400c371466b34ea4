/*
 * Builds and drives the payments page: a grid of the patient's accounting rows, a panel of editors
 * for the current row, a totals box and three print commands. BuildControls creates the widgets
 * from the specification tables and keeps pointers to those it fills later. Bind connects the data
 * module's signals. On each switch to a bound page, Prepare recounts the totals and refills the
 * combo boxes' suggestions from the database and from the patient's insurances. Totals are counted
 * here in cents, stored in the data module, and shown through its paymentTotalsChanged signal.
 */
#include "mainwindow/accounting/AccountingPage.h"

#include "core/common/FunkcLists.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/editing/SuggestionCache.h"
#include "mainwindow/pages/RecordPageHost.h"
#include "platform/widgets/NamedChild.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace AccountingPageTexts {
const QString Group = QStringLiteral(" Samaksa ");
const QString Totals = QStringLiteral(" Kopā ");
const QString TotalCaptions[]
    = {QStringLiteral("Aprēķināts:"), QStringLiteral("Samaksāts:"), QStringLiteral("Bilance:")};
// The totals' labels, beside their captions.
const char* const TotalLabels[] = {"lbChargeS", "lbPaidS", "lbBalanceS"};
// This is how many of the most frequent services the service box offers.
constexpr int ServiceCount = 30;

// Each entry gives the field, the column title and the width.
const TColumnSpec Columns[] = {
    {"Accnr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Service", "Pakalpojums", 160},
    {"Manip", "Manipulācija", 160},
    {"Manip_code", "Manip. kods", 75},
    {"Charge", "Cena", 70},
    {"Paid", "Samaksāts", 75},
    {"Bilance", "Bilance", 70},
    {"Source", "Maksātājs", 130},
    {"Insurance_nr", "Polises Nr.", 120},
};

// The payer comes first: a new payment starts there.
const TEditorSpec Editors[] = {
    {"cbSource", "Source", "Ma&ksātājs", TEditorKind::Suggest, 0, 0},
    {"cbInsuranceNr", "Insurance_nr", "&Polises Nr.", TEditorKind::Suggest, 0, 1},
    {"edAccDate", "Dat", "&Datums", TEditorKind::DateShort, 1, 0},
    {"cbService", "Service", "Pa&kalpojums", TEditorKind::Suggest, 1, 1},
    {"dbcbAccManip", "Manip", "&Manipulācija", TEditorKind::Suggest, 2, 0},
    {"dbcbAccManipCode", "Manip_code", "Manip. k&ods", TEditorKind::Suggest, 2, 1},
    {"DBEditCharge", "Charge", "&Cena", TEditorKind::Money, 3, 0},
    {"DBEditPaid", "Paid", "&Samaksāts", TEditorKind::Money, 3, 1},
};
} // namespace AccountingPageTexts

TAccountingPage::TAccountingPage(TRecordPageHost& host)
    : TRecordPage(PageTag, host)
{
}

void TAccountingPage::BuildControls()
{
    namespace T = AccountingPageTexts;
    Grid()->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel("gbAccount", T::Group, "dsAccounting", T::Editors);
    QWidget* group = panel.Group;
    m_group = group;
    // The widgets are looked up by object name in the panel MakeRecordPanel built, so these names
    // must match the Editors table.
    m_payer = NamedChild<QComboBox>(group, "cbSource");
    m_policy = NamedChild<QComboBox>(group, "cbInsuranceNr");
    m_service = NamedChild<QComboBox>(group, "cbService");
    m_manipulation = NamedChild<QComboBox>(group, "dbcbAccManip");
    m_manipulationCode = NamedChild<QComboBox>(group, "dbcbAccManipCode");
    m_date = NamedChild<QWidget>(group, "edAccDate");
    // Row 4 takes the stretch, so spare height gathers below the rows above it.
    panel.Editors->setRowStretch(4, 1);
    auto* totals = new QGroupBox(T::Totals, group);
    auto* totalsGrid = new QGridLayout(totals);
    // Each totals row pairs a caption with a right-aligned value label named from TotalLabels.
    // m_totals keeps them in the order charge, paid, balance, which ShowTotals relies on.
    for (int i = 0; i < 3; ++i) {
        totalsGrid->addWidget(new QLabel(T::TotalCaptions[i], totals), i, 0);
        auto* value = new QLabel(totals);
        value->setObjectName(QString::fromLatin1(T::TotalLabels[i]));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totalsGrid->addWidget(value, i, 1);
        m_totals[size_t(i)] = value;
    }
    panel.Side->addWidget(totals);
    m_bill = MakeCommand(group, "btPrintBill", "Rēķi&ns", "Drukāt rēķinu");
    m_insuranceReport = MakeCommand(group, "btInsuranceReport", "Ap&drošināšanas atskaite", "Atskaite apdrošinātājam");
    m_insuranceCoupon
        = MakeCommand(group, "btInsuranceTalons", "Apdrošināšanas &talons", "Drukāt apdrošināšanas talonu");
    // The commands stack on the side panel below the totals box.
    for (TPageCommand* command : {m_bill, m_insuranceReport, m_insuranceCoupon})
        panel.Side->addWidget(command);
    FinishRecordPanel(panel);
}

void TAccountingPage::Prepare(bool switched)
{
    // Only a real switch to a bound page reloads; any other call leaves the page as it was.
    if (!switched || !IsBound())
        return;
    ReadTotals();
    OfferSuggestions();
    OfferInsurances();
    for (TPageCommand* command : {m_bill, m_insuranceReport, m_insuranceCoupon})
        EnableCommand(command);
}

void TAccountingPage::Bind(TDM1& module)
{
    TRecordPage::Bind(module);
    TOEDataSet* payments = module.setAccounting;
    // The labels are rewritten whenever the data module reports new totals.
    connect(&module, &TDM1::paymentTotalsChanged, this, &TAccountingPage::ShowTotals);
    connect(&module, &TDM1::recordDateEnabled, this, [this, payments](TOEDataSet* set, bool on) {
        // The module's signals cover every data set, so each handler acts only for the payments
        // set.
        if (set == payments)
            m_date->setEnabled(on);
    });
    connect(&module, &TDM1::newRecordStarted, this, [this, payments](TOEDataSet* set) {
        if (set == payments)
            TDM1::FocusGroupDefault(m_group, m_payer);
    });
}

void TAccountingPage::ShowTotals(const QString& charge, const QString& paid, const QString& balance)
{
    m_totals[0]->setText(charge);
    m_totals[1]->setText(paid);
    m_totals[2]->setText(balance);
}

void TAccountingPage::ReadTotals()
{
    TOEDataSet* payments = Module().setAccounting;
    const int charge = payments->FieldByName(QStringLiteral("Charge"))->Index();
    const int paid = payments->FieldByName(QStringLiteral("Paid"))->Index();
    PaymentTotals totals;
    // Every row's charge and paid amount are summed in cents. For example, rows 10,00/5,00 and
    // 2,50/2,50 total 1250 and 750 cents.
    for (int row = 0; row < payments->RowCount(); ++row) {
        totals.TotalCharge += MoneyCents(payments->ValueAt(row, charge));
        totals.TotalPaid += MoneyCents(payments->ValueAt(row, paid));
    }
    // When there are rows, the set moves to its first row and that row is reported as the current
    // entry; with no rows, no current row is reported.
    if (payments->RowCount() > 0) {
        payments->First();
        totals.RowEntered(MoneyCents(payments->ValueAt(0, charge)), MoneyCents(payments->ValueAt(0, paid)));
    }
    // The totals are stored in the module before the module shows them.
    Module().Payments = totals;
    Module().ShowPaymentTotals();
}

void TAccountingPage::OfferSuggestions()
{
    // Services are the most frequent values across the accounting table, up to 30. Manipulations
    // and their codes are the distinct values in this patient's surgery rows.
    const int pacid = Host().CurrentPatientKey();
    SetSuggestions(m_service,
        Host().Suggestions().FrequentValues(Module().Hdbc1, QStringLiteral("accounting"), QStringLiteral("Service"),
            AccountingPageTexts::ServiceCount));
    SetSuggestions(m_manipulation,
        DistinctPatientValues(Module().Hdbc1, QStringLiteral("surgery"), QStringLiteral("Sua"), pacid));
    SetSuggestions(m_manipulationCode,
        DistinctPatientValues(Module().Hdbc1, QStringLiteral("surgery"), QStringLiteral("Suacode"), pacid));
}

void TAccountingPage::OfferInsurances()
{
    // An insurance is offered while it is valid: until its date, that day
    // included.
    QStringList payers;
    QStringList policies;
    const TOEDataSet* patient = Module().setPatient;
    // Two insurances are checked, through the fields prefixed P and S. Each valid one adds its
    // company as a payer and its policy as a policy suggestion, with the insured group after a
    // comma when there is one, as in "AB123, 2".
    for (const char* prefix : {"P", "S"}) {
        const QString p = QString::fromLatin1(prefix);
        const QDate valid = patient->FieldByName(p + QStringLiteral("hlong"))->AsDate();
        // A missing or invalid date also skips that insurance.
        if (!valid.isValid() || valid < QDate::currentDate())
            continue;
        payers.append(patient->FieldByName(p + QStringLiteral("icomp"))->AsString());
        QString policy = patient->FieldByName(p + QStringLiteral("policyid"))->AsString();
        const QString insuredGroup = patient->FieldByName(p + QStringLiteral("group"))->AsString();
        if (!insuredGroup.isEmpty())
            policy += QStringLiteral(", ") + insuredGroup;
        policies.append(policy);
    }
    SetSuggestions(m_payer, payers);
    SetSuggestions(m_policy, policies);
}
