#pragma once

#include "documents/recordprint/PaymentSums.h"
#include "platform/db/TOEDataSet.h"
#include "platform/report/QrReport.h"
#include "platform/report/ReportRows.h"

#include <QDate>

class QrLabel;

// What the payments report of a period is limited to.
struct TAccountingReportFilter {
    QDate From;
    QDate To;
    QString Service; // empty: every service
    int Pacid = 0;   // 0: every patient
};

// Opens the report data set on the payments of the period (both days
// included) with their patients: Dat, Service, Last, First, Charge, Paid,
// Source and Balance (paid less charge), by date and then by key.
void OpenAccountingReport(TOEDataSet* report, const TAccountingReportFilter& filter);

// The payments report of a period on A4 landscape: each page headed by its
// number, the period and the doctor, one numbered line per payment, the
// sums at the end.
class TqrAccountingAtskaite : public QrReport {
public:
    TqrAccountingAtskaite(TOEDataSet* payments, const QDate& from, const QDate& to);

    QrBand* bndPageHeader = nullptr;
    QrBand* bndDetail = nullptr;
    QrBand* bndSummary = nullptr;
    QrLabel* qrlPage = nullptr;

    PageModel render() override;

private:
    QString Value(const QString& field) const;

    TOEDataSet* m_payments;
    DataSetRows<TOEDataSet> m_rows;
    QDate m_from;
    QDate m_to;
    int m_number = 0;
    TPaymentSums m_sums;
};
