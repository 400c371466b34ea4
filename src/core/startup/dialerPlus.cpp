#include "core/startup/dialerPlus.h"

#include "core/common/MyRegistry.h"
#include "platform/io/SerialPort.h"
#include "platform/widgets/AppMessageBox.h"

#include <QDesktopServices>

namespace {

struct DialerTexts {
    const char* confirmBefore;
    const char* confirmAfter;
    const char* portBefore;
    const char* portAfter;
    const char* numberSent;
    const char* dialFailed;
};

// Indexed by TLanguage.
const DialerTexts Texts[] = {
    {"About to dial the number ", ". Are you sure?", "Unable to open ", "", "Pick up phone", "Unable to dial number"},
    {"Vai vēlaties zvanīt uz numuru ", " ?", "Nevar atvērt ", "", "Paceliet klausuli", "Nevar sazvanīt numuru"},
    {"Wollen Sie die Nummer ", " wählen ?", "Fehler beim Ansprechen des COM ",
        " Ports. Bitte überprüfen Sie, ob das Modem richtig angeschlossen ist und ob keine "
        "weitere Kommunikationssoftware aktiv ist.",
        "Nummer gewählt - Bitte nehmen Sie den Hörer ab und klicken dann auf OK",
        "Kann die angegebene Nummer nicht erreichen !"},
};

const QString DialerSettingsSection = QStringLiteral("Dialer");
const char* const DefaultPortDevices[] = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
// What the telephony request of the original could carry.
constexpr int MaxTelephonyNumberLength = 80;

const QByteArray LineEnd = QByteArrayLiteral("\r\n");
// Besides the digits: "+", "*", "#", the pause ",", and the modem's dial
// modifiers W (wait for the dial tone), P and T (pulse, tone), ! (flash) and
// @ (wait for quiet).
const QString DialModifiers = QStringLiteral("+*#,WPT!@");
// CR, LF and ";" end the dial command: the number ends there.
const QString DialCommandEnds = QStringLiteral("\r\n;");
const QByteArray HangUpCommand = QByteArrayLiteral("ATH\r\n");

const DialerTexts& TextsFor(TLanguage language)
{
    return Texts[int(language) >= 0 && int(language) <= int(dlGerman) ? int(language) : 0];
}

} // namespace

TDialer::TDialer(QObject* parent)
    : QObject(parent)
    , OpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
}

QString TDialer::DialableNumber(const QString& number)
{
    QString result;
    for (QChar ch : number) {
        // What follows a command end would be a modem command of its own.
        if (DialCommandEnds.contains(ch))
            break;
        if ((ch >= u'0' && ch <= u'9') || DialModifiers.contains(ch))
            result.append(ch);
    }
    return result;
}

QString TDialer::PortName(TComPort port)
{
    return QStringLiteral("COM") + QString::number(int(port) + 1);
}

QString TDialer::PortDevice(TComPort port)
{
    MyRegistry reg;
    reg.OpenSection(DialerSettingsSection);
    const QString device
        = reg.ReadString(PortName(port), QString::fromLatin1(DefaultPortDevices[int(port) & 3])).trimmed();
    return device.isEmpty() ? QString::fromLatin1(DefaultPortDevices[int(port) & 3]) : device;
}

QString TDialer::Dial()
{
    const QString number = DialableNumber(NumberToDial);
    return Mode == mTapi ? DialTelephony(number) : DialDirect(number);
}

QString TDialer::DialTelephony(const QString& number)
{
    // A number that would not fit the request is refused rather than cut:
    // a shortened number would ring someone else.
    if (number.isEmpty() || number.size() > MaxTelephonyNumberLength)
        return QStringLiteral("TapiInvalidAddress");
    if (!OpenUrl || !OpenUrl(QUrl(QStringLiteral("tel:") + number)))
        return QStringLiteral("TapiNotAvailable");
    return QStringLiteral("TapiConnected");
}

QString TDialer::DialDirect(const QString& number)
{
    const DialerTexts& texts = TextsFor(Language);
    if (number.isEmpty()) {
        // Nothing dialable: the modem would only take the line.
        if (ShowError)
            AppMessageBox::error(QString::fromUtf8(texts.dialFailed));
        return QStringLiteral("DIALERROR");
    }
    if (Confirm
        && !AppMessageBox::askYesNo(
            QString::fromUtf8(texts.confirmBefore) + number + QString::fromUtf8(texts.confirmAfter)))
        return QString();

    SerialPort port;
    if (!port.Open(PortDevice(ComPort))) {
        if (ShowError)
            AppMessageBox::error(
                QString::fromUtf8(texts.portBefore) + PortName(ComPort) + QString::fromUtf8(texts.portAfter));
        return QStringLiteral("COMOPENERROR");
    }

    QString result;
    if (port.Write(DialCommand.toLatin1() + number.toLatin1() + LineEnd)) {
        AppMessageBox::information(QString::fromUtf8(texts.numberSent));
        result = QStringLiteral("OK");
        // The modem leaves the line; the call goes on through the handset.
        port.Write(HangUpCommand);
    } else {
        if (ShowError)
            AppMessageBox::error(QString::fromUtf8(texts.dialFailed));
        result = QStringLiteral("DIALERROR");
    }
    port.Close();
    return result;
}
