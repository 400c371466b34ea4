#pragma once

#include <QString>

class TOEDataSet;

// The sums of the charges, payments and balances of a data set's rows, in
// whole cents, so that they agree with the printed lines to the cent.
struct TPaymentSums {
    qint64 Charge = 0;
    qint64 Paid = 0;
    qint64 Balance = 0;

    // Sums every row of the data set (its fields Charge, Paid and the
    // balance field).
    void Sum(TOEDataSet* rows, const QString& balanceField);
    // The sum of the field of that name ("Charge", "Paid" or the balance).
    qint64 Of(const QString& field) const;
};
