/*
 * Tests the multi-listener events of TOEDataSet and TEvent over a checkup table that is rebuilt
 * with two rows before each test. Listeners are added with Join, optionally tied to a QObject that
 * takes them along when it is destroyed, or put ahead of the others with JoinFirst. They are
 * removed by the id that Join returns. The tests check call order and that Abort in a listener
 * stops the later listeners and the operation. They also check that Pause and DetachEvents silence
 * events, and that joining, leaving or destroying the owner during a run is handled.
 */
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/db/TOEDataSet.h"
#include "support/TestDatabase.h"
#include "testsupport/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A data set's events heard by several parts at once, over a real SQLite file.
class DataSetEventsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyListenerRunsInTheOrderItJoined();
    void aRefusalStopsTheListenersAfterIt_data();
    void aRefusalStopsTheListenersAfterIt();
    void aListenerGoesWithItsContext();
    void aListenerThatLeavesWhileTheEventRuns();
    void aListenerThatJoinsWhileTheEventRuns();
    void joinedFirstRunsBeforeTheOthers();
    void aPausedEventCallsNobody();
    void detachedEventsCallNobody();
    void anEventThatGoesWithItsOwnerWhileInUse();

private:
    int count(const QString& sql);
    std::unique_ptr<TOEDataSet> openCheckups();
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<THdbc> m_hdbc;
};

void DataSetEventsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    const QString file = m_dir->filePath("tervix.mdb");
    QVERIFY(TestDatabase::Create(file,
        {"CREATE TABLE checkup (Checkid INTEGER PRIMARY KEY AUTOINCREMENT, Pacid INTEGER, Diagnosis VARCHAR(255))",
            "INSERT INTO checkup (Pacid, Diagnosis) VALUES (1, 'A'), (1, 'B')"}));
    m_hdbc = std::make_unique<THdbc>();
    m_hdbc->Attributes = {"DBQ=" + file};
}

void DataSetEventsTest::cleanup()
{
    // The connection is closed before the next init replaces the temporary folder that holds its
    // file.
    m_hdbc.reset();
}

// Runs a one-value query, such as a count, on the shared connection and returns its first column.
int DataSetEventsTest::count(const QString& sql)
{
    THstmt stmt(m_hdbc.get());
    stmt.SetSQL(sql);
    stmt.Execute();
    stmt.Fetch();
    return stmt.ColInteger(1);
}

std::unique_ptr<TOEDataSet> DataSetEventsTest::openCheckups()
{
    auto set = std::make_unique<TOEDataSet>(m_hdbc.get());
    set->TableName = "checkup";
    // Ordered by Checkid, so the set opens on row 'A' and Next moves to 'B'.
    set->SetSQL("SELECT * FROM checkup ORDER BY Checkid");
    set->Open();
    return set;
}

void DataSetEventsTest::everyListenerRunsInTheOrderItJoined()
{
    // A rule added later (a page's, after the module's) never replaces one
    // that was there: both run, the first first.
    auto set = openCheckups();
    QStringList heard;
    set->BeforePost.Join([&](TOEDataSet* ds) {
        heard << "module";
        // The module's listener changes Pacid, and the page's listener, which runs after it,
        // already reads 7.
        ds->FieldByName("Pacid")->SetValue(7);
    });
    set->BeforePost.Join([&](TOEDataSet* ds) { heard << "page " + ds->FieldByName("Pacid")->AsString(); });
    set->AfterPost.Join([&](TOEDataSet*) { heard << "after"; });

    QVERIFY(set->Append());
    set->FieldByName("Diagnosis")->SetValue("C");
    QVERIFY(set->Post());
    QCOMPARE(heard, QStringList({"module", "page 7", "after"}));
    // The value set inside the listener reached the database with the row.
    QCOMPARE(count("SELECT count(*) FROM checkup WHERE Pacid = 7 AND Diagnosis = 'C'"), 1);
}

void DataSetEventsTest::aRefusalStopsTheListenersAfterIt_data()
{
    QTest::addColumn<bool>("firstRefuses");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<int>("rows");
    // When the first listener refuses, nothing is deleted and both rows remain. Otherwise one row
    // is deleted, leaving 1.
    QTest::newRow("the first refuses") << true << QStringList({"first"}) << 2;
    QTest::newRow("neither refuses") << false << QStringList({"first", "second"}) << 1;
}

void DataSetEventsTest::aRefusalStopsTheListenersAfterIt()
{
    QFETCH(bool, firstRefuses);
    QFETCH(QStringList, heard);
    QFETCH(int, rows);
    auto set = openCheckups();
    QStringList ran;
    set->BeforeDelete.Join([&](TOEDataSet*) {
        ran << "first";
        if (firstRefuses)
            Abort();
    });
    set->BeforeDelete.Join([&](TOEDataSet*) { ran << "second"; });

    // Delete returns false when a listener refused.
    QCOMPARE(set->Delete(), !firstRefuses);
    QCOMPARE(ran, heard);
    QCOMPARE(count("SELECT count(*) FROM checkup"), rows);
}

void DataSetEventsTest::aListenerGoesWithItsContext()
{
    auto set = openCheckups();
    int moduleHeard = 0;
    int windowHeard = 0;
    set->AfterScroll.Join([&](TOEDataSet*) { ++moduleHeard; });
    {
        QObject window;
        // Tied to window, which is destroyed at the end of this block and takes the listener with
        // it.
        set->AfterScroll.Join(&window, [&](TOEDataSet*) { ++windowHeard; });
        QVERIFY(set->Next());
        QCOMPARE(windowHeard, 1);
    }
    QVERIFY(set->Prior());
    QCOMPARE(windowHeard, 1);
    // Next and Prior both reached the module's listener, but only Next reached the window's.
    QCOMPARE(moduleHeard, 2);
}

void DataSetEventsTest::aListenerThatLeavesWhileTheEventRuns()
{
    // A listener that makes a later one leave: that one is not called, in
    // this run or later.
    auto set = openCheckups();
    QStringList heard;
    int later = 0;
    set->AfterScroll.Join([&](TOEDataSet* ds) {
        heard << "first";
        // Leaves by the id held in later, which the Join below fills before any scroll happens.
        ds->AfterScroll.Leave(later);
    });
    later = set->AfterScroll.Join([&](TOEDataSet*) { heard << "later"; });
    QVERIFY(set->Next());
    QVERIFY(set->Prior());
    // "later" never ran, not even in the first run, although it joined before the event started.
    QCOMPARE(heard, QStringList({"first", "first"}));
}

void DataSetEventsTest::aListenerThatJoinsWhileTheEventRuns()
{
    auto set = openCheckups();
    QStringList heard;
    bool joined = false;
    set->AfterScroll.Join([&](TOEDataSet* ds) {
        heard << "first";
        // std::exchange makes only the first run join. The new listener is skipped in the run that
        // added it and is called from the next run on.
        if (!std::exchange(joined, true))
            ds->AfterScroll.Join([&](TOEDataSet*) { heard << "new"; });
    });
    QVERIFY(set->Next());
    QCOMPARE(heard, QStringList({"first"}));
    QVERIFY(set->Prior());
    QCOMPARE(heard, QStringList({"first", "first", "new"}));
}

void DataSetEventsTest::joinedFirstRunsBeforeTheOthers()
{
    auto set = openCheckups();
    QObject photoSlots;
    QStringList heard;
    set->AfterCancel.Join([&](TOEDataSet*) { heard << "module"; });
    // Joined second but run first.
    set->AfterCancel.JoinFirst(&photoSlots, [&](TOEDataSet*) { heard << "slots"; });
    QVERIFY(set->Edit());
    set->Cancel();
    QCOMPARE(heard, QStringList({"slots", "module"}));
}

void DataSetEventsTest::aPausedEventCallsNobody()
{
    auto set = openCheckups();
    int opened = 0;
    set->OnNewRecord.Join([&](TOEDataSet*) {
        ++opened;
        Abort();
    });
    {
        // While the pause is held, the listener is not called, so its Abort cannot stop the
        // Append.
        const TOEDataSet::Event::Pause paused(set->OnNewRecord);
        QVERIFY(set->Append());
        set->Cancel();
    }
    QCOMPARE(opened, 0);
    // With the pause gone, the listener runs and its Abort makes Append return false.
    QVERIFY(!set->Append());
    QCOMPARE(opened, 1);
}

void DataSetEventsTest::detachedEventsCallNobody()
{
    auto set = openCheckups();
    int heard = 0;
    for (TOEDataSet::Event* event : {&set->AfterScroll, &set->BeforePost, &set->OnNewRecord})
        event->Join([&](TOEDataSet*) { ++heard; });
    // OnUpdateRecord listeners also take a TUpdateKind.
    set->OnUpdateRecord.Join([&](TOEDataSet*, TUpdateKind) { ++heard; });
    set->DetachEvents();
    QVERIFY(set->Next());
    QVERIFY(set->Append());
    QVERIFY(set->Post());
    QCOMPARE(heard, 0);
    // The Append and Post still wrote a third row; only the listeners were silenced.
    QCOMPARE(count("SELECT count(*) FROM checkup"), 3);
}

void DataSetEventsTest::anEventThatGoesWithItsOwnerWhileInUse()
{
    // A window that closes itself from its own rule: the run ends there and
    // touches nothing that went with the owner; a pause held over the
    // owner's end lets go of nothing that is gone.
    struct Owner {
        TEvent<int> Changed;
    };
    auto owner = std::make_unique<Owner>();
    QStringList heard;
    owner->Changed.Join([&](int value) {
        heard << QString::number(value);
        // Destroys the owner, and with it the event, in the middle of the event's own run.
        owner.reset();
    });
    owner->Changed.Join([&](int) { heard << "after"; });
    owner->Changed(5);
    QVERIFY(!owner);
    // The run stopped at the listener that destroyed the owner, so "after" was never called.
    QCOMPARE(heard, QStringList({"5"}));

    auto paused = std::make_unique<Owner>();
    auto pause = std::make_unique<TEvent<int>::Pause>(paused->Changed);
    // The owner and its event go first, and the pause is released after them.
    paused.reset();
    pause.reset();
}

ORDIVALE_TEST(DataSetEventsTest)
#include "tst_datasetevents.moc"
