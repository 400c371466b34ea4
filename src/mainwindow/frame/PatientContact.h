#pragma once

#include <QString>
#include <QUrl>

// The patient's e-mail and telephone commands, without the window.

// The number handed to the dialer: the number alone when the prefix is
// blank, else the prefix, "," (the modem pauses after it) and the number;
// only dialable characters of each (TDialer::DialableNumber) are kept.
QString NumberToDial(const QString& prefix, const QString& number);

// "mailto:" and the address, percent-encoded as a whole, so that an address
// cannot bring headers, a body or attachments of its own.
QUrl MailtoUrl(const QString& address);
