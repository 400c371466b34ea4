/*
 * Checks the main window's clinical commands on a logged-in window over a real practice: the
 * vaccination reminder at login and from its button, the territory code, the implants, the medical
 * history label and the operation report. Modal dialogs are handled by timers that poll
 * QApplication::activeModalWidget every 10 ms. ModalWatcher records and rejects every modal dialog
 * while it lives, while onNextClinicalModal acts on the first one and then stops. Each test builds
 * its own PracticeWindow on the stack. rightClick checks that the context menu was raised for the
 * given label and then hides it, leaving its actions to be inspected.
 */
#include "clinical/history/dialogHistory.h"
#include "clinical/history/dialogImplants.h"
#include "clinical/territory/dialogTeritorijuKodi.h"
#include "clinical/vaccinations/VaccinationSettings.h"
#include "clinical/vaccinations/dialogVaccination.h"
#include "core/common/MyRegistry.h"
#include "core/data/datamod.h"
#include "mainwindow/commands/mainClinicalButtons.h"
#include "mainwindow/frame/PageTable.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The class name of each modal dialog that opens while it lives; each is
// closed at once, as a user who only looks.
class ModalWatcher {
public:
    // The timer is a member, so polling stops when the watcher goes out of scope. Until then, each
    // tick that finds a modal dialog logs its class name and rejects it, which ends the dialog's
    // event loop.
    ModalWatcher()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                Shown.append(QString::fromLatin1(dialog->metaObject()->className()));
                // For the vaccination dialog the offered types are read before reject, while the
                // dialog is still open.
                if (auto* reminder = qobject_cast<TfmDlgVaccination*>(dialog))
                    for (int i = 0; i < reminder->cbTips->count(); ++i)
                        Types.append(reminder->cbTips->itemText(i));
                dialog->reject();
            }
        });
        m_timer.start(10);
    }
    // Class names in the order the dialogs appeared. The same dialog opening twice is listed
    // twice.
    QStringList Shown;
    // Items of each vaccination dialog's cbTips, appended in the order the dialog lists them.
    QStringList Types;

private:
    QTimer m_timer;
};

// Runs the action on the next modal dialog that opens and closes it after;
// gives up after a few seconds so that a failing test ends.
void onNextClinicalModal(std::function<void(QDialog*)> action, bool* ran)
{
    *ran = false;
    // The timer and the wait counter are on the heap because the function returns at once and the
    // callback outlives it. Both are freed in the callback's last tick.
    auto* timer = new QTimer;
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, ran] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        *waited += timer->interval();
        // No dialog yet and under five seconds: keep polling.
        if (!dialog && *waited < 5000)
            return;
        if (dialog) {
            *ran = true;
            action(dialog);
            // The dialog is rejected only if the action left it open; a clicked OK or Save has
            // already closed it.
            if (dialog->isVisible())
                dialog->reject();
        }
        timer->stop();
        timer->deleteLater();
        delete waited;
    });
    timer->start(10);
}

QColor labelColour(const QLabel* label)
{
    // Reads the label's WindowText colour. The history label shows black when there is no history
    // and blue when there is one.
    return label->palette().color(QPalette::WindowText);
}

// Writes the day number of the next reminder into the vaccination section, which is where login
// reads it. 0 stands for no reminder asked.
void storeNextCheck(int day)
{
    MyRegistry registry;
    registry.OpenSection(VaccinationSection());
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
    void addressCodeButtonWritesTheTerritory();
    void reminderButtonTakesThePageVaccines();
    void implantsButtonEditsTheManipulation();
    void historyLabelOpensSavesAndClears();
    void operationReportClearedFromItsMenu();

private:
    void rightClick(QLabel* label);
};

void ClinicalCommandsTest::rightClick(QLabel* label)
{
    // The menu pops up modelessly; the test reads it and closes it.
    QTest::mouseClick(label, Qt::RightButton);
    // The commands object keeps the label it was last opened for in CVCLabel, which shows that the
    // menu belongs to this label.
    auto* commands = label->window()->findChild<TClinicalCommands*>();
    QVERIFY(commands);
    QCOMPARE(commands->CVCLabel, label);
    // Hiding the menu closes it; the visibility of its actions stays as the click set it.
    commands->pmCVC->hide();
}

void ClinicalCommandsTest::reminderOpensAtLoginWhenItsDayHasPassed_data()
{
    QTest::addColumn<int>("nextCheck");
    QTest::addColumn<bool>("opens");
    // A reminder opens only when its day has passed: day 0 or today do not open it, yesterday
    // does.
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
    // The day is stored before login because the check runs as the window logs in.
    storeNextCheck(nextCheck);
    // The watcher is created before login so that a dialog opening during it is caught and closed.
    ModalWatcher watcher;
    practice.logIn();
    // Waits up to three seconds for the reminder where one is expected.
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Shown.contains("TfmDlgVaccination"), opens, opens ? 3000 : 300);
    QVERIFY(practice.window()->findChild<TClinicalCommands*>());
}

void ClinicalCommandsTest::addressCodeButtonWritesTheTerritory()
{
    PracticeWindow practice;
    const int pacid = practice.addPatient("Bērziņš", "Jānis");
    TfmMain* window = practice.logIn();
    window->OpenPage(PatientsPageTag);
    auto* button = window->findChild<QAbstractButton*>("btAddrCode");
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    bool ran = false;
    // The action is scheduled before the click, because the click does not return until the modal
    // dialog closes.
    onNextClinicalModal(
        [](QDialog* modal) {
            auto* dialog = qobject_cast<TfmDlgTeritorijuKodi*>(modal);
            QVERIFY(dialog);
            QTreeWidget* tree = dialog->tlTeritor;
            // value(0) yields a null item when no exact "Liepāja" entry exists, leaving nothing
            // selected.
            tree->setCurrentItem(tree->findItems("Liepāja", Qt::MatchExactly).value(0));
            dialog->btOK->click();
        },
        &ran);
    button->click();
    QVERIFY(ran);
    // The dialog's OK writes the chosen territory's code into the patient's field and leaves the
    // set in edit. Post is what stores it.
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QCOMPARE(window->findChild<QLineEdit*>("DBEditAddrcode")->text(), QString("170000"));
    QVERIFY(DM1->setPatient->Post());
    QCOMPARE(practice.storedValue("SELECT Addrcode FROM patient WHERE Pacid = ?", pacid), QString("170000"));
}

void ClinicalCommandsTest::reminderButtonTakesThePageVaccines()
{
    PracticeWindow practice;
    practice.addPatient("Bērziņš", "Jānis");
    TfmMain* window = practice.logIn();
    window->OpenPage(VaccinationPageTag);
    auto* button = window->findChild<QAbstractButton*>("sbVakcinesanas");
    QVERIFY(button && button->isEnabled());
    const auto* vaccines = window->findChild<QComboBox*>("dbcbVac");
    QStringList pageTypes;
    for (int i = 0; i < vaccines->count(); ++i)
        pageTypes.append(vaccines->itemText(i));
    // The page's vaccine list starts with "Citas potes". The dialog must offer the same items in
    // the same order.
    QCOMPARE(pageTypes.value(0), QString("Citas potes"));
    QStringList offered;
    bool ran = false;
    onNextClinicalModal(
        [&offered](QDialog* modal) {
            auto* dialog = qobject_cast<TfmDlgVaccination*>(modal);
            QVERIFY(dialog);
            for (int i = 0; i < dialog->cbTips->count(); ++i)
                offered.append(dialog->cbTips->itemText(i));
        },
        &ran);
    button->click();
    QVERIFY(ran);
    QCOMPARE(offered, pageTypes);
}

void ClinicalCommandsTest::implantsButtonEditsTheManipulation()
{
    PracticeWindow practice;
    const int pacid = practice.addPatient("Bērziņš", "Jānis");
    // A surgery row gives the page a current manipulation, which the implants button needs to be
    // enabled.
    practice.addRecord("surgery", pacid);
    TfmMain* window = practice.logIn();
    window->OpenPage(SurgeryPageTag);
    auto* button = window->findChild<QAbstractButton*>("btImplants");
    QVERIFY(button && button->isEnabled());
    bool ran = false;
    onNextClinicalModal(
        [](QDialog* modal) {
            auto* dialog = qobject_cast<TfmImplants*>(modal);
            QVERIFY(dialog);
            dialog->DBEdit1->setText("Gūžas endoprotēze");
            // Closing the implants dialog leaves the typed implant in the row's field with the set
            // still in edit; nothing is posted here.
            dialog->btClose->click();
        },
        &ran);
    button->click();
    QVERIFY(ran);
    QCOMPARE(DM1->setSurgery->State(), dsEdit);
    QCOMPARE(DM1->setSurgery->FieldByName("Implant")->AsString(), QString("Gūžas endoprotēze"));
}

void ClinicalCommandsTest::historyLabelOpensSavesAndClears()
{
    PracticeWindow practice;
    const int pacid = practice.addPatient("Bērziņš", "Jānis");
    TfmMain* window = practice.logIn();
    window->OpenPage(InfoPageTag);
    auto* label = window->findChild<QLabel*>("lbMedicalHistory");
    QVERIFY(label);
    auto* commands = window->findChild<TClinicalCommands*>();
    QCOMPARE(labelColour(label), QColor(Qt::black));
    rightClick(label);
    // Without a history only "create" is offered.
    QVERIFY(commands->pmiCVCCreate->isVisible());
    QVERIFY(!commands->pmiCVCView->isVisible());
    QVERIFY(!commands->pmiCVCClear->isVisible());

    bool ran = false;
    onNextClinicalModal(
        [](QDialog* modal) {
            auto* form = qobject_cast<TfmHistory*>(modal);
            QVERIFY(form);
            form->btSave->click();
        },
        &ran);
    // A left click on the label opens the history form. Its save adds one history row, sets the
    // patient's Ishistory to 1 and turns the label blue.
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(labelColour(label), QColor(Qt::blue));
    QCOMPARE(practice.storedValue("SELECT COUNT(*) FROM history WHERE Pacid = ?", pacid), QString("1"));
    QCOMPARE(practice.storedValue("SELECT Ishistory FROM patient WHERE Pacid = ?", pacid), QString("1"));

    rightClick(label);
    QVERIFY(!commands->pmiCVCCreate->isVisible());
    QVERIFY(commands->pmiCVCView->isVisible());
    QVERIFY(commands->pmiCVCClear->isVisible());
    // Once a history exists, View is the menu's default action.
    QCOMPARE(commands->pmCVC->defaultAction(), commands->pmiCVCView);
    // Clear removes the history row and resets Ishistory to 0 without any dialog, and the label
    // turns black again.
    commands->pmiCVCClear->trigger();
    QCOMPARE(labelColour(label), QColor(Qt::black));
    QCOMPARE(practice.storedValue("SELECT COUNT(*) FROM history WHERE Pacid = ?", pacid), QString("0"));
    QCOMPARE(practice.storedValue("SELECT Ishistory FROM patient WHERE Pacid = ?", pacid), QString("0"));
}

void ClinicalCommandsTest::operationReportClearedFromItsMenu()
{
    PracticeWindow practice;
    const int pacid = practice.addPatient("Bērziņš", "Jānis");
    practice.addRecord("surgery", pacid);
    // storedValue runs the UPDATE with the patient id bound, giving the manipulation a report
    // before login.
    practice.storedValue("UPDATE surgery SET Report = 'Ekscīzija vietējā anestēzijā' WHERE Pacid = ?", pacid);
    TfmMain* window = practice.logIn();
    window->OpenPage(SurgeryPageTag);
    auto* label = window->findChild<QLabel*>("lbOpRep");
    QVERIFY(label);
    rightClick(label);
    auto* commands = window->findChild<TClinicalCommands*>();
    QVERIFY(commands->pmiCVCClear->isVisible());
    commands->pmiCVCClear->trigger();
    QCOMPARE(labelColour(label), QColor(Qt::black));
    QCOMPARE(DM1->setSurgery->State(), dsBrowse);
    // The brackets make the stored value visible: the report is left as a single space rather than
    // empty.
    QCOMPARE(practice.storedValue("SELECT '[' || Report || ']' FROM surgery WHERE Pacid = ?", pacid), QString("[ ]"));
}

ORDIVALE_TEST(ClinicalCommandsTest)
#include "tst_clinicalcommands.moc"
