#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A real mail server on 127.0.0.1 (Python's aiosmtpd under /usr/bin/python3)
// for the life of the object. It can refuse every recipient or every letter
// with a given reply code; what it accepted is read back decoded by Python's
// own mail parser.
class LoopbackSmtp {
public:
    struct Options {
        int RefuseRecipientCode = 0;
        int RefuseDataCode = 0;
        // Offers STARTTLS with a self-signed certificate no client trusts.
        bool OfferStartTls = false;
    };
    LoopbackSmtp()
        : LoopbackSmtp(Options{})
    {
    }
    explicit LoopbackSmtp(Options options);
    ~LoopbackSmtp();
    LoopbackSmtp(const LoopbackSmtp&) = delete;
    LoopbackSmtp& operator=(const LoopbackSmtp&) = delete;

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    // "127.0.0.1:port", as the mail server setting takes it.
    QString address() const;

    // Every letter received so far: greeting, mail_from, rcpt_tos, from,
    // reply_to, to, subject, content_type, charset, transfer_encoding, body
    // (decoded text), raw (base64 of the bytes received).
    QList<QJsonObject> received() const;

    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace TestSupport
