/*
 * Tests the smear referral dialog against a practice database that DocumentPractice prepares. Each
 * test opens TfmDlgUztriepe either for a new row (after startNew, with the flag true) or for the
 * shown patient's stored row (after showPatient, with the flag false). It then clicks the eight
 * boxes, saves, and reads the uztriepe table back by SQL. Box n stands for bit 1 << (n - 1) of
 * Izmeklet, in the order of UztriepeNames. The printed form is checked through printLines on the
 * print button and by rendering the report directly.
 */
#include "core/data/datamod.h"
#include "core/print/DateWords.h"
#include "documents/DocumentDialogs.h"
#include "documents/dialogUztriepe.h"
#include "documents/reports/repUztriepe.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// The eight examination names in box order: box n is entry n - 1, and the printed table must list
// them in this order.
const char* const UztriepeNames[]
    = {"Leikocīti", "Eritrocīti", "Epitēlijs", "Mikroflora", "Gļotas", "Gonokoki", "Trihomonas", "Sēnītes"};

// The answer template as the laboratory receives it, written out by hand.
QString expectedAnswer(const QList<int>& boxes)
{
    // Each checked box adds one "name: " line, so {1, 3} gives "\nLeikocīti: \nEpitēlijs: ". The
    // same lines stand under both the cervix and the urethra heading.
    QString lines;
    for (int box : boxes)
        lines += "\n" + QString::fromUtf8(UztriepeNames[box - 1]) + ": ";
    return " - Dzemdes kakls -" + lines + "\n\n - Uretra -" + lines;
}

void checkBoxes(TfmDlgUztriepe& dialog, const QList<int>& boxes)
{
    // Each click toggles its box, so a box listed twice would end unchecked.
    for (int box : boxes)
        dialog.cb[size_t(box - 1)]->click();
}

} // namespace

// The smear referral: the examinations stored as one bit set and read back
// into the boxes, the answer prepared for a new smear only, and the number
// that is the row key.
class UztriepeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newSmearThroughTheOpener();
    void examinationsAsOneBitSet_data();
    void examinationsAsOneBitSet();
    void resavingKeepsTheAnswer();
    void numberIsTheRowKey();
    void printedFormReadsBack();
    void requestedExaminationsUnderlined();

private:
    std::unique_ptr<DocumentPractice> m_practice;
};

void UztriepeTest::init()
{
    // A fresh practice for every test, so the uztriepe table starts empty, which the expected
    // numbers 1 and 3 rely on.
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
}

void UztriepeTest::cleanup()
{
    // DM1 outlives the test, so the openers that RegisterDocumentDialogs put in place are dropped
    // before the next test runs.
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void UztriepeTest::newSmearThroughTheOpener()
{
    // Registering the dialogs and switching on dialogs-on-insert make Append below open the dialog
    // modally. The zero-delay timer then runs its lambda inside that modal loop, where the dialog
    // is the active modal widget.
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfmDlgUztriepe*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A failed check returns from the lambda early. The guard then rejects the still-open
        // dialog so that Append returns and the test can end.
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Uztriepe"));
        // The first smear in an empty table.
        QCOMPARE(dialog->edNr->text(), QStringLiteral("1"));
        for (QCheckBox* box : dialog->cb)
            QVERIFY(!box->isChecked());
        QCOMPARE(dialog->cb[5]->text(), QStringLiteral("Gonokoki"));
        // Box 2 (bit 2) and box 6 (bit 32) give the stored 2 + 32 = 34 checked below.
        dialog->cb[1]->click();
        dialog->cb[5]->click();
        dialog->btSave->click();
    });
    // Append returns only after the dialog has closed, so the row is already saved when the
    // queries below run.
    QVERIFY(DM1->setUztriepe->Append());
    const QVariantList patient{m_practice->Pacid};
    QCOMPARE(m_practice->value("SELECT Izmeklet FROM uztriepe WHERE Pacid = ?", patient).toInt(), 34);
    QCOMPARE(m_practice->value("SELECT Atbilde FROM uztriepe WHERE Pacid = ?", patient).toString(),
        QStringLiteral(" - Dzemdes kakls -\nEritrocīti: \nGonokoki: \n\n - Uretra -\nEritrocīti: \nGonokoki: "));
    // A new smear is dated today with a zero time of day.
    QCOMPARE(m_practice->value("SELECT Dat FROM uztriepe WHERE Pacid = ?", patient).toString(),
        QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00");
}

void UztriepeTest::examinationsAsOneBitSet_data()
{
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<int>("stored");
    // stored is the sum of 1 << (box - 1): {1, 3, 8} gives 1 + 4 + 128 = 133, and all eight give
    // 255.
    QTest::newRow("none") << QList<int>{} << 0;
    QTest::newRow("Leikocīti") << QList<int>{1} << 1;
    QTest::newRow("Sēnītes") << QList<int>{8} << 128;
    QTest::newRow("three") << QList<int>{1, 3, 8} << 133;
    QTest::newRow("all eight") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << 255;
}

void UztriepeTest::examinationsAsOneBitSet()
{
    QFETCH(QList<int>, boxes);
    QFETCH(int, stored);
    m_practice->startNew(DM1->setUztriepe);
    {
        // The block ends the dialog before the table is read.
        TfmDlgUztriepe dialog(*DM1, true);
        checkBoxes(dialog, boxes);
        // FormClose with Accepted saves the row and reports whether it succeeded.
        QVERIFY(dialog.FormClose(QDialog::Accepted));
    }
    QCOMPARE(m_practice->value("SELECT Izmeklet FROM uztriepe").toInt(), stored);
    const QVariant answer = m_practice->value("SELECT Atbilde FROM uztriepe");
    // With no box checked no answer is written, and the column stays null.
    if (boxes.isEmpty())
        QVERIFY(answer.isNull());
    else
        QCOMPARE(answer.toString(), expectedAnswer(boxes));

    // Reading the saved row into a second dialog must check exactly the stored boxes, and all
    // eight are compared.
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgUztriepe shown(*DM1, false);
    for (int box = 1; box <= 8; ++box)
        QCOMPARE(shown.cb[size_t(box - 1)]->isChecked(), boxes.contains(box));
}

void UztriepeTest::resavingKeepsTheAnswer()
{
    // An existing row: Izmeklet 3 checks boxes 1 and 2, and its answer already holds results.
    m_practice->exec("INSERT INTO uztriepe (Pacid, Dat, Izmeklet, Atbilde) VALUES (?, '2024-05-06 00:00:00', 3, ?)",
        {m_practice->Pacid, QStringLiteral(" - Dzemdes kakls -\nLeikocīti: 10-15\nEritrocīti: 0")});
    m_practice->showPatient(m_practice->Pacid);
    {
        TfmDlgUztriepe dialog(*DM1, false);
        QVERIFY(dialog.cb[0]->isChecked() && dialog.cb[1]->isChecked() && !dialog.cb[2]->isChecked());
        // Unchecking box 1 and checking box 7 leaves 2 + 64 = 66. The answer and the date of the
        // saved smear stay as they were, because the answer is prepared only for a new smear.
        dialog.cb[0]->click();
        dialog.cb[6]->click();
        dialog.btSave->click();
    }
    QCOMPARE(m_practice->value("SELECT Izmeklet FROM uztriepe").toInt(), 66);
    QCOMPARE(m_practice->value("SELECT Atbilde FROM uztriepe").toString(),
        QStringLiteral(" - Dzemdes kakls -\nLeikocīti: 10-15\nEritrocīti: 0"));
    QCOMPARE(m_practice->value("SELECT Dat FROM uztriepe").toString(), QStringLiteral("2024-05-06 00:00:00"));
}

void UztriepeTest::numberIsTheRowKey()
{
    // Another patient's smears take keys too: a new smear shows and prints
    // the largest key of the whole table plus 1, the key it then gets.
    const int other = m_practice->addPatient("Anna", "Liepa", "010180-10008");
    // The other patient's two rows take keys 1 and 2, so the new smear shows 3 and is stored under
    // it.
    m_practice->exec("INSERT INTO uztriepe (Pacid, Izmeklet) VALUES (?, 1)", {other});
    m_practice->exec("INSERT INTO uztriepe (Pacid, Izmeklet) VALUES (?, 1)", {other});
    m_practice->startNew(DM1->setUztriepe);
    {
        TfmDlgUztriepe dialog(*DM1, true);
        QCOMPARE(dialog.edNr->text(), QStringLiteral("3"));
        QCOMPARE(m_practice->printLines(dialog.btPrint).filter("UZTRIEPE Nr.").value(0),
            QStringLiteral("UZTRIEPE Nr. 3"));
        QVERIFY(dialog.FormClose(QDialog::Accepted));
    }
    const int key = m_practice->value("SELECT Uztid FROM uztriepe WHERE Pacid = ?", {m_practice->Pacid}).toInt();
    QCOMPARE(key, 3);
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgUztriepe dialog(*DM1, false);
    QCOMPARE(dialog.edNr->text(), QStringLiteral("3"));
    QCOMPARE(m_practice->printLines(dialog.btPrint).filter("UZTRIEPE Nr.").value(0), QStringLiteral("UZTRIEPE Nr. 3"));
    // A number typed over it is printed, never stored.
    dialog.edNr->setText(QStringLiteral("3a"));
    QCOMPARE(m_practice->printLines(dialog.btPrint).filter("UZTRIEPE Nr.").value(0), QStringLiteral("UZTRIEPE Nr. 3a"));
    // Text of blanks only prints a run of underscores in place of the number.
    dialog.edNr->setText(QStringLiteral("   "));
    QCOMPARE(m_practice->printLines(dialog.btPrint).filter("UZTRIEPE Nr.").value(0),
        QStringLiteral("UZTRIEPE Nr. _____"));
    QVERIFY(dialog.FormClose(QDialog::Accepted));
    // Saving after the number was typed over leaves the key at 3.
    QCOMPARE(m_practice->value("SELECT Uztid FROM uztriepe WHERE Pacid = ?", {m_practice->Pacid}).toInt(), 3);
}

void UztriepeTest::printedFormReadsBack()
{
    // Izmeklet 6 is boxes 2 and 3. printLines turns the printout into text lines.
    m_practice->exec("INSERT INTO uztriepe (Pacid, Dat, Izmeklet) VALUES (?, '2025-04-07 00:00:00', 6)",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgUztriepe dialog(*DM1, false);
    const QStringList lines = m_practice->printLines(dialog.btPrint, "uztriepe");
    const QString all = lines.join('\n');
    for (const char* text : {"MEDICĪNISKĀ DOKUMENTĀCIJA", "Veidlapa Nr. 218/u", "UZTRIEPE Nr. 1",
             "2025. g. 07. aprīlis", "Vārds, uzvārds Jānis Bērziņš", "Nosūtītājs ģimenes ārsts Ilze Kalniņa",
             "Dzemdes kakls Uretra", "Leikocīti", "Eritrocīti", "Epitēlijs", "Mikroflora", "Gļotas", "Gonokoki",
             "Trihomonas", "Sēnītes", "Paraksts", "Ģimenes ārsta prakse Liepa"})
        QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
    // The examinations stand in the table in their order.
    int previous = -1;
    // indexOf matches a line that is exactly the name. A missing name gives -1, which is not above
    // the starting -1, so the check fails.
    for (const char* name : UztriepeNames) {
        const int at = lines.indexOf(QString::fromUtf8(name));
        QVERIFY2(at > previous, name);
        previous = at;
    }
}

void UztriepeTest::requestedExaminationsUnderlined()
{
    TqrUztriepe form;
    // 1 | 32 | 128 asks for boxes 1, 6 and 8. The report is filled directly from number, bit set
    // and date, without the dialog.
    FillUztriepeReport(form, CurrentPatientOf(*DM1->setPatient),
        {QStringLiteral("12"), 1 | 32 | 128, QDate(2025, 4, 7)});
    const PageModel model = form.render();
    QStringList underlined;
    // Only the first page is read. A missing page gives an empty list, and the comparison then
    // fails.
    for (const PageText& text : model.pages.value(0).texts)
        if (text.font.underline)
            underlined.append(text.text);
    QCOMPARE(underlined, (QStringList{"Leikocīti", "Gonokoki", "Sēnītes"}));
}

ORDIVALE_TEST(UztriepeTest)
#include "tst_uztriepe.moc"
