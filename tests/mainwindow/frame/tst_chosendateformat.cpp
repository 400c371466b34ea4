/*
 * Checks that the date format picked in the options dialog controls how the patient's birth-date
 * edit in the logged-in main window shows and reads dates. Each test starts from a practice
 * database with one patient born 15 July 1985, logs in, and picks a format through the options
 * command. The first data-driven test types a date in that format, saves through the navigator,
 * then compares the database value and the text shown again. The second types a date in another
 * order and expects a refusal, an open edit and an unchanged stored date. cleanup restores the
 * display format so no test inherits another's choice.
 */
#include "core/data/datamod.h"
#include "core/options/options.h"
#include "mainwindow/frame/main.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "platform/widgets/NamedChild.h"
#include "support/ModalDialogs.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using TestSupport::ScriptedMessages;

// The date format chosen in the options is the one in which a data-aware
// edit shows and reads a date: the patient header's birth date typed in
// each format, saved and read back from the database file; the real main
// window, its options command and the navigator's save.
class ChosenDateFormatTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void birthDateTypedInTheChosenFormat_data();
    void birthDateTypedInTheChosenFormat();
    void birthDateInAnotherFormatRefused_data();
    void birthDateInAnotherFormatRefused();

private:
    // The options command with the format of the list chosen and OK.
    void chooseDateFormat(const QString& listText);
    QLineEdit* birthDate() const;
    QString storedBirthDate();
    void save();

    std::unique_ptr<PracticeWindow> m_practice;
    TfmMain* m_window = nullptr;
    int m_pacid = 0;
};

void ChosenDateFormatTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_pacid = m_practice->addPatient(QStringLiteral("Ābele"), QStringLiteral("Anna"));
    // The birth date is written straight into the table before login, so the window opens on it;
    // the first check in birthDateTypedInTheChosenFormat expects it as "15.07.1985".
    m_practice->execute(QStringLiteral("UPDATE patient SET Dat = '1985-07-15 00:00:00' WHERE Pacid = ?"), {m_pacid});
    m_practice->optionsForm();
    m_window = m_practice->logIn();
    m_practice->activate();
}

void ChosenDateFormatTest::cleanup()
{
    m_practice.reset();
    // The display format is global state that the options dialog changes. Resetting it to the Qt
    // pattern dd.MM.yyyy after each row keeps rows independent, and the default "15.07.1985" check
    // at the start of the next row depends on it.
    SetDisplayDateFormat(QStringLiteral("dd.MM.yyyy"));
}

void ChosenDateFormatTest::chooseDateFormat(const QString& listText)
{
    // WhenShown reports through leftOpen whether the options dialog was still open; the check
    // below expects OK to have closed it.
    bool leftOpen = false;
    WhenShown<TfmOptions>(
        [listText](TfmOptions* options) {
            // findText matches the visible list text, such as "mm.dd.gggg". A result of -1 means
            // no such entry, and QVERIFY2 then names the missing text.
            const int index = NamedChild<QComboBox>(options, "cbDateFormat")->findText(listText);
            QVERIFY2(index >= 0, qPrintable(listText));
            NamedChild<QComboBox>(options, "cbDateFormat")->setCurrentIndex(index);
            NamedChild<QPushButton>(options, "btOk")->click();
        },
        &leftOpen);
    // The options dialog is modal, so the handler must be registered before the command runs it.
    m_window->miOptions1Click();
    QVERIFY(!leftOpen);
}

QLineEdit* ChosenDateFormatTest::birthDate() const
{
    // Looked up by object name on each call, so the helper always returns the window's current
    // birth-date edit.
    return m_window->findChild<QLineEdit*>(QStringLiteral("DBEdit3"));
}

QString ChosenDateFormatTest::storedBirthDate()
{
    // The stored value comes back as a yyyy-MM-dd string, the form the stored and refused-case
    // expectations are written in.
    return m_practice->storedValue(QStringLiteral("SELECT date(Dat) FROM patient WHERE Pacid = ?"), m_pacid);
}

void ChosenDateFormatTest::save()
{
    // Clicks the navigator's post button with the mouse, as the user would, so the typed text goes
    // through the same save path.
    QTest::mouseClick(Named<TDBNavigator>(m_window, "DBNavigator1")->ButtonWidget(TDBNavigator::nbPost),
        Qt::LeftButton);
}

void ChosenDateFormatTest::birthDateTypedInTheChosenFormat_data()
{
    // Each row holds the format's list text, how the stored 1985 date shows in it, the text typed,
    // the yyyy-MM-dd value expected in the database, and how the saved date shows again.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownAfter");
    // The stored 15 July 1985 as each format shows it; then 2 March 2000.
    QTest::newRow("dd.mm.gggg") << "dd.mm.gggg"
                                << "15.07.1985"
                                << "02.03.2000"
                                << "2000-03-02"
                                << "02.03.2000";
    // A day and month of one digit are accepted and shown padded: "2.3.2000" stores 2000-03-02 and
    // shows "02.03.2000".
    QTest::newRow("day and month of one digit") << "dd.mm.gggg"
                                                << "15.07.1985"
                                                << "2.3.2000"
                                                << "2000-03-02"
                                                << "02.03.2000";
    // "03.02.2000" read month first is 2 March, the same stored date as the first row, so the
    // order of the parts comes from the chosen format.
    QTest::newRow("mm.dd.gggg") << "mm.dd.gggg"
                                << "07.15.1985"
                                << "03.02.2000"
                                << "2000-03-02"
                                << "03.02.2000";
    QTest::newRow("gggg.mm.dd") << "gggg.mm.dd"
                                << "1985.07.15"
                                << "2000.03.02"
                                << "2000-03-02"
                                << "2000.03.02";
    QTest::newRow("mm/dd/gggg") << "mm/dd/gggg"
                                << "07/15/1985"
                                << "03/02/2000"
                                << "2000-03-02"
                                << "03/02/2000";
}

void ChosenDateFormatTest::birthDateTypedInTheChosenFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shownAfter);
    QCOMPARE(birthDate()->text(), QStringLiteral("15.07.1985"));
    chooseDateFormat(format);
    // The stored date shows in the chosen format at once.
    QCOMPARE(birthDate()->text(), shown);

    // Collects every message box raised from here on; the empty list expected below means the save
    // raised none.
    ScriptedMessages messages;
    birthDate()->setFocus();
    // Selecting all makes the typed text replace the old date instead of being inserted into it.
    birthDate()->selectAll();
    TestSupport::typeText(birthDate(), typed);
    save();
    QCOMPARE(messages.texts(), QStringList());
    // The patient data set back in browse state means the post went through.
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QCOMPARE(storedBirthDate(), stored);
    QCOMPARE(birthDate()->text(), shownAfter);
}

void ChosenDateFormatTest::birthDateInAnotherFormatRefused_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    // Day first where the month comes first: 15 is no month.
    QTest::newRow("mm.dd.gggg, day first") << "mm.dd.gggg"
                                           << "15.07.1985";
    // Read as year, month, day, "02.03.2000" ends in 2000, which is no day.
    QTest::newRow("gggg.mm.dd, day first") << "gggg.mm.dd"
                                           << "02.03.2000";
    // Read day first, "2000.03.02" begins with 2000, which is no day.
    QTest::newRow("dd.mm.gggg, year first") << "dd.mm.gggg"
                                            << "2000.03.02";
}

void ChosenDateFormatTest::birthDateInAnotherFormatRefused()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    chooseDateFormat(format);
    ScriptedMessages messages;
    birthDate()->setFocus();
    birthDate()->selectAll();
    TestSupport::typeText(birthDate(), typed);
    save();
    // The refusal quotes exactly the text typed, so the expected message is built from it.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("\"%1\" nav pareizs datums.").arg(typed)});
    // Nothing is lost: the text stays to be mended, the file keeps its date.
    QCOMPARE(birthDate()->text(), typed);
    // The record stays in edit state, so the user can correct the text and save again.
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QCOMPARE(storedBirthDate(), QStringLiteral("1985-07-15"));
}

ORDIVALE_TEST(ChosenDateFormatTest)
#include "tst_chosendateformat.moc"
