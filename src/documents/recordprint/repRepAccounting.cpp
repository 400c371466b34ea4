/*
 * Prints the patient's accounting rows as a six-column table, then a summary line with the totals.
 * The balance is computed in the query. The totals are taken as soon as the rows open, and the
 * summary cells read them through a reader that turns cents back into units.
 */
#include "documents/recordprint/repRepAccounting.h"

namespace RepAccountingLayout {

using F = TSectionFormat;
constexpr TextAlign R = TextAlign::Right;
const TSectionColumn Columns[] = {
    {"Datums", "Dat", 0, 22, F::Date},
    {"Pakalpojums", "Service", 24, 58},
    {"Cena", "Charge", 83, 22, F::Amount, R},
    {"Samaksāts", "Paid", 107, 22, F::Amount, R},
    {"Samaksas veids", "Source", 133, 32},
    {"Bilance", "Bilance", 166, 24, F::Amount, R},
};
const TSectionColumn Sums[] = {
    {"Summa", "", 0, 60},
    {"", "Charge", 83, 22, F::Amount, R},
    {"", "Paid", 107, 22, F::Amount, R},
    {"", "Bilance", 166, 24, F::Amount, R},
};
// For example, a row charged 20 and paid 15 shows −5, and a fully paid row shows 0.
const QString BalanceColumn = QStringLiteral("paid - charge AS Bilance");

} // namespace RepAccountingLayout

TqrRepAccounting::TqrRepAccounting(TOEDataSet& rows, const TRecordDateFilter& filter)
    : TRecordSectionReport(QStringLiteral("Samaksa"), rows)
    , m_filter(filter)
{
    namespace L = RepAccountingLayout;
    bndDetail = AddTable(QStringLiteral("Samaksa"), L::Columns, RowReader());
    bndSummary = addBand(BandType::Summary, 0);
    bndSummary->name = QStringLiteral("bndSummary");
    AddRule(bndSummary);
    AddCells(
        bndSummary, L::Sums, [this](const QString& field) { return double(m_sums.Of(field)) / 100.0; }, SeparatedTop());
}

bool TqrRepAccounting::QuickRepBeforePrint()
{
    if (!OpenRows(QStringLiteral("accounting"), QStringLiteral("Accid"), m_filter, RepAccountingLayout::BalanceColumn))
        return false;
    // Taken before layout, so the summary shows the totals of exactly the rows just opened.
    m_sums.Sum(&m_rows, QStringLiteral("Bilance"));
    return true;
}
