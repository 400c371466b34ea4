/*
 * Drives the options form's hot-key page through its widgets against a fresh practice database for
 * each test, and checks the rows of table hotkey with SQL counts. init builds a PracticeModule and
 * a TfmOptions over its data module, and cleanup tears them down in the reverse order. addHotkey
 * is the shared path for a new row: insert, capture a key in DBEdit1, type the text in DBEdit4,
 * then post. ScriptedMessages answers the delete and refusal dialogs in order and records their
 * texts. The last test checks that looking up a key's text still works while another workstation
 * locks the database file.
 */
#include "core/common/FunkcHotkey.h"
#include "core/data/datamod.h"
#include "core/data/datamodRules.h"
#include "core/options/options.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/NamedChild.h"
#include "support/PracticeModule.h"
#include "testsupport/OtherWorkstation.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using TestSupport::ScriptedMessages;

// The options form's hot-key page on the data module's table `hotkey`, used
// as a doctor does: the buttons, the key pressed in the capture field, the
// text typed.
class OptionsHotkeysTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridShowsTheRowsWithTitles();
    void createEditAndDelete();
    void refusedKeyKeepsTheFormOpen();
    void okSavesTheHotKeyBeingEdited();
    void changesHereCountUnderAnotherLock();

private:
    // Created anew in init, so each test starts from an empty hotkey table; the form is given a
    // pointer into it, so it must outlive m_form.
    std::unique_ptr<PracticeModule> m_practice;
    std::unique_ptr<TfmOptions> m_form;
    TfmOptions& form() { return *m_form; }
    void addHotkey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text);
};

void OptionsHotkeysTest::init()
{
    m_practice = std::make_unique<PracticeModule>();
    // Built hidden; tests that seed rows with exec do so before they call show.
    m_form = std::make_unique<TfmOptions>(&m_practice->dm());
}

void OptionsHotkeysTest::cleanup()
{
    // Hidden first, then the form is reset before the practice module because the form was given a
    // pointer to that module's data module.
    form().hide();
    m_form.reset();
    m_practice.reset();
}

void OptionsHotkeysTest::addHotkey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    NamedChild<QPushButton>(&form(), "btHotkeyInsert")->click();
    // A fresh row's key field shows "None" until a key is captured, which confirms that insert
    // really started an empty row.
    QCOMPARE(NamedChild<QLineEdit>(&form(), "DBEdit1")->text(), QString("None"));
    // The key reaches the capture field as one press with its modifiers, and the row stores it as
    // text: K with Ctrl and Shift is saved as 'Ctrl+Shift+K'.
    QTest::keyClick(NamedChild<QLineEdit>(&form(), "DBEdit1"), key, modifiers);
    TestSupport::typeText(NamedChild<QLineEdit>(&form(), "DBEdit4"), text);
    NamedChild<QPushButton>(&form(), "btHotkeyPost")->click();
}

void OptionsHotkeysTest::gridShowsTheRowsWithTitles()
{
    // Seeded before show, so the grid opens on both rows.
    m_practice->exec("INSERT INTO hotkey ([Key], Des) VALUES ('Ctrl+A', 'Asinsspiediens'), ('Ctrl+B', 'Pulss')");
    form().show();
    const QAbstractItemModel* model = NamedChild<QTableView>(&form(), "DBGrid1")->model();
    QVERIFY(model);
    QCOMPARE(model->columnCount(), 2);
    // The two columns hold the key and its text under Latvian titles, and the key column is 80
    // pixels wide.
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Taustiņi"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Karstais teksts"));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(1, 1).data().toString(), QString("Pulss"));
    QCOMPARE(NamedChild<QTableView>(&form(), "DBGrid1")->columnWidth(0), 80);
    // The edit field follows the grid's current row, which is the first one after show.
    QCOMPARE(NamedChild<QLineEdit>(&form(), "DBEdit4")->text(), QString("Asinsspiediens"));
}

void OptionsHotkeysTest::createEditAndDelete()
{
    form().show();
    // Post stays disabled until a row is being inserted or edited.
    QVERIFY(!NamedChild<QPushButton>(&form(), "btHotkeyPost")->isEnabled());
    addHotkey(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, "Asinsspiediens");
    addHotkey(Qt::Key_B, Qt::ControlModifier, "Pulss");
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+Shift+K' AND Des = 'Asinsspiediens'"),
        1);
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+B' AND Des = 'Pulss'"), 1);
    QCOMPARE(NamedChild<QTableView>(&form(), "DBGrid1")->model()->rowCount(), 2);

    // A click on the first row, a new text and a new key for it.
    NamedChild<QTableView>(&form(), "DBGrid1")
        ->setCurrentIndex(NamedChild<QTableView>(&form(), "DBGrid1")->model()->index(0, 1));
    QCOMPARE(NamedChild<QLineEdit>(&form(), "DBEdit4")->text(), QString("Asinsspiediens"));
    // The text shown from its start: the user goes to its end to add to it.
    QTest::keyClick(NamedChild<QLineEdit>(&form(), "DBEdit4"), Qt::Key_End);
    TestSupport::typeText(NamedChild<QLineEdit>(&form(), "DBEdit4"), " (mm Hg)");
    // Ctrl+S in the capture field replaces the key of the row whose text is being edited, and that
    // pending change enables post.
    QTest::keyClick(NamedChild<QLineEdit>(&form(), "DBEdit1"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(NamedChild<QPushButton>(&form(), "btHotkeyPost")->isEnabled());
    NamedChild<QPushButton>(&form(), "btHotkeyPost")->click();
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+S' AND Des = 'Asinsspiediens (mm Hg)'"),
        1);
    // Only the edited row changed: the other keeps its text and the table still holds two rows.
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE Des = 'Pulss'"), 1);
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), 2);

    // Delete asks; No keeps the row.
    NamedChild<QTableView>(&form(), "DBGrid1")
        ->setCurrentIndex(NamedChild<QTableView>(&form(), "DBGrid1")->model()->index(1, 0));
    {
        // The No answer is scripted in its own scope so that it is gone before the Yes answer
        // below is set up.
        ScriptedMessages messages({QMessageBox::No});
        NamedChild<QPushButton>(&form(), "btHotkeyDelete")->click();
        QCOMPARE(messages.texts(), QStringList{"Vai vēlaties dzēst ierakstu?"});
        QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), 2);
    }
    ScriptedMessages messages({QMessageBox::Yes});
    NamedChild<QPushButton>(&form(), "btHotkeyDelete")->click();
    // Yes removes the chosen second row, Pulss, from the table and from the grid's model alike.
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE Des = 'Pulss'"), 0);
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), 1);
    QCOMPARE(NamedChild<QTableView>(&form(), "DBGrid1")->model()->rowCount(), 1);
}

void OptionsHotkeysTest::refusedKeyKeepsTheFormOpen()
{
    form().show();
    NamedChild<QPushButton>(&form(), "btHotkeyInsert")->click();
    QTest::keyClick(NamedChild<QLineEdit>(&form(), "DBEdit1"), Qt::Key_K); // a letter alone is no hot key
    // The key field keeps "None", so the row being inserted has no key.
    QCOMPARE(NamedChild<QLineEdit>(&form(), "DBEdit1")->text(), QString("None"));
    TestSupport::typeText(NamedChild<QLineEdit>(&form(), "DBEdit4"), "Teksts");
    // The info tab is made current so the test can see the refusal bring the hot-key page back.
    NamedChild<QTabWidget>(&form(), "pcOptions")->setCurrentWidget(NamedChild<QWidget>(&form(), "tsInfo"));
    ScriptedMessages messages;
    // OK with an empty key must refuse: one message with HotkeyRefusedText, the form stays shown,
    // and nothing is written.
    NamedChild<QPushButton>(&form(), "btOk")->click();
    QCOMPARE(messages.texts(), QStringList{QString::fromUtf8(HotkeyRefusedText)});
    QVERIFY(form().isVisible());
    QCOMPARE(NamedChild<QTabWidget>(&form(), "pcOptions")->currentWidget(), NamedChild<QWidget>(&form(), "tsHotKeys"));
    QCOMPARE(NamedChild<QLineEdit>(&form(), "DBEdit4")->text(), QString("Teksts")); // the typing is still there
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), 0);
}

void OptionsHotkeysTest::okSavesTheHotKeyBeingEdited()
{
    form().show();
    NamedChild<QPushButton>(&form(), "btHotkeyInsert")->click();
    // Ctrl+Alt+7 is captured and the text is typed, but the insert is never posted with
    // btHotkeyPost.
    QTest::keyClick(NamedChild<QLineEdit>(&form(), "DBEdit1"), Qt::Key_7, Qt::ControlModifier | Qt::AltModifier);
    TestSupport::typeText(NamedChild<QLineEdit>(&form(), "DBEdit4"), "Temperatūra");
    ScriptedMessages messages;
    // OK posts the pending row itself, asks nothing and closes the form.
    NamedChild<QPushButton>(&form(), "btOk")->click();
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!form().isVisible());
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+Alt+7' AND Des = 'Temperatūra'"), 1);
    // Closing the form also closes the data module's hotkey dataset.
    QVERIFY(!m_practice->dm().setHotkey->Active());
}

// A key added and one deleted on the form give their new texts to the
// keystrokes typed while another workstation holds the database's lock.
void OptionsHotkeysTest::changesHereCountUnderAnotherLock()
{
    m_practice->exec("INSERT INTO hotkey ([Key], Des) VALUES ('Ctrl+A', 'Asinsspiediens')");
    // RefreshHotkeyTexts reads the texts over the data module's connection while only Ctrl+A
    // exists, before the form makes its changes.
    THdbc* hdbc = DM1->Hdbc1;
    RefreshHotkeyTexts(hdbc);
    form().show();
    addHotkey(Qt::Key_B, Qt::ControlModifier, "Pulss");
    NamedChild<QTableView>(&form(), "DBGrid1")
        ->setCurrentIndex(NamedChild<QTableView>(&form(), "DBGrid1")->model()->index(0, 0));
    QCOMPARE(NamedChild<QLineEdit>(&form(), "DBEdit1")->text(), QString("Ctrl+A"));
    {
        ScriptedMessages messages({QMessageBox::Yes});
        NamedChild<QPushButton>(&form(), "btHotkeyDelete")->click();
    }
    // Net result of the form's work: Ctrl+A is gone and Ctrl+B has been added.
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), 1);

    // The login timeout is one second, yet both lookups below must finish within 500 ms, so
    // neither may wait on the database the other workstation has locked.
    hdbc->LoginTimeOut = 1;
    TestSupport::OtherWorkstation other;
    QVERIFY(other.holdLock(m_practice->databaseFile()));
    QElapsedTimer clock;
    clock.start();
    // Pulss is found for the key added on the form, and nothing for the key deleted there.
    QCOMPARE(HotkeyInsertText('B', Qt::ControlModifier, hdbc), QString("Pulss"));
    QCOMPARE(HotkeyInsertText('A', Qt::ControlModifier, hdbc), QString());
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
}

ORDIVALE_TEST(OptionsHotkeysTest)
#include "tst_optionshotkeys.moc"
