/*
 * Feeds small RTF documents to RtfPlainText and compares the plain text it yields, and checks that
 * IsRtf accepts an RTF header while rejecting plain text and empty input.
 */
#include "platform/text/RtfText.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

// The text of rich-text documents as word processors write them.
class RtfTextTest : public QObject {
    Q_OBJECT
private slots:
    void plainText_data();
    void plainText();
    void recognisesRtf();
};

void RtfTextTest::plainText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // Font, colour and generator groups give no text. Each \par becomes a line break except a
    // final one, and the hex escape is read through the code page the header names.
    QTest::newRow("paragraphs, tables left out") << QByteArray(
        "{\\rtf1\\ansi\\ansicpg1257\\deff0{\\fonttbl{\\f0\\fnil\\fcharset186 Arial;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}"
        "{\\*\\generator Msftedit 5.41;}\\viewkind4\\uc1\\pard\\b\\f0\\fs24 SIA Prakse\\b0\\par\n"
        "R\\'eegas iela 1\\par\n}") << QString::fromUtf8("SIA Prakse\nRīgas iela 1");
    QTest::newRow("unicode with its stand-in skipped")
        << QByteArray("{\\rtf1\\ansi\\uc1 \\u352?\\u257?rlis\\line Jelgava}") << QString::fromUtf8("Šārlis\nJelgava");
    // A group starting with \* that the reader does not know is skipped whole, text included.
    QTest::newRow("escaped braces, tab, optional destination")
        << QByteArray("{\\rtf1 a\\{b\\}\\tab c{\\*\\unknown hidden} d\\\\e}") << QStringLiteral("a{b}\tc d\\e");
    // Without \ansicpg, a hex escape is read in the Western code page.
    QTest::newRow("western code page by default") << QByteArray("{\\rtf1\\ansi caf\\'e9}") << QStringLiteral("café");
    // The picture group's data is skipped, not read as text.
    QTest::newRow("picture left out") << QByteArray("{\\rtf1 Logo:{\\pict\\pngblip 89504e47}\\par}")
                                      << QStringLiteral("Logo:");
}

void RtfTextTest::plainText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(RtfPlainText(rtf), text);
}

void RtfTextTest::recognisesRtf()
{
    QVERIFY(IsRtf("{\\rtf1\\ansi x}"));
    QVERIFY(!IsRtf("SIA Prakse"));
    QVERIFY(!IsRtf(""));
}

ORDIVALE_TEST(RtfTextTest)
#include "tst_rtftext.moc"
