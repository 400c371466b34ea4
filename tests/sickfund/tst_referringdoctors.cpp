/*
 * Exercises the referring-doctor add dialog and the doctor list on the coupon dialog against the
 * practice database. fillDoctorDialog types a TypedDoctor into the add dialog, and addThroughPlus
 * opens that dialog with the coupon's plus button. An OnNextModal handler fills the modal dialog
 * and closes it while the click is still running. ScriptedMessages and AppMessageBox::setResponder
 * record and answer message boxes, after which the tests check message texts, icons, the doctor
 * table and the coupon's list. Each test starts from a fresh practice created by init.
 */
#include "core/data/datamod.h"
#include "sickfund/ColumnCombo.h"
#include "sickfund/dialogSKTalons.h"
#include "sickfund/dialogSKTalonsDoc.h"
#include "support/CouponPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using TestSupport::ScriptedMessages;

namespace {

// The codes are typed without dashes; a stored doctor has them dashed, so 20078015551 is kept as
// 200780-15551 and 010112345 as 0101-12345.
struct TypedDoctor {
    QString First, Last, Pcode, Spec, Workcode;
};

void fillDoctorDialog(TfmDlgSKTalonsDoc* dialog, const TypedDoctor& doctor)
{
    TestSupport::typeText(dialog->edFirst, doctor.First);
    TestSupport::typeText(dialog->edLast, doctor.Last);
    // Focus goes to the code field and the cursor moves to its start with no selection, so the
    // typed digits fill the field from its first position.
    dialog->edPCode->setFocus();
    dialog->edPCode->home(false);
    QTest::keyClicks(dialog->edPCode, doctor.Pcode);
    // The specialty is chosen by matching its code against column 0 of the list.
    dialog->cbSpec->setCurrentIndex(dialog->cbSpec->FindInColumn(0, doctor.Spec));
    dialog->edWorkCode->setFocus();
    dialog->edWorkCode->home(false);
    QTest::keyClicks(dialog->edWorkCode, doctor.Workcode);
}

// The object name of the control that holds the focus, or of the control
// it lies in.
QString focusedName(const QWidget* dialog)
{
    // Climbs from the focused widget to the nearest ancestor with a name, stopping at the dialog;
    // with no focus widget it returns an empty string.
    const QWidget* w = dialog->focusWidget();
    while (w && w != dialog && w->objectName().isEmpty())
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

} // namespace

// Referring doctors: the add dialog's checks, the insert, a doctor already
// there, the delete from the coupon dialog, and what stored coupons keep.
class ReferringDoctorsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void addedDoctorIsChosenOnTheCoupon();
    void existingDoctorIsChosenAgain();
    void otherDatabaseErrorIsNoDuplicate();
    void cancelledAddChangesNothing();
    void deleteAsksAndKeepsStoredCoupons();
    void deleteDefaultsToNo();
    void emptyItemCannotBeDeleted();

private:
    // Starts a new coupon record, then shows a coupon dialog owned by the returned pointer.
    std::unique_ptr<TfmDlgSKTalons> openCoupon();
    // Clicks "+" on the coupon and, in the add dialog, fills and clicks
    // "&Saglabāt" (or "Atcelt" when cancel is set).
    void addThroughPlus(TfmDlgSKTalons& coupon, const TypedDoctor& doctor, bool cancel = false);
    std::unique_ptr<CouponPractice> m_practice;
};

void ReferringDoctorsTest::init()
{
    m_practice = std::make_unique<CouponPractice>();
    QVERIFY(m_practice->isValid());
}

void ReferringDoctorsTest::cleanup()
{
    m_practice.reset();
}

std::unique_ptr<TfmDlgSKTalons> ReferringDoctorsTest::openCoupon()
{
    m_practice->startNewCoupon();
    auto dialog = std::make_unique<TfmDlgSKTalons>(*DM1, true);
    dialog->show();
    return dialog;
}

void ReferringDoctorsTest::addThroughPlus(TfmDlgSKTalons& coupon, const TypedDoctor& doctor, bool cancel)
{
    bool reached = false;
    // Handles the next modal window; any widget that is not the doctor dialog is ignored, and
    // reached records that the doctor dialog appeared.
    OnNextModal driver([&](QWidget* widget) {
        auto* dialog = qobject_cast<TfmDlgSKTalonsDoc*>(widget);
        if (!dialog)
            return;
        reached = true;
        fillDoctorDialog(dialog, doctor);
        QTest::mouseClick(cancel ? dialog->btCancel : dialog->btSave, Qt::LeftButton);
    });
    QTest::mouseClick(coupon.sbDocAdd, Qt::LeftButton);
    // Fails the test if the plus button never opened the doctor dialog.
    QVERIFY(reached);
}

void ReferringDoctorsTest::refusals_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("pcode");
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("workcode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // A valid personal code, used in rows that test other fields.
    const QString pk = "20078015551";
    // A name of spaces only counts as empty, since names are trimmed.
    QTest::newRow("no first name") << "  "
                                   << "Ozols" << pk << "P09"
                                   << "010112345"
                                   << "Tukšs ārsta vārda lauks."
                                   << "edFirst";
    QTest::newRow("no surname") << "Pēteris"
                                << "" << pk << "P09"
                                << "010112345"
                                << "Tukšs ārsta uzvārda lauks."
                                << "edLast";
    // 21 characters, spaces included: one more than the limit of 20.
    QTest::newRow("first name of 21 letters") << "Aleksandrs Ēriks Jāni"
                                              << "Ozols" << pk << "P09"
                                              << "010112345"
                                              << "Ārsta vārds ir garāks par 20 burtiem."
                                              << "edFirst";
    // The 20-character part plus "a" gives 21 characters.
    QTest::newRow("surname of 21 letters") << "Pēteris"
                                           << "Ozoliņš-Bērziņš-Kļav" + QString("a") << pk << "P09"
                                           << "010112345"
                                           << "Ārsta uzvārds ir garāks par 20 burtiem."
                                           << "edLast";
    // The last digit is changed from 1 to 2, so the check digit no longer matches.
    QTest::newRow("wrong check digit") << "Pēteris"
                                       << "Ozols"
                                       << "20078015552"
                                       << "P09"
                                       << "010112345"
                                       << "Nekorekts ārsta personas kods."
                                       << "edPCode";
    // Only 7 of the 11 digits are typed.
    QTest::newRow("code not typed out") << "Pēteris"
                                        << "Ozols"
                                        << "2007801"
                                        << "P09"
                                        << "010112345"
                                        << "Nekorekts ārsta personas kods."
                                        << "edPCode";
    QTest::newRow("no specialty") << "Pēteris"
                                  << "Ozols" << pk << ""
                                  << "010112345"
                                  << "Nav izvēlēta ārsta specialitāte."
                                  << "cbSpec";
    // Only 7 of the 9 digits are typed, and this is reported with the message for an empty field.
    QTest::newRow("institution code short") << "Pēteris"
                                            << "Ozols" << pk << "P09"
                                            << "0101123"
                                            << "Tukšs ārsta darbavietas koda lauks."
                                            << "edWorkCode";
}

void ReferringDoctorsTest::refusals()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, pcode);
    QFETCH(QString, spec);
    QFETCH(QString, workcode);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    TfmDlgSKTalonsDoc dialog(*DM1->Hdbc1, *DM1->HdbcDati);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The dialog must be the active window so that focusedName sees where the refusal put the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.cbSpec->count(), 19); // the shipped specialties
    fillDoctorDialog(&dialog, {first, last, pcode, spec, workcode});
    ScriptedMessages messages;
    QTest::mouseClick(dialog.btSave, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY(dialog.isVisible());
    QCOMPARE(focusedName(&dialog), focus);
    // A refused save inserts no row.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM doctor"), 0);
    // Names go back trimmed.
    QCOMPARE(dialog.edFirst->text(), first.trimmed());
}

void ReferringDoctorsTest::addedDoctorIsChosenOnTheCoupon()
{
    // A doctor is stored beforehand so the later list shows the sort order by surname.
    m_practice->addDoctor("Zariņa", "Anna", "050555-01236", "P03", "0202-54321");
    auto coupon = openCoupon();
    // The spaces around the first name are trimmed before it is stored.
    addThroughPlus(*coupon, {" Pēteris ", "Ozols", "20078015551", "P09", "010112345"});
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM doctor"), 2);
    QCOMPARE(m_practice
                 ->value("SELECT First || '|' || Last || '|' || Spec || '|' || Workcode FROM doctor"
                         " WHERE Pcode = '200780-15551'")
                 .toString(),
        QStringLiteral("Pēteris|Ozols|P09|0101-12345"));
    // The new doctor becomes the current item, and the referral box gets checked.
    const int chosen = coupon->ccbDoc->currentIndex();
    QCOMPARE(coupon->ccbDoc->ColumnText(chosen, 0), QStringLiteral("Ozols Pēteris"));
    QCOMPARE(coupon->ccbDoc->ColumnText(chosen, 1), QStringLiteral("200780-15551"));
    QCOMPARE(coupon->ccbDoc->ColumnText(chosen, 2), QStringLiteral("P09"));
    QCOMPARE(coupon->ccbDoc->ColumnText(chosen, 3), QStringLiteral("0101-12345"));
    QVERIFY(coupon->cbNosuut->isChecked());
    // A coupon opened afterwards lists the doctors by surname.
    auto next = std::make_unique<TfmDlgSKTalons>(*DM1, true);
    // Index 0 is the empty item; Ozols sorts before Zariņa.
    QCOMPARE(next->ccbDoc->ColumnText(1, 0), QStringLiteral("Ozols Pēteris"));
    QCOMPARE(next->ccbDoc->ColumnText(2, 0), QStringLiteral("Zariņa Anna"));
}

void ReferringDoctorsTest::existingDoctorIsChosenAgain()
{
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    m_practice->addDoctor("Zariņa", "Anna", "050555-01236", "P03", "0202-54321");
    auto coupon = openCoupon();
    // One empty item plus the two stored doctors.
    QCOMPARE(coupon->ccbDoc->count(), 3);
    ScriptedMessages messages;
    // Anna Zariņa's personal code is already stored, so the save is refused with a warning and her
    // entry is chosen instead.
    addThroughPlus(*coupon, {"Anna", "Zariņa", "05055501236", "P03", "020254321"});
    QCOMPARE(messages.texts(), QStringList{"Ārsts ar šādu personas kodu jau ekistē."});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM doctor"), 2);
    QCOMPARE(coupon->ccbDoc->count(), 3);
    QCOMPARE(coupon->ccbDoc->CurrentColumnText(1), QStringLiteral("050555-01236"));
    QVERIFY(coupon->cbNosuut->isChecked());
}

void ReferringDoctorsTest::otherDatabaseErrorIsNoDuplicate()
{
    // The trigger aborts every insert with its own message, so the error reaches the save as a
    // database error that is not about a duplicate code.
    m_practice->exec(
        "CREATE TRIGGER refuse_doctor BEFORE INSERT ON doctor BEGIN SELECT RAISE(ABORT, 'disks pilns'); END");
    TfmDlgSKTalonsDoc dialog(*DM1->Hdbc1, *DM1->HdbcDati);
    dialog.show();
    fillDoctorDialog(&dialog, {"Pēteris", "Ozols", "20078015551", "P09", "010112345"});
    ScriptedMessages messages;
    QTest::mouseClick(dialog.btSave, Qt::LeftButton);
    // No box is shown; the error goes to the practice's error log instead.
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(m_practice->errors().size(), 1);
    QVERIFY(m_practice->errors().first().contains("disks pilns"));
    QVERIFY(dialog.isVisible());
}

void ReferringDoctorsTest::cancelledAddChangesNothing()
{
    auto coupon = openCoupon();
    // The add dialog is closed with its cancel button.
    addThroughPlus(*coupon, {"Pēteris", "Ozols", "20078015551", "P09", "010112345"}, true);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM doctor"), 0);
    // Only the empty item remains, and it stays chosen.
    QCOMPARE(coupon->ccbDoc->count(), 1);
    QCOMPARE(coupon->ccbDoc->currentIndex(), 0);
}

void ReferringDoctorsTest::deleteDefaultsToNo()
{
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    auto coupon = openCoupon();
    coupon->ccbDoc->setCurrentIndex(1);
    // Selects the stored doctor so that the delete button has someone to delete.
    coupon->ccbDocChange();
    // Enter on the question answers with its default button.
    QList<AppMessageBox::Shown> shown;
    // Every box is answered with its own default button, as pressing Enter would, and the box is
    // recorded.
    AppMessageBox::setResponder([&shown](const AppMessageBox::Shown& box) {
        shown.append(box);
        return box.defaultButton;
    });
    QTest::mouseClick(coupon->sbDocDel, Qt::LeftButton);
    // The responder is cleared because it captures the local list, which goes out of scope when
    // the test ends.
    AppMessageBox::setResponder({});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(shown.first().defaultButton, QMessageBox::No);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM doctor"), 1);
    QCOMPARE(coupon->ccbDoc->count(), 2);
}

void ReferringDoctorsTest::deleteAsksAndKeepsStoredCoupons()
{
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    // A stored coupon that names the doctor through his codes, so the test can show the delete
    // leaves it untouched.
    const int stored = m_practice->addCoupon(m_practice->Pacid, "AB000001",
        {{"Docpcode", "200780-15551"}, {"Docspec", "P09"}, {"Dociest", "0101-12345"}, {"Ir_nosuut", 1}});
    auto coupon = openCoupon();
    coupon->ccbDoc->setCurrentIndex(1);
    coupon->ccbDocChange();
    {
        // The first question is answered No, so nothing may change.
        ScriptedMessages messages({QMessageBox::No});
        QTest::mouseClick(coupon->sbDocDel, Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{"Vai vēlaties izdzēst ārstu \"Ozols Pēteris\"?"});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
        QCOMPARE(messages.shown().first().buttons, QMessageBox::Yes | QMessageBox::No);
    }
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM doctor"), 1);
    QCOMPARE(coupon->ccbDoc->count(), 2);
    {
        // The second question is answered Yes, and the doctor is deleted.
        ScriptedMessages messages({QMessageBox::Yes});
        QTest::mouseClick(coupon->sbDocDel, Qt::LeftButton);
    }
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM doctor"), 0);
    QCOMPARE(coupon->ccbDoc->count(), 1);
    QCOMPARE(coupon->ccbDoc->currentIndex(), 0);
    // After the delete the empty item is chosen, which clears the referral box.
    QVERIFY(!coupon->cbNosuut->isChecked());
    // The coupon that names him keeps his codes.
    QCOMPARE(m_practice->value("SELECT Docpcode || Docspec || Dociest FROM sktalons WHERE Sktid = ?", {stored})
                 .toString(),
        QStringLiteral("200780-15551P090101-12345"));
}

void ReferringDoctorsTest::emptyItemCannotBeDeleted()
{
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    auto coupon = openCoupon();
    // The empty item at index 0 is current, so the delete button shows no question and removes
    // nothing.
    ScriptedMessages messages;
    QTest::mouseClick(coupon->sbDocDel, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(coupon->ccbDoc->count(), 2);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM doctor"), 1);
}

ORDIVALE_TEST(ReferringDoctorsTest)
#include "tst_referringdoctors.moc"
