#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class THdbc;

// The parts of the data module's record rules that need no data set: the
// patient delete, the hot-key check, the photo disk number and the payment
// totals. The data module's handlers (TDM1, datamodRules.cpp) call them.

// The tables whose rows belong to a patient by Pacid, in the order a
// patient's delete empties them.
const QStringList& PatientRecordTables();

// Deletes everything of one patient in one transaction: the manipulations
// of its coupons, its rows of every record table and, when withPatientRow,
// the patient row itself. Nothing is deleted when any statement fails
// (throws EODBC).
void DeletePatientRecords(THdbc* hdbc, int pacid, bool withPatientRow);

// The key of a text shortcut as the key capture writes it ("Ctrl+A",
// "Ctrl+Shift+A"), checked before its row is posted.
enum class HotkeyCheck { Accepted, KeyRefused, TextEmpty };
HotkeyCheck CheckHotkey(const QString& key, const QString& text);
extern const char* const HotkeyRefusedText;
extern const char* const HotkeyTextEmptyText;

// The photo disk number a new check-up (column maximum 32767) or
// manipulation (255) gets from the options' text: 0 when the text is no
// whole number the column can hold.
constexpr int CheckupDiskMaximum = 32767;
constexpr int SurgeryDiskMaximum = 255;
int DiskNumberFromText(const QString& text, int columnMaximum);

// An amount of money in whole cents; NULL and text that is no number read
// as 0.
qint64 MoneyCents(const QVariant& value);
// The amount as Latvian money is written, two decimals after a comma
// ("12 345,50", "-0,05").
QString MoneyText(qint64 cents);
// An amount as the printed reports and the exported files write it: two
// decimals after the Latvian decimal comma, no digit groups ("12,50",
// "-0,05", "1234567,89").
QString CentsDecimalText(qint64 cents);
// An amount in the currency format: "0,60 €", "1 234,60 €", "-5,00 €"; the
// blanks between the thousands and before the sign are no-break spaces.
QString CurrencyText(qint64 cents);

// The totals of the payment page, kept in whole cents so that they stay
// exact however many rows are edited. The page computes the totals when it
// loads; the rules follow each edit.
struct PaymentTotals {
    qint64 TotalCharge = 0;
    qint64 TotalPaid = 0;
    // The current row's amounts as the totals hold them.
    qint64 RowCharge = 0;
    qint64 RowPaid = 0;

    qint64 Balance() const { return TotalPaid - TotalCharge; }
    // A move to another row.
    void RowEntered(qint64 charge, qint64 paid);
    // The current row now holds these amounts.
    void RowChanged(qint64 charge, qint64 paid);
    // The current row, with these amounts, is being deleted.
    void RowDeleted(qint64 charge, qint64 paid);
};

// The page button's caption with the patient's record count behind it.
QString RecordCountCaption(const QString& caption, int count);
