/*
 * Tests TDialer, with pseudo-terminals standing in for modem lines and the port-to-device settings
 * kept in a MyRegistry file under a temporary program folder. In direct mode the dialer opens the
 * device configured for its COM port, writes the dial command and the filtered number, and writes
 * ATH once the user dismisses the pick-up message. The tests read the master side to compare the
 * exact bytes. Message boxes are answered either by an AppMessageBox responder or by
 * TestSupport::ScriptedMessages. Failures come back as result strings with localised texts. In
 * telephony mode, by contrast, the dialer hands a tel: URL to its OpenUrl function. initTestCase
 * redirects the program folder, and cleanupTestCase restores it.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/startup/dialerPlus.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal pair standing in for the modem line: the dialer writes
// to the slave device, the test reads what arrives at the master.
class PtyModem {
public:
    PtyModem()
    {
        // If opening, granting or unlocking the master fails, the constructor returns with the
        // slave still -1, so ok() reports the failure.
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
        // Held open so the line never hangs up between the dialer's opens,
        // and set raw so the bytes arrive exactly as written.
        m_slave = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        // The raw mode settings are applied only when the current attributes could be read.
        termios raw{};
        if (m_slave >= 0 && tcgetattr(m_slave, &raw) == 0) {
            cfmakeraw(&raw);
            tcsetattr(m_slave, TCSANOW, &raw);
        }
    }
    ~PtyModem()
    {
        // The slave is closed before the master.
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }
    bool ok() const { return m_master >= 0 && m_slave >= 0; }
    QString devicePath() const { return m_slavePath; }

    // Everything that has arrived so far; waits for the line to go quiet.
    QByteArray readAvailable()
    {
        // Reads in chunks of up to 256 bytes until poll sees no data for 200 ms, or until a read
        // returns an error or end of file. Each call therefore takes at least 200 ms, and it
        // returns an empty array when nothing was written.
        QByteArray result;
        for (;;) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0 || !(p.revents & POLLIN))
                break;
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            result.append(buffer, n);
        }
        return result;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

void SetPortDevice(TComPort port, const QString& device)
{
    // Stored under the Dialer section and keyed by the port's name. TDialer::PortDevice reads it
    // back, as the last test shows.
    MyRegistry reg;
    reg.OpenSection(QStringLiteral("Dialer"));
    reg.WriteString(TDialer::PortName(port), device);
}

} // namespace

class DialerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void directModeWritesDialThenHangUp_data();
    void directModeWritesDialThenHangUp();
    void declinedConfirmationSendsNothing();
    void missingPortReportsOpenError_data();
    void missingPortReportsOpenError();
    void failedWriteReportsDialError();
    void portHeldByAnotherProgramIsBusy_data();
    void portHeldByAnotherProgramIsBusy();
    void onlyDialableCharactersAreSent();
    void telephonyHandsOverTelUrl();
    void telephonyFailures();
    void portDevicesDefaultToSerialLines();

private:
    // Serves as the program folder for the whole test case, so the settings file lives and dies
    // here.
    QTemporaryDir m_programDir;
    QString m_savedProgramFolder;
};

void DialerTest::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    // Saved so that cleanupTestCase can put it back.
    m_savedProgramFolder = ProgramFolder();
    // The port-to-device settings go to an INI file of our own.
    SetProgramFolder(m_programDir.path());
}

void DialerTest::cleanupTestCase()
{
    SetProgramFolder(m_savedProgramFolder);
}

void DialerTest::directModeWritesDialThenHangUp_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QByteArray>("dialled");

    // Every row expects exactly the command, then the number unchanged, then CR LF. Dial modifiers
    // such as W , T ! @ and a P prefix after a plain ATD pass through as given.
    QTest::newRow("tone") << int(dpCOM1) << "ATDT"
                          << "67123456" << QByteArray("ATDT67123456\r\n");
    QTest::newRow("pulse") << int(dpCOM2) << "ATDP"
                           << "67123456" << QByteArray("ATDP67123456\r\n");
    QTest::newRow("tone with prefix on COM3") << int(dpCOM3) << "ATDT"
                                              << "9,29123456" << QByteArray("ATDT9,29123456\r\n");
    QTest::newRow("pulse with prefix on COM4") << int(dpCOM4) << "ATDP"
                                               << "0,+37129123456" << QByteArray("ATDP0,+37129123456\r\n");
    QTest::newRow("dial modifiers") << int(dpCOM1) << "ATD"
                                    << "9W,T67123456!@" << QByteArray("ATD9W,T67123456!@\r\n");
    QTest::newRow("pulse prefix, tone number") << int(dpCOM1) << "ATD"
                                               << "P0,T29123456" << QByteArray("ATDP0,T29123456\r\n");
}

void DialerTest::directModeWritesDialThenHangUp()
{
    QFETCH(int, port);
    QFETCH(QString, command);
    QFETCH(QString, number);
    QFETCH(QByteArray, dialled);

    PtyModem modem;
    QVERIFY(modem.ok());
    // Only the chosen port leads to the modem.
    for (int p = dpCOM1; p <= dpCOM4; ++p)
        SetPortDevice(TComPort(p), p == port ? modem.devicePath() : m_programDir.filePath("no-such-tty"));

    TDialer dialer;
    dialer.ComPort = TComPort(port);
    dialer.Confirm = true;
    dialer.ShowError = true;
    dialer.Language = dlLatvian;
    dialer.DialCommand = command;
    dialer.NumberToDial = number;

    // What the line carries while the user is still told to pick up: the
    // dial command only, the hang-up comes after OK.
    QByteArray beforeOk;
    QStringList texts;
    // A question is answered Yes as the confirmation. At the next message the line is read before
    // answering Ok, which captures everything written before the hang-up.
    AppMessageBox::setResponder([&](const AppMessageBox::Shown& shown) {
        texts.append(shown.text);
        if (shown.icon == AppMessageBox::Icon::Question)
            return QMessageBox::Yes;
        beforeOk = modem.readAvailable();
        return QMessageBox::Ok;
    });
    const QString result = dialer.Dial();
    // An empty responder removes the scripted answers.
    AppMessageBox::setResponder({});

    QCOMPARE(result, QString("OK"));
    // With dlLatvian, two texts appear in turn: the confirmation question with the number, then
    // the pick-up message.
    QCOMPARE(texts,
        QStringList({QString("Vai vēlaties zvanīt uz numuru %1 ?").arg(number), QString("Paceliet klausuli")}));
    QCOMPARE(beforeOk, dialled);
    // After OK, only the hang-up command arrives.
    QCOMPARE(modem.readAvailable(), QByteArray("ATH\r\n"));
}

void DialerTest::declinedConfirmationSendsNothing()
{
    PtyModem modem;
    QVERIFY(modem.ok());
    SetPortDevice(dpCOM1, modem.devicePath());

    TDialer dialer;
    dialer.Confirm = true;
    dialer.ShowError = true;
    dialer.DialCommand = "ATDT";
    dialer.NumberToDial = "67123456";

    // No to the confirmation makes Dial return an empty string without writing anything. The
    // question is in English because a new TDialer defaults to dlEnglish.
    TestSupport::ScriptedMessages messages({QMessageBox::No});
    QCOMPARE(dialer.Dial(), QString());
    QCOMPARE(messages.texts(), QStringList({"About to dial the number 67123456. Are you sure?"}));
    QCOMPARE(modem.readAvailable(), QByteArray());
}

void DialerTest::missingPortReportsOpenError_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("showError");
    QTest::addColumn<QStringList>("messages");

    // The same failed open in each language. With ShowError off, no message appears, but the
    // result is still COMOPENERROR.
    QTest::newRow("latvian") << int(dlLatvian) << true << QStringList({"Nevar atvērt COM2"});
    QTest::newRow("english") << int(dlEnglish) << true << QStringList({"Unable to open COM2"});
    QTest::newRow("german") << int(dlGerman) << true
                            << QStringList({"Fehler beim Ansprechen des COM COM2 Ports. Bitte überprüfen "
                                            "Sie, ob das Modem richtig angeschlossen ist und ob keine "
                                            "weitere Kommunikationssoftware aktiv ist."});
    QTest::newRow("silent") << int(dlLatvian) << false << QStringList();
}

void DialerTest::missingPortReportsOpenError()
{
    QFETCH(int, language);
    QFETCH(bool, showError);
    QFETCH(QStringList, messages);

    // A path inside the temporary folder that is never created.
    const QString missing = m_programDir.filePath("ttyMissing");
    SetPortDevice(dpCOM2, missing);
    TDialer dialer;
    dialer.ComPort = dpCOM2;
    dialer.ShowError = showError;
    dialer.Language = TLanguage(language);
    dialer.DialCommand = "ATDT";
    dialer.NumberToDial = "67123456";

    TestSupport::ScriptedMessages shown;
    QCOMPARE(dialer.Dial(), QString("COMOPENERROR"));
    QCOMPARE(shown.texts(), messages);
    // The open failure is shown with the error icon.
    if (showError)
        QCOMPARE(shown.shown().first().icon, AppMessageBox::Icon::Error);
    // The missing device is never created by trying to open it.
    QVERIFY(!QFile::exists(missing));
}

void DialerTest::failedWriteReportsDialError()
{
    // /dev/full opens for writing and refuses every byte.
    SetPortDevice(dpCOM1, "/dev/full");
    TDialer dialer;
    dialer.ShowError = true;
    dialer.Language = dlLatvian;
    dialer.DialCommand = "ATDT";
    dialer.NumberToDial = "67123456";

    TestSupport::ScriptedMessages shown;
    // Opening succeeds and the write fails, which gives DIALERROR rather than COMOPENERROR.
    QCOMPARE(dialer.Dial(), QString("DIALERROR"));
    QCOMPARE(shown.texts(), QStringList({"Nevar sazvanīt numuru"}));
}

void DialerTest::portHeldByAnotherProgramIsBusy_data()
{
    QTest::addColumn<QString>("hold");
    QTest::newRow("a program that locks the line") << "lock";
    QTest::newRow("a program that keeps it exclusive") << "exclusive";
}

void DialerTest::portHeldByAnotherProgramIsBusy()
{
    QFETCH(QString, hold);
    PtyModem modem;
    QVERIFY(modem.ok());
    SetPortDevice(dpCOM3, modem.devicePath());
    // The other program's own opening of the line.
    const int other = ::open(modem.devicePath().toLocal8Bit().constData(), O_WRONLY | O_NOCTTY);
    QVERIFY(other >= 0);
    if (hold == "lock")
        QCOMPARE(::flock(other, LOCK_EX | LOCK_NB), 0);
    else
        QCOMPARE(::ioctl(other, TIOCEXCL), 0);

    TDialer dialer;
    dialer.ComPort = dpCOM3;
    dialer.ShowError = true;
    dialer.Language = dlLatvian;
    dialer.DialCommand = "ATDT";
    dialer.NumberToDial = "67123456";
    TestSupport::ScriptedMessages shown;
    QCOMPARE(dialer.Dial(), QString("COMOPENERROR"));
    QCOMPARE(shown.texts(), QStringList({"Nevar atvērt COM3"}));
    QCOMPARE(modem.readAvailable(), QByteArray());

    // Once the other program lets go, the call goes through.
    ::ioctl(other, TIOCNXCL);
    ::close(other);
    // The same dialer dials again. Confirm defaults to false, so there is no question, and the
    // dial and hang-up arrive together.
    QCOMPARE(dialer.Dial(), QString("OK"));
    QCOMPARE(modem.readAvailable(), QByteArray("ATDT67123456\r\nATH\r\n"));
}

void DialerTest::onlyDialableCharactersAreSent()
{
    // Spaces, brackets, dashes and trailing text are dropped. In the third case nothing after the
    // ';' survives, although it contains letters.
    QCOMPARE(TDialer::DialableNumber("+371 (29) 123-456"), QString("+37129123456"));
    QCOMPARE(TDialer::DialableNumber("9,67 123 456 ext."), QString("9,67123456"));
    QCOMPARE(TDialer::DialableNumber("9W67;ATH\r\n"), QString("9W67"));

    // Text after the number never reaches the modem as a command of its own.
    PtyModem modem;
    QVERIFY(modem.ok());
    SetPortDevice(dpCOM1, modem.devicePath());
    TDialer dialer;
    dialer.DialCommand = "ATDT";
    // Nothing after the line break reaches the line, including the '*' and '#'.
    dialer.NumberToDial = "67123456\r\nATZ;*#";
    TestSupport::ScriptedMessages shown;
    QCOMPARE(dialer.Dial(), QString("OK"));
    QCOMPARE(modem.readAvailable(), QByteArray("ATDT67123456\r\nATH\r\n"));

    // A number with nothing dialable in it takes no line at all.
    dialer.NumberToDial = "nav";
    dialer.ShowError = true;
    dialer.Language = dlLatvian;
    QCOMPARE(dialer.Dial(), QString("DIALERROR"));
    QCOMPARE(shown.texts().last(), QString("Nevar sazvanīt numuru"));
    QCOMPARE(modem.readAvailable(), QByteArray());
}

void DialerTest::telephonyHandsOverTelUrl()
{
    TDialer dialer;
    // Telephony mode; OpenUrl is replaced, so the URL is only recorded. Even with Confirm and
    // ShowError set, no message is shown in this mode.
    dialer.Mode = mTapi;
    dialer.Confirm = true;
    dialer.ShowError = true;
    dialer.NumberToDial = "9,+371 29 123 456";
    QList<QUrl> opened;
    dialer.OpenUrl = [&](const QUrl& url) {
        opened.append(url);
        return true;
    };

    TestSupport::ScriptedMessages shown;
    QCOMPARE(dialer.Dial(), QString("TapiConnected"));
    // The spaces are removed from the number; the comma and '+' stay in the tel: URL.
    QCOMPARE(opened, QList<QUrl>({QUrl("tel:9,+37129123456")}));
    QVERIFY(shown.texts().isEmpty());
}

void DialerTest::telephonyFailures()
{
    TDialer dialer;
    dialer.Mode = mTapi;
    int calls = 0;
    dialer.OpenUrl = [&](const QUrl&) {
        ++calls;
        return false;
    };
    TestSupport::ScriptedMessages shown;

    dialer.NumberToDial = "67123456";
    // OpenUrl returning false gives TapiNotAvailable after a single attempt.
    QCOMPARE(dialer.Dial(), QString("TapiNotAvailable"));
    QCOMPARE(calls, 1);

    // Too long for the request, or nothing to dial: refused, never cut.
    dialer.NumberToDial = QString(81, u'1');
    // Neither invalid number reaches OpenUrl, which is why calls is still 1 afterwards.
    QCOMPARE(dialer.Dial(), QString("TapiInvalidAddress"));
    dialer.NumberToDial = "-";
    QCOMPARE(dialer.Dial(), QString("TapiInvalidAddress"));
    QCOMPARE(calls, 1);
    QVERIFY(shown.texts().isEmpty());
}

void DialerTest::portDevicesDefaultToSerialLines()
{
    // A fresh settings file: the defaults.
    QTemporaryDir fresh;
    const QString saved = ProgramFolder();
    // A fresh folder, so no stored device exists. COM1 to COM4 fall back to /dev/ttyS0 to
    // /dev/ttyS3, and a stored device overrides the default.
    SetProgramFolder(fresh.path());
    QCOMPARE(TDialer::PortDevice(dpCOM1), QString("/dev/ttyS0"));
    QCOMPARE(TDialer::PortDevice(dpCOM4), QString("/dev/ttyS3"));
    SetPortDevice(dpCOM3, "/dev/ttyUSB0");
    QCOMPARE(TDialer::PortDevice(dpCOM3), QString("/dev/ttyUSB0"));
    // Restored here because this test switches away from the folder set in initTestCase.
    SetProgramFolder(saved);

    // Defaults of a new TDialer.
    TDialer dialer;
    QCOMPARE(dialer.ComPort, dpCOM1);
    QCOMPARE(dialer.Language, dlEnglish);
    QCOMPARE(dialer.Mode, mDirect);
    QVERIFY(!dialer.Confirm && !dialer.ShowError);
    QVERIFY(dialer.DialCommand.isEmpty() && dialer.NumberToDial.isEmpty());
}

ORDIVALE_TEST(DialerTest)
#include "tst_dialer.moc"
