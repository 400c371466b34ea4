/*
 * Tests the printed outpatient coupon from three sides: the rendered page model, the placement of
 * each value box by box, and a real PDF printed through the coupon dialog. Helpers turn either a
 * page model or a PDF's words into rectangles paired with text, and boxesOnPage maps that list
 * onto the boxes of a fresh form layout, so both sources are checked in the same way. usualTalon
 * and usualSources supply one fixed set of values, and the expected box contents in boxes_data are
 * derived from them. The print and preview steps are replaced through ReportOutput hooks, so
 * output goes to a file or a counter instead of a dialog.
 */
#include "core/data/datamod.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "sickfund/ColumnCombo.h"
#include "sickfund/SKTalonsCodesGrid.h"
#include "sickfund/dialogSKTalons.h"
#include "sickfund/repSKTalons.h"
#include "support/CouponPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

void printCouponToPdf(const QString& path)
{
    // Replaces the print dialog with a step that sends the printer to a PDF at path and returns
    // true, which reports acceptance; the lambda captures path by value, so it stays valid after
    // this function returns.
    ReportOutput::setPrintDialogStep([path](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
}

// What each box of a group shows on the page: the text whose middle lies
// in the box, or "" for a blank box. Boxes are found on a form laid out the
// same way, placed by the margins.
QStringList boxesOnPage(const QList<std::pair<QRectF, QString>>& texts, const char* group)
{
    // An unfilled form supplies only the box geometry and is never rendered.
    TqrSKTalons layout;
    QStringList shown;
    for (const QrLabel* box : layout.Boxes(group)) {
        // Box positions are relative to the page body, so the left and top margins are added to
        // bring them into the page coordinates of the rendered texts.
        const QRectF rect(layout.margins.left + box->left(), layout.margins.top + box->top(), box->width(),
            box->height());
        QString found;
        // Every text whose centre falls in the box is appended in list order, so a box that
        // receives several letters of a PDF word rebuilds them into one string.
        for (const auto& [where, text] : texts)
            if (rect.contains(where.center()))
                found += text;
        shown.append(found.trimmed());
    }
    return shown;
}

// The PDF's words split into their letters, each letter given its share
// of the word's box.
QList<std::pair<QRectF, QString>> pdfLetters(const QString& path)
{
    QList<std::pair<QRectF, QString>> letters;
    for (const TestSupport::PdfWord& word : TestSupport::pdfWords(path)) {
        // Each letter gets an equal slice of the word's width; a five-letter word 10 mm wide gives
        // 2 mm per letter, and letter i starts 2·i mm from the word's left edge.
        const double step = word.mm.width() / word.text.size();
        for (int i = 0; i < word.text.size(); ++i)
            letters.append(
                {QRectF(word.mm.left() + i * step, word.mm.top(), step, word.mm.height()), word.text.mid(i, 1)});
    }
    return letters;
}

QList<std::pair<QRectF, QString>> modelTexts(const PageModel& model)
{
    QList<std::pair<QRectF, QString>> texts;
    // Only the first page is read; value(0) yields an empty page when the model has no pages, and
    // the result is then an empty list.
    for (const PageText& text : model.pages.value(0).texts)
        texts.append({text.rect, text.text});
    return texts;
}

QStringList chars(const QString& letters)
{
    QStringList list;
    // '_' becomes an empty string to match the trimmed empty result for a blank box; "P02___"
    // gives P, 0, 2 and three empty entries.
    for (const QChar c : letters)
        list.append(c == u'_' ? QString() : QString(c));
    return list;
}

// Dates print as day, month and two-digit year, so From 2009-03-02 appears as 020309 and Till as
// 200309.
TTalonForm usualTalon()
{
    TTalonForm talon;
    talon.Series = QStringLiteral("AB");
    talon.Number = QStringLiteral("000042");
    talon.Payer = 1;
    talon.Month = QStringLiteral("12");
    talon.Unit = 2;
    talon.From = QDate(2009, 3, 2);
    talon.Till = QDate(2009, 3, 20);
    talon.Category1 = QStringLiteral("00");
    talon.Category2 = QStringLiteral("11");
    talon.Doctor = {QStringLiteral("Ozols Pēteris"), QStringLiteral("200780-15551"), QStringLiteral("P0911"),
        QStringLiteral("0101-12345")};
    talon.Referral = true;
    talon.DiagPamat = QStringLiteral("A00.1");
    talon.DiagBlakus = QStringLiteral("J0691");
    talon.ProfApsk = QStringLiteral("Z00.");
    talon.Episode = 5;
    talon.HelpType = 0;
    talon.Visits[0] = 12;
    talon.Visits[1] = 3;
    talon.Visits[3] = 1;
    talon.ToSpecialist = true;
    talon.ToAuxiliary = true;
    // The code list mixes an empty code and a zero count among ordinary pairs.
    talon.Codes = {{"02001", 2}, {"", 5}, {"03001", 0}, {"01010", 1}};
    talon.SubstituteCode = QStringLiteral("-");
    return talon;
}

// Values are given in the member order of TTalonPrintSources; the dashed personal code
// 310199-12344 appears in the boxes as 31019912344.
TTalonPrintSources usualSources()
{
    return {QStringLiteral("Jānis"), QStringLiteral("Bērziņš"), QStringLiteral("310199-12344"), QStringLiteral("siev"),
        QStringLiteral("420201"), QStringLiteral("Rīgas iela 5, Cēsis"), QStringLiteral("010170-12345"),
        QStringLiteral("P02"), QStringLiteral("123456789")};
}

} // namespace

// The printed outpatient coupon: each value one character per box, the
// form within its page at every print size, and the PDF it really prints.
class PrintedCouponTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutAtEveryPrintSize_data();
    void layoutAtEveryPrintSize();
    void boxes_data();
    void boxes();
    void codesFillTwentyFivePairs();
    void printedFromTheDialog();
    void previewAndCancelledSetUp();

private:
    std::unique_ptr<CouponPractice> m_practice;
};

void PrintedCouponTest::init()
{
    m_practice = std::make_unique<CouponPractice>();
    QVERIFY(m_practice->isValid());
}

void PrintedCouponTest::cleanup()
{
    m_practice.reset();
}

void PrintedCouponTest::layoutAtEveryPrintSize_data()
{
    // The index of the print font size, from 0 to 2.
    QTest::addColumn<int>("size");
    QTest::newRow("Mazs") << 0;
    QTest::newRow("Vidējs") << 1;
    QTest::newRow("Liels") << 2;
}

void PrintedCouponTest::layoutAtEveryPrintSize()
{
    QFETCH(int, size);
    // Set before ApplyPrintFontSize, which reads the practice settings when it sizes the form.
    m_practice->Settings.fontSizeIndex = size;
    m_practice->Settings.footerText = QStringLiteral("Ordivale - ģimenes ārsta prakse");
    TqrSKTalons form;
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, nullptr);
    form.useFooterIfNone(m_practice->Settings.footerText);
    FillTalonReport(form, usualTalon(), usualSources());
    const PageModel model = form.render();
    QCOMPARE(model.pages.size(), 1);
    QCOMPARE(model.pages.first().paper, PaperSize::A5);
    // Each fault is logged on its own line before the comparison, so a failing row names every
    // fault separately.
    const QStringList faults = LayoutCheck::allFaults(model);
    for (const QString& fault : faults)
        qWarning("%s", qPrintable(fault));
    QCOMPARE(faults, QStringList());
    QVERIFY(model.lineTexts().contains(QStringLiteral("Ordivale - ģimenes ārsta prakse")));
}

void PrintedCouponTest::boxes_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("shown"); // one character per box, "_" for a blank one

    QTest::newRow("doctor's personal code") << "qrbDocPk"
                                            << "01017012345";
    QTest::newRow("doctor's specialty: four of six") << "qrbDocSpec"
                                                     << "P02___";
    QTest::newRow("institution code") << "qrbDocIest"
                                      << "123456789";
    QTest::newRow("payer") << "qrbMaks"
                           << "1";
    QTest::newRow("episode start") << "qrbFrom"
                                   << "020309";
    QTest::newRow("episode end") << "qrbTill"
                                 << "200309";
    QTest::newRow("categories 00 and 11") << "qrbKateg"
                                          << "0011";
    QTest::newRow("patient's personal code") << "qrbPatPk"
                                             << "31019912344";
    QTest::newRow("sex") << "qrbSex"
                         << "2";
    QTest::newRow("territory") << "qrbAtvk"
                               << "420201";
    // The dot is dropped, so A00.1 fills four boxes as A001.
    QTest::newRow("diagnosis A00.1") << "qrbDiagPamat"
                                     << "A001";
    // J0691 has five characters, and only the first four fit the four boxes.
    QTest::newRow("five characters without a dot") << "qrbDiagBlakus"
                                                   << "J069";
    QTest::newRow("empty diagnosis") << "qrbDiagBlakus2"
                                     << "____";
    QTest::newRow("preventive Z00.") << "qrbProfApsk"
                                     << "Z00_";
    QTest::newRow("referrer's code") << "qrbNosPk"
                                     << "20078015551";
    // The referrer's specialty P0911 shows its first four characters, leaving the last two of six
    // boxes blank.
    QTest::newRow("referrer's specialty of five") << "qrbNosSpec"
                                                  << "P091__";
    QTest::newRow("referrer's institution") << "qrbNosIest"
                                            << "010112345";
    QTest::newRow("episode reason") << "qrbEpizode"
                                    << "5";
    QTest::newRow("referral") << "qrbNosuut"
                              << "1";
    QTest::newRow("visits 12") << "qrbVisArst"
                               << "12";
    QTest::newRow("visit count 1 in two boxes") << "qrbVisMaja"
                                                << "1_";
    QTest::newRow("no urgent home visits") << "qrbVisMajaP"
                                           << "0";
    QTest::newRow("kind of help 0") << "qrbHelp"
                                    << "0";
    QTest::newRow("referral kinds 1 and 3") << "qrbNosutits"
                                            << "13_";
    QTest::newRow("empty substitute code") << "qrbAizvPk"
                                           << "___________";
}

void PrintedCouponTest::boxes()
{
    QFETCH(QString, group);
    QFETCH(QString, shown);
    TqrSKTalons form;
    FillTalonReport(form, usualTalon(), usualSources());
    // The Latin-1 copy is held in a local so the pointer passed to boxesOnPage stays valid for the
    // call.
    const QByteArray name = group.toLatin1();
    QCOMPARE(boxesOnPage(modelTexts(form.render()), name.constData()), chars(shown));
}

void PrintedCouponTest::codesFillTwentyFivePairs()
{
    TTalonForm talon = usualTalon();
    talon.Codes.clear();
    // Thirty codes, C01 to C30, with counts 1 to 30: more than the form's 25 pairs.
    for (int i = 1; i <= 30; ++i)
        talon.Codes.append({QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), i});
    talon.Category1 = QStringLiteral("A1");
    talon.Category2 = QStringLiteral("00");
    TqrSKTalons form;
    FillTalonReport(form, talon, usualSources());
    const auto texts = modelTexts(form.render());
    const QStringList codes = boxesOnPage(texts, "qrbCode");
    QCOMPARE(codes.size(), 25);
    QCOMPARE(codes.first(), QStringLiteral("C01"));
    QCOMPARE(codes.last(), QStringLiteral("C25"));
    // The 25th count box shows 25, the count of the last code that fits.
    QCOMPARE(boxesOnPage(texts, "qrbCount").at(24), QStringLiteral("25"));
    // The 26th code is nowhere on the page, so the surplus codes are dropped.
    QVERIFY(!form.render().texts().contains(QStringLiteral("C26")));
    // Down the first column first: pair 6 stands at the top of the second.
    TqrSKTalons layout;
    QCOMPARE(layout.Boxes("qrbCode").at(5)->top(), layout.Boxes("qrbCode").at(0)->top());
    QVERIFY(layout.Boxes("qrbCode").at(5)->left() > layout.Boxes("qrbCode").at(4)->left());
    // Letters of a category are skipped: A1 and 00 print 1, 0, 0 and a blank.
    QCOMPARE(boxesOnPage(texts, "qrbKateg"), chars("100_"));
}

void PrintedCouponTest::printedFromTheDialog()
{
    // Index 1 of the doctor list is this doctor, because index 0 holds the empty item.
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("talons.pdf");
    // The hook has to be in place before Print is clicked, so printing writes to the PDF instead
    // of opening a dialog.
    printCouponToPdf(pdf);
    m_practice->startNewCoupon();
    TfmDlgSKTalons dialog(*DM1, true);
    dialog.show();
    dialog.edSerija->setText("AB");
    dialog.edNr->setText("000042");
    dialog.dtpFrom->setDate(QDate(2009, 3, 2));
    dialog.dtpTill->setDate(QDate(2009, 3, 20));
    dialog.ccbDoc->setCurrentIndex(1);
    // The change handler is called directly after the index is set, so the fields that depend on
    // the chosen doctor are filled before printing.
    dialog.ccbDocChange();
    dialog.edDiagPamat->setEditText("J06.9");
    dialog.ccbAtbrKat2->setCurrentIndex(dialog.ccbAtbrKat2->FindInColumn(0, "11"));
    dialog.asgKodi->AddManipulationCode("02001", 2);
    dialog.edAizvPCode->setText("05055501236");
    QTest::mouseClick(dialog.btPrint, Qt::LeftButton);
    QCOMPARE(m_practice->errors(), QStringList());
    QVERIFY(QFile::exists(pdf));
    // Printing writes nothing.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons"), 0);
    // The coupon record is still being inserted, so printing neither posts nor cancels it.
    QCOMPARE(DM1->setSKTalons->State(), dsInsert);

    const QStringList lines = TestSupport::pdfLines(pdf);
    for (const char* text : {"AMBULATORĀ PACIENTA TALONS", "Veidlapa Nr. 024/u", "MEDICĪNISKĀ DOKUMENTĀCIJA"})
        QVERIFY2(lines.join('\n').contains(QString::fromUtf8(text)), text);
    // The PDF's letters stand in for the model texts, so the same box checks run against what was
    // really printed.
    const auto letters = pdfLetters(pdf);
    QCOMPARE(boxesOnPage(letters, "qrbDocPk"), chars("01017012345"));
    QCOMPARE(boxesOnPage(letters, "qrbPatPk"), chars("31019912344"));
    QCOMPARE(boxesOnPage(letters, "qrbNosPk"), chars("20078015551"));
    QCOMPARE(boxesOnPage(letters, "qrbNosSpec"), chars("P09___"));
    QCOMPARE(boxesOnPage(letters, "qrbKateg"), chars("0011"));
    QCOMPARE(boxesOnPage(letters, "qrbDiagPamat"), chars("J069"));
    QCOMPARE(boxesOnPage(letters, "qrbAizvPk"), chars("05055501236"));
    QCOMPARE(boxesOnPage(letters, "qrbFrom"), chars("020309"));
    QCOMPARE(boxesOnPage(letters, "qrbVisArst"), chars("1_"));
    QCOMPARE(boxesOnPage(letters, "qrbCode").first(), QStringLiteral("02001"));
    QCOMPARE(boxesOnPage(letters, "qrbCount").first(), QStringLiteral("2"));
    QVERIFY(lines.join('\n').contains(QStringLiteral("Jānis Bērziņš")));
}

void PrintedCouponTest::previewAndCancelledSetUp()
{
    m_practice->startNewCoupon();
    TfmDlgSKTalons dialog(*DM1, true);
    dialog.show();
    dialog.edSerija->setText("AB");
    int previews = 0;
    // Every preview increments a counter captured by reference, and the page count is checked
    // inside the step.
    ReportOutput::setPreviewStep([&](const PageModel& model, QWidget*) {
        ++previews;
        QCOMPARE(model.pages.size(), 1);
    });
    QTest::mouseClick(dialog.btPreview, Qt::LeftButton);
    QCOMPARE(previews, 1);
    // A print step that returns false acts as a cancelled print setup; btPrintClick then returns
    // false and the dialog stays open.
    ReportOutput::setPrintDialogStep([](QPrinter&, QWidget*) { return false; });
    QVERIFY(!dialog.btPrintClick(dialog.btPrint));
    QVERIFY(dialog.isVisible());
}

ORDIVALE_TEST(PrintedCouponTest)
#include "tst_printedcoupon.moc"
