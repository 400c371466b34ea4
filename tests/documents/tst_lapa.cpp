/*
 * Drives the sick-leave sheet dialog TfmLapa against a fresh practice database and checks what it
 * proposes, refuses, stores and prints. Each test gets its own DocumentPractice from init, and
 * cleanup clears the dialog openers on DM1 and the message-box responder, so no test sees
 * another's rows, registrations or scripted answers. A test seeds dnl rows with addSheet,
 * positions DM1->setDNL with showPatient or startNew, builds the dialog on DM1, then works it
 * through its controls. Printed output is sent to a PDF named by printToPdf and read back as text
 * lines, as positioned words, or as a pdftoppm page image for ruled lines.
 */
#include "core/data/datamod.h"
#include "documents/DocumentDialogs.h"
#include "documents/dialogLapa.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// A fixed first day of incapacity, so the date limits and the dates printed in words do not depend
// on today.
const QDate March1(2025, 3, 1);

// A sheet row as another day's work left it.
struct SheetRow {
    // The brace lists in the tests fill these fields by position (code, nr, dat, celonis, child,
    // childSocsec), so reordering them changes every caller.
    QString code = QStringLiteral("A");
    int nr = 1;
    QDate dat = QDate::currentDate();
    // Stored as Celonis and shown by the dialog as rgCause's item index; causesOfSheetA compares
    // the two directly.
    int celonis = 3;
    QString child = {};
    QString childSocsec = {};
};

int addSheet(DocumentPractice& practice, int pacid, const SheetRow& row)
{
    // Writes the row straight into dnl, bypassing the dialog, with Reize and Future left at 0, as
    // if it had been saved on another day or at another workstation.
    practice.exec("INSERT INTO dnl (Pacid, Code, Nr, Dat, Celonis, Childname, Childsocsec, Reize, Future) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)",
        {pacid, row.code, row.nr, row.dat, row.celonis, row.child, row.childSocsec});
    // The highest id is taken as the new row, which holds only while nothing else inserts between
    // the two statements.
    return practice.value("SELECT MAX(Dnlid) FROM dnl").toInt();
}

void choose(TChoiceGroup* group, int index)
{
    // A real click fires the same signals as a user's click, so the dialog's reactions to a type,
    // cause or time change all run.
    group->Button(index)->click();
}

// The longest horizontal run of dark pixels on the page image, in mm: a
// ruled line or an underline is long, letters are short.
double longestRuleMm(const QString& pdf)
{
    QProcess render;
    // At 100 dpi one pixel is 0.254 mm; -singlefile renders only the first page and writes pdf +
    // ".page.png" without a page-number suffix.
    render.start("pdftoppm", {"-png", "-r", "100", "-singlefile", pdf, pdf + ".page"});
    render.waitForFinished();
    const QImage page(pdf + ".page.png");
    int longest = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            // A pixel counts as dark below grey 128, and any lighter pixel restarts the run, so
            // only unbroken strokes add up.
            run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    // Pixels to millimetres at 100 dpi: a run of 160 pixels gives 40.64 mm, just over the 40 mm
    // wholeSheetReadsBack asks for, and 19 pixels give 4.83 mm, just under the 5 mm allowed on the
    // blank print.
    return longest * 25.4 / 100;
}

bool contains(const QStringList& lines, const QString& text)
{
    // Unlike QStringList::contains, which needs a whole equal line, this finds a substring within
    // a line or across a line break.
    return lines.join('\n').contains(text);
}

} // namespace

// The sick-leave sheet: its numbering, its rules between the controls, what
// it stores and what each of its three print buttons prints.
class LapaTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numbering_data();
    void numbering();
    void typeSwitchBringsBackStoredValues();
    void causesOfSheetA_data();
    void causesOfSheetA();
    void releaseDateLimits_data();
    void releaseDateLimits();
    void datesRefusedBeforePrintAndSave();
    void savedThroughTheOpener();
    void untilDateNotGiven();
    void untilDateTypedAfterAClick();
    void workStartLines_data();
    void workStartLines();
    void wholeSheetReadsBack_data();
    void wholeSheetReadsBack();
    void blankPrintsValuesOnly();
    void institutionCodeStaysOnTheSheet_data();
    void institutionCodeStaysOnTheSheet();
    void femalePatientMarkedUnderSiev();
    void numberTakenMeanwhile();
    void numberMustBeAWholeNumber_data();
    void numberMustBeAWholeNumber();
    void hotKeyTexts_data();
    void hotKeyTexts();

private:
    // Created in init and destroyed in cleanup, so every test function and every data row starts
    // with its own database.
    std::unique_ptr<DocumentPractice> m_practice;
};

void LapaTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    // A failed check here skips the test function, so the tests never run without a usable
    // practice.
    QVERIFY(m_practice->isValid());
}

void LapaTest::cleanup()
{
    // Drops the openers that RegisterDocumentDialogs installed and any scripted responder, before
    // the practice itself goes.
    DM1->Openers = RecordDialogOpeners();
    AppMessageBox::setResponder({});
    m_practice.reset();
}

void LapaTest::numbering_data()
{
    QTest::addColumn<QString>("type");
    // The earlier sheets belong to another patient, so the numbers run across all patients and are
    // not kept per patient.
    QTest::addColumn<QStringList>("earlier"); // "code nr year" of any patient
    QTest::addColumn<int>("expected");
    const QString year = QString::number(QDate::currentDate().year());
    const QString lastYear = QString::number(QDate::currentDate().year() - 1);
    // The expected number is the highest number of the same code dated in the current year, plus
    // one, or 1 if there is none: B 7 and A 4 give the next A number 5, B sheets leave A numbering
    // alone, and last year's A 40 gives 1.
    QTest::newRow("first A of the year") << "A" << QStringList{} << 1;
    QTest::newRow("next A of another patient") << "A" << QStringList{"A 1 " + year} << 2;
    QTest::newRow("B counted apart") << "B" << QStringList{"A 1 " + year, "A 2 " + year} << 1;
    QTest::newRow("A after B sheets") << "A" << QStringList{"B 7 " + year, "A 4 " + year} << 5;
    QTest::newRow("last year's do not count") << "A" << QStringList{"A 40 " + lastYear} << 1;
}

void LapaTest::numbering()
{
    QFETCH(QString, type);
    QFETCH(QStringList, earlier);
    QFETCH(int, expected);
    const int other = m_practice->addPatient("Anna", "Ozola", "010101-10006");
    for (const QString& sheet : earlier) {
        const QStringList parts = sheet.split(' ');
        // Each earlier sheet is dated 1 June of its year; the cause and child fields keep the
        // SheetRow defaults.
        addSheet(*m_practice, other, {parts[0], parts[1].toInt(), QDate(parts[2].toInt(), 6, 1)});
    }
    m_practice->showPatient(m_practice->Pacid);
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    // The type is switched after construction, so the number shown is the one proposed on that
    // switch.
    if (type == "B")
        choose(dialog.rgPage, 1);
    QCOMPARE(dialog.edRegNr->text(), QString::number(expected));
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    // Accepting stores the proposed number and the chosen code on the row of the practice's own
    // patient.
    QCOMPARE(m_practice->value("SELECT Nr FROM dnl WHERE Pacid = ?", {m_practice->Pacid}).toInt(), expected);
    QCOMPARE(m_practice->value("SELECT Code FROM dnl WHERE Pacid = ?", {m_practice->Pacid}).toString(), type);
}

void LapaTest::typeSwitchBringsBackStoredValues()
{
    const int year = QDate::currentDate().year();
    // The patient's own A 6 counts toward A numbering, so a switch to A proposes 7.
    addSheet(*m_practice, m_practice->Pacid, {"A", 6, QDate(year, 2, 1)});
    addSheet(*m_practice, m_practice->Pacid, {"B", 3, QDate(year, 2, 2), 6, "Pēteris Bērziņš", "010120-20005"});
    m_practice->showPatient(m_practice->Pacid);
    // The data set stands on the newest row: the B sheet.
    QCOMPARE(DM1->setDNL->FieldByName("Code")->AsString(), QStringLiteral("B"));
    TfmLapa dialog(*DM1, false);
    // An existing row opens with its stored type, number and child data, and the child fields and
    // the child-care cause are enabled for B.
    QCOMPARE(dialog.rgPage->ItemIndex(), 1);
    QCOMPARE(dialog.edRegNr->text(), QStringLiteral("3"));
    QCOMPARE(dialog.edChild1->text(), QStringLiteral("Pēteris Bērziņš"));
    QVERIFY(dialog.edChild1->isEnabled());
    QVERIFY(dialog.rgCause->Button(6)->isEnabled());

    // Switching to A clears and disables both child fields and disables cause 6, which was chosen,
    // so the cause moves to 3.
    choose(dialog.rgPage, 0);
    QCOMPARE(dialog.edRegNr->text(), QStringLiteral("7"));
    QCOMPARE(dialog.edChild1->text(), QString());
    QCOMPARE(dialog.edChild2->text(), QString());
    QVERIFY(!dialog.edChild1->isEnabled() && !dialog.lbChild2->isEnabled());
    QVERIFY(!dialog.rgCause->Button(6)->isEnabled());
    // "slima bērna kopšana" is no cause of sheet A.
    QCOMPARE(dialog.rgCause->ItemIndex(), 3);

    // Switching back to B restores the stored number and child values instead of proposing a new
    // number.
    choose(dialog.rgPage, 1);
    QCOMPARE(dialog.edRegNr->text(), QStringLiteral("3"));
    QCOMPARE(dialog.edChild1->text(), QStringLiteral("Pēteris Bērziņš"));
    QCOMPARE(dialog.edChild2->text(), QStringLiteral("010120-20005"));
}

void LapaTest::causesOfSheetA_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("onSheetA");
    // Rows give the stored cause and the cause after the sheet is A; 9 and 11 are on A rows, so
    // they only check that opening keeps them, while B causes 4 and 5 become 3 and cause 2 stays.
    QTest::newRow("karantīna kept on A") << "A" << 9 << 9;
    QTest::newRow("rehabilitācija kept on A") << "A" << 11 << 11;
    QTest::newRow("grūtniecība switched to A") << "B" << 4 << 3;
    QTest::newRow("dzemdības switched to A") << "B" << 5 << 3;
    QTest::newRow("arodslimība switched to A") << "B" << 2 << 2;
}

void LapaTest::causesOfSheetA()
{
    QFETCH(QString, code);
    QFETCH(int, stored);
    QFETCH(int, onSheetA);
    addSheet(*m_practice, m_practice->Pacid, {code, 1, QDate::currentDate(), stored});
    m_practice->showPatient(m_practice->Pacid);
    TfmLapa dialog(*DM1, false);
    QCOMPARE(dialog.rgCause->ItemIndex(), stored);
    if (code == "B")
        choose(dialog.rgPage, 0);
    QCOMPARE(dialog.rgCause->ItemIndex(), onSheetA);
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    // The cause shown after the switch is the one saved as Celonis.
    QCOMPARE(m_practice->value("SELECT Celonis FROM dnl WHERE Pacid = ?", {m_practice->Pacid}).toInt(), onSheetA);
}

void LapaTest::releaseDateLimits_data()
{
    QTest::addColumn<bool>("sheetB");
    QTest::addColumn<bool>("continuation");
    QTest::addColumn<QDate>("fromMin");
    QTest::addColumn<QDate>("fromMax");
    QTest::addColumn<QDate>("untilMax");
    // The maximum the date editors report when a B sheet puts no upper limit on the dates.
    const QDate none(7999, 12, 31);
    // With the first day on 1 March, sheet A limits both dates to 10 March, the tenth day counting
    // 1 March as the first; a B continuation begins no earlier than 11 March.
    QTest::newRow("A") << false << false << March1 << QDate(2025, 3, 10) << QDate(2025, 3, 10);
    QTest::newRow("A continuation") << false << true << March1 << QDate(2025, 3, 10) << QDate(2025, 3, 10);
    QTest::newRow("B first") << true << false << March1 << none << none;
    QTest::newRow("B continuation") << true << true << QDate(2025, 3, 11) << none << none;
}

void LapaTest::releaseDateLimits()
{
    QFETCH(bool, sheetB);
    QFETCH(bool, continuation);
    QFETCH(QDate, fromMin);
    QFETCH(QDate, fromMax);
    QFETCH(QDate, untilMax);
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    // The first day is set before the type and time switches, so the limits they apply are built
    // from it.
    dialog.dtp1NespDay->setDate(March1);
    if (sheetB)
        choose(dialog.rgPage, 1);
    if (continuation)
        choose(dialog.rgTime, 1);
    QCOMPARE(dialog.dtpFrom1->Editor()->minimumDate(), fromMin);
    QCOMPARE(dialog.dtpFrom1->Editor()->maximumDate(), fromMax);
    // A from-date outside moved to the nearest limit, its box kept.
    QVERIFY(dialog.dtpFrom1->Date() >= fromMin && dialog.dtpFrom1->Date() <= fromMax);
    QVERIFY(dialog.dtpFrom1->Checked());
    // The user types a from-date: the until-date may not be earlier.
    dialog.dtpFrom1->Editor()->setDate(QDate(2025, 3, 12));
    const QDate from = dialog.dtpFrom1->Date();
    QCOMPARE(from, std::min(QDate(2025, 3, 12), fromMax));
    QCOMPARE(dialog.dtpTo1->Editor()->minimumDate(), from);
    QCOMPARE(dialog.dtpTo1->Editor()->maximumDate(), untilMax);
    // An until-date before the from-date is raised to it: on sheet A, 1 February becomes 10 March.
    dialog.dtpTo1->Editor()->setDate(QDate(2025, 2, 1));
    QCOMPARE(dialog.dtpTo1->Date(), from);
}

void LapaTest::datesRefusedBeforePrintAndSave()
{
    TestSupport::ScriptedMessages messages;
    int printed = 0;
    // Counts print-dialog calls and cancels each one, so printed shows whether the dates check
    // came before the printer was asked for.
    ReportOutput::setPrintDialogStep([&](QPrinter&, QWidget*) {
        ++printed;
        return false;
    });
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    dialog.show();
    dialog.dtp1NespDay->setDate(March1);
    dialog.dtpFrom1->setDate(March1);
    dialog.dtpTo1->setDate(QDate(2025, 3, 10));
    // A date that no control would take, as a stored row might hold.
    dialog.dtpTo1->Editor()->setDateRange(QDate(2000, 1, 1), QDate(2099, 1, 1));
    dialog.dtpTo1->setDate(QDate(2025, 3, 14));
    dialog.cbDiagStart->setEditText("Gripa");
    dialog.btPrint->click();
    // The print is refused before the print dialog is reached.
    QCOMPARE(printed, 0);
    dialog.btSave->click();
    QVERIFY(dialog.isVisible());
    // One identical error per refused click, one for print and one for save, naming the allowed
    // window from 1 March to 10 March.
    QCOMPARE(messages.texts(),
        QStringList(2, "Atbrīvots līdz (ieskaitot): datumam jābūt no 01.03.2025 līdz 10.03.2025."));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(m_practice->count("dnl", m_practice->Pacid), 0);
    // A refusal leaves the dialog open with what was typed, and no row is stored.
    QCOMPARE(dialog.cbDiagStart->currentText(), QStringLiteral("Gripa"));
    // An until-date not given is no refusal.
    dialog.dtpTo1->setChecked(false);
    dialog.btSave->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_practice->count("dnl", m_practice->Pacid), 1);
}

void LapaTest::savedThroughTheOpener()
{
    // With the dialogs registered and opening on insert, Append on setDNL itself opens TfmLapa,
    // and the callback fills and saves it.
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    m_practice->Settings.doctorLast = QStringLiteral("Kalniņa");
    WhenDialogShown<TfmLapa>([](TfmLapa* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Darba Nespējas Lapa"));
        QCOMPARE(dialog->btPrintBlank->text(), QStringLiteral("&Drukāt blankā"));
        choose(dialog->rgPage, 1);
        choose(dialog->rgCause, 6);
        choose(dialog->rgTime, 1);
        // Choosing a continuation moves focus to the continuation number.
        QCOMPARE(dialog->focusWidget(), dialog->edTurpNr);
        TestSupport::typeText(dialog->edTurpNr, "123");
        dialog->cbTurpType->setCurrentIndex(0);
        TestSupport::typeText(dialog->edChild1, "Pēteris Bērziņš");
        TestSupport::typeText(dialog->edChild2, "010120-20005");
        dialog->cbDiagStart->setEditText("Bronhīts");
        dialog->cbDiagEnd->setEditText("Bronhīts, izveseļojies");
        TestSupport::typeText(dialog->edAtzimesNosut, "Pie pulmonologa");
        dialog->dtpDate->setDate(QDate(2025, 3, 12));
        dialog->dtp1NespDay->setDate(March1);
        dialog->dtpFrom1->setDate(QDate(2025, 3, 11));
        dialog->dtpTo1->setDate(QDate(2025, 3, 20));
        choose(dialog->rgWorkStart, 1);
        dialog->btSave->click();
    });
    QVERIFY(DM1->setDNL->Append());
    // Each column is read in its own query and compared as text, so dates come back as "yyyy-MM-dd
    // 00:00:00".
    const QString columns = "Code, Nr, Dat, Firstnoday, Datfrom, Datto, Reize, Turpnr, Turptype, Celonis, Childname, "
                            "Childsocsec, Future, Startdiag, Enddiag, AtzimesNosut, Doc1, Doc2";
    QStringList row;
    for (const QString& column : columns.split(", "))
        row.append(m_practice->value("SELECT " + column + " FROM dnl WHERE Pacid = ?", {m_practice->Pacid}).toString());
    // Reize 1 comes from rgTime index 1, Turptype A from combo index 0, Celonis 6 from the
    // child-care cause, Future 1 from rgWorkStart index 1, and both doctor columns hold the doctor
    // set before opening.
    QCOMPARE(row,
        (QStringList{"B", "1", "2025-03-12 00:00:00", "2025-03-01 00:00:00", "2025-03-11 00:00:00",
            "2025-03-20 00:00:00", "1", "123", "A", "6", "Pēteris Bērziņš", "010120-20005", "1", "Bronhīts",
            "Bronhīts, izveseļojies", "Pie pulmonologa", "Kalniņa", "Kalniņa"}));

    // Opened again from the grid, another doctor closing it: the doctors stay.
    m_practice->Settings.doctorLast = QStringLiteral("Liepa");
    WhenDialogShown<TfmLapa>([](TfmLapa* dialog) {
        QVERIFY(!dialog->IsNew);
        QCOMPARE(dialog->edTurpNr->text(), QStringLiteral("123"));
        QCOMPARE(dialog->dtpFrom1->Date(), QDate(2025, 3, 11));
        QCOMPARE(dialog->rgWorkStart->ItemIndex(), 1);
        dialog->cbDiagEnd->setEditText("Vesels");
        dialog->btSave->click();
    });
    // Editing an existing row updates it: the count stays 1, the number is not proposed again, and
    // Doc2 keeps the doctor who first saved it.
    DM1->EditDNL();
    QCOMPARE(m_practice->count("dnl", m_practice->Pacid), 1);
    QCOMPARE(m_practice->value("SELECT Enddiag FROM dnl").toString(), QStringLiteral("Vesels"));
    QCOMPARE(m_practice->value("SELECT Doc2 FROM dnl").toString(), QStringLiteral("Kalniņa"));
    QCOMPARE(m_practice->value("SELECT Nr FROM dnl").toInt(), 1);
}

void LapaTest::untilDateNotGiven()
{
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    // An unchecked until-date prints its caption with nothing after it, and the two captions that
    // name the next working day stay empty as well.
    dialog.dtpTo1->setChecked(false);
    const QString pdf = m_practice->path("lapa.pdf");
    DocumentPractice::printToPdf(pdf);
    QVERIFY(dialog.btPrintClick(dialog.btPrint));
    const QStringList lines = TestSupport::pdfLines(pdf);
    for (const char* caption : {"Līdz kuram datumam ieskaitot", "Jāstājās darbā", "Darbnespēja turpinās"}) {
        // Picks the first line that begins with the caption, or an empty string if none does,
        // which then fails the comparison.
        const QString line = [&] {
            for (const QString& l : lines)
                if (l.startsWith(QString::fromUtf8(caption)))
                    return l;
            return QString();
        }();
        QCOMPARE(line, QString::fromUtf8(caption));
    }
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    // The unchecked until-date is stored as NULL while the from-date is still written.
    QVERIFY(m_practice->value("SELECT Datto FROM dnl WHERE Pacid = ?", {m_practice->Pacid}).isNull());
    QVERIFY(!m_practice->value("SELECT Datfrom FROM dnl WHERE Pacid = ?", {m_practice->Pacid}).isNull());
}

void LapaTest::untilDateTypedAfterAClick()
{
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.dtp1NespDay->setDate(March1);
    dialog.dtpFrom1->setDate(March1);
    dialog.dtpTo1->setDate(QDate(2025, 3, 4));
    auto* text = dialog.dtpTo1->Editor()->findChild<QLineEdit*>();
    QVERIFY(text);
    QCOMPARE(text->displayText(), QString("04.03.2025"));
    // A click on the day selects it, and the digits typed replace it.
    TestSupport::clickCharacter(text, 1);
    QCOMPARE(text->selectedText(), QString("04"));
    QTest::keyClicks(text, "09");
    QCOMPARE(dialog.dtpTo1->Date(), QDate(2025, 3, 9));
    // So does a click on the year, however far into it.
    dialog.dtpFrom1->Editor()->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    auto* from = dialog.dtpFrom1->Editor()->findChild<QLineEdit*>();
    // Character index 8 is the third digit of the year, yet the whole "2025" is selected.
    TestSupport::clickCharacter(from, 8);
    QCOMPARE(from->selectedText(), QString("2025"));
}

void LapaTest::workStartLines_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("workStart");
    QTest::addColumn<QString>("continues");
    // With the until-date on 10 March, choice 0 prints the next day after "Jāstājās darbā", choice
    // 1 prints it with the year after "Darbnespēja turpinās", and choice 2 leaves both captions
    // empty.
    QTest::newRow("Jāstājas darbā") << 0 << "vienpadsmitā marta"
                                    << "";
    QTest::newRow("Darbanespēja turpinās") << 1 << ""
                                           << "vienpadsmitā marta 2025. g.";
    QTest::newRow("Tiks pagarināta") << 2 << ""
                                     << "";
}

void LapaTest::workStartLines()
{
    QFETCH(int, choice);
    QFETCH(QString, workStart);
    QFETCH(QString, continues);
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    dialog.dtp1NespDay->setDate(March1);
    dialog.dtpFrom1->setDate(March1);
    dialog.dtpTo1->setDate(QDate(2025, 3, 10));
    choose(dialog.rgWorkStart, choice);
    const QString pdf = m_practice->path("lapa.pdf");
    DocumentPractice::printToPdf(pdf);
    QVERIFY(dialog.btPrintClick(dialog.btPrint));
    const QStringList lines = TestSupport::pdfLines(pdf);
    QVERIFY2(lines.contains(("Līdz kuram datumam ieskaitot desmitajam martam 2025. g.")), qPrintable(lines.join('\n')));
    // Trimming makes an empty value expect a line holding only the caption.
    QVERIFY(lines.contains(("Jāstājās darbā " + workStart).trimmed()));
    QVERIFY(lines.contains(("Darbnespēja turpinās " + continues).trimmed()));
}

void LapaTest::wholeSheetReadsBack_data()
{
    QTest::addColumn<bool>("sheetB");
    QTest::newRow("A") << false;
    QTest::newRow("B") << true;
}

void LapaTest::wholeSheetReadsBack()
{
    QFETCH(bool, sheetB);
    // The practice code and registration number, and the employer in the next line, must reach the
    // printed sheet.
    m_practice->Settings.practiceCode = "420200001";
    m_practice->Settings.practiceRegNr = "R-4200123";
    m_practice->exec("UPDATE patient SET Emp = 'SIA Kokapstrāde' WHERE Pacid = ?", {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    if (sheetB) {
        choose(dialog.rgPage, 1);
        choose(dialog.rgCause, 6);
        TestSupport::typeText(dialog.edChild1, "Pēteris Bērziņš");
        TestSupport::typeText(dialog.edChild2, "010120-20005");
        TestSupport::typeText(dialog.edAtzimesNosut, "Nosūtīts pie kardiologa");
    }
    dialog.dtpDate->setDate(QDate(2025, 3, 1));
    dialog.dtp1NespDay->setDate(March1);
    dialog.dtpFrom1->setDate(March1);
    dialog.dtpTo1->setDate(QDate(2025, 3, 5));
    const QString pdf = m_practice->path("lapa.pdf");
    DocumentPractice::printToPdf(pdf);
    dialog.btPrint->click();
    DocumentPractice::keepForLooking(pdf, sheetB ? "lapa-B" : "lapa-A");
    const QStringList lines = TestSupport::pdfLines(pdf);
    // Lines only one sheet type prints: B addresses the agency and carries the child and the
    // referral note, A names the employer and the day-range note.
    const QStringList expected = sheetB
        ? QStringList{"DARBNESPĒJAS LAPA B", "Iesniedzama valsts sociālās apdrošināšanas aģentūrā",
            "Mājas adrese Skolas iela 5-2, Valmiera, LV-4201", "Pēteris Bērziņš", "Nosūtīts pie kardiologa",
            "Pirmā darba nespējas diena 01.03.2025", "Darba devēja informācija", "Pašnodarbinātā informācija"}
        : QStringList{"DARBNESPĒJAS LAPA A", "Iesniedzama darba devējam", "SIA Kokapstrāde",
            "(uzrādīt laiku no 1. līdz 10. dienai ieskaitot)"};
    // Lines both types print: the number, doctor, practice with its code, issue date, patient,
    // from-date and next working day, worded differently for A and B.
    for (const QString& text : expected
            + QStringList{"Reģistrācijas Nr. 1", "Ilze Kalniņa", "R-4200123",
                "Ģimenes ārsta prakse Liepa, Rīgas iela 1, Cēsis, kods 420200001", "Izsniegta 01.03.2025",
                "Jānis Bērziņš", "No kura datuma 01.03.2025",
                sheetB ? "Jāstājās darbā no sestā marta" : "Jāstājās darbā sestā marta", "ģimenes ārsts Ilze Kalniņa"})
        QVERIFY2(contains(lines, text), qPrintable(text + " not in:\n" + lines.join('\n')));
    // The personal code, one digit per box.
    QVERIFY(contains(lines, "3 1 0 1 9 9 - 1 2 3 4 4"));
    // The full sheet draws its own ruling, so a long horizontal line must appear.
    QVERIFY(longestRuleMm(pdf) > 40);
}

void LapaTest::blankPrintsValuesOnly()
{
    // The footer line is form text too.
    m_practice->Settings.footerText = QStringLiteral("Ordivale kājene");
    const int year = QDate::currentDate().year();
    addSheet(*m_practice, m_practice->Pacid, {"B", 4, QDate(year, 3, 1), 6, "Pēteris Bērziņš", "010120-20005"});
    // Applies to every dnl row, which is only the one just added; it fills a referral note and a
    // continuation of type A number 77.
    m_practice->exec("UPDATE dnl SET AtzimesNosut = 'Pie kardiologa', Reize = 1, Turpnr = '77', Turptype = 'A'");
    m_practice->showPatient(m_practice->Pacid);
    TfmLapa dialog(*DM1, false);
    const QString pdf = m_practice->path("blank.pdf");
    DocumentPractice::printToPdf(pdf);
    dialog.btPrintBlank->click();
    DocumentPractice::keepForLooking(pdf, "lapa-B-blank");
    const QStringList printed = TestSupport::pdfLines(pdf);
    // The blank print carries the values: patient, child and the continuation as "A 77".
    QVERIFY2(contains(printed, "Jānis Bērziņš"), qPrintable(printed.join('\n')));
    QVERIFY(contains(printed, "Pēteris Bērziņš"));
    QVERIFY(contains(printed, "A 77"));
    // Printed captions, box labels and footer text must be absent, and so must the stored note
    // "Pie kardiologa" and the boxed personal-code digits.
    for (const char* formText : {"DARBNESPĒJAS", "Pirmreizēja", "turpinājums", "Reģistrācijas", "Personas kods", "Vīr.",
             "ārsta vārds", "cits cēlonis", "Atzīmes", "Pie kardiologa", "Darba devēja", "9 - 1", "kājene"})
        QVERIFY2(!contains(printed, QString::fromUtf8(formText)), formText);
    // No ruled line, no box and no underline is left on the page.
    QVERIFY2(longestRuleMm(pdf) < 5, qPrintable(QString::number(longestRuleMm(pdf))));
    // The whole sheet on plain paper carries it.
    DocumentPractice::printToPdf(pdf);
    // The same stored sheet printed whole does carry the footer.
    dialog.btPrint->click();
    QVERIFY(contains(TestSupport::pdfLines(pdf), "Ordivale kājene"));
}

void LapaTest::institutionCodeStaysOnTheSheet_data()
{
    QTest::addColumn<int>("fontSizeIndex");
    QTest::newRow("Mazs") << 0;
    QTest::newRow("Liels") << 2;
}

void LapaTest::institutionCodeStaysOnTheSheet()
{
    // A practice text longer than its two lines loses words before the
    // institution code, never the code.
    QFETCH(int, fontSizeIndex);
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    // A name and address long enough to overflow the practice lines at both font sizes.
    m_practice->Settings.practiceName = "Ģimenes ārstes Annas-Marijas Pētersones-Kalniņas prakse";
    m_practice->Settings.practiceAddress = "Brīvības gatve 214 k-3, Purvciems, Rīga, LV-1039";
    m_practice->Settings.practiceCode = "420200001";
    for (const bool sheetB : {false, true}) {
        m_practice->startNew(DM1->setDNL);
        TfmLapa dialog(*DM1, true);
        if (sheetB)
            choose(dialog.rgPage, 1);
        const QString pdf = m_practice->path("code.pdf");
        DocumentPractice::printToPdf(pdf);
        dialog.btPrint->click();
        const QStringList lines = TestSupport::pdfLines(pdf);
        QVERIFY2(contains(lines, "Ģimenes ārstes Annas-Marijas"), qPrintable(lines.join('\n')));
        // The code survives at the end of the practice text while its opening words are still
        // printed.
        QVERIFY2(contains(lines, ", kods 420200001"), qPrintable(lines.join('\n')));
        // Cancels the appended record so the next pass starts a new one.
        DM1->setDNL->Cancel();
    }
}

void LapaTest::femalePatientMarkedUnderSiev()
{
    const int pacid = m_practice->addPatient("Anna", "Ozola", "010101-10006");
    m_practice->exec("UPDATE patient SET Sex = 'siev' WHERE Pacid = ?", {pacid});
    m_practice->showPatient(pacid);
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    const QString pdf = m_practice->path("lapa.pdf");
    DocumentPractice::printToPdf(pdf);
    dialog.btPrint->click();
    // Words come with their rectangles in millimetres, so marks are located by position rather
    // than by line text.
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(pdf);
    QRectF male, female;
    QList<QRectF> marks;
    for (const TestSupport::PdfWord& w : words) {
        if (w.text == "Vīr.")
            male = w.mm;
        if (w.text == "Siev.")
            female = w.mm;
        if (w.text == "X")
            marks.append(w.mm);
    }
    QVERIFY(!male.isNull() && !female.isNull());
    // One mark on the patient's row: the cause is the other one.
    QList<QRectF> onRow;
    // A mark whose centre lies within 2 mm vertically of "Siev." counts as on the patient's row.
    for (const QRectF& mark : marks)
        if (qAbs(mark.center().y() - female.center().y()) < 2)
            onRow.append(mark);
    QCOMPARE(onRow.size(), 1);
    // Exactly one mark on that row, starting to the right of "Siev." and less than 4 mm past it.
    QVERIFY(onRow[0].left() > female.right() && onRow[0].left() < female.right() + 4);
}

void LapaTest::numberTakenMeanwhile()
{
    TestSupport::ScriptedMessages messages;
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    dialog.show();
    QCOMPARE(dialog.edRegNr->text(), QStringLiteral("1"));
    // Another workstation saves sheet A number 1 while this dialog is open.
    const int other = m_practice->addPatient("Anna", "Ozola", "010101-10006");
    // The clash is only present at save time, after the number 1 was proposed.
    addSheet(*m_practice, other, {"A", 1, QDate::currentDate()});
    dialog.btSave->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(messages.shown().size(), 1);
    // The save is refused with one message naming the taken number and the next free one.
    QVERIFY(messages.texts()[0].startsWith("Reģ. #: A lapa ar numuru 1"));
    QVERIFY(messages.texts()[0].contains("nākamais brīvais numurs 2"));
    // The dialog replaces the number with the free one and puts focus on it, and nothing is stored
    // until a second save.
    QCOMPARE(dialog.edRegNr->text(), QStringLiteral("2"));
    QCOMPARE(dialog.focusWidget(), dialog.edRegNr);
    QCOMPARE(m_practice->count("dnl", m_practice->Pacid), 0);
    dialog.btSave->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_practice->value("SELECT Nr FROM dnl WHERE Pacid = ?", {m_practice->Pacid}).toInt(), 2);
}

void LapaTest::numberMustBeAWholeNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("stored");
    // An empty number is stored as 0 and surrounding spaces are dropped; letters, a minus sign and
    // anything above 2147483647 are refused.
    QTest::newRow("empty: 0") << "" << false << 0;
    QTest::newRow("a number") << " 42 " << false << 42;
    QTest::newRow("letters") << "12a" << true << 0;
    QTest::newRow("negative") << "-3" << true << 0;
    QTest::newRow("beyond the column") << "99999999999" << true << 0;
}

void LapaTest::numberMustBeAWholeNumber()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(int, stored);
    TestSupport::ScriptedMessages messages;
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    dialog.show();
    dialog.edRegNr->setText(typed);
    dialog.btSave->click();
    QCOMPARE(dialog.isVisible(), refused);
    if (refused) {
        QCOMPARE(messages.texts(), QStringList{"Reģ. #: ievadiet veselu skaitli no 0 līdz 2147483647."});
        // A refused entry is left exactly as typed, and no row is stored.
        QCOMPARE(dialog.edRegNr->text(), typed);
        QCOMPARE(m_practice->count("dnl", m_practice->Pacid), 0);
        return;
    }
    QCOMPARE(m_practice->value("SELECT Nr FROM dnl WHERE Pacid = ?", {m_practice->Pacid}).toInt(), stored);
}

void LapaTest::hotKeyTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("inserts");
    for (const char* name : {"edChild1", "edChild2", "edRegNr", "edAtzimesNosut"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    QTest::newRow("edTurpNr") << "edTurpNr" << false;
}

void LapaTest::hotKeyTexts()
{
    QFETCH(QString, control);
    QFETCH(bool, inserts);
    // A hotkey row mapping Ctrl+D to a text.
    m_practice->exec("INSERT INTO hotkey (\"Key\", Des) VALUES ('Ctrl+D', 'gripa')");
    m_practice->startNew(DM1->setDNL);
    TfmLapa dialog(*DM1, true);
    // Sheet B as a continuation enables every text field tested here, including the child fields
    // and the continuation number.
    choose(dialog.rgPage, 1);
    choose(dialog.rgTime, 1);
    auto* edit = dialog.findChild<QLineEdit*>(control);
    QVERIFY(edit && edit->isEnabled());
    edit->clear();
    QTest::keyClick(edit, Qt::Key_D, Qt::ControlModifier);
    // Pressing Ctrl+D inserts the text into four of the fields but not into edTurpNr.
    QCOMPARE(edit->text(), inserts ? QStringLiteral("gripa") : QString());
    // The date pickers' own editors take none.
    QLineEdit* dateEditor = dialog.dtpDate->Editor()->findChild<QLineEdit*>();
    QVERIFY(dateEditor);
    const QString date = dateEditor->text();
    // The date editor's text is unchanged by Ctrl+D.
    QTest::keyClick(dateEditor, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(dateEditor->text(), date);
}

ORDIVALE_TEST(LapaTest)
#include "tst_lapa.moc"
