#include "platform/report/ShapedTexts.h"
#include "platform/report/TextMeasure.h"
#include "testsupport/TestRegistry.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

using DrawStep = std::function<void(QPainter& painter, const QPointF& baselineLeft)>;

// A PDF of one A4 page at the printer's resolution, each step drawn at each
// of the points; without its creation time, so that two files drawn alike
// are equal byte for byte.
QByteArray pdfOf(const QList<QPointF>& points, const DrawStep& draw)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        QPainter painter(&writer);
        painter.setPen(Qt::black);
        for (const QPointF& point : points)
            draw(painter, point);
    }
    QByteArray pdf = buffer.data();
    static const QRegularExpression creation(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf).remove(creation).toLatin1();
}

} // namespace

// A text drawn from the store of shaped texts prints the same glyphs at the
// same places as the painter's own drawing of it, the first time and each
// time it recurs, on the baseline the painter's metrics give.
class ShapedTextsTest : public QObject {
    Q_OBJECT
private slots:
    void drawsAsThePainterDoes_data();
    void drawsAsThePainterDoes();
    void othersAreLeftToThePainter();
};

void ShapedTextsTest::drawsAsThePainterDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<double>("points");
    QTest::newRow("burti ar garumzīmēm") << QStringLiteral("Sūdzības par klepu, ĀČĒĢĪĶĻŅŠŪŽ āčēģīķļņšūž") << false
                                         << false << 9.0;
    QTest::newRow("treknraksts") << QStringLiteral("Diagnoze:") << true << false << 9.0;
    QTest::newRow("slīpraksts, liels") << QStringLiteral("Konsultācijas slēdziens") << false << true << 11.0;
    QTest::newRow("saliktenes un cipari")
        << QStringLiteral("fizioterapija, 38,2 °C; 12,50 €") << false << false << 10.0;
    QTest::newRow("atstarpes malās") << QStringLiteral("  Kontrole  ") << false << false << 9.0;
    QTest::newRow("tabulācija") << QStringLiteral("Apskate\tskaidrā naudā") << false << false << 9.0;
    QTest::newRow("zīme no cita fonta") << QStringLiteral("Alerģija ✓ → 漢方") << false << false << 9.0;
}

void ShapedTextsTest::drawsAsThePainterDoes()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(double, points);
    ReportFont font;
    font.pointSize = points;
    font.bold = bold;
    font.italic = italic;
    // Places off the device's grid of glyph positions, one of them twice.
    const QList<QPointF> places{{472.44, 566.93}, {1000.017, 2000.5}, {3333.3333, 4444.4444}, {472.44, 566.93}};
    double paintersAscent = 0;
    const QByteArray painted = pdfOf(places, [&](QPainter& painter, const QPointF& at) {
        painter.setFont(TextMeasure::qtFont(font));
        painter.drawText(at, text);
        paintersAscent = QFontMetricsF(painter.font(), painter.device()).ascent();
    });
    std::unique_ptr<ShapedTexts> shaped;
    double ascent = 0;
    const QByteArray fromRuns = pdfOf(places, [&](QPainter& painter, const QPointF& at) {
        if (!shaped)
            shaped = std::make_unique<ShapedTexts>(painter);
        QVERIFY(shaped->drawsAsRuns(font));
        shaped->draw(at, text, font);
        ascent = shaped->ascent(font);
    });
    QVERIFY(painted != pdfOf(places, [](QPainter&, const QPointF&) {}));
    QCOMPARE(fromRuns, painted);
    QCOMPARE(ascent, paintersAscent);
}

void ShapedTextsTest::othersAreLeftToThePainter()
{
    ReportFont plain;
    ReportFont underlined;
    underlined.underline = true;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter onPdf(&writer);
    const ShapedTexts forPdf(onPdf);
    QVERIFY(forPdf.drawsAsRuns(plain));
    QVERIFY(!forPdf.drawsAsRuns(underlined));
    onPdf.end();
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter onImage(&image);
    QVERIFY(!ShapedTexts(onImage).drawsAsRuns(plain));
}

ORDIVALE_TEST(ShapedTextsTest)
#include "tst_shapedtexts.moc"
