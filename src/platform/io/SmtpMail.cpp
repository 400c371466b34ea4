/*
 * Checks, composes and sends one plain-text letter over SMTP through libcurl. CheckMailMessage
 * refuses line breaks in header values and addresses that normalizedAddress cannot read, and
 * ComposeMailMessage builds CR LF headers and a quoted-printable UTF-8 body. Send checks and
 * composes the letter, then feeds the bytes to libcurl through readUpload. It follows the dialogue
 * through debugCallback into a Conversation, and resultOf builds the SmtpResult from that.
 * SmtpServer::Parse reads host and port as the user types them.
 */
#include "platform/io/SmtpMail.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace SmtpMailDetail {

// RFC 5322 "atext" and dots: what a local part may hold unquoted.
const QRegularExpression LocalPartPattern(
    QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$"));
// One DNS label: letters, digits and inner hyphens, never empty; its 63-character limit is checked
// in normalizedAddress.
const QRegularExpression DomainLabelPattern(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?$"));
// Header lines are kept within 78 characters; quoted-printable lines within 76.
constexpr int QuotedPrintableLineLength = 76;
// Raw bytes per encoded word: 45 bytes are 60 base64 characters, which with
// "=?UTF-8?B?" and "?=" stays within the 75 an encoded word may take.
constexpr int EncodedWordBytes = 45;

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Only 0x20 to 0x7e pass; a tab, a control character or a non-ASCII character sends the text to
// encoded words.
bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            return false;
    return true;
}

// The address with its domain in ASCII (IDN as punycode); empty when the
// text is no address.
QString normalizedAddress(const QString& text)
{
    const QString address = text.trimmed();
    const qsizetype at = address.lastIndexOf(u'@');
    if (at <= 0 || at == address.size() - 1)
        return {};
    const QString local = address.left(at);
    if (!LocalPartPattern.match(local).hasMatch())
        return {};
    const QString domain = QString::fromLatin1(QUrl::toAce(address.mid(at + 1)));
    if (domain.isEmpty() || domain.size() > 253)
        return {};
    for (const QString& label : domain.split(u'.')) {
        if (label.size() > 63 || !DomainLabelPattern.match(label).hasMatch())
            return {};
    }
    return local + u'@' + domain;
}

// An RFC 2047 phrase: the text itself when it is plain ASCII, else UTF-8
// base64 words, cut only between whole characters.
QByteArray encodedWords(const QString& text, bool quoteAscii)
{
    // For the sender's name, ASCII becomes a quoted string; backslashes are doubled before quotes
    // are escaped, so the new backslashes stay single: Al "B" becomes "Al \"B\"".
    if (isAscii(text)) {
        QByteArray plain = text.toLatin1();
        if (!quoteAscii)
            return plain;
        plain.replace('\\', "\\\\").replace('"', "\\\"");
        return '"' + plain + '"';
    }
    QList<QByteArray> words;
    QByteArray chunk;
    // A high surrogate takes its low partner along, so a four-byte UTF-8 character never splits
    // across two words.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            character += text.at(++i);
        const QByteArray bytes = character.toUtf8();
        // With three-byte characters, fifteen fill the 45 bytes and the sixteenth opens the next
        // word.
        if (chunk.size() + bytes.size() > EncodedWordBytes) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words.append(chunk);
    QByteArray out;
    for (const QByteArray& word : std::as_const(words)) {
        // Later words start on a folded continuation line (CR LF and a blank).
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return out;
}

// The piece is one byte or a whole "=XX" escape, never split; the limit leaves room for the soft
// break's "=": 74 characters plus "=3D" make 77, so the line is flushed first.
void appendEncodedByte(QByteArray& line, QByteArray& out, const QByteArray& piece)
{
    // A soft line break ("=") keeps every line within the limit.
    if (line.size() + piece.size() > QuotedPrintableLineLength - 1) {
        out += line + "=\r\n";
        line.clear();
    }
    line += piece;
}

QByteArray quotedPrintableLine(const QByteArray& text)
{
    QByteArray out;
    QByteArray line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text.at(i));
        const bool last = i == text.size() - 1;
        // A blank or tab stays plain only before the line's last byte, since trailing white space
        // may be stripped in transit; there it becomes "=20" or "=09".
        const bool plain = (byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !last);
        // A dot that opens a line is encoded so no server reads it as the end.
        const bool leadingDot = byte == '.' && line.isEmpty();
        if (plain && !leadingDot)
            appendEncodedByte(line, out, QByteArray(1, char(byte)));
        else
            appendEncodedByte(line, out, '=' + QByteArray::number(byte, 16).toUpper().rightJustified(2, '0'));
    }
    return out + line;
}

QByteArray quotedPrintable(const QString& body)
{
    QString text = body;
    // CR LF is replaced before a lone CR, else each CR LF would become two breaks. An empty body
    // gives empty output.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QList<QByteArray> lines;
    for (const QString& line : text.split(u'\n'))
        lines.append(quotedPrintableLine(line.toUtf8()));
    return lines.join("\r\n");
}

QByteArray messageId(const QString& fromAddress)
{
    // The time in milliseconds and a 64-bit random number in base 36 keep the left part unique;
    // the domain is the sender's.
    const QString domain = fromAddress.mid(fromAddress.lastIndexOf(u'@') + 1);
    const quint64 random = QRandomGenerator::global()->generate64();
    return '<' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '.' + QByteArray::number(random, 36) + '@'
        + domain.toLatin1() + '>';
}

// ---- the libcurl transfer ---------------------------------------------------

struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

// libcurl calls this until it returns 0, the end of the upload; each call copies what fits in size
// times count bytes.
size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = size_t(upload->data.size() - upload->offset);
    const size_t n = std::min(room, left);
    memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += qsizetype(n);
    return n;
}

// What the server said, reply by reply.
struct Conversation {
    // May be null or hold no function; both are checked before a call.
    const std::function<void(SmtpStage)>* onStage = nullptr;
    // The first complete reply, the greeting, reports Sending once.
    bool greeted = false;
    QStringList current; // the lines of a reply not yet complete
    // The last reply to a command other than QUIT (a client that is
    // refused still says QUIT before it hangs up).
    QString lastReply;
    int lastCode = 0;
    // Set when the client sends QUIT, so the reply to QUIT cannot replace an earlier error reply.
    bool quitting = false;

    void clientLine(const QByteArray& line)
    {
        if (line.left(4).toUpper() == "QUIT")
            quitting = true;
    }

    void serverLine(const QString& line)
    {
        current.append(line);
        // "250-..." continues a reply; "250 ..." or "250" ends it.
        if (line.size() > 3 && line.at(3) == u'-')
            return;
        if (!quitting) {
            lastCode = line.left(3).toInt();
            lastReply = current.join(u' ');
        }
        current.clear();
        if (!greeted) {
            greeted = true;
            if (onStage && *onStage)
                (*onStage)(SmtpStage::Sending);
        }
    }
};

// HEADER_OUT carries the client's commands and HEADER_IN the server's lines; other kinds are
// ignored. One call may hold several lines, hence the split on CR LF.
int debugCallback(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* conversation = static_cast<Conversation*>(user);
    if (type == CURLINFO_HEADER_OUT) {
        conversation->clientLine(QByteArray(data, qsizetype(size)));
        return 0;
    }
    if (type != CURLINFO_HEADER_IN)
        return 0;
    const QString text = QString::fromUtf8(data, qsizetype(size));
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        conversation->serverLine(line.trimmed());
    return 0;
}

void initializeCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isTlsFailure(CURLcode code)
{
    switch (code) {
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return true;
    default:
        return false;
    }
}

// Failures without a server reply are sorted out first; after that, any error reply (400 or more)
// makes a refusal with the server's text, even under a TLS code. ReplyCode is 0 when no reply
// came.
SmtpResult resultOf(CURLcode code, const Conversation& conversation, const char* errorBuffer)
{
    SmtpResult result;
    if (code == CURLE_OK)
        return result;
    result.ReplyCode = conversation.lastCode;
    if (code == CURLE_COULDNT_RESOLVE_HOST)
        result.Failure = SmtpFailure::HostNotFound;
    else if (code == CURLE_COULDNT_CONNECT)
        result.Failure = SmtpFailure::ConnectFailed;
    else if (code == CURLE_OPERATION_TIMEDOUT)
        result.Failure = SmtpFailure::Timeout;
    else if (conversation.lastCode >= 400) {
        result.Failure = SmtpFailure::Refused;
        result.Text = conversation.lastReply;
        return result;
    } else if (isTlsFailure(code))
        result.Failure = SmtpFailure::Tls;
    else
        result.Failure = SmtpFailure::Other;
    result.Text = QString::fromUtf8(errorBuffer).trimmed();
    // The generic text for the code is used only when libcurl left the buffer empty.
    if (result.Text.isEmpty())
        result.Text = QString::fromUtf8(curl_easy_strerror(code));
    return result;
}

QByteArray serverUrl(const SmtpServer& server)
{
    QString host = server.Host;
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    return "smtp://" + host.toUtf8() + ':' + QByteArray::number(server.Port) + '/'
        + QUrl::toPercentEncoding(server.GreetingName);
}

} // namespace SmtpMailDetail

// "mail.local:587" gives port 587, and "[::1]:2525" gives host "::1"; "::1" has several colons, so
// it is all host, port 25. "[::1]x", "host:" and "host:25x" are refused. On false, server is left
// unchanged.
bool SmtpServer::Parse(const QString& text, SmtpServer& server)
{
    QString host = text.trimmed();
    int port = 25;
    // "[v6]:port", "host:port"; a bare v6 address has more than one colon.
    qsizetype colon = -1;
    if (host.startsWith(u'[')) {
        const qsizetype close = host.indexOf(u']');
        if (close < 0)
            return false;
        if (close + 1 < host.size()) {
            if (host.at(close + 1) != u':')
                return false;
            colon = close + 1;
        }
    } else if (host.count(u':') == 1) {
        colon = host.indexOf(u':');
    }
    if (colon >= 0) {
        bool ok = false;
        port = host.mid(colon + 1).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return false;
        host = host.left(colon);
    }
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    if (host.isEmpty())
        return false;
    server.Host = host;
    server.Port = port;
    return true;
}

SmtpFailure CheckMailMessage(const MailMessage& message, QString* field)
{
    using namespace SmtpMailDetail;
    // field is written only on failure and only when given.
    auto fail = [field](SmtpFailure failure, const char* name) {
        if (field)
            *field = QLatin1String(name);
        return failure;
    };
    // Line breaks are checked in all fields before any address, so an address holding one is
    // reported as injection, not as bad.
    if (hasLineBreak(message.FromAddress))
        return fail(SmtpFailure::HeaderInjection, "from");
    if (hasLineBreak(message.ToAddress))
        return fail(SmtpFailure::HeaderInjection, "to");
    if (hasLineBreak(message.Subject))
        return fail(SmtpFailure::HeaderInjection, "subject");
    if (hasLineBreak(message.FromName))
        return fail(SmtpFailure::HeaderInjection, "name");
    if (normalizedAddress(message.FromAddress).isEmpty())
        return fail(SmtpFailure::BadAddress, "from");
    if (normalizedAddress(message.ToAddress).isEmpty())
        return fail(SmtpFailure::BadAddress, "to");
    return SmtpFailure::None;
}

QByteArray ComposeMailMessage(const MailMessage& message, const QDateTime& date)
{
    using namespace SmtpMailDetail;
    const QByteArray from = normalizedAddress(message.FromAddress).toLatin1();
    const QByteArray to = normalizedAddress(message.ToAddress).toLatin1();
    const QString name = message.FromName.trimmed();
    QByteArray out;
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "From: " + (name.isEmpty() ? QByteArray() : encodedWords(name, true) + ' ') + '<' + from + ">\r\n";
    out += "Reply-To: <" + from + ">\r\n";
    out += "To: <" + to + ">\r\n";
    out += "Subject: " + encodedWords(message.Subject.trimmed(), false) + "\r\n";
    out += "Message-ID: " + messageId(QString::fromLatin1(from)) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: quoted-printable\r\n";
    out += "\r\n";
    out += quotedPrintable(message.Body) + "\r\n";
    return out;
}

SmtpResult SmtpSender::Send(const SmtpServer& server, const MailMessage& message)
{
    using namespace SmtpMailDetail;
    SmtpResult result;
    // On a failed check, Text holds the field's name ("from", "to", "subject" or "name") and
    // ReplyCode stays 0.
    if (const SmtpFailure failure = CheckMailMessage(message, &result.Text); failure != SmtpFailure::None) {
        result.Failure = failure;
        return result;
    }
    initializeCurl();
    CURL* curl = curl_easy_init();
    if (!curl)
        return {SmtpFailure::Other, QStringLiteral("libcurl could not start"), 0};

    Upload upload{ComposeMailMessage(message)};
    Conversation conversation;
    // conversation, upload and errorBuffer live on this frame and so outlast the handle that
    // points at them.
    conversation.onStage = &OnStage;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = serverUrl(server);
    const QByteArray from = '<' + normalizedAddress(message.FromAddress).toLatin1() + '>';
    const QByteArray to = '<' + normalizedAddress(message.ToAddress).toLatin1() + '>';
    // Freed only after curl_easy_cleanup, as the handle refers to the list until then.
    curl_slist* recipients = curl_slist_append(nullptr, to.constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only SMTP is allowed, so the URL cannot switch the transfer to another protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    // A mail server is reached directly, never through a proxy of the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // STARTTLS when the server offers it; without it the letter still goes out in plain text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(server.ConnectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(server.TimeoutSeconds));
    // No signals for timeouts, as libcurl needs in a multithreaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, debugCallback);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &conversation);
    // The debug function is called only in verbose mode; without it conversation stays empty, and
    // a refusal would come out as Other without the server's words.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);

    // Sending is told later, from the greeting inside curl_easy_perform.
    if (OnStage)
        OnStage(SmtpStage::Connecting);
    const CURLcode code = curl_easy_perform(curl);
    result = resultOf(code, conversation, errorBuffer);
    if (result.ok() && OnStage)
        OnStage(SmtpStage::Disconnecting);
    // The connection (and its QUIT) ends with the handle.
    curl_easy_cleanup(curl);
    curl_slist_free_all(recipients);
    if (result.ok() && OnStage)
        OnStage(SmtpStage::Disconnected);
    return result;
}
