/*
 * Validates and sends the letter editor's e-mail. CurrentMailSettings reads the user's mail
 * settings into an EditorLetter, and the caller fills in the recipient, subject and text.
 * EditorLetterError returns the first problem as user-facing text. SendEditorLetter passes the
 * message to an SmtpSender and relays each stage as status text. Both build the message through
 * editorMailMessage, so what is checked is exactly what would be sent.
 */
#include "clinical/letters/editorMail.h"

#include "core/options/UserSettings.h"
#include "platform/io/SmtpMail.h"
#include "platform/text/Utf8Text.h"

namespace EditorMailTexts {

const char* const EmptyServer = "Tukšs \"Pasta serveris\" lauks.";
const char* const EmptyUserID = "Tukšs \"Lietotāja ID\" uz pasta servera lauks.";
const char* const EmptyReturnAddr = "Tukšs \"No Adrese\" lauks.";
const char* const EmptyTo = "Tukšs \"Kam\" lauks.";
const char* const EmptySubject = "Tukšs \"Subject\" field.";
const char* const EmptyText = "Tukšs vēstules saturs.";
const char* const BadServer = "Nekorekts \"Pasta serveris\" lauks.";
const char* const BadReturnAddr = "Nekorekta e-pasta adrese laukā \"No Adrese\".";
const char* const BadTo = "Nekorekta e-pasta adrese laukā \"Kam\".";
const char* const LineBreakIn = "Laukā \"%1\" nedrīkst būt rindu pārnesumu.";
const char* const FieldTo = "Kam";
const char* const FieldSubject = "Virsraksts";
const char* const FieldReturnAddr = "No Adrese";
const char* const FieldSender = "Ārsta vārds, uzvārds";

const char* const Connecting = "Konektējas...";
const char* const Sending = "Sūta...";
const char* const Disconnecting = "Atkonektējas...";
const char* const Disconnected = "Atkonektējies";

const char* const HostNotFound = "Pasta serveris \"%1\" nav atrasts";
const char* const ConnectFailed = "Nevar pieslēgties pasta serverim %1:%2";
const char* const Timeout = "Pasta serveris %1:%2 neatbild";
const char* const TlsFailed = "Neizdevās drošs savienojums ar pasta serveri: %1";

} // namespace EditorMailTexts

namespace {

// Addresses and subject are trimmed, but the body is kept as written. FromName trims each name and
// then the join, so first "" and last "B" give "B", and two blank names give an empty name.
MailMessage editorMailMessage(const EditorLetter& letter)
{
    MailMessage message;
    message.FromAddress = letter.ReturnAddr.trimmed();
    message.FromName = (letter.DocFirst.trimmed() + u' ' + letter.DocLast.trimmed()).trimmed();
    message.ToAddress = letter.To.trimmed();
    message.Subject = letter.Subject.trimmed();
    message.Body = letter.Text;
    return message;
}

QString editorMailStageText(SmtpStage stage)
{
    using namespace EditorMailTexts;
    // Disconnected, and any stage not listed, falls through to the Disconnected text.
    switch (stage) {
    case SmtpStage::Connecting:
        return lv(Connecting);
    case SmtpStage::Sending:
        return lv(Sending);
    case SmtpStage::Disconnecting:
        return lv(Disconnecting);
    case SmtpStage::Disconnected:
        break;
    }
    return lv(Disconnected);
}

// Known causes get a message naming the server; any other failure returns the sender's own text
// unchanged.
QString editorMailFailureText(const SmtpResult& result, const SmtpServer& server)
{
    using namespace EditorMailTexts;
    switch (result.Failure) {
    case SmtpFailure::HostNotFound:
        return lv(HostNotFound).arg(server.Host);
    case SmtpFailure::ConnectFailed:
        return lv(ConnectFailed).arg(server.Host).arg(server.Port);
    case SmtpFailure::Timeout:
        return lv(Timeout).arg(server.Host).arg(server.Port);
    case SmtpFailure::Tls:
        return lv(TlsFailed).arg(result.Text);
    default:
        break;
    }
    return result.Text;
}

} // namespace

// Only the settings fields are filled; To, Subject and Text stay empty for the caller.
EditorLetter CurrentMailSettings()
{
    EditorLetter letter;
    const TUserSettings& settings = UserSettings();
    letter.Server = settings.MailServer();
    letter.UserID = settings.MailUserID();
    letter.ReturnAddr = settings.MailReturnAddr();
    letter.DocFirst = settings.DocFirst();
    letter.DocLast = settings.DocLast();
    return letter;
}

QString EditorLetterError(const EditorLetter& letter)
{
    using namespace EditorMailTexts;
    // Checked in this order, and the first value that is empty or only whitespace decides the
    // message, so a letter lacking both server and text reports the server.
    const std::pair<const QString*, const char*> required[] = {
        {&letter.Server, EmptyServer},
        {&letter.UserID, EmptyUserID},
        {&letter.ReturnAddr, EmptyReturnAddr},
        {&letter.To, EmptyTo},
        {&letter.Subject, EmptySubject},
        {&letter.Text, EmptyText},
    };
    for (const auto& [value, message] : required) {
        if (value->trimmed().isEmpty())
            return lv(message);
    }
    SmtpServer server;
    if (!SmtpServer::Parse(letter.Server, server))
        return lv(BadServer);
    QString field;
    // CheckMailMessage sees the same trimmed message a send would use, and names the offending
    // field in `field`.
    switch (CheckMailMessage(editorMailMessage(letter), &field)) {
    case SmtpFailure::None:
        return {};
    case SmtpFailure::BadAddress:
        // Only a field of "to" maps to the recipient message; any other bad address is reported
        // against the return address.
        return lv(field == QLatin1String("to") ? BadTo : BadReturnAddr);
    default:
        break;
    }
    // Every failure other than None and BadAddress is reported as a line break. A field other than
    // to, subject or from is named as the sender, built from the doctor's names.
    const char* name = field == QLatin1String("to") ? FieldTo
        : field == QLatin1String("subject")         ? FieldSubject
        : field == QLatin1String("from")            ? FieldReturnAddr
                                                    : FieldSender;
    return lv(LineBreakIn).arg(lv(name));
}

QString SendEditorLetter(const EditorLetter& letter, SmtpSender& sender,
    const std::function<void(const QString&)>& status)
{
    // Parse's result is not tested here; an unparsable server is caught by EditorLetterError's
    // BadServer check.
    SmtpServer server;
    SmtpServer::Parse(letter.Server, server);
    server.GreetingName = letter.UserID.trimmed();
    // The callback holds `status` by reference, so OnStage is cleared once Send returns. A null
    // status simply drops the texts.
    sender.OnStage = [&status](SmtpStage stage) {
        if (status)
            status(editorMailStageText(stage));
    };
    const SmtpResult result = sender.Send(server, editorMailMessage(letter));
    sender.OnStage = nullptr;
    return result.ok() ? QString() : editorMailFailureText(result, server);
}
