/*
 * Checks TPageRegistry's page order over nineteen registered pages: an order loaded through a
 * reader that takes a position name and a default, changed with Move, and written out through a
 * writer. The stored form maps each position, as a decimal string, to the tag shown there. Any
 * damaged stored order (an unknown tag, a tag named twice, a negative value) makes the whole order
 * fall back to tag order. Registering an existing tag again replaces its entry but keeps its
 * place.
 */
#include "mainwindow/frame/PageRegistry.h"
#include "testsupport/TestRegistry.h"

#include <QMap>
#include <QTest>

class PageRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void missingOrderIsTagOrder();
    void movingUpTwiceIsStoredAndReloaded();
    void endsOfTheColumnDoNotMove();
    void damagedOrderFallsBackToTagOrder_data();
    void damagedOrderFallsBackToTagOrder();
    void secondRegistrationOverwrites();

private:
    // Tags 0 to 18 captioned "page N"; tags 0 to 2 are not per patient, the rest are; each is
    // registered before any order is loaded.
    static TPageRegistry Nineteen();
};

TPageRegistry PageRegistryTest::Nineteen()
{
    TPageRegistry pages;
    for (int tag = 0; tag < 19; ++tag) {
        DataMain entry;
        entry.Caption = QString("page %1").arg(tag);
        entry.PerPatient = tag >= 3;
        pages.Register(tag, entry);
    }
    return pages;
}

void PageRegistryTest::missingOrderIsTagOrder()
{
    TPageRegistry pages = Nineteen();
    // A reader that returns every default gives tag order, so each position's default is the tag
    // equal to it.
    pages.LoadOrder([](const QString&, int def) { return def; });
    QList<int> expected;
    for (int i = 0; i < 19; ++i)
        expected.append(i);
    QCOMPARE(pages.TagsInPositionOrder(), expected);
    QCOMPARE(pages.PageCount(), 19);
    QCOMPARE(pages.VisiblePageCount(), 19);
}

void PageRegistryTest::movingUpTwiceIsStoredAndReloaded()
{
    TPageRegistry pages = Nineteen();
    pages.LoadOrder([](const QString&, int def) { return def; });
    // Tag 5 goes from position 5 to 4, then to 3, pushing tags 3 and 4 down one place each:
    // 0,1,2,5,3,4,6 and so on.
    QVERIFY(pages.Move(5, -1));
    QVERIFY(pages.Move(5, -1));

    QMap<QString, int> stored;
    pages.SaveOrder([&](const QString& name, int value) { stored[name] = value; });
    QCOMPARE(stored.value("3"), 5);
    QCOMPARE(stored.value("4"), 3);
    QCOMPARE(stored.value("5"), 4);
    QCOMPARE(stored.value("0"), 0);
    // All 19 positions are written, moved or not.
    QCOMPARE(stored.size(), 19);

    TPageRegistry next = Nineteen();
    next.LoadOrder([&](const QString& name, int def) { return stored.value(name, def); });
    // mid(2, 4) takes positions 2 to 5, which the reload restores as 2,5,3,4.
    QCOMPARE(next.TagsInPositionOrder().mid(2, 4), QList<int>({2, 5, 3, 4}));
}

void PageRegistryTest::endsOfTheColumnDoNotMove()
{
    TPageRegistry pages = Nineteen();
    pages.LoadOrder([](const QString&, int def) { return def; });
    // The first and last positions cannot move past the ends: Move returns false and the order
    // stays.
    QVERIFY(!pages.Move(0, -1));
    QVERIFY(!pages.Move(18, +1));
    QCOMPARE(pages.TagsInPositionOrder().first(), 0);
    QCOMPARE(pages.TagsInPositionOrder().last(), 18);
}

void PageRegistryTest::damagedOrderFallsBackToTagOrder_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("tag");
    QTest::newRow("unknown tag") << "4" << 42;
    // Position 4 names tag 7 while position 7 still gets its default 7, so tag 7 would stand
    // twice.
    QTest::newRow("tag named twice") << "4" << 7;
    QTest::newRow("negative") << "0" << -1;
}

void PageRegistryTest::damagedOrderFallsBackToTagOrder()
{
    QFETCH(QString, position);
    QFETCH(int, tag);
    TPageRegistry pages = Nineteen();
    // The reader changes only the named position and returns the default everywhere else.
    pages.LoadOrder([&](const QString& name, int def) { return name == position ? tag : def; });
    const QList<int> order = pages.TagsInPositionOrder();
    QCOMPARE(order.size(), 19);
    for (int i = 0; i < 19; ++i)
        QCOMPARE(order[i], i);
}

void PageRegistryTest::secondRegistrationOverwrites()
{
    TPageRegistry pages = Nineteen();
    // Swaps tags 0 and 1 in the stored order, so tag 1 sits at position 0 and tag 0 at position 1.
    pages.LoadOrder([](const QString& name, int def) { return name == "0" ? 1 : name == "1" ? 0 : def; });
    QCOMPARE(pages.TagsInPositionOrder().first(), 1);
    DataMain entry;
    entry.Caption = "again";
    // Tag 1 is registered again; its caption is replaced, its position and the page count are not.
    pages.Register(1, entry);
    DataMain read;
    QVERIFY(pages.GetPage(1, read));
    QCOMPARE(read.Caption, QString("again"));
    QCOMPARE(read.Position, 1);
    QCOMPARE(pages.PageCount(), 19);
}

ORDIVALE_TEST(PageRegistryTest)
#include "tst_pageregistry.moc"
