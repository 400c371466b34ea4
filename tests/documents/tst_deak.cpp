/*
 * Tests the disability-commission referral dialog TfmDlgDEAK against a practice database that init
 * builds fresh for each test and cleanup destroys. Some tests open the dialog the way the
 * application does, through the data module's insert or edit path, and script it with
 * WhenDialogShown; others construct it directly, with true for a new referral and false for the
 * patient's stored one. The results are checked in two ways: by reading the deak rows back with
 * SQL, and by printing to a PDF and searching its text.
 */
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "documents/DocumentDialogs.h"
#include "documents/dialogDEAK.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

} // namespace

// The disability-commission referral: its coded choices, the days field,
// "save as new", its flag, and its printed form of twenty items.
class DEAKTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newReferralThroughTheOpener();
    void daysField_data();
    void daysField();
    void saveAsNewKeepsTheOpenedReferral();
    void suggestionLists();
    void printedFormReadsBack();

private:
    std::unique_ptr<DocumentPractice> m_practice;
};

void DEAKTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
}

void DEAKTest::cleanup()
{
    // Drops any openers a test registered with RegisterDocumentDialogs, so the next test starts
    // with a default RecordDialogOpeners.
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void DEAKTest::newReferralThroughTheOpener()
{
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    // The callback runs while Append below has the dialog open, so it must be set up first. A new
    // referral disables save-as-new, leaves both combos at index 0 (an empty group), and offers
    // eight reasons.
    WhenDialogShown<TfmDlgDEAK>([](TfmDlgDEAK* dialog) {
        QVERIFY(dialog->IsNew);
        QVERIFY(DEAKDialogActive);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Nosūtījums uz DEĀK"));
        QVERIFY(!dialog->btSaveNew->isEnabled());
        QCOMPARE(dialog->cbGrupa->currentIndex(), 0);
        QCOMPARE(dialog->cbGrupa->currentText(), QString());
        QCOMPARE(dialog->cbPamats->currentIndex(), 0);
        QCOMPARE(dialog->cbPamats->count(), 8);
        dialog->edSlimibas->setPlainText("Slimo kopš 2019. gada.\nPaasinājumi ik pavasari.");
        dialog->cbDiagPam->setEditText("M54.5 Muguras sāpes");
        dialog->btSave->click();
    });
    // Append returns only after the dialog has closed, which is why the active flag is already
    // false on the next line.
    QVERIFY(DM1->setDEAK->Append());
    QVERIFY(!DEAKDialogActive);
    const QVariantList patient{m_practice->Pacid};
    // Index 0 of group and reason is stored as 0, the untouched days field as NULL, and the date
    // as today at midnight.
    QCOMPARE(m_practice->value("SELECT Grupa FROM deak WHERE Pacid = ?", patient).toInt(), 0);
    QCOMPARE(m_practice->value("SELECT Why FROM deak WHERE Pacid = ?", patient).toInt(), 0);
    QCOMPARE(m_practice->value("SELECT History FROM deak WHERE Pacid = ?", patient).toString(),
        QStringLiteral("Slimo kopš 2019. gada.\nPaasinājumi ik pavasari."));
    QCOMPARE(m_practice->value("SELECT Pamatsl FROM deak WHERE Pacid = ?", patient).toString(),
        QStringLiteral("M54.5 Muguras sāpes"));
    QVERIFY(m_practice->value("SELECT NespejaDays FROM deak WHERE Pacid = ?", patient).isNull());
    QCOMPARE(m_practice->value("SELECT Dat FROM deak WHERE Pacid = ?", patient).toString(),
        QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00");
}

// Each row gives the typed days text, the value expected in NespejaDays (a null QVariant means
// NULL), and the text the reopened dialog shows. Text, blanks and negatives all store NULL; " 45 "
// is trimmed to 45.
void DEAKTest::daysField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("empty") << "" << QVariant() << "";
    QTest::newRow("letters") << "divdesmit" << QVariant() << "";
    QTest::newRow("negative") << "-5" << QVariant() << "";
    QTest::newRow("zero") << "0" << QVariant(0) << "0";
    QTest::newRow("a number") << " 45 " << QVariant(45) << "45";
}

void DEAKTest::daysField()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shownAgain);
    // Prepares a new deak record before the dialog is constructed as new.
    m_practice->startNew(DM1->setDEAK);
    {
        TfmDlgDEAK dialog(*DM1, true);
        dialog.edNespejaDays->setText(typed);
        // Printed as typed, whatever is stored.
        const QString pdf = m_practice->path("deak.pdf");
        DocumentPractice::printToPdf(pdf);
        dialog.btPrint->click();
        // The caption is followed by the typed text, simplified. For the empty row, trimmed()
        // removes the trailing space, so the line is the caption alone.
        const QString line = DocumentPractice::lineStarting(TestSupport::pdfLines(pdf), "11. Pārejoša darbnespēja");
        QCOMPARE(line,
            ("11. Pārejoša darbnespēja pēdējo 12-24 mēnešu laikā (kopā dienas) " + typed.simplified()).trimmed());
        // Accepting saves the referral; the enclosing block destroys the dialog before the row is
        // queried.
        QVERIFY(dialog.FormClose(QDialog::Accepted));
    }
    const QVariant value = m_practice->value("SELECT NespejaDays FROM deak");
    // Nullness is compared first, because toInt() on NULL also gives 0 and would hide the
    // difference from the "zero" row.
    QCOMPARE(value.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(value.toInt(), stored.toInt());
    // Shows the patient again and reopens the stored referral as not new, so the field is filled
    // from the saved value.
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgDEAK reopened(*DM1, false);
    QCOMPARE(reopened.edNespejaDays->text(), shownAgain);
}

void DEAKTest::saveAsNewKeepsTheOpenedReferral()
{
    // Collects the texts of the message boxes shown meanwhile; they are read back with texts()
    // once the dialog has closed.
    TestSupport::ScriptedMessages messages;
    // Group 2 and reason 1 appear in the dialog as "II" and "atkārtota pārbaude".
    m_practice->exec("INSERT INTO deak (Pacid, Dat, Grupa, Why, Pamatsl, NespejaDays) "
                     "VALUES (?, '2024-02-01 00:00:00', 2, 1, 'Artroze', 30)",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
    WhenDialogShown<TfmDlgDEAK>([](TfmDlgDEAK* dialog) {
        QVERIFY(!dialog->IsNew);
        QCOMPARE(dialog->cbGrupa->currentText(), QStringLiteral("II"));
        QCOMPARE(dialog->cbPamats->currentText(), QStringLiteral("atkārtota pārbaude"));
        QCOMPARE(dialog->edNespejaDays->text(), QStringLiteral("30"));
        dialog->cbGrupa->setCurrentIndex(3);
        dialog->cbPamats->setCurrentIndex(4);
        // A count the column cannot hold is refused, naming the field.
        dialog->edNespejaDays->setText("99999999999");
        dialog->btSaveNew->click();
        // After refusing the value, the dialog stays open and moves focus to the days field, so
        // only the second click saves.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->focusWidget(), dialog->edNespejaDays);
        dialog->edNespejaDays->setText("31");
        dialog->btSaveNew->click();
    });
    // Opens the patient's stored referral; the callback above runs inside this call.
    DM1->EditDEAK();
    // Exactly one message is shown, and its upper bound is the largest 32-bit int.
    QCOMPARE(messages.texts(), QStringList{"Dienas: ievadiet skaitli no 0 līdz 2147483647."});
    QVERIFY(!DEAKDialogActive);
    // Save-as-new inserts a second row instead of overwriting the opened one.
    QCOMPARE(m_practice->count("deak", m_practice->Pacid), 2);
    const QString columns = "Dat, Grupa, Why, Pamatsl, NespejaDays";
    // Reads each column of the first or the last row by Deakid. ASC gives the untouched original;
    // DESC gives the copy, dated today, with group 3, reason 4, the carried-over Pamatsl and 31
    // days.
    auto row = [&](const char* order) {
        QStringList values;
        for (const QString& column : columns.split(", "))
            values.append(m_practice->value(QStringLiteral("SELECT %1 FROM deak ORDER BY Deakid %2").arg(column, order))
                              .toString());
        return values;
    };
    QCOMPARE(row("ASC"), (QStringList{"2024-02-01 00:00:00", "2", "1", "Artroze", "30"}));
    QCOMPARE(row("DESC"),
        (QStringList{QDate::currentDate().toString("yyyy-MM-dd") + " 00:00:00", "3", "4", "Artroze", "31"}));
}

void DEAKTest::suggestionLists()
{
    const int pacid = m_practice->Pacid;
    // Three checkups: two repeat the same side diagnosis, one has a blank complication, and one
    // has a diagnosis with an empty code.
    m_practice
        ->exec("INSERT INTO checkup (Pacid, Diagnosis, Diagcode, BlakusDiag, Komplik) VALUES "
               "(?, 'Artroze', 'M17', 'Hipertensija', 'Kontraktūra'), (?, 'Artroze', 'M17', 'Hipertensija', ' '), "
               "(?, 'Lumbago', '', 'Diabēts', 'Kontraktūra')",
            {pacid, pacid, pacid});
    m_practice->showPatient(pacid);
    m_practice->startNew(DM1->setDEAK);
    TfmDlgDEAK dialog(*DM1, true);
    // Sorting the items makes the comparisons independent of the order the combo fills in.
    auto items = [](const QComboBox* combo) {
        QStringList all;
        for (int i = 0; i < combo->count(); ++i)
            all.append(combo->itemText(i));
        all.sort();
        return all;
    };
    // The repeated "Hipertensija" is listed once, and the complication " " is left out of
    // edDiagKompl.
    QCOMPARE(items(dialog.edDiagBlakus), (QStringList{"Diabēts", "Hipertensija"}));
    QCOMPARE(items(dialog.edDiagKompl), (QStringList{"Kontraktūra"}));
    // A diagnosis with a code is offered as "name (code)". "Lumbago", whose code is empty, still
    // appears in edNespeja.
    QVERIFY(items(dialog.cbDiagPam).contains("Artroze (M17)"));
    QVERIFY(items(dialog.edNespeja).contains("Lumbago"));
}

void DEAKTest::printedFormReadsBack()
{
    m_practice->exec("UPDATE patient SET Emp = 'SIA Kokapstrāde', Occup = 'galdnieks' WHERE Pacid = ?",
        {m_practice->Pacid});
    // Group 3 prints as "III" in item 8, and the stored date is printed as item 19.
    m_practice->exec("INSERT INTO deak (Pacid, Dat, Grupa, Why) VALUES (?, '2024-02-01 00:00:00', 3, 5)",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TfmDlgDEAK dialog(*DM1, false);
    dialog.edProfMaina->setText("Pārcelts uz vieglāku darbu");
    // Eight repeats make item 9 long enough to wrap. The count of "kopš" below then shows that
    // wrapping neither drops nor doubles a phrase.
    dialog.edSlimibas->setPlainText(QStringLiteral("Slimo kopš 2019. gada, ").repeated(8).trimmed());
    dialog.edArsteshanaA->setPlainText("Fizioterapija");
    dialog.edArsteshanaS->setPlainText("Stacionārā 2023. gadā");
    dialog.edNespeja->setEditText("M17 Gonartroze");
    dialog.edNespejaDays->setText("45");
    dialog.edStavoklis->setPlainText("Gaita klibojoša");
    dialog.edSpecApskate->setPlainText("Ortopēds: operācija");
    dialog.edRentg->setPlainText("RTG: III stadija");
    dialog.edLab->setPlainText("Norma");
    dialog.cbDiagPam->setEditText("M17.0 Divpusēja gonartroze");
    dialog.edDiagKompl->setEditText("Kontraktūra");
    dialog.edDiagBlakus->setEditText("Hipertensija");
    const QString pdf = m_practice->path("deak.pdf");
    DocumentPractice::printToPdf(pdf);
    dialog.btPrint->click();
    DocumentPractice::keepForLooking(pdf, "deak");
    const QStringList lines = TestSupport::pdfLines(pdf);
    const QString all = lines.join('\n');
    // Each expected phrase must appear somewhere in the joined text. On failure the message names
    // the missing phrase and dumps the whole text.
    for (const char* text : {"Veidlapa Nr. 088/u", "Nosūtījums uz Veselības un darbspēju ekspertīzes ārstu komisiju",
             "1. Pacienta vārds, uzvārds Jānis Bērziņš", "2. Personas kods 310199-12344",
             "3. Deklarētā adrese Skolas iela 5-2, Valmiera, LV-4201", "4. Darbavieta SIA Kokapstrāde",
             "5. Profesija galdnieks", "6. Nodarbošanās",
             "7. Profesijas vai darba apstākļu maiņa pēdējā laikā: Pārcelts uz vieglāku darbu",
             "8. Invaliditātes grupa III", "10.1. ambulatori Fizioterapija", "10.2. stacionāri Stacionārā 2023. gadā",
             "(kopā dienas) 45", "12. Slimības diagnoze M17 Gonartroze", "objektīvās apskates dati Gaita klibojoša",
             "14. Speciālistu objektīvās apskates dati un atzinums Ortopēds: operācija",
             "(pamatslimībai dinamikā) RTG: III stadija",
             "17.1 pamatdiagnoze (norādot funkciju traucējumu pakāpi) M17.0", "17.2. sarežģījumi Kontraktūra",
             "17.2 blakusdiagnoze Hipertensija", "speciāli pielāgota vieglā automabīļa iegāde",
             "19. Datums 2024. g. 01. februāris", "Ilze Kalniņa", "(atšifrējums)",
             "Piezīme. Nosūtījums derīgs mēnesi pēc tā izsniegšanas."})
        QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
    // Item 9's first line beside its caption, the rest below, each phrase once.
    QCOMPARE(all.split(QRegularExpression("\\s+")).count("kopš"), 8);
    QVERIFY(DocumentPractice::lineStarting(lines, "9. Pamatslimības anamnēze").contains("Slimo kopš"));
}

ORDIVALE_TEST(DEAKTest)
#include "tst_deak.moc"
