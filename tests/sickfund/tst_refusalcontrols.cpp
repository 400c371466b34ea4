/*
 * For each way a coupon can fail its checks, builds a coupon broken in just that way, runs
 * CheckTalon on it and looks up the control the refusal names among the children of a freshly
 * built coupon dialog, which must be able to take the focus by tab. The data function supplies one
 * row per broken part, BrokenCoupon turns the row's text into a coupon, and init and cleanup give
 * every row its own practice. The practice starts a new coupon before the dialog is built.
 */
#include "core/data/datamod.h"
#include "platform/db/EDataMisuse.h"
#include "platform/widgets/NamedChild.h"
#include "sickfund/SKTalonsRules.h"
#include "sickfund/dialogSKTalons.h"
#include "support/CouponPractice.h"
#include "testsupport/TestRegistry.h"

#include <QTest>
#include <memory>

// Every refusal of the coupon's checks names a control of the coupon
// dialog, which takes the focus: a control renamed on one side only is
// caught here.
class RefusalControlsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void couponRefusalNamesAControlOfTheDialog_data();
    void couponRefusalNamesAControlOfTheDialog();

private:
    // Made anew in init and dropped in cleanup, so no row sees what another left behind.
    std::unique_ptr<CouponPractice> m_practice;
};

namespace {

// A coupon that passes every check, then the one thing a row breaks.
TTalonCheck BrokenCoupon(const QString& broken)
{
    TTalonCheck check;
    check.Series = QStringLiteral("AB");
    check.Number = QStringLiteral("000042");
    check.From = QDate(2009, 3, 2);
    check.Till = QDate(2009, 3, 20);
    check.FirstCategoryChosen = true;
    check.SecondCategoryChosen = true;
    // The texts must match the data function's row names exactly: an unknown text leaves the
    // coupon valid, and the row then fails on its empty refusal.
    if (broken == "series")
        check.Series = QStringLiteral("A");
    else if (broken == "number")
        check.Number = QStringLiteral("42");
    else if (broken == "episode")
        check.Till = QDate(2009, 3, 1);
    else if (broken == "first category")
        check.FirstCategoryChosen = false;
    else if (broken == "second category")
        check.SecondCategoryChosen = false;
    else if (broken == "referral without doctor")
        check.Referral = true;
    else if (broken == "doctor without referral")
        check.DoctorChosen = true;
    else if (broken == "main diagnosis")
        check.DiagPamat = QStringLiteral("J06");
    else if (broken == "second diagnosis")
        check.DiagBlakus = QStringLiteral("J06");
    else if (broken == "third diagnosis")
        check.DiagBlakus2 = QStringLiteral("J06");
    else if (broken == "fourth diagnosis")
        check.DiagBlakus3 = QStringLiteral("J06");
    else if (broken == "preventive")
        check.ProfApsk = QStringLiteral("Z00");
    return check;
}

} // namespace

void RefusalControlsTest::init()
{
    m_practice = std::make_unique<CouponPractice>();
    // A practice that cannot be set up fails the row before any coupon is checked.
    QVERIFY(m_practice->isValid());
}

void RefusalControlsTest::cleanup()
{
    m_practice.reset();
}

void RefusalControlsTest::couponRefusalNamesAControlOfTheDialog_data()
{
    QTest::addColumn<QString>("broken");
    // Each row is named by its own text, so a failure reports the broken part directly.
    for (const char* broken : {"series", "number", "episode", "first category", "second category",
             "referral without doctor", "doctor without referral", "main diagnosis", "second diagnosis",
             "third diagnosis", "fourth diagnosis", "preventive"})
        QTest::newRow(broken) << QString::fromLatin1(broken);
}

void RefusalControlsTest::couponRefusalNamesAControlOfTheDialog()
{
    QFETCH(QString, broken);
    // The check runs on the plain coupon values, before and apart from the dialog.
    const TTalonRefusal refusal = CheckTalon(BrokenCoupon(broken));
    QVERIFY(!refusal.isEmpty());
    m_practice->startNewCoupon();
    TfmDlgSKTalons dialog(*DM1, true);
    try {
        // The control must exist under exactly the refusal's name and accept tab focus; a lookup
        // that throws EDataMisuse becomes a test failure carrying its message instead of an
        // uncaught exception.
        QVERIFY(NamedChild<QWidget>(&dialog, refusal.Control)->focusPolicy() & Qt::TabFocus);
    } catch (const EDataMisuse& e) {
        QFAIL(qPrintable(e.Message));
    }
}

ORDIVALE_TEST(RefusalControlsTest)
#include "tst_refusalcontrols.moc"
