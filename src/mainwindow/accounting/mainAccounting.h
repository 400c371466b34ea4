#pragma once

#include <QObject>

class TAccountingCommandsHost;
class TDM1;

// The payments page's printouts: the bill of the current payment on the
// practice's receipt layout ("Rēķi&ns"), the report to an insurer on a
// period, printed or written to an XLS or CSV file ("Ap&drošināšanas
// atskaite"), and the insurance coupon of the current payment
// ("Apdrošināšanas &talons"). One object, a child of the main window,
// connects them to the page's buttons.
class TAccountingCommands : public QObject {
    Q_OBJECT
public:
    explicit TAccountingCommands(TAccountingCommandsHost& host);

    void btPrintBillClick();
    void btInsuranceReportClick();
    void btInsuranceTalonsClick();

private:
    // The payment the page stands on; false when it has none.
    bool HasCurrentPayment() const;
    QString PaymentText(const char* field) const;
    TDM1& Module() const;
    QWidget* Owner() const;

    TAccountingCommandsHost& m_host;
};
