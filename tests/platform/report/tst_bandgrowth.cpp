#include "platform/report/QrMemo.h"
#include "platform/report/QrReport.h"
#include "platform/report/QrShape.h"
#include "platform/report/TextMeasure.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

// A band whose texts grow: what stands below a grown memo moves down with
// its row, rules reach the band's grown bottom, and a form for a
// pre-printed blank gets no footer line.
class BandGrowthTest : public QObject {
    Q_OBJECT
private slots:
    void grownMemoPushesItsColumnDown_data();
    void grownMemoPushesItsColumnDown();
    void headerGrowthMovesTheWholeWidth();
    void bandWithoutShiftingLeavesPlacesAlone();
    void rulesReachTheGrownBottom();
    void blankFormPrintsNoFooterLine();
};

namespace {

// A band with a memo of `lines` lines in a place of two; under it a row of
// a caption and its value, and beside both, 20 mm away, a column of its own.
struct GrowthForm : QrReport {
    explicit GrowthForm(int lines)
    {
        margins = ReportMargins{10, 10, 10, 10};
        band = addBand(BandType::Title, 40);
        band->shiftBelowGrowth = true;
        memo = new QrMemo(band);
        memo->setBounds(0, 0, 60, 2 * TextMeasure::lineHeightMm(font));
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text.append(QStringLiteral("Rinda %1").arg(i));
        memo->setLines(text.join(u'\n'));
        caption = label(0, 20, 30, QStringLiteral("Vārds"));
        value = label(31, 20, 40, QStringLiteral("Jānis"));
        apart = label(100, 20, 40, QStringLiteral("Laboratorija"));
        below = label(0, 30, 40, QStringLiteral("Paraksts"));
    }

    QrLabel* label(double left, double top, double width, const QString& text)
    {
        auto* l = new QrLabel(band);
        l->setBounds(left, top, width, 0);
        l->setCaption(text);
        return l;
    }

    QrBand* band = nullptr;
    QrMemo* memo = nullptr;
    QrLabel* caption = nullptr;
    QrLabel* value = nullptr;
    QrLabel* apart = nullptr;
    QrLabel* below = nullptr;
};

double topOf(const PageModel& model, const QString& text)
{
    for (const PageText& t : model.pages.value(0).texts)
        if (t.text == text)
            return t.rect.top();
    return -1;
}

} // namespace

void BandGrowthTest::grownMemoPushesItsColumnDown_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("linesMoved");
    QTest::newRow("within its place") << 2 << 0;
    QTest::newRow("two lines more") << 4 << 2;
    QTest::newRow("far beyond the next row") << 9 << 7;
}

void BandGrowthTest::grownMemoPushesItsColumnDown()
{
    QFETCH(int, lines);
    QFETCH(int, linesMoved);
    GrowthForm form(lines);
    const double line = TextMeasure::lineHeightMm(form.font);
    const double moved = linesMoved * line;
    const PageModel model = form.render();
    // The row under the memo moves as one: the value stays beside its caption.
    QCOMPARE(topOf(model, QStringLiteral("Vārds")), 10 + 20 + moved);
    QCOMPARE(topOf(model, QStringLiteral("Jānis")), 10 + 20 + moved);
    QCOMPARE(topOf(model, QStringLiteral("Paraksts")), 10 + 30 + moved);
    // A column of its own, 20 mm aside, keeps its place.
    QCOMPARE(topOf(model, QStringLiteral("Laboratorija")), 10.0 + 20);
    // The memo's last line stands above what moved.
    QVERIFY(topOf(model, QStringLiteral("Rinda %1").arg(lines)) + line <= topOf(model, QStringLiteral("Vārds")) + 1e-6);
}

void BandGrowthTest::headerGrowthMovesTheWholeWidth()
{
    GrowthForm form(4);
    form.memo->growthMovesWholeWidth = true;
    const double moved = 2 * TextMeasure::lineHeightMm(form.font);
    const PageModel model = form.render();
    QCOMPARE(topOf(model, QStringLiteral("Laboratorija")), 10 + 20 + moved);
    QCOMPARE(topOf(model, QStringLiteral("Jānis")), 10 + 20 + moved);
}

void BandGrowthTest::bandWithoutShiftingLeavesPlacesAlone()
{
    GrowthForm form(9);
    form.band->shiftBelowGrowth = false;
    const PageModel model = form.render();
    QCOMPARE(topOf(model, QStringLiteral("Vārds")), 30.0);
    QCOMPARE(topOf(model, QStringLiteral("Paraksts")), 40.0);
}

void BandGrowthTest::rulesReachTheGrownBottom()
{
    QrReport form;
    form.margins = ReportMargins{10, 10, 10, 10};
    QrBand* row = form.addBand(BandType::Strings, 8);
    auto* cell = new QrLabel(row);
    cell->setBounds(1, 1, 30, 7);
    cell->setWordWrap(true);
    cell->autoStretch = true;
    cell->setCaption(QStringLiteral("Brīvības gatve 214 k-3 dz. 117, Purvciema apkaime, Rīga, LV-1039"));
    auto* rule = new QrShape(row, QrShape::Kind::Rectangle);
    rule->setBounds(0, 0, 32, 8);
    rule->fillsBandHeight = true;
    auto* shortRule = new QrShape(row, QrShape::Kind::Rectangle);
    shortRule->setBounds(32, 0, 20, 8);
    shortRule->fillsBandHeight = true;
    const Page page = form.render().pages.value(0);
    double textBottom = 0;
    for (const PageText& t : page.texts)
        textBottom = std::max(textBottom, t.rect.bottom());
    QVERIFY(textBottom > 10 + 8);
    QCOMPARE(page.boxes.size(), 2);
    // Both cells of the row as tall as its tallest text.
    for (const PageBox& box : page.boxes)
        QVERIFY2(qAbs(box.rect.bottom() - textBottom) < 1e-6, qPrintable(QString::number(box.rect.bottom())));
}

void BandGrowthTest::blankFormPrintsNoFooterLine()
{
    QrReport form;
    new QrLabel(form.addBand(BandType::Title, 10));
    form.useFooterIfNone(QStringLiteral("Kājene"));
    QVERIFY(form.render().pages.value(0).lineTexts().contains(QStringLiteral("Kājene")));

    QrReport blank;
    new QrLabel(blank.addBand(BandType::Title, 10));
    blank.printsFooterLine = false;
    blank.useFooterIfNone(QStringLiteral("Kājene"));
    QVERIFY(!blank.render().pages.value(0).lineTexts().contains(QStringLiteral("Kājene")));
}

ORDIVALE_TEST(BandGrowthTest)
#include "tst_bandgrowth.moc"
