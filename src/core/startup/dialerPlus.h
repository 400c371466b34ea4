#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

enum TComPort { dpCOM1, dpCOM2, dpCOM3, dpCOM4 };
enum TLanguage { dlEnglish, dlLatvian, dlGerman };
enum TMode { mDirect, mTapi };

// Dials a telephone number: either by sending a modem's dial command to a
// serial port (direct mode; the user then picks up the handset), or by
// handing a tel: URL to the desktop's telephony application.
class TDialer : public QObject {
    Q_OBJECT
public:
    explicit TDialer(QObject* parent = nullptr);

    TComPort ComPort = dpCOM1;
    bool Confirm = false;
    bool ShowError = false;
    // The number as the caller gives it; it may hold a prefix and commas.
    // Only dialable characters of it are sent.
    QString NumberToDial;
    TLanguage Language = dlEnglish;
    // Put before the number, "ATDT" or "ATDP".
    QString DialCommand;
    TMode Mode = mDirect;

    // Dials NumberToDial in the configured mode and returns the result
    // text: "OK", "COMOPENERROR", "DIALERROR" (direct mode);
    // "TapiConnected", "TapiNotAvailable", "TapiInvalidAddress" (telephony);
    // empty when nothing was tried. In direct mode the user has been told.
    QString Dial();
    void Dial(QString& result) { result = Dial(); }

    // A seam: the telephony hand-off opens the desktop's telephony program (QDesktopServices::openUrl).
    std::function<bool(const QUrl&)> OpenUrl;

    // The number as it goes to the modem or the telephony application:
    // digits, "+", "*", "#", the pause "," and the dial modifiers W, P, T,
    // "!" and "@"; nothing else. The number ends at a CR, LF or ";", which
    // would end the dial command.
    static QString DialableNumber(const QString& number);
    // "COM1" to "COM4".
    static QString PortName(TComPort port);
    // The device behind a port: setting "COM1" ... "COM4" of section
    // "Dialer", by default /dev/ttyS0 ... /dev/ttyS3.
    static QString PortDevice(TComPort port);

private:
    QString DialDirect(const QString& number);
    QString DialTelephony(const QString& number);
};
