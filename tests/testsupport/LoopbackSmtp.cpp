/*
 * Starts a Python mail server script with the options as command-line arguments, takes the port it
 * prints on its first line, and later reads back the letters it stored, one JSON object per line,
 * in a file inside a temporary directory owned by the object. The destructor ends the server by
 * closing its input. closedPort finds a loopback port with no listener by binding a socket and
 * closing it again.
 */
#include "testsupport/LoopbackSmtp.h"

#include <QFile>
#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

LoopbackSmtp::LoopbackSmtp(Options options)
{
    QStringList args{QStringLiteral(ORDIVALE_TEST_SOURCE_DIR "/testsupport/loopback_smtp.py"), QStringLiteral("--out"),
        m_dir.filePath(QStringLiteral("received.jsonl"))};
    // A zero code means accept, so only non-zero codes are passed on.
    if (options.RefuseRecipientCode)
        args << QStringLiteral("--refuse-rcpt") << QString::number(options.RefuseRecipientCode);
    if (options.RefuseDataCode)
        args << QStringLiteral("--refuse-data") << QString::number(options.RefuseDataCode);
    if (options.OfferStartTls)
        args << QStringLiteral("--starttls");
    // Error output goes straight to the test's own, so standard output carries only the port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    // A server that did not start leaves the port at 0, so isRunning reports false.
    if (!m_process.waitForStarted(10000))
        return;
    // Waits in steps of up to 15 s until a whole line is there or a wait ends without data.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(15000)) { }
    bool ok = false;
    const int port = m_process.readLine().trimmed().toInt(&ok);
    // A first line that is not a number also leaves the port at 0.
    if (ok)
        m_port = port;
}

LoopbackSmtp::~LoopbackSmtp()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Closing its input ends the server; kill it only when it does not go.
    m_process.closeWriteChannel();
    // Waits up to 5 s for the server to end, then kills it.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString LoopbackSmtp::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QList<QJsonObject> LoopbackSmtp::received() const
{
    QList<QJsonObject> letters;
    QFile file(m_dir.filePath(QStringLiteral("received.jsonl")));
    // An empty list when the file is not there yet.
    if (!file.open(QIODevice::ReadOnly))
        return letters;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Blank lines are skipped; a line that is not a JSON object gives an empty object.
        if (!line.isEmpty())
            letters.append(QJsonDocument::fromJson(line).object());
    }
    return letters;
}

int LoopbackSmtp::closedPort()
{
    // Bound and released at once: nothing listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Port 0 lets the system choose a free port, which getsockname then reads back; any failure
    // returns 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

} // namespace TestSupport
