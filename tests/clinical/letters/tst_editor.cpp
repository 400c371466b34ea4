/*
 * Drives the letter editor through its widgets the way a user would, and checks what can be seen
 * afterwards. It covers mail received by a loopback SMTP server, the status-bar stages, validation
 * messages, find, print and preview routing by mode, templates stored in temp_resource, the change
 * mark and caret label, per-user placement, and the modal operation-description entry point. Each
 * test gets a fresh ClinicalPractice in init, and cleanup destroys it and clears the input-query
 * responder so a scripted answer cannot leak into the next test. EditorPrintWatch intercepts
 * printing and ScriptedMessages captures message boxes. Modal paths are driven by zero-delay
 * timers that fire once the dialog's own event loop runs.
 */
#include "clinical/letters/FindDialog.h"
#include "clinical/letters/editor.h"
#include "core/common/InputQuery.h"
#include "core/common/MyRegistry.h"
#include "core/data/datamod.h"
#include "platform/report/ReportOutput.h"
#include "support/ClinicalPractice.h"
#include "testsupport/LoopbackSmtp.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Three lines joined by \n, used both as typed input and as the expected letter body. The mail
// test therefore expects the received body to be this text plus one trailing newline.
const QString LetterText
    = QStringLiteral("Cienījamā kolēģe!\nPaldies par pacientu Ēriku Žagaru.\nAr cieņu, Ilze Kalniņa");

// Counts the printer set-ups and previews the editor asks for; the printer
// set-up answers with a PDF file, or is cancelled.
struct EditorPrintWatch {
    // Counts calls of the print-dialog step, whether they print or cancel.
    int printDialogs = 0;
    // Counts calls of the preview step.
    int previews = 0;
    // Document name of the printer from the most recent print-dialog call, which shows what the
    // editor names the job.
    QString documentName;
    // Copy of the last previewed page model, kept so page count and line texts can be checked
    // after the preview step returns.
    PageModel previewed;

    // An empty pdfPath, the default, makes every printer set-up report cancellation; a path makes
    // it accept and print to that PDF file.
    explicit EditorPrintWatch(const QString& pdfPath = QString())
    {
        // Both lambdas capture this, so the watch must outlive every print or preview it observes;
        // the destructor removes them.
        ReportOutput::setPrintDialogStep([this, pdfPath](QPrinter& printer, QWidget*) {
            ++printDialogs;
            documentName = printer.docName();
            // Returning false here is how the step reports a cancelled set-up, so nothing reaches
            // a printer or file.
            if (pdfPath.isEmpty())
                return false;
            // PDF output to a known path lets the test read the printed lines back with pdfLines.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath);
            return true;
        });
        ReportOutput::setPreviewStep([this](const PageModel& model, QWidget*) {
            ++previews;
            previewed = model;
        });
    }
    // Resets both steps to empty functions; without this a later print would call lambdas holding
    // a destroyed this.
    ~EditorPrintWatch()
    {
        ReportOutput::setPrintDialogStep({});
        ReportOutput::setPreviewStep({});
    }
};

// The editor as the reply to a reference source opens it.
std::unique_ptr<TfmEditor> editorInMailMode()
{
    // Uses the data module's connection and patient dataset with template type "temp_mail"; the
    // template tests query temp_resource for that same Type.
    auto editor = std::make_unique<TfmEditor>(*DM1->Hdbc1, *DM1->setPatient, QStringLiteral("temp_mail"), nullptr);
    editor->setWindowTitle(QStringLiteral("E-pasts"));
    // Mail mode is set before the fields are filled, and SetText(QString()) comes last so the
    // letter body starts empty and typed text becomes the whole letter.
    editor->SetMailMode(true);
    editor->Edit2->setText(QStringLiteral("uzzinas@klinika.lv"));
    editor->Edit3->setText(QStringLiteral("Paldies par pacientu"));
    editor->SetText(QString());
    return editor;
}

// Types into the editor as a user does, Enter at each line break.
void editorWrite(TfmEditor& editor, const QString& text)
{
    // Focus is needed so the key clicks below reach the text editor and not another widget.
    editor.reEditor->setFocus();
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Return goes between lines only, so "a\nb" types a, Return, b and never ends with an
        // extra line break.
        if (i > 0)
            QTest::keyClick(editor.reEditor, Qt::Key_Return);
        TestSupport::typeText(editor.reEditor, lines[i]);
    }
}

// Shown and active, so that its shortcuts work.
void editorShowActive(QWidget* window)
{
    window->show();
    // Activation is needed for window-level shortcuts such as Ctrl+F and Ctrl+Alt+F to be
    // delivered.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Returns the index of the first line containing text as a substring, or -1 when none does.
// Because the first match wins, a search for a subject that is also the start of a body line finds
// whichever comes first.
int editorLineIndex(const QStringList& lines, const QString& text)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

} // namespace

// The letter editor as a doctor uses it: writing, finding, templates,
// printing in both modes and sending the letter to a real mail server.
class EditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void letterReachesTheMailServer();
    void sendingShowsItsStagesAndReturnsTheStatusBar();
    void lettersThatCannotGoAreRefused_data();
    void lettersThatCannotGoAreRefused();
    void serverRefusalIsReported();
    void serverThatIsDownIsReported();
    void findWalksThroughTheHits();
    void findIsCaseSensitiveAndStartsAtTheTop();
    void printCommandsByMode_data();
    void printCommandsByMode();
    void replyLetterPrintsAddressSubjectAndText();
    void replyLetterWithoutStoredSourceHasEmptyAddress();
    void descriptionPrintsTheText();
    void templatesAreSavedLoadedAndDeleted();
    void loadingOverChangedTextAsksFirst();
    void changeMarkAndCaretPosition();
    void placementIsKeptPerUser();
    void operationDescriptionReturnsChangedText();

private:
    // Owned per test: created in init, reset in cleanup.
    std::unique_ptr<ClinicalPractice> m_practice;
};

void EditorTest::init()
{
    m_practice = std::make_unique<ClinicalPractice>();
    QVERIFY(m_practice->isValid());
}

void EditorTest::cleanup()
{
    // An empty responder undoes the one set by the template test, so later input queries are not
    // answered automatically.
    SetInputQueryResponder({});
    m_practice.reset();
}

void EditorTest::letterReachesTheMailServer()
{
    TestSupport::LoopbackSmtp smtp;
    QVERIFY(smtp.isRunning());
    // Arguments are server address, user id and return address, in the same order as the refusal
    // test's first three columns.
    m_practice->setMail(smtp.address(), QStringLiteral("prakse-liepa"), QStringLiteral("ilze@liepa.lv"));
    auto editor = editorInMailMode();
    editor->show();
    editor->Edit3->setText(QStringLiteral("Paldies par pacientu Ēriku"));
    editorWrite(*editor, LetterText);

    // Created before the click so the result message is captured rather than shown.
    TestSupport::ScriptedMessages messages;
    QTest::mouseClick(editor->btSend, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Vēstule aizsūtīta sekmīgi.")});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Information);
    QVERIFY(editor->LetterDelivered);

    const QList<QJsonObject> letters = smtp.received();
    QCOMPARE(letters.size(), 1);
    const QJsonObject& got = letters.first();
    // The user id passed to setMail arrives as the SMTP greeting, and the return address as the
    // envelope sender.
    QCOMPARE(got.value("greeting").toString(), QStringLiteral("prakse-liepa"));
    QCOMPARE(got.value("mail_from").toString(), QStringLiteral("ilze@liepa.lv"));
    QCOMPARE(got.value("rcpt_tos").toVariant().toStringList(), QStringList{QStringLiteral("uzzinas@klinika.lv")});
    // The From header joins a display name with the return address in angle brackets; Reply-To
    // carries the address alone.
    QCOMPARE(got.value("from").toString(), QStringLiteral("Ilze Kalniņa <ilze@liepa.lv>"));
    QCOMPARE(got.value("reply_to").toString(), QStringLiteral("<ilze@liepa.lv>"));
    QCOMPARE(got.value("subject").toString(), QStringLiteral("Paldies par pacientu Ēriku"));
    // The server side yields CRLF line ends; these are normalised before comparing with LetterText
    // plus one newline.
    QCOMPARE(got.value("body").toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), LetterText + u'\n');
}

void EditorTest::sendingShowsItsStagesAndReturnsTheStatusBar()
{
    TestSupport::LoopbackSmtp smtp;
    QVERIFY(smtp.isRunning());
    m_practice->setMail(smtp.address(), QStringLiteral("prakse"), QStringLiteral("ilze@liepa.lv"));
    auto editor = editorInMailMode();
    editor->show();
    editorWrite(*editor, LetterText);
    // The spy is attached after typing, so it records only the messages set during sending.
    QSignalSpy status(editor->StatusBar1, &QStatusBar::messageChanged);
    TestSupport::ScriptedMessages messages;
    QTest::mouseClick(editor->btSend, Qt::LeftButton);
    QStringList shown;
    for (const QList<QVariant>& change : status)
        shown.append(change.first().toString());
    // The final empty string is the status bar being cleared after disconnecting, which is also
    // why the caret label must be visible again.
    const QStringList expected{QStringLiteral("Konektējas..."), QStringLiteral("Sūta..."),
        QStringLiteral("Atkonektējas..."), QStringLiteral("Atkonektējies"), QString()};
    QCOMPARE(shown, expected);
    QVERIFY(editor->StatusBar1->currentMessage().isEmpty());
    QVERIFY(editor->lbCaret->isVisible());
}

void EditorTest::lettersThatCannotGoAreRefused_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("returnAddr");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString s = QStringLiteral("SERVER");
    const QString u = QStringLiteral("prakse");
    const QString r = QStringLiteral("ilze@liepa.lv");
    const QString t = QStringLiteral("uzzinas@klinika.lv");
    const QString j = QStringLiteral("Paldies");
    // A single blank counts as an empty server field, so whitespace-only values are refused like
    // empty ones.
    QTest::newRow("no server") << " " << u << r << t << j << LetterText << "Tukšs \"Pasta serveris\" lauks.";
    QTest::newRow("no user id") << s << "" << r << t << j << LetterText
                                << "Tukšs \"Lietotāja ID\" uz pasta servera lauks.";
    QTest::newRow("no return address") << s << u << " " << t << j << LetterText << "Tukšs \"No Adrese\" lauks.";
    QTest::newRow("no recipient") << s << u << r << "  " << j << LetterText << "Tukšs \"Kam\" lauks.";
    QTest::newRow("subject of blanks") << s << u << r << t << "   " << LetterText << "Tukšs \"Subject\" field.";
    QTest::newRow("text of blanks and line breaks") << s << u << r << t << j << " \n\n  \n"
                                                    << "Tukšs vēstules saturs.";
    // Server, recipient, subject and text are all empty, yet only the server message appears. This
    // shows the settings are checked before the letter, and only the first failure is reported.
    QTest::newRow("settings checked before the letter") << "" << u << r << ""
                                                        << ""
                                                        << ""
                                                        << "Tukšs \"Pasta serveris\" lauks.";
    QTest::newRow("bad recipient") << s << u << r << "uzzinas klinika.lv" << j << LetterText
                                   << "Nekorekta e-pasta adrese laukā \"Kam\".";
    QTest::newRow("bad return address") << s << u << "ilze" << t << j << LetterText
                                        << "Nekorekta e-pasta adrese laukā \"No Adrese\".";
    // A non-numeric port after the colon makes the whole server field invalid.
    QTest::newRow("bad server port") << "127.0.0.1:x" << u << r << t << j << LetterText
                                     << "Nekorekts \"Pasta serveris\" lauks.";
}

void EditorTest::lettersThatCannotGoAreRefused()
{
    QFETCH(QString, server);
    QFETCH(QString, userId);
    QFETCH(QString, returnAddr);
    QFETCH(QString, to);
    QFETCH(QString, subject);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestSupport::LoopbackSmtp smtp;
    QVERIFY(smtp.isRunning());
    // The placeholder "SERVER" is swapped for the live loopback address, so that any row that did
    // pass validation would reach a real server and be caught by the checks below.
    m_practice->setMail(server == QLatin1String("SERVER") ? smtp.address() : server, userId, returnAddr);
    auto editor = editorInMailMode();
    editor->show();
    editor->Edit2->setText(to);
    editor->Edit3->setText(subject);
    editor->reEditor->setPlainText(text);
    bool contacted = false;
    // Any SMTP stage would set the flag; it must stay false, which proves validation happens
    // before any connection is attempted.
    editor->Sender.OnStage = [&](SmtpStage) { contacted = true; };

    TestSupport::ScriptedMessages messages;
    QTest::mouseClick(editor->btSend, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY(!contacted);
    QVERIFY(smtp.received().isEmpty());
    QVERIFY(!editor->LetterDelivered);
    // The refused letter keeps its text and the window stays open for correction.
    QCOMPARE(editor->PlainText(), text);
    QVERIFY(editor->isVisible());
}

void EditorTest::serverRefusalIsReported()
{
    // This server refuses with reply code 550; its reply text is quoted in the error message
    // below.
    TestSupport::LoopbackSmtp smtp({550, 0});
    QVERIFY(smtp.isRunning());
    m_practice->setMail(smtp.address(), QStringLiteral("prakse"), QStringLiteral("ilze@liepa.lv"));
    auto editor = editorInMailMode();
    editor->show();
    editorWrite(*editor, LetterText);
    TestSupport::ScriptedMessages messages;
    QTest::mouseClick(editor->btSend, Qt::LeftButton);
    QCOMPARE(messages.texts(),
        QStringList{QStringLiteral(
            "Nevar nosūtīt vēstuli.\nKļūda: \"550 5.1.1 <uzzinas@klinika.lv>: Recipient address rejected\"")});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY(!editor->LetterDelivered);
    QCOMPARE(editor->PlainText(), LetterText);
    // Even after a failure the status bar is cleared.
    QVERIFY(editor->StatusBar1->currentMessage().isEmpty());

    // The letter stays for another attempt, which goes through.
    TestSupport::LoopbackSmtp second;
    QVERIFY(second.isRunning());
    // Only the stored setting changes, and the same editor then sends to the new server, so the
    // server is read at send time, not at construction.
    TestSupport::setUserSetting("\\Mail", "Server", second.address());
    QTest::mouseClick(editor->btSend, Qt::LeftButton);
    QCOMPARE(messages.texts().last(), QStringLiteral("Vēstule aizsūtīta sekmīgi."));
    QCOMPARE(second.received().size(), 1);
}

void EditorTest::serverThatIsDownIsReported()
{
    // A port with nothing listening, so the connection attempt fails.
    const int port = TestSupport::LoopbackSmtp::closedPort();
    m_practice->setMail(QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("prakse"),
        QStringLiteral("ilze@liepa.lv"));
    auto editor = editorInMailMode();
    editorWrite(*editor, LetterText);
    TestSupport::ScriptedMessages messages;
    // Called directly without showing the window, so the send path does not depend on the button
    // or on visibility.
    editor->btSendClick();
    QCOMPARE(messages.texts(),
        QStringList{QStringLiteral("Nevar nosūtīt vēstuli.\nKļūda: \"Nevar pieslēgties pasta serverim 127.0.0.1:%1\"")
                        .arg(port)});
    QVERIFY(!editor->LetterDelivered);
}

void EditorTest::findWalksThroughTheHits()
{
    auto editor = editorInMailMode();
    editorShowActive(editor.get());
    editor->SetText(QStringLiteral("Šķidrums ir šķidrums.\nŠķidrumsŠķidrums"));
    QTest::keyClick(editor->reEditor, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(editor->FindDialog1->isVisible());
    // Beside the editor, at its right edge and top.
    const QPoint corner = editor->reEditor->mapToGlobal(QPoint(editor->reEditor->width(), 0));
    QCOMPARE(editor->FindDialog1->pos().y(), corner.y());
    TestSupport::typeText(editor->FindDialog1->edFind, QStringLiteral("Šķidrums"));

    TestSupport::ScriptedMessages messages;
    QList<int> hits;
    // In "Šķidrums ir šķidrums.\nŠķidrumsŠķidrums" the lowercase word at 12 is skipped because the
    // search is case-sensitive. Next comes the word after the line break at 22 (8 letters, blank,
    // "ir", blank, 8 letters, full stop and newline make 22), then the adjacent copy at 30.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(editor->FindDialog1->btFindNext, Qt::LeftButton);
        const QTextCursor cursor = editor->reEditor->textCursor();
        QCOMPARE(cursor.selectedText(), QStringLiteral("Šķidrums"));
        hits.append(cursor.selectionStart());
    }
    QCOMPARE(hits, (QList<int>{0, 22, 30}));
    QVERIFY(messages.texts().isEmpty());
    // A fourth search finds nothing further and does not wrap around to the start.
    QTest::mouseClick(editor->FindDialog1->btFindNext, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Teksts nav atrasts.")});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    // The last hit stays selected.
    QCOMPARE(editor->reEditor->textCursor().selectionStart(), 30);
}

void EditorTest::findIsCaseSensitiveAndStartsAtTheTop()
{
    auto editor = editorInMailMode();
    editor->show();
    editor->SetText(QStringLiteral("ārsts Ārsts ārsts"));
    QTextCursor caret = editor->reEditor->textCursor();
    // Position 10 lies inside the capital word. Searching onward from the caret would miss it, so
    // a hit at 6 shows the caret was ignored.
    caret.setPosition(10);
    editor->reEditor->setTextCursor(caret);
    editor->Find1Click();
    editor->FindDialog1->SetFindText(QStringLiteral("Ārsts"));
    TestSupport::ScriptedMessages messages;
    editor->FindDialog1Find();
    // Nothing selected: from the start of the text, the capital only.
    QCOMPARE(editor->reEditor->textCursor().selectionStart(), 6);
    // Searching on from the selection at 6 meets only lowercase words, which do not match.
    editor->FindDialog1Find();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Teksts nav atrasts.")});
}

void EditorTest::printCommandsByMode_data()
{
    QTest::addColumn<bool>("mailMode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("printDialogs");
    QTest::addColumn<int>("previews");
    // In description mode "Drukāt..." opens the printer set-up; in mail mode the same command
    // previews instead. The print button always opens the set-up, and the preview button exists
    // only in mail mode.
    QTest::newRow("description: Drukāt...") << false << "Print1" << 1 << 0;
    QTest::newRow("description: print button") << false << "btPrint" << 1 << 0;
    QTest::newRow("e-mail: Drukāt...") << true << "Print1" << 0 << 1;
    QTest::newRow("e-mail: preview button") << true << "btPreview" << 0 << 1;
    QTest::newRow("e-mail: print button") << true << "btPrint" << 1 << 0;
}

void EditorTest::printCommandsByMode()
{
    QFETCH(bool, mailMode);
    QFETCH(QString, command);
    QFETCH(int, printDialogs);
    QFETCH(int, previews);
    EditorPrintWatch watch; // the printer set-up is cancelled
    auto editor = editorInMailMode();
    // Switching mode after construction must also switch which toolbars and commands are visible.
    editor->SetMailMode(mailMode);
    editor->SetText(LetterText);
    QCOMPARE(editor->btPreview->isVisible(), mailMode);
    // isVisibleTo is used because the editor is never shown here, so plain visibility would always
    // be false.
    QCOMPARE(editor->tbMail->isVisibleTo(editor.get()), mailMode);
    // Found by object name, so each row's command string must equal the action's objectName.
    editor->findChild<QAction*>(command)->trigger();
    QCOMPARE(watch.printDialogs, printDialogs);
    QCOMPARE(watch.previews, previews);
    // Neither a preview nor a cancelled print delivers the letter.
    QVERIFY(!editor->LetterDelivered);
}

void EditorTest::replyLetterPrintsAddressSubjectAndText()
{
    // The patient's reference source, the fourth addPatient argument, names this row, which is how
    // the reply finds its multi-line address.
    m_practice->exec(QStringLiteral("INSERT INTO temp_ref_src (Name, Parent, Email, Address) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("Dr. Ozola"), QStringLiteral("Kolēģi"), QStringLiteral("ozola@klinika.lv"),
            QStringLiteral("Dr. Ināra Ozola\nSiguldas slimnīca\nLāčplēša iela 3, Sigulda")});
    const int pacid = m_practice->addPatient(QStringLiteral("Ēriks"), QStringLiteral("Žagars"), QString(),
        QStringLiteral("Dr. Ozola"));
    // Makes this patient current in the dataset the editor is built on.
    m_practice->showPatient(pacid);
    const QString pdf = m_practice->path(QStringLiteral("reply.pdf"));
    EditorPrintWatch watch(pdf);
    auto editor = editorInMailMode();
    editor->Edit3->setText(QStringLiteral("Paldies par pacientu Ēriku Žagaru"));
    editor->SetText(LetterText);
    QTest::mouseClick(editor->ToolBar1->widgetForAction(editor->btPrint), Qt::LeftButton);
    QCOMPARE(watch.printDialogs, 1);
    // A printer set-up that accepts counts as delivery, unlike the cancelled prints in
    // printCommandsByMode.
    QVERIFY(editor->LetterDelivered);

    const QStringList lines = TestSupport::pdfLines(pdf);
    const int address = editorLineIndex(lines, QStringLiteral("Dr. Ināra Ozola"));
    const int hospital = editorLineIndex(lines, QStringLiteral("Siguldas slimnīca"));
    const int street = editorLineIndex(lines, QStringLiteral("Lāčplēša iela 3, Sigulda"));
    // The subject has no full stop, so with first-match lookup it finds the subject line if that
    // comes before the body line containing the same words; the next line's full stop matches only
    // the body.
    const int subject = editorLineIndex(lines, QStringLiteral("Paldies par pacientu Ēriku Žagaru"));
    const int text = editorLineIndex(lines, QStringLiteral("Paldies par pacientu Ēriku Žagaru."));
    const int signature = editorLineIndex(lines, QStringLiteral("Ar cieņu, Ilze Kalniņa"));
    QVERIFY2(address == 0 && hospital == 1 && street == 2, qPrintable(lines.join(u'|')));
    QVERIFY2(subject > street && text > subject && signature > text, qPrintable(lines.join(u'|')));
    // The salutation, the first line of the letter text, follows the subject.
    QVERIFY(editorLineIndex(lines, QStringLiteral("Cienījamā kolēģe!")) > subject);
    // A short letter is one page; a long one goes on to the next.
    editor->Print1->trigger();
    QCOMPARE(watch.previewed.pages.size(), 1);
    QStringList longLetter;
    // Eighty numbered lines are more than one page holds, so the preview must have two pages that
    // together contain every line.
    for (int i = 1; i <= 80; ++i)
        longLetter.append(QStringLiteral("Rinda %1").arg(i));
    editor->SetText(longLetter.join(u'\n'));
    editor->Print1->trigger();
    QCOMPARE(watch.previewed.pages.size(), 2);
    QCOMPARE(watch.previewed.lineTexts().filter(QStringLiteral("Rinda")).size(), 80);
}

void EditorTest::replyLetterWithoutStoredSourceHasEmptyAddress()
{
    const int pacid = m_practice->addPatient(QStringLiteral("Ēriks"), QStringLiteral("Žagars"), QString(),
        QStringLiteral("Nav sarakstā"));
    m_practice->showPatient(pacid);
    EditorPrintWatch watch;
    auto editor = editorInMailMode();
    editor->Edit3->setText(QStringLiteral("Pateicība"));
    editor->SetText(LetterText);
    editor->Print1->trigger();
    QCOMPARE(watch.previews, 1);
    const QStringList lines = watch.previewed.lineTexts();
    QVERIFY2(!lines.isEmpty(), "nothing previewed");
    // The subject is the first line on the page: the address block is empty.
    QCOMPARE(lines.first(), QStringLiteral("Pateicība"));
    QCOMPARE(lines.at(1), QStringLiteral("Cienījamā kolēģe!"));
}

void EditorTest::descriptionPrintsTheText()
{
    const QString pdf = m_practice->path(QStringLiteral("description.pdf"));
    EditorPrintWatch watch(pdf);
    // The editor is built with type "temp_op_rep" and no mail mode, so Print1 goes straight to the
    // printer set-up.
    TfmEditor editor(*DM1->Hdbc1, *DM1->setPatient, QStringLiteral("temp_op_rep"), nullptr);
    editor.setWindowTitle(QStringLiteral("Manipulācijas apraksts"));
    editor.SetText(QStringLiteral("Veikta ādas veidojuma ekscīzija.\nBrūce šūta ar 3 šuvēm."));
    editor.Print1->trigger();
    QCOMPARE(watch.printDialogs, 1);
    // The job is named after the window title.
    QCOMPARE(watch.documentName, QStringLiteral("Manipulācijas apraksts"));
    const QStringList lines = TestSupport::pdfLines(pdf);
    // In description mode the PDF holds only the text lines, with no address block or subject.
    QCOMPARE(lines,
        (QStringList{QStringLiteral("Veikta ādas veidojuma ekscīzija."), QStringLiteral("Brūce šūta ar 3 šuvēm.")}));
}

void EditorTest::templatesAreSavedLoadedAndDeleted()
{
    // A template of another type, which must never appear in this mail editor's list.
    m_practice->exec(
        QStringLiteral("INSERT INTO temp_resource (Type, Name, Des) VALUES ('temp_op_rep', 'Cits', 'cits')"));
    auto editor = editorInMailMode();
    // No template of this kind yet: nothing to load or delete.
    QCOMPARE(editor->cbTempFile->count(), 0);
    QVERIFY(!editor->btFromTemp->isEnabled());
    QVERIFY(!editor->miFromTemp->isEnabled());
    QVERIFY(!editor->miDelTemp->isEnabled());

    editor->reEditor->setPlainText(QStringLiteral("Paldies par uzticēšanos, kolēģi!"));
    // Supplies the template name as if the user typed it and accepted.
    SetInputQueryResponder([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("Pateicība kolēģim");
        return true;
    });
    // Saves the current text under the supplied name with the editor's own type, then lists and
    // selects it.
    editor->btToTemp->trigger();
    QCOMPARE(m_practice
                 ->value(QStringLiteral("SELECT Des FROM temp_resource WHERE Type = 'temp_mail' AND Name = ?"),
                     {QStringLiteral("Pateicība kolēģim")})
                 .toString(),
        QStringLiteral("Paldies par uzticēšanos, kolēģi!"));
    QCOMPARE(editor->cbTempFile->currentText(), QStringLiteral("Pateicība kolēģim"));
    QVERIFY(editor->btFromTemp->isEnabled() && editor->miFromTemp->isEnabled() && editor->miDelTemp->isEnabled());

    editor->SetText(QString());
    editor->btFromTemp->trigger();
    QCOMPARE(editor->PlainText(), QStringLiteral("Paldies par uzticēšanos, kolēģi!"));
    // A freshly loaded template does not count as a user change.
    QVERIFY(!editor->reEditor->document()->isModified());

    // Yes answers the delete confirmation.
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    editor->miDelTemp->trigger();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Vai vēlaties dzēst paraugu \"Pateicība kolēģim\"?")});
    QCOMPARE(m_practice->value(QStringLiteral("SELECT COUNT(*) FROM temp_resource WHERE Type = 'temp_mail'")).toInt(),
        0);
    QVERIFY(!editor->btFromTemp->isEnabled() && !editor->miFromTemp->isEnabled() && !editor->miDelTemp->isEnabled());
    // Another kind's template was never listed nor touched.
    QCOMPARE(m_practice->value(QStringLiteral("SELECT COUNT(*) FROM temp_resource WHERE Type = 'temp_op_rep'")).toInt(),
        1);
}

void EditorTest::loadingOverChangedTextAsksFirst()
{
    m_practice->exec(QStringLiteral("INSERT INTO temp_resource (Type, Name, Des) VALUES ('temp_mail', 'Īsais', ?)"),
        {QStringLiteral("Paldies!")});
    auto editor = editorInMailMode();
    editorShowActive(editor.get());
    QCOMPARE(editor->cbTempFile->currentText(), QStringLiteral("Īsais"));
    editorWrite(*editor, QStringLiteral("Mans teksts"));
    {
        TestSupport::ScriptedMessages messages({QMessageBox::No});
        // Ctrl+Alt+F loads the selected template; the editor must be active for this shortcut to
        // arrive.
        QTest::keyClick(editor->reEditor, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(messages.texts(),
            QStringList{QStringLiteral("Vai vēlaties nomainīt ievadīto tekstu pret parauga tekstu?\nVisas nesaglabātās "
                                       "izmaiņas tiks zaudētas.")});
        // Answering No leaves the typed text in place.
        QCOMPARE(editor->PlainText(), QStringLiteral("Mans teksts"));
    }
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    editor->miFromTemp->trigger();
    QCOMPARE(editor->PlainText(), QStringLiteral("Paldies!"));
    // Loaded text is not modified: the next load asks nothing.
    editor->miFromTemp->trigger();
    QCOMPARE(messages.texts().size(), 1);
}

void EditorTest::changeMarkAndCaretPosition()
{
    auto editor = editorInMailMode();
    editor->show();
    QVERIFY(!editor->TextChanged);
    editor->SetText(QStringLiteral("Pirmā rinda\nOtrā"));
    QVERIFY(!editor->TextChanged);
    QTextCursor caret = editor->reEditor->textCursor();
    caret.setPosition(14); // "Ot|rā"
    editor->reEditor->setTextCursor(caret);
    QCOMPARE(editor->lbCaret->text(), QStringLiteral("Ln:  2  Col:  3"));
    // Typing one character moves the caret to column 4 and sets the change mark.
    editorWrite(*editor, QStringLiteral("ā"));
    QVERIFY(editor->TextChanged);
    QCOMPARE(editor->lbCaret->text(), QStringLiteral("Ln:  2  Col:  4"));
    // Undo takes the change back; the mark stays.
    QTest::keyClick(editor->reEditor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->PlainText(), QStringLiteral("Pirmā rinda\nOtrā"));
    QVERIFY(editor->TextChanged);
}

void EditorTest::placementIsKeptPerUser()
{
    {
        auto editor = editorInMailMode();
        editor->show();
        // The size and position are set before closing; only the size is checked afterwards.
        editor->resize(640, 480);
        editor->move(40, 50);
        // Closing through the toolbar stores the size under the test user's Screen\fmEditor
        // section.
        QTest::mouseClick(editor->ToolBar1->widgetForAction(editor->btClose), Qt::LeftButton);
        QVERIFY(!editor->isVisible());
    }
    MyRegistry reg;
    reg.OpenSection(QStringLiteral("Users\\anna\\Screen\\fmEditor"));
    QCOMPARE(reg.ReadInteger(QStringLiteral("width"), 0), 640);
    QCOMPARE(reg.ReadInteger(QStringLiteral("height"), 0), 480);
    // A new editor reads the stored size back.
    auto again = editorInMailMode();
    QCOMPARE(again->size(), QSize(640, 480));
}

void EditorTest::operationDescriptionReturnsChangedText()
{
    QString text = QStringLiteral("Apraksts");
    QString caption;
    bool mailBarShown = true;
    // The timer fires inside the modal loop of EditOperationDescription, types at the end of the
    // text and leaves through the exit item.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TfmEditor*>(QApplication::activeModalWidget());
        QVERIFY(editor);
        caption = editor->windowTitle();
        mailBarShown = editor->tbMail->isVisible() || editor->btPreview->isVisible();
        QCOMPARE(editor->PlainText(), QStringLiteral("Apraksts"));
        editor->reEditor->moveCursor(QTextCursor::End);
        TestSupport::typeText(editor->reEditor, QStringLiteral(" ādas šuve"));
        editor->FileExitItem->trigger();
    });
    // Returns true and writes back the edited text. The window title and the hidden mail controls
    // show it opens in description mode.
    QVERIFY(EditOperationDescription(*DM1->Hdbc1, *DM1->setPatient, text, nullptr));
    QCOMPARE(text, QStringLiteral("Apraksts ādas šuve"));
    QCOMPARE(caption, QStringLiteral("Manipulācijas apraksts"));
    QVERIFY(!mailBarShown);

    // Closing the window without typing makes the call return false and leaves text as it was.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QVERIFY(!EditOperationDescription(*DM1->Hdbc1, *DM1->setPatient, text, nullptr));
    QCOMPARE(text, QStringLiteral("Apraksts ādas šuve"));
}

ORDIVALE_TEST(EditorTest)
#include "tst_editor.moc"
