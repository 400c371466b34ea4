/*
 * Exercises the commands of the check-up, manipulation (surgery table) and laboratory pages in a
 * logged-in window. They cover classifier picks, code look-ups by name, the points sum of a
 * period, templates, the voice-note finder, the consultant's conclusion print and grid drawing.
 * init creates a practice with one patient who has a personal code, and installs a real classifier
 * dialog through the global fmDialogDiagTree. cleanup clears the print and input hooks, drops the
 * practice and only then unhooks and destroys the classifier. Dialogs are answered with WhenShown
 * and message boxes with ScriptedMessages or AppMessageBox's responder. Results are read back
 * through stored().
 */
#include "clinical/classifier/dialogDiagTree.h"
#include "core/common/InputQuery.h"
#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "mainwindow/commands/mainRecordCommands.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/media/dialogPickList.h"
#include "mainwindow/pages/RecordGridDelegate.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/ModalDialogs.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>

using TestSupport::ScriptedMessages;

// The small commands of the check-up, manipulation and laboratory pages as
// a doctor uses them: the real window, the real classifier dialog, the
// real period picker, the buttons clicked and the focus moved by the keys.
class RecordPageCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void codesFillTheSlotWithTheFocus_data();
    void codesFillTheSlotWithTheFocus();
    void codesPutADiagnosisIntoTheRow();
    void checkupCodesTakeDiagnosesOnly();
    void cancelledDialogsChangeNothing();
    void diagnosisCodeLookedUpOnLeaving_data();
    void diagnosisCodeLookedUpOnLeaving();
    void diagnosisCodeLookedUpBeforeSaving();
    void manipulationCodeAndPointsLookedUp_data();
    void manipulationCodeAndPointsLookedUp();
    void pointsSumOfAPeriod_data();
    void pointsSumOfAPeriod();
    void templatesFollowWhatIsLeft_data();
    void templatesFollowWhatIsLeft();
    void templateDeleteDefaultsToNo_data();
    void templateDeleteDefaultsToNo();
    void templateReadIntoTheText();
    void sameTemplateLoadedAgainOverAnEdit_data();
    void sameTemplateLoadedAgainOverAnEdit();
    void voiceNoteFinderShowsTheRecord_data();
    void voiceNoteFinderShowsTheRecord();
    void voiceNoteFinderWithoutNotes();
    void consultantsConclusionPrinted();
    void consultantsConclusionCancelledPrintsNothing();
    void listChoiceWhileBrowsingStartsAnEdit();
    void gridsShowMemosByTheirFirstLine();
    void gridsDrawTheVoiceNoteMark();

private:
    // Turns SearchForCode on after login, so every test starts with name look-ups enabled; a test
    // can switch it off afterwards.
    TfmMain* logIn();
    template <typename T>
    T* control(const char* name) const
    {
        return m_practice->control<T>(name);
    }
    QString stored(const QString& sql) { return m_practice->storedValue(sql, m_pacid); }
    // Inserts a manipulation with Sunr 1, "Vecā" as slot A's name and a..d as the points of slots
    // A to D. A pacid of 0 means the test's patient. It returns max(Suid) over the whole table.
    int addSurgery(const QString& date, int a, int b, int c, int d, int pacid = 0);
    // One check-up and one laboratory row of the patient, their texts empty.
    void addCheckupAndLaboratoryRows();
    // Scripts the next classifier dialog to pick either a diagnosis, or a procedure with its
    // points; points are ignored for a diagnosis.
    void pickInClassifier(bool diagnosis, const QString& name, const QString& code, const QString& points = QString());

    std::unique_ptr<PracticeWindow> m_practice;
    // The classifier dialog owned by the test; the page reaches it through the global set in init.
    std::unique_ptr<TfmDialogDiagTree> m_classifier;
    int m_pacid = 0;
};

void RecordPageCommandsTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_pacid = m_practice->addPatient(QStringLiteral("Bērziņa"), QStringLiteral("Anna"));
    m_practice->execute(QStringLiteral("UPDATE patient SET Socsec = '150385-12346' WHERE Pacid = ?"), {m_pacid});
    m_classifier = std::make_unique<TfmDialogDiagTree>(*DM1->HdbcDati);
    // The page commands open the classifier through this global, so it has to point at the live
    // dialog before any button is clicked.
    fmDialogDiagTree = m_classifier.get();
}

void RecordPageCommandsTest::cleanup()
{
    ReportOutput::setPrintDialogStep({});
    SetInputQueryResponder({});
    m_practice.reset();
    // The global is cleared before the dialog it points to is destroyed, so it never points at a
    // freed object.
    fmDialogDiagTree = nullptr;
    m_classifier.reset();
}

TfmMain* RecordPageCommandsTest::logIn()
{
    TfmMain* window = m_practice->logIn();
    TestSupport::setUserSetting("", "SearchForCode", true);
    m_practice->activate();
    return window;
}

int RecordPageCommandsTest::addSurgery(const QString& date, int a, int b, int c, int d, int pacid)
{
    m_practice->execute(QStringLiteral("INSERT INTO surgery (Pacid, Sunr, Dat, Sua, Punktia, Punktib, Punktic, Punktid)"
                                       " VALUES (?, 1, ?, 'Vecā', ?, ?, ?, ?)"),
        {pacid ? pacid : m_pacid, date, a, b, c, d});
    return m_practice->storedValue(QStringLiteral("SELECT max(Suid) FROM surgery")).toInt();
}

void RecordPageCommandsTest::addCheckupAndLaboratoryRows()
{
    m_practice->execute(QStringLiteral(
                            "INSERT INTO checkup (Pacid, Checknr, Dat) VALUES (?, 1, '2026-11-02 00:00:00')"),
        {m_pacid});
    m_practice->execute(
        QStringLiteral(
            "INSERT INTO laboratory (Pacid, Labnr, Dat, Analize) VALUES (?, 1, '2026-11-02 00:00:00', 'Glikoze')"),
        {m_pacid});
}

void RecordPageCommandsTest::pickInClassifier(bool diagnosis, const QString& name, const QString& code,
    const QString& points)
{
    WhenShown<TfmDialogDiagTree>([=](TfmDialogDiagTree* dialog) {
        if (diagnosis)
            dialog->PickDiagnosis(name, code);
        else
            dialog->PickProcedure(name, code, points);
    });
}

void RecordPageCommandsTest::codesFillTheSlotWithTheFocus_data()
{
    QTest::addColumn<QString>("focused");
    // Focus on a slot's name, code or points field puts the pick into that slot. Focus on the
    // diagnosis or complications fields falls back to slot A.
    QTest::addColumn<int>("slot"); // 0 = A
    QTest::newRow("points of slot C") << "DBEditPunktic" << 2;
    QTest::newRow("name of slot B") << "DBLUCombo4" << 1;
    QTest::newRow("code of slot D") << "DBEditSudcode" << 3;
    QTest::newRow("points of slot A") << "DBEditPunktia" << 0;
    QTest::newRow("the diagnosis: slot A") << "DBLUCombo2" << 0;
    QTest::newRow("the complications: slot A") << "DBEditComplications" << 0;
}

void RecordPageCommandsTest::codesFillTheSlotWithTheFocus()
{
    QFETCH(QString, focused);
    QFETCH(int, slot);
    addSurgery(QStringLiteral("2026-11-02 00:00:00"), 1, 0, 0, 0);
    TfmMain* window = logIn();
    m_practice->openPage(SurgeryPageTag);
    // Focus is set before the click, since which slot gets the pick depends on it.
    control<QWidget>(qPrintable(focused))->setFocus(Qt::TabFocusReason);
    pickInClassifier(false, QStringLiteral("Šuvju noņemšana"), QStringLiteral("02012"), QStringLiteral("8"));
    QTest::mouseClick(control<QAbstractButton>("sbDiagKatalogs1"), Qt::LeftButton);
    QCOMPARE(DM1->setSurgery->State(), dsEdit);
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(DM1->setSurgery->State(), dsBrowse);

    // Each slot's name, code and points come from Su<x>, Su<x>code and Punkti<x>. For example, s =
    // 2 reads Suc, Succode and Punktic, with a NULL shown as an empty string.
    const QString letters = QStringLiteral("abcd");
    for (int s = 0; s < 4; ++s) {
        const QChar x = letters[s];
        const QString row = stored(
            QStringLiteral("SELECT coalesce(Su%1, '') || '|' || coalesce(Su%1code, '') || '|' || coalesce(Punkti%1, '')"
                           " FROM surgery WHERE Pacid = ?")
                .arg(x));
        // The chosen slot holds the pick with its 8 points. Slot A otherwise keeps "Vecā" with no
        // code and 1 point, and the other slots keep no name and 0 points.
        if (s == slot)
            QCOMPARE(row, QString("Šuvju noņemšana|02012|8"));
        else if (s == 0)
            QCOMPARE(row, QString("Vecā||1")); // slot A as it was
        else
            QCOMPARE(row, QString("||0"));
    }
}

void RecordPageCommandsTest::codesPutADiagnosisIntoTheRow()
{
    addSurgery(QStringLiteral("2026-11-02 00:00:00"), 1, 0, 0, 0);
    TfmMain* window = logIn();
    m_practice->openPage(SurgeryPageTag);
    control<QWidget>("DBEditPunktic")->setFocus(Qt::TabFocusReason);
    pickInClassifier(true, QStringLiteral("Esenciāla (primāra) hipertensija"), QStringLiteral("I10"));
    QTest::mouseClick(control<QAbstractButton>("sbDiagKatalogs1"), Qt::LeftButton);
    Named<QAction>(window, "actDBPost")->trigger();
    // A diagnosis goes into the row's Diagnosis and Diagcode even though slot C's points had the
    // focus. Slot C stays empty.
    QCOMPARE(stored("SELECT Diagnosis || '|' || Diagcode || '|' || coalesce(Suc, '') FROM surgery WHERE Pacid = ?"),
        QString("Esenciāla (primāra) hipertensija|I10|"));
    QCOMPARE(control<QLineEdit>("DBEditSuDiagcode")->text(), QString("I10"));
}

void RecordPageCommandsTest::checkupCodesTakeDiagnosesOnly()
{
    TfmMain* window = logIn();
    m_practice->openPage(CheckupPageTag);
    // A procedure is no diagnosis of a check-up: nothing starts.
    pickInClassifier(false, QStringLiteral("Šuvju noņemšana"), QStringLiteral("02012"), QStringLiteral("8"));
    QTest::mouseClick(control<QAbstractButton>("sbDiagKatalogs"), Qt::LeftButton);
    // The procedure pick leaves the check-up set in browse and still empty.
    QCOMPARE(DM1->setCheckup->State(), dsBrowse);
    QVERIFY(DM1->setCheckup->IsEmpty());
    // A diagnosis on a page without check-ups starts one.
    pickInClassifier(true, QStringLiteral("Esenciāla (primāra) hipertensija"), QStringLiteral("I10"));
    QTest::mouseClick(control<QAbstractButton>("sbDiagKatalogs"), Qt::LeftButton);
    // With no check-up rows the diagnosis pick inserts a new one and puts the name into the
    // diagnosis list.
    QCOMPARE(DM1->setCheckup->State(), dsInsert);
    QCOMPARE(control<QComboBox>("DBLUCombo1")->currentText(), QString("Esenciāla (primāra) hipertensija"));
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(stored("SELECT Diagnosis || '|' || Diagcode FROM checkup WHERE Pacid = ?"),
        QString("Esenciāla (primāra) hipertensija|I10"));
}

void RecordPageCommandsTest::cancelledDialogsChangeNothing()
{
    addSurgery(QStringLiteral("2026-11-02 00:00:00"), 1, 0, 0, 0);
    logIn();
    m_practice->openPage(SurgeryPageTag);
    // The classifier closed with Esc after a pick earlier in the day.
    m_classifier->PickProcedure(QStringLiteral("Šuvju noņemšana"), QStringLiteral("02011"), QStringLiteral("8"));
    WhenShown<TfmDialogDiagTree>([](TfmDialogDiagTree* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QTest::mouseClick(control<QAbstractButton>("sbDiagKatalogs1"), Qt::LeftButton);
    QCOMPARE(DM1->setSurgery->State(), dsBrowse);
    // The period picker cancelled: no sum.
    WhenShown<TfmDateFromTo>([](TfmDateFromTo* picker) { QTest::mouseClick(picker->Button2, Qt::LeftButton); });
    ScriptedMessages messages;
    QTest::mouseClick(control<QAbstractButton>("btPunkti"), Qt::LeftButton);
    // A cancelled picker shows no message at all, not even a zero sum.
    QCOMPARE(messages.texts(), QStringList());
    // Slot A still holds "Vecā" with no code, so the stale pick was not applied.
    QCOMPARE(stored("SELECT Sua || '|' || coalesce(Suacode, '') FROM surgery WHERE Pacid = ?"), QString("Vecā|"));
}

void RecordPageCommandsTest::diagnosisCodeLookedUpOnLeaving_data()
{
    // Each row types a name into the check-up's diagnosis, optionally after a code, and leaves the
    // field with Tab. The last column is the Diagcode expected afterwards; empty means no look-up
    // ran or nothing matched.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("codeBefore");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("code");
    QTest::newRow("end of a name") << "hipertensija"
                                   << "" << true << "I10";
    QTest::newRow("case and blanks ignored") << " PRIMĀRA) HIPERTENSIJA "
                                             << "" << true << "I10";
    QTest::newRow("two characters are not looked up") << "ja"
                                                      << "" << true << "";
    QTest::newRow("a code of the row stays") << "hipertensija"
                                             << "X99" << true << "X99";
    QTest::newRow("the option off") << "hipertensija"
                                    << "" << false << "";
    QTest::newRow("groups are no diagnoses") << "hipertensīvās slimības"
                                             << "" << true << "";
    QTest::newRow("underscores match only themselves") << "___"
                                                       << "" << true << "";
    QTest::newRow("percent signs match only themselves") << "%%%"
                                                         << "" << true << "";
    QTest::newRow("an apostrophe is only a letter") << "a' OR 'x'='x"
                                                    << "" << true << "";
}

void RecordPageCommandsTest::diagnosisCodeLookedUpOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, codeBefore);
    QFETCH(bool, option);
    QFETCH(QString, code);
    TfmMain* window = logIn();
    // Overrides the setting that logIn turned on, for the "option off" row.
    TestSupport::setUserSetting("", "SearchForCode", option);
    m_practice->openPage(CheckupPageTag);
    Named<QAction>(window, "actDBInsert")->trigger();
    // A code typed first stays in place. The look-up only fills an empty code.
    if (!codeBefore.isEmpty())
        TestSupport::typeInto(control<QLineEdit>("DBEditDiagcode"), codeBefore);
    auto* diagnosis = control<QComboBox>("DBLUCombo1");
    TestSupport::typeInto(diagnosis, typed);
    // Leaving it with the Tab key, as a doctor goes on.
    QTest::keyClick(diagnosis, Qt::Key_Tab);
    // Focus has to have left the list for the leave-time look-up to have run.
    QVERIFY(!diagnosis->hasFocus());
    QCOMPARE(DM1->setCheckup->FieldByName(QStringLiteral("Diagcode"))->AsString(), code);
}

void RecordPageCommandsTest::diagnosisCodeLookedUpBeforeSaving()
{
    TfmMain* window = logIn();
    m_practice->openPage(SurgeryPageTag);
    Named<QAction>(window, "actDBInsert")->trigger();
    TestSupport::typeInto(control<QComboBox>("DBLUCombo2"), QStringLiteral("hipertensija"));
    // Saved with Ctrl+S while the text still has the focus.
    QTest::keyClick(control<QComboBox>("DBLUCombo2"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(DM1->setSurgery->State(), dsBrowse);
    QCOMPARE(stored("SELECT Diagnosis || '|' || Diagcode FROM surgery WHERE Pacid = ?"), QString("hipertensija|I10"));
}

void RecordPageCommandsTest::manipulationCodeAndPointsLookedUp_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // code|points of the combo's slot
    QTest::newRow("slot B") << "DBLUCombo4"
                            << "noņemšana"
                            << "02011|8";
    QTest::newRow("slot D") << "DBLUCombo6"
                            << "Intramuskulāra injekcija"
                            << "02001|4";
    QTest::newRow("a group is no manipulation") << "DBLUCombo3"
                                                << "procedūras"
                                                << "|";
    QTest::newRow("two characters") << "DBLUCombo5"
                                    << "na"
                                    << "|";
}

void RecordPageCommandsTest::manipulationCodeAndPointsLookedUp()
{
    QFETCH(QString, combo);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TfmMain* window = logIn();
    m_practice->openPage(SurgeryPageTag);
    Named<QAction>(window, "actDBInsert")->trigger();
    auto* name = control<QComboBox>(qPrintable(combo));
    TestSupport::typeInto(name, typed);
    QTest::keyClick(name, Qt::Key_Tab);
    // The slot letter comes from the combo's last digit minus 3, so DBLUCombo4 gives 'b' and
    // DBLUCombo6 gives 'd'.
    const QChar x = QChar(u'a' + (combo.right(1).toInt() - 3));
    const QString code = DM1->setSurgery->FieldByName(QStringLiteral("Su%1code").arg(x))->AsString();
    // NULL points are read as an empty string, so "|" means neither a code nor points were filled
    // in.
    const QString points = DM1->setSurgery->FieldByName(QStringLiteral("Punkti%1").arg(x))->IsNull()
        ? QString()
        : DM1->setSurgery->FieldByName(QStringLiteral("Punkti%1").arg(x))->AsString();
    QCOMPARE(code + u'|' + points, expected);
}

void RecordPageCommandsTest::pointsSumOfAPeriod_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("no manipulations in it")
        << QDate(2025, 1, 1) << QDate(2025, 1, 31) << "Punktu summa no '01.01.2025' līdz '31.01.2025' ir  '0'.";
    // Every patient's manipulations, all four slots, the last day included
    // whatever its time; the day after is not.
    QTest::newRow("November") << QDate(2026, 11, 1) << QDate(2026, 11, 30)
                              << "Punktu summa no '01.11.2026' līdz '30.11.2026' ir  '1117'.";
}

void RecordPageCommandsTest::pointsSumOfAPeriod()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, message);
    // A second patient, whose manipulations must still count in the sum.
    const int other = m_practice->addPatient(QStringLiteral("Ozols"), QStringLiteral("Jānis"));
    // November gives 1+2+4+0 = 7 from this patient's row on the 1st, 10+100 = 110 from the other
    // patient's row at 17:45 on the 30th, and 1000 from the 15th. That makes 1117. Each 5000 falls
    // outside the month.
    addSurgery(QStringLiteral("2026-11-01 00:00:00"), 1, 2, 4, 0);
    addSurgery(QStringLiteral("2026-11-30 17:45:00"), 10, 0, 0, 100, other);
    addSurgery(QStringLiteral("2026-11-15 00:00:00"), 1000, 0, 0, 0, other);
    addSurgery(QStringLiteral("2026-12-01 00:00:00"), 5000, 0, 0, 0);
    addSurgery(QStringLiteral("2026-10-31 00:00:00"), 5000, 0, 0, 0);
    logIn();
    m_practice->openPage(SurgeryPageTag);
    bool pickerShown = false;
    WhenShown<TfmDateFromTo>([&](TfmDateFromTo* picker) {
        pickerShown = true;
        // The plain period: dates only.
        QVERIFY(!picker->cbService->isVisible());
        picker->edFrom->setDate(from);
        picker->edTo->setDate(to);
        QTest::mouseClick(picker->Button1, Qt::LeftButton);
    });
    ScriptedMessages messages;
    QTest::mouseClick(control<QAbstractButton>("btPunkti"), Qt::LeftButton);
    QVERIFY(pickerShown);
    QCOMPARE(messages.texts(), QStringList({message}));
    // The sum is shown as an information box.
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Information);
}

void RecordPageCommandsTest::templatesFollowWhatIsLeft_data()
{
    // Page tag, the temp_resource Type of its templates, the button prefix to which Get, Add and
    // Del are appended, and the text memo.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("memo");
    QTest::newRow("check-up") << CheckupPageTag << "temp_checkup"
                              << "sbCheckTemp"
                              << "DBMemo2";
    QTest::newRow("laboratory result") << LaboratoryPageTag << "temp_labrez"
                                       << "sbLabRezTemp"
                                       << "DBMemo14";
}

void RecordPageCommandsTest::templatesFollowWhatIsLeft()
{
    QFETCH(int, page);
    QFETCH(QString, kind);
    QFETCH(QString, prefix);
    QFETCH(QString, memo);
    // A single template of the page's kind, so that deleting it leaves none.
    m_practice->execute(QStringLiteral("INSERT INTO temp_resource (Type, Name, Des) VALUES (?, 'Vienīgais', 'Teksts')"),
        {kind});
    addCheckupAndLaboratoryRows();
    logIn();
    m_practice->openPage(page);
    auto* get = control<QAbstractButton>(qPrintable(prefix + QStringLiteral("Get")));
    auto* add = control<QAbstractButton>(qPrintable(prefix + QStringLiteral("Add")));
    auto* del = control<QAbstractButton>(qPrintable(prefix + QStringLiteral("Del")));
    QVERIFY(get->isEnabled() && add->isEnabled() && del->isEnabled());

    {
        // Yes confirms the deletion, which asks one question.
        ScriptedMessages messages({QMessageBox::Yes});
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(messages.texts().size(), 1);
    }
    // With no template left, Get and Del are disabled while Add stays enabled.
    QVERIFY(!get->isEnabled());
    QVERIFY(!del->isEnabled());
    QVERIFY(add->isEnabled());
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT count(*) FROM temp_resource WHERE Type = ?"), kind),
        QString("0"));

    // The memo's text becomes the new template's Des.
    TestSupport::typeInto(control<QPlainTextEdit>(qPrintable(memo)), QStringLiteral("Jauns paraugs"));
    // Answers the name prompt with "Mans" as if OK had been pressed.
    SetInputQueryResponder([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("Mans");
        return true;
    });
    QTest::mouseClick(add, Qt::LeftButton);
    // Adding stores the name and text together under the page's kind and enables Get and Del
    // again.
    QVERIFY(get->isEnabled());
    QVERIFY(del->isEnabled());
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT Name || '|' || Des FROM temp_resource WHERE Type = ?"),
                 kind),
        QString("Mans|Jauns paraugs"));
}

void RecordPageCommandsTest::templateDeleteDefaultsToNo_data()
{
    // Shares the rows of templatesFollowWhatIsLeft; the memo column goes unused here.
    templatesFollowWhatIsLeft_data();
}

void RecordPageCommandsTest::templateDeleteDefaultsToNo()
{
    QFETCH(int, page);
    QFETCH(QString, kind);
    QFETCH(QString, prefix);
    m_practice->execute(QStringLiteral(
                            "INSERT INTO temp_resource (Type, Name, Des) VALUES (?, 'Vesels', 'Sūdzību nav.')"),
        {kind});
    logIn();
    m_practice->openPage(page);

    // One Enter too many answers with the box's default button: it must
    // not take a doctor's template away.
    QList<AppMessageBox::Shown> shown;
    // Every box is answered with its default button, which is what pressing Enter would choose.
    AppMessageBox::setResponder([&shown](const AppMessageBox::Shown& box) {
        shown.append(box);
        return box.defaultButton;
    });
    QTest::mouseClick(control<QAbstractButton>(qPrintable(prefix + QStringLiteral("Del"))), Qt::LeftButton);
    // The responder is removed before the checks, because a failing check returns from the test
    // early.
    AppMessageBox::setResponder({});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QString("Vai vēlaties dzēst paraugu \"Vesels\"?"));
    QCOMPARE(shown.first().defaultButton, QMessageBox::No);
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT count(*) FROM temp_resource WHERE Type = ?"), kind),
        QString("1"));
    // The combo's name is "cb" plus the prefix without its "sb", e.g. "cbCheckTemp". It still
    // lists the one template.
    QCOMPARE(control<QComboBox>(qPrintable(QStringLiteral("cb") + prefix.mid(2)))->count(), 1);
}

void RecordPageCommandsTest::templateReadIntoTheText()
{
    // The check-up's text "Vecais" has not been changed by the user, so Get replaces it without
    // asking.
    m_practice->execute(QStringLiteral(
        "INSERT INTO temp_resource (Type, Name, Des) VALUES ('temp_checkup', 'Vesels', 'Sūdzību nav.')"));
    m_practice->execute(
        QStringLiteral(
            "INSERT INTO checkup (Pacid, Checknr, Dat, Checkup) VALUES (?, 1, '2026-11-02 00:00:00', 'Vecais')"),
        {m_pacid});
    TfmMain* window = logIn();
    m_practice->openPage(CheckupPageTag);
    auto* get = control<QAbstractButton>("sbCheckTempGet");
    // An unchanged text is replaced without a question.
    {
        ScriptedMessages messages;
        QTest::mouseClick(get, Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList());
    }
    // Loading a template puts the set into edit; the template text is stored only when the row is
    // posted.
    QCOMPARE(DM1->setCheckup->State(), dsEdit);
    QCOMPARE(control<QPlainTextEdit>("DBMemo2")->toPlainText(), QString("Sūdzību nav."));
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(stored("SELECT Checkup FROM checkup WHERE Pacid = ?"), QString("Sūdzību nav."));

    // A text the doctor changed is replaced only after Yes.
    control<QPlainTextEdit>("DBMemo2")->setFocus(Qt::MouseFocusReason);
    control<QPlainTextEdit>("DBMemo2")->moveCursor(QTextCursor::End);
    TestSupport::typeText(control<QPlainTextEdit>("DBMemo2"), QStringLiteral(" Papildināts."));
    {
        // No keeps the doctor's edited text.
        ScriptedMessages messages({QMessageBox::No});
        QTest::mouseClick(get, Qt::LeftButton);
        QCOMPARE(messages.texts().size(), 1);
    }
    QCOMPARE(control<QPlainTextEdit>("DBMemo2")->toPlainText(), QString("Sūdzību nav. Papildināts."));
}

void RecordPageCommandsTest::sameTemplateLoadedAgainOverAnEdit_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("get");
    QTest::addColumn<QString>("memo");
    // Query that reads the memo's field back for the test's patient.
    QTest::addColumn<QString>("stored");
    QTest::newRow("check-up") << CheckupPageTag << "temp_checkup"
                              << "sbCheckTempGet"
                              << "DBMemo2"
                              << "SELECT Checkup FROM checkup WHERE Pacid = ?";
    QTest::newRow("laboratory result") << LaboratoryPageTag << "temp_labrez"
                                       << "sbLabRezTempGet"
                                       << "DBMemo14"
                                       << "SELECT Rezultats FROM laboratory WHERE Pacid = ?";
}

// The template the row already holds, loaded again over a typed edit: the
// edit the doctor chose to throw away is gone from the text and from the save.
void RecordPageCommandsTest::sameTemplateLoadedAgainOverAnEdit()
{
    QFETCH(int, page);
    QFETCH(QString, kind);
    QFETCH(QString, get);
    QFETCH(QString, memo);
    QFETCH(QString, stored);
    m_practice->execute(QStringLiteral("INSERT INTO temp_resource (Type, Name, Des) VALUES (?, 'P1', 'Paraugs')"),
        {kind});
    addCheckupAndLaboratoryRows();
    TfmMain* window = logIn();
    m_practice->openPage(page);
    auto* getButton = control<QAbstractButton>(qPrintable(get));
    auto* text = control<QPlainTextEdit>(qPrintable(memo));
    // The first Get fills the empty text without a question.
    QTest::mouseClick(getButton, Qt::LeftButton);
    QCOMPARE(text->toPlainText(), QString("Paraugs"));

    text->setFocus(Qt::MouseFocusReason);
    text->moveCursor(QTextCursor::End);
    TestSupport::typeText(text, QStringLiteral(" labots"));
    QCOMPARE(text->toPlainText(), QString("Paraugs labots"));
    {
        ScriptedMessages messages({QMessageBox::Yes});
        QTest::mouseClick(getButton, Qt::LeftButton);
        // The question warns that all unsaved changes will be lost; Yes replaces the text.
        QCOMPARE(messages.texts(),
            QStringList{"Vai vēlaties nomainīt ievadīto tekstu pret parauga tekstu?\n"
                        "Visas nesaglabātās izmaiņas tiks zaudētas."});
    }
    QCOMPARE(text->toPlainText(), QString("Paraugs"));
    // After the replacement the document counts as unmodified again, like a freshly loaded
    // template.
    QVERIFY(!text->document()->isModified());

    // The save stores the template, not the edit.
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(m_practice->storedValue(stored, m_pacid), QString("Paraugs"));
    QCOMPARE(text->toPlainText(), QString("Paraugs"));
}

void RecordPageCommandsTest::voiceNoteFinderShowsTheRecord_data()
{
    QTest::addColumn<QString>("note"); // %1 the check-up's key, %2 the manipulation's
    QTest::addColumn<int>("page");
    QTest::newRow("a check-up's note") << "Checkup_%1" << CheckupPageTag;
    QTest::newRow("a manipulation's note") << "Surgery_%2" << SurgeryPageTag;
    // Note names whose rest is not a number, whose record is gone, or whose prefix is unknown do
    // not navigate: the Patients page and the first patient stay.
    QTest::newRow("a rest that is no number") << "Checkup_x%1" << PatientsPageTag;
    QTest::newRow("a record that is gone") << "Surgery_9999" << PatientsPageTag;
    QTest::newRow("some other file") << "Ieraksts_%1" << PatientsPageTag;
}

void RecordPageCommandsTest::voiceNoteFinderShowsTheRecord()
{
    QFETCH(QString, note);
    QFETCH(int, page);
    // The note belongs to the second of two patients, and to the first of
    // the patient's two records.
    const int other = m_practice->addPatient(QStringLiteral("Ozols"), QStringLiteral("Jānis"));
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Dat) VALUES (?, 1, '2026-11-01 "
                                       "00:00:00'), (?, 2, '2026-11-02 00:00:00')"),
        {other, other});
    // Only the second patient has check-ups, so the lowest Checkid is that patient's first
    // check-up.
    const int checkid = m_practice->storedValue(QStringLiteral("SELECT min(Checkid) FROM checkup")).toInt();
    const int suid = addSurgery(QStringLiteral("2026-11-01 00:00:00"), 0, 0, 0, 0, other);
    addSurgery(QStringLiteral("2026-11-02 00:00:00"), 0, 0, 0, 0, other);
    QDir().mkpath(SoundFolder());
    // The placeholders are replaced by the real keys, e.g. a checkid of 7 turns "Checkup_%1" into
    // "Checkup_7".
    const QString name = QString(note)
                             .replace(QStringLiteral("%1"), QString::number(checkid))
                             .replace(QStringLiteral("%2"), QString::number(suid));
    // A second note file is written as well, so the list has more than one entry and the pick has
    // to go by name.
    for (const QString& file : {name, QStringLiteral("Checkup_%1").arg(checkid + 1)}) {
        QFile wave(QDir(SoundFolder()).filePath(file + QStringLiteral(".wav")));
        QVERIFY(wave.open(QIODevice::WriteOnly));
    }
    TfmMain* window = logIn();
    // Before the finder runs, the current patient is the first one added.
    QCOMPARE(m_practice->currentSurname(), QString("Bērziņa"));
    bool picked = false;
    WhenShown<TfmPickList>([&](TfmPickList* list) {
        QCOMPARE(list->windowTitle(), QString("Skaņas ieraksti"));
        QCOMPARE(list->btOk->text(), QString("Iet uz"));
        const auto found = list->lbItems->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->lbItems->setCurrentItem(found.first());
        picked = true;
        QTest::mouseClick(list->btOk, Qt::LeftButton);
    });
    auto* command = window->findChild<QAction*>(QStringLiteral("miFindSounds"));
    QVERIFY(command);
    QCOMPARE(command->text(), QString("&Meklēt skaņu"));
    command->trigger();
    QVERIFY(picked);
    // A resolved note switches to its record's page and patient and selects that row by its key.
    QCOMPARE(window->ActivePageTag(), page);
    if (page == CheckupPageTag) {
        QCOMPARE(m_practice->currentSurname(), QString("Ozols"));
        QCOMPARE(DM1->setCheckup->FieldByName(QStringLiteral("Checkid"))->AsInteger(), checkid);
    } else if (page == SurgeryPageTag) {
        QCOMPARE(m_practice->currentSurname(), QString("Ozols"));
        QCOMPARE(DM1->setSurgery->FieldByName(QStringLiteral("Suid"))->AsInteger(), suid);
    } else {
        QCOMPARE(m_practice->currentSurname(), QString("Bērziņa"));
    }
}

void RecordPageCommandsTest::voiceNoteFinderWithoutNotes()
{
    TfmMain* window = logIn();
    ScriptedMessages messages;
    window->findChild<QAction*>(QStringLiteral("miFindSounds"))->trigger();
    // Without any note files the finder only shows this information box.
    QCOMPARE(messages.texts(), QStringList({"Šeit nav skaņas ierakstu."}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Information);
}

void RecordPageCommandsTest::consultantsConclusionPrinted()
{
    m_practice
        ->execute(QStringLiteral(
                      "INSERT INTO checkup (Pacid, Checknr, Dat, Diagnosis, Checkup, KonsSleedz)"
                      " VALUES (?, 1, '2026-11-02 00:00:00', 'Hipertensija', 'AS 150/95', 'Kontrolēt asinsspiedienu')"),
            {m_pacid});
    logIn();
    // The consultant's name and personal code are user settings that the printed conclusion reads.
    TestSupport::setUserSetting("\\Info", "First", QStringLiteral("Ilze"));
    TestSupport::setUserSetting("\\Info", "Last", QStringLiteral("Kalna"));
    TestSupport::setUserSetting("\\Info", "Socsec", QStringLiteral("010170-10008"));
    m_practice->openPage(CheckupPageTag);
    const QString pdf = QDir(CurrentProfileFolder).filePath(QStringLiteral("slēdziens.pdf"));
    // Redirects the printout into a PDF in the current profile's folder, so that its lines can be
    // read back.
    ReportOutput::setPrintDialogStep([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QTest::mouseClick(control<QAbstractButton>("btKonsSleedz"), Qt::LeftButton);
    const QString all = TestSupport::pdfLines(pdf).join(u'\n');
    QVERIFY2(all.contains(QStringLiteral("KONSULTANTA SLĒDZIENS")), qPrintable(all));
    // The patient's name and personal code come from init's patient, and the diagnosis and texts
    // come from the seeded check-up.
    QVERIFY(all.contains(QStringLiteral("Vārds, uzvārds Anna Bērziņa")));
    QVERIFY(all.contains(QStringLiteral("Personas kods 150385-12346")));
    QVERIFY(all.contains(QStringLiteral("Diagnoze Hipertensija")));
    QVERIFY(all.contains(QStringLiteral("AS 150/95")));
    QVERIFY(all.contains(QStringLiteral("Kontrolēt asinsspiedienu")));
    QVERIFY(all.contains(QStringLiteral("Konsultants Ilze Kalna")));
    QVERIFY(all.contains(QStringLiteral("1-010170-10008")));
}

void RecordPageCommandsTest::consultantsConclusionCancelledPrintsNothing()
{
    m_practice->execute(
        QStringLiteral(
            "INSERT INTO checkup (Pacid, Checknr, Dat, Diagnosis) VALUES (?, 1, '2026-11-02 00:00:00', 'J00')"),
        {m_pacid});
    logIn();
    m_practice->openPage(CheckupPageTag);
    int asked = 0;
    bool previewed = false;
    // Returning false is the print dialog being cancelled. The counter shows it was asked exactly
    // once.
    ReportOutput::setPrintDialogStep([&asked](QPrinter&, QWidget*) {
        ++asked;
        return false;
    });
    ReportOutput::setPreviewStep([&previewed](const PageModel&, QWidget*) { previewed = true; });
    QTest::mouseClick(control<QAbstractButton>("btKonsSleedz"), Qt::LeftButton);
    // Removed here because cleanup clears only the print dialog step.
    ReportOutput::setPreviewStep({});
    QCOMPARE(asked, 1);
    // A cancelled print dialog must not fall through to a preview.
    QVERIFY(!previewed);
}

void RecordPageCommandsTest::listChoiceWhileBrowsingStartsAnEdit()
{
    // Only the other patient's row holds "Nav", so finding it in the list shows that the list
    // offers values beyond this patient's rows.
    const int other = m_practice->addPatient(QStringLiteral("Ozols"), QStringLiteral("Jānis"));
    m_practice
        ->execute(QStringLiteral(
                      "INSERT INTO checkup (Pacid, Checknr, Dat, Komplik) VALUES (?, 1, '2026-11-01 00:00:00', 'Nav')"),
            {other});
    m_practice->execute(
        QStringLiteral(
            "INSERT INTO checkup (Pacid, Checknr, Dat, Diagnosis) VALUES (?, 1, '2026-11-02 00:00:00', 'J00')"),
        {m_pacid});
    TfmMain* window = logIn();
    m_practice->openPage(CheckupPageTag);
    // Before the click the set is in browse.
    QCOMPARE(DM1->setCheckup->State(), dsBrowse);
    // The doctor opens the list and clicks an earlier value.
    auto* complications = control<QComboBox>("DBLUCombo11");
    const int item = complications->findText(QStringLiteral("Nav"));
    QVERIFY(item >= 0);
    complications->showPopup();
    QAbstractItemView* list = complications->view();
    // The popup has to be on screen before the click can reach its item.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    // Clicks the centre of the "Nav" item inside the popup's viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(item, 0)).center());
    QCOMPARE(DM1->setCheckup->State(), dsEdit);
    Named<QAction>(window, "actDBPost")->trigger();
    QCOMPARE(stored("SELECT Komplik FROM checkup WHERE Pacid = ?"), QString("Nav"));
}

void RecordPageCommandsTest::gridsShowMemosByTheirFirstLine()
{
    m_practice->execute(
        QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Dat, Checkup) VALUES (?, 1, '2026-11-02 00:00:00', ?)"),
        {m_pacid, QStringLiteral("AS 150/95\nSūdzības par galvassāpēm\r\nvakaros")});
    logIn();
    m_practice->openPage(CheckupPageTag);
    TDBGrid* grid = m_practice->window()->Grid(CheckupPageTag);
    int column = -1;
    // The Checkup column is found by its field name.
    for (int c = 0; c < grid->ColumnCount(); ++c)
        if (grid->ColumnField(c) == QLatin1String("Checkup"))
            column = c;
    const QModelIndex index = grid->model()->index(0, column);
    const auto* delegate = qobject_cast<TRecordGridDelegate*>(grid->itemDelegateForIndex(index));
    QVERIFY(delegate);
    QCOMPARE(delegate->ShownText(index), QString("AS 150/95"));
    QCOMPARE(TRecordGridDelegate::FirstLine(QStringLiteral("viena rinda")), QString("viena rinda"));
    // FirstLine also cuts at a CRLF, leaving no stray carriage return.
    QCOMPARE(TRecordGridDelegate::FirstLine(QStringLiteral("pirmā\r\notrā")), QString("pirmā"));
}

void RecordPageCommandsTest::gridsDrawTheVoiceNoteMark()
{
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Dat) VALUES (?, 1, '2026-11-01 "
                                       "00:00:00'), (?, 2, '2026-11-02 00:00:00')"),
        {m_pacid, m_pacid});
    // The lower Checkid belongs to Checknr 1, and that check-up's key names the note file.
    const int noted = m_practice->storedValue(QStringLiteral("SELECT min(Checkid) FROM checkup")).toInt();
    QDir().mkpath(SoundFolder());
    QFile wave(QDir(SoundFolder()).filePath(QStringLiteral("Checkup_%1.wav").arg(noted)));
    QVERIFY(wave.open(QIODevice::WriteOnly));
    wave.close();
    logIn();
    m_practice->openPage(CheckupPageTag);
    TDBGrid* grid = m_practice->window()->Grid(CheckupPageTag);
    int column = -1;
    for (int c = 0; c < grid->ColumnCount(); ++c)
        if (grid->ColumnField(c) == QLatin1String("Sound"))
            column = c;
    QVERIFY(column >= 0);
    // Each row's cell painted alone: the note's stem in the window text's
    // colour where there is a note, the bare cell where there is none.
    const auto painted = [grid, column](int row) {
        // Each row's cell is painted into a 24×18 image with the grid's own palette. The selected
        // state is cleared, so the colours are Base and WindowText.
        QImage image(24, 18, QImage::Format_RGB32);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.rect = image.rect();
        option.state &= ~QStyle::State_Selected;
        grid->itemDelegateForIndex(grid->model()->index(row, column))
            ->paint(&painter, option, grid->model()->index(row, column));
        painter.end();
        return image;
    };
    const QColor ink = grid->palette().color(QPalette::WindowText);
    const QColor paper = grid->palette().color(QPalette::Base);
    int notedRow = -1;
    // The grid's row order is not assumed: the noted row is found by its Checknr.
    for (int row = 0; row < 2; ++row) {
        if (grid->model()->index(row, 0).data(Qt::EditRole).toInt() == 1)
            notedRow = row; // Checknr 1 is the check-up with the note
    }
    QVERIFY(notedRow >= 0);
    const QImage withNote = painted(notedRow);
    const QImage without = painted(1 - notedRow);
    // Two pixels on the note's stem have to be in WindowText and a corner has to be Base. The cell
    // without a note shows Base at the same points.
    QCOMPARE(QColor(withNote.pixel(9, 8)), ink);
    QCOMPARE(QColor(withNote.pixel(9, 11)), ink);
    QCOMPARE(QColor(withNote.pixel(20, 16)), paper);
    QCOMPARE(QColor(without.pixel(9, 8)), paper);
    QCOMPARE(QColor(without.pixel(9, 11)), paper);
}

ORDIVALE_TEST(RecordPageCommandsTest)
#include "tst_recordpagecommands.moc"
