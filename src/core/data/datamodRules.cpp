#include "core/data/datamodRules.h"

#include "platform/db/OneOffSql.h"
#include "platform/db/TTransaction.h"
#include "platform/text/LatvianLocale.h"

#include <QLocale>
#include <cmath>

const char* const HotkeyRefusedText = "Šī taustiņu kombinācija nav atļauta.";
const char* const HotkeyTextEmptyText = "Tukšs lauks 'Karstais teksts'.";

const QStringList& PatientRecordTables()
{
    static const QStringList tables = {QStringLiteral("checkup"), QStringLiteral("surgery"), QStringLiteral("history"),
        QStringLiteral("laboratory"), QStringLiteral("accounting"), QStringLiteral("vaccination"),
        QStringLiteral("dnl"), QStringLiteral("nosutijums"), QStringLiteral("izraksts"), QStringLiteral("patohist"),
        QStringLiteral("deak"), QStringLiteral("sktalons"), QStringLiteral("uztriepe"), QStringLiteral("citolog"),
        QStringLiteral("narkopsiho"), QStringLiteral("izzina"), QStringLiteral("medizzina")};
    return tables;
}

void DeletePatientRecords(THdbc* hdbc, int pacid, bool withPatientRow)
{
    TTransaction transaction(hdbc);
    const TSqlValues patient{{QStringLiteral("pacid"), pacid}};
    // The coupons' manipulations know their coupon only, so they go first,
    // while the coupons still name the patient.
    Sql::Exec(hdbc,
        QStringLiteral("DELETE FROM sktalons_manip WHERE Sktid IN (SELECT Sktid FROM sktalons WHERE Pacid = :pacid)"),
        patient);
    // The table names are the program's own, never user text.
    for (const QString& table : PatientRecordTables())
        Sql::Exec(hdbc, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE Pacid = :pacid"), patient);
    if (withPatientRow)
        Sql::Exec(hdbc, QStringLiteral("DELETE FROM patient WHERE Pacid = :pacid"), patient);
    transaction.Commit();
}

HotkeyCheck CheckHotkey(const QString& key, const QString& text)
{
    const QString k = key.trimmed();
    // Ctrl with one key, or any two or three modifiers, is free; Shift or
    // Alt alone with one key would take ordinary typing, and the four
    // editing shortcuts stay what they are.
    static const QStringList reserved
        = {QStringLiteral("Ctrl+X"), QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+V"), QStringLiteral("Ctrl+F")};
    const bool refused = k.isEmpty() || k.contains(QStringLiteral("None")) || reserved.contains(k)
        || ((k.contains(QStringLiteral("Shift")) || k.contains(QStringLiteral("Alt"))) && k.size() < 9);
    if (refused)
        return HotkeyCheck::KeyRefused;
    if (text.trimmed().isEmpty())
        return HotkeyCheck::TextEmpty;
    return HotkeyCheck::Accepted;
}

int DiskNumberFromText(const QString& text, int columnMaximum)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok || number < 0 || number > columnMaximum)
        return 0;
    return int(number);
}

qint64 MoneyCents(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    bool ok = false;
    const double amount = value.toDouble(&ok);
    if (!ok || !std::isfinite(amount))
        return 0;
    return qint64(std::llround(amount * 100.0));
}

QString MoneyText(qint64 cents)
{
    // Money reads the Latvian way (a decimal comma, two decimals) whatever
    // the machine is set to.
    return LatvianLocale().toString(double(cents) / 100.0, 'f', 2);
}

namespace {

// Cents with a decimal comma and two decimals, the whole units grouped by
// threes with `groupSeparator` (not at all when it is empty).
QString CentsText(qint64 cents, const QString& groupSeparator)
{
    const QLocale& latvian = LatvianLocale();
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    QString units = QString::number(magnitude / 100);
    if (!groupSeparator.isEmpty()) {
        for (qsizetype at = units.size() - 3; at > 0; at -= 3)
            units.insert(at, groupSeparator);
    }
    return (cents < 0 ? latvian.negativeSign() : QString()) + units + latvian.decimalPoint()
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString CentsDecimalText(qint64 cents)
{
    return CentsText(cents, QString());
}

QString CurrencyText(qint64 cents)
{
    // The currency format groups the thousands of every amount from 1 000
    // on; Qt's Latvian numbers leave four digits ungrouped. The blanks are
    // the locale's no-break spaces, so that an amount never breaks apart.
    const QString blank = LatvianLocale().groupSeparator();
    return CentsText(cents, blank) + blank + QStringLiteral("€");
}

void PaymentTotals::RowEntered(qint64 charge, qint64 paid)
{
    RowCharge = charge;
    RowPaid = paid;
}

void PaymentTotals::RowChanged(qint64 charge, qint64 paid)
{
    TotalCharge += charge - RowCharge;
    RowCharge = charge;
    TotalPaid += paid - RowPaid;
    RowPaid = paid;
}

void PaymentTotals::RowDeleted(qint64 charge, qint64 paid)
{
    TotalCharge -= charge;
    TotalPaid -= paid;
}

QString RecordCountCaption(const QString& caption, int count)
{
    return count > 0 ? caption + QStringLiteral(" (") + QString::number(count) + u')' : caption;
}
