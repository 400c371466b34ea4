/*
 * Checks that the vaccination reminder opens at login only when the stored next-check day has
 * passed. Each data row stores a day number and logs in a fresh practice window while a
 * ModalWatcher polls every 10 ms. The watcher records the class name of each modal dialog,
 * collects the reminder's type list, and rejects every dialog it sees.
 */
#include "clinical/VaccinationSettings.h"
#include "clinical/dialogVaccination.h"
#include "core/common/MyRegistry.h"
#include "mainwindow/mainClinicalButtons.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// The class name of each modal dialog that opens while it lives; each is
// closed at once, as a user who only looks.
class ModalWatcher {
public:
    ModalWatcher()
    {
        // Polling from a timer works while a dialog is modal, because the timer still fires inside
        // the dialog's own event loop.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                Shown.append(QString::fromLatin1(dialog->metaObject()->className()));
                if (auto* reminder = qobject_cast<TfmDlgVaccination*>(dialog))
                    for (int i = 0; i < reminder->cbTips->count(); ++i)
                        Types.append(reminder->cbTips->itemText(i));
                // Each dialog is rejected at once, so login can go on past it.
                dialog->reject();
            }
        });
        m_timer.start(10);
    }
    QStringList Shown;
    QStringList Types;

private:
    QTimer m_timer;
};

void storeNextCheck(int day)
{
    MyRegistry registry;
    registry.OpenSection(VaccinationSection());
    // A value of 0 is the "none asked" case in the data rows.
    registry.WriteInteger("NextCheck", day);
}

} // namespace

// The main window's commands of the clinical dialogs, on a logged-in window
// over a real practice database.
class ClinicalCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void reminderOpensAtLoginWhenItsDayHasPassed_data();
    void reminderOpensAtLoginWhenItsDayHasPassed();
};

void ClinicalCommandsTest::reminderOpensAtLoginWhenItsDayHasPassed_data()
{
    QTest::addColumn<int>("nextCheck");
    QTest::addColumn<bool>("opens");
    // Row values: 0 means no date is stored, today's day has not yet passed, and yesterday's has
    // passed, so only that row expects the reminder.
    const int today = DayNumber(QDate::currentDate());
    QTest::newRow("none asked") << 0 << false;
    QTest::newRow("asked for today") << today << false;
    QTest::newRow("asked for yesterday") << today - 1 << true;
}

void ClinicalCommandsTest::reminderOpensAtLoginWhenItsDayHasPassed()
{
    QFETCH(int, nextCheck);
    QFETCH(bool, opens);
    PracticeWindow practice;
    QVERIFY(practice.isValid());
    practice.addPatient("Bērziņš", "Jānis");
    storeNextCheck(nextCheck);
    // The watcher starts before logIn, so dialogs opened during login are caught.
    ModalWatcher watcher;
    practice.logIn();
    // When no reminder is expected, the comparison already holds and passes at once; the 300 ms
    // timeout only bounds the case where it does not.
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Shown.contains("TfmDlgVaccination"), opens, opens ? 3000 : 300);
    // The clinical commands object is a child of the logged-in window.
    QVERIFY(practice.window()->findChild<TClinicalCommands*>());
}

ORDIVALE_TEST(ClinicalCommandsTest)
#include "tst_clinicalcommands.moc"
