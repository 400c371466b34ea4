/*
 * Drives the patient search dialog over a practice database seeded with eight patients, building
 * conditions in its tree the way a user does and reading back the surnames the main window's
 * patient list shows. Each test gets a fresh PracticeWindow from init and loses it in cleanup, so
 * rows one test inserts never reach another. The helpers share one path: openDialog, then
 * addCondition, then chooseWord or typeValue, then a click on btFind, then found. Beyond the
 * result, tests check the query text and bound parameters of PatientQuery, the read-only state of
 * setPatient until a reload, the messages ScriptedMessages catches, and how typed numbers are read
 * under several locales.
 */
#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/users/userwizard.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/search/FindQuery.h"
#include "mainwindow/search/dialogFind.h"
#include "platform/db/EDataMisuse.h"
#include "platform/db/EODBC.h"
#include "platform/text/LatvianLocale.h"
#include "platform/widgets/TFieldLink.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/ModalDialogs.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

#include <clocale>

using TestSupport::ScriptedMessages;

namespace {

// Group and column lines of the tree, by their place in the lists.
constexpr int FindPatients = 0, FindInfo = 1, FindCheckups = 2, FindAccounting = 4, FindVaccinations = 5,
              FindLaboratory = 6;
// These indices are children of a group node and are passed as the column argument of ColumnNode.
// The same index can name different lines in different groups, so LineFirst and LineDiagnosis are
// both 1.
constexpr int LinePacid = 0, LineFirst = 1, LineLast = 2, LineSex = 4, LineBirth = 5;
constexpr int LineNote = 21;     // Info: "Piezīme"
constexpr int LineDiagnosis = 1; // Apskates: "Diagnoze"
constexpr int LineCharge = 3;    // Samaksa: "Cena"
constexpr int LineBalance = 5;   // Samaksa: "Bilance"
constexpr int LineLabPrice = 3;  // Laboratorija: "Cena"

// Opens the cell editor the way a user starts an edit and returns the first visible direct child
// of the viewport. Editors left hidden from earlier edits are skipped by the isVisible check. It
// returns nullptr when nothing opened, and the callers' qobject_cast then fails their check.
QWidget* openEditor(TfmDlgFind& dialog, QTreeWidgetItem* line, int column)
{
    dialog.ptvFind->setCurrentItem(line, column);
    dialog.ptvFind->editItem(line, column);
    const QList<QWidget*> editors = dialog.ptvFind->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* editor : editors) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Chooses a word of a condition from its list, as the user does.
void chooseWord(TfmDlgFind& dialog, QTreeWidgetItem* line, int column, const QString& word)
{
    // A missing editor, or one that is not a combo box, casts to nullptr, and the check fails with
    // the wanted word as its message.
    auto* combo = qobject_cast<QComboBox*>(openEditor(dialog, line, column));
    QVERIFY2(combo, qPrintable(word));
    // findText matches exactly and case-sensitively by default, so the word must be spelled as the
    // list spells it or the index is -1.
    const int index = combo->findText(word);
    QVERIFY2(index >= 0, qPrintable(word));
    combo->setCurrentIndex(index);
    // Return commits the combo's choice to the item and closes the editor.
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view takes the value after the key
}

// Types into the value cell's line edit key by key and commits with Return. Clearing first lets a
// second call on the same condition replace its value instead of adding to it.
void typeValue(TfmDlgFind& dialog, QTreeWidgetItem* line, const QString& value)
{
    auto* edit = qobject_cast<QLineEdit*>(openEditor(dialog, line, TfmDlgFind::tcValue));
    QVERIFY(edit);
    edit->clear();
    TestSupport::typeText(edit, value);
    QTest::keyClick(edit, Qt::Key_Return);
    // The view takes the value after the key; a refusal is said after that.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

// The patient search through the real main window over a real practice
// database: conditions built in the tree as a user builds them, the result
// in the patient list, read-only until it is reloaded.
class DialogFindTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void surnameContains_data();
    void surnameContains();
    void countAndPagesFollowTheResult();
    void twoOrConditionsOnOneColumn();
    void conditionsJoinInTheirOrder_data();
    void conditionsJoinInTheirOrder();
    void checkupAndPatientConditions();
    void patientsWithoutVaccinations();
    void apostropheValue();
    void likeWildcardsAreText();
    void decimalCommaSentAsPoint();
    void moneyComparedToTheCent_data();
    void moneyComparedToTheCent();
    void typedNumberBoundExactly_data();
    void typedNumberBoundExactly();
    void valueThatIsNoNumberRefused_data();
    void valueThatIsNoNumberRefused();
    void birthDateFromPicker();
    void valueRules_data();
    void valueRules();
    void unsetConditionsAskNothing();
    void readOnlyUntilReload();
    void newUserAfterASearchMayAddPatients();
    void sortKeepsSearchResult();
    void failedSearchLeavesListClosed();
    void ownErrorHandlerWhileOpen();
    void enterOnTree();
    void doubleClickShowsNewCondition();
    void searchCommandOpensIt();

private:
    // Builds the dialog over DM1->setPatient and shows it.
    std::unique_ptr<TfmDlgFind> openDialog();
    // Sends a full double click to the centre of the line's rectangle, which is only valid while
    // the line is expanded and scrolled into view.
    void doubleClick(TfmDlgFind& dialog, QTreeWidgetItem* line);
    // Adds a condition under a column line by double-clicking it and returns the newest condition,
    // or nullptr when none was added.
    QTreeWidgetItem* addCondition(TfmDlgFind& dialog, int group, int column);
    // Gives the surnames in the patient list in list order, so every comparison also checks the
    // sort.
    QStringList found() const;

    // Owns the practice database and its main window for one test; cleanup resets it.
    std::unique_ptr<PracticeWindow> m_practice;
    // Set by logIn in init and owned through m_practice, so it is valid only while m_practice
    // lives.
    TfmMain* m_window = nullptr;
};

void DialogFindTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    // Birth dates are ISO strings, and the update below gives them a midnight time; sex values are
    // the words the sex conditions later match exactly.
    const struct {
        const char* last;
        const char* first;
        const char* sex;
        const char* born;
    } patients[] = {
        {"Bergmanis", "Jānis", "vīr", "1970-05-01"},
        {"Ābers", "Anna", "siev", "2001-02-03"},
        {"BERNARDS", "Kārlis", "vīr", "1999-12-31"},
        {"Liepa", "Dace", "siev", "2000-01-01"},
        {"Bērziņa", "Ilze", "siev", "1985-07-07"},
        {"O'Brien", "Seán", "vīr", "1960-01-01"},
        {"Ozols", "Pēteris", "vīr", "2010-10-10"},
        {"Apinis", "Rita", "siev", "1990-03-03"},
    };
    for (const auto& p : patients) {
        // addPatient returns the new Pacid, which the update then uses to set sex and birth date
        // for that row only.
        const int pacid = m_practice->addPatient(QString::fromUtf8(p.last), QString::fromUtf8(p.first));
        // The date is plain ASCII, so Latin-1 is enough; names and sex go through UTF-8 because of
        // the Latvian letters.
        m_practice->execute(QStringLiteral("UPDATE patient SET Sex = ?, Dat = ? WHERE Pacid = ?"),
            {QString::fromUtf8(p.sex), QString::fromLatin1(p.born) + QStringLiteral(" 00:00:00"), pacid});
    }
    m_window = m_practice->logIn();
    // All eight patients listed is the baseline later tests rely on: a found() size of 8 means no
    // filter was applied.
    QCOMPARE(DM1->setPatient->RecordCount(), 8);
}

void DialogFindTest::cleanup()
{
    // Destroys the window and database together, so the next init starts from an empty practice.
    m_practice.reset();
}

std::unique_ptr<TfmDlgFind> DialogFindTest::openDialog()
{
    // The dialog is shown because the mouse clicks, visualItemRect and the isVisible checks on
    // editors all need laid-out, visible widgets.
    auto dialog = std::make_unique<TfmDlgFind>(m_window, *DM1->setPatient, QStringLiteral("Last"));
    dialog->show();
    return dialog;
}

void DialogFindTest::doubleClick(TfmDlgFind& dialog, QTreeWidgetItem* line)
{
    const QRect rect = dialog.ptvFind->visualItemRect(line);
    // A double click comes after a press on the same line.
    QTest::mousePress(dialog.ptvFind->viewport(), Qt::LeftButton, {}, rect.center());
    // The press and release make the view treat the following double click as a repeated click on
    // the same line.
    QTest::mouseRelease(dialog.ptvFind->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(dialog.ptvFind->viewport(), Qt::LeftButton, {}, rect.center());
}

QTreeWidgetItem* DialogFindTest::addCondition(TfmDlgFind& dialog, int group, int column)
{
    QTreeWidgetItem* line = dialog.ColumnNode(group, column);
    // Expanding and scrolling come first; without them the line's rectangle is empty and the
    // double click lands elsewhere.
    dialog.GroupNode(group)->setExpanded(true);
    dialog.ptvFind->scrollToItem(line);
    doubleClick(dialog, line);
    // The warning logs the rectangle, which shows whether the line was on screen when nothing was
    // added.
    if (line->childCount() == 0)
        qWarning() << "no condition added at" << dialog.ptvFind->visualItemRect(line);
    // With no children this is child(-1), which QTreeWidgetItem answers with nullptr, so callers
    // see a null condition instead of an older one.
    return line->child(line->childCount() - 1);
}

QStringList DialogFindTest::found() const
{
    return m_practice->listedSurnames();
}

void DialogFindTest::surnameContains_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("surnames");
    // Case ignored: "ber" is in Ābers, Bergmanis and BERNARDS, but not in Bērziņa, because ē is a
    // different letter from e.
    QTest::newRow("ber, any case") << "ber" << false << QStringList{"Ābers", "Bergmanis", "BERNARDS"};
    // Case kept: only Ābers has lowercase "ber"; Bergmanis has "Ber" and BERNARDS has "BER".
    QTest::newRow("ber, case kept") << "ber" << true << QStringList{"Ābers"};
    // Finding Bērziņa needs case folding that maps Ē to ē; a fold of ASCII letters only would find
    // nobody.
    QTest::newRow("BĒR, Latvian letters, any case") << "BĒR" << false << QStringList{"Bērziņa"};
    // Case kept: only Bergmanis starts with "Ber"; BERNARDS is all capitals.
    QTest::newRow("Ber, case kept") << "Ber" << true << QStringList{"Bergmanis"};
}

void DialogFindTest::surnameContains()
{
    QFETCH(QString, value);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, surnames);
    auto dialog = openDialog();
    QTreeWidgetItem* condition = addCondition(*dialog, FindPatients, LineLast);
    // A new condition on a text line starts with the "ietver" operator and the value "?", which
    // means the condition is not set.
    QCOMPARE(condition->text(TfmDlgFind::tcOperator), QStringLiteral("ietver"));
    QCOMPARE(condition->text(TfmDlgFind::tcValue), QStringLiteral("?"));
    typeValue(*dialog, condition, value);
    QCOMPARE(condition->text(TfmDlgFind::tcValue), value);
    // The case box is read when btFind is clicked, so setting it after typing still applies.
    dialog->cbMatchCase->setChecked(matchCase);
    dialog->btFind->click();
    QCOMPARE(found(), surnames);
    QVERIFY(dialog->isVisible()); // it stays open to refine the search
}

void DialogFindTest::countAndPagesFollowTheResult()
{
    auto dialog = openDialog();
    QTreeWidgetItem* condition = addCondition(*dialog, FindPatients, LineLast);
    typeValue(*dialog, condition, QStringLiteral("ber"));
    dialog->btFind->click();
    // The count text changes its ending with the number, "ieraksti" for 3 and 0 but "ieraksts" for
    // 1, as the later checks show.
    QCOMPARE(m_window->RecordCountShown(), QStringLiteral("3 ieraksti"));
    QVERIFY(m_window->PageButton(3)->isEnabled());

    // Nobody found: only the patient list is left to show.
    typeValue(*dialog, condition, QStringLiteral("nav tāda"));
    dialog->btFind->click();
    QCOMPARE(found(), QStringList());
    QCOMPARE(m_window->RecordCountShown(), QStringLiteral("0 ieraksti"));
    QVERIFY(!m_window->PageButton(3)->isEnabled());
    // With an empty result the window moves back to the page with tag 0, and page button 3 is
    // disabled.
    QCOMPARE(m_window->ActivePageTag(), 0);

    // The same condition is reused; typeValue clears its old value first.
    typeValue(*dialog, condition, QStringLiteral("ozol"));
    dialog->btFind->click();
    QCOMPARE(m_window->RecordCountShown(), QStringLiteral("1 ieraksts"));
    QVERIFY(m_window->PageButton(3)->isEnabled());
}

void DialogFindTest::twoOrConditionsOnOneColumn()
{
    auto dialog = openDialog();
    QTreeWidgetItem* first = addCondition(*dialog, FindPatients, LineLast);
    chooseWord(*dialog, first, TfmDlgFind::tcOperator, QStringLiteral("sākas ar"));
    typeValue(*dialog, first, QStringLiteral("A"));
    QTreeWidgetItem* second = addCondition(*dialog, FindPatients, LineLast);
    // The first condition of a line has no connector, and each later one starts with "un".
    QCOMPARE(first->text(TfmDlgFind::tcConnector), QString());
    QCOMPARE(second->text(TfmDlgFind::tcConnector), QStringLiteral("un"));
    chooseWord(*dialog, second, TfmDlgFind::tcConnector, QStringLiteral("vai"));
    chooseWord(*dialog, second, TfmDlgFind::tcOperator, QStringLiteral("sākas ar"));
    typeValue(*dialog, second, QStringLiteral("b"));
    dialog->btFind->click();
    // "A" finds Apinis but not Ābers, since Ā is its own letter; "b" finds Bergmanis, BERNARDS and
    // Bērziņa.
    QCOMPARE(found(), (QStringList{"Apinis", "Bergmanis", "BERNARDS", "Bērziņa"}));
}

void DialogFindTest::conditionsJoinInTheirOrder_data()
{
    // Each condition of a surname line: its connector to the one before,
    // its operator and its value; "sex" adds "Dzimums ir tieši vīr".
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<bool>("men");
    QTest::addColumn<QStringList>("surnames");
    // (o and s) or b, as the statement reads: "and" first.
    QTest::newRow("o% un %s vai b%") << QStringList{"|sākas ar|o", "un|beidzas ar|s", "vai|sākas ar|b"} << false
                                     << QStringList{"Bergmanis", "BERNARDS", "Bērziņa", "Ozols"};
    // a or (b and s).
    QTest::newRow("a% vai b% un %s") << QStringList{"|sākas ar|a", "vai|sākas ar|b", "un|beidzas ar|s"} << false
                                     << QStringList{"Apinis", "Bergmanis", "BERNARDS"};
    // A line's "vai" stays inside the line: (a or b) and the sex.
    QTest::newRow("a% vai b%, and a man")
        << QStringList{"|sākas ar|a", "vai|sākas ar|b"} << true << QStringList{"Bergmanis", "BERNARDS"};
}

void DialogFindTest::conditionsJoinInTheirOrder()
{
    QFETCH(QStringList, conditions);
    QFETCH(bool, men);
    QFETCH(QStringList, surnames);
    auto dialog = openDialog();
    for (const QString& text : std::as_const(conditions)) {
        // words[0] is the connector, words[1] the operator and words[2] the value.
        const QStringList words = text.split(u'|');
        QTreeWidgetItem* condition = addCondition(*dialog, FindPatients, LineLast);
        // The connector list is opened only when the wanted word differs from the default "un", so
        // the first condition's empty connector is left alone.
        if (!words[0].isEmpty() && condition->text(TfmDlgFind::tcConnector) != words[0])
            chooseWord(*dialog, condition, TfmDlgFind::tcConnector, words[0]);
        chooseWord(*dialog, condition, TfmDlgFind::tcOperator, words[1]);
        typeValue(*dialog, condition, words[2]);
    }
    if (men) {
        // The sex condition sits on another line of the same group, so it joins the surname line
        // as a whole.
        QTreeWidgetItem* sex = addCondition(*dialog, FindPatients, LineSex);
        chooseWord(*dialog, sex, TfmDlgFind::tcOperator, QStringLiteral("ir tieši"));
        typeValue(*dialog, sex, QStringLiteral("vīr"));
    }
    dialog->btFind->click();
    QCOMPARE(found(), surnames);
}

void DialogFindTest::checkupAndPatientConditions()
{
    const QStringList names = m_practice->listedSurnames();
    // Looks up a patient's Pacid by exact surname so check-ups can be tied to that patient.
    const auto pacidOf = [&](const char* surname) {
        return m_practice
            ->storedValue(QStringLiteral("SELECT Pacid FROM patient WHERE Last = ?"), QString::fromUtf8(surname))
            .toInt();
    };
    // Three check-ups for Liepa would repeat her in a plain join; the result must list her once.
    for (int i = 0; i < 3; ++i)
        m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Diagnosis) VALUES (?, ?)"),
            {pacidOf("Liepa"), QStringLiteral("J06.9 Akūta augšējo elpceļu infekcija")});
    // Ozols's lowercase "j06" contains "J06" when case is ignored, but Ozols is "vīr", so the sex
    // condition drops him; Ābers is "siev" but has I10.
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Diagnosis) VALUES (?, 'j06 saaukstēšanās')"),
        {pacidOf("Ozols")});
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Diagnosis) VALUES (?, 'I10 hipertensija')"),
        {pacidOf("Ābers")});

    auto dialog = openDialog();
    typeValue(*dialog, addCondition(*dialog, FindCheckups, LineDiagnosis), QStringLiteral("J06"));
    QTreeWidgetItem* sex = addCondition(*dialog, FindPatients, LineSex);
    chooseWord(*dialog, sex, TfmDlgFind::tcOperator, QStringLiteral("ir tieši"));
    typeValue(*dialog, sex, QStringLiteral("siev"));
    dialog->btFind->click();
    QCOMPARE(found(), QStringList{"Liepa"}); // once, for all its three check-ups
    // The check-up condition appears in the filter once, as a single "FROM checkup c" part.
    QCOMPARE(m_window->PatientQuery.Filter().count(QStringLiteral("FROM checkup c")), 1);
    // Results are ordered by surname with the LV collation, which gives the Latvian order of the
    // expected lists.
    QVERIFY(m_window->PatientQuery.Text().endsWith(QStringLiteral("ORDER BY p.Last COLLATE LV")));
}

void DialogFindTest::patientsWithoutVaccinations()
{
    const QString bergmanis
        = m_practice->storedValue(QStringLiteral("SELECT Pacid FROM patient WHERE Last = 'Bergmanis'"));
    const QString ozols = m_practice->storedValue(QStringLiteral("SELECT Pacid FROM patient WHERE Last = 'Ozols'"));
    // Bergmanis gets two vaccination records and Ozols one; everyone else has none.
    m_practice->addRecord(QStringLiteral("vaccination"), bergmanis.toInt());
    m_practice->addRecord(QStringLiteral("vaccination"), bergmanis.toInt());
    m_practice->addRecord(QStringLiteral("vaccination"), ozols.toInt());
    auto dialog = openDialog();
    dialog->GroupNode(FindVaccinations)->setExpanded(true);
    QTreeWidgetItem* records = dialog->RecordsNode(FindVaccinations);
    // The records line's caption follows its operator, from "Ir ieraksti" to "Nav ieraksti".
    QCOMPARE(records->text(TfmDlgFind::tcCaption), QStringLiteral("Ir ieraksti"));
    chooseWord(*dialog, records, TfmDlgFind::tcOperator, QStringLiteral("Nav"));
    QCOMPARE(records->text(TfmDlgFind::tcCaption), QStringLiteral("Nav ieraksti"));
    dialog->btFind->click();
    // In Latvian order: A before Ā, E before Ē.
    QCOMPARE(found(), (QStringList{"Apinis", "Ābers", "BERNARDS", "Bērziņa", "Liepa", "O'Brien"}));
}

void DialogFindTest::apostropheValue()
{
    auto dialog = openDialog();
    QTreeWidgetItem* condition = addCondition(*dialog, FindPatients, LineLast);
    // "ir tieši" with "o'brien" still finds "O'Brien" because case is not matched by default.
    chooseWord(*dialog, condition, TfmDlgFind::tcOperator, QStringLiteral("ir tieši"));
    typeValue(*dialog, condition, QStringLiteral("o'brien"));
    ScriptedMessages messages;
    dialog->btFind->click();
    // No message means the apostrophe caused no query error.
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(found(), QStringList{"O'Brien"});
    // The value does not appear in the filter text, so it travels as a bound parameter, not inside
    // the SQL.
    QVERIFY(!m_window->PatientQuery.Filter().contains(QStringLiteral("brien")));
}

void DialogFindTest::likeWildcardsAreText()
{
    // Each pair differs only where % or _ would act as a wildcard: "50%" would also match "500
    // eiro", and "a_b" would also match "axb".
    m_practice->execute(QStringLiteral("UPDATE patient SET Note = '50% atlaide' WHERE Last = 'Liepa'"));
    m_practice->execute(QStringLiteral("UPDATE patient SET Note = '500 eiro' WHERE Last = 'Ozols'"));
    m_practice->execute(QStringLiteral("UPDATE patient SET Note = 'a_b' WHERE Last = 'Apinis'"));
    m_practice->execute(QStringLiteral("UPDATE patient SET Note = 'axb' WHERE Last = 'Ābers'"));
    for (const auto& [value, surname] : {std::pair{"50%", "Liepa"}, std::pair{"a_b", "Apinis"}}) {
        // Each pass opens a new dialog, so conditions from the previous pass are gone; that dialog
        // is destroyed at the end of its pass.
        auto dialog = openDialog();
        typeValue(*dialog, addCondition(*dialog, FindInfo, LineNote), QString::fromUtf8(value));
        dialog->btFind->click();
        QCOMPARE(found(), QStringList{QString::fromUtf8(surname)});
    }
}

void DialogFindTest::decimalCommaSentAsPoint()
{
    const int liepa = m_practice->storedValue(QStringLiteral("SELECT Pacid FROM patient WHERE Last = 'Liepa'")).toInt();
    const int ozols = m_practice->storedValue(QStringLiteral("SELECT Pacid FROM patient WHERE Last = 'Ozols'")).toInt();
    m_practice->execute(QStringLiteral("INSERT INTO accounting (Pacid, Charge, Paid) VALUES (?, 12.50, 0)"), {liepa});
    // 12,50 and 125 differ only by where the comma goes: a reading of "12,5" that dropped the
    // comma would find Ozols instead of Liepa.
    m_practice->execute(QStringLiteral("INSERT INTO accounting (Pacid, Charge, Paid) VALUES (?, 125, 0)"), {ozols});
    auto dialog = openDialog();
    QTreeWidgetItem* condition = addCondition(*dialog, FindAccounting, LineCharge);
    QCOMPARE(condition->text(TfmDlgFind::tcOperator), QStringLiteral("ir vienāds ar"));
    typeValue(*dialog, condition, QStringLiteral("12,5"));
    dialog->btFind->click();
    QCOMPARE(found(), QStringList{"Liepa"});
    const QVariantMap params = m_window->PatientQuery.Params();
    QCOMPARE(params.size(), 1);
    // The bound parameter is a double, not the typed string.
    QCOMPARE(params.first().typeId(), int(QMetaType::Double));
    QCOMPARE(params.first().toDouble(), 12.5);
}

void DialogFindTest::moneyComparedToTheCent_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("surnames");
    // Liepa paid 0,30 of 0,20 (a balance of 0,1 that the sum in floating
    // point misses by a little); Ozols paid 1,00 of 0,90.
    QTest::newRow("equal") << "ir vienāds ar"
                           << "0,1" << QStringList{"Liepa", "Ozols"};
    QTest::newRow("not less") << "ir mazāks par"
                              << "0,1" << QStringList();
    QTest::newRow("not equal") << "nav vienāds ar"
                               << "0,1" << QStringList();
    // 0,09 is one cent under both balances of 0,1, so both patients are greater.
    QTest::newRow("greater by a cent") << "ir lielāks par"
                                       << "0,09" << QStringList{"Liepa", "Ozols"};
}

void DialogFindTest::moneyComparedToTheCent()
{
    QFETCH(QString, op);
    QFETCH(QString, value);
    QFETCH(QStringList, surnames);
    const int liepa = m_practice->storedValue(QStringLiteral("SELECT Pacid FROM patient WHERE Last = 'Liepa'")).toInt();
    const int ozols = m_practice->storedValue(QStringLiteral("SELECT Pacid FROM patient WHERE Last = 'Ozols'")).toInt();
    m_practice->execute(QStringLiteral("INSERT INTO accounting (Pacid, Charge, Paid) VALUES (?, 0.2, 0.3)"), {liepa});
    m_practice->execute(QStringLiteral("INSERT INTO accounting (Pacid, Charge, Paid) VALUES (?, 0.9, 1.0)"), {ozols});
    // Checks that the database's own subtraction misses 0.1, so the "equal" row can only pass if
    // the search compares to the cent.
    QVERIFY(m_practice->storedValue(QStringLiteral("SELECT Paid - Charge = 0.1 FROM accounting WHERE Pacid = ?"), liepa)
        == "0");
    auto dialog = openDialog();
    QTreeWidgetItem* condition = addCondition(*dialog, FindAccounting, LineBalance);
    chooseWord(*dialog, condition, TfmDlgFind::tcOperator, op);
    typeValue(*dialog, condition, value);
    dialog->btFind->click();
    QCOMPARE(found(), surnames);
}

void DialogFindTest::typedNumberBoundExactly_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("bound");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("surnames");
    // Laboratory prices: Liepa 12,50, Ozols 1 234,50, Apinis 1 000 000,00.
    // The default locale stands for a program that would not set its own:
    // what is typed reads the same under each, and is written back without
    // grouped thousands, so that it reads back the same.
    QTest::newRow("lv: above 1000") << "lv_LV"
                                    << "ir lielāks par"
                                    << "1000" << 1000.0 << "1000" << QStringList{"Apinis", "Ozols"};
    QTest::newRow("lv: comma") << "lv_LV"
                               << "ir vienāds ar"
                               << "1234,5" << 1234.5 << "1234,5" << QStringList{"Ozols"};
    QTest::newRow("lv: blanks and a comma") << "lv_LV"
                                            << "ir vienāds ar"
                                            << "1 234,5" << 1234.5 << "1234,5" << QStringList{"Ozols"};
    QTest::newRow("lv: point") << "lv_LV"
                               << "ir vienāds ar"
                               << "1234.5" << 1234.5 << "1234,5" << QStringList{"Ozols"};
    QTest::newRow("lv: points group a million") << "lv_LV"
                                                << "ir vienāds ar"
                                                << "1.000.000" << 1000000.0 << "1000000" << QStringList{"Apinis"};
    QTest::newRow("C: above 1000") << "C"
                                   << "ir lielāks par"
                                   << "1000" << 1000.0 << "1000" << QStringList{"Apinis", "Ozols"};
    QTest::newRow("C: comma") << "C"
                              << "ir vienāds ar"
                              << "1234,5" << 1234.5 << "1234.5" << QStringList{"Ozols"};
    QTest::newRow("en_US: above 1000") << "en_US"
                                       << "ir lielāks par"
                                       << "1000" << 1000.0 << "1000" << QStringList{"Apinis", "Ozols"};
    QTest::newRow("en_US: comma") << "en_US"
                                  << "ir vienāds ar"
                                  << "1234,5" << 1234.5 << "1234.5" << QStringList{"Ozols"};
    QTest::newRow("en_US: grouped with a comma") << "en_US"
                                                 << "ir vienāds ar"
                                                 << "1,234.5" << 1234.5 << "1234.5" << QStringList{"Ozols"};
    QTest::newRow("de_DE: grouped with a point") << "de_DE"
                                                 << "ir vienāds ar"
                                                 << "1.234,5" << 1234.5 << "1234,5" << QStringList{"Ozols"};
    QTest::newRow("de_DE: below 12,5") << "de_DE"
                                       << "ir mazāks par"
                                       << "12,51" << 12.51 << "12,51" << QStringList{"Liepa"};
    QTest::newRow("de_DE: a million not equal")
        << "de_DE"
        << "nav vienāds ar"
        << "1 000 000" << 1000000.0 << "1000000" << QStringList{"Liepa", "Ozols"};
}

void DialogFindTest::typedNumberBoundExactly()
{
    QFETCH(QString, locale);
    QFETCH(QString, op);
    QFETCH(QString, typed);
    QFETCH(double, bound);
    QFETCH(QString, shown);
    QFETCH(QStringList, surnames);
    // The C library locale must not be Latvian, so any difference between rows comes from
    // QLocale's default alone.
    QVERIFY(!QByteArray(std::setlocale(LC_ALL, nullptr)).startsWith("lv"));
    // The guard restores the Latvian default even when a failed check returns early, so later
    // tests run under the usual locale.
    const auto restore = qScopeGuard([] { QLocale::setDefault(LatvianLocale()); });
    QLocale::setDefault(QLocale(locale));
    const struct {
        const char* last;
        const char* price;
    } prices[] = {{"Liepa", "12.50"}, {"Ozols", "1234.50"}, {"Apinis", "1000000"}};
    for (const auto& p : prices) {
        const int pacid
            = m_practice
                  ->storedValue(QStringLiteral("SELECT Pacid FROM patient WHERE Last = ?"), QString::fromLatin1(p.last))
                  .toInt();
        // The price literals are fixed numbers with points, so they go straight into the statement
        // text.
        m_practice->execute(QStringLiteral("INSERT INTO laboratory (Pacid, Cena) VALUES (?, %1)").arg(p.price),
            {pacid});
    }
    auto dialog = openDialog();
    QTreeWidgetItem* condition = addCondition(*dialog, FindLaboratory, LineLabPrice);
    chooseWord(*dialog, condition, TfmDlgFind::tcOperator, op);
    ScriptedMessages messages;
    typeValue(*dialog, condition, typed);
    // No refusal message may appear for any of these inputs.
    QCOMPARE(messages.texts(), QStringList());
    // The shown value uses the locale's decimal mark and no thousand grouping, so reading it back
    // gives the same number.
    QCOMPARE(condition->text(TfmDlgFind::tcValue), shown);
    dialog->btFind->click();
    QCOMPARE(found(), surnames);
    const QVariantMap params = m_window->PatientQuery.Params();
    QCOMPARE(params.size(), 1);
    QCOMPARE(params.first().toDouble(), bound);
}

void DialogFindTest::valueThatIsNoNumberRefused_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters for a price") << FindLaboratory << LineLabPrice << ""
                                         << "divpadsmit"
                                         << "?";
    QTest::newRow("a number then a letter") << FindLaboratory << LineLabPrice << ""
                                            << "12x"
                                            << "?";
    QTest::newRow("points that group nothing") << FindLaboratory << LineLabPrice << ""
                                               << "12.5.3"
                                               << "?";
    QTest::newRow("a group of two digits") << FindAccounting << LineCharge << ""
                                           << "1.23,5"
                                           << "?";
    QTest::newRow("the earlier value kept") << FindAccounting << LineCharge << "12,5"
                                            << "x"
                                            << "12,5";
    QTest::newRow("letters for a patient id") << FindPatients << LinePacid << ""
                                              << "divi"
                                              << "?";
}

void DialogFindTest::valueThatIsNoNumberRefused()
{
    QFETCH(int, group);
    QFETCH(int, line);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    const int liepa = m_practice->storedValue(QStringLiteral("SELECT Pacid FROM patient WHERE Last = 'Liepa'")).toInt();
    // Liepa gets a laboratory price of 0 and a charge of 0, so a refused value that turned into 0
    // would find her.
    m_practice->execute(QStringLiteral("INSERT INTO laboratory (Pacid, Cena) VALUES (?, 0)"), {liepa});
    m_practice->execute(QStringLiteral("INSERT INTO accounting (Pacid, Charge, Paid) VALUES (?, 0, 0)"), {liepa});
    auto dialog = openDialog();
    QTreeWidgetItem* condition = addCondition(*dialog, group, line);
    if (!before.isEmpty())
        typeValue(*dialog, condition, before);
    ScriptedMessages messages;
    typeValue(*dialog, condition, typed);
    // The error text quotes exactly what was typed.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("\"%1\" nav pareizs skaitlis.").arg(typed)});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(condition->text(TfmDlgFind::tcValue), kept);
    // Never 0 in its place: a patient with 0 is not found by it.
    dialog->btFind->click();
    // A value left at "?" gives no criteria: the list keeps all eight. A kept value of 12,5
    // matches nobody, since the only charge is 0.
    if (kept == FindQuery::NotSet) {
        QCOMPARE(messages.texts().last(), QStringLiteral("Nav izvēlēti meklēšanas kritēriji"));
        QCOMPARE(found().size(), 8);
    } else {
        QCOMPARE(found(), QStringList());
    }
}

void DialogFindTest::birthDateFromPicker()
{
    auto dialog = openDialog();
    QTreeWidgetItem* condition = addCondition(*dialog, FindPatients, LineBirth);
    // "ir lielāks par" is strict: Liepa, born at midnight on 01.01.2000, is not found; Ābers
    // (2001) and Ozols (2010) are, and BERNARDS (31.12.1999) is not.
    chooseWord(*dialog, condition, TfmDlgFind::tcOperator, QStringLiteral("ir lielāks par"));
    auto* picker = qobject_cast<TMyDateTimePicker*>(openEditor(*dialog, condition, TfmDlgFind::tcValue));
    QVERIFY(picker);
    QVERIFY(!picker->Checked()); // "?" opens unticked
    picker->setChecked(true);
    picker->setDate(QDate(2000, 1, 1));
    QTest::keyClick(picker, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The picked date is shown as day, month and year with points.
    QCOMPARE(condition->text(TfmDlgFind::tcValue), QStringLiteral("01.01.2000"));
    dialog->btFind->click();
    QCOMPARE(found(), (QStringList{"Ābers", "Ozols"}));

    // Unticked again: the condition is not set.
    picker = qobject_cast<TMyDateTimePicker*>(openEditor(*dialog, condition, TfmDlgFind::tcValue));
    QVERIFY(picker->Checked());
    picker->setChecked(false);
    QTest::keyClick(picker, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(condition->text(TfmDlgFind::tcValue), QStringLiteral("?"));
}

void DialogFindTest::valueRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("stored");
    using FindCriteria::ValueType;
    // Text made only of blanks counts as not set, and text is trimmed.
    QTest::newRow("blank text") << int(ValueType::Text) << "   " << true << "?";
    QTest::newRow("text trimmed") << int(ValueType::Text) << " J06 " << true << "J06";
    QTest::newRow("integer") << int(ValueType::Integer) << "12" << true << "12";
    // An integer field cuts 12,7 down to 12 rather than rounding it to 13.
    QTest::newRow("integer from 12,7") << int(ValueType::Integer) << "12,7" << true << "12";
    // A value that is no number is refused (no value at all).
    QTest::newRow("integer not a number") << int(ValueType::Integer) << "divpadsmit" << true << QString();
    QTest::newRow("integer grouped") << int(ValueType::Integer) << "1 234" << true << "1234";
    QTest::newRow("number with a comma") << int(ValueType::Number) << "12,5" << true << "12,5";
    // A number typed with a point is stored with the default locale's comma.
    QTest::newRow("number with a point") << int(ValueType::Number) << "12.5" << true << "12,5";
    QTest::newRow("number not a number") << int(ValueType::Number) << "x" << true << QString();
    QTest::newRow("date") << int(ValueType::Date) << "03.02.2001" << true << "03.02.2001";
    QTest::newRow("date unticked") << int(ValueType::Date) << "03.02.2001" << false << "?";
}

void DialogFindTest::valueRules()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(bool, checked);
    QFETCH(QString, stored);
    // EditedValue is called directly, without any dialog, with the value type, the typed text and
    // the picker's tick.
    QCOMPARE(FindQuery::EditedValue(FindCriteria::ValueType(type), typed, checked).value_or(QString()), stored);
}

void DialogFindTest::unsetConditionsAskNothing()
{
    auto dialog = openDialog();
    // Both conditions are left at "?", so neither counts as a criterion.
    addCondition(*dialog, FindPatients, LineFirst);
    addCondition(*dialog, FindCheckups, LineDiagnosis);
    const QString before = m_window->PatientQuery.Text();
    ScriptedMessages messages;
    dialog->btFind->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nav izvēlēti meklēšanas kritēriji")});
    // The no-criteria message is information, not an error, and the query text stays as it was.
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Information);
    QCOMPARE(m_window->PatientQuery.Text(), before);
    QCOMPARE(found().size(), 8);
    // Because no search ran, the patient set keeps its normal editable state.
    QVERIFY(!DM1->setPatient->ReadOnly);
}

void DialogFindTest::readOnlyUntilReload()
{
    m_window->ShowPageByTag(PatientsPageTag);
    QVERIFY(Named<QAction>(m_window, "actDBInsert")->isEnabled());
    auto dialog = openDialog();
    typeValue(*dialog, addCondition(*dialog, FindPatients, LineLast), QStringLiteral("ber"));
    dialog->btFind->click();
    dialog->close();
    QCOMPARE(found().size(), 3);
    // After a search the insert action is disabled, the set cannot be modified, and Edit throws
    // EDataMisuse.
    QVERIFY(!Named<QAction>(m_window, "actDBInsert")->isEnabled());
    QVERIFY(!DM1->setPatient->CanModify());
    QVERIFY_THROWS_EXCEPTION(EDataMisuse, DM1->setPatient->Edit());

    // Reload brings back all eight patients and makes the set editable again.
    m_window->findChild<QAction*>(QStringLiteral("miReload"))->trigger();
    QCOMPARE(found().size(), 8);
    QVERIFY(Named<QAction>(m_window, "actDBInsert")->isEnabled());
    QVERIFY(DM1->setPatient->Edit());
    // Cancel ends the edit that Edit just started.
    DM1->setPatient->Cancel();
}

void DialogFindTest::newUserAfterASearchMayAddPatients()
{
    // The new user's database is made from the template beside the program.
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath(QStringLiteral("tervix.mdb")),
        QDir(ProgramFolder()).filePath(QStringLiteral("tervix.mdb"))));
    m_window->ShowPageByTag(PatientsPageTag);
    auto dialog = openDialog();
    typeValue(*dialog, addCondition(*dialog, FindPatients, LineLast), QStringLiteral("ber"));
    dialog->btFind->click();
    dialog->close();
    QVERIFY(!Named<QAction>(m_window, "actDBInsert")->isEnabled());

    QAction* wizardItem = nullptr;
    // The wizard's action is found by its menu text; if several actions match, the last one wins.
    for (QAction* action : m_window->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&Jauna Lietotāja Palīgs..."))
            wizardItem = action;
    }
    QVERIFY(wizardItem);
    bool leftOpen = true;
    // WhenShown runs the lambda once the wizard appears and reports through leftOpen whether it
    // stayed open afterwards.
    WhenShown<TfmUserWizard>(
        [](TfmUserWizard* wizard) {
            wizard->Edit1->setText(QStringLiteral("liga"));
            wizard->Edit4->setText(QStringLiteral("Līga"));
            wizard->Edit5->setText(QStringLiteral("Ozola"));
            wizard->Edit2->setText(QStringLiteral("Parole1"));
            wizard->Edit3->setText(QStringLiteral("Parole1"));
            wizard->Edit6->setText(QDir::tempPath());
            // Four clicks on Next reach the last page, where Finish creates the user.
            for (int i = 0; i < 4; ++i)
                wizard->btNext->click();
            wizard->btFinish->click();
        },
        &leftOpen);
    ScriptedMessages messages;
    wizardItem->trigger();
    QVERIFY(!leftOpen);
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
    // The session has switched to the new user.
    QCOMPARE(CurrentUser, QStringLiteral("liga"));

    // The new user's register, whole and open for a first patient.
    QVERIFY(DM1->setPatient->Active());
    // The new user's patient set is open and editable, not left in the read-only state of the
    // earlier search.
    QVERIFY(!DM1->setPatient->ReadOnly);
    QVERIFY(Named<QAction>(m_window, "actDBInsert")->isEnabled());
}

void DialogFindTest::sortKeepsSearchResult()
{
    auto dialog = openDialog();
    typeValue(*dialog, addCondition(*dialog, FindPatients, LineLast), QStringLiteral("ber"));
    dialog->btFind->click();
    // Clicks column 1 when it shows first names, otherwise the current sort column, so the click
    // always sorts.
    m_window->DBGrid1TitleClick(
        m_window->Grid(PatientsPageTag)->ColumnField(1) == QLatin1String("First") ? 1 : m_window->PatientSortColumn());
    // Sorting keeps the three found patients instead of reloading the whole list.
    QCOMPARE(found().size(), 3);
}

void DialogFindTest::failedSearchLeavesListClosed()
{
    // A database whose check-ups lack the column the search names.
    m_practice->execute(QStringLiteral("ALTER TABLE checkup RENAME COLUMN Diagnosis TO Diagnoze"));
    auto dialog = openDialog();
    typeValue(*dialog, addCondition(*dialog, FindCheckups, LineDiagnosis), QStringLiteral("J06"));
    ScriptedMessages messages;
    dialog->btFind->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Kļūda meklēšanā")});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    // After the failure the patient set is closed, not left showing an earlier list.
    QVERIFY(!DM1->setPatient->Active());
    dialog->close();
    // Reload reopens the set with all eight patients.
    m_window->findChild<QAction*>(QStringLiteral("miReload"))->trigger();
    QVERIFY(DM1->setPatient->Active());
    QCOMPARE(found().size(), 8);
}

void DialogFindTest::ownErrorHandlerWhileOpen()
{
    // One duplicate-key error is reused for both handler checks.
    const EODBC duplicate = EODBC::FromDriver(QStringLiteral("UNIQUE constraint failed"), EODBC::DuplicateKey);
    {
        auto dialog = openDialog();
        ScriptedMessages messages;
        // While the dialog exists, application errors go through its own handler, which shows
        // nothing for a field conversion error.
        HandleApplicationException(std::make_exception_ptr(EFieldValue(QStringLiteral("nav datums"))));
        QVERIFY(messages.shown().isEmpty()); // a conversion error is passed over
        HandleApplicationException(std::make_exception_ptr(duplicate));
        QCOMPARE(messages.shown().size(), 1);
        // The dialog's handler shows one message for a duplicate key, and its text is not the main
        // window's "Ieraksti dublējas".
        QVERIFY(messages.texts().first() != QStringLiteral("Ieraksti dublējas"));
        // A common cause in the doctor's words, as the main window says it.
        HandleApplicationException(
            std::make_exception_ptr(EODBC::FromSqlite(QStringLiteral("database or disk is full"), 13)));
        QCOMPARE(messages.texts().last(), QStringLiteral("Diskā nav brīvas vietas"));
    }
    // Once the dialog is destroyed, the main window's handler is back and shows its own
    // duplicate-key text.
    ScriptedMessages messages;
    HandleApplicationException(std::make_exception_ptr(duplicate));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Ieraksti dublējas")});
}

void DialogFindTest::enterOnTree()
{
    auto dialog = openDialog();
    QTreeWidgetItem* group = dialog->GroupNode(FindCheckups);
    dialog->ptvFind->setFocus();
    dialog->ptvFind->setCurrentItem(group);
    QVERIFY(!group->isExpanded());
    // Return on a closed group line expands it.
    QTest::keyClick(dialog->ptvFind, Qt::Key_Return);
    QVERIFY(group->isExpanded());
    QTreeWidgetItem* line = dialog->ColumnNode(FindCheckups, LineDiagnosis);
    dialog->ptvFind->setCurrentItem(line);
    QTest::keyClick(dialog->ptvFind, Qt::Key_Return);
    // The first Return adds a condition and selects it; Return on a condition adds nothing.
    QTest::keyClick(dialog->ptvFind, Qt::Key_Return); // on the new condition: nothing
    dialog->ptvFind->setCurrentItem(line);
    // Keypad Enter works like Return, so the line ends with two conditions, the second joined by
    // "un".
    QTest::keyClick(dialog->ptvFind, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(dialog->CountParamLinks(line), 2);
    QCOMPARE(line->child(1)->text(TfmDlgFind::tcConnector), QStringLiteral("un"));
    // The records line and a group line take no condition.
    dialog->ptvFindDblClick(dialog->RecordsNode(FindCheckups));
    dialog->ptvFindDblClick(group);
    QCOMPARE(dialog->RecordsNode(FindCheckups)->childCount(), 0);
    // Double-clicking the records line or the group line leaves both child counts unchanged.
    QCOMPARE(group->childCount(), 8);
    QTest::keyClick(dialog->ptvFind, Qt::Key_Escape);
    // Escape closes the dialog.
    QVERIFY(!dialog->isVisible());
}

void DialogFindTest::doubleClickShowsNewCondition()
{
    auto dialog = openDialog();
    QTreeWidgetItem* group = dialog->GroupNode(FindPatients);
    // A double click on a group line toggles its expansion and adds no condition.
    doubleClick(*dialog, group);
    QVERIFY(group->isExpanded());
    doubleClick(*dialog, group);
    QVERIFY(!group->isExpanded());

    QTreeWidgetItem* condition = addCondition(*dialog, FindPatients, LineLast);
    QVERIFY(condition);
    // Shown open under its line, its value ready to type.
    QVERIFY(condition->parent()->isExpanded());
    QVERIFY(dialog->ptvFind->visualItemRect(condition).isValid());
    QLineEdit* edit = nullptr;
    // The new condition's value editor is already open; the last visible line edit in the viewport
    // is taken as it.
    for (auto* editor : dialog->ptvFind->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            edit = editor;
    }
    QVERIFY(edit);
    TestSupport::typeText(edit, QStringLiteral("ber"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Text typed straight into that editor becomes the condition's value.
    QCOMPARE(condition->text(TfmDlgFind::tcValue), QStringLiteral("ber"));
}

void DialogFindTest::searchCommandOpensIt()
{
    bool leftOpen = true;
    QRect placed;
    // The lambda runs while the dialog is open from the search command; it records where the
    // dialog was placed and closes it with Cancel.
    WhenShown<TfmDlgFind>(
        [&](TfmDlgFind* dialog) {
            placed = dialog->frameGeometry();
            // Each opening starts from a tree without conditions.
            QCOMPARE(dialog->CountParamLinks(dialog->ColumnNode(FindPatients, LineLast)), 0);
            typeValue(*dialog, addCondition(*dialog, FindPatients, LineLast), QStringLiteral("ber"));
            dialog->btFind->click();
            dialog->btCancel->click();
        },
        &leftOpen);
    Named<QAction>(m_window, "miFind")->trigger();
    QVERIFY(!leftOpen);
    // Cancel keeps the search result: three patients are still listed.
    QCOMPARE(found().size(), 3);
    // The dialog opens at the window's top-right corner: its right and top edges match the
    // window's.
    QCOMPARE(placed.right(), m_window->frameGeometry().right());
    QCOMPARE(placed.top(), m_window->frameGeometry().top());
    // The list stays read-only after the dialog closes, as after any search.
    QVERIFY(!Named<QAction>(m_window, "actDBInsert")->isEnabled());
}

#include "tst_dialogfind.moc"
ORDIVALE_TEST(DialogFindTest)
