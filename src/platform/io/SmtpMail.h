#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// A plain-text letter to one recipient.
struct MailMessage {
    QString FromAddress; // the envelope sender, the From and Reply-To address
    QString FromName;    // shown beside the From address; may be empty
    QString ToAddress;
    QString Subject;
    QString Body;
};

// Where a letter goes: "host" or "host:port" ("[v6 address]:port") as the
// user writes it, and the name the client greets the server with.
struct SmtpServer {
    QString Host;
    int Port = 25;
    QString GreetingName;
    int ConnectTimeoutSeconds = 20;
    int TimeoutSeconds = 60;

    // Splits "host:port"; the port stays 25 when none is given. False for a
    // port that is no number from 1 to 65535.
    static bool Parse(const QString& text, SmtpServer& server);
};

enum class SmtpStage { Connecting, Sending, Disconnecting, Disconnected };

enum class SmtpFailure {
    None,
    HeaderInjection, // a line break in an address, the subject or the sender's name
    BadAddress,      // the sender's or the recipient's address is no mail address
    HostNotFound,
    ConnectFailed,
    Timeout,
    Refused, // the server answered with an error reply
    Tls,     // STARTTLS offered but the secure channel failed
    Other,
};

struct SmtpResult {
    SmtpFailure Failure = SmtpFailure::None;
    // The server's last reply for a refusal ("550 5.1.1 ..."), else what the
    // transfer library said; empty on success.
    QString Text;
    int ReplyCode = 0;
    bool ok() const { return Failure == SmtpFailure::None; }
};

// Checks the message's header values: no line breaks, addresses of the
// form local@domain (ASCII local part, no blanks or angle brackets). Which
// field failed goes to *field ("from", "to", "subject", "name").
SmtpFailure CheckMailMessage(const MailMessage& message, QString* field = nullptr);

// The message as it goes on the wire: headers (non-ASCII subject and name
// as RFC 2047 words), a MIME plain-text body in UTF-8, quoted-printable,
// CR LF line ends.
QByteArray ComposeMailMessage(const MailMessage& message, const QDateTime& date = QDateTime::currentDateTime());

// Sends one letter over SMTP with libcurl: greeting with the server's
// greeting name, STARTTLS when the server offers it (the certificate is
// checked), one recipient. Nothing goes out when the message fails its
// checks. Every reply code is checked; the first error ends the attempt.
class SmtpSender {
public:
    // Told of each stage as the attempt reaches it.
    std::function<void(SmtpStage)> OnStage;

    SmtpResult Send(const SmtpServer& server, const MailMessage& message);
};
