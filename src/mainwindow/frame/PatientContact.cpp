/*
 * Prepares the patient's contact commands. One gives a number the dialer can take, with an
 * optional prefix joined by a comma. The other gives a mailto URL whose address is percent-encoded
 * except for its @.
 */
#include "mainwindow/frame/PatientContact.h"

#include "core/startup/dialerPlus.h"

QString NumberToDial(const QString& prefix, const QString& number)
{
    const QString dialled = TDialer::DialableNumber(number);
    if (prefix.trimmed().isEmpty())
        return dialled;
    return TDialer::DialableNumber(prefix) + QLatin1Char(',') + dialled;
}

QUrl MailtoUrl(const QString& address)
{
    const QByteArray encoded = QUrl::toPercentEncoding(address.trimmed(), "@");
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + encoded, QUrl::StrictMode);
}
