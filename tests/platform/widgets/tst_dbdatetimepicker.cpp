/*
 * Tests the TDBDateTimePicker, a date or time editor bound through a TDataSource to one field of
 * the patient data set that BoundForm builds from PickerRows. init gives every test a fresh
 * BoundForm and cleanup drops it, so rows, data-set state and widgets never carry over from one
 * test to the next. Each test makes pickers with NewPicker, then either drives the data set
 * (MoveTo, Edit, Append, Close, Post) or works the picker's check box and editor with QTest key
 * clicks. It then compares what the picker shows, the data-set state and what Stored reads back
 * from the file. Moving the focus to m_fx->other counts as leaving the picker, and only then does
 * a user change reach the field.
 */
#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/TDBDateTimePicker.h"
#include "support/BoundForm.h"
#include "testsupport/TestRegistry.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Row 0 has both Dat and Visit set, and row 1 has both NULL, which the tests use for the unchecked
// or today cases. The 09:05:00 time of Visit is what the time-kind and two-picker tests expect to
// be kept.
const QStringList PickerRows{
    "INSERT INTO patient (Last, Dat, Visit) VALUES ('Āboliņš', '1985-03-15 00:00:00', '2024-05-02 09:05:00'),"
    " ('Ozola', NULL, NULL)"};

} // namespace

// The data-aware date-time picker over a patient list on a real SQLite file.
class DBDateTimePickerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheField_data();
    void showsTheField();
    void tickingANullWritesNow();
    void untickingWritesNull();
    void twoPickersOnOneField_data();
    void twoPickersOnOneField();
    void readOnlyFollowsButDoesNotEdit();
    void changingRunsOnEveryChange();
    void formats_data();
    void formats();
    void unboundKeepsWhatItIsGiven();

private:
    // Sets kind and check box before binding field and source, and returns the picker through
    // m_fx->Place, which callers use as the picker itself.
    TDBDateTimePicker* NewPicker(const QString& field, bool checkbox, TDateTimeKind kind = dtkDate);

    // Owns the database file, data set, source, form and the other focus target; rebuilt for every
    // test.
    std::unique_ptr<BoundForm> m_fx;
};

void DBDateTimePickerTest::init()
{
    m_fx = std::make_unique<BoundForm>(PickerRows);
    QVERIFY(m_fx->isReady());
}

void DBDateTimePickerTest::cleanup()
{
    m_fx.reset();
}

TDBDateTimePicker* DBDateTimePickerTest::NewPicker(const QString& field, bool checkbox, TDateTimeKind kind)
{
    auto* picker = new TDBDateTimePicker(m_fx->form.get());
    picker->setKind(kind);
    picker->setShowCheckbox(checkbox);
    picker->setDataField(field);
    picker->setDataSource(&m_fx->source);
    return m_fx->Place(picker);
}

void DBDateTimePickerTest::showsTheField_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("checkbox");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    // A NULL field, and any field of a closed set, is expected to show today's date.
    const QDate today = QDate::currentDate();
    // Expected: with a check box, NULL shows unchecked and the picker stays enabled; without one,
    // NULL keeps it checked but disabled while browsing, and enabled in edit or insert. A closed
    // set disables a picker without a box.
    QTest::newRow("value, with box") << 0 << true << "browse" << QDate(1985, 3, 15) << true << true;
    QTest::newRow("value, no box") << 0 << false << "browse" << QDate(1985, 3, 15) << true << true;
    QTest::newRow("NULL, with box") << 1 << true << "browse" << today << false << true;
    QTest::newRow("NULL, no box, browsing") << 1 << false << "browse" << today << true << false;
    QTest::newRow("NULL, no box, editing") << 1 << false << "edit" << today << true << true;
    QTest::newRow("new row, no box") << 1 << false << "insert" << today << true << true;
    QTest::newRow("closed, no box") << 0 << false << "closed" << today << true << false;
    QTest::newRow("closed, with box") << 0 << true << "closed" << today << false << true;
}

void DBDateTimePickerTest::showsTheField()
{
    QFETCH(int, row);
    QFETCH(bool, checkbox);
    QFETCH(QString, state);
    QFETCH(QDate, date);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    TDBDateTimePicker* picker = NewPicker("Dat", checkbox);
    // The move comes first, so an Append then stands on a new record whose Dat is NULL, and Close
    // hides row 0's 1985 value.
    QVERIFY(m_fx->set.MoveTo(row));
    if (state == "edit")
        QVERIFY(m_fx->set.Edit());
    else if (state == "insert")
        QVERIFY(m_fx->set.Append());
    else if (state == "closed")
        m_fx->set.Close();

    QCOMPARE(picker->Date(), date);
    QCOMPARE(picker->Editor()->date(), date);
    QCOMPARE(picker->Checked(), checked);
    QCOMPARE(picker->isEnabled(), enabled);
    // Showing never starts an edit.
    QCOMPARE(m_fx->set.State(),
        state == "edit"         ? dsEdit
            : state == "insert" ? dsInsert
            : state == "closed" ? dsInactive
                                : dsBrowse);
}

void DBDateTimePickerTest::tickingANullWritesNow()
{
    // Row 1's Visit is NULL, so after Next the picker is unchecked and shows the current date with
    // some time.
    TDBDateTimePicker* picker = NewPicker("Visit", true);
    QVERIFY(m_fx->set.Next());
    QVERIFY(!picker->Checked());
    // Kept before ticking because the field must receive exactly this shown value, time included,
    // not a later "now".
    const QDateTime shown = picker->DateTime();
    QCOMPARE(shown.date(), QDate::currentDate());

    picker->CheckBox()->setFocus();
    QTest::keyClick(picker->CheckBox(), Qt::Key_Space);
    QVERIFY(picker->Checked());
    QCOMPARE(m_fx->set.State(), dsEdit);
    // Ticking starts the edit but leaves the field NULL; the value is written only when the focus
    // leaves the picker.
    QVERIFY(m_fx->set.FieldByName("Visit")->IsNull());

    m_fx->other->setFocus();
    QCOMPARE(m_fx->set.FieldByName("Visit")->AsDateTime(), shown);
    QVERIFY(m_fx->set.Post());
    // The stored text uses the same yyyy-MM-dd HH:mm:ss layout as the inserted rows.
    QCOMPARE(m_fx->Stored("Visit", 2).toString(), shown.toString("yyyy-MM-dd HH:mm:ss"));
}

void DBDateTimePickerTest::untickingWritesNull()
{
    TDBDateTimePicker* picker = NewPicker("Dat", true);
    QVERIFY(picker->Checked());
    picker->CheckBox()->setFocus();
    QTest::keyClick(picker->CheckBox(), Qt::Key_Space);
    QCOMPARE(m_fx->set.State(), dsEdit);
    // Moving the focus into the picker's date is no leaving.
    picker->Editor()->setFocus();
    QVERIFY(!m_fx->set.FieldByName("Dat")->IsNull());
    // Only moving the focus outside the picker writes the NULL that the unticked box stands for.
    m_fx->other->setFocus();
    QVERIFY(m_fx->set.FieldByName("Dat")->IsNull());
    QVERIFY(m_fx->set.Post());
    QVERIFY(m_fx->Stored("Dat", 1).isNull());
}

void DBDateTimePickerTest::twoPickersOnOneField_data()
{
    QTest::addColumn<bool>("changeDate");
    QTest::addColumn<QString>("stored");
    // A date picker and a time picker share Visit. Setting the date to 2024-06-07 keeps 09:05:00,
    // and setting the time to 10:30 keeps 2024-05-02.
    QTest::newRow("date changed, time kept") << true << "2024-06-07 09:05:00";
    QTest::newRow("time changed, date kept") << false << "2024-05-02 10:30:00";
}

void DBDateTimePickerTest::twoPickersOnOneField()
{
    QFETCH(bool, changeDate);
    QFETCH(QString, stored);
    TDBDateTimePicker* datePicker = NewPicker("Visit", false, dtkDate);
    TDBDateTimePicker* timePicker = NewPicker("Visit", false, dtkTime);
    QCOMPARE(timePicker->Editor()->text(), QString("09:05:00"));

    TDBDateTimePicker* changed = changeDate ? datePicker : timePicker;
    // The focus goes to the picker first, so the later move to other is a leave that writes the
    // field.
    changed->setFocus();
    if (changeDate)
        changed->Editor()->setDate(QDate(2024, 6, 7));
    else
        changed->Editor()->setTime(QTime(10, 30));
    QCOMPARE(m_fx->set.State(), dsEdit);
    m_fx->other->setFocus();

    const QDateTime expected = QDateTime::fromString(stored, "yyyy-MM-dd HH:mm:ss");
    // After the write, both pickers show the merged value, not only the part each one edits.
    QCOMPARE(datePicker->DateTime(), expected);
    QCOMPARE(timePicker->DateTime(), expected);
    QVERIFY(m_fx->set.Post());
    QCOMPARE(m_fx->Stored("Visit", 1).toString(), stored);
}

void DBDateTimePickerTest::readOnlyFollowsButDoesNotEdit()
{
    TDBDateTimePicker* picker = NewPicker("Dat", true);
    picker->setReadOnly(true);
    // A read-only picker does not take this into the field: no edit starts and the picker still
    // shows 1985-03-15.
    picker->Editor()->setDate(QDate(2000, 1, 1));
    QCOMPARE(m_fx->set.State(), dsBrowse);
    QCOMPARE(picker->Date(), QDate(1985, 3, 15));

    // Changes of the field still show.
    QVERIFY(m_fx->set.Edit());
    m_fx->set.FieldByName("Dat")->SetAsDate(QDate(1990, 7, 8));
    QCOMPARE(picker->Date(), QDate(1990, 7, 8));
    m_fx->set.Cancel();
    QCOMPARE(picker->Date(), QDate(1985, 3, 15));
}

void DBDateTimePickerTest::changingRunsOnEveryChange()
{
    TDBDateTimePicker* picker = NewPicker("Dat", false);
    QStringList events;
    // Records the picker's date and the set's state as they are at the moment OnChanging runs;
    // OnChange only records that it ran.
    picker->OnChanging = [&](TDBDateTimePicker* sender) {
        events << QString("changing %1 %2")
                      .arg(sender->Date().toString("dd.MM.yyyy"), m_fx->set.State() == dsEdit ? "edit" : "browse");
    };
    picker->OnChange = [&](TMyDateTimePicker*) { events << "change"; };

    // Shown by a move.
    QVERIFY(m_fx->set.Last());
    QVERIFY(m_fx->set.First());
    QCOMPARE(events,
        QStringList({"changing " + QDate::currentDate().toString("dd.MM.yyyy") + " browse", "change",
            "changing 15.03.1985 browse", "change"}));

    // Typed: the data set edits before the handler runs.
    events.clear();
    picker->setFocus();
    // Home selects the first section, the day in dd.MM.yyyy, so Up turns 15 into 16. The set is
    // already in edit when OnChanging runs.
    QTest::keyClick(picker->Editor(), Qt::Key_Home);
    QTest::keyClick(picker->Editor(), Qt::Key_Up);
    QCOMPARE(events, QStringList({"changing 16.03.1985 edit", "change"}));
}

void DBDateTimePickerTest::formats_data()
{
    // The enums are carried as int and cast back in formats().
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("calendar");
    // An empty format lets dateFormat decide: short gives dd.MM.yyyy and long the Latvian text. A
    // given format wins even over dfShort, and the time kind shows HH:mm:ss with no calendar
    // popup.
    QTest::newRow("date, short") << int(dtkDate) << int(dfShort) << ""
                                 << "02.05.2024" << true;
    QTest::newRow("date, long, Latvian month") << int(dtkDate) << int(dfLong) << ""
                                               << "2024. gada 2. maijs" << true;
    QTest::newRow("date, program's format") << int(dtkDate) << int(dfShort) << "d.M.yyyy"
                                            << "2.5.2024" << true;
    QTest::newRow("time") << int(dtkTime) << int(dfShort) << ""
                          << "09:05:00" << false;
}

void DBDateTimePickerTest::formats()
{
    QFETCH(int, kind);
    QFETCH(int, dateFormat);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(bool, calendar);
    TDBDateTimePicker* picker = NewPicker("Visit", false, TDateTimeKind(kind));
    picker->setDateFormat(TDTDateFormat(dateFormat));
    picker->setFormat(format);
    QCOMPARE(picker->Editor()->text(), text);
    QCOMPARE(picker->Editor()->calendarPopup(), calendar);
    // Changing the format only redisplays; it never starts an edit.
    QCOMPARE(m_fx->set.State(), dsBrowse);
}

void DBDateTimePickerTest::unboundKeepsWhatItIsGiven()
{
    // With no source or field, the picker keeps whatever it is given and stays enabled.
    TDBDateTimePicker picker;
    picker.setDateFormat(dfLong);
    const QDateTime given(QDate(2020, 2, 29), QTime(12, 0));
    picker.setDateTime(given);
    QCOMPARE(picker.DateTime(), given);
    QVERIFY(picker.isEnabled());
    // A date change through the editor keeps the 12:00 time of the given value.
    picker.Editor()->setDate(QDate(2021, 3, 1));
    QCOMPARE(picker.DateTime(), QDateTime(QDate(2021, 3, 1), QTime(12, 0)));
    QVERIFY(picker.DataField().isEmpty());
}

ORDIVALE_TEST(DBDateTimePickerTest)
#include "tst_dbdatetimepicker.moc"
