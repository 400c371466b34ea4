#pragma once

#include <QString>
#include <functional>

class SmtpSender;

// What the letter editor's "&Sūtīt" sends: the mail settings of the options
// form and the letter as the user wrote it.
struct EditorLetter {
    QString Server;     // edMailServer: "host" or "host:port"
    QString UserID;     // edMailUserID: the name the client greets with
    QString ReturnAddr; // edMailReturnAddr: sender and reply-to
    QString DocFirst;   // edDocFirst
    QString DocLast;    // edDocLast
    QString To;         // Edit2
    QString Subject;    // Edit3
    QString Text;       // the editor's plain text
};

// The settings and the letter as the options form and the editor hold them now.
EditorLetter CurrentMailSettings();

// The message of the first check that fails (the settings, the recipient,
// the subject, the text, then the addresses and line breaks), or empty text
// when the letter may go.
QString EditorLetterError(const EditorLetter& letter);

// Sends the letter. Each stage's status text ("Konektējas...", "Sūta...",
// "Atkonektējas...", "Atkonektējies") goes to `status` as it is reached.
// Returns empty text on success, else the failure's own text for the
// "Nevar nosūtīt vēstuli." message.
QString SendEditorLetter(const EditorLetter& letter, SmtpSender& sender,
    const std::function<void(const QString&)>& status);
