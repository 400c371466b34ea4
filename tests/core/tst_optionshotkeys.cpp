#include "core/data/datamod.h"
#include "core/data/datamodRules.h"
#include "core/options/options.h"
#include "platform/db/TOEDataSet.h"
#include "support/PracticeModule.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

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

private:
    std::unique_ptr<PracticeModule> m_practice;
    TfmOptions& form() { return m_practice->options(); }
    void addHotkey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text);
};

void OptionsHotkeysTest::init()
{
    m_practice = std::make_unique<PracticeModule>();
}

void OptionsHotkeysTest::cleanup()
{
    form().hide();
    m_practice.reset();
}

void OptionsHotkeysTest::addHotkey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    form().btHotkeyInsert->click();
    QCOMPARE(form().DBEdit1->text(), QString("None"));
    QTest::keyClick(form().DBEdit1, key, modifiers);
    TestSupport::typeText(form().DBEdit4, text);
    form().btHotkeyPost->click();
}

void OptionsHotkeysTest::gridShowsTheRowsWithTitles()
{
    m_practice->exec("INSERT INTO hotkey ([Key], Des) VALUES ('Ctrl+A', 'Asinsspiediens'), ('Ctrl+B', 'Pulss')");
    form().show();
    const QAbstractItemModel* model = form().DBGrid1->model();
    QVERIFY(model);
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Taustiņi"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Karstais teksts"));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(1, 1).data().toString(), QString("Pulss"));
    QCOMPARE(form().DBGrid1->columnWidth(0), 80);
    QCOMPARE(form().DBEdit4->text(), QString("Asinsspiediens"));
}

void OptionsHotkeysTest::createEditAndDelete()
{
    form().show();
    QVERIFY(!form().btHotkeyPost->isEnabled());
    addHotkey(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, "Asinsspiediens");
    addHotkey(Qt::Key_B, Qt::ControlModifier, "Pulss");
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+Shift+K' AND Des = 'Asinsspiediens'"),
        1);
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+B' AND Des = 'Pulss'"), 1);
    QCOMPARE(form().DBGrid1->model()->rowCount(), 2);

    // A click on the first row, a new text and a new key for it.
    form().DBGrid1->setCurrentIndex(form().DBGrid1->model()->index(0, 1));
    QCOMPARE(form().DBEdit4->text(), QString("Asinsspiediens"));
    TestSupport::typeText(form().DBEdit4, " (mm Hg)");
    QTest::keyClick(form().DBEdit1, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(form().btHotkeyPost->isEnabled());
    form().btHotkeyPost->click();
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+S' AND Des = 'Asinsspiediens (mm Hg)'"),
        1);
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE Des = 'Pulss'"), 1);
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), 2);

    // Delete asks; No keeps the row.
    form().DBGrid1->setCurrentIndex(form().DBGrid1->model()->index(1, 0));
    {
        ScriptedMessages messages({QMessageBox::No});
        form().btHotkeyDelete->click();
        QCOMPARE(messages.texts(), QStringList{"Vai vēlaties dzēst ierakstu?"});
        QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), 2);
    }
    ScriptedMessages messages({QMessageBox::Yes});
    form().btHotkeyDelete->click();
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE Des = 'Pulss'"), 0);
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), 1);
    QCOMPARE(form().DBGrid1->model()->rowCount(), 1);
}

void OptionsHotkeysTest::refusedKeyKeepsTheFormOpen()
{
    form().show();
    form().btHotkeyInsert->click();
    QTest::keyClick(form().DBEdit1, Qt::Key_K); // a letter alone is no hot key
    QCOMPARE(form().DBEdit1->text(), QString("None"));
    TestSupport::typeText(form().DBEdit4, "Teksts");
    form().pcOptions->setCurrentWidget(form().tsInfo);
    ScriptedMessages messages;
    form().btOk->click();
    QCOMPARE(messages.texts(), QStringList{QString::fromUtf8(HotkeyRefusedText)});
    QVERIFY(form().isVisible());
    QCOMPARE(form().pcOptions->currentWidget(), form().tsHotKeys);
    QCOMPARE(form().DBEdit4->text(), QString("Teksts")); // the typing is still there
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey"), 0);
}

void OptionsHotkeysTest::okSavesTheHotKeyBeingEdited()
{
    form().show();
    form().btHotkeyInsert->click();
    QTest::keyClick(form().DBEdit1, Qt::Key_7, Qt::ControlModifier | Qt::AltModifier);
    TestSupport::typeText(form().DBEdit4, "Temperatūra");
    ScriptedMessages messages;
    form().btOk->click();
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!form().isVisible());
    QCOMPARE(m_practice->count("SELECT count(*) FROM hotkey WHERE [Key] = 'Ctrl+Alt+7' AND Des = 'Temperatūra'"), 1);
    QVERIFY(!m_practice->dm().setHotkey->Active());
}

ORDIVALE_TEST(OptionsHotkeysTest)
#include "tst_optionshotkeys.moc"
