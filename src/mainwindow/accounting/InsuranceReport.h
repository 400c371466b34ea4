#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class THdbc;
class XlsSheet;

// The report to one insurer on the services it paid for in a period: its
// payments of all patients, the title lines and the total, and the grid of
// seven columns that the XLS and CSV files hold. Amounts are whole cents, so
// the rows, the total and the files agree to the cent.

struct TInsurancePayment {
    QString First;
    QString Last;
    QString Socsec;
    QString InsuranceNr;
    QDate Dat;
    QString Manip;
    QString ManipCode;
    qint64 ChargeCents = 0;
};

struct TInsuranceReportTitle {
    QString Insurer;
    QString Institution; // the institution code, ", " and the practice name
    QString Period;      // "dd.mm.yyyy - dd.mm.yyyy"
};

// The payments whose payer is the insurer and whose date lies in the
// period (both days included), each with its patient, in date order.
QList<TInsurancePayment> ReadInsurancePayments(THdbc* hdbc, const QString& insurer, const QDate& from, const QDate& to);
qint64 InsuranceReportTotal(const QList<TInsurancePayment>& payments);

QString InsuranceInstitutionLine(const QString& institutionCode, const QString& practiceName);
QString InsurancePeriodText(const QDate& from, const QDate& to);

// The grid, row by row: three title rows, an empty row, the headings, one
// row per payment and the total row. Dates in the given Qt date format.
QList<QStringList> InsuranceReportRows(const TInsuranceReportTitle& title, const QList<TInsurancePayment>& payments,
    const QString& dateFormat);
// The same grid as a worksheet: amounts as numbers, the rest as text.
XlsSheet InsuranceReportSheet(const TInsuranceReportTitle& title, const QList<TInsurancePayment>& payments,
    const QString& dateFormat);

// A file whose name ends in ".csv" (in any case) is written as CSV, any
// other as an Excel workbook.
bool IsCsvFileName(const QString& path);
// Writes the file whole (no file, nor a part of one, on failure: `error`
// then tells why).
bool InsuranceReportExport(const QString& path, const TInsuranceReportTitle& title,
    const QList<TInsurancePayment>& payments, const QString& dateFormat, QString* error = nullptr);

namespace InsuranceReportTexts {
extern const QString TitleStart;  // "Atskaite par '"
extern const QString TitleEnd;    // "' apdrošinātajām personām sniegto ..."
extern const QString Institution; // "Ārstniecības iestādes kods un nosaukums: "
extern const QString Period;      // "Atskaites periods: "
extern const QStringList Headings;
extern const QString Total; // "Kopā:"
} // namespace InsuranceReportTexts
