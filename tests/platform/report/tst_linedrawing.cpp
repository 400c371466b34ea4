/*
 * Checks that each line the page model lays out is drawn in the exported PDF as exactly that text,
 * inside its box, at the horizontal start its alignment implies and on its baseline. Words read
 * back from the PDF are matched to model lines by wordsOf, which picks the words whose centres
 * fall in a line's rectangle, and joined turns them back into text for comparison. A second test
 * checks that TextMeasure's wrapped lines carry the width of each line measured whole. A third
 * renders the PDF to a picture with pdftoppm to show that a page counter outgrowing its label is
 * clipped at the label's edge.
 */
#include "platform/report/QrLabel.h"
#include "platform/report/QrReport.h"
#include "platform/report/QrSysData.h"
#include "platform/report/TextMeasure.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Long enough to wrap to several lines in a 70 mm label; it ends with upper and lower case letters
// with diacritics, so their glyph widths are part of every check.
const QString Record = QStringLiteral(
    "Sūdzības par klepu un iesnām trīs dienas, temperatūra līdz 38,2. Rīkle apsārtusi, mandeles palielinātas "
    "bez aplikuma, plaušās vezikulāra elpošana, sēkšanas nav. Ieteikts daudz šķidruma, pretdrudža līdzekļi, "
    "kontrole pēc piecām dienām. ĀČĒĢĪĶĻŅŠŪŽ āčēģīķļņšūž.");

// pdftotext's boxes are its own estimate of the glyphs.
constexpr double SlackMm = 0.1;
// Tolerance for a word's top against its line's top; tighter than SlackMm because the vertical
// position is compared directly.
constexpr double BaselineSlackMm = 0.02;

// Creates a label of zero height at a millimetre position; callers set alignment, wrapping and
// stretching afterwards.
QrLabel* addLabel(QrBand* band, double left, double top, double width, const QString& text)
{
    auto* label = new QrLabel(band);
    label->setBounds(left, top, width, 0);
    label->setCaption(text);
    return label;
}

// The PDF's words inside a laid-out line's box (by their middle), in
// reading order.
QList<TestSupport::PdfWord> wordsOf(const QList<TestSupport::PdfWord>& words, const PageText& line)
{
    // Matching by centre assigns a word to one line even if its box pokes past the line's edge, so
    // the edge checks afterwards still see the overhang.
    QList<TestSupport::PdfWord> inside;
    for (const TestSupport::PdfWord& w : words)
        if (line.rect.contains(w.mm.center()))
            inside.append(w);
    // Sorting by left edge gives reading order because every word kept lies on the same line.
    std::sort(inside.begin(), inside.end(),
        [](const TestSupport::PdfWord& a, const TestSupport::PdfWord& b) { return a.mm.left() < b.mm.left(); });
    return inside;
}

QString joined(const QList<TestSupport::PdfWord>& words)
{
    QStringList texts;
    for (const TestSupport::PdfWord& w : words)
        texts.append(w.text);
    // Words are joined with single blanks, so a model line compares equal only if it has single
    // blanks between its words.
    return texts.join(u' ');
}

} // namespace

// Each laid-out line is drawn whole, where the page model puts it and
// nowhere else, whether it is drawn at its baseline or inside a clip.
class LineDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void linesStandWhereLaidOut_data();
    void linesStandWhereLaidOut();
    void wrappedWidthsAreTheLinesOwn_data();
    void wrappedWidthsAreTheLinesOwn();
    void counterLongerThanItsStandInStaysInItsLabel();
};

void LineDrawingTest::linesStandWhereLaidOut_data()
{
    // The alignment goes through an int column and is cast back to TextAlign; the rows cover left,
    // centre and right, normal and bold, 9 to 11 points, and one label exactly as wide as its
    // text.
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("exactWidth");
    QTest::newRow("pa kreisi") << int(TextAlign::Left) << false << 9.0 << false;
    QTest::newRow("pa kreisi, treknraksts, liels") << int(TextAlign::Left) << true << 11.0 << false;
    QTest::newRow("pa kreisi, tieši tik plats kā teksts") << int(TextAlign::Left) << false << 10.0 << true;
    QTest::newRow("centrā") << int(TextAlign::Center) << false << 9.0 << false;
    QTest::newRow("pa labi") << int(TextAlign::Right) << true << 10.0 << false;
}

void LineDrawingTest::linesStandWhereLaidOut()
{
    QFETCH(int, align);
    QFETCH(bool, bold);
    QFETCH(double, points);
    QFETCH(bool, exactWidth);
    QrReport form;
    form.paper = PaperSize::A5;
    form.font = ReportFont{QStringLiteral("Arial"), points, bold};
    QrBand* band = form.addBand(BandType::Title, 10);
    QrLabel* memo = addLabel(band, 5, 0, 70, QString());
    memo->alignment = TextAlign(align);
    memo->setWordWrap(true);
    // With autoStretch the memo's lines stay on the single page the test requires, although the
    // band is only 10 mm high.
    memo->autoStretch = true;
    memo->setCaption(Record);
    if (exactWidth) {
        // A label exactly as wide as its one line: nothing to spare.
        memo->setWordWrap(false);
        memo->setCaption(QStringLiteral("Ģimenes ārsta prakse, Šķūņu iela 12"));
        // The width is set after the caption, to the measured width of that very text, leaving no
        // spare millimetre for rounding.
        memo->setWidth(TextMeasure::textWidthMm(memo->caption(), form.font));
    }
    const PageModel model = form.render();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
    QVERIFY(form.exportPdf(pdf));
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    QCOMPARE(model.pages.size(), 1);
    // Record wrapped at 70 mm must give at least three lines; the exact-width label gives at least
    // one.
    QVERIFY(model.pages[0].texts.size() >= (exactWidth ? 1 : 3));
    int found = 0;
    for (const PageText& line : model.pages[0].texts) {
        const QList<TestSupport::PdfWord> drawn = wordsOf(words, line);
        QCOMPARE(joined(drawn), line.text);
        // Counts every PDF word assigned to some line, for the total compared at the end.
        found += int(drawn.size());
        const double left = drawn.first().mm.left();
        const double right = drawn.last().mm.right();
        QVERIFY2(left >= line.rect.left() - SlackMm && right <= line.rect.right() + SlackMm,
            qPrintable(QStringLiteral("%1: %2..%3 mm in %4..%5 mm")
                           .arg(line.text)
                           .arg(left)
                           .arg(right)
                           .arg(line.rect.left())
                           .arg(line.rect.right())));
        const double width = TextMeasure::textWidthMm(line.text, line.font);
        // Expected start by alignment, e.g. a 30 mm line in a box from 5 to 75 mm starts at 5 mm
        // (left), 45 mm (right) or 25 mm (centre).
        const double expectedLeft = line.align == TextAlign::Left ? line.rect.left()
            : line.align == TextAlign::Right                      ? line.rect.right() - width
                                                                  : line.rect.center().x() - width / 2;
        QVERIFY2(qAbs(left - expectedLeft) <= SlackMm,
            qPrintable(QStringLiteral("%1 starts at %2 mm, not %3 mm").arg(line.text).arg(left).arg(expectedLeft)));
        // On the line's own baseline: pdftotext puts a word's top at the
        // baseline less the font's ascent, the line box's top.
        for (const TestSupport::PdfWord& w : drawn)
            QVERIFY2(qAbs(w.mm.top() - line.rect.top()) <= BaselineSlackMm,
                qPrintable(
                    QStringLiteral("%1 at %2 mm, line at %3 mm").arg(w.text).arg(w.mm.top()).arg(line.rect.top())));
    }
    // Nothing drawn that the model does not hold.
    QCOMPARE(found, int(words.size()));
}

void LineDrawingTest::wrappedWidthsAreTheLinesOwn_data()
{
    // A narrow 25 mm column, half a page in bold and the full 190 mm width.
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<bool>("bold");
    QTest::newRow("šaura aile") << 25.0 << false;
    QTest::newRow("puse lapas") << 60.0 << true;
    QTest::newRow("visa lapa") << 190.0 << false;
}

void LineDrawingTest::wrappedWidthsAreTheLinesOwn()
{
    // The widths that decide where a line is drawn and whether it is cut
    // are those of the line measured whole.
    QFETCH(double, widthMm);
    QFETCH(bool, bold);
    const ReportFont font{QStringLiteral("Arial"), 9, bold};
    // Two copies joined by a newline make two paragraphs, so even at 190 mm there are at least two
    // lines.
    const QString text = Record + QStringLiteral("\n") + Record;
    const QList<TextMeasure::MeasuredLine> lines = TextMeasure::wrapLines(text, font, widthMm);
    // wrapText and wrapLines must split the same text into the same number of lines.
    QCOMPARE(TextMeasure::wrapText(text, font, widthMm).size(), lines.size());
    QVERIFY(lines.size() >= 2);
    for (const TextMeasure::MeasuredLine& line : lines) {
        const double whole = TextMeasure::textWidthMm(line.text, font);
        // A line's stored width must equal its text measured as a whole, within 0.01 mm.
        QVERIFY2(qAbs(line.widthMm - whole) < 0.01,
            qPrintable(QStringLiteral("%1: %2 mm, whole %3 mm").arg(line.text).arg(line.widthMm).arg(whole)));
        // Only a line without a blank, a single word too long to break, may be wider than the
        // column.
        QVERIFY2(line.widthMm <= widthMm || !line.text.contains(u' '), qPrintable(line.text));
    }
}

void LineDrawingTest::counterLongerThanItsStandInStaysInItsLabel()
{
    // The counter is laid out with a stand-in and filled in afterwards: a
    // longer number than its label holds is cut at the label's edge on the
    // printed page (pdftotext reads clipped glyphs too, so the page is
    // looked at as a picture).
    QrReport form;
    form.paper = PaperSize::A5;
    QrBand* footer = form.addBand(BandType::PageFooter, 5);
    auto* counter = new QrSysData(footer, SysDataKind::PageNumberOfCount);
    counter->prefix = QStringLiteral("Lapa ");
    // The label is as wide as 'Lapa 0' plus 0.5 mm, while the text drawn is 'Lapa 1 / 1', so the
    // drawing must be cut at the label's right edge.
    counter->setBounds(0, 0, TextMeasure::textWidthMm(QStringLiteral("Lapa 0"), form.font) + 0.5, 0);
    QrBand* body = form.addBand(BandType::Title, 5);
    addLabel(body, 40, 0, 60, QStringLiteral("Pacienta kartiņa"));
    const PageModel model = form.render();
    const PageText* drawn = nullptr;
    // The model holds the counter's full text; only the drawing is clipped.
    for (const PageText& t : model.pages[0].texts)
        if (t.text == QLatin1String("Lapa 1 / 1"))
            drawn = &t;
    QVERIFY(drawn);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("counter.pdf"));
    QVERIFY(form.exportPdf(pdf));
    constexpr int Dpi = 200;
    // pdftoppm renders the page as a grey PNG at 200 dpi, and -singlefile names it counter.png
    // with no page suffix.
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("counter"))}),
        0);
    const QImage page(dir.filePath(QStringLiteral("counter.png")));
    QVERIFY(!page.isNull());
    // Millimetres to pixels at 200 dpi, truncated: 25.4 mm gives 200 px, 10 mm gives 78 px.
    const auto px = [&](double mm) { return int(mm * Dpi / 25.4); };
    int inside = 0;
    int beyond = 0;
    // Scans the counter box's rows from its left edge to 10 mm past its right edge; pixels with a
    // grey value above 128 count as paper.
    for (int y = px(drawn->rect.top()); y <= px(drawn->rect.bottom()); ++y) {
        for (int x = px(drawn->rect.left()); x < px(drawn->rect.right() + 10); ++x) {
            if (qGray(page.pixel(x, y)) > 128)
                continue;
            // One pixel of slack past the right edge absorbs the truncation in px.
            if (x <= px(drawn->rect.right()) + 1)
                ++inside;
            else
                ++beyond;
        }
    }
    // Some ink must lie inside the label and none past it.
    QVERIFY(inside > 0);
    QCOMPARE(beyond, 0);
}

ORDIVALE_TEST(LineDrawingTest)
#include "tst_linedrawing.moc"
