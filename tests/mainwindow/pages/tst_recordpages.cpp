/*
 * Drives the practice window through its record pages and checks what reaches the database file.
 * init builds a fresh PracticeWindow for each test, adds the patient under test, and seeds a
 * second patient whose rows feed the suggestion combos. Each test may add rows by SQL, then logs
 * in and opens a page. It works the controls with key clicks, mouse clicks and the insert and post
 * actions, then reads the stored column back through stored(). Layout checks run with the window
 * at its minimum size. Data-driven tests take a page tag and control names from their _data rows,
 * and cleanup destroys the window so no state carries into the next test.
 */
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/data/datamodRules.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/TDBDateTimePicker.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/OtherWorkstation.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using TestSupport::ScriptedMessages;

// The record pages as a doctor works in them: a record written through the
// page's own controls (the real window, its editors bound to the data
// module, the real insert and save commands) and read back from the file.
class RecordPagesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checkupWrittenThroughThePage();
    void manipulationWithTwoSlots();
    void manipulationSlotsCountTheirValuesTogether();
    void paymentTotalsFollowTheEditors();
    void laboratoryResultWithItsDate();
    void laboratoryPriceReadsAsMoney();
    void vaccinationWithTheAgeAtIt();
    void addressAndInsurerOfThePatient();
    void gridsShowLatvianTitlesAndNoKeys_data();
    void gridsShowLatvianTitlesAndNoKeys();
    void checkupControlsNeedARow();
    void manipulationControlsNeedARow();
    void headerReadOnlyOnRecordPages();
    void longValuesShowFromTheirStart();
    void enterGoesOnAndEscKeepsTheRow();
    void tabFollowsReadingOrder();
    void dateTypedAfterAClickIsADay_data();
    void dateTypedAfterAClickIsADay();
    void tickedDateKeepsWhatItsFieldHolds_data();
    void tickedDateKeepsWhatItsFieldHolds();
    void patientListShowsItsFirstColumnWhole();
    void captionsReadWhole_data();
    void captionsReadWhole();
    void allergiesReadInTheNarrowestWindow();
    void suggestionsFollowNewAndChangedRows();
    void suggestionsAreTheStoredValuesAtEveryVisit_data();
    void suggestionsAreTheStoredValuesAtEveryVisit();

private:
    // Logs in and then activates the practice window, so that key clicks sent to the window and
    // QApplication::focusWidget() refer to its controls; returns the main form.
    TfmMain* logIn();
    template <typename T>
    T* control(const char* name) const
    {
        // Forwards to the practice window's lookup by object name; the template argument is the
        // widget type the caller expects to get back.
        return m_practice->control<T>(name);
    }
    // Types into an edit or memo as the user does, after clicking into it.
    QString stored(const QString& sql);

    // The window under test, built anew in init and released in cleanup, so each test starts from
    // its own PracticeWindow.
    std::unique_ptr<PracticeWindow> m_practice;
    // Key of the patient added in init; stored() binds it to the query's placeholder.
    int m_pacid = 0;
};

namespace {
// How wide a caption's text is as a label draws it, its accelerator letter
// underlined: measured from the ink of the text drawn without a bound.
int CaptionInkWidth(const QLabel* label)
{
    // The canvas is twice the text's advance plus 40 pixels wide, so neither glyph overhang nor
    // the mnemonic underline reaches its edge. For example, an advance of 60 gives 160 pixels; the
    // height is the label's plus 20.
    const QSize room(label->fontMetrics().horizontalAdvance(label->text()) * 2 + 40, label->height() + 20);
    QImage image(room, QImage::Format_ARGB32);
    // With a transparent fill, any pixel whose alpha is above zero afterwards is ink.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so it finishes drawing before the scan lines are
        // read.
        QPainter painter(&image);
        painter.setFont(label->font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(0, 0), room), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
            label->text());
    }
    // Rightmost inked column found so far; -1 means none, so a text that draws nothing measures 0.
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Each row is scanned from the right only down to the best column so far, so later rows
        // look only at columns beyond it.
        for (int x = image.width() - 1; x > right; --x) {
            if (qAlpha(line[x]) > 0) {
                right = x;
                break;
            }
        }
    }
    // Turns a column index into a width: ink that ends at x = 57 is 58 pixels wide.
    return right + 1;
}

// A birth date the vaccination's age is counted from.
const QDate BirthDate(1985, 3, 15);
} // namespace

void RecordPagesTest::init()
{
    // A fresh window for every test; if isValid fails, the test stops before any patient is added.
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    // The patient every test works on. The birth date set next, 1985-03-15, is the one
    // vaccinationWithTheAgeAtIt counts ages from.
    m_pacid = m_practice->addPatient(QStringLiteral("Bērziņa"), QStringLiteral("Anna"));
    m_practice->execute(QStringLiteral("UPDATE patient SET Dat = ?, Socsec = '150385-12346' WHERE Pacid = ?"),
        {QStringLiteral("1985-03-15 00:00:00"), m_pacid});
    // Another patient's records make the suggestion lists.
    const int other = m_practice->addPatient(QStringLiteral("Ozols"), QStringLiteral("Jānis"));
    // One check-up of the other patient puts "Hipertensija" among the diagnosis suggestions, which
    // checkupWrittenThroughThePage completes from "Hip".
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Diagnosis, Dat) VALUES (?, 1, "
                                       "'Hipertensija', '2026-01-05 00:00:00')"),
        {other});
    // "Brūces apstrāde" is used once, in slot A only. manipulationSlotsCountTheirValuesTogether
    // relies on that single use to keep it out of a list filled by values used twice.
    m_practice->execute(
        QStringLiteral(
            "INSERT INTO surgery (Pacid, Sunr, Sua, Dat) VALUES (?, 1, 'Brūces apstrāde', '2026-01-05 00:00:00')"),
        {other});
}

void RecordPagesTest::cleanup()
{
    // Destroys the window and everything it owns before the next init builds another.
    m_practice.reset();
}

TfmMain* RecordPagesTest::logIn()
{
    // Activation follows login, so keyboard input in the tests reaches this window rather than
    // another top-level one.
    TfmMain* window = m_practice->logIn();
    m_practice->activate();
    return window;
}

QString RecordPagesTest::stored(const QString& sql)
{
    // The queries given here bind one placeholder to the test patient's key, and each result is
    // compared as text.
    return m_practice->storedValue(sql, m_pacid);
}

void RecordPagesTest::checkupWrittenThroughThePage()
{
    TfmMain* window = logIn();
    m_practice->openPage(CheckupPageTag);
    // Opening the page must also make it the active one.
    QCOMPARE(window->ActivePageTag(), CheckupPageTag);
    auto* diagnosis = control<QComboBox>("DBLUCombo1");
    QVERIFY(diagnosis->findText(QStringLiteral("Hipertensija")) >= 0);

    // Ctrl+N on the window inserts a check-up row, which puts the check-up set into dsInsert.
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(DM1->setCheckup->State(), dsInsert);
    // The diagnosis is where a new check-up starts; it is taken from the
    // suggestions by its first letters.
    QCOMPARE(QApplication::focusWidget(), diagnosis);
    // Only the first letters are typed; the combo's completion must fill in the rest from the
    // seeded suggestion.
    TestSupport::typeText(diagnosis, QStringLiteral("Hip"));
    QCOMPARE(diagnosis->currentText(), QString("Hipertensija"));
    // The date is set on the picker's editor directly, not typed.
    control<TDBDateTimePicker>("edCheckDate")->Editor()->setDate(QDate(2026, 12, 3));
    TestSupport::typeInto(control<QPlainTextEdit>("DBMemo2"), QStringLiteral("AS 150/95, sūdzības par galvassāpēm."));
    TestSupport::typeInto(control<QLineEdit>("DBEdit32"), QStringLiteral("7"));
    // Ctrl+S posts the row, and the set returns to browsing.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(DM1->setCheckup->State(), dsBrowse);

    QCOMPARE(stored("SELECT Diagnosis FROM checkup WHERE Pacid = ?"), QString("Hipertensija"));
    QCOMPARE(stored("SELECT Checkup FROM checkup WHERE Pacid = ?"), QString("AS 150/95, sūdzības par galvassāpēm."));
    QCOMPARE(stored("SELECT Disk FROM checkup WHERE Pacid = ?"), QString("7"));
    // Only the date part is compared, since the stored value carries a time as well.
    QCOMPARE(stored("SELECT substr(Dat, 1, 10) FROM checkup WHERE Pacid = ?"), QString("2026-12-03"));
    // This is the patient's first check-up, so its number is 1.
    QCOMPARE(stored("SELECT Checknr FROM checkup WHERE Pacid = ?"), QString("1"));
    // The record count shown follows the saved row.
    QCOMPARE(window->RecordCountShown(), QString("1 ieraksts"));
}

void RecordPagesTest::manipulationWithTwoSlots()
{
    TfmMain* window = logIn();
    m_practice->openPage(SurgeryPageTag);
    // Slot A's manipulation name combo.
    auto* slotA = control<QComboBox>("DBLUCombo3");
    // The four slots share the manipulations done most often in any slot.
    QVERIFY(slotA->findText(QStringLiteral("Brūces apstrāde")) >= 0);
    // Slot B offers the same value as slot A.
    QVERIFY(control<QComboBox>("DBLUCombo4")->findText(QStringLiteral("Brūces apstrāde")) >= 0);

    // The insert action is the same command as Ctrl+N, triggered here through its QAction.
    Named<QAction>(window, "actDBInsert")->trigger();
    // For a manipulation, focus starts on the diagnosis combo, not on slot A.
    QCOMPARE(QApplication::focusWidget(), control<QComboBox>("DBLUCombo2"));
    TestSupport::typeText(control<QComboBox>("DBLUCombo2"), QStringLiteral("Brūce apakšstilbā"));
    TestSupport::typeInto(slotA, QStringLiteral("Brūces apstrāde"));
    // Each slot is a name, a code and a points field. Slot A writes Sua, Suacode and Punktia; slot
    // B writes Sub, Subcode and Punktib.
    TestSupport::typeInto(control<QLineEdit>("DBEditSuacode"), QStringLiteral("01001"));
    TestSupport::typeInto(control<QLineEdit>("DBEditPunktia"), QStringLiteral("12"));
    TestSupport::typeInto(control<QComboBox>("DBLUCombo4"), QStringLiteral("Šuvju uzlikšana"));
    TestSupport::typeInto(control<QLineEdit>("DBEditSubcode"), QStringLiteral("01012"));
    TestSupport::typeInto(control<QLineEdit>("DBEditPunktib"), QStringLiteral("20"));
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(DM1->setSurgery->State(), dsBrowse);

    QCOMPARE(stored("SELECT Diagnosis FROM surgery WHERE Pacid = ?"), QString("Brūce apakšstilbā"));
    QCOMPARE(stored("SELECT Sua || '|' || Suacode || '|' || Punktia FROM surgery WHERE Pacid = ?"),
        QString("Brūces apstrāde|01001|12"));
    QCOMPARE(stored("SELECT Sub || '|' || Subcode || '|' || Punktib FROM surgery WHERE Pacid = ?"),
        QString("Šuvju uzlikšana|01012|20"));
    // Slots C and D were left untouched. Coalescing both to empty text and joining them gives an
    // empty string whether they hold NULL or empty text.
    QCOMPARE(stored("SELECT coalesce(Suc, '') || coalesce(Sud, '') FROM surgery WHERE Pacid = ?"), QString());
}

void RecordPagesTest::manipulationSlotsCountTheirValuesTogether()
{
    // Thirty manipulations done twice each in slot A, and one done once in
    // each of the four slots: counted slot by slot it is not among the 30
    // most frequent, counted over the four together it is the first.
    const int other = m_practice->addPatient(QStringLiteral("Kalniņš"), QStringLiteral("Pēteris"));
    for (int k = 0; k < 30; ++k) {
        for (int n = 0; n < 2; ++n) {
            m_practice->execute(QStringLiteral("INSERT INTO surgery (Pacid, Sua) VALUES (?, ?)"),
                {other, QStringLiteral("Procedūra %1").arg(k, 2, 10, QLatin1Char('0'))});
        }
    }
    // Counted over Sua to Sud together, "Pārsiešana" scores 4, each "Procedūra" 2, and "Brūces
    // apstrāde" from init 1. The list the test expects holds 30 items: "Pārsiešana" first, then 29
    // procedures, with the single-use value left out.
    m_practice->execute(QStringLiteral("INSERT INTO surgery (Pacid, Sua, Sub, Suc, Sud) VALUES (?, ?, ?, ?, ?)"),
        {other, QStringLiteral("Pārsiešana"), QStringLiteral("Pārsiešana"), QStringLiteral("Pārsiešana"),
            QStringLiteral("Pārsiešana")});
    logIn();
    m_practice->openPage(SurgeryPageTag);

    // Reads a combo's items in their order, so the comparisons below check ranking as well as
    // membership.
    const auto items = [this](const char* name) {
        const auto* combo = control<QComboBox>(name);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    };
    const QStringList slotA = items("DBLUCombo3");
    QCOMPARE(slotA.size(), 30);
    QCOMPARE(slotA.first(), QStringLiteral("Pārsiešana"));
    QVERIFY(slotA.contains(QStringLiteral("Procedūra 28")));
    QVERIFY(!slotA.contains(QStringLiteral("Brūces apstrāde"))); // once only
    // The other three slots must offer exactly slot A's list, in the same order.
    for (const char* slot : {"DBLUCombo4", "DBLUCombo5", "DBLUCombo6"})
        QCOMPARE(items(slot), slotA);
}

void RecordPagesTest::paymentTotalsFollowTheEditors()
{
    // A first payment of this patient: 20 charged, 15 paid.
    m_practice->execute(QStringLiteral("INSERT INTO accounting (Pacid, Accnr, Dat, Service, Charge, Paid, Source)"
                                       " VALUES (?, 1, '2026-11-02 00:00:00', 'Konsultācija', 20, 15, 'BTA')"),
        {m_pacid});
    // A valid insurance is offered as the payer, a lapsed one is not.
    m_practice->execute(QStringLiteral("UPDATE patient SET Picomp = 'BTA', Ppolicyid = 'P-1', Pgroup = '2', Phlong = ?,"
                                       " Sicomp = 'Balta', Shlong = ? WHERE Pacid = ?"),
        {QDate::currentDate().toString("yyyy-MM-dd 00:00:00"),
            QDate::currentDate().addDays(-1).toString("yyyy-MM-dd 00:00:00"), m_pacid});
    TfmMain* window = logIn();
    m_practice->openPage(AccountingPageTag);
    const auto label = [this](const char* name) { return control<QLabel>(name)->text(); };
    // CurrencyText takes hundredths: 20 charged shows as 2000, 15 paid as 1500, and the balance 15
    // - 20 = -5 as -500.
    QCOMPARE(label("lbChargeS"), CurrencyText(2000));
    QCOMPARE(label("lbPaidS"), CurrencyText(1500));
    QCOMPARE(label("lbBalanceS"), CurrencyText(-500));
    auto* payer = control<QComboBox>("cbSource");
    // Only the valid primary insurer, "BTA", is offered; the lapsed "Balta" is not.
    QCOMPARE(payer->count(), 1);
    QCOMPARE(payer->itemText(0), QString("BTA"));
    // The policy number and group are joined as "P-1, 2".
    QCOMPARE(control<QComboBox>("cbInsuranceNr")->itemText(0), QString("P-1, 2"));

    Named<QAction>(window, "actDBInsert")->trigger();
    // A new payment starts with focus on the payer combo.
    QCOMPARE(QApplication::focusWidget(), payer);
    payer->setCurrentIndex(0);
    TestSupport::typeInto(control<QComboBox>("cbService"), QStringLiteral("Vakcinācija"));
    TestSupport::typeInto(control<QLineEdit>("DBEditCharge"), QStringLiteral("10"));
    // Leaving the charge writes it, and the paid amount follows it.
    control<QLineEdit>("DBEditPaid")->setFocus(Qt::TabFocusReason);
    // The paid amount takes the charge of 10, shown with a decimal comma and cents.
    QCOMPARE(control<QLineEdit>("DBEditPaid")->text(), QString("10,00"));
    // The totals already include the unsaved row: charge 20 + 10 = 30 shows as 3000, paid 15 + 10
    // = 25 as 2500.
    QCOMPARE(label("lbChargeS"), CurrencyText(3000));
    QCOMPARE(label("lbPaidS"), CurrencyText(2500));
    control<QLineEdit>("DBEditPaid")->selectAll();
    // Replaces the copied 10,00 with 4.
    TestSupport::typeText(control<QLineEdit>("DBEditPaid"), QStringLiteral("4"));
    Named<QAction>(window, "actDBPost")->trigger();
    // After posting, paid is 15 + 4 = 19 (1900) and the balance is 19 - 30 = -11 (-1100).
    QCOMPARE(label("lbPaidS"), CurrencyText(1900));
    QCOMPARE(label("lbBalanceS"), CurrencyText(-1100));
    // The new row is numbered 2, after the seeded row's Accnr 1.
    QCOMPARE(stored("SELECT Source || '|' || Service || '|' || Charge || '|' || Paid FROM accounting WHERE Pacid = ? "
                    "AND Accnr = 2"),
        QString("BTA|Vakcinācija|10|4"));
}

void RecordPagesTest::laboratoryResultWithItsDate()
{
    // Analyses come from the laboratory order; the result is written here.
    m_practice->execute(
        QStringLiteral(
            "INSERT INTO laboratory (Pacid, Labnr, Dat, Analize) VALUES (?, 1, '2026-12-01 00:00:00', 'Glikoze')"),
        {m_pacid});
    TfmMain* window = logIn();
    m_practice->openPage(LaboratoryPageTag);
    // Realdat is empty in the seeded row, so the picker starts unticked.
    auto* done = control<TDBDateTimePicker>("edLabRealDate");
    QVERIFY(!done->Checked());
    // Without the order dialog the order command stands disabled.
    QVERIFY(!control<QAbstractButton>("btLabOrder")->isEnabled());
    TestSupport::typeInto(control<QPlainTextEdit>("DBMemo14"), QStringLiteral("5,4 mmol/l"));
    // Ticking comes before the date is set, because an unticked picker writes no date.
    done->CheckBox()->click();
    done->Editor()->setDate(QDate(2026, 12, 2));
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(DM1->setLaboratory->State(), dsBrowse);
    // The result memo and the ticked date are stored together by one post.
    QCOMPARE(stored("SELECT Rezultats FROM laboratory WHERE Pacid = ?"), QString("5,4 mmol/l"));
    QCOMPARE(stored("SELECT substr(Realdat, 1, 10) FROM laboratory WHERE Pacid = ?"), QString("2026-12-02"));

    // Unticked again: the date is gone.
    done->CheckBox()->click();
    Named<QAction>(window, "actDBPost")->trigger();
    // coalesce turns only NULL into 'tukšs'; empty text would come back as empty. So unticking
    // must store NULL.
    QCOMPARE(stored("SELECT coalesce(Realdat, 'tukšs') FROM laboratory WHERE Pacid = ?"), QString("tukšs"));
}

void RecordPagesTest::laboratoryPriceReadsAsMoney()
{
    // A price of 1234.5, which has a thousands part and one decimal digit.
    m_practice->execute(QStringLiteral("INSERT INTO laboratory (Pacid, Labnr, Dat, Analize, Cena) VALUES (?, 1, "
                                       "'2026-12-01 00:00:00', 'Glikoze', 1234.5)"),
        {m_pacid});
    TfmMain* window = logIn();
    m_practice->openPage(LaboratoryPageTag);
    auto* price = control<QLineEdit>("DBEditCena");
    // As the grid shows it: a decimal comma and the cents.
    QCOMPARE(price->text(), MoneyText(123450));
    // Showing the formatted price must not put the set into editing.
    QCOMPARE(DM1->setLaboratory->State(), dsBrowse);

    // The shown amount changed by a cent still reads, spaces and all.
    price->setFocus(Qt::MouseFocusReason);
    // The cursor moves to the end, and the backspace removes the last cent digit; typing 1 makes
    // ",51" and so 1234.51.
    price->end(false);
    price->backspace();
    TestSupport::typeText(price, QStringLiteral("1"));
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(DM1->setLaboratory->State(), dsBrowse);
    QCOMPARE(stored("SELECT Cena FROM laboratory WHERE Pacid = ?"), QString("1234.51"));

    price->selectAll();
    // An amount typed with a point instead of a comma is accepted too.
    TestSupport::typeText(price, QStringLiteral("2.3"));
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(stored("SELECT Cena FROM laboratory WHERE Pacid = ?"), QString("2.3"));
    // After posting, the stored 2.3 reads back as "2,30".
    QCOMPARE(price->text(), QString("2,30"));
}

void RecordPagesTest::vaccinationWithTheAgeAtIt()
{
    TfmMain* window = logIn();
    m_practice->openPage(VaccinationPageTag);
    Named<QAction>(window, "actDBInsert")->trigger();
    auto* vaccine = control<QComboBox>("dbcbVac");
    QCOMPARE(QApplication::focusWidget(), vaccine);
    // The vaccine list starts with its catch-all entry.
    QCOMPARE(vaccine->itemText(0), QString("Citas potes"));
    vaccine->setCurrentIndex(vaccine->findText(QStringLiteral("Ērču encefalīts")));
    auto* date = control<TDBDateTimePicker>("edVacDate");
    // Born 1985-03-15: on 2026-03-14 the patient is a day short of 41, so the age shows 40.
    date->Editor()->setDate(QDate(2026, 3, 14));
    QCOMPARE(control<QLabel>("lbAgeVac")->text(), QString("40"));
    // On the birthday itself the age turns 41.
    date->Editor()->setDate(QDate(2026, 3, 15));
    QCOMPARE(control<QLabel>("lbAgeVac")->text(), QString("41"));
    TestSupport::typeInto(control<QLineEdit>("DBEditReize"), QStringLiteral("1"));
    TestSupport::typeInto(control<QComboBox>("DBLUCombo7"), QStringLiteral("Kalniņa"));
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(stored("SELECT Type || '|' || Reize || '|' || Surname || '|' || substr(Dat, 1, 10) FROM vaccination WHERE "
                    "Pacid = ?"),
        QString("Ērču encefalīts|1|Kalniņa|2026-03-15"));
    // Posting keeps the age worked out from the stored date.
    QCOMPARE(control<QLabel>("lbAgeVac")->text(), QString("41"));
}

void RecordPagesTest::addressAndInsurerOfThePatient()
{
    // Every other patient gets "Balta" as primary insurer, so the insurer combos have a value this
    // test did not type.
    m_practice->execute(QStringLiteral("UPDATE patient SET Picomp = 'Balta' WHERE Pacid <> ?"), {m_pacid});
    TfmMain* window = logIn();
    // Right after login the address and city edits are in reach without opening another page, and
    // the post stores them on the patient row.
    TestSupport::typeInto(control<QLineEdit>("DBEdit6"), QStringLiteral("Brīvības iela 12-5"));
    TestSupport::typeInto(control<QLineEdit>("DBEditCity"), QStringLiteral("Rīga"));
    Named<QAction>(window, "actDBPost")->trigger();

    m_practice->openPage(InfoPageTag);
    auto* insurer = control<QComboBox>("DBLUCombo8");
    // Every patient's insurers are offered, the primary and the secondary.
    QVERIFY(insurer->findText(QStringLiteral("Balta")) >= 0);
    // The secondary insurer combo draws on the same values as the primary one.
    QVERIFY(control<QComboBox>("DBLUCombo9")->findText(QStringLiteral("Balta")) >= 0);
    TestSupport::typeInto(insurer, QStringLiteral("BTA"));
    TestSupport::typeInto(control<QLineEdit>("DBEditPpolicyid"), QStringLiteral("P-123"));
    // Index 1 of the policy holder combo is stored as 'Pats', as the final comparison shows.
    control<QComboBox>("DBComboPpholder")->setCurrentIndex(1);
    auto* valid = control<TDBDateTimePicker>("dbdtpPhlong");
    // The validity date starts unticked and must be ticked before it takes a date.
    valid->CheckBox()->click();
    valid->Editor()->setDate(QDate(2027, 12, 31));
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QCOMPARE(stored("SELECT Address || '|' || City FROM patient WHERE Pacid = ?"), QString("Brīvības iela 12-5|Rīga"));
    // Insurer, policy, holder and validity date are stored together on the patient row.
    QCOMPARE(stored("SELECT Picomp || '|' || Ppolicyid || '|' || Ppholder || '|' || substr(Phlong, 1, 10) FROM patient "
                    "WHERE Pacid = ?"),
        QString("BTA|P-123|Pats|2027-12-31"));
}

void RecordPagesTest::gridsShowLatvianTitlesAndNoKeys_data()
{
    // Rows come from PageTable: one per page that has a grid name, with the name as the row's tag.
    QTest::addColumn<int>("tag");
    for (const TPageInfo& page : PageTable) {
        if (*page.GridName)
            QTest::newRow(page.GridName) << page.Tag;
    }
}

void RecordPagesTest::gridsShowLatvianTitlesAndNoKeys()
{
    QFETCH(int, tag);
    // (a register request's and a smear's keys are their numbers: shown;
    // the patient list shows its patients' keys first, as "ID")
    static const QStringList Keys = {"Pacid", "Checkid", "Suid", "Accid", "Labid", "Vacid", "Dnlid", "Nosid", "Izrid",
        "Izzid", "Mizid", "Sktid", "Deakid", "Phid", "Citid"};
    TfmMain* window = logIn();
    // Passes whether OpenPage reports that it opened the page or the page was already the active
    // one.
    QVERIFY(window->OpenPage(tag) || window->ActivePageTag() == tag);
    TDBGrid* grid = window->Grid(tag);
    QVERIFY(grid->model());
    // The columns a doctor needs, not every column of the table.
    const TOEDataSet* set = grid->DataSource()->DataSet();
    // A grid shows fewer columns than its data set has fields.
    QVERIFY2(grid->model()->columnCount() < set->FieldCount(), qPrintable(set->objectName()));
    int shown = 0;
    // Only visible columns are checked: each must be titled, bound to a real field of the set, and
    // at least 40 pixels wide.
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        ++shown;
        const QString field = grid->ColumnField(c);
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        // A key field may show only as column 0 of the patients page.
        QVERIFY2(!Keys.contains(field, Qt::CaseInsensitive) || (tag == PatientsPageTag && c == 0), qPrintable(field));
        QVERIFY2(!title.isEmpty() && set->FindField(field), qPrintable(field + " is titled " + title));
        QVERIFY2(grid->columnWidth(c) >= 40, qPrintable(field));
    }
    // At least two columns must be visible.
    QVERIFY(shown >= 2);
    // Column 0 is a visible "ID" on the patients page and on no other grid.
    QCOMPARE(grid->ColumnTitle(0) == "ID" && !grid->isColumnHidden(0), tag == PatientsPageTag);
}

void RecordPagesTest::checkupControlsNeedARow()
{
    TfmMain* window = logIn();
    m_practice->openPage(CheckupPageTag);
    // Any one of the eight photo slot labels being enabled counts as the slots standing enabled.
    const auto slotsEnabled = [this] {
        for (int n = 1; n <= 8; ++n) {
            if (control<QLabel>(qPrintable(QStringLiteral("lbCPhoto%1").arg(n)))->isEnabled())
                return true;
        }
        return false;
    };
    auto* prescribe = control<QAbstractButton>("sbPrescribe");
    auto* conclusion = control<QAbstractButton>("btKonsSleedz");
    QVERIFY(!slotsEnabled());
    QVERIFY(!control<QWidget>("edCheckDate")->isEnabled());
    QVERIFY(!prescribe->isEnabled());
    // With no row, the first slot shows the text "Nav".
    QCOMPARE(control<QLabel>("lbCPhoto1")->text(), QString("Nav"));

    Named<QAction>(window, "actDBInsert")->trigger();
    QVERIFY(slotsEnabled());
    QVERIFY(control<QWidget>("edCheckDate")->isEnabled());
    QVERIFY(prescribe->isEnabled());
    QVERIFY(conclusion->isEnabled());

    // Cancelling through the navigator drops the inserted row, and the controls turn off again.
    Named<TDBNavigator>(window, "DBNavigator1")->BtnClick(TDBNavigator::nbCancel);
    QVERIFY(!slotsEnabled());
    QVERIFY(!prescribe->isEnabled());
    QVERIFY(!conclusion->isEnabled());

    // A patient with a check-up: the controls stand ready on the page.
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (?, 1, 'J00')"),
        {m_pacid});
    window->OpenPage(PatientsPageTag);
    window->OpenPage(CheckupPageTag);
    QVERIFY(slotsEnabled());
    QVERIFY(prescribe->isEnabled());
    QVERIFY(conclusion->isEnabled());
}

void RecordPagesTest::manipulationControlsNeedARow()
{
    TfmMain* window = logIn();
    auto* implants = control<QAbstractButton>("btImplants");
    // The implants button gets a receiver that does nothing, connected before the page is opened.
    connect(implants, &QAbstractButton::clicked, this, [] {});
    m_practice->openPage(SurgeryPageTag);
    QVERIFY(!implants->isEnabled());
    QVERIFY(!control<QWidget>("edSuDate")->isEnabled());
    QVERIFY(!control<QLabel>("lbSPhoto8")->isEnabled());
    Named<QAction>(window, "actDBInsert")->trigger();
    QVERIFY(implants->isEnabled());
    QVERIFY(control<QWidget>("edSuDate")->isEnabled());
    QVERIFY(control<QLabel>("lbSPhoto8")->isEnabled());
    // The only manipulation deleted: off again.
    TestSupport::typeText(control<QComboBox>("DBLUCombo2"), QStringLiteral("Brūce"));
    Named<QAction>(window, "actDBPost")->trigger();
    // Answers Yes to the confirmation the delete asks for.
    ScriptedMessages messages({QMessageBox::Yes});
    Named<TDBNavigator>(window, "DBNavigator1")->BtnClick(TDBNavigator::nbDelete);
    QVERIFY(!implants->isEnabled());
    QVERIFY(!control<QLabel>("lbSPhoto8")->isEnabled());
    // With its only row gone, the slot label goes back to "Nav".
    QCOMPARE(control<QLabel>("lbSPhoto8")->text(), QString("Nav"));
}

void RecordPagesTest::headerReadOnlyOnRecordPages()
{
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (?, 1, 'J00')"),
        {m_pacid});
    logIn();
    m_practice->openPage(CheckupPageTag);
    auto* surname = control<QLineEdit>("DBEdit1");
    // On a record page the surname header is read-only and takes no focus.
    QVERIFY(surname->isReadOnly());
    QCOMPARE(surname->focusPolicy(), Qt::NoFocus);
    // Typed keys leave the text alone and do not start editing the patient row.
    TestSupport::typeText(surname, QStringLiteral("X"));
    QCOMPARE(surname->text(), QString("Bērziņa"));
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    // On the Info page the header is the patient's own again.
    m_practice->openPage(InfoPageTag);
    // On the Info page the surname edit is editable again.
    QVERIFY(!surname->isReadOnly());
}

void RecordPagesTest::longValuesShowFromTheirStart()
{
    // As long as the column takes, in the narrowest window.
    const QString surname = QStringLiteral("Ābele-Vanaga-Kalniņa");
    const QString diagnosis = QStringLiteral(
        "Hipertensīvā sirds slimība ar sastrēguma sirds mazspēju, hroniska, kompensēta, ar ritma traucējumiem");
    // Gives the patient a surname long enough to overflow the header at the minimum window size.
    m_practice->execute(QStringLiteral("UPDATE patient SET Last = ? WHERE Pacid = ?"), {surname, m_pacid});
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (?, 1, ?)"),
        {m_pacid, diagnosis});
    TfmMain* window = logIn();
    // Processing events after the resize lets the layout settle before widths are read.
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    QCOMPARE(m_practice->currentSurname(), surname);
    auto* header = control<QLineEdit>("DBEdit1");
    auto* diagnosisText = control<QComboBox>("DBLUCombo1")->lineEdit();
    const auto showsItsStart = [](const QLineEdit* edit, const QString& value) {
        QCOMPARE(edit->text(), value);
        // The value must be wider than the edit; otherwise seeing its start proves nothing.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(value) > edit->width(), "the value fits whole");
        // A cursor at 0 keeps the first characters in view.
        QCOMPARE(edit->cursorPosition(), 0);
    };
    // Editable on the patient page, read-only on the record pages.
    for (const int page : {PatientsPageTag, CheckupPageTag, InfoPageTag}) {
        m_practice->openPage(page);
        showsItsStart(header, surname);
        if (page == CheckupPageTag)
            showsItsStart(diagnosisText, diagnosis);
    }
}

void RecordPagesTest::enterGoesOnAndEscKeepsTheRow()
{
    TfmMain* window = logIn();
    m_practice->openPage(VaccinationPageTag);
    Named<QAction>(window, "actDBInsert")->trigger();
    auto* info = control<QLineEdit>("DBEditInfo");
    TestSupport::typeInto(info, QStringLiteral("Encepur"));
    // Return in a line edit moves on to the next control rather than posting.
    QTest::keyClick(info, Qt::Key_Return);
    // Reading order: the worker's name follows the information.
    QCOMPARE(QApplication::focusWidget(), control<QComboBox>("DBLUCombo7"));
    // Esc is no cancel: the new row and its text stay until saved or
    // dropped by the navigator.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // After Esc the vaccination row is still being inserted.
    QCOMPARE(DM1->setVaccination->State(), dsInsert);
    QCOMPARE(info->text(), QStringLiteral("Encepur"));
    Named<TDBNavigator>(window, "DBNavigator1")->BtnClick(TDBNavigator::nbCancel);
    QCOMPARE(DM1->setVaccination->State(), dsBrowse);
    // The navigator's cancel stored nothing for this patient.
    QCOMPARE(stored("SELECT count(*) FROM vaccination WHERE Pacid = ?"), QString("0"));
}

void RecordPagesTest::dateTypedAfterAClickIsADay_data()
{
    // Each row names a page, a picker, a query for its stored value, and the text that comes just
    // before the picker's day.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("dayAfter"); // the text before the day in the picker
    // The policy's date starts unset: ticked, the picker carries the time of
    // day it was shown at, which is no part of the date.
    QTest::newRow("policy valid until") << InfoPageTag << "dbdtpPhlong"
                                        << "SELECT Phlong FROM patient WHERE Pacid = ?"
                                        << "";
    // The check-up date shows its day after "gada "; an empty marker means the day comes first.
    QTest::newRow("check-up date") << CheckupPageTag << "edCheckDate"
                                   << "SELECT Dat FROM checkup WHERE Pacid = ?"
                                   << "gada ";
}

void RecordPagesTest::dateTypedAfterAClickIsADay()
{
    QFETCH(int, page);
    QFETCH(QString, picker);
    QFETCH(QString, stored);
    QFETCH(QString, dayAfter);
    TfmMain* window = logIn();
    m_practice->openPage(page);
    if (page == CheckupPageTag)
        Named<QAction>(window, "actDBInsert")->trigger();
    auto* date = control<TDBDateTimePicker>(picker.toLatin1().constData());
    // A picker that has a check box is ticked first, so that it takes a date.
    if (date->ShowCheckbox())
        QTest::mouseClick(date->CheckBox(), Qt::LeftButton);
    auto* text = date->Editor()->findChild<QLineEdit*>();
    QVERIFY(text);
    // Character offset of the day. For example, with "gada " found at index 4, the click lands at
    // 4 + 5 = 9; with no marker it lands at 0.
    const int day = dayAfter.isEmpty() ? 0 : int(text->displayText().indexOf(dayAfter) + dayAfter.size());
    TestSupport::clickCharacter(text, day);
    // The click selects the whole day section. It is zero-padded to two digits when the day comes
    // first, so on the 5th it reads "05" there and "5" after "gada ".
    QCOMPARE(text->selectedText(),
        QString::number(QDate::currentDate().day()).rightJustified(dayAfter.isEmpty() ? 2 : 1, u'0'));
    // The two typed digits replace the selected day.
    QTest::keyClicks(text, "12");
    QCOMPARE(date->Date().day(), 12);
    Named<QAction>(window, "actDBPost")->trigger();
    const QDate today = QDate::currentDate();
    // The stored value is today's year and month with day 12, at midnight.
    QCOMPARE(this->stored(stored), QDate(today.year(), today.month(), 12).toString("yyyy-MM-dd") + " 00:00:00");
}

void RecordPagesTest::tickedDateKeepsWhatItsFieldHolds_data()
{
    // Each row names a page, a picker, a control to move focus to, the stored value's query, and
    // whether the stored time must be the moment of ticking.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("leaveTo");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("withTime");
    // The analysis was done at a moment of the day; a policy is valid for
    // whole days.
    QTest::newRow("analysis done") << LaboratoryPageTag << "edLabRealDate"
                                   << "DBMemo14"
                                   << "SELECT Realdat FROM laboratory WHERE Pacid = ?" << true;
    QTest::newRow("primary policy") << InfoPageTag << "dbdtpPhlong"
                                    << "DBEdit6"
                                    << "SELECT Phlong FROM patient WHERE Pacid = ?" << false;
    QTest::newRow("secondary policy") << InfoPageTag << "dbdtpShlong"
                                      << "DBEdit6"
                                      << "SELECT Shlong FROM patient WHERE Pacid = ?" << false;
}

void RecordPagesTest::tickedDateKeepsWhatItsFieldHolds()
{
    QFETCH(int, page);
    QFETCH(QString, picker);
    QFETCH(QString, leaveTo);
    QFETCH(QString, stored);
    QFETCH(bool, withTime);
    m_practice->execute(
        QStringLiteral(
            "INSERT INTO laboratory (Pacid, Labnr, Dat, Analize) VALUES (?, 1, '2026-12-01 00:00:00', 'Glikoze')"),
        {m_pacid});
    TfmMain* window = logIn();
    // The stored text holds whole seconds, so the lower bound is moved back 999 ms. A tick at
    // 10:00:00.400 stored as 10:00:00 still falls on or after 09:59:59.401.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-999);
    m_practice->openPage(page);
    auto* date = control<TDBDateTimePicker>(picker.toLatin1().constData());
    // Each picker starts enabled and unticked, since its field is empty.
    QVERIFY(date->isEnabled() && !date->Checked());
    QTest::mouseClick(date->CheckBox(), Qt::LeftButton);
    QVERIFY(date->Checked());
    // Leaving the picker writes the field; the save command stores the row.
    control<QWidget>(leaveTo.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    // Once focus has left the picker, the field holds a value before anything is saved.
    QVERIFY(!date->DataSource()->DataSet()->FieldByName(date->DataField())->IsNull());
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S posts the picker's own set, whichever table it belongs to.
    QCOMPARE(date->DataSource()->DataSet()->State(), dsBrowse);
    const QDateTime after = QDateTime::currentDateTime();

    const QString text = this->stored(stored);
    // The stored text must parse in the full date-and-time form.
    const QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(value.isValid(), qPrintable(text));
    QCOMPARE(value.date(), QDate::currentDate());
    // A laboratory time must lie between the moment of ticking and the post; a policy date keeps
    // midnight.
    if (withTime)
        QVERIFY2(value >= before && value <= after, qPrintable(text));
    else
        QCOMPARE(value.time(), QTime(0, 0));
}

void RecordPagesTest::tabFollowsReadingOrder()
{
    TfmMain* window = logIn();
    m_practice->openPage(CheckupPageTag);
    Named<QAction>(window, "actDBInsert")->trigger();
    // The templates stand between the complications and the text; Tab
    // steps through the date's day, month and year.
    QStringList visited;
    // Twelve Tab presses record the name of each control that held focus, which is enough to pass
    // every listed control and the date's sections.
    for (int i = 0; i < 12; ++i) {
        visited.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QStringList order = {"DBLUCombo1", "DBEditDiagcode", "edCheckDate", "DBLUCombo10", "DBLUCombo11",
        "cbCheckTemp", "DBMemo2", "DBMemoKonsSleedz"};
    QStringList named;
    for (const QString& name : std::as_const(visited)) {
        // A picker's own editor stands for the picker.
        const QString shown
            = name == QLatin1String("qt_spinbox_lineedit") || name.isEmpty() ? QStringLiteral("edCheckDate") : name;
        // Repeats in a row collapse into one entry, so day, month and year count once, and
        // controls outside the list are ignored.
        if (order.contains(shown) && (named.isEmpty() || named.last() != shown))
            named.append(shown);
    }
    QCOMPARE(named, order);
}

void RecordPagesTest::patientListShowsItsFirstColumnWhole()
{
    TfmMain* window = logIn();
    TDBGrid* grid = window->Grid(PatientsPageTag);
    // Two passes: the second comes after clicking the title of column 3, to check that the first
    // column keeps its place and width.
    for (int reopen = 0; reopen < 2; ++reopen) {
        QCoreApplication::processEvents();
        // The patient's key stands at the left edge, its title whole.
        QVERIFY(!grid->isColumnHidden(0));
        QCOMPARE(grid->ColumnTitle(0), QString("ID"));
        // Column 0 starts at the viewport's left edge, and column 1 follows it directly, so
        // nothing is scrolled off or hidden.
        QCOMPARE(grid->columnViewportPosition(0), 0);
        // The column is at least as wide as the header font needs for "ID".
        QVERIFY(grid->columnWidth(0) >= grid->horizontalHeader()->fontMetrics().horizontalAdvance("ID"));
        QCOMPARE(grid->columnViewportPosition(1), grid->columnWidth(0));
        window->DBGrid1TitleClick(3);
    }
}

void RecordPagesTest::captionsReadWhole_data()
{
    QTest::addColumn<int>("tag");
    QTest::newRow("patients") << PatientsPageTag;
    QTest::newRow("info") << InfoPageTag;
    QTest::newRow("check-ups") << CheckupPageTag;
    QTest::newRow("manipulations") << SurgeryPageTag;
    QTest::newRow("laboratory") << LaboratoryPageTag;
    QTest::newRow("vaccinations") << VaccinationPageTag;
}

void RecordPagesTest::captionsReadWhole()
{
    QFETCH(int, tag);
    TfmMain* window = logIn();
    m_practice->openPage(tag);
    // The narrowest the window gets.
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    int checked = 0;
    for (const QLabel* label : labels) {
        // Only captions of a control are checked: visible, non-wrapping, and with text.
        if (!label->buddy() || !label->isVisible() || label->wordWrap() || label->text().isEmpty())
            continue;
        ++checked;
        // The accelerator's underline parts the text where a label's own
        // measure does not: the drawn text must still fit.
        QVERIFY2(CaptionInkWidth(label) <= label->contentsRect().width(),
            qPrintable(QStringLiteral("%1 is cut: %2 of %3 pixels")
                           .arg(label->text())
                           .arg(label->contentsRect().width())
                           .arg(CaptionInkWidth(label))));
        // Nor does a caption of two lines hold the room of one.
        constexpr int Slack = 8;
        // A minimum width more than 8 pixels beyond the ink means room kept for a longer line than
        // the one drawn.
        QVERIFY2(label->minimumWidth() <= CaptionInkWidth(label) + Slack,
            qPrintable(QStringLiteral("%1 holds %2 pixels for %3")
                           .arg(label->text())
                           .arg(label->minimumWidth())
                           .arg(CaptionInkWidth(label))));
    }
    // Each listed page must have at least one caption to check.
    QVERIFY(checked > 0);
}

void RecordPagesTest::allergiesReadInTheNarrowestWindow()
{
    const QString allergies = QStringLiteral("Penicilīns, aspirīns");
    m_practice->execute(QStringLiteral("UPDATE patient SET Allergy = ? WHERE Pacid = ?"), {allergies, m_pacid});
    TfmMain* window = logIn();
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    auto* memo = control<QPlainTextEdit>("DBMemo4");
    QCOMPARE(memo->toPlainText(), allergies);
    // The words stand on one line, not broken into pieces.
    QCOMPARE(memo->document()->firstBlock().layout()->lineCount(), 1);
}

void RecordPagesTest::suggestionsFollowNewAndChangedRows()
{
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (?, 1, 'Bronhīts')"),
        {m_pacid});
    TfmMain* window = logIn();
    // Looks a value up in the diagnosis combo's current items.
    const auto suggested
        = [this](const char* text) { return control<QComboBox>("DBLUCombo1")->findText(QString::fromUtf8(text)) >= 0; };
    window->OpenPage(CheckupPageTag);
    QVERIFY(suggested("Hipertensija"));
    // "Gastrīts" is not yet stored anywhere, so it is not offered.
    QVERIFY(!suggested("Gastrīts"));

    // Another workstation's new check-up.
    const int other = m_practice->addPatient(QStringLiteral("Kalniņš"), QStringLiteral("Pēteris"));
    // A check-up written straight into the database, as another workstation would write it.
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Diagnosis) VALUES (?, 1, 'Gastrīts')"),
        {other});
    // Leaving the page and opening it again rereads the suggestions.
    window->OpenPage(PatientsPageTag);
    window->OpenPage(CheckupPageTag);
    QVERIFY(suggested("Gastrīts"));

    // A diagnosis changed here.
    auto* diagnosis = control<QComboBox>("DBLUCombo1");
    // Selecting the text first lets the typing replace "Bronhīts" instead of adding to it.
    diagnosis->lineEdit()->selectAll();
    TestSupport::typeInto(diagnosis, QStringLiteral("Migrēna"));
    Named<QAction>(window, "actDBPost")->trigger();
    window->OpenPage(PatientsPageTag);
    window->OpenPage(CheckupPageTag);
    QVERIFY(suggested("Migrēna"));
    // "Bronhīts" disappears because its only row now holds "Migrēna".
    QVERIFY(!suggested("Bronhīts"));
}

void RecordPagesTest::suggestionsAreTheStoredValuesAtEveryVisit_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("combo");
    // Each row names a page, the table and column its combo draws on, and the combo.
    QTest::newRow("check-up diagnosis") << CheckupPageTag << "checkup"
                                        << "Diagnosis"
                                        << "DBLUCombo1";
    QTest::newRow("check-up complication") << CheckupPageTag << "checkup"
                                           << "Komplik"
                                           << "DBLUCombo11";
    // The fourth slot's column is read through slot A's combo, since the slots share one list.
    QTest::newRow("manipulation, fourth slot") << SurgeryPageTag << "surgery"
                                               << "Sud"
                                               << "DBLUCombo3";
    QTest::newRow("vaccination worker") << VaccinationPageTag << "vaccination"
                                        << "Surname"
                                        << "DBLUCombo7";
    QTest::newRow("payment service") << AccountingPageTag << "accounting"
                                     << "Service"
                                     << "cbService";
}

void RecordPagesTest::suggestionsAreTheStoredValuesAtEveryVisit()
{
    QFETCH(int, page);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, combo);
    // One insert that fills only the key and the column under test.
    const QString insert = QStringLiteral("INSERT INTO %1 (Pacid, %2) VALUES (?, ?)").arg(table, column);
    const int other = m_practice->addPatient(QStringLiteral("Kalniņš"), QStringLiteral("Pēteris"));
    for (const QString& value : {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")})
        m_practice->execute(insert, {other, value});
    // The test patient's own row, which the delete further down removes.
    m_practice->execute(insert, {m_pacid, QStringLiteral("Delta")});
    TfmMain* window = logIn();
    // The current patient is the test patient, so the navigator's delete hits the "Delta" row.
    QCOMPARE(m_practice->currentSurname(), QStringLiteral("Bērziņa"));
    auto* list = control<QComboBox>(qPrintable(combo));
    QVERIFY(list);
    // The values this test wrote, as the list offers them.
    const auto offered = [list] {
        // Only the values this test wrote are kept, so suggestions seeded in init do not affect
        // the comparison.
        static const QRegularExpression written(QStringLiteral("^(Alfa|Beta|Gamma|Delta|Omega)$"));
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        items = items.filter(written);
        // Sorting makes the comparison independent of the combo's own order.
        items.sort();
        return items;
    };
    const auto visitAgain = [&] {
        m_practice->openPage(PatientsPageTag);
        m_practice->openPage(page);
    };
    m_practice->openPage(page);
    QCOMPARE(offered(), (QStringList{"Alfa", "Beta", "Delta", "Gamma"}));

    // Another workstation changes one value and deletes another: no row
    // is newer than the ones the list was read from.
    QVERIFY(TestSupport::OtherWorkstation::execute(m_practice->databasePath(),
        QStringLiteral("UPDATE %1 SET %2 = 'Omega' WHERE %2 = 'Alfa'; DELETE FROM %1 WHERE %2 = 'Beta'")
            .arg(table, column)));
    visitAgain();
    // "Alfa" has become "Omega" and "Beta" is gone, although no new row was added.
    QCOMPARE(offered(), (QStringList{"Delta", "Gamma", "Omega"}));

    // The patient's own row deleted here.
    ScriptedMessages messages({QMessageBox::Yes});
    Named<TDBNavigator>(window, "DBNavigator1")->BtnClick(TDBNavigator::nbDelete);
    // The delete removed the test patient's only row in this table.
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT count(*) FROM %1 WHERE Pacid = ?").arg(table), m_pacid),
        QStringLiteral("0"));
    visitAgain();
    // With "Delta" deleted, only the other patient's "Gamma" and "Omega" remain.
    QCOMPARE(offered(), (QStringList{"Gamma", "Omega"}));
}

ORDIVALE_TEST(RecordPagesTest)
#include "tst_recordpages.moc"
