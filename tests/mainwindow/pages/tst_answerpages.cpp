/*
 * Drives three answer pages of a logged-in practice window with simulated keys and clicks, then
 * checks the record set's state and what was stored for one patient. Each test gets a fresh
 * PracticeWindow from init, and the patient's id in m_pacid is bound by stored() to its query.
 * logIn has to run before any control is looked up, because it logs in, hooks up the document
 * dialogs and opens the page. A dialog's answers are scripted with WhenShown before the key or
 * click that opens it. cleanup removes the print hook before it drops the practice.
 */
#include "core/data/datamod.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "documents/DocumentDialogs.h"
#include "documents/dialogCitolog.h"
#include "documents/dialogUztriepe.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/ModalDialogs.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

// The answers that arrive after a document was sent, typed on its page in
// the real window and stored by the page's save command: the smear's answer,
// the cytology result a later referral takes over, and the register's reply
// the journal prints.
class AnswerPagesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void smearAnswerWrittenIntoItsTemplate();
    void cytologyResultBecomesThePreviousOne();
    void registerReplyPrintedInTheJournal();

private:
    // Logs in, registers the document dialogs on DM1 so that a new row opens its dialog, brings
    // the window forward and opens the page with the given tag. It returns the window so that
    // shortcuts can be sent to it.
    TfmMain* logIn(int page);
    template <typename T>
    T* control(const char* name) const
    {
        return m_practice->control<T>(name);
    }
    // Runs sql with m_pacid bound to its placeholder and returns the result as text, so every
    // query passed here takes exactly one parameter.
    QString stored(const QString& sql) { return m_practice->storedValue(sql, m_pacid); }
    void save();

    // Owns the practice database and its window for one test; it is created in init and released
    // in cleanup.
    std::unique_ptr<PracticeWindow> m_practice;
    // Id of the one patient added in init; every stored() query filters on it.
    int m_pacid = 0;
};

void AnswerPagesTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_pacid = m_practice->addPatient(QStringLiteral("Bērziņa"), QStringLiteral("Anna"));
}

void AnswerPagesTest::cleanup()
{
    // Clears the PDF redirect so that a later test cannot print into this test's file. This
    // happens before the practice is released.
    ReportOutput::setPrintDialogStep({});
    m_practice.reset();
}

TfmMain* AnswerPagesTest::logIn(int page)
{
    TfmMain* window = m_practice->logIn();
    // New rows open their dialogs, as in the program.
    RegisterDocumentDialogs(*DM1);
    m_practice->activate();
    m_practice->openPage(page);
    return window;
}

void AnswerPagesTest::save()
{
    // Ctrl+S is sent to the main window, where the page's save command answers it whatever control
    // has the focus.
    QTest::keyClick(m_practice->window(), Qt::Key_S, Qt::ControlModifier);
}

void AnswerPagesTest::smearAnswerWrittenIntoItsTemplate()
{
    TfmMain* window = logIn(UztriepePageTag);
    // The dialog is scripted before Ctrl+N opens it: it ticks two of the asked items and saves the
    // new smear.
    WhenShown<TfmDlgUztriepe>([](TfmDlgUztriepe* dialog) {
        dialog->cb[0]->click(); // "Leikocīti"
        dialog->cb[3]->click(); // "Mikroflora"
        dialog->btSave->click();
    });
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    // The dialog's save posts the new row, so the set is back in browse before the answer is
    // typed.
    QCOMPARE(DM1->setUztriepe->State(), dsBrowse);
    // The modal dialog took the focus away, so the window is brought forward again before the keys
    // are typed.
    m_practice->activate();

    // The new smear's answer is the template of what was asked.
    auto* answer = control<QPlainTextEdit>("DBMemoAtbilde");
    QVERIFY(answer);
    const QString asked = QStringLiteral("\nLeikocīti: \nMikroflora: ");
    // Each ticked item becomes a "Name: " line under both sections. With boxes 0 and 3 that gives
    // a header, "Leikocīti: " and "Mikroflora: " for each of the two sections, separated by a
    // blank line.
    QCOMPARE(answer->toPlainText(), " - Dzemdes kakls -" + asked + "\n\n - Uretra -" + asked);
    // The doctor writes the first finding at the end of its line.
    answer->setFocus(Qt::MouseFocusReason);
    // Ctrl+Home goes to the header line and Down moves to "Leikocīti: ". End then places the
    // cursor after its colon and space, so the finding is appended to that line only.
    QTest::keyClick(answer, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(answer, Qt::Key_Down);
    QTest::keyClick(answer, Qt::Key_End);
    TestSupport::typeText(answer, QStringLiteral("5-7 redzes laukā"));
    // Typing alone puts the set into edit, so there is something for the save to post.
    QCOMPARE(DM1->setUztriepe->State(), dsEdit);
    save();
    QCOMPARE(DM1->setUztriepe->State(), dsBrowse);
    // Only the first "Leikocīti: " line gains the finding. The second section keeps its empty
    // template lines.
    QCOMPARE(stored("SELECT Atbilde FROM uztriepe WHERE Pacid = ?"),
        QString(" - Dzemdes kakls -\nLeikocīti: 5-7 redzes laukā\nMikroflora: \n\n - Uretra -" + asked));
}

void AnswerPagesTest::cytologyResultBecomesThePreviousOne()
{
    // Seeds an earlier referral with number 3 and date 2026-11-02 and no result. It is the row the
    // page shows when it opens.
    m_practice->execute(QStringLiteral("INSERT INTO citolog (Pacid, Dat, Citnr, Mencikls_d) VALUES (?, ?, 3, '28')"),
        {m_pacid, QStringLiteral("2026-11-02 00:00:00")});
    TfmMain* window = logIn(CitologPageTag);
    auto* result = control<QPlainTextEdit>("DBMemoResult");
    // The result box must be editable and empty before anything is typed, so the saved text is
    // only what this test types.
    QVERIFY(result && result->isEnabled() && result->toPlainText().isEmpty());
    const QString found = QStringLiteral("Norma.\nTrihomonādas nav atrastas.");
    // The two lines go in as typed: the first line, a Return for the line break, then the rest
    // after the first newline.
    TestSupport::typeInto(result, found.section(u'\n', 0, 0));
    QTest::keyClick(result, Qt::Key_Return);
    TestSupport::typeText(result, found.section(u'\n', 1));
    save();
    QCOMPARE(DM1->setCitolog->State(), dsBrowse);
    // The stored result keeps the line break as a plain "\n".
    QCOMPARE(stored("SELECT Result FROM citolog WHERE Pacid = ?"), found);

    // The next referral names that examination and its result.
    bool shown = false;
    // The new referral takes over the earlier row: its number 3, its date, which sets the checked
    // date picker, and the result just saved.
    WhenShown<TfmDlgCitolog>([&](TfmDlgCitolog* dialog) {
        shown = true;
        QCOMPARE(dialog->edLastNr->text(), QString("3"));
        QVERIFY(dialog->dtpLastIzm->Checked());
        QCOMPARE(dialog->dtpLastIzm->Date(), QDate(2026, 11, 2));
        QCOMPARE(dialog->edRezult->toPlainText(), found);
        dialog->btSave->click();
    });
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    // Without this check, a dialog that never opened would skip the comparisons inside the
    // callback unnoticed.
    QVERIFY(shown);
    m_practice->activate();
    // Two rows for the patient show that the dialog's save added a new referral rather than
    // changing the old one.
    QCOMPARE(stored("SELECT count(*) FROM citolog WHERE Pacid = ?"), QString("2"));
    // The new row is the one whose Citnr is not 3. Joining Lastnr and Lastrezult with '|' checks
    // both in one comparison, e.g. "3|Norma.\n…".
    QCOMPARE(stored("SELECT Lastnr || '|' || Lastrezult FROM citolog WHERE Pacid = ? AND Citnr <> 3"),
        QString("3|" + found));
    // The new referral's own result is still to come.
    QVERIFY(result->toPlainText().isEmpty());
}

void AnswerPagesTest::registerReplyPrintedInTheJournal()
{
    // Seeds two requests on consecutive March 2025 days, neither with a reply set. The later one,
    // 'ieroču', is the row the grid selects first.
    m_practice->execute(QStringLiteral("INSERT INTO narkopsiho (Pacid, Dat, Tips, Doctips, Pamatojums) VALUES"
                                       " (?, '2025-03-03 00:00:00', 0, 0, 'autovadītāja'),"
                                       " (?, '2025-03-04 00:00:00', 1, 0, 'ieroču')"),
        {m_pacid, m_pacid});
    logIn(NarkoPsihoPageTag);
    // The grid shows the newest request first: the weapon permit's.
    auto* reply = control<QCheckBox>("DBCBZinasIr");
    QVERIFY(reply);
    QCOMPARE(reply->text(), QString("&Ziņas (Ir / Nav)"));
    // The box starts unchecked because Zinas_ir was never written.
    QVERIFY(reply->isEnabled() && !reply->isChecked());
    // A click on the box's caption.
    QTest::mouseClick(reply, Qt::LeftButton, {},
        QPoint(reply->fontMetrics().averageCharWidth() * 6, reply->height() / 2));
    QCOMPARE(DM1->setNarkoPsiho->State(), dsEdit);
    save();
    QCOMPARE(DM1->setNarkoPsiho->State(), dsBrowse);
    // ORDER BY Dat makes the first value the older 'autovadītāja' request, which must stay
    // unanswered. coalesce turns a NULL reply into 0.
    QCOMPARE(stored("SELECT Pamatojums || '|' || coalesce(Zinas_ir, 0) FROM narkopsiho WHERE Pacid = ? ORDER BY Dat"),
        QString("autovadītāja|0"));
    QCOMPARE(stored("SELECT coalesce(Zinas_ir, 0) FROM narkopsiho WHERE Pacid = ? AND Pamatojums = 'ieroču'"),
        QString("1"));

    // The PDF is written next to the practice database, so it goes into that practice's own
    // folder.
    const QString pdf = QFileInfo(m_practice->databasePath()).dir().filePath(QStringLiteral("journal.pdf"));
    // Replaces the print dialog. The printer is switched to PDF output into that file, and
    // returning true counts as the dialog being accepted.
    ReportOutput::setPrintDialogStep([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // The period is the whole of March 2025, so both requests fall inside it. Button1 confirms the
    // picker.
    WhenShown<TfmDateFromTo>([](TfmDateFromTo* period) {
        period->edFrom->setDate(QDate(2025, 3, 1));
        period->edTo->setDate(QDate(2025, 3, 31));
        period->Button1->click();
    });
    control<QPushButton>("sbNarkoPsihoAtskaite")->click();
    const QStringList lines = TestSupport::pdfLines(pdf);
    // The reasons are matched with spaces around them, so each finds its own journal line. Exactly
    // one line per request is expected.
    const QStringList withReply = lines.filter(QStringLiteral(" ieroču "));
    const QStringList withoutReply = lines.filter(QStringLiteral(" autovadītāja "));
    QCOMPARE(withReply.size(), 1);
    QCOMPARE(withoutReply.size(), 1);
    // The reply column follows the reason, "Ir" for the checked box and "Nav" for the other. On
    // failure all PDF lines are printed.
    QVERIFY2(withReply.first().contains(QStringLiteral(" ieroču Ir ")), qPrintable(lines.join(u'\n')));
    QVERIFY2(withoutReply.first().contains(QStringLiteral(" autovadītāja Nav ")), qPrintable(lines.join(u'\n')));
}

ORDIVALE_TEST(AnswerPagesTest)
#include "tst_answerpages.moc"
