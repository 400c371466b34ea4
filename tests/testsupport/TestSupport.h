#pragma once

#include "platform/widgets/AppMessageBox.h"

#include <QByteArray>
#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QProcess;
class QWidget;

namespace TestSupport {

// Answers the program's message boxes from a script while it lives and
// records every message shown. A message beyond the script is answered with
// its first button (Ok, or Yes) and recorded too; tests check `shown`.
class ScriptedMessages {
public:
    explicit ScriptedMessages(QList<QMessageBox::StandardButton> answers = {});
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void answerNext(QMessageBox::StandardButton answer) { m_answers.append(answer); }
    // What happens elsewhere while a message waits for its answer: the step
    // runs with the message's index (from 0) once it is shown.
    void whileShown(std::function<void(int index)> step) { m_whileShown = std::move(step); }
    const QList<AppMessageBox::Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    int remainingAnswers() const { return int(m_answers.size()); }

private:
    QList<QMessageBox::StandardButton> m_answers;
    QList<AppMessageBox::Shown> m_shown;
    std::function<void(int index)> m_whileShown;
};

// Types text into a widget, Latvian letters included (QTest::keyClicks
// aborts on letters outside Latin-1).
void typeText(QWidget* widget, const QString& text);
// Gives the widget the focus as a click would, then types the text into it.
void typeInto(QWidget* widget, const QString& text);

// A click of the left button on the character at index of a line edit's
// text (a date-time edit's own line edit too), as the user clicks it.
void clickCharacter(QLineEdit* edit, int index);

// The lines of a PDF file as pdftotext reads them with its layout kept:
// blanks simplified, empty lines left out; empty when pdftotext fails.
QStringList pdfLines(const QString& path);

// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// One word of a PDF as pdftotext places it: its page (from 0) and its box
// in millimetres from the page's top left corner.
struct PdfWord {
    int page = 0;
    QRectF mm;
    QString text;
};
// Every word of a PDF file with its box (pdftotext -bbox); empty when
// pdftotext fails.
QList<PdfWord> pdfWords(const QString& path);

// Makes a new SQLite file at path from a few statements, run in one
// transaction so that fixtures of many rows are quick (the program itself
// never creates a database). False, with a warning, when a statement fails.
bool CreateDatabase(const QString& path, const QStringList& statements);

// The machine's time zone set to another for the guard's life (TZ and
// tzset), e.g. "Europe/Riga" for its summer-time change; the old one comes
// back after. Available() tells whether the zone is installed.
class LocalTimeZone {
public:
    explicit LocalTimeZone(const QByteArray& zone);
    ~LocalTimeZone();
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;
    bool Available() const { return m_available; }

private:
    QByteArray m_previous;
    bool m_hadPrevious = false;
    bool m_available = false;
};

// The folder of shipped program files built by CMake (template database,
// reference database, plugins_source ...).
QString programDir();
// tests/ in the source tree, for fixtures.
QString testSourceDir();

// The process's umask for the object's lifetime; 022 is what most desktops
// give their users.
class ScopedUmask {
public:
    explicit ScopedUmask(unsigned mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    unsigned m_old;
};

// Whether the owner reads and writes the file and nobody but the owner's
// group has any access to it.
bool OwnerAndGroupOnly(const QString& path);

// Answers the real printer set-up, once it shows, as a user who prints into
// a file does: chooses "Drukāt datnē (PDF)", types the file's name and
// presses the print button; `answered` tells that it did.
void printIntoFileWhenAsked(const QString& path, bool* answered);

// Answers a shown file dialog as a user who types the file's name does: its
// folder and the name in the name box, then the dialog's accept. (Qt's own
// selectFile leaves the name box alone while it has the focus, which then
// depends on the window system's timing.) A dialog that refuses the name is
// closed, so that the test fails instead of waiting.
void chooseInFileDialog(QFileDialog* dialog, const QString& path);

// Starts this test program again as a second process running the worker
// of the name (ORDIVALE_TEST_WORKER) with the arguments.
void startWorker(QProcess& process, const QString& name, const QStringList& arguments);

} // namespace TestSupport
