/*
 * Renders reports made of a title band and a strings band whose memo holds a chosen number of
 * lines, then finds the page on which given lines land. A body that fits a page but not below the
 * title moves whole to the next page. A body taller than a page begins right after the title and
 * runs onto the next page, with each line printed once.
 */
#include "platform/report/QrMemo.h"
#include "platform/report/QrReport.h"
#include "platform/report/TextMeasure.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

// Where a band goes when it does not fit the rest of the page.
class BandPagingTest : public QObject {
    Q_OBJECT
private slots:
    void bandThatFitsAPageMovesWhole();
    void bandTallerThanAPageStartsWhereItStands();
};

namespace {

// A title of the given height and one strings band with a memo of `lines` lines.
std::unique_ptr<QrReport> pagingReportWith(double titleMm, int lines)
{
    auto report = std::make_unique<QrReport>();
    report->margins = ReportMargins{20, 20, 20, 20};
    QrBand* title = report->addBand(BandType::Title, titleMm);
    auto* heading = new QrLabel(title);
    heading->setBounds(0, 0, 100, 0);
    heading->setCaption(QStringLiteral("Virsraksts"));
    // The body band is 1 mm tall and its memo has no height, so the body's real height comes from
    // the memo's lines.
    QrBand* body = report->addBand(BandType::Strings, 1);
    auto* memo = new QrMemo(body);
    memo->setBounds(0, 0, report->contentWidthMm(), 0);
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text.append(QStringLiteral("Rinda %1").arg(i));
    memo->setLines(text.join(u'\n'));
    return report;
}

// Returns the 0-based page of the first text equal to the given one, or -1. The match is exact, so
// "Rinda 1" does not find "Rinda 10".
int pagingPageOf(const PageModel& model, const QString& text)
{
    for (int p = 0; p < model.pages.size(); ++p)
        for (const PageText& t : model.pages[p].texts)
            if (t.text == text)
                return p;
    return -1;
}

} // namespace

void BandPagingTest::bandThatFitsAPageMovesWhole()
{
    // How many lines of the default font fit in 257 mm.
    const int perPage = int(257 / TextMeasure::lineHeightMm(ReportFont{}));
    // Half of perPage lines need about 128 mm, more than the 57 mm left of 257 after the 200 mm
    // title, so the whole body lands on the second page.
    auto report = pagingReportWith(200, perPage / 2);
    const PageModel model = report->render();
    QCOMPARE(model.pages.size(), 2);
    QCOMPARE(pagingPageOf(model, QStringLiteral("Rinda 1")), 1);
    QCOMPARE(pagingPageOf(model, QStringLiteral("Rinda %1").arg(perPage / 2)), 1);
}

void BandPagingTest::bandTallerThanAPageStartsWhereItStands()
{
    const int perPage = int(257 / TextMeasure::lineHeightMm(ReportFont{}));
    // perPage + 10 lines are taller than 257 mm, so no page can hold the body. It starts on the
    // first page under the 30 mm title and ends on the second.
    auto report = pagingReportWith(30, perPage + 10);
    const PageModel model = report->render();
    QCOMPARE(model.pages.size(), 2);
    QCOMPARE(pagingPageOf(model, QStringLiteral("Rinda 1")), 0);
    QCOMPARE(pagingPageOf(model, QStringLiteral("Rinda %1").arg(perPage + 10)), 1);
    // Every line once.
    QCOMPARE(model.lineTexts().filter(QStringLiteral("Rinda ")).size(), perPage + 10);
}

ORDIVALE_TEST(BandPagingTest)
#include "tst_bandpaging.moc"
