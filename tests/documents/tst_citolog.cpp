/*
 * Tests the cytology referral dialog, TfmDlgCitolog, on a fresh DocumentPractice per test that
 * holds a second patient, m_other, beside the shown one. Most tests call startNew on setCitolog
 * and then build the dialog with true for a new referral. Tests on a stored referral build it with
 * false after showPatient. Two tests go through the registered openers, where Append opens the
 * dialog modally and a zero timer drives it. Rows are seeded with dates from dayText, saved with
 * FormClose or the save button, and checked as stored columns, reopened widgets, printed lines or
 * PDF words. cleanup resets DM1's openers, so a test that registered them leaves none behind.
 */
#include "core/data/datamod.h"
#include "documents/DocumentDialogs.h"
#include "documents/dialogCitolog.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// Gives a date in the stored Dat form, at midnight, counted in days from today: -1 is yesterday, 0
// is today. Comparing these strings with stored columns checks that saved dates carry no time of
// day.
QString dayText(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString("yyyy-MM-dd 00:00:00");
}

} // namespace

// The cytology referral: its number counted per day across all patients,
// the previous examination a new referral takes over, the bit sets, the
// number fields, and its printed landscape sheet.
class CitologTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newReferralThroughTheOpener();
    void numberCountsTheDay_data();
    void numberCountsTheDay();
    void numberStoredAsShown();
    void previousExaminationTakenOver();
    void bitSetsStoredAndShown_data();
    void bitSetsStoredAndShown();
    void numberFields_data();
    void numberFields();
    void numberFieldNotAWholeNumberRefused();
    void printedSheetReadsBack();
    void longTextsPrintWhole_data();
    void longTextsPrintWhole();

private:
    std::unique_ptr<DocumentPractice> m_practice;
    // Holds the second patient's id, used to show that numbering counts every patient's referrals
    // while the previous examination comes only from one's own.
    int m_other = 0;
};

void CitologTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    m_other = m_practice->addPatient("Anna", "Liepa", "010180-10008");
    m_practice->showPatient(m_practice->Pacid);
}

void CitologTest::cleanup()
{
    // Openers registered by RegisterDocumentDialogs would otherwise stay on DM1 into the next
    // test.
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void CitologTest::newReferralThroughTheOpener()
{
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    // The lambda runs once Append's modal dialog is the active modal widget. A failed QVERIFY or
    // QCOMPARE only returns from the lambda, so the scope guard rejects the dialog and Append can
    // return instead of blocking the test.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmDlgCitolog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Nosūtījums uz citoloģisko izmeklēšanu"));
        QCOMPARE(dialog->edNr->text(), QStringLiteral("1"));
        QCOMPARE(dialog->rgNosuut->ItemIndex(), 0);
        QCOMPARE(dialog->rgPreperati->ItemIndex(), 0);
        QCOMPARE(dialog->rgAuthor->ItemIndex(), 0);
        // A new referral ticks the last-menstruation date at today. It leaves the
        // previous-examination date unticked, though that date is also today, because this patient
        // has no earlier referral.
        QVERIFY(dialog->dtpLastMen->Checked());
        QCOMPARE(dialog->dtpLastMen->Date(), QDate::currentDate());
        // A first-time patient has no previous examination.
        QVERIFY(!dialog->dtpLastIzm->Checked());
        QCOMPARE(dialog->dtpLastIzm->Date(), QDate::currentDate());
        QVERIFY(dialog->edLastNr->text().isEmpty() && dialog->edRezult->toPlainText().isEmpty());
        // These choices give the stored values checked below. Choice 1 and author 2 are stored as
        // they are, the first material box is bit 1, the third risk box is bit 4, and the right
        // breast alone is 2.
        dialog->rgNosuut->Button(1)->click();
        dialog->rgAuthor->Button(2)->click();
        dialog->cbNosuut[0]->click();
        dialog->cbDobums[2]->click();
        dialog->cbRightDziedz->click();
        TestSupport::typeText(dialog->edMenCikls, "28");
        TestSupport::typeText(dialog->edMenopauze, "3");
        TestSupport::typeText(dialog->edAnamn, "Dzemdības 2x");
        // edDiagn is an editable combo box, so the diagnosis is set as free text, not picked from
        // its list.
        dialog->edDiagn->setEditText(QStringLiteral("Cervicīts"));
        dialog->btSave->click();
    });
    // Append returns once the scripted save has closed the dialog.
    QVERIFY(DM1->setCitolog->Append());
    const QVariantList patient{m_practice->Pacid};
    // Reads one column of this patient's referral. Each test starts from a fresh practice, and
    // here it holds only the row just saved.
    auto column = [&](const char* name) {
        return m_practice->value(QStringLiteral("SELECT %1 FROM citolog WHERE Pacid = ?").arg(name), patient);
    };
    QCOMPARE(column("Citnr").toInt(), 1);
    QCOMPARE(column("Nosut").toInt(), 1);
    QCOMPARE(column("Preperati").toInt(), 0);
    QCOMPARE(column("Author").toInt(), 2);
    QCOMPARE(column("Nosno").toInt(), 1);
    QCOMPARE(column("Dobums").toInt(), 4);
    QCOMPARE(column("Dziedzizm").toInt(), 2);
    QCOMPARE(column("Mencikls_d").toString(), QStringLiteral("28"));
    QCOMPARE(column("Menopauze").toInt(), 3);
    QCOMPARE(column("Anamneze").toString(), QStringLiteral("Dzemdības 2x"));
    QCOMPARE(column("Diagn").toString(), QStringLiteral("Cervicīts"));
    // An unticked previous-examination date and an empty previous number are stored as NULL, not
    // as today or 0.
    QCOMPARE(column("Dat").toString(), dayText(0));
    QCOMPARE(column("Lastmendat").toString(), dayText(0));
    QVERIFY(column("Lastdat").isNull());
    QVERIFY(column("Lastnr").isNull());
}

// The offered number is one more than the largest of today's numbers, whoever the patient. In the
// last row today's 4 and 2 give 5, and yesterday's 9 is ignored. With no row today the number is
// 1.
void CitologTest::numberCountsTheDay_data()
{
    QTest::addColumn<QList<int>>("days");    // the earlier referrals' days (0 today, -1 yesterday)
    QTest::addColumn<QList<int>>("numbers"); // and their numbers
    QTest::addColumn<QList<bool>>("own");    // and whether they are this patient's
    QTest::addColumn<int>("expected");
    QTest::newRow("the day's first") << QList<int>{} << QList<int>{} << QList<bool>{} << 1;
    QTest::newRow("after another patient's") << QList<int>{0} << QList<int>{1} << QList<bool>{false} << 2;
    QTest::newRow("after both patients'") << QList<int>{0, 0} << QList<int>{1, 2} << QList<bool>{true, false} << 3;
    QTest::newRow("yesterday's do not count")
        << QList<int>{-1, -1} << QList<int>{1, 2} << QList<bool>{true, false} << 1;
    QTest::newRow("the largest of today")
        << QList<int>{0, -1, 0} << QList<int>{4, 9, 2} << QList<bool>{false, true, true} << 5;
}

void CitologTest::numberCountsTheDay()
{
    QFETCH(QList<int>, days);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<bool>, own);
    QFETCH(int, expected);
    for (int i = 0; i < days.size(); ++i)
        m_practice->exec("INSERT INTO citolog (Pacid, Dat, Citnr) VALUES (?, ?, ?)",
            {own[i] ? m_practice->Pacid : m_other, dayText(days[i]), numbers[i]});
    m_practice->showPatient(m_practice->Pacid);
    m_practice->startNew(DM1->setCitolog);
    // true marks the new record begun by startNew. The number is worked out while the dialog is
    // constructed.
    TfmDlgCitolog dialog(*DM1, true);
    QCOMPARE(dialog.edNr->text(), QString::number(expected));
    // FormClose with Accepted stores the record without the dialog being shown, and returns true
    // when it succeeds.
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    // The newest of today's rows by Citid is the one just saved, and it must hold the number
    // offered.
    QCOMPARE(m_practice->value("SELECT Citnr FROM citolog WHERE Dat = ? ORDER BY Citid DESC", {dayText(0)}).toInt(),
        expected);
}

void CitologTest::numberStoredAsShown()
{
    // Two referrals opened at once, say on two workstations: both are
    // offered number 1, and each stores the number it showed and printed.
    m_practice->startNew(DM1->setCitolog);
    TfmDlgCitolog first(*DM1, true);
    QCOMPARE(first.edNr->text(), QStringLiteral("1"));
    // A rival referral takes number 1 after the dialog opened. The dialog does not recount at
    // print or save, so both rows end up as 1.
    m_practice->exec("INSERT INTO citolog (Pacid, Dat, Citnr) VALUES (?, ?, 1)", {m_other, dayText(0)});
    const QStringList printed = m_practice->printLines(first.btPrint);
    QVERIFY(printed.join('\n').contains(QStringLiteral("NOSŪTĪJUMS UZ CITOLOĢISKO IZMEKLĒŠANU Nr. 1")));
    QVERIFY(first.FormClose(QDialog::Accepted));
    QCOMPARE(m_practice->value("SELECT Citnr FROM citolog WHERE Pacid = ?", {m_practice->Pacid}).toInt(), 1);
    QCOMPARE(m_practice->value("SELECT COUNT(*) FROM citolog WHERE Citnr = 1").toInt(), 2);

    // A number the user typed is kept, even one taken today.
    m_practice->startNew(DM1->setCitolog);
    TfmDlgCitolog typed(*DM1, true);
    // Today's largest is now 1, so 2 is offered. The typed 1 replaces it without any check against
    // today's numbers, leaving three rows with 1.
    QCOMPARE(typed.edNr->text(), QStringLiteral("2"));
    typed.edNr->setText(QStringLiteral("1"));
    QVERIFY(typed.FormClose(QDialog::Accepted));
    QCOMPARE(m_practice->value("SELECT COUNT(*) FROM citolog WHERE Citnr = 1").toInt(), 3);

    // An existing referral keeps its number however many came since.
    m_practice->exec("UPDATE citolog SET Citnr = 7 WHERE Citid = (SELECT MIN(Citid) FROM citolog WHERE Pacid = ?)",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    // Locate moves the dataset to the stored referral that the dialog built with false then shows.
    QVERIFY(DM1->setCitolog->Locate("Citnr", 7));
    TfmDlgCitolog stored(*DM1, false);
    QCOMPARE(stored.edNr->text(), QStringLiteral("7"));
    QVERIFY(stored.FormClose(QDialog::Accepted));
    QCOMPARE(m_practice->value("SELECT COUNT(*) FROM citolog WHERE Citnr = 7").toInt(), 1);
}

void CitologTest::previousExaminationTakenOver()
{
    const QString insert = "INSERT INTO citolog (Pacid, Dat, Citnr, Result, Mencikls_d, Menopauze, Anamneze) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)";
    // Of this patient's three rows, the two on the later day differ only in insertion order. The
    // one inserted last, number 4, must be taken over.
    m_practice->exec(insert, {m_practice->Pacid, "2024-01-10 00:00:00", 7, "Iekaisums", "30", 2, "Vecā"});
    // Of two on one day the later entered one is the previous.
    m_practice->exec(insert, {m_practice->Pacid, "2025-03-03 00:00:00", 3, "Citāds", "26", QVariant(), "Pirms"});
    m_practice->exec(insert,
        {m_practice->Pacid, "2025-03-03 00:00:00", 4, "Norma, II grupa", "28", QVariant(), "Jaunā"});
    // The other patient's row is newer than all of this patient's rows, yet it must be ignored.
    m_practice->exec(insert, {m_other, dayText(-1), 9, "Citas pacientes", "", 5, ""});
    m_practice->showPatient(m_practice->Pacid);
    m_practice->startNew(DM1->setCitolog);
    TfmDlgCitolog dialog(*DM1, true);
    QCOMPARE(dialog.edLastNr->text(), QStringLiteral("4"));
    QVERIFY(dialog.dtpLastIzm->Checked());
    QCOMPARE(dialog.dtpLastIzm->Date(), QDate(2025, 3, 3));
    QCOMPARE(dialog.edRezult->toPlainText(), QStringLiteral("Norma, II grupa"));
    QCOMPARE(dialog.edMenCikls->text(), QStringLiteral("28"));
    // The menopause of the referral taken over is NULL, so the field is left empty, not 0.
    QCOMPARE(dialog.edMenopauze->text(), QString());
    QCOMPARE(dialog.edAnamn->text(), QStringLiteral("Jaunā"));
    const QStringList lines = m_practice->printLines(dialog.btPrint);
    QVERIFY2(lines.join('\n').contains(
                 "Iepriekšējo citoloģisko un histoloģisko izmeklēšanu Nr. 4, datums un rezultāti"),
        qPrintable(lines.join('\n')));
    // The previous date prints as year, day and month name, followed by the result.
    QVERIFY2(lines.join('\n').contains("2025. g. 03. marts. Norma, II grupa"), qPrintable(lines.join('\n')));
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    // The new referral is the row with the largest Citid. It stores the number, date and result of
    // the examination it took over.
    QCOMPARE(m_practice->value("SELECT Lastnr FROM citolog WHERE Citid = (SELECT MAX(Citid) FROM citolog)").toInt(), 4);
    QCOMPARE(m_practice->value("SELECT Lastdat FROM citolog WHERE Citid = (SELECT MAX(Citid) FROM citolog)").toString(),
        QStringLiteral("2025-03-03 00:00:00"));
    QCOMPARE(m_practice->value("SELECT Lastrezult FROM citolog WHERE Citid = (SELECT MAX(Citid) FROM citolog)")
                 .toString(),
        QStringLiteral("Norma, II grupa"));
}

void CitologTest::bitSetsStoredAndShown_data()
{
    QTest::addColumn<int>("material");
    QTest::addColumn<int>("risk");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("breasts");
    QTest::newRow("none") << 0 << 0 << false << false << 0;
    // 127 and 255 are seven and eight set bits. The breast value combines left as bit 1 and right
    // as bit 2, so left alone gives 1 and both give 3.
    QTest::newRow("all") << 127 << 255 << true << true << 3;
    // material is 1 | 16 | 64, which is 81, and risk is 2 | 128, which is 130.
    QTest::newRow("some") << (1 | 16 | 64) << (2 | 128) << true << false << 1;
}

void CitologTest::bitSetsStoredAndShown()
{
    QFETCH(int, material);
    QFETCH(int, risk);
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(int, breasts);
    m_practice->startNew(DM1->setCitolog);
    {
        TfmDlgCitolog dialog(*DM1, true);
        // Box i is clicked when bit i is set: for material 81 the boxes with index 0, 4 and 6 are
        // clicked.
        for (size_t i = 0; i < dialog.cbNosuut.size(); ++i)
            if (material & (1 << i))
                dialog.cbNosuut[i]->click();
        for (size_t i = 0; i < dialog.cbDobums.size(); ++i)
            if (risk & (1 << i))
                dialog.cbDobums[i]->click();
        dialog.cbLeftDziedz->setChecked(left);
        dialog.cbRightDziedz->setChecked(right);
        // The dialog is in its own block, so it is destroyed before the stored values are read and
        // the record reopened.
        QVERIFY(dialog.FormClose(QDialog::Accepted));
    }
    QCOMPARE(m_practice->value("SELECT Nosno FROM citolog").toInt(), material);
    QCOMPARE(m_practice->value("SELECT Dobums FROM citolog").toInt(), risk);
    QCOMPARE(m_practice->value("SELECT Dziedzizm FROM citolog").toInt(), breasts);
    m_practice->showPatient(m_practice->Pacid);
    // Built with false, the dialog ticks each box from its stored bit, which proves the bits read
    // back as they were written.
    TfmDlgCitolog shown(*DM1, false);
    for (size_t i = 0; i < shown.cbNosuut.size(); ++i)
        QCOMPARE(shown.cbNosuut[i]->isChecked(), bool(material & (1 << i)));
    for (size_t i = 0; i < shown.cbDobums.size(); ++i)
        QCOMPARE(shown.cbDobums[i]->isChecked(), bool(risk & (1 << i)));
    QCOMPARE(shown.cbLeftDziedz->isChecked(), left);
    QCOMPARE(shown.cbRightDziedz->isChecked(), right);
}

void CitologTest::numberFields_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("menopause");
    QTest::addColumn<int>("storedNumber");
    QTest::addColumn<QVariant>("storedMenopause");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("menopauseLine");
    QTest::newRow("cleared") << ""
                             << "" << 0 << QVariant() << "NOSŪTĪJUMS UZ CITOLOĢISKO IZMEKLĒŠANU Nr. ______"
                             << "menopauze no gadiem";
    // The spaces around " 12 " are not kept: the stored number is 12 and the title ends in 12.
    QTest::newRow("given") << " 12 "
                           << "5" << 12 << QVariant(5) << "NOSŪTĪJUMS UZ CITOLOĢISKO IZMEKLĒŠANU Nr. 12"
                           << "menopauze no 5 gadiem";
}

void CitologTest::numberFields()
{
    QFETCH(QString, number);
    QFETCH(QString, menopause);
    QFETCH(int, storedNumber);
    QFETCH(QVariant, storedMenopause);
    QFETCH(QString, title);
    QFETCH(QString, menopauseLine);
    m_practice->startNew(DM1->setCitolog);
    TfmDlgCitolog dialog(*DM1, true);
    dialog.edNr->setText(number);
    dialog.edMenopauze->setText(menopause);
    const QStringList lines = m_practice->printLines(dialog.btPrint);
    // (the two halves of the sheet share their lines)
    QVERIFY2(lines.join('\n').contains(title), qPrintable(lines.join('\n')));
    QVERIFY2(lines.join('\n').contains(menopauseLine), qPrintable(lines.join('\n')));
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    QCOMPARE(m_practice->value("SELECT Citnr FROM citolog").toInt(), storedNumber);
    // A NULL reads as 0 through toInt, so the NULL case is told apart before the value is
    // compared.
    QCOMPARE(m_practice->value("SELECT Menopauze FROM citolog").isNull(), storedMenopause.isNull());
    if (!storedMenopause.isNull())
        QCOMPARE(m_practice->value("SELECT Menopauze FROM citolog").toInt(), storedMenopause.toInt());
}

void CitologTest::numberFieldNotAWholeNumberRefused()
{
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    // Collects the texts of the warnings the dialog raises, so the test can check them in order
    // afterwards.
    TestSupport::ScriptedMessages messages;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmDlgCitolog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        // "5g" and then "-1" are each refused: a whole number is required, and it must not be
        // below 0. Each refusal keeps the dialog open.
        TestSupport::typeText(dialog->edMenopauze, "5g");
        dialog->btSave->click();
        // Refused: still open, the typing kept, the field focused.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->edMenopauze->text(), QStringLiteral("5g"));
        QCOMPARE(dialog->focusWidget(), dialog->edMenopauze);
        dialog->edMenopauze->setText(QStringLiteral("-1"));
        dialog->btSave->click();
        QVERIFY(dialog->isVisible());
        dialog->edMenopauze->setText(QStringLiteral("5"));
        // With menopause fixed, the previous-examination number "12/3" is refused next; its
        // warning names the field "Nr.".
        dialog->edLastNr->setText(QStringLiteral("12/3"));
        dialog->btSave->click();
        QVERIFY(dialog->isVisible());
        dialog->edLastNr->setText(QStringLiteral("12"));
        dialog->btSave->click();
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(DM1->setCitolog->Append());
    // The outer parentheses keep the commas inside the list from splitting the macro's arguments.
    // Exactly three refusals are expected, in the order of the clicks.
    QCOMPARE(messages.texts(),
        (QStringList{QStringLiteral("Laukā \"menopauze no\" jāieraksta vesels skaitlis, kas nav mazāks par 0."),
            QStringLiteral("Laukā \"menopauze no\" jāieraksta vesels skaitlis, kas nav mazāks par 0."),
            QStringLiteral("Laukā \"Nr.\" jāieraksta vesels skaitlis, kas nav mazāks par 0.")}));
    QCOMPARE(m_practice->value("SELECT Menopauze FROM citolog").toInt(), 5);
    QCOMPARE(m_practice->value("SELECT Lastnr FROM citolog").toInt(), 12);
}

void CitologTest::printedSheetReadsBack()
{
    // A birth date 35 years before today makes the printed age 35 whatever day the test runs.
    m_practice->exec("UPDATE patient SET Dat = ? WHERE Pacid = ?",
        {QDate::currentDate().addYears(-35).toString("yyyy-MM-dd 00:00:00"), m_practice->Pacid});
    // Nosno 5 selects material bits 1 and 4, which is two materials, and Dobums 129 selects risk
    // bits 1 and 128. Dziedzizm 1 is the left breast only. The NULL menopause prints "menopauze no
    // gadiem".
    m_practice->exec("INSERT INTO citolog (Pacid, Dat, Citnr, Nosut, Preperati, Nosno, Dobums, Anamneze, Diagn, "
                     "Lastmendat, Mencikls_d, Mentrauc, Menopauze, Dziedzizm, Lastnr, Lastdat, Lastrezult, Author) "
                     "VALUES (?, '2025-04-08 00:00:00', 3, 1, 1, 5, 129, 'Dzemdības 2x', 'Cervicīts', "
                     "'2025-03-20 00:00:00', '28', 'nav', NULL, 1, 2, '2024-04-02 00:00:00', 'Norma', 2)",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgCitolog dialog(*DM1, false);
    // Author 2 selects the third choice, which prints as "Materiālu sagatavoja vecmāte".
    QCOMPARE(dialog.rgAuthor->ItemIndex(), 2);
    QCOMPARE(dialog.edDiagn->currentText(), QStringLiteral("Cervicīts"));
    const QStringList lines = m_practice->printLines(dialog.btPrint, "citolog");
    const QString all = lines.join('\n');
    // The first group of texts comes from the referral half. The texts after the result-sheet note
    // come from the half the laboratory fills in, which repeats the number and the referral date.
    for (const char* text : {"Veidlapa Nr. 203/u", "1996. gada 19. aprīļa rīkojumu Nr. 107",
             "Izmeklējamās sievietes vārds, uzvārds Jānis Bērziņš", "vecums 35 pers. kods 310199-12344",
             "nosūtīš. dat. 08.04.2025 adrese Skolas iela 5-2, Valmiera, LV-4201",
             "NOSŪTĪJUMS UZ CITOLOĢISKO IZMEKLĒŠANU Nr. 3",
             "Nosūtījums uz citoloģisko izmeklēšanu dotajā gadā: otrreizējs", "Preperāti: nav fiksēti",
             // the material's first line beside its caption, the rest below
             "Izmeklēšanai nosūtītais materiāls no: cervikālā kanāla - nokasījums no ārējās",
             "\natveres, cervikālā kanāla - aspirāts,", "sievietēm, kurām nav bijusi grūtniecība,",
             "ar piena dziedzera malignu saslimšanu,", "Dzemdības 2x", "Ginekoloģiskās saslimšanas diagnoze Cervicīts",
             "pēdējā menstruācija 2025. g. 20. marts menstruālais cikls 28 dienas", "menstruālā cikla traucējumi nav",
             "menopauze no gadiem", "kreisais dziedzeris - izmaiņas ir labais dziedzeris - izmaiņas nav",
             "Iepriekšējo citoloģisko un histoloģisko izmeklēšanu Nr. 2, datums un rezultāti",
             "2024. g. 02. aprīlis. Norma", "Materiālu sagatavoja vecmāte", "(salasāms)",
             // the result sheet
             "nosūt. Nr. 3 datums 08.04.2025", "CITOLOĢISKĀS IZMEKLĒŠANAS REZULTĀTI",
             "UN A Nr. __________ B Nr. __________", "A - Ginekoloģiskais materiāls", "CIN I", "Malignizācija",
             "Grupu nav iespējams noteikt (maz materiāla, materiāls nepareizi noņemts)", "Duglasa dobuma punktātā",
             "B - Piena dziedzeru izdalījumi", "1. dishormonāla procesa pazīmes nav konstatētas",
             "6. iekaisums (akūts, subakūts)", "Ārsta paraksts"})
        QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
    // Both halves name the woman and her code.
    QCOMPARE(all.count("310199-12344"), 2);
    QCOMPARE(all.count("Skolas iela 5-2"), 2);
}

void CitologTest::longTextsPrintWhole_data()
{
    QTest::addColumn<int>("fontSizeIndex");
    QTest::newRow("Mazs") << 0;
    QTest::newRow("Liels") << 2;
}

// Every place holds its column's whole text at both print sizes: the
// previous result, the cycle disorders, the history, the diagnosis, every
// risk group and material, and a long address on both halves.
void CitologTest::longTextsPrintWhole()
{
    QFETCH(int, fontSizeIndex);
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    m_practice->exec("UPDATE patient SET Address = 'Brīvības gatve 214 k-3 dz. 117, Purvciema apkaime',"
                     " City = 'Rīga', Zip = 'LV-1039' WHERE Pacid = ?",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    m_practice->startNew(DM1->setCitolog);
    TfmDlgCitolog dialog(*DM1, true);
    const QString result = QStringLiteral(
        "Iekaisuma pazīmes, plakanā epitēlija šūnas ar reaktīvām izmaiņām, kolpīts; ieteikta ārstēšana ar "
        "metronidazolu un atkārtota citoloģiskā izmeklēšana pēc ārstēšanas, 3 mēnešos.");
    const QString disorders = QStringLiteral("neregulārs cikls, starpmenstruālā asiņošana pēdējos mēnešos");
    const QString history = QStringLiteral(
        "Dzemdības 2x (2008., 2012.), aborts 2015., konizācija 2019. gadā; ārstēšanas kursi: antibiotikas un "
        "pretiekaisuma svecītes 2021. gadā");
    dialog.edRezult->setPlainText(result);
    dialog.edMenTrauc->setText(disorders);
    dialog.edAnamn->setText(history);
    // The diagnosis is the history's first 120 characters.
    dialog.edDiagn->setEditText(history.left(120));
    for (QCheckBox* box : dialog.cbDobums)
        box->setChecked(true);
    for (QCheckBox* box : dialog.cbNosuut)
        box->setChecked(true);
    const QString pdf = m_practice->path("citolog-long.pdf");
    // printToPdf sets the file for the next print, so it is called before the click.
    // keepForLooking comes after the click, once the file is written.
    DocumentPractice::printToPdf(pdf);
    dialog.btPrint->click();
    DocumentPractice::keepForLooking(pdf, QStringLiteral("citolog-long-%1").arg(fontSizeIndex));
    // Words compared without the commas a list puts after them.
    const auto bare = [](QString word) {
        while (word.endsWith(u','))
            word.chop(1);
        return word;
    };
    QStringList printed;
    for (const TestSupport::PdfWord& word : TestSupport::pdfWords(pdf))
        printed.append(bare(word.text));
    const QString all = printed.join(' ');
    // The expected address joins the street, city and postcode with ", ".
    QStringList given{result, disorders, history, history.left(120),
        "Brīvības gatve 214 k-3 dz. 117, Purvciema apkaime, Rīga, LV-1039"};
    for (QCheckBox* box : dialog.cbDobums)
        given.append(box->text());
    for (QCheckBox* box : dialog.cbNosuut)
        given.append(box->text());
    // Each given text is split at spaces, with empty pieces skipped. Only the presence of each
    // word is checked, not its order or line.
    for (const QString& text : given)
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            QVERIFY2(printed.contains(bare(word)),
                qPrintable(QStringLiteral("\"%1\" of \"%2\" not in: %3").arg(word, text, all)));
    // The address on both halves.
    QCOMPARE(printed.count(QStringLiteral("Purvciema")), 2);
}

ORDIVALE_TEST(CitologTest)
#include "tst_citolog.moc"
