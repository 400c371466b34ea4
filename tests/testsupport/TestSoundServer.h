#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <utility>

// A sound server of the test's own: a user-level PulseAudio with a null
// output and a virtual microphone on its monitor, in a folder of its own.
// While the object lives this process's sound clients reach that server
// only (never one of the machine's, never one they would start themselves);
// it runs between Start() and Stop(), as often as the test wants.
class TestSoundServer {
public:
    TestSoundServer();
    ~TestSoundServer();
    TestSoundServer(const TestSoundServer&) = delete;
    TestSoundServer& operator=(const TestSoundServer&) = delete;

    // Whether pulseaudio is installed; Failure() says so when not.
    bool Installed();
    // Starts the server and waits until a client records from it; false
    // (and Failure() why) when it does not come up.
    bool Start();
    // Ends the server and waits until it is gone.
    void Stop();
    const QString& Failure() const { return m_failure; }
    // Whether a client of its own records from the server's default input
    // now, as any other program on the machine would.
    static bool OtherClientRecords();

private:
    QString path(const char* name) const;
    void setClientEnvironment(const char* name, const QString& value);

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_server;
    QString m_failure;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_savedEnvironment;
};
