#pragma once

#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/RecordPage.h"

#include <array>

class QComboBox;
class QLabel;
class TPageCommand;

// The payments page "Samaksa": the patient's charges and payments in
// DBGrid4, the editors of the current one in gbAccount, the totals and the
// commands that print a bill and the insurers' papers.
class TAccountingPage : public TRecordPage {
    Q_OBJECT
public:
    static constexpr int PageTag = AccountingPageTag;
    explicit TAccountingPage(TRecordPageHost& host);

    void BuildControls() override;
    // After the switch: the totals of the patient's rows, the suggestions
    // and the payers the patient's valid insurances offer; the commands.
    void Prepare(bool switched) override;
    // The totals as the data module counts them, the date usable while the
    // page has a row, and a new payment started at the payer.
    void Bind(TDM1& module) override;

    // The commands the window's printouts connect to.
    TPageCommand* Bill() const { return m_bill; }                       // btPrintBill
    TPageCommand* InsuranceReport() const { return m_insuranceReport; } // btInsuranceReport
    TPageCommand* InsuranceCoupon() const { return m_insuranceCoupon; } // btInsuranceTalons

private:
    void ShowTotals(const QString& charge, const QString& paid, const QString& balance);
    void ReadTotals();
    void OfferSuggestions();
    void OfferInsurances();

    QWidget* m_group = nullptr;
    QComboBox* m_payer = nullptr;            // cbSource
    QComboBox* m_policy = nullptr;           // cbInsuranceNr
    QComboBox* m_service = nullptr;          // cbService
    QComboBox* m_manipulation = nullptr;     // dbcbAccManip
    QComboBox* m_manipulationCode = nullptr; // dbcbAccManipCode
    QWidget* m_date = nullptr;               // edAccDate
    std::array<QLabel*, 3> m_totals{};       // lbChargeS, lbPaidS, lbBalanceS
    TPageCommand* m_bill = nullptr;
    TPageCommand* m_insuranceReport = nullptr;
    TPageCommand* m_insuranceCoupon = nullptr;
};
