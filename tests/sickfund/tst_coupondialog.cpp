/*
 * Qt Test cases for the outpatient coupon dialog TfmDlgSKTalons and for the helpers it uses, such
 * as CheckTalon, MakeTalid and NosutitsValue. Each test gets a fresh CouponPractice in init and
 * drops it in cleanup, so databases and globals never carry over. Dialogs are opened in one of two
 * ways: directly through openNew or openStored, or through setSKTalons->Append, whose opener shows
 * the dialog modally and is driven by OnNextModal. Refusals are caught with ScriptedMessages and
 * database failures through the practice's error list. Results are read back from the database
 * with SQL.
 */
#include "clinical/classifier/dialogDiagTree.h"
#include "core/data/datamod.h"
#include "platform/db/THstmt.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "sickfund/ColumnCombo.h"
#include "sickfund/SKTalonsCodesGrid.h"
#include "sickfund/dialogSKTalons.h"
#include "support/CouponPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolButton>
#include <memory>

using TestSupport::ScriptedMessages;

namespace {

// The exact refusal texts for a bad coupon series and a bad coupon number, shared by the number
// cases and the refusal cases.
const QString SeriesRefused = QStringLiteral("Nekorekts talona sērijas lauks.");
const QString NumberRefused = QStringLiteral("Nekorekts talona numura lauks.");

// Focus comes first so the key events go to the field, and select-all makes the typed text replace
// the field's content instead of adding to it.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    TestSupport::typeText(edit, text);
}

// Same as typeInto, but for the editable line of a code combo box.
void typeCode(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    combo->lineEdit()->selectAll();
    TestSupport::typeText(combo->lineEdit(), text);
}

// Focus and key checks only work on an active window. A dialog that never becomes active only
// gives a warning, so the later checks then fail on their own.
void showActive(QWidget* dialog)
{
    dialog->show();
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog))
        qWarning("the dialog did not become active");
}

// The control that has the focus is the named one or lies inside it.
bool focusIsIn(const QWidget* dialog, const QString& name)
{
    // Walks up from the focus widget to the dialog, not including it. A line edit inside a date
    // picker named dtpFrom counts as being in dtpFrom. With no focus widget the result is false.
    for (const QWidget* w = dialog->focusWidget(); w && w != dialog; w = w->parentWidget())
        if (w->objectName() == name)
            return true;
    return false;
}

// A mouse click on one of the spin box's arrows.
void clickArrow(QSpinBox* spin, QStyle::SubControl arrow)
{
    // Builds a style option like the spin box's own, so subControlRect gives the arrow's rectangle
    // under the current style. Both steps are marked enabled so a rectangle is returned whatever
    // the value.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect rect = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin);
    QTest::mouseClick(spin, Qt::LeftButton, {}, rect.center());
}

int indexOfCode(const TColumnComboBox* combo, const QString& code)
{
    // Column 0 of the combo's rows holds the code that a test looks up.
    return combo->FindInColumn(0, code);
}

} // namespace

// The outpatient coupon dialog: its number, its checks, what it writes for
// a new and for a stored coupon, its manipulation grid and its doctor list.
class CouponDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numberOfANewCoupon_data();
    void numberOfANewCoupon();
    void newCouponDefaults();
    void diagnosisListsOfThePatient();
    void refusals_data();
    void refusals();
    void diagnosisCodes_data();
    void diagnosisCodes();
    void newCouponThroughTheInsertCommand();
    void storedCouponShowsItsColumns();
    void editKeepsOrRenewsTheIdentifier_data();
    void editKeepsOrRenewsTheIdentifier();
    void identifierClashIsDrawnAgain();
    void referralKinds_data();
    void referralKinds();
    void doctorChoiceTicksTheReferral();
    void readCodesOfTheEpisode();
    void gridCodes();
    void ellipsisPicksAProcedure();
    void failedSaveWritesNothing_data();
    void failedSaveWritesNothing();
    void duplicateNumberIsRefusedByTheDatabase();
    void cancelWritesNothing();
    void visitArrowsStopAtTheLastHour_data();
    void visitArrowsStopAtTheLastHour();
    void patientChecksBeforeANewCoupon_data();
    void patientChecksBeforeANewCoupon();

private:
    std::unique_ptr<TfmDlgSKTalons> openNew();
    std::unique_ptr<TfmDlgSKTalons> openStored(int sktid);
    void fillValid(TfmDlgSKTalons& dialog);
    std::unique_ptr<CouponPractice> m_practice;
};

void CouponDialogTest::init()
{
    // A practice that failed to set up fails the test at this point, before any dialog touches
    // half-set globals.
    m_practice = std::make_unique<CouponPractice>();
    QVERIFY(m_practice->isValid());
}

void CouponDialogTest::cleanup()
{
    // The practice is freed before the next init, so its destructor restores the globals before a
    // new practice sets them again.
    m_practice.reset();
}

std::unique_ptr<TfmDlgSKTalons> CouponDialogTest::openNew()
{
    // The row is started without the opener's dialog, and the dialog is built here with true to
    // show a new coupon.
    m_practice->startNewCoupon();
    auto dialog = std::make_unique<TfmDlgSKTalons>(*DM1, true);
    showActive(dialog.get());
    return dialog;
}

std::unique_ptr<TfmDlgSKTalons> CouponDialogTest::openStored(int sktid)
{
    // Reopens the coupons of the current patient and stands on the given row; false builds the
    // dialog for a stored coupon.
    m_practice->showPatient(m_practice->Pacid);
    DM1->setSKTalons->Locate(QStringLiteral("Sktid"), sktid);
    auto dialog = std::make_unique<TfmDlgSKTalons>(*DM1, false);
    showActive(dialog.get());
    return dialog;
}

void CouponDialogTest::fillValid(TfmDlgSKTalons& dialog)
{
    // Lowercase "ab" and a short "42" are typed on purpose. They end up as series "AB" and number
    // "000042", so the coupon is saved as Talnr "AB000042".
    typeInto(dialog.edSerija, QStringLiteral("ab"));
    typeInto(dialog.edNr, QStringLiteral("42"));
    dialog.dtpFrom->setDate(QDate(2009, 3, 2));
    dialog.dtpTill->setDate(QDate(2009, 3, 20));
}

void CouponDialogTest::numberOfANewCoupon_data()
{
    // series and number are what the new dialog proposes; an empty refusal means the save goes
    // through.
    QTest::addColumn<QStringList>("earlier"); // in the order entered
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("first coupon") << QStringList{} << ""
                                  << "000001" << SeriesRefused;
    // The next number after 000123 is 124, padded to six digits.
    QTest::newRow("after AB000123") << QStringList{"AB000123"} << "AB"
                                    << "000124" << QString();
    // ZZ000900 is larger but was entered first, so the proposal follows the row entered last,
    // AB000123.
    QTest::newRow("the last entered, not the largest") << QStringList{"ZZ000900", "AB000123"} << "AB"
                                                       << "000124" << QString();
    // 999999 + 1 gives the seven-digit 1000000, which the number check refuses.
    QTest::newRow("AB999999 overflows") << QStringList{"AB999999"} << "AB"
                                        << "1000000" << NumberRefused;
    // A number without a series gives 7 + 1 = 8 and an empty series, and the save is refused on
    // the series.
    QTest::newRow("a number without series") << QStringList{"7"} << ""
                                             << "000008" << SeriesRefused;
}

void CouponDialogTest::numberOfANewCoupon()
{
    QFETCH(QStringList, earlier);
    QFETCH(QString, series);
    QFETCH(QString, number);
    QFETCH(QString, refusal);

    // The earlier coupons belong to another patient, so the proposal draws on coupons across all
    // patients.
    const int other = m_practice->addPatient("Anna", "Liepa", "010190-12349", "420201");
    for (const QString& talnr : earlier)
        m_practice->addCoupon(other, talnr);
    auto dialog = openNew();
    QCOMPARE(dialog->edSerija->text(), series);
    QCOMPARE(dialog->edNr->text(), number);

    // Created before the click so it catches the message boxes the save shows.
    ScriptedMessages messages;
    QTest::mouseClick(dialog->btSave, Qt::LeftButton);
    if (refusal.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList());
        // A successful save writes exactly one row with the series and number joined, for example
        // "AB000124".
        QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons WHERE Talnr = ?", {series + number}), 1);
    } else {
        QCOMPARE(messages.texts(), QStringList{refusal});
        QVERIFY(dialog->isVisible());
        // A refused save keeps the dialog open and writes nothing beyond the earlier coupons.
        QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons"), earlier.size());
    }
}

void CouponDialogTest::newCouponDefaults()
{
    auto dialog = openNew();
    const QDate today = QDate::currentDate();
    QCOMPARE(dialog->dtpFrom->Date(), today);
    QCOMPARE(dialog->dtpTill->Date(), today);
    QCOMPARE(dialog->edMonth->value(), today.month());
    for (QComboBox* list : {dialog->cbHelpType, dialog->cbEpizode, dialog->cbMaksaat, dialog->cbStruktVien})
        QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(dialog->ccbAtbrKat1->currentText(), QStringLiteral("00"));
    QCOMPARE(dialog->ccbAtbrKat2->currentText(), QStringLiteral("00"));
    // Counts and texts of the lists as they are stored in the shipped reference database.
    QCOMPARE(dialog->ccbAtbrKat1->count(), 56);
    QCOMPARE(dialog->ccbAtbrKat1->ColumnText(5, 1), QStringLiteral("Bērns līdz 18 gadu vecumam"));
    QCOMPARE(dialog->ccbDoc->currentIndex(), 0);
    QCOMPARE(dialog->ccbInsurance->currentIndex(), 0);
    QCOMPARE(dialog->ccbInsurance->count(), 6); // the empty item and the five insurers
    QVERIFY(!dialog->cbNosuut->isChecked());
    QList<int> visits;
    for (QSpinBox* spin : dialog->Visits)
        visits.append(spin->value());
    // Only the first visit count starts at 1; the other eight start at 0.
    QCOMPARE(visits, (QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The manipulation grid starts with four empty rows.
    QCOMPARE(dialog->asgKodi->rowCount(), 4);
    QCOMPARE(dialog->asgKodi->CodeAt(0), QString());
    QCOMPARE(dialog->btPrint->isDefault(), true);
}

void CouponDialogTest::diagnosisListsOfThePatient()
{
    const int pacid = m_practice->Pacid;
    const int other = m_practice->addPatient("Anna", "Liepa", "010190-12349", "420201");
    // The checkup table gives J06.9 twice and I10. once, with the blank dropped. The surgery table
    // gives I10. twice and M54.5 once, and the other patient's K29.7 never shows. So I10. stands
    // twice and the top two are I10. and J06.9 in either order.
    for (const char* code : {"J06.9", "I10.", "J06.9", ""})
        m_practice->exec("INSERT INTO checkup (Pacid, Diagcode) VALUES (?, ?)", {pacid, QString::fromLatin1(code)});
    for (const char* code : {"I10.", "I10.", "M54.5"})
        m_practice->exec("INSERT INTO surgery (Pacid, Diagcode) VALUES (?, ?)", {pacid, QString::fromLatin1(code)});
    m_practice->exec("INSERT INTO checkup (Pacid, Diagcode) VALUES (?, 'K29.7')", {other});
    auto dialog = openNew();
    for (QComboBox* combo :
        {dialog->edDiagPamat, dialog->edDiagBlakus, dialog->edDiagBlakus2, dialog->edDiagBlakus3, dialog->edProfApsk}) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        // The patient's own codes of both tables, most frequent first,
        // blanks left out; a code of both tables stands once per table.
        const QStringList mostFrequent = items.mid(0, 2);
        QCOMPARE(QSet<QString>(mostFrequent.begin(), mostFrequent.end()), (QSet<QString>{"I10.", "J06.9"}));
        items.sort();
        QCOMPARE(items, (QStringList{"I10.", "I10.", "J06.9", "M54.5"}));
        // The lists are filled, but no diagnosis is chosen on a new coupon.
        QCOMPARE(combo->currentText(), QString());
    }
}

void CouponDialogTest::refusals_data()
{
    // Each case makes exactly one change to an otherwise valid coupon and names the message
    // expected and the control that should get the focus.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("one letter of series") << "series A" << SeriesRefused << "edSerija";
    QTest::newRow("start after end") << "dates"
                                     << "Aprūpes epizodes sākuma datums lielāks par beigu datumu."
                                     << "dtpFrom";
    QTest::newRow("first category none") << "category1"
                                         << "Nav izvēlēta izmaksu kategorija."
                                         << "ccbAtbrKat1";
    QTest::newRow("second category none") << "category2"
                                          << "Nav izvēlēta izmaksu kategorija."
                                          << "ccbAtbrKat2";
    QTest::newRow("referral without doctor") << "referral"
                                             << "Ir izvēlēts nosūtījums, bet nav izvēlēts ārsts."
                                             << "ccbDoc";
    QTest::newRow("doctor without referral") << "doctor"
                                             << "Ir izvēlēts ārsts, bet nav izvēlēts nosūtījums."
                                             << "cbNosuut";
    QTest::newRow("main diagnosis A00") << "main A00"
                                        << "Nekorekta pamatdiagnoze."
                                        << "edDiagPamat";
    QTest::newRow("third secondary J069") << "third J069"
                                          << "Nekorekta blakusdiagnoze."
                                          << "edDiagBlakus3";
    QTest::newRow("preventive Z00") << "preventive Z00"
                                    << "Nekorekta profapskate."
                                    << "edProfApsk";
}

void CouponDialogTest::refusals()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    // The doctor gives ccbDoc an index 1 for the "doctor" case.
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    auto dialog = openNew();
    fillValid(*dialog);
    // A valid main diagnosis belongs to the base that each case changes once.
    typeCode(dialog->edDiagPamat, QStringLiteral("J06.9"));
    // The cases are: a one-letter series; a start of 21 March after an end of 20 March; a category
    // with no choice (-1); a referral with no doctor; a doctor set without the handler that ticks
    // the referral (the insert test calls ccbDocChange itself); and three codes that break the
    // diagnosis format.
    if (change == "series A")
        typeInto(dialog->edSerija, QStringLiteral("A"));
    else if (change == "dates")
        dialog->dtpFrom->setDate(QDate(2009, 3, 21));
    else if (change == "category1")
        dialog->ccbAtbrKat1->setCurrentIndex(-1);
    else if (change == "category2")
        dialog->ccbAtbrKat2->setCurrentIndex(-1);
    else if (change == "referral")
        dialog->cbNosuut->click();
    else if (change == "doctor")
        dialog->ccbDoc->setCurrentIndex(1);
    else if (change == "main A00")
        typeCode(dialog->edDiagPamat, QStringLiteral("A00"));
    else if (change == "third J069")
        typeCode(dialog->edDiagBlakus3, QStringLiteral("J069"));
    else if (change == "preventive Z00")
        typeCode(dialog->edProfApsk, QStringLiteral("Z00"));

    // Save and Preview both run the same checks. Each click must show exactly the one message with
    // an error icon, keep the dialog open and move the focus into the named control. A new
    // ScriptedMessages per button keeps their counts apart.
    for (QPushButton* button : {dialog->btSave, dialog->btPreview}) {
        ScriptedMessages messages;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
        QVERIFY(dialog->isVisible());
        QVERIFY2(focusIsIn(dialog.get(), focus),
            qPrintable(dialog->focusWidget() ? dialog->focusWidget()->objectName() : QStringLiteral("none")));
    }
    // Nothing was written and what was typed stays.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons"), 0);
    // The padded number typed by fillValid is still there after both refusals.
    QCOMPARE(dialog->edNr->text(), QStringLiteral("000042"));
}

void CouponDialogTest::diagnosisCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    // An empty code passes. Otherwise a code needs three characters, a dot and at most one more
    // character: "A00." and "A00.1" pass, while "A00", "A001", "A00.12" and "A0.01" are refused.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("A00") << "A00" << false;
    QTest::newRow("A00.") << "A00." << true;
    QTest::newRow("A00.1") << "A00.1" << true;
    QTest::newRow("A001") << "A001" << false;
    QTest::newRow("A00.12 too long") << "A00.12" << false;
    QTest::newRow("dot elsewhere") << "A0.01" << false;
}

void CouponDialogTest::diagnosisCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    // The format rule is checked on its own and then through CheckTalon.
    QCOMPARE(IsCouponDiagnosisCode(code), accepted);
    // Every other field is valid, so the refusal depends on the code alone. The refusal must then
    // name edDiagBlakus, the control this position of the code is reported on.
    TTalonCheck check{"AB", "000001", QDate(2009, 1, 1), QDate(2009, 1, 1), true, true, false, false, QString(), code,
        QString(), QString(), QString()};
    const TTalonRefusal refusal = CheckTalon(check);
    QCOMPARE(refusal.isEmpty(), accepted);
    if (!accepted)
        QCOMPARE(refusal.Control, QStringLiteral("edDiagBlakus"));
}

void CouponDialogTest::newCouponThroughTheInsertCommand()
{
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    // A procedure on 5 March, inside the episode of 2 to 20 March, so Read code puts 02001 into
    // the first grid row.
    m_practice->exec("INSERT INTO surgery (Pacid, Dat, Suacode) VALUES (?, '2009-03-05 10:00:00', '02001')",
        {m_practice->Pacid});
    bool filled = false;
    // Append's opener shows the dialog with exec, so the driver fills it and saves from inside
    // that call.
    OnNextModal driver([&](QWidget* widget) {
        auto* dialog = qobject_cast<TfmDlgSKTalons*>(widget);
        if (!dialog)
            return;
        fillValid(*dialog);
        dialog->cbMaksaat->setCurrentIndex(2);
        dialog->edMonth->setValue(4);
        dialog->cbStruktVien->setCurrentIndex(3);
        dialog->ccbAtbrKat1->setCurrentIndex(indexOfCode(dialog->ccbAtbrKat1, "11"));
        dialog->ccbAtbrKat2->setCurrentIndex(indexOfCode(dialog->ccbAtbrKat2, "A1"));
        dialog->ccbDoc->setCurrentIndex(1);
        dialog->ccbDocChange();
        typeCode(dialog->edDiagPamat, QStringLiteral("J06.9"));
        typeCode(dialog->edDiagBlakus2, QStringLiteral("I10."));
        dialog->cbEpizode->setCurrentIndex(4);
        dialog->cbHelpType->setCurrentIndex(3);
        dialog->Visits[0]->setValue(3);
        dialog->Visits[4]->setValue(2);
        dialog->Visits[8]->setValue(1);
        dialog->cbNosuzKons->setChecked(true);
        dialog->cbNosuzPalig->setChecked(true);
        QTest::mouseClick(dialog->btReadCode, Qt::LeftButton);
        dialog->asgKodi->AddManipulationCode(QStringLiteral("03001"), 2);
        dialog->asgKodi->AddManipulationCode(QStringLiteral("01010"), 1);
        // A row edited to a count of 0 keeps its 0.
        dialog->asgKodi->item(2, TCouponCodesGrid::CountColumn)->setData(Qt::EditRole, 0);
        dialog->ccbInsurance->setCurrentIndex(2);
        typeInto(dialog->edAizvPCode, QStringLiteral("05055501236"));
        filled = true;
        QTest::mouseClick(dialog->btSave, Qt::LeftButton);
    });
    // Append returns true only after the dialog saved the row.
    QVERIFY(DM1->setSKTalons->Append());
    QVERIFY(filled);
    QCOMPARE(m_practice->errors(), QStringList());
    QCOMPARE(DM1->setSKTalons->State(), dsBrowse);

    // The data set stands on the row the insert made.
    const int sktid = DM1->setSKTalons->FieldByName("Sktid")->AsInteger();
    QCOMPARE(sktid, m_practice->count("SELECT MAX(Sktid) FROM sktalons"));
    // The expected values trace back to what the driver entered. Atbkk "11A1" joins the two
    // categories. The combo indices 4 and 3 are stored as Aprepizode 5 and Pveids 3. Visits[0]=3,
    // [4]=2 and [8]=1 give Kontaktiarst, K_sk_mppp and K_sk_mpas. The typed "05055501236" is
    // stored as "050555-01236". Nosutits 13 comes from the consultation and help referrals. Skf_id
    // equals the SlKaseKods the practice sets.
    const QVariantMap expected{{"Pacid", m_practice->Pacid}, {"Talnr", "AB000042"}, {"Maks_kods", 2}, {"Atsk_men", 4},
        {"Strukt_vien", 3}, {"Datfrom", "2009-03-02 00:00:00"}, {"Dattill", "2009-03-20 00:00:00"}, {"Atbkk", "11A1"},
        {"Docpcode", "200780-15551"}, {"Docspec", "P09"}, {"Dociest", "0101-12345"}, {"Ir_nosuut", 1},
        {"Diagpamat", "J06.9"}, {"Diagblakus", QVariant()}, {"Diagblakus2", "I10."}, {"Aprepizode", 5}, {"Pveids", 3},
        {"Kontaktiarst", 3}, {"K_sk_iestp", 0}, {"K_sk_mppp", 2}, {"K_sk_mpas", 1}, {"Nosutits", 13},
        {"Apdr_kods", "AP02"}, {"Aizv_pk", "050555-01236"}, {"Skf_id", 37}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant stored
            = m_practice->value(QStringLiteral("SELECT %1 FROM sktalons WHERE Sktid = ?").arg(it.key()), {sktid});
        // An invalid expected value stands for a NULL column, and the other columns are compared
        // as text.
        if (!it.value().isValid())
            QVERIFY2(stored.isNull(), qPrintable(it.key()));
        else
            QVERIFY2(stored.toString() == it.value().toString(), qPrintable(it.key() + ": " + stored.toString()));
    }
    const QString talid = m_practice->value("SELECT Talid FROM sktalons WHERE Sktid = ?", {sktid}).toString();
    // The stored Talid is the Talnr followed by two characters from digits and capital letters.
    QVERIFY2(QRegularExpression("^AB000042[0-9A-Z]{2}$").match(talid).hasMatch(), qPrintable(talid));
    const QDateTime created
        = QDateTime::fromString(m_practice->value("SELECT Dat FROM sktalons WHERE Sktid = ?", {sktid}).toString(),
            "yyyy-MM-dd hh:mm:ss");
    // The creation time is written at save time, so it must lie within a minute of now.
    QVERIFY(qAbs(created.secsTo(QDateTime::currentDateTime())) < 60);

    QStringList rows;
    THstmt stmt(DM1->Hdbc1);
    stmt.SetSQL("SELECT Kods, Skaits FROM sktalons_manip WHERE Sktid = ? ORDER BY Id");
    stmt.BindParam(1, sktid);
    stmt.Execute();
    while (stmt.Fetch())
        rows.append(stmt.ColString(1) + "=" + stmt.ColString(2));
    // Rows come back in insert order: the read code, then the two added codes, and the third keeps
    // the 0 it was edited to.
    QCOMPARE(rows, (QStringList{"02001=1", "03001=2", "01010=0"}));
}

void CouponDialogTest::storedCouponShowsItsColumns()
{
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    // The stored values are chosen to test the mapping to the controls. Atbkk "2061" splits into
    // categories "20" and "61". Aprepizode 7 shows as episode index 6, one less, just as index 4
    // was saved as 5 above. K_sk_mpps 4 lands in Visits[5].
    const int sktid = m_practice->addCoupon(m_practice->Pacid, "CD000777",
        {{"Atbkk", "2061"}, {"Docpcode", "200780-15551"}, {"Ir_nosuut", 1}, {"Aprepizode", 7}, {"Pveids", 1},
            {"Diagpamat", "J45.0"}, {"Apdr_kods", "AP05"}, {"Datfrom", QVariant()}, {"K_sk_mpps", 4},
            {"Aizv_pk", "050555-01236"}, {"Strukt_vien", 5}, {"Maks_kods", 1}, {"Atsk_men", 11}});
    m_practice->addManipulation(sktid, "02005", 0);
    m_practice->addManipulation(sktid, "99999", 3);
    auto dialog = openStored(sktid);
    QCOMPARE(dialog->edSerija->text(), QStringLiteral("CD"));
    QCOMPARE(dialog->edNr->text(), QStringLiteral("000777"));
    QCOMPARE(dialog->ccbAtbrKat1->currentText(), QStringLiteral("20"));
    QCOMPARE(dialog->ccbAtbrKat2->currentText(), QStringLiteral("61"));
    QCOMPARE(dialog->ccbDoc->currentIndex(), 1);
    QVERIFY(dialog->cbNosuut->isChecked());
    QCOMPARE(dialog->cbEpizode->currentIndex(), 6);
    QCOMPARE(dialog->cbHelpType->currentIndex(), 1);
    QCOMPARE(dialog->edDiagPamat->currentText(), QStringLiteral("J45.0"));
    QCOMPARE(dialog->ccbInsurance->CurrentColumnText(1), QStringLiteral("AP05"));
    // No episode start stored: the coupon's date stands in.
    QCOMPARE(dialog->dtpFrom->Date(), QDate(2009, 3, 2));
    QCOMPARE(dialog->dtpTill->Date(), QDate(2009, 3, 20));
    QCOMPARE(dialog->Visits[5]->value(), 4);
    QCOMPARE(dialog->edAizvPCode->text(), QStringLiteral("050555-01236"));
    QCOMPARE(dialog->cbStruktVien->currentIndex(), 5);
    QCOMPARE(dialog->cbMaksaat->currentIndex(), 1);
    QCOMPARE(dialog->edMonth->value(), 11);
    // A stored count of 0 shows as 1; an unknown code keeps an empty name.
    QCOMPARE(dialog->asgKodi->CodeAt(0), QStringLiteral("02005"));
    QCOMPARE(dialog->asgKodi->CountAt(0), 1);
    QCOMPARE(dialog->asgKodi->NameAt(0), QStringLiteral("Pārsiešana"));
    QCOMPARE(dialog->asgKodi->CodeAt(1), QStringLiteral("99999"));
    QCOMPARE(dialog->asgKodi->CountAt(1), 3);
    QCOMPARE(dialog->asgKodi->NameAt(1), QString());

    // An exemption code no longer in the list leaves the list unchosen.
    m_practice->exec("UPDATE sktalons SET Atbkk = '0099' WHERE Sktid = ?", {sktid});
    // Assigning the new dialog frees the old one after the new one has been built.
    dialog = openStored(sktid);
    // The stored "0099" gives a second category "99" that isn't in the list, so nothing is chosen.
    QCOMPARE(dialog->ccbAtbrKat2->currentIndex(), -1);
    ScriptedMessages messages;
    QTest::mouseClick(dialog->btSave, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{"Nav izvēlēta izmaksu kategorija."});
}

void CouponDialogTest::editKeepsOrRenewsTheIdentifier_data()
{
    // The identifier is kept only when both series and number stay as stored; otherwise a new one
    // is drawn for the new Talnr.
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("kept");
    QTest::newRow("unchanged") << "CD"
                               << "000777" << true;
    QTest::newRow("number changed") << "CD"
                                    << "000778" << false;
    QTest::newRow("series changed") << "CE"
                                    << "000777" << false;
}

void CouponDialogTest::editKeepsOrRenewsTheIdentifier()
{
    QFETCH(QString, series);
    QFETCH(QString, number);
    QFETCH(bool, kept);

    // "CD000777QQ" is given so that a kept identifier can be told apart from one drawn from series
    // and number.
    const int sktid = m_practice->addCoupon(m_practice->Pacid, "CD000777", {{"Talid", "CD000777QQ"}});
    auto dialog = openStored(sktid);
    typeInto(dialog->edSerija, series);
    typeInto(dialog->edNr, number);
    // A visit count is changed so that the save has a column to write.
    dialog->Visits[1]->setValue(2);
    QTest::mouseClick(dialog->btSave, Qt::LeftButton);
    QCOMPARE(m_practice->errors(), QStringList());
    QVERIFY(!dialog->isVisible());
    const QString talid = m_practice->value("SELECT Talid FROM sktalons WHERE Sktid = ?", {sktid}).toString();
    if (kept)
        QCOMPARE(talid, QStringLiteral("CD000777QQ"));
    else
        QVERIFY2(QRegularExpression("^" + series + number + "[0-9A-Z]{2}$").match(talid).hasMatch(), qPrintable(talid));
    // Visits[1] is stored as K_sk_iestp.
    QCOMPARE(m_practice->count("SELECT K_sk_iestp FROM sktalons WHERE Sktid = ?", {sktid}), 2);
    // The first save's time stays; the change time moves on.
    QCOMPARE(m_practice->value("SELECT Dat FROM sktalons WHERE Sktid = ?", {sktid}).toString(),
        QStringLiteral("2009-03-02 10:00:00"));
    // Compared as text: the seeded "2009-03-03 11:12:13" sorts below "2020", while a timestamp
    // written now sorts above it.
    QVERIFY(m_practice->value("SELECT Dat_changed FROM sktalons WHERE Sktid = ?", {sktid}).toString()
        > QStringLiteral("2020"));
}

void CouponDialogTest::identifierClashIsDrawnAgain()
{
    // Each draw indexes 0 to 9 and then A to Z, so 10 and 11 give "AB", and 35 and 0 give "Z0".
    // The check calls "AB000001AB" taken, so "AB" is drawn twice and refused both times before
    // "Z0" is accepted.
    QList<int> draws{10, 11, 10, 11, 35, 0};
    QStringList asked;
    const QString talid = MakeTalid(
        "AB000001",
        [&](const QString& candidate) {
            asked.append(candidate);
            return candidate == "AB000001AB";
        },
        [&] { return draws.takeFirst(); });
    QCOMPARE(talid, QStringLiteral("AB000001Z0"));
    QCOMPARE(asked, (QStringList{"AB000001AB", "AB000001AB", "AB000001Z0"}));

    // Every one of the 36 characters turns up.
    QSet<QChar> seen;
    // With no check and the built-in draw, 2000 identifiers are more than enough for all 36
    // characters to appear in the two drawn positions.
    for (int i = 0; i < 2000 && seen.size() < 36; ++i) {
        const QString drawn = MakeTalid("AB000001", {});
        seen.insert(drawn.at(8));
        seen.insert(drawn.at(9));
    }
    QCOMPARE(seen.size(), 36);
}

void CouponDialogTest::referralKinds_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<bool>>("kinds");
    // Each digit of the stored value ticks one kind: 1 the consultation, 2 the hospital and 3 the
    // help box. So 13 ticks the first and third.
    QTest::newRow("13") << 13 << QList<bool>{true, false, true};
    QTest::newRow("0") << 0 << QList<bool>{false, false, false};
    QTest::newRow("123") << 123 << QList<bool>{true, true, true};
    QTest::newRow("2") << 2 << QList<bool>{false, true, false};
}

void CouponDialogTest::referralKinds()
{
    QFETCH(int, stored);
    QFETCH(QList<bool>, kinds);
    const int sktid = m_practice->addCoupon(m_practice->Pacid, "CD000777", {{"Nosutits", stored}});
    auto dialog = openStored(sktid);
    QCOMPARE((QList<bool>{dialog->cbNosuzKons->isChecked(), dialog->cbNosuzStac->isChecked(),
                 dialog->cbNosuzPalig->isChecked()}),
        kinds);
    // NosutitsValue rebuilds the stored number from the three ticks.
    QCOMPARE(NosutitsValue(kinds[0], kinds[1], kinds[2]), stored);
    // A visit change gives the save something to write, and the referral value must come back
    // unchanged.
    dialog->Visits[2]->setValue(1);
    QTest::mouseClick(dialog->btSave, Qt::LeftButton);
    QCOMPARE(m_practice->count("SELECT Nosutits FROM sktalons WHERE Sktid = ?", {sktid}), stored);
}

void CouponDialogTest::doctorChoiceTicksTheReferral()
{
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    auto dialog = openNew();
    // Row 1, column 0 of the doctor list shows the last and first name.
    QCOMPARE(dialog->ccbDoc->ColumnText(1, 0), QStringLiteral("Ozols Pēteris"));
    dialog->ccbDoc->setFocus();
    // Choosing a doctor with the keyboard ticks the referral, and going back to the empty item
    // unticks it.
    QTest::keyClick(dialog->ccbDoc, Qt::Key_Down);
    QCOMPARE(dialog->ccbDoc->currentIndex(), 1);
    QVERIFY(dialog->cbNosuut->isChecked());
    QTest::keyClick(dialog->ccbDoc, Qt::Key_Up);
    QCOMPARE(dialog->ccbDoc->currentIndex(), 0);
    QVERIFY(!dialog->cbNosuut->isChecked());
}

void CouponDialogTest::readCodesOfTheEpisode()
{
    const int pacid = m_practice->Pacid;
    const QString sql
        = "INSERT INTO surgery (Pacid, Dat, Suacode, Subcode, Succode, Sudcode) VALUES (?, ?, ?, ?, ?, ?)";
    // Only this patient's procedures inside 2 to 20 March count. That includes 18:00 on the last
    // day, while the rows of 1 March 23:59:59 and 21 March are left out. Blank and NULL code
    // columns are skipped, so 02001 counts twice, and 03001 and 02005 once each.
    m_practice->exec(sql, {pacid, "2009-03-02 09:00:00", "02001", "", "03001", QVariant()});
    m_practice->exec(sql, {pacid, "2009-03-20 18:00:00", "02001", "02005", "", ""});
    m_practice->exec(sql, {pacid, "2009-03-21 08:00:00", "02011", "", "", ""}); // after the episode
    m_practice->exec(sql, {pacid, "2009-03-01 23:59:59", "02020", "", "", ""}); // before it
    const int other = m_practice->addPatient("Anna", "Liepa", "010190-12349", "420201");
    m_practice->exec(sql, {other, "2009-03-10 10:00:00", "04001", "", "", ""});
    m_practice->showPatient(pacid);

    auto dialog = openNew();
    fillValid(*dialog);
    QTest::mouseClick(dialog->btReadCode, Qt::LeftButton);
    QStringList rows;
    for (int row = 0; row < dialog->asgKodi->rowCount(); ++row)
        rows.append(dialog->asgKodi->CodeAt(row) + "=" + QString::number(dialog->asgKodi->CountAt(row)));
    // The three codes fill the first three rows, and the fourth stays empty with count 0.
    QCOMPARE(rows, (QStringList{"02001=2", "03001=1", "02005=1", "=0"}));
    QCOMPARE(dialog->asgKodi->NameAt(0), QStringLiteral("Intramuskulāra injekcija"));
    // Reading again counts each code again.
    QTest::mouseClick(dialog->btReadCode, Qt::LeftButton);
    QCOMPARE(dialog->asgKodi->CountAt(0), 4);
    QCOMPARE(dialog->asgKodi->CountAt(2), 2);
}

void CouponDialogTest::gridCodes()
{
    auto dialog = openNew();
    TCouponCodesGrid* grid = dialog->asgKodi;
    // A known code typed into the code cell takes its name and a count of 1.
    grid->setCurrentCell(0, TCouponCodesGrid::CodeColumn);
    grid->setFocus();
    QTest::keyClick(grid, '0'); // the first key opens the cell's editor
    auto* typing = grid->findChild<QLineEdit*>("edCode");
    QVERIFY(typing);
    TestSupport::typeText(typing, QStringLiteral("2030"));
    // The leading "0" key both opens the editor and starts the text, giving "02030". The QTRY wait
    // lets the commit pass through the event loop.
    QTest::keyClick(typing, Qt::Key_Return);
    QTRY_COMPARE(grid->CodeAt(0), QStringLiteral("02030"));
    QCOMPARE(grid->NameAt(0), QStringLiteral("Abscesa atvēršana"));
    QCOMPARE(grid->CountAt(0), 1);
    // An unknown code and a cleared code are refused: the cell keeps its code.
    for (const QString& typed : {QStringLiteral("12345"), QString()}) {
        grid->setCurrentCell(0, TCouponCodesGrid::CodeColumn);
        grid->editItem(grid->item(0, TCouponCodesGrid::CodeColumn));
        auto* editor = grid->findChild<QLineEdit*>("edCode");
        QVERIFY(editor);
        editor->selectAll();
        editor->del();
        TestSupport::typeText(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor closes, and the cell still shows the previous code and name.
        QTRY_VERIFY(!grid->findChild<QLineEdit*>("edCode"));
        QCOMPARE(grid->CodeAt(0), QStringLiteral("02030"));
        QCOMPARE(grid->NameAt(0), QStringLiteral("Abscesa atvēršana"));
    }
    // Insert adds a row below the current one; Ctrl+Delete removes the current row.
    grid->setCurrentCell(0, TCouponCodesGrid::CountColumn);
    QTest::keyClick(grid, Qt::Key_Insert);
    // Insert adds a row below the current one, so there are five rows and row 1 is current.
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->currentRow(), 1);
    grid->setCurrentCell(0, TCouponCodesGrid::CountColumn);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(grid->rowCount(), 4);
    // Deleting row 0 moves the inserted empty row up to the top.
    QCOMPARE(grid->CodeAt(0), QString());
    // Codes beyond the last row add rows.
    for (const char* code : {"02001", "02002", "02005", "02010", "02011"})
        grid->AddManipulationCode(QString::fromLatin1(code), 1);
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->CodeAt(4), QStringLiteral("02011"));
    // A code of blanks adds no row.
    grid->AddManipulationCode(QStringLiteral("  "), 1);
    QCOMPARE(grid->rowCount(), 5);
}

void CouponDialogTest::ellipsisPicksAProcedure()
{
    auto dialog = openNew();
    TCouponCodesGrid* grid = dialog->asgKodi;
    const auto pickThroughEllipsis = [&](int searchWhere, const QString& text) {
        grid->setCurrentCell(1, TCouponCodesGrid::CodeColumn);
        grid->editItem(grid->item(1, TCouponCodesGrid::CodeColumn));
        auto* ellipsis = grid->findChild<QToolButton*>("btEllipsis");
        QVERIFY(ellipsis);
        bool picked = false;
        // The ellipsis opens the classifier modally. The driver chooses the search section, runs
        // the search and double-clicks the first result.
        OnNextModal driver([&](QWidget* modal) {
            auto* classifier = qobject_cast<TfmDialogDiagTree*>(modal);
            if (!classifier)
                return;
            classifier->cbWhere->setCurrentIndex(searchWhere);
            classifier->edFind->setText(text);
            classifier->Button1Click();
            classifier->asgDiagDblClickCell(0, 0);
            picked = true;
        });
        QTest::mouseClick(ellipsis, Qt::LeftButton);
        QTRY_VERIFY(picked);
        QTRY_VERIFY(!fmDialogDiagTree->isVisible());
    };
    // Section 3 finds the procedure 03010, which fills the cell with its name and a count of 1.
    pickThroughEllipsis(3, QStringLiteral("03010"));
    QCOMPARE(grid->CodeAt(1), QStringLiteral("03010"));
    QCOMPARE(grid->NameAt(1), QStringLiteral("Spirometrija"));
    QCOMPARE(grid->CountAt(1), 1);
    // A diagnosis picked there changes nothing.
    pickThroughEllipsis(1, QStringLiteral("J45.9"));
    QCOMPARE(grid->CodeAt(1), QStringLiteral("03010"));
    QCOMPARE(grid->NameAt(1), QStringLiteral("Spirometrija"));
}

void CouponDialogTest::failedSaveWritesNothing_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("new coupon") << false;
    QTest::newRow("stored coupon") << true;
}

void CouponDialogTest::failedSaveWritesNothing()
{
    QFETCH(bool, stored);
    int sktid = 0;
    if (stored) {
        sktid = m_practice->addCoupon(m_practice->Pacid, "CD000777");
        m_practice->addManipulation(sktid, "02001", 1);
    }
    auto dialog = stored ? openStored(sktid) : openNew();
    if (!stored)
        fillValid(*dialog);
    // Visits[3] is stored as Kontaktimaja, so the 7 marks whether the coupon row was written.
    dialog->Visits[3]->setValue(7);
    dialog->asgKodi->AddManipulationCode(QStringLiteral("03001"), 2);
    // The manipulation rows cannot be written, half-way through the save.
    m_practice->exec("CREATE TRIGGER refuse_manip BEFORE INSERT ON sktalons_manip BEGIN"
                     " SELECT RAISE(ABORT, 'manipulācijas nevar ierakstīt'); END");
    QTest::mouseClick(dialog->btSave, Qt::LeftButton);
    // The trigger's abort reaches the application handler as one error with the trigger's text.
    QCOMPARE(m_practice->errors().size(), 1);
    QVERIFY(m_practice->errors().first().contains("manipulācijas nevar ierakstīt"));
    QVERIFY(dialog->isVisible());
    // Neither the coupon nor any manipulation was written. The data set stays in edit or insert,
    // so the same dialog can try again.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons"), stored ? 1 : 0);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons WHERE Kontaktimaja = 7"), 0);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons_manip"), stored ? 1 : 0);
    QCOMPARE(DM1->setSKTalons->State(), stored ? dsEdit : dsInsert);

    // Once the rows can be written, the same dialog saves everything.
    m_practice->clearErrors();
    m_practice->exec("DROP TRIGGER refuse_manip");
    QTest::mouseClick(dialog->btSave, Qt::LeftButton);
    QCOMPARE(m_practice->errors(), QStringList());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons"), 1);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons WHERE Kontaktimaja = 7"), 1);
    const int saved = m_practice->count("SELECT Sktid FROM sktalons");
    // A stored coupon ends with its old 02001 and the added 03001, two rows; a new coupon ends
    // with only 03001.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons_manip WHERE Sktid = ?", {saved}), stored ? 2 : 1);
    QCOMPARE(DM1->setSKTalons->RecordCount(), 1);
    QCOMPARE(DM1->setSKTalons->FieldByName("Sktid")->AsInteger(), saved);
}

void CouponDialogTest::duplicateNumberIsRefusedByTheDatabase()
{
    // The last coupon entered is AB000042, and AB000043 is taken already.
    const int other = m_practice->addPatient("Anna", "Liepa", "010190-12349", "420201");
    // AB000043 is entered first and AB000042 last, so the proposal is 000043 again, one after the
    // last entered.
    m_practice->addCoupon(other, "AB000043");
    m_practice->addCoupon(other, "AB000042");
    auto dialog = openNew();
    QCOMPARE(dialog->edNr->text(), QStringLiteral("000043"));
    QTest::mouseClick(dialog->btSave, Qt::LeftButton);
    // The database refuses the duplicate, giving one error, and the dialog stays open.
    QCOMPARE(m_practice->errors().size(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons WHERE Pacid = ?", {m_practice->Pacid}), 0);
}

void CouponDialogTest::cancelWritesNothing()
{
    const int sktid = m_practice->addCoupon(m_practice->Pacid, "CD000777");
    auto dialog = openStored(sktid);
    dialog->Visits[0]->setValue(9);
    QTest::mouseClick(dialog->btCancel, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(DM1->setSKTalons->State(), dsBrowse);
    // The change to 9 was dropped, so Kontaktiarst keeps the default of 1 that addCoupon gave.
    QCOMPARE(m_practice->count("SELECT Kontaktiarst FROM sktalons WHERE Sktid = ?", {sktid}), 1);

    // A new coupon closed with Esc: the data module refuses the row.
    OnNextModal driver([](QWidget* widget) {
        if (auto* d = qobject_cast<TfmDlgSKTalons*>(widget))
            QTest::keyClick(d, Qt::Key_Escape);
    });
    // Append returns false when the dialog was closed without saving.
    QVERIFY(!DM1->setSKTalons->Append());
    QCOMPARE(DM1->setSKTalons->State(), dsBrowse);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons"), 1);
}

void CouponDialogTest::visitArrowsStopAtTheLastHour_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("shown");
    // From 23, two up clicks stay at 23, and from 21, three up clicks stop at 23. A down click
    // from 0 stays at 0. A typed 45 is kept, but a down click from it drops to 23. Typing "123"
    // keeps only the first two digits, 12.
    QTest::newRow("two clicks up from 23") << "23" << 2 << 0 << 23;
    QTest::newRow("up to the last hour") << "21" << 3 << 0 << 23;
    QTest::newRow("down from 0") << "0" << 0 << 1 << 0;
    QTest::newRow("two typed digits") << "45" << 0 << 0 << 45;
    QTest::newRow("down from a typed count") << "45" << 0 << 1 << 23;
    QTest::newRow("a third digit") << "123" << 0 << 0 << 12;
}

// The visit counts' arrows step within 0 to 23, while two digits may be
// typed; what is shown is what the coupon keeps.
void CouponDialogTest::visitArrowsStopAtTheLastHour()
{
    QFETCH(QString, typed);
    QFETCH(int, up);
    QFETCH(int, down);
    QFETCH(int, shown);
    auto dialog = openNew();
    fillValid(*dialog);
    QSpinBox* homeCalls = dialog->Visits[3];
    homeCalls->setFocus();
    homeCalls->selectAll();
    // The field is focused and selected so the typed digits replace its value.
    TestSupport::typeText(homeCalls, typed);
    for (int i = 0; i < up; ++i)
        clickArrow(homeCalls, QStyle::SC_SpinBoxUp);
    for (int i = 0; i < down; ++i)
        clickArrow(homeCalls, QStyle::SC_SpinBoxDown);
    QCOMPARE(homeCalls->value(), shown);
    QCOMPARE(homeCalls->text(), QString::number(shown));
    // The keyboard's arrow key keeps to the same hours.
    QTest::keyClick(homeCalls, Qt::Key_Up);
    // The arrow key steps up by one below 23 and stays at 23.
    QCOMPARE(homeCalls->value(), shown < 23 ? shown + 1 : shown);
    QTest::mouseClick(dialog->btSave, Qt::LeftButton);
    QCOMPARE(m_practice->errors(), QStringList());
    // The saved home visit count is what the field shows after the arrow key. Talnr "AB000042" is
    // the coupon from fillValid.
    QCOMPARE(m_practice->count("SELECT Kontaktimaja FROM sktalons WHERE Talnr = 'AB000042'"), homeCalls->value());
}

void CouponDialogTest::patientChecksBeforeANewCoupon_data()
{
    QTest::addColumn<QString>("socsec");
    QTest::addColumn<QString>("addrcode");
    QTest::addColumn<QString>("message"); // empty: the dialog opens
    // A good patient opens the dialog. A social security number with a wrong check digit and an
    // address code that is neither six characters long nor a number are refused. A positive number
    // such as "42" passes as an address code.
    QTest::newRow("good patient") << "310199-12344"
                                  << "420201"
                                  << "";
    QTest::newRow("wrong check digit") << "310199-12345"
                                       << "420201"
                                       << "Nevar pievienot talonu, jo nekorekts pacienta personas kods";
    QTest::newRow("address code neither six long nor a number")
        << "310199-12344"
        << "LV-42"
        << "Nevar pievienot talonu, jo nekorekts pacienta adreses kods";
    QTest::newRow("positive number as address") << "310199-12344"
                                                << "42"
                                                << "";
}

void CouponDialogTest::patientChecksBeforeANewCoupon()
{
    QFETCH(QString, socsec);
    QFETCH(QString, addrcode);
    QFETCH(QString, message);
    const int pacid = m_practice->addPatient("Pēteris", "Kļava", socsec, addrcode);
    m_practice->showPatient(pacid);
    bool opened = false;
    // The driver rejects any dialog that does open, so Append returns false in every case and only
    // opened tells the two paths apart.
    OnNextModal driver([&](QWidget* widget) {
        if (auto* d = qobject_cast<TfmDlgSKTalons*>(widget)) {
            opened = true;
            d->reject();
        }
    });
    ScriptedMessages messages;
    QVERIFY(!DM1->setSKTalons->Append());
    if (message.isEmpty()) {
        QVERIFY(opened);
        QCOMPARE(messages.texts(), QStringList());
    } else {
        QVERIFY(!opened);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    }
    // Whether refused or cancelled, the data set is back in browse with no row left pending.
    QCOMPARE(DM1->setSKTalons->State(), dsBrowse);
}

ORDIVALE_TEST(CouponDialogTest)
#include "tst_coupondialog.moc"
