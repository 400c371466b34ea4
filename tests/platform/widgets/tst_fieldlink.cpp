/*
 * Tests BindField and TFieldLink, which tie plain Qt controls to one field of the patient data
 * set: line edits, plain-text memos, check boxes, and editable or list combos. MakeControl builds
 * a control from a kind name, Shown reads back what it displays as a string, and UserSets changes
 * it with key clicks or an index the way a user would. The data-driven tests run these three
 * helpers over each kind. init builds a fresh BoundForm per test and copies shortcuts to its
 * parts. The tests cover showing the current record, when a user change starts an edit and when it
 * reaches the field (on leaving, a move or a post), NULLs, text length, bad input, read-only links
 * and rebinding.
 */
#include "platform/db/EODBC.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/TFieldLink.h"
#include "support/BoundForm.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Row 1 leaves First, Dat, Kind, Debt and Note NULL; its Sex 'siev' is item 1 of the list combo.
// Row 0's Kind 2 is item 2 of the index combo, and its Note holds two lines for the memo.
const QStringList FieldRows{"INSERT INTO patient (Last, First, Sex, Dat, Insured, Kind, Debt, Note) VALUES"
                            " ('Āboliņš', 'Jānis', 'vīr', '1985-03-15 00:00:00', 1, 2, 12.5, 'rinda 1\nrinda 2'),"
                            " ('Ozola', NULL, 'siev', NULL, 0, NULL, NULL, NULL)"};

// The kinds of bound control, made by name for the data tables.
QWidget* MakeControl(const QString& kind, QWidget* parent)
{
    if (kind == "edit")
        return new QLineEdit(parent);
    if (kind == "memo")
        return new QPlainTextEdit(parent);
    if (kind == "checkbox")
        return new QCheckBox(parent);
    // Any other kind name gets a combo. A "list combo" lists the Sex texts, so it maps a text
    // field by item text; the remaining kinds list three items, so an integer field maps by index.
    auto* combo = new QComboBox(parent);
    combo->setEditable(kind == "editable combo");
    if (kind == "list combo")
        combo->addItems({"vīr", "siev"});
    else
        combo->addItems({"nulle", "viens", "divi"});
    return combo;
}

// What the control shows: its text, a list combo's item index, a check
// box's 1 or 0.
QString Shown(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? "1" : "0";
    auto* combo = qobject_cast<QComboBox*>(control);
    // An editable combo reports its text; a list combo reports its index, which is -1 when nothing
    // is selected.
    return combo->isEditable() ? combo->currentText() : QString::number(combo->currentIndex());
}

// A change as the user makes it.
void UserSets(QWidget* control, const QString& value)
{
    // The focus is set first, so that a later move of the focus elsewhere counts as leaving this
    // control.
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
        // Select-all and Delete empty the control before typing, so an empty value leaves it
        // empty, the NULL case.
        QTest::keyClick(edit, Qt::Key_Delete);
        TestSupport::typeText(edit, value);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        // Memo lines are typed with Return between them, so "cits\nteksts" arrives as two lines.
        const QStringList lines = value.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(memo, Qt::Key_Return);
            TestSupport::typeText(memo, lines[i]);
        }
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // Space toggles the box, so it is pressed only when the current state differs from the
        // wanted "1" or "0".
        if (box->isChecked() != (value == "1"))
            QTest::keyClick(box, Qt::Key_Space);
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo->isEditable()) {
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        TestSupport::typeText(combo->lineEdit(), value);
    } else {
        // A list combo is set by index, as in the data tables.
        combo->setCurrentIndex(value.toInt());
    }
}

} // namespace

// Qt controls bound to fields of a patient list on a real SQLite file.
class FieldLinkTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheCurrentRecord_data();
    void showsTheCurrentRecord();
    void userChangeEditsAndPostWrites_data();
    void userChangeEditsAndPostWrites();
    void leavingTheControlWritesTheField();
    void closedOrEmptyShowsNothing();
    void userChangeKeepsAnInsert();
    void textLengthOfTheColumn_data();
    void textLengthOfTheColumn();
    void badInputKeepsTheText_data();
    void badInputKeepsTheText();
    void readOnlyLinkTakesChangesBack();
    void longValueShowsFromItsStart_data();
    void longValueShowsFromItsStart();
    void bindingAgainReplacesTheLink();

private:
    std::unique_ptr<BoundForm> m_fx;
    // These point into m_fx and are set in init; they stay valid only until m_fx is reset.
    PatientFile* m_file = nullptr;
    TOEDataSet* m_set = nullptr;
    TDataSource* m_source = nullptr;
    QWidget* m_form = nullptr;
    QLineEdit* m_other = nullptr;
};

void FieldLinkTest::init()
{
    m_fx = std::make_unique<BoundForm>(FieldRows);
    QVERIFY(m_fx->isReady());
    m_file = &m_fx->file;
    m_set = &m_fx->set;
    m_source = &m_fx->source;
    m_form = m_fx->form.get();
    m_other = m_fx->other;
}

void FieldLinkTest::cleanup()
{
    m_fx.reset();
}

void FieldLinkTest::showsTheCurrentRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("edit, text") << "edit"
                                << "Last"
                                << "Āboliņš"
                                << "Ozola";
    QTest::newRow("edit, date") << "edit"
                                << "Dat"
                                << "15.03.1985"
                                << "";
    QTest::newRow("edit, currency") << "edit"
                                    << "Debt"
                                    << "12,50"
                                    << "";
    QTest::newRow("memo") << "memo"
                          << "Note"
                          << "rinda 1\nrinda 2"
                          << "";
    QTest::newRow("editable combo") << "editable combo"
                                    << "First"
                                    << "Jānis"
                                    << "";
    QTest::newRow("list combo, text field") << "list combo"
                                            << "Sex"
                                            << "0"
                                            << "1";
    // The index combo shows Kind 2 as index 2, and row 1's NULL as -1.
    QTest::newRow("list combo, integer field") << "index combo"
                                               << "Kind"
                                               << "2"
                                               << "-1";
    QTest::newRow("check box") << "checkbox"
                               << "Insured"
                               << "1"
                               << "0";
}

void FieldLinkTest::showsTheCurrentRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QWidget* control = MakeControl(kind, m_form);
    // BindField returns the link, and the bound field can be read both through BoundField and
    // through the control's DataField property.
    QVERIFY(BindField(control, m_source, field));
    QCOMPARE(BoundField(control), field);
    QCOMPARE(control->property("DataField").toString(), field);

    QCOMPARE(Shown(control), first);
    QVERIFY(m_set->Next());
    QCOMPARE(Shown(control), second);
    QVERIFY(m_set->Prior());
    QCOMPARE(Shown(control), first);
    // Showing never starts an edit.
    QCOMPARE(m_set->State(), dsBrowse);

    // A program change of the field shows at once; a cancel brings back
    // the stored value.
    QVERIFY(m_set->Edit());
    // Clearing the field during an edit shows at once as empty text, an unchecked box, or -1 in a
    // list combo.
    m_set->FieldByName(field)->Clear();
    const bool list = qobject_cast<QComboBox*>(control) && !qobject_cast<QComboBox*>(control)->isEditable();
    QCOMPARE(Shown(control), list ? "-1" : kind == "checkbox" ? "0" : "");
    m_set->Cancel();
    QCOMPARE(Shown(control), first);
    QCOMPARE(m_set->State(), dsBrowse);
}

void FieldLinkTest::userChangeEditsAndPostWrites_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("edit, text") << "edit"
                                << "Last"
                                << "Ābele" << QVariant("Ābele");
    // Emptied text and emptied dates are stored as NULL, not as an empty string.
    QTest::newRow("edit, emptied text is NULL") << "edit"
                                                << "Last"
                                                << "" << QVariant();
    // Dates are typed day first: 1.2.2001 is stored as 1 February 2001.
    QTest::newRow("edit, date") << "edit"
                                << "Dat"
                                << "1.2.2001" << QVariant("2001-02-01 00:00:00");
    QTest::newRow("edit, emptied date is NULL") << "edit"
                                                << "Dat"
                                                << "" << QVariant();
    QTest::newRow("edit, decimal comma") << "edit"
                                         << "Debt"
                                         << "7,25" << QVariant(7.25);
    QTest::newRow("edit, decimal point") << "edit"
                                         << "Debt"
                                         << "7.25" << QVariant(7.25);
    // A blank or points may group thousands, with a comma before the decimals: both 1 234,5 and
    // 1.234,5 give 1234.5.
    QTest::newRow("edit, thousands grouped by a blank") << "edit"
                                                        << "Debt"
                                                        << "1 234,5" << QVariant(1234.5);
    QTest::newRow("edit, thousands grouped by points") << "edit"
                                                       << "Debt"
                                                       << "1.234,5" << QVariant(1234.5);
    QTest::newRow("memo") << "memo"
                          << "Note"
                          << "cits\nteksts" << QVariant("cits\nteksts");
    QTest::newRow("editable combo") << "editable combo"
                                    << "First"
                                    << "Līga" << QVariant("Līga");
    // The list combo stores the item text ("siev" for index 1); the index combo stores the index
    // itself.
    QTest::newRow("list combo, text") << "list combo"
                                      << "Sex"
                                      << "1" << QVariant("siev");
    QTest::newRow("list combo, index") << "index combo"
                                       << "Kind"
                                       << "1" << QVariant(1);
    QTest::newRow("check box") << "checkbox"
                               << "Insured"
                               << "0" << QVariant(0);
}

void FieldLinkTest::userChangeEditsAndPostWrites()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QString, input);
    QFETCH(QVariant, stored);
    QWidget* control = m_fx->Place(MakeControl(kind, m_form));
    BindField(control, m_source, field);
    // The field's value before the change, used to show the control has not written it yet.
    const QVariant before = m_set->FieldByName(field)->Value();

    UserSets(control, input);
    QCOMPARE(m_set->State(), dsEdit);
    QVERIFY(FieldLinkOf(control)->Modified());
    // Not written yet: the control keeps it until it is left or the row posts.
    QCOMPARE(m_set->FieldByName(field)->Value(), before);

    // The post takes the control's pending value before writing the row, so Modified is cleared
    // afterwards.
    QVERIFY(m_set->Post());
    QCOMPARE(m_set->State(), dsBrowse);
    const QVariant actual = m_fx->Stored(field);
    if (stored.isNull())
        QVERIFY(actual.isNull());
    else
        QCOMPARE(actual.toString(), stored.toString());
    QVERIFY(!FieldLinkOf(control)->Modified());
}

void FieldLinkTest::leavingTheControlWritesTheField()
{
    auto* edit = m_fx->Place(new QLineEdit(m_form));
    BindField(edit, m_source, "Dat");
    UserSets(edit, "2.3.2004");
    // Before leaving, the field still holds the 1985 date; the typed 2.3.2004 stays in the
    // control.
    QCOMPARE(m_set->FieldByName("Dat")->AsString(), QString("15.03.1985"));

    m_other->setFocus();
    QCOMPARE(m_set->State(), dsEdit);
    QCOMPARE(m_set->FieldByName("Dat")->AsDate(), QDate(2004, 3, 2));
    // On leaving, the control is redisplayed in the field's format, so 2.3.2004 becomes
    // 02.03.2004.
    QCOMPARE(edit->text(), QString("02.03.2004"));

    // A cancel brings the stored value back.
    m_set->Cancel();
    QCOMPARE(edit->text(), QString("15.03.1985"));

    // A move posts what was typed, even without leaving the control.
    UserSets(edit, "");
    QVERIFY(m_set->Next());
    QVERIFY(m_fx->Stored("Dat").isNull());
}

void FieldLinkTest::closedOrEmptyShowsNothing()
{
    auto* edit = new QLineEdit(m_form);
    auto* pageDisabled = new QCheckBox(m_form);
    BindField(edit, m_source, "Last");
    BindField(pageDisabled, m_source, "Insured");
    // Disabled by the page after binding, to check that reopening the set does not enable it.
    pageDisabled->setEnabled(false);
    QVERIFY(edit->isEnabled());

    // A closed set and an open but empty result both clear and disable the control.
    m_set->Close();
    QCOMPARE(edit->text(), QString());
    QVERIFY(!edit->isEnabled());
    m_set->SetSQL("SELECT * FROM patient WHERE Pacid < 0");
    m_set->Open();
    QCOMPARE(edit->text(), QString());
    QVERIFY(!edit->isEnabled());

    // Reopening in Pacid order enables the control and shows row 1 again.
    m_set->SetSQL("SELECT * FROM patient ORDER BY Pacid");
    m_set->Open();
    QCOMPARE(edit->text(), QString("Āboliņš"));
    QVERIFY(edit->isEnabled());
    // Changed straight in the file, so only the Refresh can bring the new value to the control.
    m_file->exec("UPDATE patient SET Last = 'Ābele' WHERE Pacid = 1");
    m_set->Refresh();
    QCOMPARE(edit->text(), QString("Ābele"));
    // A control the page disabled stays so.
    QVERIFY(!pageDisabled->isEnabled());
    QCOMPARE(m_set->State(), dsBrowse);
}

void FieldLinkTest::userChangeKeepsAnInsert()
{
    m_set->SetSQL("SELECT * FROM patient WHERE Pacid < 0");
    m_set->Open();
    auto* edit = m_fx->Place(new QLineEdit(m_form));
    BindField(edit, m_source, "Last");
    QVERIFY(m_set->Append());
    QVERIFY(edit->isEnabled());
    // Typing into an appended row keeps the set in insert instead of turning it into an edit.
    UserSets(edit, "Zariņa");
    QCOMPARE(m_set->State(), dsInsert);
    QVERIFY(m_set->Post());
    QCOMPARE(m_file->value("SELECT COUNT(*) FROM patient WHERE Last = 'Zariņa'").toInt(), 1);
}

void FieldLinkTest::textLengthOfTheColumn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("maxLength");
    QTest::newRow("edit, VARCHAR(20)") << "edit"
                                       << "Last" << 20;
    QTest::newRow("editable combo, VARCHAR(20)") << "editable combo"
                                                 << "First" << 20;
    QTest::newRow("edit, VARCHAR(4)") << "edit"
                                      << "Sex" << 4;
    // A column without a declared length, or a number, leaves the line edit at Qt's default limit
    // of 32767.
    QTest::newRow("edit, no length") << "edit"
                                     << "Note" << 32767;
    QTest::newRow("edit, number") << "edit"
                                  << "Debt" << 32767;
}

void FieldLinkTest::textLengthOfTheColumn()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(int, maxLength);
    QWidget* control = MakeControl(kind, m_form);
    BindField(control, m_source, field);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit)
        edit = qobject_cast<QComboBox*>(control)->lineEdit();
    QCOMPARE(edit->maxLength(), maxLength);

    // A stored text longer than declared is shown whole.
    if (maxLength == 4) {
        m_file->exec("UPDATE patient SET Sex = 'sieviete' WHERE Pacid = 1");
        m_set->Refresh();
        QCOMPARE(edit->text(), QString("sieviete"));
    }
}

void FieldLinkTest::badInputKeepsTheText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    // Each bad input is expected to give exactly this message, with the input quoted.
    QTest::newRow("no such day") << "Dat"
                                 << "31.02.2020"
                                 << "\"31.02.2020\" nav pareizs datums.";
    QTest::newRow("not a date") << "Dat"
                                << "vakar"
                                << "\"vakar\" nav pareizs datums.";
    QTest::newRow("not a number") << "Debt"
                                  << "12 eiro"
                                  << "\"12 eiro\" nav pareizs skaitlis.";
    QTest::newRow("thousands grouped wrongly") << "Debt"
                                               << "1.23,5"
                                               << "\"1.23,5\" nav pareizs skaitlis.";
    QTest::newRow("not a whole number") << "Kind"
                                        << "1.5"
                                        << "\"1.5\" nav pareizs vesels skaitlis.";
}

void FieldLinkTest::badInputKeepsTheText()
{
    QFETCH(QString, field);
    QFETCH(QString, input);
    QFETCH(QString, message);
    auto* edit = m_fx->Place(new QLineEdit(m_form));
    TFieldLink* link = BindField(edit, m_source, field);
    const QVariant before = m_set->FieldByName(field)->Value();
    UserSets(edit, input);

    // Leaving the control: the error goes on to the application's handler,
    // which shows it, and the focus comes back.
    {
        // Collects the texts of messages shown while the scope is open, so the leave's error is
        // caught here.
        TestSupport::ScriptedMessages messages;
        m_other->setFocus();
        QCOMPARE(messages.texts(), QStringList({message}));
    }
    // Events are processed before the focus is checked, since the test expects the focus back only
    // after that.
    QCoreApplication::processEvents();
    QVERIFY(edit->hasFocus());
    QVERIFY(link->Modified());
    QCOMPARE(edit->text(), input);
    QCOMPARE(m_set->State(), dsEdit);
    QCOMPARE(m_set->FieldByName(field)->Value(), before);

    // A post refuses it the same way and keeps the edit.
    QString thrown;
    // Post throws EFieldValue with the same message, and the text and the edit are both kept.
    try {
        m_set->Post();
    } catch (const EFieldValue& e) {
        thrown = e.Message;
    }
    QCOMPARE(thrown, message);
    QCOMPARE(m_set->State(), dsEdit);
    QCOMPARE(edit->text(), input);

    // A focused control that goes with such a value throws nothing.
    QVERIFY(edit->hasFocus());
    // Deleting the still-focused control with its bad text throws nothing and leaves the field
    // unchanged.
    delete edit;
    QCOMPARE(m_set->State(), dsEdit);
    QCOMPARE(m_set->FieldByName(field)->Value(), before);
}

void FieldLinkTest::readOnlyLinkTakesChangesBack()
{
    auto* edit = m_fx->Place(new QLineEdit(m_form));
    TFieldLink* link = BindField(edit, m_source, "Last");
    link->setReadOnly(true);
    // A read-only link takes the typed text back: no edit starts and the stored value shows again.
    UserSets(edit, "X");
    QCOMPARE(m_set->State(), dsBrowse);
    QCOMPARE(edit->text(), QString("Āboliņš"));

    // The key field cannot be changed through a control either.
    auto* key = m_fx->Place(new QLineEdit(m_form));
    // The key column is bound with no setReadOnly call, yet typing into it is taken back the same
    // way.
    BindField(key, m_source, "Pacid");
    UserSets(key, "77");
    QCOMPARE(m_set->State(), dsBrowse);
    QCOMPARE(key->text(), QString("1"));
}

void FieldLinkTest::longValueShowsFromItsStart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("focused");
    QTest::newRow("edit") << "edit" << false << false;
    QTest::newRow("read-only edit") << "edit" << true << false;
    QTest::newRow("read-only edit with the focus") << "edit" << true << true;
    QTest::newRow("editable combo") << "editable combo" << false << false;
}

void FieldLinkTest::longValueShowsFromItsStart()
{
    QFETCH(QString, kind);
    QFETCH(bool, readOnly);
    QFETCH(bool, focused);
    const QString surname = QStringLiteral("Vanaga-Kalniņa-Bērziņa-Ozoliņa-Zariņa-Liepiņa");
    m_fx.reset();
    // A fixture of its own: a short surname first, then two rows with the same long one, so the
    // second move shows text that has not changed.
    m_fx = std::make_unique<BoundForm>(
        QStringList{QStringLiteral("INSERT INTO patient (Last) VALUES ('Ozola'), ('%1'), ('%1')").arg(surname)});
    QVERIFY(m_fx->isReady());
    QWidget* control = m_fx->Place(MakeControl(kind, m_fx->form.get()));
    // At 90 pixels the long surname cannot fit, so the control has to scroll.
    control->setFixedWidth(90);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit)
        edit = qobject_cast<QComboBox*>(control)->lineEdit();
    TFieldLink* link = BindField(control, &m_fx->source, "Last");
    // As the patient header is on the record pages.
    link->setReadOnly(readOnly);
    // Both the link and the line edit are read-only, as on the record pages.
    edit->setReadOnly(readOnly);
    if (focused)
        control->setFocus();

    for (int row = 1; row <= 2; ++row) {
        QVERIFY(m_fx->set.Next());
        QCOMPARE(edit->text(), surname);
        QCOMPARE(edit->cursorPosition(), 0);
        // The start is what the field shows.
        const int cursorAt = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        // A cursor rectangle in the first quarter of the width shows the text is scrolled to its
        // start.
        QVERIFY2(cursorAt < edit->width() / 4, qPrintable(QString::number(cursorAt)));
    }
}

void FieldLinkTest::bindingAgainReplacesTheLink()
{
    auto* edit = new QLineEdit(m_form);
    BindField(edit, m_source, "Last");
    // Binding the same control again replaces the first link: one TFieldLink child stays, and it
    // shows First of row 0.
    TFieldLink* second = BindField(edit, m_source, "First");
    QCOMPARE(FieldLinkOf(edit), second);
    QCOMPARE(edit->findChildren<TFieldLink*>().size(), 1);
    QCOMPARE(BoundField(edit), QString("First"));
    QCOMPARE(edit->text(), QString("Jānis"));
    // A plain QWidget is not a supported control, so BindField returns no link.
    QVERIFY(!BindField(new QWidget(m_form), m_source, "Last"));
}

ORDIVALE_TEST(FieldLinkTest)
#include "tst_fieldlink.moc"
