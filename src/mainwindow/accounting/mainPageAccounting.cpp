// The payments page "Samaksa": the patient's charges and payments in
// DBGrid4, the editors of the current one in gbAccount, and the totals.
#include "mainwindow/frame/main.h"

#include "core/common/FunkcLists.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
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
// Indexed in step with TotalLabels: row i of the totals box pairs caption i with label i.
const QString TotalCaptions[]
    = {QStringLiteral("Aprēķināts:"), QStringLiteral("Samaksāts:"), QStringLiteral("Bilance:")};
// The totals' labels, beside their captions.
const std::pair<const char*, QLabel * TPageControls::*> TotalLabels[] = {{"lbChargeS", &TPageControls::lbChargeS},
    {"lbPaidS", &TPageControls::lbPaidS}, {"lbBalanceS", &TPageControls::lbBalanceS}};
// The number of frequent services offered in cbService.
constexpr int ServiceCount = 30;

// Field, heading and width of each DBGrid4 column. Accnr and Bilance are shown in the grid only
// and have no editor in Editors.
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

// Builds the page once: grid columns, the record panel made from Editors, the totals box and the
// three command buttons. It then registers the preparation to run when the page is switched to.
// The NamedChild lookups depend on MakeRecordPanel having created editors with the object names
// listed in Editors.
void TfmMain::BuildAccountingPage()
{
    namespace T = AccountingPageTexts;
    m_grids.value(AccountingPageTag)->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel(AccountingPageTag, "gbAccount", T::Group, "dsAccounting", T::Editors);
    QWidget* group = panel.Group;
    TPageControls& c = Controls;
    c.gbAccount = group;
    c.cbSource = NamedChild<QComboBox>(group, "cbSource");
    c.cbInsuranceNr = NamedChild<QComboBox>(group, "cbInsuranceNr");
    c.cbService = NamedChild<QComboBox>(group, "cbService");
    c.dbcbAccManip = NamedChild<QComboBox>(group, "dbcbAccManip");
    c.dbcbAccManipCode = NamedChild<QComboBox>(group, "dbcbAccManipCode");
    c.edAccDate = NamedChild<QWidget>(group, "edAccDate");
    // The editors use rows 0 to 3, so stretching row 4 takes the spare height and keeps the
    // editors at the top.
    panel.Editors->setRowStretch(4, 1);
    auto* totals = new QGroupBox(T::Totals, group);
    auto* totalsGrid = new QGridLayout(totals);
    // Each row is a caption and a right-aligned value label. The value label is stored into
    // Controls through the member pointer, and its object name matches that member.
    for (int i = 0; i < 3; ++i) {
        totalsGrid->addWidget(new QLabel(T::TotalCaptions[i], totals), i, 0);
        auto* value = new QLabel(totals);
        const auto& [name, member] = T::TotalLabels[i];
        value->setObjectName(QString::fromLatin1(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totalsGrid->addWidget(value, i, 1);
        c.*member = value;
    }
    panel.Side->addWidget(totals);
    c.btPrintBill = MakeCommand(group, "btPrintBill", "Rēķi&ns", "Drukāt rēķinu");
    c.btInsuranceReport
        = MakeCommand(group, "btInsuranceReport", "Ap&drošināšanas atskaite", "Atskaite apdrošinātājam");
    c.btInsuranceTalons
        = MakeCommand(group, "btInsuranceTalons", "Apdrošināšanas &talons", "Drukāt apdrošināšanas talonu");
    // The buttons are added to the side panel below the totals in this order: bill, report,
    // coupon.
    for (TPageCommand* command : {c.btPrintBill, c.btInsuranceReport, c.btInsuranceTalons})
        panel.Side->addWidget(command);
    FinishRecordPanel(AccountingPageTag, panel);

    // Does nothing unless the page was really switched to and the data module exists. Then it
    // refreshes totals and suggestions and enables the three commands.
    m_pagePreparations.insert(AccountingPageTag, [this](bool switched) {
        if (!switched || !DM1)
            return;
        PrepareAccountingPage();
        for (TPageCommand* command : {Controls.btPrintBill, Controls.btInsuranceReport, Controls.btInsuranceTalons})
            EnableCommand(command);
    });
}

// btAccountingClick: the totals of the patient's rows, the suggestions and
// the payers the patient's valid insurances offer.
void TfmMain::PrepareAccountingPage()
{
    namespace T = AccountingPageTexts;
    TOEDataSet* payments = DM1->setAccounting;
    // The field indexes are found once so the loop can read each row by index.
    const int charge = payments->FieldByName(QStringLiteral("Charge"))->Index();
    const int paid = payments->FieldByName(QStringLiteral("Paid"))->Index();
    PaymentTotals totals;
    // Charge and Paid of every row are summed in cents through MoneyCents, so the totals agree to
    // the cent with the rows.
    for (int row = 0; row < payments->RowCount(); ++row) {
        totals.TotalCharge += MoneyCents(payments->ValueAt(row, charge));
        totals.TotalPaid += MoneyCents(payments->ValueAt(row, paid));
    }
    // With rows, the set moves to its first row and that row's amounts go to RowEntered. An empty
    // set skips this step.
    if (payments->RowCount() > 0) {
        payments->First();
        totals.RowEntered(MoneyCents(payments->ValueAt(0, charge)), MoneyCents(payments->ValueAt(0, paid)));
    }
    DM1->Payments = totals;
    DM1->ShowPaymentTotals();

    const int pacid = CurrentPatientKey();
    const TPageControls& c = Controls;
    // Services are offered from the most frequent in all accounting. Manipulations and their codes
    // come only from this patient's surgery records.
    SetSuggestions(c.cbService,
        m_suggestions.FrequentValues(DM1->Hdbc1, QStringLiteral("accounting"), QStringLiteral("Service"),
            T::ServiceCount));
    SetSuggestions(c.dbcbAccManip,
        DistinctPatientValues(DM1->Hdbc1, QStringLiteral("surgery"), QStringLiteral("Sua"), pacid));
    SetSuggestions(c.dbcbAccManipCode,
        DistinctPatientValues(DM1->Hdbc1, QStringLiteral("surgery"), QStringLiteral("Suacode"), pacid));

    // An insurance is offered while it is valid: until its date, that day
    // included.
    QStringList payers;
    QStringList policies;
    const TOEDataSet* patient = DM1->setPatient;
    // P and S prefix two alike sets of the patient's insurance fields: hlong validity date, icomp
    // payer, policyid and group.
    for (const char* prefix : {"P", "S"}) {
        const QString p = QString::fromLatin1(prefix);
        const QDate valid = patient->FieldByName(p + QStringLiteral("hlong"))->AsDate();
        // A missing or invalid date drops the insurance just as a past one does. A date equal to
        // today is still offered; yesterday's is not.
        if (!valid.isValid() || valid < QDate::currentDate())
            continue;
        payers.append(patient->FieldByName(p + QStringLiteral("icomp"))->AsString());
        QString policy = patient->FieldByName(p + QStringLiteral("policyid"))->AsString();
        const QString insuredGroup = patient->FieldByName(p + QStringLiteral("group"))->AsString();
        // The group is added after ", " only when present, so policy id X with group G gives "X,
        // G".
        if (!insuredGroup.isEmpty())
            policy += QStringLiteral(", ") + insuredGroup;
        policies.append(policy);
    }
    // Payers and policies are appended together, so the n-th payer and the n-th policy come from
    // the same insurance.
    SetSuggestions(c.cbSource, payers);
    SetSuggestions(c.cbInsuranceNr, policies);
}
