/*
 * Tests the new-user wizard started from the options menu of a logged-in main window, when a
 * corrupt database template sits in the program folder. A zero-delay timer is queued before the
 * menu action fires, so the wizard is filled in and finished from inside its own modal loop. The
 * test then checks the error message that was captured. It also checks that the session is back as
 * before: same user, same database file, the patient set open again, and the same list and current
 * patient.
 */
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/users/userwizard.h"
#include "mainwindow/frame/main.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The new-user wizard run from the options menu of a logged-in window.
class WizardFromMenuTest : public QObject {
    Q_OBJECT
private slots:
    void failedWizardReopensThePatientList();
};

namespace {

// Finds the action by its visible caption among all QAction children of the window, so a change to
// the menu text breaks the lookup; returns nullptr when nothing matches, which the test checks
// before triggering.
QAction* wizardMenuItem(TfmMain* window)
{
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == QString("&Jauna Lietotāja Palīgs..."))
            return action;
    }
    return nullptr;
}

// Fills the wizard that is open now and presses its buttons to the end.
void finishOpenWizard(const QString& user)
{
    auto* wizard = qobject_cast<TfmUserWizard*>(QApplication::activeModalWidget());
    // Without a wizard as the active modal widget there is nothing to drive, so the helper returns
    // without touching any widget.
    if (!wizard)
        return;
    wizard->Edit1->setText(user);
    wizard->Edit4->setText("Līga");
    wizard->Edit5->setText("Ozola");
    wizard->Edit2->setText("Parole1");
    wizard->Edit3->setText("Parole1");
    wizard->Edit6->setText(QDir::tempPath());
    // Four Next presses and then Finish; if the wizard is still visible afterwards, as when
    // finishing failed, it is rejected so its modal loop ends and the test can go on.
    for (int i = 0; i < 4; ++i)
        wizard->btNext->click();
    wizard->btFinish->click();
    if (wizard->isVisible())
        wizard->reject();
}

} // namespace

void WizardFromMenuTest::failedWizardReopensThePatientList()
{
    PracticeWindow practice;
    QVERIFY(practice.isValid());
    practice.addPatient("Avotiņa");
    practice.addPatient("Bērziņš");
    TfmMain* window = practice.logIn();
    // The second patient is made current so the test can show that the same row, not simply the
    // first, is current again after the failed wizard.
    QVERIFY(DM1->setPatient->Locate("Last", "Bērziņš"));
    // A template in the program's folder that can take no user.
    QFile broken(QDir(ProgramFolder()).filePath("tervix.mdb"));
    // 4096 bytes of filler replace the template, so opening it as a database has to fail.
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();

    TestSupport::ScriptedMessages messages;
    // Queued before trigger() so it runs inside the wizard's event loop rather than after the
    // wizard has returned.
    QTimer::singleShot(0, [] { finishOpenWizard("liga"); });
    QAction* item = wizardMenuItem(window);
    QVERIFY(item);
    item->trigger();

    // On a mismatch, the failure text lists every captured message joined with '|' so the real
    // first message is visible.
    QVERIFY2(messages.texts().value(0).startsWith("Nevar pieslēgties lietotāja datubāzei."),
        qPrintable(messages.texts().join('|')));
    QCOMPARE(CurrentUser, QString("anna"));
    QCOMPARE(DM1->Hdbc1->DatabaseFile(), practice.databasePath());
    QVERIFY(DM1->setPatient->Active());
    QCOMPARE(practice.listedSurnames(), QStringList({"Avotiņa", "Bērziņš"}));
    QCOMPARE(practice.currentSurname(), QString("Bērziņš"));
}

ORDIVALE_TEST(WizardFromMenuTest)
#include "tst_wizardfrommenu.moc"
