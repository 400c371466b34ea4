/*
 * Reads one insurer's payments for a date range and exports them as a report, as CSV or as a
 * spreadsheet depending on the file name. ReadInsurancePayments loads the payments together with
 * each patient's name and code. Both builders lay the report out the same way: three title lines,
 * a blank row, the headings at row 4, one row per payment, and a total row with the sum of the
 * charges. Amounts stay in cents until a row is built.
 */
#include "mainwindow/accounting/InsuranceReport.h"

#include "core/data/datamodRules.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"
#include "platform/io/CsvWriter.h"
#include "platform/io/XlsWriter.h"

namespace InsuranceReportTexts {
const QString TitleStart = QStringLiteral("Atskaite par '");
const QString TitleEnd
    = QStringLiteral("' apdrošinātajām personām sniegto ambulatoro medicīnisko pakalpojumu izmaksām");
const QString Institution = QStringLiteral("Ārstniecības iestādes kods un nosaukums: ");
const QString Period = QStringLiteral("Atskaites periods: ");
const QStringList Headings = {QStringLiteral("Apdrošinātā persona"), QStringLiteral("Personas kods"),
    QStringLiteral("Apdrošināšanas polises numurs un veids"), QStringLiteral("Datums"),
    QStringLiteral("Veiktā manipulācija"), QStringLiteral("Manip. kods"), QStringLiteral("Cena")};
const QString Total = QStringLiteral("Kopā:");
} // namespace InsuranceReportTexts

namespace InsuranceReportGrid {
// These cell positions are shared by the CSV rows and the sheet: headings at row 4 after the three
// title lines and the blank row, the total caption in column 5, and the charge in the last column,
// 6.
constexpr int ColumnCount = 7;
constexpr int HeadingRow = 4;
constexpr int TotalCaptionColumn = 5;
constexpr int ChargeColumn = 6;
const QString PeriodDateFormat = QStringLiteral("dd.MM.yyyy");
// The CSV text is written in this Baltic code page.
const char* const CodePage = "windows-1257";
// Column widths of the workbook, in characters.
const int ColumnWidths[ColumnCount] = {28, 14, 22, 11, 36, 11, 10};

QString patientName(const TInsurancePayment& p)
{
    return p.First + u' ' + p.Last;
}

QStringList paymentCells(const TInsurancePayment& p, const QString& dateFormat)
{
    // The cells follow the order of Headings, and the charge is turned from cents into decimal
    // text.
    return {patientName(p), p.Socsec, p.InsuranceNr, p.Dat.toString(dateFormat), p.Manip, p.ManipCode,
        CentsDecimalText(p.ChargeCents)};
}

QStringList titleCells(const TInsuranceReportTitle& title)
{
    using namespace InsuranceReportTexts;
    // The insurer's name goes between the two parts of the title.
    return {TitleStart + title.Insurer + TitleEnd, Institution + title.Institution, Period + title.Period};
}
} // namespace InsuranceReportGrid

QList<TInsurancePayment> ReadInsurancePayments(THdbc* hdbc, const QString& insurer, const QDate& from, const QDate& to)
{
    // The last day counts whatever the time of its payments.
    const QList<QVariantList> rows = Sql::Rows(hdbc,
        QStringLiteral("SELECT p.First, p.Last, p.Socsec, a.Insurance_nr, a.Dat, a.Manip, a.Manip_code, a.Charge"
                       " FROM accounting a LEFT JOIN patient p ON p.Pacid = a.Pacid"
                       " WHERE a.Source = :insurer AND a.Dat >= :from AND a.Dat < :after"
                       " ORDER BY a.Dat, a.Accid"),
        {{QStringLiteral("insurer"), insurer}, {QStringLiteral("from"), from.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("after"), to.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))}});
    QList<TInsurancePayment> payments;
    for (const QVariantList& row : rows) {
        // A payment whose patient is missing from the patient table, through the LEFT JOIN, gets
        // empty name and code cells. The date column is parsed as a date-time and only its date is
        // kept.
        payments.append({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toString(), SqlDialect::ParseDateTime(row.value(4)).date(), row.value(5).toString(),
            row.value(6).toString(), MoneyCents(row.value(7))});
    }
    return payments;
}

qint64 InsuranceReportTotal(const QList<TInsurancePayment>& payments)
{
    // The sum is in integer cents, so it carries no rounding: 1050 + 2099 gives 3149.
    qint64 total = 0;
    for (const TInsurancePayment& p : payments)
        total += p.ChargeCents;
    return total;
}

QString InsuranceInstitutionLine(const QString& institutionCode, const QString& practiceName)
{
    return institutionCode + QStringLiteral(", ") + practiceName;
}

QString InsurancePeriodText(const QDate& from, const QDate& to)
{
    using InsuranceReportGrid::PeriodDateFormat;
    // Both ends are written as day.month.year with a two-digit day and month, joined by " - ".
    return from.toString(PeriodDateFormat) + QStringLiteral(" - ") + to.toString(PeriodDateFormat);
}

QList<QStringList> InsuranceReportRows(const TInsuranceReportTitle& title, const QList<TInsurancePayment>& payments,
    const QString& dateFormat)
{
    using namespace InsuranceReportGrid;
    QList<QStringList> rows;
    // Each title line fills column 0 of a row padded to 7 empty cells, so every CSV row has the
    // same width.
    for (const QString& line : titleCells(title)) {
        QStringList row(ColumnCount);
        row[0] = line;
        rows.append(row);
    }
    // The blank row puts the headings at index 4, matching the sheet's HeadingRow.
    rows.append(QStringList(ColumnCount));
    rows.append(InsuranceReportTexts::Headings);
    for (const TInsurancePayment& p : payments)
        rows.append(paymentCells(p, dateFormat));
    // The total row is empty apart from the caption in column 5 and the summed charge in column 6.
    QStringList total(ColumnCount);
    total[TotalCaptionColumn] = InsuranceReportTexts::Total;
    total[ChargeColumn] = CentsDecimalText(InsuranceReportTotal(payments));
    rows.append(total);
    return rows;
}

XlsSheet InsuranceReportSheet(const TInsuranceReportTitle& title, const QList<TInsurancePayment>& payments,
    const QString& dateFormat)
{
    using namespace InsuranceReportGrid;
    using Style = XlsSheet::Style;
    XlsSheet sheet(QStringLiteral("Atskaite"));
    // The widths are in characters, one per column.
    for (int c = 0; c < ColumnCount; ++c)
        sheet.setColumnWidth(c, ColumnWidths[c]);
    const QStringList titles = titleCells(title);
    for (int r = 0; r < titles.size(); ++r)
        sheet.setText(r, 0, titles[r], r == 0 ? Style::Bold : Style::General);
    for (int c = 0; c < ColumnCount; ++c)
        sheet.setText(HeadingRow, c, InsuranceReportTexts::Headings[c], Style::Bold);
    int row = HeadingRow + 1;
    for (const TInsurancePayment& p : payments) {
        const QStringList cells = paymentCells(p, dateFormat);
        // The text cells stop before the charge column. The charge goes in as a number of whole
        // units, so 1250 cents becomes 12.5 and the spreadsheet can calculate with it.
        for (int c = 0; c < ChargeColumn; ++c)
            sheet.setText(row, c, cells[c]);
        sheet.setNumber(row, ChargeColumn, double(p.ChargeCents) / 100.0);
        ++row;
    }
    sheet.setText(row, TotalCaptionColumn, InsuranceReportTexts::Total, Style::Bold);
    // The total is a bold number shown with two decimals.
    sheet.setNumber(row, ChargeColumn, double(InsuranceReportTotal(payments)) / 100.0, Style::BoldTwoDecimals);
    return sheet;
}

bool IsCsvFileName(const QString& path)
{
    // The check ignores case, so ".CSV" also chooses CSV; any other name, with or without an
    // extension, gets the spreadsheet.
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
}

bool InsuranceReportExport(const QString& path, const TInsuranceReportTitle& title,
    const QList<TInsurancePayment>& payments, const QString& dateFormat, QString* error)
{
    if (IsCsvFileName(path))
        return CsvWriter::Write(path, InsuranceReportRows(title, payments, dateFormat), InsuranceReportGrid::CodePage,
            error);
    return XlsWriter::Write(path, InsuranceReportSheet(title, payments, dateFormat), error);
}
