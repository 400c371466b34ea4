/*
 * Runs a private PulseAudio server for a test and points this process's sound clients at it. The
 * constructor lays out a temporary folder (a runtime folder, a home folder, the server's startup
 * script and a client config) and sets the client variables to that folder, saving each earlier
 * value; the destructor stops the server and puts those values back. Start launches pulseaudio
 * with the folder as its home and runtime directory, then polls until its socket exists and a
 * recording client reads a block, or until the process dies or the time runs out. On failure, the
 * tail of the server's log goes into m_failure. Stop ends the process with terminate, then kill.
 */
#include "testsupport/TestSoundServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <pulse/simple.h>

namespace {
// Start's limit for the server to become usable; at 50 ms per poll that is about 300 tries.
constexpr int SoundServerStartMs = 15000;
// Each of Stop's two waits (after terminate, then after kill) gets this long, so Stop can take up
// to 10 s.
constexpr int SoundServerStopMs = 5000;

// The server's setup: a null output, its monitor wrapped as the default
// microphone, and its socket in the test's folder.
QByteArray serverScript(const QString& socket)
{
    // The socket path is the same path("native") that PULSE_SERVER names and that Start polls for;
    // anonymous auth lets clients connect without a matching cookie.
    return "load-module module-native-protocol-unix auth-anonymous=1 socket=" + QFile::encodeName(socket)
        + "\n"
          "load-module module-null-sink sink_name=test_speakers\n"
          "load-module module-virtual-source source_name=test_microphone master=test_speakers.monitor\n"
          "set-default-sink test_speakers\n"
          "set-default-source test_microphone\n";
}
} // namespace

TestSoundServer::TestSoundServer()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("run"));
    // This folder becomes the server's XDG_RUNTIME_DIR in Start and is restricted to the owner.
    QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(m_dir.path()).mkdir(QStringLiteral("home"));
    QFile script(path("server.pa"));
    // A file that cannot be opened is skipped here; the server then does not come up, and Start
    // reports its log.
    if (script.open(QIODevice::WriteOnly))
        script.write(serverScript(path("native")));
    QFile client(path("client.conf"));
    if (client.open(QIODevice::WriteOnly))
        client.write("autospawn = no\n");
    // Set in this process's own environment so that every client here, OtherClientRecords
    // included, reaches the private socket.
    setClientEnvironment("PULSE_SERVER", QStringLiteral("unix:") + path("native"));
    setClientEnvironment("PULSE_CLIENTCONFIG", path("client.conf"));
    setClientEnvironment("PULSE_COOKIE", path("cookie"));
}

TestSoundServer::~TestSoundServer()
{
    Stop();
    // Variables that were unset before are unset again rather than left empty.
    for (const auto& [name, value] : m_savedEnvironment) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

QString TestSoundServer::path(const char* name) const
{
    return m_dir.filePath(QLatin1String(name));
}

void TestSoundServer::setClientEnvironment(const char* name, const QString& value)
{
    // The optional tells "was unset" apart from "was set to an empty value", so the destructor can
    // restore either one.
    std::optional<QByteArray> previous;
    if (qEnvironmentVariableIsSet(name))
        previous = qgetenv(name);
    m_savedEnvironment.append({QByteArray(name), previous});
    qputenv(name, QFile::encodeName(value));
}

bool TestSoundServer::Installed()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        return true;
    m_failure = QStringLiteral("pulseaudio is not installed");
    return false;
}

bool TestSoundServer::Start()
{
    if (!Installed())
        return false;
    // A second Start replaces a running server instead of leaving it orphaned.
    Stop();
    m_server = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The constructor put PULSE_SERVER into this process's environment; the server's copy drops
    // it.
    environment.remove(QStringLiteral("PULSE_SERVER"));
    // HOME and the XDG folders point into the temporary folder, so the server's state and pid file
    // stay there.
    environment.insert(QStringLiteral("HOME"), path("home"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("run"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home"));
    m_server->setProcessEnvironment(environment);
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    m_server->setStandardOutputFile(path("server.log"));
    // A user's server although the tests run as root; it stays up with no
    // client and cannot be told to exit by one.
    m_server->start(QStringLiteral("pulseaudio"),
        {QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"), QStringLiteral("--disallow-exit"),
            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=true"),
            QStringLiteral("--realtime=false"), QStringLiteral("--high-priority=false"), QStringLiteral("-n"),
            QStringLiteral("-F"), path("server.pa"), QStringLiteral("--log-target=stderr")});
    // The loop ends on one of three things: the server exits (break), a client records (success),
    // or the deadline passes.
    const QDeadlineTimer deadline(SoundServerStartMs);
    while (!deadline.hasExpired()) {
        if (m_server->state() == QProcess::NotRunning)
            break;
        // The socket file alone may appear before the modules are loaded; an actual recording read
        // confirms the default source works.
        if (QFile::exists(path("native")) && OtherClientRecords())
            return true;
        QThread::msleep(50);
    }
    QFile log(path("server.log"));
    m_failure = QStringLiteral("pulseaudio did not come up: ")
        + (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(800)) : QString());
    // Also ends a server that is still running when the deadline passed.
    Stop();
    return false;
}

void TestSoundServer::Stop()
{
    if (!m_server)
        return;
    if (m_server->state() != QProcess::NotRunning) {
        m_server->terminate();
        if (!m_server->waitForFinished(SoundServerStopMs)) {
            m_server->kill();
            m_server->waitForFinished(SoundServerStopMs);
        }
    }
    // Dropping the process object lets the next Start create a fresh one.
    m_server.reset();
}

bool TestSoundServer::OtherClientRecords()
{
    // 16-bit mono at 22050 Hz is 2 bytes per frame, so 1102 frames (2204 bytes) are 1102/22050 ≈
    // 50 ms.
    const pa_sample_spec spec{PA_SAMPLE_S16LE, 22050, 1};
    char block[2 * 1102]; // 50 ms
    // Handed on in blocks of that size, not the server's two seconds.
    const uint32_t serverChooses = uint32_t(-1);
    const pa_buffer_attr buffer{serverChooses, serverChooses, serverChooses, serverChooses, sizeof block};
    int error = 0;
    // A null server name makes the client use the default, which here is PULSE_SERVER as set by
    // the constructor.
    pa_simple* client = pa_simple_new(nullptr, "test client", PA_STREAM_RECORD, nullptr, "test recording", &spec,
        nullptr, &buffer, &error);
    if (!client)
        return false;
    // The call blocks until one full block has been recorded; it returns 0 on success.
    const bool heard = pa_simple_read(client, block, sizeof block, &error) == 0;
    pa_simple_free(client);
    return heard;
}
