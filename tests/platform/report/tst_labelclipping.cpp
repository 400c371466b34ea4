/*
 * Checks that labels on a tight A5 form keep their text inside their own boxes at 9, 10 and 11
 * points, both in the exported PDF and in the rendered page model. TightForm builds the form
 * afresh in each test, and each parametrised test sets the report font's size from the shared
 * printSizes_data rows before rendering or exporting. The PDF checks read word boxes in
 * millimetres back from the exported file and compare them with each label's page box from onPage,
 * while the model checks go through LayoutCheck. Two small reports at the end check that a label
 * with no width is sized to its text and that LayoutCheck reports overlap and outside faults.
 */
#include "platform/report/LayoutCheck.h"
#include "platform/report/QrLabel.h"
#include "platform/report/QrReport.h"
#include "platform/report/TextMeasure.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A tight A5 form: a narrow label given a long word, a doctor's long name
// against the right margin (right-aligned), a centred one, and a row of a
// bold caption and a value in the report's font.
struct TightForm : QrReport {
    // Kept so the tests can find each label's box with onPage and its text in the PDF; the
    // constructor sets all five.
    QrLabel* word;
    QrLabel* doctor;
    QrLabel* centred;
    QrLabel* caption;
    QrLabel* value;

    // With 10 mm margins the A5 content area is 148 − 20 = 128 mm wide; the doctor label (88 + 40)
    // and the value label (30 + 98) both end at 128 mm, right on the margin, and the caption (0 to
    // 29) leaves 1 mm before the value at 30 mm.
    TightForm()
    {
        paper = PaperSize::A5;
        margins = ReportMargins{10, 10, 10, 10};
        QrBand* band = addBand(BandType::Title, 40);
        word = place(band, 0, 0, 15, TextAlign::Left, QStringLiteral("Elektrokardiogrāfiskā"));
        doctor = place(band, 88, 0, 40, TextAlign::Right,
            QStringLiteral("Ārsts-internists Anna-Marija Pētersone-Kalniņa-Vītoliņa"));
        centred = place(band, 20, 8, 30, TextAlign::Center, QStringLiteral("Ģimenesārstapraksesnosaukums"));
        caption = place(band, 0, 16, 29, TextAlign::Left, QStringLiteral("Personas kods"));
        // Only the caption gets a font of its own, bold 9 pt, so in the row test its font differs
        // from the value's, which follows the report font set per data row.
        caption->setFont(ReportFont{QStringLiteral("Arial"), 9, true});
        value = place(band, 30, 16, 98, TextAlign::Left, QStringLiteral("310199-12344"));
    }

    // Creates a label at a millimetre position relative to the margins with height 0, so its drawn
    // height comes from effectiveHeight; static so other tests can place labels on reports of
    // their own.
    static QrLabel* place(QrBand* band, double left, double top, double width, TextAlign align, const QString& text)
    {
        auto* label = new QrLabel(band);
        label->setBounds(left, top, width, 0);
        label->alignment = align;
        label->setCaption(text);
        return label;
    }

    // The label's box on the page.
    QRectF onPage(const QrLabel* label) const
    {
        // Adds the margins to the label's own position, e.g. the doctor label at 88 mm with width
        // 40 becomes 98..138 mm on the page.
        return QRectF(margins.left + label->left(), margins.top + label->top(), label->width(),
            label->effectiveHeight());
    }
};

} // namespace

// Labels never draw outside their own edges, whatever the output and the
// print size; a row of labels in different fonts shares one baseline.
class LabelClippingTest : public QObject {
    Q_OBJECT
private slots:
    void printSizes_data();
    void pdfWordsStayInTheirLabels_data() { printSizes_data(); }
    void pdfWordsStayInTheirLabels();
    void pageModelKeepsTextsInside_data() { printSizes_data(); }
    void pageModelKeepsTextsInside();
    void rowSharesABaseline_data() { printSizes_data(); }
    void rowSharesABaseline();
    void labelOfNoWidthIsAsWideAsItsText();
    void checksFindMisplacedTexts();
};

// Shared rows for the three parametrised tests; each row gives a report font size in points.
void LabelClippingTest::printSizes_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("Mazs") << 9.0;
    QTest::newRow("Vidējs") << 10.0;
    QTest::newRow("Liels") << 11.0;
}

void LabelClippingTest::pdfWordsStayInTheirLabels()
{
    QFETCH(double, points);
    TightForm form;
    form.font.pointSize = points;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tight.pdf"));
    QVERIFY(form.exportPdf(pdf));
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    // Each label is paired with the start its drawn text must have, which shows that a cut text
    // keeps its beginning rather than its end.
    const QList<std::pair<const QrLabel*, QString>> labels{{form.word, "Elektro"}, {form.doctor, "Ārsts-internists"},
        {form.centred, "Ģimenesārsta"}, {form.caption, "Personas"}, {form.value, "310199-12344"}};
    for (const auto& [label, start] : labels) {
        const QRectF box = form.onPage(label);
        bool found = false;
        for (const TestSupport::PdfWord& w : words) {
            // Only words touching the label's box are checked, but every such word, including one
            // from a neighbouring label, must then lie wholly inside the box.
            if (!w.mm.intersects(box))
                continue;
            found = found || w.text.startsWith(start);
            // pdftotext's boxes are its own estimate of the glyphs: a tenth of
            // a millimetre of slack.
            QVERIFY2(w.mm.left() >= box.left() - 0.1 && w.mm.right() <= box.right() + 0.1,
                qPrintable(QStringLiteral("%1 at %2..%3 mm, label %4..%5 mm")
                               .arg(w.text)
                               .arg(w.mm.left())
                               .arg(w.mm.right())
                               .arg(box.left())
                               .arg(box.right())));
        }
        // At least one word in the box must carry the expected start, so an empty or wrongly cut
        // label fails here.
        QVERIFY2(found, qPrintable(start));
    }
    // Nothing reaches into the right margin.
    for (const TestSupport::PdfWord& w : words)
        QVERIFY2(w.mm.right() <= 148 - 10 + 0.1, qPrintable(w.text));
}

void LabelClippingTest::pageModelKeepsTextsInside()
{
    QFETCH(double, points);
    TightForm form;
    form.font.pointSize = points;
    const PageModel model = form.render();
    QCOMPARE(LayoutCheck::outsideFaults(model), QStringList());
    QCOMPARE(LayoutCheck::overlapFaults(model), QStringList());
    // The long words are shown from their beginning, cut at the edge.
    const QStringList cut = LayoutCheck::cutTexts(model);
    // At least two of the long texts must be reported as cut, and every cut text must still show
    // some characters.
    QVERIFY2(cut.size() >= 2, qPrintable(cut.join('\n')));
    for (const PageText& t : model.pages[0].texts)
        if (t.cut)
            QVERIFY(!t.text.isEmpty());
    // The value fits its 98 mm label and must be present whole.
    QVERIFY(model.texts().contains(QStringLiteral("310199-12344")));
}

void LabelClippingTest::rowSharesABaseline()
{
    QFETCH(double, points);
    TightForm form;
    form.font.pointSize = points;
    const PageModel model = form.render();
    const PageText* caption = nullptr;
    const PageText* value = nullptr;
    for (const PageText& t : model.pages[0].texts) {
        if (t.text == QLatin1String("Personas kods"))
            caption = &t;
        if (t.text == QLatin1String("310199-12344"))
            value = &t;
    }
    QVERIFY(caption && value);
    // A baseline is the text box's top plus the font's ascent; the bold 9 pt caption and the value
    // in the report font must land within 0.01 mm of each other.
    const double captionBaseline = caption->rect.top() + TextMeasure::ascentMm(caption->font);
    const double valueBaseline = value->rect.top() + TextMeasure::ascentMm(value->font);
    QVERIFY2(qAbs(captionBaseline - valueBaseline) < 0.01,
        qPrintable(QStringLiteral("%1 against %2").arg(captionBaseline).arg(valueBaseline)));
    // The PDF agrees: the bottoms of the two words' boxes differ only by the
    // fonts' descents.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("row.pdf"));
    QVERIFY(form.exportPdf(pdf));
    double captionBottom = 0;
    double valueBottom = 0;
    for (const TestSupport::PdfWord& w : TestSupport::pdfWords(pdf)) {
        // The caption's words come back separately and 'kods' is its last; the value reads as a
        // single word.
        if (w.text == QLatin1String("kods"))
            captionBottom = w.mm.bottom();
        if (w.text == QLatin1String("310199-12344"))
            valueBottom = w.mm.bottom();
    }
    QVERIFY(captionBottom > 0 && valueBottom > 0);
    // Each font's descent is taken as line height less ascent; on a shared baseline the two
    // bottoms differ by the value's descent less the caption's, checked within 0.15 mm.
    const double descents = TextMeasure::lineHeightMm(value->font) - TextMeasure::ascentMm(value->font)
        - (TextMeasure::lineHeightMm(caption->font) - TextMeasure::ascentMm(caption->font));
    QVERIFY2(qAbs((valueBottom - captionBottom) - descents) < 0.15,
        qPrintable(QStringLiteral("%1 against %2").arg(valueBottom - captionBottom).arg(descents)));
}

void LabelClippingTest::labelOfNoWidthIsAsWideAsItsText()
{
    // The label is given no bounds at all, so it starts with no width; rendering must widen it to
    // its text so nothing is cut or outside.
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    auto* label = new QrLabel(band);
    label->setCaption(QStringLiteral("Uzvārds"));
    const PageModel model = report.render();
    QCOMPARE(model.texts(), QStringList{"Uzvārds"});
    QVERIFY(!model.pages[0].texts[0].cut);
    QCOMPARE(LayoutCheck::outsideFaults(model), QStringList());
}

void LabelClippingTest::checksFindMisplacedTexts()
{
    QrReport report;
    report.paper = PaperSize::A5;
    QrBand* band = report.addBand(BandType::Title, 20);
    // The first two labels overlap: the second starts 20 mm in and only 0.5 mm lower, so both
    // cover 20..40 mm; that is the one overlap fault expected.
    TightForm::place(band, 0, 0, 40, TextAlign::Left, QStringLiteral("Vārds, uzvārds"));
    TightForm::place(band, 20, 0.5, 40, TextAlign::Left, QStringLiteral("Jānis Bērziņš"));
    // This label, from 120 to 140 mm, must be the only text the outside check reports.
    TightForm::place(band, 120, 10, 20, TextAlign::Left, QStringLiteral("Malā"));
    const PageModel model = report.render();
    QCOMPARE(LayoutCheck::overlapFaults(model).size(), 1);
    QCOMPARE(LayoutCheck::outsideFaults(model).size(), 1);
    QVERIFY(LayoutCheck::outsideFaults(model).first().contains(QStringLiteral("Malā")));
}

ORDIVALE_TEST(LabelClippingTest)
#include "tst_labelclipping.moc"
