/*
 * Tests the outpatient medical card dialog, TfmDlgAmbMedKarte, against a fresh DocumentPractice
 * made by init for every test. init also points the program folder at that practice and sets the
 * current user; cleanup releases the card, the user and the practice. Each test writes patient and
 * vaccination rows through exec and opens a new card with openCard. It then types into the card or
 * clicks it, and reads back one of these: the card's edits, the stored table, the registry entry
 * for the paper choice, the preview page model, or the printed lines and PDF words from
 * printLines.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "documents/dialogAmbMedKarte.h"
#include "documents/reports/repAmbMedKarte.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/TChoiceGroup.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

// The outpatient medical card: the fields taken from the patient for one
// print, the paper remembered, the front page on A5 landscape and the
// warning marks below it on A4.
class AmbMedKarteTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so no row sees another's stored rows.
    // The user name matters to paperRemembered, which reads the paper choice under that user's
    // Print section.
    void init();
    void cleanup();
    void fieldsStartFromThePatient_data();
    void fieldsStartFromThePatient();
    void nothingTypedIsKept();
    void paperRemembered();
    void printedOnA4_data();
    void printedOnA4();
    void printedOnA5();
    void longMarkFlowsOntoItsTwoLines();
    void longDisabilityNumberIsCutAtAWholeWord_data();
    void longDisabilityNumberIsCutAtAWholeWord();
    void patientWithoutBirthDate();
    void openedFromTheInfoPage();

private:
    TfmDlgAmbMedKarte* openCard();
    std::unique_ptr<TfmDlgAmbMedKarte> m_card;
    std::unique_ptr<DocumentPractice> m_practice;
};

void AmbMedKarteTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    SetProgramFolder(m_practice->path(QString()));
    CurrentUser = QStringLiteral("anna");
}

void AmbMedKarteTest::cleanup()
{
    // The card goes before the practice it was opened on, the reverse of the order in which they
    // were made.
    m_card.reset();
    CurrentUser.clear();
    m_practice.reset();
}

// Shows the practice's patient and builds a new card on DM1. Assigning to m_card destroys any card
// an earlier call made, so a reopened card shows only what is stored, never what was typed into
// the old one.
TfmDlgAmbMedKarte* AmbMedKarteTest::openCard()
{
    m_practice->showPatient(m_practice->Pacid);
    m_card = std::make_unique<TfmDlgAmbMedKarte>(*DM1);
    m_card->show();
    return m_card.get();
}

// The allergy is shown on one line joined by "; ", whatever line breaks split it. Vaccinations are
// shown as dd.MM.yyyy and type, oldest first: in the second row the vaccination stored first is
// the newer one, yet it is shown last.
void AmbMedKarteTest::fieldsStartFromThePatient_data()
{
    QTest::addColumn<QString>("allergy");
    QTest::addColumn<QStringList>("vaccinations"); // date;type, in the order stored
    QTest::addColumn<QString>("allergyShown");
    QTest::addColumn<QString>("vaccinationsShown");
    QTest::newRow("nothing") << QString() << QStringList{} << QString() << QString();
    QTest::newRow("three lines, two vaccines")
        << "Penicilīns\r\nPutekļi\r\nKaķi" << QStringList{"2020-05-04;Gripa", "2011-09-01;MMR"}
        << "Penicilīns; Putekļi; Kaķi"
        << "01.09.2011 MMR; 04.05.2020 Gripa";
    QTest::newRow("line feeds only") << "Penicilīns\nPutekļi" << QStringList{"2019-01-02;Stingumkrampji"}
                                     << "Penicilīns; Putekļi"
                                     << "02.01.2019 Stingumkrampji";
}

void AmbMedKarteTest::fieldsStartFromThePatient()
{
    QFETCH(QString, allergy);
    QFETCH(QStringList, vaccinations);
    QFETCH(QString, allergyShown);
    QFETCH(QString, vaccinationsShown);
    // In the "nothing" row this stores a null QString, and the card must still show an empty
    // allergy.
    m_practice->exec("UPDATE patient SET Allergy = ? WHERE Pacid = ?", {allergy, m_practice->Pacid});
    // Each entry is split at ';'. The date part gets a midnight time so it matches the stored Dat
    // form, and the type is everything after the first ';'.
    for (const QString& vaccination : vaccinations)
        m_practice->exec("INSERT INTO vaccination (Pacid, Dat, Type) VALUES (?, ?, ?)",
            {m_practice->Pacid, vaccination.section(';', 0, 0) + " 00:00:00", vaccination.section(';', 1)});
    // Another patient's vaccinations are not this one's.
    const int other = m_practice->addPatient("Anna", "Liepa", "010180-10008");
    m_practice->exec("INSERT INTO vaccination (Pacid, Dat, Type) VALUES (?, '2015-01-01 00:00:00', 'Citas')", {other});
    TfmDlgAmbMedKarte* card = openCard();
    QCOMPARE(card->windowTitle(), QStringLiteral("Ambulatorā Slimnieka Medicīniskā Karte"));
    // The card is read-only: it has no save button, and its cancel button reads "Aizvērt".
    QVERIFY(!card->btSave);
    QCOMPARE(card->btCancel->text(), QStringLiteral("Aizvērt"));
    QCOMPARE(card->edAlergija->text(), allergyShown);
    QCOMPARE(card->edPotes->text(), vaccinationsShown);
    // The eight other marks have no stored source, so they open empty. On failure the edit's
    // objectName is printed.
    for (QLineEdit* edit : {card->edInvAplieciba, card->edAsinsGrupa, card->edRTips, card->edAsinsParliesh,
             card->edReakcija, card->edKirurgiski, card->edDiabets, card->edISlimibas})
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
}

void AmbMedKarteTest::nothingTypedIsKept()
{
    m_practice->exec("UPDATE patient SET Allergy = 'Penicilīns' WHERE Pacid = ?", {m_practice->Pacid});
    TfmDlgAmbMedKarte* card = openCard();
    TestSupport::typeText(card->edAlergija, ", jods");
    TestSupport::typeText(card->edAsinsGrupa, "A(II) Rh+");
    // Cancelling must write nothing back: the stored allergy stays as it was, and the reopened
    // card has neither the typed allergy nor the blood group.
    card->btCancel->click();
    QVERIFY(!card->isVisible());
    QCOMPARE(m_practice->value("SELECT Allergy FROM patient WHERE Pacid = ?", {m_practice->Pacid}).toString(),
        QStringLiteral("Penicilīns"));
    card = openCard();
    QCOMPARE(card->edAlergija->text(), QStringLiteral("Penicilīns"));
    QVERIFY(card->edAsinsGrupa->text().isEmpty());
}

// The paper radio index is stored as the integer AmbMedKarteA5Print, where 0 is A4 and 1 is A5. It
// is written whenever the card closes, by Esc or by close(), even with nothing printed.
void AmbMedKarteTest::paperRemembered()
{
    // Never chosen: A4.
    QCOMPARE(openCard()->rgFormat->ItemIndex(), 0);
    m_card->rgFormat->Button(1)->click();
    // Closed without printing, by Esc.
    QTest::keyClick(m_card.get(), Qt::Key_Escape);
    QVERIFY(!m_card->isVisible());
    MyRegistry registry;
    registry.OpenSection(QStringLiteral("Users\\anna\\Print"));
    // The default of -1 makes a missing key fail the check instead of passing as A4.
    QCOMPARE(registry.ReadInteger(QStringLiteral("AmbMedKarteA5Print"), -1), 1);
    QCOMPARE(openCard()->rgFormat->ItemIndex(), 1);
    m_card->rgFormat->Button(0)->click();
    m_card->close();
    // The same registry object now reads the 0 written when the second card closed.
    QCOMPARE(registry.ReadInteger(QStringLiteral("AmbMedKarteA5Print"), -1), 0);
    QCOMPARE(openCard()->rgFormat->ItemIndex(), 0);
}

void AmbMedKarteTest::printedOnA4_data()
{
    QTest::addColumn<int>("fontSizeIndex");
    QTest::newRow("Mazs") << 0;
    QTest::newRow("Liels") << 2;
}

void AmbMedKarteTest::printedOnA4()
{
    QFETCH(int, fontSizeIndex);
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    m_practice->exec("UPDATE patient SET Dat = '1985-03-15 00:00:00', Phone = '64112233', Bphone = '67001122', "
                     "Mobphone = '29123456', Emp = 'Valmieras skola', Allergy = 'Penicilīns' WHERE Pacid = ?",
        {m_practice->Pacid});
    m_practice->exec("INSERT INTO vaccination (Pacid, Dat, Type) VALUES (?, '2011-09-01 00:00:00', 'MMR')",
        {m_practice->Pacid});
    TfmDlgAmbMedKarte* card = openCard();
    TestSupport::typeText(card->edInvAplieciba, "12345");
    TestSupport::typeText(card->edAsinsGrupa, "A(II) Rh+");
    TestSupport::typeText(card->edKirurgiski, "2015. g. apendektomija, 2019. g. holecistektomija laparoskopiski");
    TestSupport::typeText(card->edISlimibas, "Vējbakas bērnībā");
    // Only the small-size run passes a look name to printLines.
    const QString look = fontSizeIndex == 0 ? QStringLiteral("ambmedkarte-a4") : QString();
    const QStringList lines = m_practice->printLines(card->btPrint, look);
    const QString all = lines.join('\n');
    // The literals are UTF-8 and converted with fromUtf8. A failure prints the missing text along
    // with the whole output. For the surgery mark only the start of the typed text is expected on
    // its line.
    for (const char* text :
        {"MEDICĪNISKĀ DOKUMENTĀCIJA", "Veidlapa Nr. 025/u", "Apstiprināta ar LR Labklājības Ministrijas",
            "1997. gada 4. decembra rīkojumu Nr. 393", "AMBULATORĀ SLIMNIEKA MEDICĪNISKĀ KARTE",
            "Invalīds, apl. Nr. 12345", "1. Uzvārds Bērziņš", "2. Vārds Jānis", "3. Dzimšanas gads 1985",
            "4. Mājas tel. 64112233 darba tel. 67001122 mobilais tel. 29123456",
            "5. Adrese Skolas iela 5-2, Valmiera, LV-4201", "6. Darba (mācību) vieta Valmieras skola",
            "7. Dispanserizēts:", "7.1. dotajā iestādē", "7.2. citā iestādē", "ārstn. iestādes nosaukums (numurs)",
            "Slimnieka kods", "SIGNĀLATZĪMES", "Asins grupa un rh piederība A(II) Rh+", "Alerģija Penicilīns",
            "Potēšanās (kad, kādas) 01.09.2011 MMR", "Ķirurģiskā iejaukšanās 2015. g. apendektomija",
            "Infekciju slimības Vējbakas bērnībā", "Ģimenes ārsta prakse Liepa"})
        QVERIFY2(all.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + " not in:\n" + all));
    // Spaces are stripped first, so the check holds however the printed letters are spaced.
    QVERIFY(QString(all).remove(' ').contains("V/S"));
    // The personal code one digit per box: six, "-", five.
    QCOMPARE(QString(DocumentPractice::lineStarting(lines, "Personas kods")).remove(' ').left(25),
        QStringLiteral("Personaskods310199-12344I"));
    // One A4 portrait page.
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(m_practice->path("printed.pdf"));
    // PDF pages are counted from 0, so a last word on page 0 means the whole card fits on one
    // page.
    QCOMPARE(words.last().page, 0);
}

void AmbMedKarteTest::printedOnA5()
{
    PageModel previewed;
    // The preview hook copies the page model instead of showing a window, so the paper and
    // orientation can be checked.
    ReportOutput::setPreviewStep([&previewed](const PageModel& model, QWidget*) { previewed = model; });
    TfmDlgAmbMedKarte* card = openCard();
    // Button 1 is the A5 choice, the same index that paperRemembered stores as 1.
    card->rgFormat->Button(1)->click();
    TestSupport::typeText(card->edAsinsGrupa, "A(II) Rh+");
    card->btPreview->click();
    QCOMPARE(previewed.pages.size(), 1);
    QCOMPARE(previewed.pages[0].paper, PaperSize::A5);
    QCOMPARE(previewed.pages[0].orientation, PaperOrientation::Landscape);
    const QStringList lines = m_practice->printLines(card->btPrint, "ambmedkarte-a5");
    const QString all = lines.join('\n');
    QVERIFY2(all.contains("AMBULATORĀ SLIMNIEKA MEDICĪNISKĀ KARTE") && all.contains("7.2. citā iestādē"),
        qPrintable(all));
    // The front page only.
    QVERIFY(!all.contains("SIGNĀLATZĪMES") && !all.contains("A(II)"));
    QCOMPARE(TestSupport::pdfWords(m_practice->path("printed.pdf")).last().page, 0);
}

void AmbMedKarteTest::longMarkFlowsOntoItsTwoLines()
{
    TfmDlgAmbMedKarte* card = openCard();
    // Numbered words, so that what is printed shows where the text was cut.
    QStringList words;
    // The words op1 to op80 are far more than two lines hold. Any cut, reorder or loss then shows
    // up as a break in the numbering.
    for (int i = 1; i <= 80; ++i)
        words.append(QStringLiteral("op%1").arg(i));
    card->edKirurgiski->setText(words.join(' '));
    const QStringList lines = m_practice->printLines(card->btPrint);
    // The space after "op1" keeps the pattern from matching a line that starts with op10 to op19.
    const int first = lines.indexOf(QRegularExpression(QStringLiteral("^Ķirurģiskā iejaukšanās op1 .*")));
    QVERIFY2(first >= 0, qPrintable(lines.join('\n')));
    // The caption and its space are cut off by length, so the rest splits into the mark's own
    // words.
    const QStringList firstLine = lines[first].mid(QStringLiteral("Ķirurģiskā iejaukšanās ").size()).split(' ');
    // value() gives an empty string past the end of the list, so a missing second line fails the
    // comparison below instead of indexing out of range.
    const QStringList secondLine = lines.value(first + 1).split(' ');
    // The words go on in order over both lines; the rest is not printed.
    QCOMPARE(firstLine + secondLine, words.mid(0, firstLine.size() + secondLine.size()));
    // The first line shares its width with the caption, so it must hold fewer words than the
    // full-width second line, but more than three.
    QVERIFY2(firstLine.size() > 3 && secondLine.size() > firstLine.size(), qPrintable(lines.mid(first, 2).join('\n')));
    QVERIFY(firstLine.size() + secondLine.size() < words.size());
    QVERIFY(!lines.join('\n').contains(QStringLiteral(" op80")));
    // The next mark starts on its own line.
    QVERIFY2(lines.value(first + 2).startsWith(QStringLiteral("Cukura diabēts")), qPrintable(lines.value(first + 2)));
}

void AmbMedKarteTest::longDisabilityNumberIsCutAtAWholeWord_data()
{
    QTest::addColumn<int>("fontSizeIndex");
    QTest::newRow("Mazs") << 0;
    QTest::newRow("Liels") << 2;
}

// The certificate's place holds as many whole words as fit; the rest is
// not printed, and no word is printed in part.
void AmbMedKarteTest::longDisabilityNumberIsCutAtAWholeWord()
{
    QFETCH(int, fontSizeIndex);
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    TfmDlgAmbMedKarte* card = openCard();
    QStringList words;
    // The words run Nr111, Nr222 up to Nr3330, distinct and of growing length. A word cut in part
    // would therefore differ from its expected prefix word.
    for (int i = 1; i <= 30; ++i)
        words.append(QStringLiteral("Nr%1").arg(i * 111));
    card->edInvAplieciba->setText(words.join(' '));
    const QStringList lines = m_practice->printLines(card->btPrint);
    // MultilineOption makes $ match at the end of the certificate's own line, so the capture holds
    // only what was printed after the caption.
    const QRegularExpressionMatch found
        = QRegularExpression(QStringLiteral("Invalīds, apl\\. Nr\\. (.*)$"), QRegularExpression::MultilineOption)
              .match(lines.join('\n'));
    QVERIFY2(found.hasMatch(), qPrintable(lines.join('\n')));
    const QStringList printed = found.captured(1).split(' ');
    QCOMPARE(printed, words.mid(0, printed.size()));
    // Thirty words are more than the place holds at either font size, so some must be dropped.
    QVERIFY2(printed.size() < words.size(), qPrintable(found.captured(1)));
}

void AmbMedKarteTest::patientWithoutBirthDate()
{
    m_practice->exec("UPDATE patient SET Dat = NULL WHERE Pacid = ?", {m_practice->Pacid});
    TfmDlgAmbMedKarte* card = openCard();
    const QStringList lines = m_practice->printLines(card->btPrint);
    // With a null birth date the birth-year caption still prints, with nothing after it, on the
    // same line as the surname.
    QCOMPARE(DocumentPractice::lineStarting(lines, "1. Uzvārds"),
        QStringLiteral("1. Uzvārds Bērziņš 3. Dzimšanas gads"));
}

void AmbMedKarteTest::openedFromTheInfoPage()
{
    // Without a patient the command opens nothing.
    m_practice->exec("DELETE FROM patient");
    // The patient dataset is refreshed so that it reflects the deleted rows before the command
    // looks at it.
    DM1->setPatient->Refresh();
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (auto* card = qobject_cast<TfmDlgAmbMedKarte*>(QApplication::activeModalWidget())) {
            opened = true;
            card->reject();
        }
    });
    OpenAmbMedKarte(*DM1, nullptr);
    QVERIFY(!opened);
}

ORDIVALE_TEST(AmbMedKarteTest)
#include "tst_ambmedkarte.moc"
