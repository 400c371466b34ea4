/*
 * Totals the charge, payment and balance columns of a data set in cents in one pass over its rows;
 * Of then returns a total by field name, so it gives zeros until Sum has run.
 */
#include "documents/recordprint/PaymentSums.h"

#include "core/data/datamodRules.h"
#include "platform/db/TOEDataSet.h"

void TPaymentSums::Sum(TOEDataSet* rows, const QString& balanceField)
{
    *this = TPaymentSums{};
    const auto cents = [rows](const QString& field) { return MoneyCents(rows->FieldByName(field)->Value()); };
    // The walk moves the data set's own cursor and leaves it past the last row.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        Charge += cents(QStringLiteral("Charge"));
        Paid += cents(QStringLiteral("Paid"));
        Balance += cents(balanceField);
    }
}

qint64 TPaymentSums::Of(const QString& field) const
{
    if (field.compare(QLatin1String("Charge"), Qt::CaseInsensitive) == 0)
        return Charge;
    if (field.compare(QLatin1String("Paid"), Qt::CaseInsensitive) == 0)
        return Paid;
    // Every name other than Charge or Paid gets the balance, so the balance field's own name is
    // not needed here.
    return Balance;
}
