/*
 * Turns phone numbers into strings for dialling and e-mail addresses into mailto URLs.
 */
#include "mainwindow/PatientContact.h"

QString DialableNumber(const QString& number)
{
    QString result;
    for (const QChar ch : number) {
        // Only digits and the dial characters + * # and comma are kept, so spaces, dashes and
        // brackets drop out: "+1 (234) 56-78" becomes "+12345678".
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('+')
            || ch == QLatin1Char('*') || ch == QLatin1Char('#') || ch == QLatin1Char(','))
            result += ch;
    }
    return result;
}

QString NumberToDial(const QString& prefix, const QString& number)
{
    const QString dialled = DialableNumber(number);
    // A blank prefix adds nothing. Otherwise the prefix's own dialable characters come first,
    // joined to the number by a comma.
    if (prefix.trimmed().isEmpty())
        return dialled;
    return DialableNumber(prefix) + QLatin1Char(',') + dialled;
}

QUrl MailtoUrl(const QString& address)
{
    // Every character except @ is percent-encoded, so spaces or reserved characters in the address
    // cannot break the URL.
    const QByteArray encoded = QUrl::toPercentEncoding(address.trimmed(), "@");
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + encoded, QUrl::StrictMode);
}
