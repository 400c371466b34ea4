#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/DBNavigator.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/OtherWorkstation.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using TestSupport::OtherWorkstation;
using TestSupport::ScriptedMessages;

// Two workstations of one practice on one database file: the main window
// here, the other workstation a process of its own that deletes a patient
// or holds the database's lock.
class TwoWorkstationsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newRecordOfADeletedPatientIsRefused_data();
    void newRecordOfADeletedPatientIsRefused();
    void editingADeletedPatientTellsTheUser();
    void savingAPatientDeletedWhileTypedTellsTheUser();
    void refreshFindingTheCurrentPatientGoneTellsTheUser_data();
    void refreshFindingTheCurrentPatientGoneTellsTheUser();
    void idleWorkstationUnderAnotherLockShowsNothing();
    void ownSaveWaitsForTheLockShowingTheWaitCursor();
    void ownSaveGivesUpAfterTheLoginTimeOut();
    void keysTypedUnderAnotherLockStayInTheEdit_data();
    void keysTypedUnderAnotherLockStayInTheEdit();
    void hotKeysTypedUnderAnotherLockDoNotWait_data();
    void hotKeysTypedUnderAnotherLockDoNotWait();
    void hotKeyDefinedAtTheOtherWorkstationWorks();
    void reloadAfterAConflictShowsThePagesRows_data();
    void reloadAfterAConflictShowsThePagesRows();
    void reloadAfterABusySaveKeepsWhatWasTyped_data();
    void reloadAfterABusySaveKeepsWhatWasTyped();
    void keptEditOfARowChangedElsewhereIsStillRefused();

private:
    // Logs in over Apse and Bērziņa, on Bērziņa.
    TfmMain* logInOnBerzina();
    // The other workstation deletes Bērziņa with everything of hers.
    void deleteBerzinaElsewhere();
    int countOf(const QString& table, int pacid);
    void clickNavigator(TDBNavigator::Button button);
    void typeIntoPage(const char* editor, const QString& text);
    // Logs in on Bērziņa and opens the page; its editor of that name, or
    // none when that fails.
    QWidget* openEditorOfBerzina(int page, const QString& editor);
    // The text an editor of the pages shows.
    static QString editorText(QWidget* editor);
    // Types the capitals with Shift held and then the hot key, each as its
    // real key event; the milliseconds it took.
    static qint64 typeCapitalsAndHotKey(QWidget* editor, const QString& capitals, Qt::Key hotKey);
    void defineHotKeyElsewhere(const QString& key, const QString& text);

    std::unique_ptr<PracticeWindow> m_practice;
    int m_berzina = 0;
};

namespace {
const QString PatientDeletedSave = QStringLiteral("Ierakstu nevar saglabāt: pacientu ir izdzēsis cits lietotājs.");
const QString PatientDeleted = QStringLiteral("Pacientu ir izdzēsis cits lietotājs.");

// What the window showed when a message came up.
struct AtMessage {
    QString text;
    QString surname;
    int page = -1;
};

// Answers every message with its first button and notes what the window
// showed at that moment.
class WatchedMessages {
public:
    explicit WatchedMessages(QList<QMessageBox::StandardButton> answers = {})
        : m_answers(std::move(answers))
    {
        AppMessageBox::setResponder([this](const AppMessageBox::Shown& shown) {
            AtMessage at;
            at.text = shown.text;
            if (DM1->setPatient->Active() && !DM1->setPatient->IsEmpty())
                at.surname = DM1->setPatient->FieldByName(QStringLiteral("Last"))->AsString();
            at.page = fmMain->ActivePageTag();
            seen.append(at);
            if (!m_answers.isEmpty())
                return m_answers.takeFirst();
            return shown.buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
        });
    }
    ~WatchedMessages() { AppMessageBox::setResponder({}); }
    QList<AtMessage> seen;

private:
    QList<QMessageBox::StandardButton> m_answers;
};
} // namespace

void TwoWorkstationsTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_practice->addPatient(QStringLiteral("Apse"), QStringLiteral("Inese"));
    m_berzina = m_practice->addPatient(QStringLiteral("Bērziņa"), QStringLiteral("Anna"));
}

void TwoWorkstationsTest::cleanup()
{
    m_practice.reset();
}

TfmMain* TwoWorkstationsTest::logInOnBerzina()
{
    TfmMain* window = m_practice->logIn();
    TestSupport::setUserSetting("", "IsInNetwork", true);
    if (!DM1->setPatient->Locate(QStringLiteral("Pacid"), m_berzina))
        return nullptr;
    return window;
}

void TwoWorkstationsTest::deleteBerzinaElsewhere()
{
    QStringList statements;
    for (const char* table : {"checkup", "surgery", "accounting", "vaccination", "history", "patient"})
        statements.append(QStringLiteral("DELETE FROM %1 WHERE Pacid = %2").arg(QLatin1String(table)).arg(m_berzina));
    QVERIFY(OtherWorkstation::execute(m_practice->databasePath(), statements.join(u';')));
}

int TwoWorkstationsTest::countOf(const QString& table, int pacid)
{
    return m_practice->storedValue(QStringLiteral("SELECT count(*) FROM %1 WHERE Pacid = ?").arg(table), pacid).toInt();
}

void TwoWorkstationsTest::clickNavigator(TDBNavigator::Button button)
{
    QTest::mouseClick(Named<TDBNavigator>(m_practice->window(), "DBNavigator1")->ButtonWidget(button), Qt::LeftButton);
}

void TwoWorkstationsTest::typeIntoPage(const char* editor, const QString& text)
{
    auto* field = m_practice->window()->findChild<QWidget*>(QLatin1String(editor));
    QVERIFY(field);
    TestSupport::typeInto(field, text);
}

QWidget* TwoWorkstationsTest::openEditorOfBerzina(int page, const QString& editor)
{
    TfmMain* window = logInOnBerzina();
    if (!window)
        return nullptr;
    QTest::mouseClick(window->PageButton(page), Qt::LeftButton);
    if (window->ActivePageTag() != page)
        return nullptr;
    return window->findChild<QWidget*>(editor);
}

QString TwoWorkstationsTest::editorText(QWidget* editor)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    return qobject_cast<QLineEdit*>(editor)->text();
}

qint64 TwoWorkstationsTest::typeCapitalsAndHotKey(QWidget* editor, const QString& capitals, Qt::Key hotKey)
{
    editor->setFocus(Qt::MouseFocusReason);
    QElapsedTimer clock;
    clock.start();
    // As the window system gives them: the capital's key, its text, Shift.
    for (const QChar letter : capitals)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key(letter.unicode()), QString(letter), Qt::ShiftModifier);
    QTest::keyClick(editor, hotKey, Qt::ControlModifier);
    return clock.elapsed();
}

void TwoWorkstationsTest::defineHotKeyElsewhere(const QString& key, const QString& text)
{
    QVERIFY(OtherWorkstation::execute(m_practice->databasePath(),
        QStringLiteral("INSERT INTO hotkey (\"Key\", Des) VALUES ('%1', '%2')").arg(key, text)));
}

void TwoWorkstationsTest::newRecordOfADeletedPatientIsRefused_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("editor");
    QTest::newRow("check-up") << CheckupPageTag << "checkup"
                              << "DBMemo2";
    QTest::newRow("manipulation") << SurgeryPageTag << "surgery"
                                  << "DBLUCombo2";
    QTest::newRow("payment") << AccountingPageTag << "accounting"
                             << "cbService";
    QTest::newRow("vaccination") << VaccinationPageTag << "vaccination"
                                 << "DBLUCombo7";
}

void TwoWorkstationsTest::newRecordOfADeletedPatientIsRefused()
{
    QFETCH(int, page);
    QFETCH(QString, table);
    QFETCH(QString, editor);
    TfmMain* window = logInOnBerzina();
    QVERIFY(window);
    QTest::mouseClick(window->PageButton(page), Qt::LeftButton);
    QCOMPARE(window->ActivePageTag(), page);
    clickNavigator(TDBNavigator::nbInsert);
    QCOMPARE(window->NavigatorSource()->DataSet()->State(), dsInsert);
    typeIntoPage(qPrintable(editor), QStringLiteral("Galvassāpes"));

    deleteBerzinaElsewhere();
    WatchedMessages messages;
    clickNavigator(TDBNavigator::nbPost);

    // Nothing is stored under the deleted patient's key, and the user is
    // told while the page still shows her.
    QCOMPARE(countOf(table, m_berzina), 0);
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 0);
    QCOMPARE(messages.seen.size(), 1);
    QCOMPARE(messages.seen[0].text, PatientDeletedSave);
    QCOMPARE(messages.seen[0].surname, QStringLiteral("Bērziņa"));
    QCOMPARE(messages.seen[0].page, page);
    // Then the list is read again and the patient page shows it: no page
    // goes on with another patient's records in her place.
    QCOMPARE(m_practice->listedSurnames(), QStringList{QStringLiteral("Apse")});
    QCOMPARE(window->ActivePageTag(), PatientsPageTag);
    QCOMPARE(DM1->KnownPatientCount, 1);
    for (TOEDataSet* set : DM1->DataSets())
        QVERIFY2(set->State() != dsInsert && set->State() != dsEdit, qPrintable(set->objectName()));
}

void TwoWorkstationsTest::editingADeletedPatientTellsTheUser()
{
    TfmMain* window = logInOnBerzina();
    QVERIFY(window);
    deleteBerzinaElsewhere();
    WatchedMessages messages;
    // The first key starts the edit (the message then takes the keys).
    typeIntoPage("DBEdit6", QStringLiteral("R"));

    QCOMPARE(messages.seen.size(), 1);
    QCOMPARE(messages.seen[0].text, PatientDeleted);
    QCOMPARE(messages.seen[0].surname, QStringLiteral("Bērziņa"));
    QCOMPARE(m_practice->listedSurnames(), QStringList{QStringLiteral("Apse")});
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT count(*) FROM patient WHERE Address IS NOT NULL")).toInt(),
        0);
}

void TwoWorkstationsTest::savingAPatientDeletedWhileTypedTellsTheUser()
{
    TfmMain* window = logInOnBerzina();
    QVERIFY(window);
    WatchedMessages messages;
    typeIntoPage("DBEdit6", QStringLiteral("Rīga"));
    QVERIFY(messages.seen.isEmpty());
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("DBEdit6"))->text(), QStringLiteral("Rīga"));

    deleteBerzinaElsewhere();
    clickNavigator(TDBNavigator::nbPost);

    QCOMPARE(messages.seen.size(), 1);
    QCOMPARE(messages.seen[0].text, PatientDeletedSave);
    QCOMPARE(messages.seen[0].surname, QStringLiteral("Bērziņa"));
    QCOMPARE(m_practice->listedSurnames(), QStringList{QStringLiteral("Apse")});
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    // The address typed for her has gone to nobody.
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT count(*) FROM patient WHERE Address IS NOT NULL")).toInt(),
        0);
}

void TwoWorkstationsTest::refreshFindingTheCurrentPatientGoneTellsTheUser_data()
{
    QTest::addColumn<bool>("countTimer");
    QTest::newRow("2000 ms count check") << true;
    QTest::newRow("10000 ms row refresh") << false;
}

void TwoWorkstationsTest::refreshFindingTheCurrentPatientGoneTellsTheUser()
{
    QFETCH(bool, countTimer);
    TfmMain* window = logInOnBerzina();
    QVERIFY(window);
    deleteBerzinaElsewhere();
    WatchedMessages messages;
    if (countTimer)
        window->timRefresh1Timer();
    else
        window->timRefresh2Timer();

    // Told before the list moves off her; then the list holds what is there.
    QCOMPARE(messages.seen.size(), 1);
    QCOMPARE(messages.seen[0].text, PatientDeleted);
    QCOMPARE(messages.seen[0].surname, QStringLiteral("Bērziņa"));
    QCOMPARE(m_practice->listedSurnames(), QStringList{QStringLiteral("Apse")});
    QCOMPARE(window->ActivePageTag(), PatientsPageTag);
    QVERIFY(Named<QTimer>(window, "timRefresh1")->isActive());
    QVERIFY(Named<QTimer>(window, "timRefresh2")->isActive());
}

void TwoWorkstationsTest::idleWorkstationUnderAnotherLockShowsNothing()
{
    TfmMain* window = logInOnBerzina();
    QVERIFY(window);
    const int newcomer = m_practice->addPatient(QStringLiteral("Ciema"), QStringLiteral("Līga"));
    OtherWorkstation other;
    QVERIFY(other.holdLock(m_practice->databasePath()));

    WatchedMessages messages;
    for (int tick = 0; tick < 2; ++tick) {
        QElapsedTimer clock;
        clock.start();
        window->timRefresh1Timer();
        window->timRefresh2Timer();
        // Both reads wait well under a second, then give up silently.
        QVERIFY2(clock.elapsed() < 900, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(messages.seen.isEmpty());
        QVERIFY(Named<QTimer>(window, "timRefresh1")->isActive());
        QVERIFY(Named<QTimer>(window, "timRefresh2")->isActive());
        QVERIFY(DM1->setPatient->Active());
        QCOMPARE(m_practice->currentSurname(), QStringLiteral("Bērziņa"));
    }
    // The grid paints what it holds without waiting.
    QElapsedTimer paint;
    paint.start();
    window->repaint();
    QVERIFY(paint.elapsed() < 900);

    // Once the lock is given back, the next tick shows the new patient.
    other.releaseLock();
    window->timRefresh1Timer();
    QVERIFY(messages.seen.isEmpty());
    QVERIFY(DM1->setPatient->Locate(QStringLiteral("Pacid"), newcomer));
    QCOMPARE(DM1->KnownPatientCount, 3);
}

void TwoWorkstationsTest::ownSaveWaitsForTheLockShowingTheWaitCursor()
{
    TfmMain* window = logInOnBerzina();
    QVERIFY(window);
    QTest::mouseClick(window->PageButton(CheckupPageTag), Qt::LeftButton);
    clickNavigator(TDBNavigator::nbInsert);
    typeIntoPage("DBMemo2", QStringLiteral("Galvassāpes"));

    // What the window does while the save waits: it paints, under the wait
    // cursor.
    struct PaintProbe : QObject {
        int painted = 0;
        int paintedWaiting = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                ++painted;
                const QCursor* cursor = QGuiApplication::overrideCursor();
                if (cursor && cursor->shape() == Qt::WaitCursor)
                    ++paintedWaiting;
            }
            return false;
        }
    } probe;
    window->installEventFilter(&probe);

    OtherWorkstation other;
    QVERIFY(other.holdLock(m_practice->databasePath(), 1500));
    WatchedMessages messages;
    window->update();
    QElapsedTimer clock;
    clock.start();
    clickNavigator(TDBNavigator::nbPost);
    const qint64 waited = clock.elapsed();
    window->removeEventFilter(&probe);

    // The save waited for the other workstation and then went in.
    QVERIFY2(waited >= 800, qPrintable(QString::number(waited)));
    QVERIFY(messages.seen.isEmpty());
    QCOMPARE(countOf(QStringLiteral("checkup"), m_berzina), 1);
    QVERIFY(probe.paintedWaiting > 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TwoWorkstationsTest::ownSaveGivesUpAfterTheLoginTimeOut()
{
    TfmMain* window = logInOnBerzina();
    QVERIFY(window);
    QTest::mouseClick(window->PageButton(CheckupPageTag), Qt::LeftButton);
    clickNavigator(TDBNavigator::nbInsert);
    typeIntoPage("DBMemo2", QStringLiteral("Galvassāpes"));
    // The program waits 20 seconds; the test does not wait that long.
    DM1->Hdbc1->LoginTimeOut = 1;

    OtherWorkstation other;
    QVERIFY(other.holdLock(m_practice->databasePath()));
    WatchedMessages messages({QMessageBox::No});
    QElapsedTimer clock;
    clock.start();
    clickNavigator(TDBNavigator::nbPost);
    const qint64 waited = clock.elapsed();
    other.releaseLock();

    QVERIFY2(waited >= 1000, qPrintable(QString::number(waited)));
    QCOMPARE(messages.seen.size(), 1);
    QVERIFY2(messages.seen[0].text.startsWith(QStringLiteral("Datubāzes kļūda: \"")),
        qPrintable(messages.seen[0].text));
    QVERIFY(messages.seen[0].text.endsWith(QStringLiteral("Vai vēlaties pārlādēt datus?")));
    QVERIFY(!QGuiApplication::overrideCursor());
    // The typed check-up is still there to be saved again.
    QCOMPARE(DM1->setCheckup->State(), dsInsert);
    clickNavigator(TDBNavigator::nbPost);
    QCOMPARE(countOf(QStringLiteral("checkup"), m_berzina), 1);
}

void TwoWorkstationsTest::keysTypedUnderAnotherLockStayInTheEdit_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("patient's city") << PatientsPageTag << "DBEditCity"
                                    << "patient"
                                    << "City";
    QTest::newRow("check-up text") << CheckupPageTag << "DBMemo2"
                                   << "checkup"
                                   << "Checkup";
}

void TwoWorkstationsTest::keysTypedUnderAnotherLockStayInTheEdit()
{
    QFETCH(int, page);
    QFETCH(QString, editor);
    QFETCH(QString, table);
    QFETCH(QString, column);
    m_practice->addRecord(QStringLiteral("checkup"), m_berzina);
    QWidget* field = openEditorOfBerzina(page, editor);
    QVERIFY(field);
    TOEDataSet* edited = m_practice->window()->NavigatorSource()->DataSet();
    const auto shown = [field] { return editorText(field); };
    DM1->Hdbc1->LoginTimeOut = 1;
    OtherWorkstation other;
    QVERIFY(other.holdLock(m_practice->databasePath()));
    WatchedMessages messages({QMessageBox::No});

    // Every key goes into the field at once; none waits for the lock.
    QElapsedTimer clock;
    clock.start();
    TestSupport::typeInto(field, QStringLiteral("Jelgava"));
    QVERIFY2(clock.elapsed() < 900, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(messages.seen.isEmpty());
    QCOMPARE(shown(), QStringLiteral("Jelgava"));
    QCOMPARE(edited->State(), dsEdit);

    // The save waits as every save does, then tells; the edit stays whole.
    clock.restart();
    clickNavigator(TDBNavigator::nbPost);
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(messages.seen.size(), 1);
    QVERIFY2(messages.seen[0].text.startsWith(QStringLiteral("Datubāzes kļūda: \"")),
        qPrintable(messages.seen[0].text));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(edited->State(), dsEdit);
    QCOMPARE(shown(), QStringLiteral("Jelgava"));

    // Once the lock is gone the same edit goes in, every letter of it.
    other.releaseLock();
    clickNavigator(TDBNavigator::nbPost);
    QCOMPARE(messages.seen.size(), 1);
    QCOMPARE(edited->State(), dsBrowse);
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT %1 FROM %2 WHERE Pacid = ?").arg(column, table), m_berzina),
        QStringLiteral("Jelgava"));
    QCOMPARE(shown(), QStringLiteral("Jelgava"));
}

void TwoWorkstationsTest::hotKeysTypedUnderAnotherLockDoNotWait_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("editor");
    QTest::newRow("patient's city") << PatientsPageTag << "DBEditCity";
    QTest::newRow("check-up text") << CheckupPageTag << "DBMemo2";
}

// Capitals and Ctrl keys are looked up as hot keys: while the other
// workstation holds the database's lock they go in at once all the same,
// and the doctor's hot key still gives its text.
void TwoWorkstationsTest::hotKeysTypedUnderAnotherLockDoNotWait()
{
    QFETCH(int, page);
    QFETCH(QString, editor);
    m_practice->addRecord(QStringLiteral("checkup"), m_berzina);
    m_practice->execute(QStringLiteral("INSERT INTO hotkey (\"Key\", Des) VALUES ('Ctrl+D', ' diagnoze')"));
    QWidget* field = openEditorOfBerzina(page, editor);
    QVERIFY(field);
    // A look-up that waits would wait this long a key.
    DM1->Hdbc1->LoginTimeOut = 1;
    OtherWorkstation other;
    QVERIFY(other.holdLock(m_practice->databasePath()));
    WatchedMessages messages;

    const qint64 took = typeCapitalsAndHotKey(field, QStringLiteral("ABCDEFGH"), Qt::Key_D);
    QVERIFY2(took < 500, qPrintable(QString::number(took)));
    QVERIFY(messages.seen.isEmpty());
    QCOMPARE(editorText(field), QStringLiteral("ABCDEFGH diagnoze"));
    QVERIFY(!QGuiApplication::overrideCursor());
    other.releaseLock();
    clickNavigator(TDBNavigator::nbPost);
    QVERIFY(messages.seen.isEmpty());
}

// A hot key the doctor adds at the other workstation works here at once
// while nobody holds the lock, and under the other workstation's lock
// after the next page switch.
void TwoWorkstationsTest::hotKeyDefinedAtTheOtherWorkstationWorks()
{
    m_practice->addRecord(QStringLiteral("checkup"), m_berzina);
    TfmMain* window = logInOnBerzina();
    QVERIFY(window);
    QTest::mouseClick(window->PageButton(CheckupPageTag), Qt::LeftButton);
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo2"));
    QVERIFY(memo);
    defineHotKeyElsewhere(QStringLiteral("Ctrl+K"), QStringLiteral(" kakls"));
    typeCapitalsAndHotKey(memo, QStringLiteral("A"), Qt::Key_K);
    QCOMPARE(memo->toPlainText(), QStringLiteral("A kakls"));
    Named<QAction>(window, "actDBPost")->trigger();

    defineHotKeyElsewhere(QStringLiteral("Ctrl+L"), QStringLiteral(" labi"));
    QTest::mouseClick(window->PageButton(SurgeryPageTag), Qt::LeftButton);
    QTest::mouseClick(window->PageButton(CheckupPageTag), Qt::LeftButton);
    QCOMPARE(window->ActivePageTag(), CheckupPageTag);
    DM1->Hdbc1->LoginTimeOut = 1;
    OtherWorkstation other;
    QVERIFY(other.holdLock(m_practice->databasePath()));
    WatchedMessages messages;
    memo->moveCursor(QTextCursor::End);
    const qint64 took = typeCapitalsAndHotKey(memo, QStringLiteral("B"), Qt::Key_L);
    QVERIFY2(took < 500, qPrintable(QString::number(took)));
    // Both the key read before and the one read at the switch.
    QTest::keyClick(memo, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QStringLiteral("A kaklsB labi kakls"));
    QVERIFY(messages.seen.isEmpty());
}

void TwoWorkstationsTest::reloadAfterAConflictShowsThePagesRows_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("button");
    QTest::newRow("check-up") << CheckupPageTag << "DBMemo2"
                              << "checkup"
                              << "Checkup"
                              << "Apskate (1)";
    QTest::newRow("manipulation") << SurgeryPageTag << "DBLUCombo2"
                                  << "surgery"
                                  << "Diagnosis"
                                  << "Manipulācija (1)";
}

// A row the other workstation changed while it was typed here: the save is
// refused, and "Jā" to reloading shows the patient's rows again as they
// are now, on the same page.
void TwoWorkstationsTest::reloadAfterAConflictShowsThePagesRows()
{
    QFETCH(int, page);
    QFETCH(QString, editor);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, button);
    m_practice->addRecord(table, m_berzina);
    QWidget* field = openEditorOfBerzina(page, editor);
    QVERIFY(field);
    TfmMain* window = m_practice->window();
    TOEDataSet* edited = window->NavigatorSource()->DataSet();
    TestSupport::typeInto(field, QStringLiteral("Galvassāpes"));
    QCOMPARE(edited->State(), dsEdit);
    QVERIFY(OtherWorkstation::execute(m_practice->databasePath(),
        QStringLiteral("UPDATE %1 SET %2 = 'Migrēna' WHERE Pacid = %3").arg(table, column).arg(m_berzina)));

    WatchedMessages messages({QMessageBox::Yes});
    clickNavigator(TDBNavigator::nbPost);

    QCOMPARE(messages.seen.size(), 1);
    QVERIFY2(messages.seen[0].text.startsWith(QStringLiteral("Datubāzes kļūda: \"")),
        qPrintable(messages.seen[0].text));
    QVERIFY(messages.seen[0].text.endsWith(QStringLiteral("Vai vēlaties pārlādēt datus?")));
    QCOMPARE(m_practice->currentSurname(), QStringLiteral("Bērziņa"));
    QCOMPARE(window->ActivePageTag(), page);
    // The page shows the row as the other workstation left it, as its
    // button counts it; nothing typed here went in.
    QCOMPARE(window->PageButton(page)->text(), button);
    QVERIFY(edited->Active());
    QCOMPARE(edited->State(), dsBrowse);
    QCOMPARE(window->Grid(page)->model()->rowCount(), 1);
    QCOMPARE(window->RecordCountShown(), QStringLiteral("1 ieraksts"));
    QVERIFY(field->isEnabled());
    QCOMPARE(editorText(field), QStringLiteral("Migrēna"));
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT %1 FROM %2 WHERE Pacid = ?").arg(column, table), m_berzina),
        QStringLiteral("Migrēna"));
}

void TwoWorkstationsTest::reloadAfterABusySaveKeepsWhatWasTyped_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // A command of the page that needs a row; none on the patient page.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("newRecord");
    // How many times "Jā" meets the lock still held before it goes.
    QTest::addColumn<int>("reloadsUnderTheLock");
    // A payment's charge typed too: the page's totals follow it.
    QTest::addColumn<QString>("charge");
    const struct {
        const char* name;
        int page;
        const char* editor;
        const char* table;
        const char* column;
        const char* command;
        bool newRecord;
        int reloadsUnderTheLock;
        const char* charge = "";
    } rows[] = {
        {"check-up, changed", CheckupPageTag, "DBMemo2", "checkup", "Checkup", "btKonsSleedz", false, 0},
        {"check-up, the patient's first", CheckupPageTag, "DBMemo2", "checkup", "Checkup", "btKonsSleedz", true, 0},
        {"check-up, changed, reload refused once", CheckupPageTag, "DBMemo2", "checkup", "Checkup", "btKonsSleedz",
            false, 1},
        {"check-up, new, reload refused once", CheckupPageTag, "DBMemo2", "checkup", "Checkup", "btKonsSleedz", true,
            1},
        {"manipulation, the patient's first", SurgeryPageTag, "DBLUCombo2", "surgery", "Diagnosis", "btImplants", true,
            0},
        {"patient's city", PatientsPageTag, "DBEditCity", "patient", "City", "", false, 0},
        {"payment, new", AccountingPageTag, "cbService", "accounting", "Service", "", true, 0, "12"},
        {"payment, changed", AccountingPageTag, "cbService", "accounting", "Service", "", false, 0, "7"},
    };
    for (const auto& r : rows) {
        QTest::newRow(r.name) << r.page << r.editor << r.table << r.column << r.command << r.newRecord
                              << r.reloadsUnderTheLock << r.charge;
    }
}

// The other workstation holds the database's lock longer than a save here
// waits: "Jā" to reloading reads everything again, and the row being typed
// still holds what was typed, saved by the next "&Saglabāt".
void TwoWorkstationsTest::reloadAfterABusySaveKeepsWhatWasTyped()
{
    QFETCH(int, page);
    QFETCH(QString, editor);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, command);
    QFETCH(bool, newRecord);
    QFETCH(int, reloadsUnderTheLock);
    QFETCH(QString, charge);
    if (!newRecord && table != QStringLiteral("patient"))
        m_practice->addRecord(table, m_berzina);
    QWidget* field = openEditorOfBerzina(page, editor);
    QVERIFY(field);
    TfmMain* window = m_practice->window();
    TOEDataSet* edited = window->NavigatorSource()->DataSet();
    if (newRecord)
        clickNavigator(TDBNavigator::nbInsert);
    TestSupport::typeInto(field, QStringLiteral("Galvassāpes"));
    if (!charge.isEmpty())
        TestSupport::typeInto(window->findChild<QWidget*>(QStringLiteral("DBEditCharge")), charge);
    const TDataSetState editing = newRecord ? dsInsert : dsEdit;
    QCOMPARE(edited->State(), editing);
    const QString stored = QStringLiteral("SELECT %1 FROM %2 WHERE Pacid = ?").arg(column, table);
    const auto totals = [window] {
        QStringList shown;
        for (const char* label : {"lbChargeS", "lbPaidS", "lbBalanceS"}) {
            if (auto* total = window->findChild<QLabel*>(QLatin1String(label)))
                shown.append(total->text());
        }
        return shown;
    };
    QStringList typedTotals;

    // The program waits 20 seconds; the test does not wait that long.
    DM1->Hdbc1->LoginTimeOut = 1;
    OtherWorkstation other;
    QVERIFY(other.holdLock(m_practice->databasePath()));
    QList<QMessageBox::StandardButton> answers;
    for (int reload = 0; reload <= reloadsUnderTheLock; ++reload)
        answers.append(QMessageBox::Yes);
    ScriptedMessages messages(answers);
    // The other workstation lets go while the last question waits.
    messages.whileShown([&](int index) {
        // What the page showed for the typed row as the save failed.
        if (index == 0)
            typedTotals = totals();
        if (index == reloadsUnderTheLock)
            other.releaseLock();
    });
    Named<QAction>(window, "actDBPost")->trigger();

    QCOMPARE(messages.shown().size(), reloadsUnderTheLock + 1);
    for (const QString& text : messages.texts()) {
        QVERIFY2(text.startsWith(QStringLiteral("Datubāzes kļūda: \"Datubāze ir aizņemta vai bloķēta")),
            qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("Vai vēlaties pārlādēt datus?")));
    }
    // Read again, on the same patient and page, with the row still typed.
    QCOMPARE(m_practice->currentSurname(), QStringLiteral("Bērziņa"));
    QCOMPARE(window->ActivePageTag(), page);
    QVERIFY(edited->Active());
    QCOMPARE(edited->State(), editing);
    QCOMPARE(editorText(field), QStringLiteral("Galvassāpes"));
    QVERIFY(field->isEnabled());
    if (!command.isEmpty())
        QVERIFY(window->findChild<QAbstractButton*>(command)->isEnabled());
    QVERIFY(Named<QAction>(window, "actDBPost")->isEnabled());
    QCOMPARE(totals(), typedTotals);
    // Nothing was saved unasked.
    QCOMPARE(m_practice->storedValue(stored, m_berzina), QString());

    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(messages.shown().size(), reloadsUnderTheLock + 1);
    QCOMPARE(edited->State(), dsBrowse);
    QCOMPARE(m_practice->storedValue(stored, m_berzina), QStringLiteral("Galvassāpes"));
    QCOMPARE(countOf(table, m_berzina), 1);
    QCOMPARE(editorText(field), QStringLiteral("Galvassāpes"));
    QCOMPARE(totals(), typedTotals);
    if (!charge.isEmpty())
        QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT Charge FROM accounting WHERE Pacid = ?"), m_berzina)
                     .toDouble(),
            charge.toDouble());
}

// The row typed here was changed at the other workstation while its lock
// kept the save out: after "Jā" the typed text is still there, but saving
// it over the other workstation's change is refused as for any row changed
// since it was read, and the next reload shows that change.
void TwoWorkstationsTest::keptEditOfARowChangedElsewhereIsStillRefused()
{
    m_practice->addRecord(QStringLiteral("checkup"), m_berzina);
    QWidget* field = openEditorOfBerzina(CheckupPageTag, QStringLiteral("DBMemo2"));
    QVERIFY(field);
    TestSupport::typeInto(field, QStringLiteral("Galvassāpes"));
    const QString stored = QStringLiteral("SELECT Checkup FROM checkup WHERE Pacid = ?");

    DM1->Hdbc1->LoginTimeOut = 1;
    OtherWorkstation other;
    QVERIFY(other.holdLock(m_practice->databasePath()));
    ScriptedMessages messages({QMessageBox::Yes});
    messages.whileShown([&](int index) {
        if (index > 0)
            return;
        other.releaseLock();
        QVERIFY(OtherWorkstation::execute(m_practice->databasePath(),
            QStringLiteral("UPDATE checkup SET Checkup = 'Migrēna' WHERE Pacid = %1").arg(m_berzina)));
    });
    Named<QAction>(m_practice->window(), "actDBPost")->trigger();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(DM1->setCheckup->State(), dsEdit);
    QCOMPARE(editorText(field), QStringLiteral("Galvassāpes"));

    messages.answerNext(QMessageBox::Yes);
    Named<QAction>(m_practice->window(), "actDBPost")->trigger();
    QCOMPARE(messages.shown().size(), 2);
    QVERIFY2(messages.texts()[1].contains(QStringLiteral("cits lietotājs to ir mainījis vai dzēsis")),
        qPrintable(messages.texts()[1]));
    QCOMPARE(m_practice->storedValue(stored, m_berzina), QStringLiteral("Migrēna"));
    QCOMPARE(DM1->setCheckup->State(), dsBrowse);
    QCOMPARE(editorText(field), QStringLiteral("Migrēna"));
}

ORDIVALE_TEST(TwoWorkstationsTest)
#include "tst_twoworkstations.moc"
