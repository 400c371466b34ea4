/*
 * Tests TfmDateFromTo, a dialog whose constructor mode decides whether a service combo and a
 * patient choice appear above the two date pickers. ProposePeriod sets the pickers to the first
 * and last day of the month around a given day. edFrom and edTo are linked so that edTo's minimum
 * always follows the start. The modal tests schedule a zero-delay timer before exec, so their
 * checks and key clicks run inside the dialog's own event loop. The choices are then read back
 * after exec returns.
 */
#include "core/dialogs/dialogDateFromTo.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "testsupport/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

// The period picker: the month it proposes, the end that cannot go before
// the start, and what each of its three modes shows.
class DateFromToTest : public QObject {
    Q_OBJECT
private slots:
    void proposesTheMonth_data();
    void proposesTheMonth();
    void showingProposesTheCurrentMonthAndOkKeepsTheChoice();
    void escapeCancels();
    void endNeverBeforeStart();
    void modes_data();
    void modes();
};

void DateFromToTest::proposesTheMonth_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("17 November") << QDate(2025, 11, 17) << QDate(2025, 11, 1) << QDate(2025, 11, 30);
    QTest::newRow("5 December") << QDate(2025, 12, 5) << QDate(2025, 12, 1) << QDate(2025, 12, 31);
    // 2024 is a leap year, so February ends on the 29th.
    QTest::newRow("10 February, leap year") << QDate(2024, 2, 10) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("10 February") << QDate(2025, 2, 10) << QDate(2025, 2, 1) << QDate(2025, 2, 28);
    // When the given day is already the month's last day, it is both the proposal's end and its
    // anchor.
    QTest::newRow("31 January") << QDate(2025, 1, 31) << QDate(2025, 1, 1) << QDate(2025, 1, 31);
}

void DateFromToTest::proposesTheMonth()
{
    QFETCH(QDate, today);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    TfmDateFromTo dialog(TfmDateFromTo::DatesOnly);
    // A period chosen before must not hold the proposal back.
    dialog.edFrom->setDate(QDate(2030, 6, 1));
    dialog.ProposePeriod(today);
    QCOMPARE(dialog.DateFrom(), from);
    QCOMPARE(dialog.DateTo(), to);
    // The end picker's minimum moves to the proposed start.
    QCOMPARE(dialog.edTo->MinDate(), from);
}

void DateFromToTest::showingProposesTheCurrentMonthAndOkKeepsTheChoice()
{
    TfmDateFromTo dialog(TfmDateFromTo::WithServiceAndPatients);
    dialog.cbService->addItems({QStringLiteral("Konsultācija"), QStringLiteral("Mājas vizīte")});
    // Index −1 means no service is chosen, which the timer checks before choosing one.
    dialog.cbService->setCurrentIndex(-1);
    const TDatePeriod month = MonthPeriod(QDate::currentDate());
    // Runs once exec has started, so the dialog is already the active modal widget.
    QTimer::singleShot(0, [&] {
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        QCOMPARE(dialog.DateFrom(), month.From);
        QCOMPARE(dialog.DateTo(), month.To);
        QCOMPARE(dialog.PatientChoice(), int(TfmDateFromTo::AllPatients));
        QCOMPARE(dialog.ServiceIndex(), -1);
        dialog.cbService->setCurrentIndex(1);
        // Button 1 selects the current patient, which PatientChoice reports after exec.
        dialog.rgPatientType->Button(1)->click();
        QTest::keyClick(&dialog, Qt::Key_Return); // "Labi" is the default button
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.ServiceIndex(), 1);
    QCOMPARE(dialog.ServiceText(), QStringLiteral("Mājas vizīte"));
    QCOMPARE(dialog.PatientChoice(), int(TfmDateFromTo::CurrentPatient));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Laika intervāla izvēle"));
}

void DateFromToTest::escapeCancels()
{
    TfmDateFromTo dialog(TfmDateFromTo::DatesOnly);
    // Escape on the modal dialog must end exec with Rejected.
    QTimer::singleShot(0, [&] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(dialog.Button2->text(), QStringLiteral("Atcelt"));
}

void DateFromToTest::endNeverBeforeStart()
{
    TfmDateFromTo dialog(TfmDateFromTo::DatesOnly);
    dialog.ProposePeriod(QDate(2025, 3, 17));
    // Dates are set through the inner editor as a user would set them; edTo->setDate below goes
    // through the wrapper and is clamped the same way.
    dialog.edFrom->Editor()->setDate(QDate(2025, 3, 10));
    QCOMPARE(dialog.DateFrom(), QDate(2025, 3, 10));
    // An end before the start is not taken: the picker stops at the start.
    dialog.edTo->Editor()->setDate(QDate(2025, 3, 5));
    QCOMPARE(dialog.DateTo(), QDate(2025, 3, 10));
    QCOMPARE(dialog.edTo->Editor()->minimumDate(), QDate(2025, 3, 10));
    dialog.edTo->Editor()->setDate(QDate(2025, 3, 20));
    // The inner editor first moves the end to 20 March, then the wrapper's attempt at 9 March
    // stops at the start of 10 March.
    dialog.edTo->setDate(QDate(2025, 3, 9));
    QCOMPARE(dialog.DateTo(), QDate(2025, 3, 10));
    // A start moved past the end takes the end with it.
    dialog.edFrom->Editor()->setDate(QDate(2025, 4, 2));
    // Moving the start to 2 April, past the 20 March end, pushes the end to 2 April.
    QCOMPARE(dialog.DateTo(), QDate(2025, 4, 2));
    QCOMPARE(dialog.edTo->Editor()->date(), QDate(2025, 4, 2));
    // Moved back, the end may follow it back.
    dialog.edFrom->Editor()->setDate(QDate(2025, 3, 1));
    // Once the start is back at 1 March, the minimum has dropped with it, so 2 March is accepted.
    dialog.edTo->Editor()->setDate(QDate(2025, 3, 2));
    QCOMPARE(dialog.DateTo(), QDate(2025, 3, 2));
}

void DateFromToTest::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("patients");
    QTest::newRow("dates only") << 0 << false << false;
    QTest::newRow("with the service") << 1 << true << false;
    QTest::newRow("with the service and the patients") << 2 << true << true;
    // A mode outside 0–2 shows both the service and the patient choice, like mode 2.
    QTest::newRow("another mode keeps everything") << 7 << true << true;
}

void DateFromToTest::modes()
{
    QFETCH(int, mode);
    QFETCH(bool, service);
    QFETCH(bool, patients);
    TfmDateFromTo dialog(mode);
    dialog.show();
    // isVisible is only meaningful after the window is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.cbService->isVisible(), service);
    QCOMPARE(dialog.lbService->isVisible(), service);
    QCOMPARE(dialog.rgPatientType->isVisible(), patients);
    QVERIFY(dialog.edFrom->isVisible() && dialog.edTo->isVisible());
    QVERIFY(dialog.Button1->isVisible() && dialog.Button2->isVisible());
    QCOMPARE(dialog.rgPatientType->ItemIndex(), 0);
    QCOMPARE(dialog.rgPatientType->Button(0)->text(), QStringLiteral("Visi"));
    QCOMPARE(dialog.lbService->text(), QStringLiteral("&Pakalpojums"));
    // The dates stand at the bottom whatever is shown above them.
    QVERIFY(dialog.edTo->geometry().bottom() < dialog.Button1->geometry().top());
    // When the service row is shown, it sits entirely above the dates.
    if (service)
        QVERIFY(dialog.cbService->geometry().bottom() < dialog.edFrom->geometry().top());
    dialog.close();
}

ORDIVALE_TEST(DateFromToTest)
#include "tst_datefromto.moc"
