/*
 * Exercises the reference-source panel of the Info page inside the real main window, driving it
 * with mouse clicks, popup actions and scripted answers to input queries, message boxes and print
 * dialogs. Each test gets a fresh practice from init with four sources in two groups in
 * temp_ref_src. It then adds a patient and calls logInAt before touching the panel, because panel
 * and list only work once a window exists. Results are checked both on the widgets and directly in
 * the database through exec and value on a second connection, which shows whether a change reached
 * the tables or only the patient dataset in DM1. Modal dialogs are handled by arming
 * whenRefSrcDialogShown before the action that opens them; cleanup clears every responder and
 * releases the window, practice and connection.
 */
#include "clinical/letters/dialogRefSrc.h"
#include "clinical/letters/editor.h"
#include "core/common/InputQuery.h"
#include "core/data/datamod.h"
#include "mainwindow/editing/RefSrcPanel.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/InfoPage.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/TSectionListBox.h"
#include "support/PracticeWindow.h"
#include "testsupport/LoopbackSmtp.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs `act` on the modal dialog of that class once it is shown.
template <class Dialog>
void whenRefSrcDialogShown(std::function<void(Dialog*)> act)
{
    // A zero-delay single shot runs only once the event loop spins, which happens inside the modal
    // dialog's own loop, so callers must arm this before triggering the action that opens the
    // dialog; act is captured by value because this function has returned by then.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A wrong or missing modal does not abort the test here; the warning is printed and any
        // other modal is closed so the test does not hang, and the caller's later checks then fail
        // on the values the callback never set.
        if (!dialog) {
            QWARN("the expected dialog is not shown");
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(dialog);
    });
}

// Fills the edit dialog and presses "Labi".
void fillRefSrcDialog(TfmDialogRefSrc* dialog, const QString& name, const QString& email, const QString& address)
{
    // Edit1 takes the name, Edit2 the e-mail and Memo1 the address, the same mapping the edit and
    // reply tests read back.
    dialog->Edit1->setText(name);
    dialog->Edit2->setText(email);
    dialog->Memo1->setPlainText(address);
    // The click runs the dialog's own checks, so on a rejected value the dialog stays open;
    // sourceNamesAreChecked relies on that and closes it itself.
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
}

// Gives the group captions in list order, so tests can compare both which groups exist and how
// they are sorted.
QStringList refSrcSectionCaptions(const TSectionListBox* list)
{
    QStringList captions;
    for (int i = 0; i < list->SectionCount(); ++i)
        captions.append(list->SectionCaption(i));
    return captions;
}

} // namespace

// The reference sources of the Info page in the real main window.
class RefSrcTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listShowsGroupsWithSortedSources();
    void doubleClickGivesThePatientTheSource();
    void popupItemsNeedASelection();
    void newGroupLivesThroughItsFirstSource();
    void groupNamesAreChecked_data();
    void groupNamesAreChecked();
    void renameGroupMovesItsSources();
    void deleteGroupDeletesItsSources();
    void renamingASourceRenamesItInEveryPatient();
    void editingWithoutRenamingPassesTheCheck();
    void sourceNamesAreChecked_data();
    void sourceNamesAreChecked();
    void deletingASourceKeepsThePatientsText();
    void deleteQuestionsDefaultToNo_data();
    void deleteQuestionsDefaultToNo();
    void sourceFieldsTakeHotKeyTexts();
    void replyOpensTheEditorForTheSource();
    void replyMarksAnsweredOnlyWhenTheLetterWentOut();
    void printedReplyMarksAnswered();
    void replyWithoutSourceWarns();

private:
    // Looks the Info page up on each call, so it follows the current window, but it needs m_window
    // set by logInAt first.
    TRefSrcPanel* panel() const { return m_window->findChild<TInfoPage*>()->RefSources(); }
    TSectionListBox* list() const { return m_window->findChild<TInfoPage*>()->RefSources()->slbRefSrc; }
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant value(const QString& sql, const QVariantList& values = {});
    int addPatient(const QString& last, const QString& rsource);
    void logInAt(int pacid);
    void selectSource(const QString& group, const QString& name);

    // Owns the practice that the window logs into; its database path is also what m_db connects
    // to.
    std::unique_ptr<PracticeWindow> m_practice;
    std::unique_ptr<THdbc> m_db;
    // Not owned here; it comes from m_practice->logIn and is cleared in cleanup.
    TfmMain* m_window = nullptr;
    int m_pacid = 0;
};

// Runs before every test function, so each one starts from the same four sources and no patients.
void RefSrcTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_db = std::make_unique<THdbc>();
    // Pointing DBQ at the practice's own database lets exec and value see exactly the rows the
    // window writes.
    m_db->Attributes = {QStringLiteral("DBQ=") + m_practice->databasePath()};
    // Inserted out of sorted order, with both groups mixed, so listShowsGroupsWithSortedSources
    // proves the list sorts them; Cēsu klīnika has only an e-mail and Dr. Ābele has neither e-mail
    // nor address.
    const QList<QStringList> sources = {
        {"Siguldas slimnīca", "Slimnīcas", "info@siguldasslimnica.lv", "Siguldas slimnīca\nLāčplēša iela 3\nSigulda"},
        {"Dr. Ozola", "Kolēģi", "ozola@prakse.lv", "Dr. Ināra Ozola\nRīgas iela 7, Cēsis"},
        {"Cēsu klīnika", "Slimnīcas", "cesis@klinika.lv", ""},
        {"Dr. Ābele", "Kolēģi", "", ""},
    };
    // Rows go in before any log-in, so the window reads them when it first fills the list.
    for (const QStringList& s : sources)
        exec(QStringLiteral("INSERT INTO temp_ref_src (Name, Parent, Email, Address) VALUES (?, ?, ?, ?)"),
            {s[0], s[1], s[2], s[3]});
}

// Responders are reset first so a scripted answer from one test cannot answer a box in the next
// one.
void RefSrcTest::cleanup()
{
    SetInputQueryResponder({});
    ReportOutput::setPrintDialogStep({});
    // m_window came from m_practice->logIn, so it is cleared before the practice is released.
    m_window = nullptr;
    m_practice.reset();
    m_db.reset();
}

void RefSrcTest::exec(const QString& sql, const QVariantList& values)
{
    Sql::Exec(m_db.get(), sql, values);
}

QVariant RefSrcTest::value(const QString& sql, const QVariantList& values)
{
    return Sql::Scalar(m_db.get(), sql, values);
}

// An empty rsource is stored as SQL NULL through a null QVariant, not as an empty string; a string
// of spaces, as in replyWithoutSourceWarns, is stored as given.
int RefSrcTest::addPatient(const QString& last, const QString& rsource)
{
    const int pacid = m_practice->addPatient(last, QStringLiteral("Anna"));
    exec(QStringLiteral("UPDATE patient SET Rsource = ? WHERE Pacid = ?"),
        {rsource.isEmpty() ? QVariant() : rsource, pacid});
    return pacid;
}

// Locate must move setPatient onto the new patient before the Info page is shown, so the panel's
// data-bound fields display that patient.
void RefSrcTest::logInAt(int pacid)
{
    m_window = m_practice->logIn();
    QVERIFY(DM1->setPatient->Locate(QStringLiteral("Pacid"), pacid));
    m_window->ShowPageByTag(InfoPageTag);
}

// An empty name selects the group heading itself by passing item -1, which is how tests reach
// group actions; FindItem's result is passed on unchecked.
void RefSrcTest::selectSource(const QString& group, const QString& name)
{
    const int section = list()->FindSection(group);
    QVERIFY(section >= 0);
    list()->Select(section, name.isEmpty() ? -1 : list()->FindItem(section, name));
}

// Ā sorts after O by plain code point, so seeing Dr. Ābele before Dr. Ozola shows the list uses a
// language-aware order rather than raw string comparison.
void RefSrcTest::listShowsGroupsWithSortedSources()
{
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    QCOMPARE(refSrcSectionCaptions(list()), (QStringList{QStringLiteral("Kolēģi"), QStringLiteral("Slimnīcas")}));
    QCOMPARE(list()->Items(0), (QStringList{QStringLiteral("Dr. Ābele"), QStringLiteral("Dr. Ozola")}));
    QCOMPARE(list()->Items(1), (QStringList{QStringLiteral("Cēsu klīnika"), QStringLiteral("Siguldas slimnīca")}));
    // Group headings are bold while the list's own font is not, which is how headings stand apart
    // from sources.
    QVERIFY(list()->font().bold() == false && list()->topLevelItem(0)->font(0).bold());
    // One section open at a time.
    list()->ExpandSection(0);
    // Expanding the second group must collapse the first, so at most one group is open.
    list()->ExpandSection(1);
    QVERIFY(!list()->IsExpanded(0));
    QVERIFY(list()->IsExpanded(1));
}

// A double click must assign only a real source; on a heading the patient dataset stays in browse
// state.
void RefSrcTest::doubleClickGivesThePatientTheSource()
{
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    list()->ExpandSection(0);
    // A group heading is no source.
    QTreeWidgetItem* heading = list()->topLevelItem(0);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(heading).center());
    QCOMPARE(DM1->setPatient->State(), dsBrowse);

    QTreeWidgetItem* ozola = heading->child(1);
    // Scrolling first makes the item's rectangle visible, and the single click selects it before
    // the double click acts on the selection.
    list()->scrollToItem(ozola);
    const QPoint at = list()->visualItemRect(ozola).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    // The double click puts the dataset into edit and sets Rsource, but writes nothing yet; the
    // database still holds NULL until Post.
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QCOMPARE(DM1->setPatient->FieldByName(QStringLiteral("Rsource"))->AsString(), QStringLiteral("Dr. Ozola"));
    QCOMPARE(panel()->DBEditRsource->text(), QStringLiteral("Dr. Ozola"));
    // Saved as the user saves the patient.
    QVERIFY(DM1->setPatient->Post());
    QCOMPARE(value(QStringLiteral("SELECT Rsource FROM patient WHERE Pacid = ?"),
                 {DM1->setPatient->FieldByName("Pacid")->AsInteger()})
                 .toString(),
        QStringLiteral("Dr. Ozola"));
}

// pmRefSrcPopup is called directly to run the enabling logic that normally runs as the menu opens.
void RefSrcTest::popupItemsNeedASelection()
{
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    list()->ClearSelection();
    panel()->pmRefSrcPopup();
    QVERIFY(panel()->miRSAddGroup->isEnabled());
    // With nothing selected only adding a group makes sense, so edit, add-source and delete must
    // be disabled.
    QVERIFY(!panel()->miRSEdit->isEnabled() && !panel()->miRSAddSub->isEnabled() && !panel()->miRSDelete->isEnabled());
    // Selecting a heading alone is enough to enable the three selection actions.
    selectSource(QStringLiteral("Kolēģi"), QString());
    panel()->pmRefSrcPopup();
    QVERIFY(panel()->miRSEdit->isEnabled() && panel()->miRSAddSub->isEnabled() && panel()->miRSDelete->isEnabled());
}

// A new group is only a list section until a source is added; the table has no row for it until
// then.
void RefSrcTest::newGroupLivesThroughItsFirstSource()
{
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    QString prompt;
    SetInputQueryResponder([&](const QString& caption, const QString& text, QString& value) {
        // The caption, text and offered default are joined with '|' so a single comparison checks
        // all three.
        prompt = caption + u'|' + text + u'|' + value;
        // Padded with spaces to show that the group name is trimmed before it is shown.
        value = QStringLiteral("  Ģimenes ārsti ");
        return true;
    });
    panel()->miRSAddGroup->trigger();
    QCOMPARE(prompt, QStringLiteral("Uzziņu avots|Ievadiet jauno Uzziņu avotu grupas vārdu|Vārds"));
    QCOMPARE(refSrcSectionCaptions(list()).last(), QStringLiteral("Ģimenes ārsti"));
    // Zero rows confirms that adding the group wrote nothing to temp_ref_src.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM temp_ref_src WHERE Parent = ?"),
                 {QStringLiteral("Ģimenes ārsti")})
                 .toInt(),
        0);

    // Add-source puts the new source in the selected group, so the new group is selected first.
    selectSource(QStringLiteral("Ģimenes ārsti"), QString());
    QString caption;
    whenRefSrcDialogShown<TfmDialogRefSrc>([&](TfmDialogRefSrc* d) {
        caption = d->windowTitle();
        QVERIFY(d->Edit1->text().isEmpty() && d->Edit2->text().isEmpty() && d->Memo1->toPlainText().isEmpty());
        // Leading and trailing spaces in the name and the trailing newline in the address must be
        // trimmed: " Zeltiņa " is stored as "Zeltiņa" and "Ogre\n" as "Ogre".
        fillRefSrcDialog(d, QStringLiteral(" Zeltiņa "), QStringLiteral("zeltina@prakse.lv"), QStringLiteral("Ogre\n"));
    });
    panel()->miRSAddSub->trigger();
    QCOMPARE(caption, QStringLiteral("Pievienot Uzziņu avotu"));
    // Selected again so the second source also goes into the new group.
    selectSource(QStringLiteral("Ģimenes ārsti"), QString());
    whenRefSrcDialogShown<TfmDialogRefSrc>(
        [](TfmDialogRefSrc* d) { fillRefSrcDialog(d, QStringLiteral("Āboliņa"), QString(), QString()); });
    panel()->miRSAddSub->trigger();

    QCOMPARE(value(QStringLiteral("SELECT Parent FROM temp_ref_src WHERE Name = ?"), {QStringLiteral("Zeltiņa")})
                 .toString(),
        QStringLiteral("Ģimenes ārsti"));
    // Concatenating with || lets one query check both the e-mail and the address.
    QCOMPARE(value(QStringLiteral("SELECT Email || '|' || Address FROM temp_ref_src WHERE Name = ?"),
                 {QStringLiteral("Zeltiņa")})
                 .toString(),
        QStringLiteral("zeltina@prakse.lv|Ogre"));
    const int section = list()->FindSection(QStringLiteral("Ģimenes ārsti"));
    // At the end of the group until the list is read again, then sorted.
    QCOMPARE(list()->Items(section), (QStringList{QStringLiteral("Zeltiņa"), QStringLiteral("Āboliņa")}));
    // Refilling from the table re-sorts the group; Āboliņa then comes first, although by code
    // point Ā would sort after Z.
    m_window->FillSectionList(list(), QStringLiteral("temp_ref_src"));
    QCOMPARE(list()->Items(list()->FindSection(QStringLiteral("Ģimenes ārsti"))),
        (QStringList{QStringLiteral("Āboliņa"), QStringLiteral("Zeltiņa")}));
}

// Covers a name of only spaces, an existing group, the same group in other letter case (so
// duplicates are found case-insensitively), and 101 characters, one more than the limit the
// message states.
void RefSrcTest::groupNamesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank") << "   "
                           << "Nevar pievienot tukšu Uzziņu avotu grupu.";
    QTest::newRow("listed") << "Kolēģi"
                            << "Šis Uzziņu avotu grupas vārds jau eksistē.";
    QTest::newRow("listed, other case") << "KOLĒĢI"
                                        << "Šis Uzziņu avotu grupas vārds jau eksistē.";
    QTest::newRow("too long") << QString(101, u'ā') << "Uzziņu avotu grupas vārds nedrīkst būt garāks par 100 zīmēm.";
}

// ScriptedMessages records every message box shown while it lives; each bad name must give exactly
// one error and leave the list at its two groups.
void RefSrcTest::groupNamesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    SetInputQueryResponder([name](const QString&, const QString&, QString& value) {
        value = name;
        return true;
    });
    TestSupport::ScriptedMessages messages;
    panel()->miRSAddGroup->trigger();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(list()->SectionCount(), 2);
}

// The first rename tries an existing group name and must be refused; the block scope ends that
// recorder before the second, valid rename.
void RefSrcTest::renameGroupMovesItsSources()
{
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    selectSource(QStringLiteral("Slimnīcas"), QString());
    SetInputQueryResponder([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("Kolēģi");
        return true;
    });
    {
        TestSupport::ScriptedMessages messages;
        panel()->miRSEdit->trigger();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Šis Uzziņu avotu grupas vārds jau eksistē.")});
    }
    QString offered;
    SetInputQueryResponder([&offered](const QString&, const QString&, QString& value) {
        offered = value;
        value = QStringLiteral("Slimnīcas un klīnikas");
        return true;
    });
    panel()->miRSEdit->trigger();
    // The input query is preloaded with the current group name, recorded here before the responder
    // overwrites it.
    QCOMPARE(offered, QStringLiteral("Slimnīcas"));
    QCOMPARE(refSrcSectionCaptions(list()),
        (QStringList{QStringLiteral("Kolēģi"), QStringLiteral("Slimnīcas un klīnikas")}));
    // Both former Slimnīcas sources must carry the new parent and none may keep the old one.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM temp_ref_src WHERE Parent = ?"),
                 {QStringLiteral("Slimnīcas un klīnikas")})
                 .toInt(),
        2);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM temp_ref_src WHERE Parent = ?"), {QStringLiteral("Slimnīcas")})
                 .toInt(),
        0);
}

// The patient refers to a source in the group, which shows that deleting the group leaves the
// patient's text alone.
void RefSrcTest::deleteGroupDeletesItsSources()
{
    const int pacid = addPatient(QStringLiteral("Bērziņš"), QStringLiteral("Cēsu klīnika"));
    logInAt(pacid);
    selectSource(QStringLiteral("Slimnīcas"), QString());
    {
        // Answering No must leave both groups in place.
        TestSupport::ScriptedMessages messages({QMessageBox::No});
        panel()->miRSDelete->trigger();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Vai vēlaties dzēst Uzziņu avotu grupu \"Slimnīcas\"?")});
        QCOMPARE(list()->SectionCount(), 2);
    }
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    panel()->miRSDelete->trigger();
    QCOMPARE(refSrcSectionCaptions(list()), QStringList{QStringLiteral("Kolēģi")});
    // Two rows remain: the Yes answer removed the group together with both of its sources.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM temp_ref_src")).toInt(), 2);
    QCOMPARE(value(QStringLiteral("SELECT Rsource FROM patient WHERE Pacid = ?"), {pacid}).toString(),
        QStringLiteral("Cēsu klīnika"));
}

// Two patients share the renamed source and a third has another one, so the rename must reach
// every patient holding the old name and no other.
void RefSrcTest::renamingASourceRenamesItInEveryPatient()
{
    const int first = addPatient(QStringLiteral("Bērziņš"), QStringLiteral("Dr. Ozola"));
    const int second = addPatient(QStringLiteral("Kalniņa"), QStringLiteral("Dr. Ozola"));
    const int other = addPatient(QStringLiteral("Liepa"), QStringLiteral("Dr. Ābele"));
    logInAt(first);
    QCOMPARE(panel()->DBEditRsource->text(), QStringLiteral("Dr. Ozola"));
    selectSource(QStringLiteral("Kolēģi"), QStringLiteral("Dr. Ozola"));
    whenRefSrcDialogShown<TfmDialogRefSrc>([](TfmDialogRefSrc* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Rediģēt Uzziņu avotu"));
        QCOMPARE(d->Edit1->text(), QStringLiteral("Dr. Ozola"));
        QCOMPARE(d->Edit2->text(), QStringLiteral("ozola@prakse.lv"));
        QCOMPARE(d->Memo1->toPlainText(), QStringLiteral("Dr. Ināra Ozola\nRīgas iela 7, Cēsis"));
        // OldName holds the name the dialog opened with, which the rename uses to find the
        // patients to update.
        QCOMPARE(d->OldName, QStringLiteral("Dr. Ozola"));
        // The apostrophe in the new name checks that the name survives the update as text.
        fillRefSrcDialog(d, QStringLiteral("Dr. Ā. O'Zola"), QStringLiteral("ozola@cesis.lv"), d->Memo1->toPlainText());
    });
    panel()->miRSEdit->trigger();
    const QString renamed = QStringLiteral("Dr. Ā. O'Zola");
    for (int pacid : {first, second})
        QCOMPARE(value(QStringLiteral("SELECT Rsource FROM patient WHERE Pacid = ?"), {pacid}).toString(), renamed);
    QCOMPARE(value(QStringLiteral("SELECT Rsource FROM patient WHERE Pacid = ?"), {other}).toString(),
        QStringLiteral("Dr. Ābele"));
    QCOMPARE(value(QStringLiteral("SELECT Email FROM temp_ref_src WHERE Name = ?"), {renamed}).toString(),
        QStringLiteral("ozola@cesis.lv"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM temp_ref_src WHERE Name = 'Dr. Ozola'")).toInt(), 0);
    // "Dr. Ā. O'Zola" sorts before "Dr. Ābele" because after the shared "Dr. Ā" the full stop
    // sorts before "b".
    QCOMPARE(list()->Items(0), (QStringList{QStringLiteral("Dr. Ā. O'Zola"), QStringLiteral("Dr. Ābele")}));
    // The patient on screen shows the new name.
    QCOMPARE(panel()->DBEditRsource->text(), renamed);
}

// Saving a source under its own name must not trigger the duplicate check against itself.
void RefSrcTest::editingWithoutRenamingPassesTheCheck()
{
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    selectSource(QStringLiteral("Kolēģi"), QStringLiteral("Dr. Ozola"));
    TestSupport::ScriptedMessages messages;
    whenRefSrcDialogShown<TfmDialogRefSrc>([](TfmDialogRefSrc* d) {
        fillRefSrcDialog(d, QStringLiteral("Dr. Ozola"), QStringLiteral("jauna@prakse.lv"), QString());
    });
    panel()->miRSEdit->trigger();
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(value(QStringLiteral("SELECT Email FROM temp_ref_src WHERE Name = 'Dr. Ozola'")).toString(),
        QStringLiteral("jauna@prakse.lv"));
    // Another case of its own name is still its own name.
    whenRefSrcDialogShown<TfmDialogRefSrc>(
        [](TfmDialogRefSrc* d) { fillRefSrcDialog(d, QStringLiteral("DR. OZOLA"), d->Edit2->text(), QString()); });
    panel()->miRSEdit->trigger();
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM temp_ref_src WHERE Name = 'DR. OZOLA'")).toInt(), 1);
}

// focused holds the objectName of the field that should have focus after the error, so the user
// lands on the field to correct.
void RefSrcTest::sourceNamesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("blank name") << "  "
                                << ""
                                << "Tukšs lauks 'Vārds'."
                                << "Edit1";
    QTest::newRow("another source's name") << "Dr. Ābele"
                                           << ""
                                           << "Šis uzziņas avots vai grupa jau eksistē."
                                           << "Edit1";
    QTest::newRow("another source's name, other case") << "siguldas SLIMNĪCA"
                                                       << ""
                                                       << "Šis uzziņas avots vai grupa jau eksistē."
                                                       << "Edit1";
    // 31 characters is one more than the stated limit, which the row name ties to the patient's
    // Rsource field.
    QTest::newRow("longer than the patient's field") << QString(31, u'Ž') << ""
                                                     << "Uzziņu avota vārds nedrīkst būt garāks par 30 zīmēm."
                                                     << "Edit1";
    QTest::newRow("e-mail too long") << "Dr. Jauna" << QString(101, u'a')
                                     << "E-pasta adrese nedrīkst būt garāka par 100 zīmēm."
                                     << "Edit2";
}

// Each bad value must leave the dialog open with focus on the faulty field and leave the stored
// row unchanged.
void RefSrcTest::sourceNamesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    selectSource(QStringLiteral("Kolēģi"), QStringLiteral("Dr. Ozola"));
    TestSupport::ScriptedMessages messages;
    bool stayedOpen = false;
    QString focus;
    whenRefSrcDialogShown<TfmDialogRefSrc>([&](TfmDialogRefSrc* d) {
        fillRefSrcDialog(d, name, email, QString());
        // Read right after the click: a dialog that accepted the value would already be hidden
        // here.
        stayedOpen = d->isVisible();
        focus = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        // Rejecting closes the still-open dialog so trigger returns and the database check can
        // run.
        d->reject();
    });
    panel()->miRSEdit->trigger();
    QCOMPARE(messages.texts(), QStringList{message});
    QVERIFY(stayedOpen);
    QCOMPARE(focus, focused);
    QCOMPARE(value(QStringLiteral("SELECT Email FROM temp_ref_src WHERE Name = 'Dr. Ozola'")).toString(),
        QStringLiteral("ozola@prakse.lv"));
}

void RefSrcTest::deleteQuestionsDefaultToNo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("question");
    QTest::newRow("group") << QString() << QStringLiteral("Vai vēlaties dzēst Uzziņu avotu grupu \"Slimnīcas\"?");
    QTest::newRow("source") << QStringLiteral("Dr. Ozola")
                            << QStringLiteral("Vai vēlaties dzēst Uzziņu avotu \"Dr. Ozola\"?");
}

// One function covers deleting a group, through an empty name that selects the heading, and
// deleting a source.
void RefSrcTest::deleteQuestionsDefaultToNo()
{
    QFETCH(QString, name);
    QFETCH(QString, question);
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    selectSource(name.isEmpty() ? QStringLiteral("Slimnīcas") : QStringLiteral("Kolēģi"), name);
    // Enter on the question answers with its default button.
    QList<AppMessageBox::Shown> shown;
    // The responder answers with the box's default button, so the test proves that the default is
    // No and that nothing is deleted.
    AppMessageBox::setResponder([&shown](const AppMessageBox::Shown& box) {
        shown.append(box);
        return box.defaultButton;
    });
    panel()->miRSDelete->trigger();
    // Cleared straight away so no later box in this test is answered automatically.
    AppMessageBox::setResponder({});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, question);
    QCOMPARE(shown.first().defaultButton, QMessageBox::No);
    // Four rows means neither the group nor the source was deleted.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM temp_ref_src")).toInt(), 4);
}

// Deleting a source removes its table row and list item but leaves the patient's Rsource text as
// it was.
void RefSrcTest::deletingASourceKeepsThePatientsText()
{
    const int pacid = addPatient(QStringLiteral("Bērziņš"), QStringLiteral("Dr. Ozola"));
    logInAt(pacid);
    selectSource(QStringLiteral("Kolēģi"), QStringLiteral("Dr. Ozola"));
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    panel()->miRSDelete->trigger();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Vai vēlaties dzēst Uzziņu avotu \"Dr. Ozola\"?")});
    QCOMPARE(list()->Items(0), QStringList{QStringLiteral("Dr. Ābele")});
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM temp_ref_src WHERE Name = 'Dr. Ozola'")).toInt(), 0);
    QCOMPARE(value(QStringLiteral("SELECT Rsource FROM patient WHERE Pacid = ?"), {pacid}).toString(),
        QStringLiteral("Dr. Ozola"));
}

void RefSrcTest::sourceFieldsTakeHotKeyTexts()
{
    // A hot key row maps Ctrl+K to a text; the dialog's fields must insert it when Ctrl+K is
    // pressed in them.
    exec(QStringLiteral("INSERT INTO hotkey ([Key], Des) VALUES ('Ctrl+K', ?)"), {QStringLiteral("Kuldīgas slimnīca")});
    logInAt(addPatient(QStringLiteral("Bērziņš"), QString()));
    selectSource(QStringLiteral("Slimnīcas"), QString());
    QStringList typed;
    QString focused;
    whenRefSrcDialogShown<TfmDialogRefSrc>([&](TfmDialogRefSrc* d) {
        focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        // Each of the three fields is focused and given Ctrl+K in turn, so every one of them must
        // handle the hot key.
        for (QWidget* field :
            {static_cast<QWidget*>(d->Edit1), static_cast<QWidget*>(d->Edit2), static_cast<QWidget*>(d->Memo1)}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
        }
        typed = {d->Edit1->text(), d->Edit2->text(), d->Memo1->toPlainText()};
        d->reject();
    });
    panel()->miRSAddSub->trigger();
    // Edit1 must hold focus as soon as the dialog opens.
    QCOMPARE(focused, QStringLiteral("Edit1"));
    QCOMPARE(typed, QStringList(3, QStringLiteral("Kuldīgas slimnīca")));
}

// The reply button opens the editor in mail mode, addressed to the source's e-mail and with the
// subject from the user's mail settings.
void RefSrcTest::replyOpensTheEditorForTheSource()
{
    logInAt(addPatient(QStringLiteral("Bērziņš"), QStringLiteral("Dr. Ozola")));
    TestSupport::setUserSetting("\\Mail", "Subject", QStringLiteral("Paldies par Annu"));
    QString caption, to, subject, text;
    bool mailMode = false;
    whenRefSrcDialogShown<TfmEditor>([&](TfmEditor* e) {
        caption = e->windowTitle();
        to = e->Edit2->text();
        subject = e->Edit3->text();
        text = e->PlainText();
        mailMode = e->tbMail->isVisible() && e->btPreview->isVisible();
        e->close();
    });
    QTest::mouseClick(panel()->sbReplayToRefSrc, Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("E-pasts"));
    QCOMPARE(to, QStringLiteral("ozola@prakse.lv"));
    QCOMPARE(subject, QStringLiteral("Paldies par Annu"));
    QVERIFY(text.isEmpty());
    QVERIFY(mailMode);
    // Opened and closed without a letter: not answered.
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QVERIFY(!DM1->setPatient->FieldByName(QStringLiteral("Rsourcereplied"))->AsBoolean());

    // A source that is not in the list gives an empty recipient.
    DM1->setPatient->Edit();
    DM1->setPatient->FieldByName(QStringLiteral("Rsource"))->SetValue(QStringLiteral("Nezināms"));
    whenRefSrcDialogShown<TfmEditor>([&](TfmEditor* e) {
        to = e->Edit2->text();
        e->close();
    });
    QTest::mouseClick(panel()->sbReplayToRefSrc, Qt::LeftButton);
    QVERIFY(to.isEmpty());
}

// A local SMTP server receives the letter, so the test can check both the success message and the
// recipient actually used.
void RefSrcTest::replyMarksAnsweredOnlyWhenTheLetterWentOut()
{
    TestSupport::LoopbackSmtp smtp;
    QVERIFY(smtp.isRunning());
    const int pacid = addPatient(QStringLiteral("Bērziņš"), QStringLiteral("Dr. Ozola"));
    logInAt(pacid);
    // Mail settings are written before the reply, so the editor sends through the loopback server
    // with this user and return address.
    TestSupport::setUserSetting("\\Mail", "Server", smtp.address());
    TestSupport::setUserSetting("\\Mail", "UserID", QStringLiteral("prakse"));
    TestSupport::setUserSetting("\\Mail", "ReturnAddr", QStringLiteral("ilze@liepa.lv"));
    TestSupport::ScriptedMessages messages;
    whenRefSrcDialogShown<TfmEditor>([](TfmEditor* e) {
        e->reEditor->setPlainText(QStringLiteral("Paldies par pacientu Annu Bērziņu!"));
        QTest::mouseClick(e->btSend, Qt::LeftButton);
        e->close();
    });
    QTest::mouseClick(panel()->sbReplayToRefSrc, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Vēstule aizsūtīta sekmīgi.")});
    QCOMPARE(smtp.received().size(), 1);
    QCOMPARE(smtp.received().first().value("rcpt_tos").toVariant().toStringList(),
        QStringList{QStringLiteral("ozola@prakse.lv")});
    // Sending marks the patient answered in the dataset only; the checkbox is bound to that field
    // and shows it checked.
    QCOMPARE(DM1->setPatient->State(), dsEdit);
    QVERIFY(panel()->DBCheckBoxRsourcereplied->isChecked());
    // Not posted: saved with the patient as usual.
    QCOMPARE(value(QStringLiteral("SELECT Rsourcereplied FROM patient WHERE Pacid = ?"), {pacid}).toInt(), 0);
    QVERIFY(DM1->setPatient->Post());
    QCOMPARE(value(QStringLiteral("SELECT Rsourcereplied FROM patient WHERE Pacid = ?"), {pacid}).toInt(), 1);
}

void RefSrcTest::printedReplyMarksAnswered()
{
    logInAt(addPatient(QStringLiteral("Bērziņš"), QStringLiteral("Dr. Ozola")));
    // The PDF is written next to the practice database so it is created under the test's own
    // practice.
    const QString pdf = m_practice->databasePath() + QStringLiteral(".reply.pdf");
    // Replacing the print-dialog step sends the print to a PDF without showing a dialog.
    ReportOutput::setPrintDialogStep([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    whenRefSrcDialogShown<TfmEditor>([](TfmEditor* e) {
        e->reEditor->setPlainText(QStringLiteral("Paldies!"));
        e->btPrint->trigger();
        e->close();
    });
    QTest::mouseClick(panel()->sbReplayToRefSrc, Qt::LeftButton);
    // A printed reply counts as answered, just like a sent one.
    QVERIFY(DM1->setPatient->FieldByName(QStringLiteral("Rsourcereplied"))->AsBoolean());
    const QStringList lines = TestSupport::pdfLines(pdf);
    // The first address line of the source and the letter text must both appear in the printed
    // page; on failure all lines are shown.
    QVERIFY2(lines.contains(QStringLiteral("Dr. Ināra Ozola")) && lines.contains(QStringLiteral("Paldies!")),
        qPrintable(lines.join(u'|')));
}

void RefSrcTest::replyWithoutSourceWarns()
{
    // A source of only spaces counts as empty, so the reply is refused.
    logInAt(addPatient(QStringLiteral("Bērziņš"), QStringLiteral("   ")));
    TestSupport::ScriptedMessages messages;
    QTest::mouseClick(panel()->sbReplayToRefSrc, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Tukšs Uzziņu avots lauks.")});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    // No editor may open after the warning.
    QVERIFY(!QApplication::activeModalWidget());
}

ORDIVALE_TEST(RefSrcTest)
#include "tst_refsrc.moc"
