/*
 * Builds a two-band report from a fixed table of places and checks what BuildFormLayout makes of
 * each row: its printable kind, font, alignment, frame, height, wrapping and tag. PlacesForm adds
 * a title band and a strings band and hands both, with the table, to BuildFormLayout. Each test
 * then looks its printables up by name. One test renders the form before and after
 * PrepareBlankPrint to compare the pages. Another exports a PDF and reads the words back to
 * measure where the box digits sit.
 */
#include "core/print/FormLayout.h"
#include "platform/report/QrLabel.h"
#include "platform/report/QrMemo.h"
#include "platform/report/QrReport.h"
#include "platform/report/QrShape.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace FormPlacesFixture {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign R = TextAlign::Right;

// Row fields, as the tests read them: name, band index, kind, left, top, width, alignment and
// text. Then come an optional height, the place's own font size (0 follows the print size), the
// frame and word wrap. For example, qrlWrapped asks for height 12 with wrap, qrlSized for a
// 7-point font, and qrlBox1 for height 5.
const TFormPlace Places[] = {
    {"qrlCaption", 0, Caption, 0, 0, 30, L, "Personas kods"},
    {"qrlValue", 0, Value, 31, 0, 40, R, " "},
    {"qrlSized", 0, Value, 0, 6, 40, L, " ", 0, 7},
    {"qrlUnder", 0, Value, 0, 12, 40, L, " ", 0, 0, TPlaceFrame::Under},
    {"qrlWrapped", 0, Value, 0, 18, 40, L, " ", 12, 0, TPlaceFrame::None, true},
    {"qrlBox1", 0, Box, 50, 6, 4, L, " ", 5},
    {"qrlCheck", 0, Check, 56, 6, 4, L, " ", 5},
    {"qrmNotes", 1, Memo, 0, 0, 128, L, " "},
    {"qrsRule", 1, Line, 0, 5, 128, L, ""},
    {"qrsFrame", 1, Rect, 0, 8, 60, L, "", 20},
};

} // namespace FormPlacesFixture

// The table of a form's places makes its printables: kinds, fonts, sizes,
// frames, wrapping and the data-field mark that blank printing reads.
class FormPlacesTest : public QObject {
    Q_OBJECT
private slots:
    void placesFromTheTable();
    void blankPrintKeepsOnlyTheValues();
    void digitStandsInTheMiddleOfItsBox_data();
    void digitStandsInTheMiddleOfItsBox();
};

namespace {

// The order of the band list matters: the table's band number 0 puts a row on the title band and 1
// puts it on the strings band.
struct PlacesForm : QrReport {
    PlacesForm()
    {
        QrBand* first = addBand(BandType::Title, 40);
        QrBand* second = addBand(BandType::Strings, 30);
        BuildFormLayout({first, second}, FormPlacesFixture::Places);
    }
};

} // namespace

void FormPlacesTest::placesFromTheTable()
{
    PlacesForm form;
    // This is set after the layout is built, so the value place must take the print size when it
    // is read, not when it is built.
    form.font.pointSize = 11;
    auto* caption = form.find<QrLabel>("qrlCaption");
    auto* value = form.find<QrLabel>("qrlValue");
    QVERIFY(caption && value);
    // Captions are expected in a fixed 9-point bold font with tag 0, whatever the print size.
    QCOMPARE(caption->font().pointSize, 9.0);
    QVERIFY(caption->font().bold);
    QCOMPARE(caption->tag, 0);
    QCOMPARE(value->font().pointSize, 11.0); // follows the print size
    QCOMPARE(value->alignment, TextAlign::Right);
    QCOMPARE(value->tag, 1);
    QCOMPARE(form.find<QrLabel>("qrlSized")->font().pointSize, 7.0); // keeps its own size
    QVERIFY(form.find<QrLabel>("qrlUnder")->frame.bottom);
    QVERIFY(!form.find<QrLabel>("qrlUnder")->frame.top);
    auto* wrapped = form.find<QrLabel>("qrlWrapped");
    QVERIFY(wrapped->wordWrap());
    QCOMPARE(wrapped->height(), 12.0);
    auto* box = form.find<QrLabel>("qrlBox1");
    QVERIFY(box->frame.top && box->frame.bottom && box->frame.left && box->frame.right);
    // The table asks for Left, yet a box is expected centred and framed on all four sides.
    QCOMPARE(box->alignment, TextAlign::Center);
    QCOMPARE(box->height(), 5.0);
    QVERIFY(form.find<QrMemo>("qrmNotes"));
    QCOMPARE(form.find<QrShape>("qrsFrame")->kind, QrShape::Kind::Rectangle);
    QCOMPARE(form.find<QrShape>("qrsRule")->tag, 0);
}

void FormPlacesTest::blankPrintKeepsOnlyTheValues()
{
    PlacesForm form;
    form.find<QrLabel>("qrlValue")->setCaption(QStringLiteral("310199-12344"));
    form.find<QrLabel>("qrlUnder")->setCaption(QStringLiteral("Rīga"));
    form.find<QrLabel>("qrlBox1")->setCaption(QStringLiteral("3"));
    form.find<QrLabel>("qrlCheck")->setCaption(QStringLiteral("X"));
    const Page whole = form.render().pages.first();
    QVERIFY(whole.lineTexts().join(' ').contains(QStringLiteral("Personas kods")));
    QVERIFY(!whole.lines.isEmpty());
    QVERIFY(!whole.boxes.isEmpty());

    // After this call only texts of tag-1 places are expected to print; the caption text, the
    // lines and the boxes drop out.
    PrepareBlankPrint(form);
    const Page blank = form.render().pages.first();
    // Blank texts (the single-space texts of unfilled places) are skipped, so only the filled
    // values are compared, in the order of the table.
    QStringList printed;
    for (const PageText& t : blank.texts)
        if (!t.text.trimmed().isEmpty())
            printed.append(t.text);
    QCOMPARE(printed, (QStringList{"310199-12344", "Rīga", "3", "X"}));
    QVERIFY(blank.lines.isEmpty());
    QVERIFY(blank.boxes.isEmpty());
}

void FormPlacesTest::digitStandsInTheMiddleOfItsBox_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("Mazs") << 9.0;
    QTest::newRow("Liels") << 11.0;
}

void FormPlacesTest::digitStandsInTheMiddleOfItsBox()
{
    QFETCH(double, points);
    PlacesForm form;
    // With a 10 mm top margin, the title band starts 10 mm down the page, which gives 10 + 6 + 5 /
    // 2 = 18.5 mm for the boxes' middle.
    form.margins = ReportMargins{10, 10, 10, 10};
    form.font.pointSize = points;
    form.find<QrLabel>("qrlBox1")->setCaption(QStringLiteral("7"));
    form.find<QrLabel>("qrlCheck")->setCaption(QStringLiteral("X"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boxes.pdf"));
    QVERIFY(form.exportPdf(pdf));
    // The boxes stand 6 mm below the band's top, 5 mm high: their middle is
    // 18.5 mm from the page's top.
    int seen = 0;
    for (const TestSupport::PdfWord& word : TestSupport::pdfWords(pdf)) {
        if (word.text != QLatin1String("7") && word.text != QLatin1String("X"))
            continue;
        ++seen;
        // pdftotext's box spans the font's whole line; its middle is within
        // a few tenths of the glyph's.
        QVERIFY2(qAbs(word.mm.center().y() - 18.5) < 0.2,
            qPrintable(QStringLiteral("%1 centred at %2 mm").arg(word.text).arg(word.mm.center().y())));
    }
    // The digit and the cross must each be found once; a missing or doubled word fails here.
    QCOMPARE(seen, 2);
}

ORDIVALE_TEST(FormPlacesTest)
#include "tst_formplaces.moc"
