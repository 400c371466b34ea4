#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/TDBDateTimePicker.h"
#include "support/PatientFile.h"
#include "testsupport/TestRegistry.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

const QStringList Rows{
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
    TDBDateTimePicker* NewPicker(const QString& field, bool checkbox, TDateTimeKind kind = dtkDate);
    QVariant Stored(const QString& field, int pacid);

    std::unique_ptr<PatientFile> m_file;
    std::unique_ptr<TOEDataSet> m_set;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<QWidget> m_form;
    QLineEdit* m_other = nullptr;
};

void DBDateTimePickerTest::init()
{
    m_file = std::make_unique<PatientFile>(Rows);
    QVERIFY(m_file->isValid());
    m_set = std::make_unique<TOEDataSet>(m_file->hdbc());
    m_set->TableName = "patient";
    m_set->SetSQL("SELECT * FROM patient ORDER BY Pacid");
    m_source = std::make_unique<TDataSource>(m_set.get());
    m_form = std::make_unique<QWidget>();
    m_form->setLayout(new QVBoxLayout);
    m_other = new QLineEdit(m_form.get());
    m_form->layout()->addWidget(m_other);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QApplication::setActiveWindow(m_form.get());
    m_set->Open();
}

void DBDateTimePickerTest::cleanup()
{
    m_form.reset();
    m_source.reset();
    m_set.reset();
    m_file.reset();
}

TDBDateTimePicker* DBDateTimePickerTest::NewPicker(const QString& field, bool checkbox, TDateTimeKind kind)
{
    auto* picker = new TDBDateTimePicker(m_form.get());
    picker->setKind(kind);
    picker->setShowCheckbox(checkbox);
    picker->setDataField(field);
    picker->setDataSource(m_source.get());
    m_form->layout()->addWidget(picker);
    picker->show();
    return picker;
}

QVariant DBDateTimePickerTest::Stored(const QString& field, int pacid)
{
    return m_file->value(QString("SELECT %1 FROM patient WHERE Pacid = %2").arg(field).arg(pacid));
}

void DBDateTimePickerTest::showsTheField_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("checkbox");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    const QDate today = QDate::currentDate();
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
    QVERIFY(m_set->MoveTo(row));
    if (state == "edit")
        QVERIFY(m_set->Edit());
    else if (state == "insert")
        QVERIFY(m_set->Append());
    else if (state == "closed")
        m_set->Close();

    QCOMPARE(picker->Date(), date);
    QCOMPARE(picker->Editor()->date(), date);
    QCOMPARE(picker->Checked(), checked);
    QCOMPARE(picker->isEnabled(), enabled);
    // Showing never starts an edit.
    QCOMPARE(m_set->State(), state == "edit" ? dsEdit : state == "insert" ? dsInsert : state == "closed" ? dsInactive : dsBrowse);
}

void DBDateTimePickerTest::tickingANullWritesNow()
{
    TDBDateTimePicker* picker = NewPicker("Visit", true);
    QVERIFY(m_set->Next());
    QVERIFY(!picker->Checked());
    const QDateTime shown = picker->DateTime();
    QCOMPARE(shown.date(), QDate::currentDate());

    picker->CheckBox()->setFocus();
    QTest::keyClick(picker->CheckBox(), Qt::Key_Space);
    QVERIFY(picker->Checked());
    QCOMPARE(m_set->State(), dsEdit);
    QVERIFY(m_set->FieldByName("Visit")->IsNull());

    m_other->setFocus();
    QCOMPARE(m_set->FieldByName("Visit")->AsDateTime(), shown);
    QVERIFY(m_set->Post());
    QCOMPARE(Stored("Visit", 2).toString(), shown.toString("yyyy-MM-dd HH:mm:ss"));
}

void DBDateTimePickerTest::untickingWritesNull()
{
    TDBDateTimePicker* picker = NewPicker("Dat", true);
    QVERIFY(picker->Checked());
    picker->CheckBox()->setFocus();
    QTest::keyClick(picker->CheckBox(), Qt::Key_Space);
    QCOMPARE(m_set->State(), dsEdit);
    // Moving the focus into the picker's date is no leaving.
    picker->Editor()->setFocus();
    QVERIFY(!m_set->FieldByName("Dat")->IsNull());
    m_other->setFocus();
    QVERIFY(m_set->FieldByName("Dat")->IsNull());
    QVERIFY(m_set->Post());
    QVERIFY(Stored("Dat", 1).isNull());
}

void DBDateTimePickerTest::twoPickersOnOneField_data()
{
    QTest::addColumn<bool>("changeDate");
    QTest::addColumn<QString>("stored");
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
    changed->setFocus();
    if (changeDate)
        changed->Editor()->setDate(QDate(2024, 6, 7));
    else
        changed->Editor()->setTime(QTime(10, 30));
    QCOMPARE(m_set->State(), dsEdit);
    m_other->setFocus();

    const QDateTime expected = QDateTime::fromString(stored, "yyyy-MM-dd HH:mm:ss");
    QCOMPARE(datePicker->DateTime(), expected);
    QCOMPARE(timePicker->DateTime(), expected);
    QVERIFY(m_set->Post());
    QCOMPARE(Stored("Visit", 1).toString(), stored);
}

void DBDateTimePickerTest::readOnlyFollowsButDoesNotEdit()
{
    TDBDateTimePicker* picker = NewPicker("Dat", true);
    picker->setReadOnly(true);
    picker->Editor()->setDate(QDate(2000, 1, 1));
    QCOMPARE(m_set->State(), dsBrowse);
    QCOMPARE(picker->Date(), QDate(1985, 3, 15));

    // Changes of the field still show.
    QVERIFY(m_set->Edit());
    m_set->FieldByName("Dat")->setAsDate(QDate(1990, 7, 8));
    QCOMPARE(picker->Date(), QDate(1990, 7, 8));
    m_set->Cancel();
    QCOMPARE(picker->Date(), QDate(1985, 3, 15));
}

void DBDateTimePickerTest::changingRunsOnEveryChange()
{
    TDBDateTimePicker* picker = NewPicker("Dat", false);
    QStringList events;
    picker->OnChanging = [&](TDBDateTimePicker* sender) {
        events << QString("changing %1 %2").arg(sender->Date().toString("dd.MM.yyyy"), m_set->State() == dsEdit ? "edit" : "browse");
    };
    picker->OnChange = [&](TMyDateTimePicker*) { events << "change"; };

    // Shown by a move.
    QVERIFY(m_set->Last());
    QVERIFY(m_set->First());
    QCOMPARE(events, QStringList({"changing " + QDate::currentDate().toString("dd.MM.yyyy") + " browse", "change",
                                  "changing 15.03.1985 browse", "change"}));

    // Typed: the data set edits before the handler runs.
    events.clear();
    picker->setFocus();
    QTest::keyClick(picker->Editor(), Qt::Key_Home);
    QTest::keyClick(picker->Editor(), Qt::Key_Up);
    QCOMPARE(events, QStringList({"changing 16.03.1985 edit", "change"}));
}

void DBDateTimePickerTest::formats_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("calendar");
    QTest::newRow("date, short") << int(dtkDate) << int(dfShort) << "" << "02.05.2024" << true;
    QTest::newRow("date, long, Latvian month") << int(dtkDate) << int(dfLong) << "" << "2024. gada 2. maijs" << true;
    QTest::newRow("date, program's format") << int(dtkDate) << int(dfShort) << "d.M.yyyy" << "2.5.2024" << true;
    QTest::newRow("time") << int(dtkTime) << int(dfShort) << "" << "09:05:00" << false;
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
    QCOMPARE(m_set->State(), dsBrowse);
}

void DBDateTimePickerTest::unboundKeepsWhatItIsGiven()
{
    TDBDateTimePicker picker;
    picker.setDateFormat(dfLong);
    const QDateTime given(QDate(2020, 2, 29), QTime(12, 0));
    picker.setDateTime(given);
    QCOMPARE(picker.DateTime(), given);
    QVERIFY(picker.isEnabled());
    picker.Editor()->setDate(QDate(2021, 3, 1));
    QCOMPARE(picker.DateTime(), QDateTime(QDate(2021, 3, 1), QTime(12, 0)));
    QVERIFY(picker.DataField().isEmpty());
}

ORDIVALE_TEST(DBDateTimePickerTest)
#include "tst_dbdatetimepicker.moc"
