/*
 * Checks that the Info page's card button opens the ambulatory card dialog filled from the current
 * patient. The patient is given a two-line allergy before login. A zero-delay timer is queued
 * before the click, so it runs inside the card's modal loop, reads the allergy field and cancels
 * the card.
 */
#include "core/data/datamod.h"
#include "documents/dialogAmbMedKarte.h"
#include "mainwindow/commands/mainDocumentButtons.h"
#include "mainwindow/frame/PageTable.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

// The record pages' commands that open the print-only documents, in the
// logged-in window: "Ambulatorā karte" on the Info page.
class DocumentCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void cardButtonOpensTheCurrentPatientsCard();
};

void DocumentCommandsTest::cardButtonOpensTheCurrentPatientsCard()
{
    PracticeWindow practice;
    QVERIFY(practice.isValid());
    const int pacid = practice.addPatient("Bērziņš", "Jānis");
    // The allergy holds two lines separated by CRLF. The card is expected to show them on one line
    // joined by "; ".
    practice.execute("UPDATE patient SET Allergy = ? WHERE Pacid = ?", {QStringLiteral("Penicilīns\r\nJods"), pacid});
    TfmMain* window = practice.logIn();
    QVERIFY(window->findChild<TDocumentCommands*>());
    window->OpenPage(InfoPageTag);
    auto* button = window->findChild<QAbstractButton*>("btMedKarte");
    QVERIFY(button && button->isEnabled());
    QString allergy;
    bool opened = false;
    // A zero-delay shot fires once the click's modal loop is running. If no card is the active
    // modal widget, opened stays false.
    QTimer::singleShot(0, [&] {
        auto* card = qobject_cast<TfmDlgAmbMedKarte*>(QApplication::activeModalWidget());
        opened = card;
        if (!card)
            return;
        allergy = card->edAlergija->text();
        card->btCancel->click();
    });
    button->click();
    QVERIFY(opened);
    QCOMPARE(allergy, QStringLiteral("Penicilīns; Jods"));
}

ORDIVALE_TEST(DocumentCommandsTest)
#include "tst_documentcommands.moc"
