/*
 * Tests the report-printing helpers against small reports built in memory: text flowed word by
 * word through labels, characters put into boxes one at a time, dates in several Latvian styles,
 * the practice header, insurance choices, address lines, labels created from layout INI files in
 * either encoding, the print font size and a blank report. Most tests put labels on one title band
 * of a QrReport or on the main band of a TqrBlanka, call one helper and compare captions, sizes or
 * the rendered page model. Print settings come from a source that some tests install with
 * SetPrintSettingsSource. Cleanup sets an empty source after every test, so no test sees settings
 * left by another.
 */
#include "core/print/DateWords.h"
#include "core/print/repBlanka.h"
#include "core/print/repfunkc.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/LayoutIni.h"
#include "platform/report/TextMeasure.h"
#include "platform/settings/IniFile.h"
#include "testsupport/TestRegistry.h"

#include <QComboBox>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Places a label on the band at left 5 and top 0, with the given width and zero height; the flow
// tests check that the left edge is still 5 to show the helper did not move the label.
QrLabel* makeLabel(QrBand* band, double width)
{
    auto* label = new QrLabel(band);
    label->setBounds(5, 0, width, 0);
    return label;
}

// Splits on single spaces and drops empty pieces, so the trailing space the flow helpers add after
// each word does not count as a word; tests compare word lists rather than raw strings for this
// reason.
QStringList words(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// One slot per helper behaviour; each _data slot feeds rows to the slot of the same name without
// the suffix.
class RepfunkcTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so settings installed by practiceHeader, insuranceChoices or
    // printFontSize never reach a later test.
    void cleanup() { SetPrintSettingsSource({}); }
    void flowThroughChainOfLabels();
    void flowEndsLabelAtLineBreak();
    void flowEdgeCases();
    void memoText();
    void boxesFilledOneByOne_data();
    void boxesFilledOneByOne();
    void boxKeepsDesignCaptionWhenTextRunsOut();
    void dateStyles_data();
    void dateStyles();
    void longMonthNamesAreLatvian();
    void practiceHeader_data();
    void practiceHeader();
    void insuranceChoices();
    void addressLine();
    void fieldsFromIniLayout();
    void layoutValuesReadAsProfileFiles_data();
    void layoutValuesReadAsProfileFiles();
    void flowIntoWrappingLabel();
    void emptyDatesPrintNothing_data();
    void emptyDatesPrintNothing();
    void printFontSize_data();
    void printFontSize();
    void blankReportPrintsOnce();
};

void RepfunkcTest::flowThroughChainOfLabels()
{
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    // Together the three widths cannot hold the whole diagnosis, so text must remain after the
    // last label.
    const double widths[] = {25, 40, 18};
    QList<QrLabel*> chain;
    for (double w : widths)
        chain.append(makeLabel(band, w));
    const QString original = QStringLiteral(
        "Hroniska obstruktīva plaušu slimība ar akūtu paasinājumu, elpošanas mazspēja un hipertensija otrā pakāpe");
    QString text = original;
    QStringList printed;
    for (QrLabel* label : chain) {
        // The helper moves whole words from the front of text into the label and leaves the rest
        // in text, so successive calls use up the string in order.
        FlowTextToLabel(text, label);
        // Whole words that fit; the label keeps its design width and place.
        QVERIFY(TextMeasure::textWidthMm(label->caption(), label->font()) < label->width());
        QCOMPARE(label->left(), 5.0);
        QVERIFY(!label->caption().trimmed().isEmpty());
        printed += words(label->caption());
    }
    // The middle label keeps its 40 width rather than stretching to fit more words.
    QCOMPARE(chain[1]->width(), 40.0);
    QVERIFY(!text.trimmed().isEmpty());
    // Nothing lost, nothing printed twice, order kept.
    QCOMPARE(printed + words(text), words(original));
    // Each label is full: its next word would not have fitted.
    QString again = original;
    // The flow is repeated from the start so that, after each label, the first word still waiting
    // is known.
    for (QrLabel* label : chain) {
        FlowTextToLabel(again, label);
        const QString next = words(again).value(0);
        // The next word is measured with its trailing space because captions end with one; if the
        // caption plus that word reached the width, the helper was right to stop.
        QVERIFY(TextMeasure::textWidthMm(label->caption() + next + QLatin1Char(' '), label->font()) >= label->width());
    }
}

void RepfunkcTest::flowEndsLabelAtLineBreak()
{
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    QrLabel* first = makeLabel(band, 120);
    QrLabel* second = makeLabel(band, 120);
    // The CR LF pair ends the first label even though 120 would hold both words; the break itself
    // is not printed.
    QString text = QStringLiteral("Konsultācija\r\nkardiologam steidzami");
    FlowTextToLabel(text, first);
    QCOMPARE(first->caption(), QStringLiteral("Konsultācija "));
    FlowTextToLabel(text, second);
    QCOMPARE(second->caption(), QStringLiteral("kardiologam steidzami "));
    // The second call takes everything that remains, so text ends empty.
    QVERIFY(text.isEmpty());
    // The editors' own "\n" breaks the same way.
    text = QStringLiteral("Viens\ndivi");
    FlowTextToLabel(text, first);
    QCOMPARE(first->caption(), QStringLiteral("Viens "));
}

void RepfunkcTest::flowEdgeCases()
{
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    QrLabel* label = makeLabel(band, 15);
    label->setCaption(QStringLiteral("design"));
    QString empty;
    // Empty input clears the design caption instead of keeping it.
    FlowTextToLabel(empty, label);
    QCOMPARE(label->caption(), QString());
    // A single word wider than the label is printed there, not carried on.
    QString wide = QStringLiteral("Elektrokardiogrāfiskā izmeklēšana");
    FlowTextToLabel(wide, label);
    QCOMPARE(label->caption(), QStringLiteral("Elektrokardiogrāfiskā "));
    // Even the carried-over text gains a trailing space, as every word the helper handles does.
    QCOMPARE(wide, QStringLiteral("izmeklēšana "));
    QCOMPARE(label->width(), 15.0);
    QString text = QStringLiteral("abc");
    // A null label, as CreateLabelFromIni returns for a missing section, leaves the text
    // untouched.
    FlowTextToLabel(text, nullptr);
    QCOMPARE(text, QStringLiteral("abc"));
}

void RepfunkcTest::memoText()
{
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    auto* memo = new QrMemo(band);
    memo->setBounds(0, 0, 80, 0);
    // Text of spaces alone gives no lines at all.
    SetMemoText(QStringLiteral("   "), memo);
    QCOMPARE(memo->lines(), QString());
    SetMemoText(QStringLiteral("Turpinājums"), memo);
    // Non-blank text is followed by a line holding a single space, and the memo keeps its design
    // width.
    QCOMPARE(memo->lines(), QStringLiteral("Turpinājums\n "));
    QCOMPARE(memo->width(), 80.0);
}

void RepfunkcTest::boxesFilledOneByOne_data()
{
    QTest::addColumn<bool>("digits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QStringList>("expected");
    // The hyphen is skipped, so the code's twelve characters fill exactly eleven boxes.
    QTest::newRow("personal code") << true << "310199-12344" << 11
                                   << QStringList{"3", "1", "0", "1", "9", "9", "1", "2", "3", "4", "4"};
    // The dot is skipped; once the text is used up, the remaining boxes are emptied over their
    // design caption.
    QTest::newRow("short date, boxes left blank") << true << "5.3" << 4 << QStringList{"5", "3", "", ""};
    // PutNextChar skips spaces, dots, colons and semicolons but keeps letters and digits; five
    // usable characters leave the sixth box empty.
    QTest::newRow("code skips blank . : ;") << false << "A1 .B:2;c" << 6 << QStringList{"A", "1", "B", "2", "c", ""};
}

void RepfunkcTest::boxesFilledOneByOne()
{
    QFETCH(bool, digits);
    QFETCH(QString, text);
    QFETCH(int, boxes);
    QFETCH(QStringList, expected);
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    QStringList got;
    for (int i = 0; i < boxes; ++i) {
        QrLabel* box = makeLabel(band, 4);
        // Every box starts with the design caption 0, so an empty expected entry shows the helper
        // cleared it.
        box->setCaption(QStringLiteral("0"));
        // Each call takes the next usable character from the front of text, filling the boxes left
        // to right.
        digits ? PutNextDigit(text, box) : PutNextChar(text, box);
        got.append(box->caption());
    }
    QCOMPARE(got, expected);
}

void RepfunkcTest::boxKeepsDesignCaptionWhenTextRunsOut()
{
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    QString text = QStringLiteral("7-");
    QStringList got;
    for (int i = 0; i < 3; ++i) {
        QrLabel* box = makeLabel(band, 4);
        // The design caption _ tells a box that was left alone apart from one that was cleared.
        box->setCaption(QStringLiteral("_"));
        PutNextDigit(text, box);
        got.append(box->caption());
    }
    // The box reached with only a hyphen left keeps its design text; the
    // text is used up there and the next box is emptied.
    QCOMPARE(got, (QStringList{"7", "_", ""}));
}

void RepfunkcTest::dateStyles_data()
{
    // Rows pair a date and a style number with the caption SetDateLabel should give when the date
    // is shown.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");
    const QDate march5(2009, 3, 5);
    // Style 0 is numeric, with day and month padded to two digits.
    QTest::newRow("0") << march5 << 0 << "05.03.2009";
    // Style 1 spells the day as an ordinal and the month as a word, without the year; a two-part
    // ordinal is spelled as two words.
    QTest::newRow("1") << march5 << 1 << "piektā marta";
    QTest::newRow("1 July 21") << QDate(2009, 7, 21) << 1 << "divdesmit pirmā jūlija";
    // Style 2 keeps the padded day number and adds the month name and the year.
    QTest::newRow("2") << march5 << 2 << "05. marts 2009";
    // Styles 3 and 4 use another ending for both words, and styles 4 and 5 add the year followed
    // by g.
    QTest::newRow("3") << march5 << 3 << "piektajam martam";
    QTest::newRow("4") << march5 << 4 << "piektajam martam 2009. g.";
    QTest::newRow("4 January 1") << QDate(2010, 1, 1) << 4 << "pirmajam janvārim 2010. g.";
    QTest::newRow("5") << march5 << 5 << "piektā marta 2009. g.";
    QTest::newRow("5 Aug 31") << QDate(2011, 8, 31) << 5 << "trīsdesmit pirmā augusta 2011. g.";
    // An unknown style gives a single space, the same caption as a hidden date.
    QTest::newRow("other") << march5 << 6 << " ";
}

void RepfunkcTest::dateStyles()
{
    QFETCH(QDate, date);
    QFETCH(int, style);
    QFETCH(QString, expected);
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    QrLabel* label = makeLabel(band, 50);
    SetDateLabel(date, true, label, style);
    QCOMPARE(label->caption(), expected);
    // With the second argument false the date is not printed, and the caption becomes one space
    // for every style.
    SetDateLabel(date, false, label, style);
    QCOMPARE(label->caption(), QStringLiteral(" "));
}

void RepfunkcTest::longMonthNamesAreLatvian()
{
    // Whatever the machine's locale (the tests run under C).
    QCOMPARE(FormatDateLv(QDate(2024, 4, 9), QStringLiteral("yyyy'. g. 'dd'. 'mmmm")),
        QStringLiteral("2024. g. 09. aprīlis"));
    // d gives the day unpadded, yy two year digits, and mmmmm the full month name, the same as
    // mmmm.
    QCOMPARE(FormatDateLv(QDate(2024, 12, 1), QStringLiteral("d.m.yy mmmmm")), QStringLiteral("1.12.24 decembris"));
}

void RepfunkcTest::emptyDatesPrintNothing_data()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("empty") << QDate();
    // February has no 30th day, so this QDate is invalid rather than null.
    QTest::newRow("invalid") << QDate(2024, 2, 30);
}

void RepfunkcTest::emptyDatesPrintNothing()
{
    QFETCH(QDate, date);
    // Both kinds of date give an empty string under every pattern, with or without a time part.
    QCOMPARE(FormatDateLv(date, QStringLiteral("yyyy'. g. 'dd'. 'mmmm")), QString());
    QCOMPARE(FormatDateLv(date, QStringLiteral("dd.mm.yyyy")), QString());
    QCOMPARE(FormatDateTimeLv(QDateTime(date, QTime(10, 0)), QStringLiteral("dd.mm.yyyy hh:nn")), QString());
}

void RepfunkcTest::practiceHeader_data()
{
    // Rows give phone, register number and code; the memo always starts with the address and adds
    // a phone line and a register-and-code line only for the parts that are set.
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("regNr");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // A code made only of spaces counts as absent, so only the address is left.
    QTest::newRow("address alone") << ""
                                   << ""
                                   << "   "
                                   << "Rīgas iela 1, Cēsis";
    // Register number and code share one line, joined by a comma, with kods before the code.
    QTest::newRow("all") << "64112233"
                         << "R-123"
                         << "420200001"
                         << "Rīgas iela 1, Cēsis\nTālr. 64112233\nR-123, kods 420200001";
    QTest::newRow("code only") << ""
                               << ""
                               << "420200001"
                               << "Rīgas iela 1, Cēsis\nkods 420200001";
    QTest::newRow("register number only") << ""
                                          << "R-123"
                                          << ""
                                          << "Rīgas iela 1, Cēsis\nR-123";
}

void RepfunkcTest::practiceHeader()
{
    QFETCH(QString, phone);
    QFETCH(QString, regNr);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    // Settings are built from the current row's values; cleanup removes the source after the test.
    SetPrintSettingsSource([=] {
        PrintSettings s;
        s.practiceName = QStringLiteral("Dr. Liepiņas ģimenes ārsta prakse un veselības centrs Cēsu rajonā");
        s.practiceAddress = QStringLiteral("Rīgas iela 1, Cēsis");
        s.practicePhone = phone;
        s.practiceRegNr = regNr;
        s.practiceCode = code;
        return s;
    });
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    // At 40 wide the long practice name cannot fit, so the label shows only its leading words.
    QrLabel* name = makeLabel(band, 40);
    auto* memo = new QrMemo(band);
    // The name goes into the label; address and contact lines go into the memo.
    FillPracticeHeader(name, memo);
    QCOMPARE(memo->lines(), expected);
    // The name is cut at the last whole word that fits.
    QVERIFY(QStringLiteral("Dr. Liepiņas ģimenes ārsta prakse").startsWith(name->caption().trimmed()));
    QVERIFY(!name->caption().trimmed().isEmpty());
}

void RepfunkcTest::insuranceChoices()
{
    QMap<QString, QVariant> row;
    // The reader maps a column name to its value; with an empty row every column reads as an
    // invalid QVariant.
    const PatientFieldReader reader = [&](const QString& c) { return row.value(c); };
    // With no patient data there is a single choice, the fund name as given, even when it is
    // empty.
    QCOMPARE(InsuranceChoices(reader, QStringLiteral("Vidzemes slimokase")), QStringList{"Vidzemes slimokase"});
    QCOMPARE(InsuranceChoices(reader, QString()), QStringList{QString()});

    // Columns starting with P feed the second choice and those starting with S the third; the
    // first choice is the fund name plus the register number.
    row = {{"Pregnr", "12345"}, {"Picomp", "BTA"}, {"Ppolicyid", "P-9"}, {"Pgroup", " "}, {"Pinsured", "Darba devējs"},
        {"Phlong", QDate(2025, 12, 31)}, {"Sicomp", " "}, {"Spolicyid", "S-1"}, {"Shlong", QVariant()}};
    // Blank company, blank group and missing end date are left out; the third choice still appears
    // because it has a policy number, and so begins with a comma.
    QCOMPARE(InsuranceChoices(reader, QStringLiteral("Vidzemes slimokase")),
        (QStringList{"Vidzemes slimokase, reģ. # 12345", "BTA, pol. # P-9, Darba devējs, līdz 31.12.2025",
            ", pol. # S-1"}));

    // FillInsuranceChoices takes the fund name from print settings rather than an argument, as its
    // first item shows.
    SetPrintSettingsSource([] {
        PrintSettings s;
        s.sickFundName = QStringLiteral("Fonds");
        return s;
    });
    QComboBox combo;
    combo.setEditable(true);
    // The edit text set before filling is cleared, so no old choice stays shown.
    combo.setEditText(QStringLiteral("old"));
    FillInsuranceChoices(&combo, reader);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QStringLiteral("Fonds, reģ. # 12345"));
    QCOMPARE(combo.currentText(), QString());
}

void RepfunkcTest::addressLine()
{
    QCOMPARE(PatientAddressLine(QStringLiteral("Lielā 3"), QStringLiteral("Valmiera"), QStringLiteral("LV-4201")),
        QStringLiteral("Lielā 3, Valmiera, LV-4201"));
    // A blank part is dropped together with its comma, and all parts blank give an empty string.
    QCOMPARE(PatientAddressLine(QStringLiteral("Lielā 3"), QStringLiteral("  "), QString()), QStringLiteral("Lielā 3"));
    QCOMPARE(PatientAddressLine(QString(), QString(), QString()), QString());
}

namespace {

void writeLayoutFile(const QString& path, const QByteArray& bytes)
{
    // Truncate makes a shorter rewrite leave nothing of the old content; the bytes are written as
    // given, so the caller chooses the encoding.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

void RepfunkcTest::fieldsFromIniLayout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recepte.rec"));
    // The caption holds a Windows-1257 letter, so LayoutIni must detect that code page to read it
    // correctly.
    QStringEncoder encoder("windows-1257");
    writeLayoutFile(path,
        encoder.encode(QStringLiteral(
            "[Main]\r\nTitle=Recepte\r\n"
            "[Vards]\r\nTop=96\r\nLeft=48\r\nWidth=192\r\n"
            "[Zale]\r\nTop=10\r\nLeft=10\r\nWidth=300\r\nSize=12\r\nHeight=0\r\nAlign=center\r\nCaption=Rp.: Ārsts\r\n"
            "[Labi]\r\nTop=1\r\nLeft=1\r\nWidth=50\r\nAlign=right\r\n"
            "[Lielie]\r\nTop=1\r\nLeft=1\r\nWidth=50\r\nAlign=Right\r\n"
            "[BezPlatuma]\r\nTop=1\r\nLeft=1\r\n")));
    LayoutIni ini(path);
    QCOMPARE(ini.encoding(), QStringLiteral("windows-1257"));
    TqrBlanka blank;
    QrLabel* name = CreateLabelFromIni(QStringLiteral("Vards"), ini, blank.bndMain);
    QVERIFY(name);
    // Positions are screen pixels at 96 per inch: 96 becomes 25.4, 48 becomes 12.7 and 192 becomes
    // 50.8.
    QCOMPARE(name->top(), 25.4);
    QCOMPARE(name->left(), 12.7);
    QCOMPARE(name->width(), 50.8);
    // Vards has no Size and no Height key: it gets 9-point text and does not wrap.
    QCOMPARE(name->font().pointSize, 9.0);
    QVERIFY(!name->wordWrap());
    QCOMPARE(name->alignment, TextAlign::Left);
    QCOMPARE(name->caption(), QString());

    QrLabel* drug = CreateLabelFromIni(QStringLiteral("Zale"), ini, blank.bndMain);
    QVERIFY(drug);
    QCOMPARE(drug->font().pointSize, 12.0);
    // Zale has Height=0 and still wraps, keeping zero height.
    QCOMPARE(drug->height(), 0.0);
    QVERIFY(drug->wordWrap());
    QCOMPARE(drug->alignment, TextAlign::Center);
    QCOMPARE(drug->caption(), QStringLiteral("Rp.: Ārsts"));

    // Alignment matching depends on case: right aligns right, while Right falls back to left.
    QCOMPARE(CreateLabelFromIni(QStringLiteral("Labi"), ini, blank.bndMain)->alignment, TextAlign::Right);
    QCOMPARE(CreateLabelFromIni(QStringLiteral("Lielie"), ini, blank.bndMain)->alignment, TextAlign::Left);
    // A section without Width gives no label, just as a missing section does.
    QVERIFY(!CreateLabelFromIni(QStringLiteral("BezPlatuma"), ini, blank.bndMain));
    QVERIFY(!CreateLabelFromIni(QStringLiteral("NavTada"), ini, blank.bndMain));

    name->setCaption(QStringLiteral("Jānis Bērziņš"));
    // A caption set after creation appears in the rendered page, so the label is on the blank's
    // main band.
    QVERIFY(blank.render().lineTexts().contains(QStringLiteral("Jānis Bērziņš")));
}

void RepfunkcTest::layoutValuesReadAsProfileFiles_data()
{
    QTest::addColumn<bool>("utf8WithMark");
    QTest::newRow("Windows-1257 after a UTF-8 read of the same path") << false;
    QTest::newRow("UTF-8 with a byte-order mark") << true;
}

void RepfunkcTest::layoutValuesReadAsProfileFiles()
{
    QFETCH(bool, utf8WithMark);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kviits.plg"));
    const QString text
        = QStringLiteral("[Arsts]\r\n  Top = 20 \r\nLeft= 10\r\nWidth =\t100\r\nAlign = right\r\nCaption = Ārsts \r\n"
                         "[Burts]\r\nTop=1\r\nLeft=1\r\nWidth=20\r\nAlign=\"center\"\r\nCaption=\"Ģ\"\r\n"
                         "[Apostrofs]\r\nTop=1\r\nLeft=1\r\nWidth=20\r\nCaption='  Šī  '\r\n"
                         "[Viena]\r\nTop=1\r\nLeft=1\r\nWidth=20\r\nCaption=\"Ž\r\n");
    // The same path read first as UTF-8 (a settings file reader would).
    writeLayoutFile(path, QByteArray("[Arsts]\r\nCaption=x\r\n"));
    QCOMPARE(IniFile(path, QStringLiteral("UTF-8")).value(QStringLiteral("Arsts"), QStringLiteral("Caption")),
        QStringLiteral("x"));
    QStringEncoder cp1257("windows-1257");
    QByteArray bytes = utf8WithMark ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : QByteArray(cp1257.encode(text));
    // Written anew, of another size, so that no reader may keep the old text.
    writeLayoutFile(path, bytes);
    QVERIFY(
        !IniFile(path, QStringLiteral("UTF-8")).value(QStringLiteral("Arsts"), QStringLiteral("Caption")).isEmpty());

    LayoutIni ini(path);
    // With the byte-order mark the file is read as UTF-8; without it, as Windows-1257.
    QCOMPARE(ini.encoding(), utf8WithMark ? QStringLiteral("UTF-8") : QStringLiteral("windows-1257"));
    TqrBlanka blank;
    QrLabel* doctor = CreateLabelFromIni(QStringLiteral("Arsts"), ini, blank.bndMain);
    QVERIFY(doctor);
    // Expected values come from screenPixelsToMm itself, so the checks hold whatever factor it
    // uses.
    QCOMPARE(doctor->top(), screenPixelsToMm(20));
    QCOMPARE(doctor->width(), screenPixelsToMm(100));
    QCOMPARE(doctor->alignment, TextAlign::Right);
    // Spaces around the value are trimmed, so the trailing space after the word is gone.
    QCOMPARE(doctor->caption(), QStringLiteral("Ārsts"));
    QrLabel* letter = CreateLabelFromIni(QStringLiteral("Burts"), ini, blank.bndMain);
    QCOMPARE(letter->caption(), QStringLiteral("Ģ"));
    QCOMPARE(letter->alignment, TextAlign::Center);
    // One pair of quotes goes, what stands inside them stays.
    QCOMPARE(CreateLabelFromIni(QStringLiteral("Apostrofs"), ini, blank.bndMain)->caption(), QStringLiteral("  Šī  "));
    // A lone opening quote is no pair, so it stays in the caption.
    QCOMPARE(CreateLabelFromIni(QStringLiteral("Viena"), ini, blank.bndMain)->caption(), QStringLiteral("\"Ž"));
    // A Windows-1257 byte that is no UTF-8 never turns a file into UTF-8.
    QCOMPARE(LayoutIni::encodingOf(QByteArray("\xEF\xBB\xBF") + cp1257.encode(QStringLiteral("Ā"))),
        QStringLiteral("windows-1257"));
}

void RepfunkcTest::flowIntoWrappingLabel()
{
    // A field of a layout file with a height: its text wraps within it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recepte.rec"));
    // The Height key makes the label wrap; 45 pixels must give room for at least two lines, which
    // the next checks confirm.
    writeLayoutFile(path, QByteArray("[Zale]\r\nTop=0\r\nLeft=0\r\nWidth=150\r\nHeight=45\r\n"));
    TqrBlanka blank;
    QrLabel* drug = CreateLabelFromIni(QStringLiteral("Zale"), LayoutIni(path), blank.bndMain);
    QVERIFY(drug && drug->wordWrap());
    QVERIFY(drug->lineCapacity() >= 2);
    const QString original
        = QStringLiteral("Amoxicillinum 500 mg kapsulas, trīs reizes dienā pēc ēšanas desmit dienas, "
                         "kopā trīsdesmit kapsulas, neizlietot pēc derīguma termiņa beigām");
    QString text = original;
    // The helper fills the lines the label has, yet text still remains after it.
    FlowTextToLabel(text, drug);
    QVERIFY(!drug->caption().trimmed().isEmpty());
    QVERIFY(!text.trimmed().isEmpty());
    QCOMPARE(words(drug->caption()) + words(text), words(original));
    // It shows what it took, in the lines it has, nothing cut.
    QVERIFY(drug->fits(drug->caption()));
    const PageModel model = blank.render();
    // Rendered lines joined by spaces equal the caption, so wrapping neither drops nor repeats a
    // word.
    QCOMPARE(model.lineTexts().join(QLatin1Char(' ')).simplified(), drug->caption().simplified());
    // cutTexts lists texts the layout check finds cut off; none may be.
    QVERIFY(LayoutCheck::cutTexts(model).isEmpty());
    // At least two text items on the page show that the caption really wrapped.
    QVERIFY(model.pages[0].texts.size() >= 2);
}

void RepfunkcTest::printFontSize_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("points");
    // Indexes 0, 1 and 2 give 9, 10 and 11 points; with none chosen, -1, the size falls back to 9.
    QTest::newRow("Mazs") << 0 << 9.0;
    QTest::newRow("Vidējs") << 1 << 10.0;
    QTest::newRow("Liels") << 2 << 11.0;
    QTest::newRow("none chosen") << -1 << 9.0;
}

void RepfunkcTest::printFontSize()
{
    QFETCH(int, index);
    QFETCH(double, points);
    SetPrintSettingsSource([=] {
        PrintSettings s;
        s.fontSizeIndex = index;
        return s;
    });
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    QrLabel* follows = makeLabel(band, 20);
    QrLabel* own = makeLabel(band, 20);
    // A label with its own font keeps its 8 points; only labels that follow the report font
    // change.
    own->setFont(ReportFont{QStringLiteral("Arial"), 8, true});
    ApplyPrintFontSize(&report);
    QCOMPARE(report.font.pointSize, points);
    QCOMPARE(follows->font().pointSize, points);
    QCOMPARE(own->font().pointSize, 8.0);
}

void RepfunkcTest::blankReportPrintsOnce()
{
    TqrBlanka blank;
    // The blank's paper and margins are set when it is constructed, before any label is added.
    QCOMPARE(blank.paper, PaperSize::A4);
    QCOMPARE(blank.margins.bottom, 180.0);
    QCOMPARE(blank.margins.right, 70.0);
    auto* label = new QrLabel(blank.bndMain);
    label->setCaption(QStringLiteral("Rēķins"));
    const PageModel model = blank.render();
    // One caption on the main band renders on exactly one page and is the page's only text.
    QCOMPARE(model.pages.size(), 1);
    QCOMPARE(model.lineTexts(), QStringList{"Rēķins"});
}

ORDIVALE_TEST(RepfunkcTest)
#include "tst_repfunkc.moc"
