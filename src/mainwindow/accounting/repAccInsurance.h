#pragma once

#include "mainwindow/accounting/InsuranceReport.h"
#include "platform/report/QrLabel.h"
#include "platform/report/QrReport.h"
#include "platform/report/ReportRows.h"

// The printed report to an insurer: A4 landscape, the title lines and the
// seven column headings at the top of every page, one framed row per
// payment, the total at the end, and the signature place and the page
// number at the foot of each page.
class TqrAccInsurance : public QrReport {
public:
    TqrAccInsurance(const TInsuranceReportTitle& title, const QList<TInsurancePayment>& payments,
        const QString& dateFormat);

    QrLabel* qrlInsurer = nullptr;
    QrLabel* qrlInstitution = nullptr;
    QrLabel* qrlPeriod = nullptr;
    QrLabel* qrlTotal = nullptr;

private:
    QList<TInsurancePayment> m_payments;
    CountedRows m_rows;
};
