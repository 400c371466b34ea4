/*
 * Turns record dialogs' results into whether a new row stays, and builds the coupon check and
 * laboratory order rows the data module uses. Dialogs are looked up by kind, and one with no
 * runner makes OpenNew report false and OpenEdit do nothing.
 */
#include "core/data/datamodOpeners.h"

#include <QDialog>
#include <QMessageBox>

const char* const CouponCodeRefusedText = "Nevar pievienot talonu, jo nekorekts pacienta personas kods";
const char* const CouponAddressRefusedText = "Nevar pievienot talonu, jo nekorekts pacienta adreses kods";

bool RecordDialogOpeners::Has(TRecordDialog kind) const
{
    const auto it = m_runners.find(kind);
    // A kind registered with an empty function counts as absent.
    return it != m_runners.end() && it->second;
}

bool RecordDialogOpeners::KeepsNewRow(TRecordDialog kind, int result)
{
    if (result == QDialog::Accepted)
        return true;
    // Their "save as new" closes with Yes after inserting the copy itself.
    return result == QMessageBox::Yes && (kind == TRecordDialog::Izraksts || kind == TRecordDialog::DEAK);
}

bool RecordDialogOpeners::OpenNew(TRecordDialog kind) const
{
    // A dialog that is not part of the program yet cannot fill the row, so
    // the row goes as a cancelled dialog's would.
    if (!Has(kind))
        return false;
    return KeepsNewRow(kind, m_runners.at(kind)(true));
}

void RecordDialogOpeners::OpenEdit(TRecordDialog kind, bool hasRows) const
{
    if (hasRows && Has(kind))
        m_runners.at(kind)(false);
}

QString CouponRefusal(const QString& socsec, const QString& addrcode,
    const std::function<bool(const QString&)>& isValidPersonalCode)
{
    if (!isValidPersonalCode(socsec))
        return QString::fromUtf8(CouponCodeRefusedText);
    bool isNumber = false;
    const qint64 number = addrcode.toLongLong(&isNumber);
    // Refused only when both tests fail: "12" passes as a positive number, "abcdef" passes by its
    // six characters, "abc" is refused.
    if (addrcode.size() != 6 && !(isNumber && number > 0))
        return QString::fromUtf8(CouponAddressRefusedText);
    return QString();
}

QList<LabOrderRow> LabOrderRows(const QList<QStringList>& gridRowsAfterHeading)
{
    QList<LabOrderRow> rows;
    for (const QStringList& cells : gridRowsAfterHeading) {
        // Rows with no analysis name are skipped.
        if (cells.isEmpty() || cells[0].trimmed().isEmpty())
            continue;
        bool isNumber = false;
        // The price comes from the fourth cell; a missing or non-numeric one leaves the price
        // null, so "1.50" gives 1.5 and "x" gives none.
        const double price = cells.size() > 3 ? cells[3].trimmed().toDouble(&isNumber) : 0.0;
        rows.append({cells[0], isNumber ? QVariant(price) : QVariant()});
    }
    return rows;
}

std::optional<QList<QStringList>> RecordDialogOpeners::OpenLabOrder() const
{
    // With no order dialog set, the result is the same as a cancelled one.
    if (!m_labOrder)
        return std::nullopt;
    return m_labOrder();
}
