/*
 * Exercises the report engine end to end: laying bands out into a PageModel, wrapping text,
 * paginating with page counters and footer lines, and writing to PDF, print preview and printer.
 * Most tests build a SampleForm or RowsForm, render it, and compare the model's texts with the
 * lines read back from a PDF. The print and preview tests replace ReportOutput's dialog steps with
 * lambdas that answer for the user, and cleanup clears both steps after every test so no hook
 * carries over. Composite reports are checked for their page counts, footer lines and run-on
 * placement.
 */
#include "platform/report/QrCompositeReport.h"
#include "platform/report/QrLabel.h"
#include "platform/report/QrMemo.h"
#include "platform/report/QrReport.h"
#include "platform/report/QrShape.h"
#include "platform/report/QrSysData.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRows.h"
#include "platform/report/TextMeasure.h"
#include "testsupport/PrintDialogOffer.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Wraps to more than three lines at 60 mm and has single blanks throughout, so its wrapped lines
// joined by blanks give it back unchanged.
const QString LongText
    = QStringLiteral("Pacients sūdzas par galvassāpēm un reiboni jau divas nedēļas, asinsspiediens paaugstināts, "
                     "lūdzu konsultēt un izvērtēt turpmāko ārstēšanas taktiku, ieskaitot medikamentu korekciju un "
                     "papildu izmeklējumus pēc konsultanta ieskatiem.");

using TestSupport::pdfLines;

// A form with a title, a stretching memo and a page footer with a counter.
struct SampleForm : QrReport {
    // Set by the constructor; tests fill it with setLines before rendering.
    QrMemo* memo;
    SampleForm()
    {
        paper = PaperSize::A5;
        QrBand* title = addBand(BandType::Title, 10);
        auto* heading = new QrLabel(title);
        // The heading spans the whole content width, centred; the page counter is right-aligned
        // from 100 to 128 mm.
        heading->setBounds(0, 0, contentWidthMm(), 0);
        heading->alignment = TextAlign::Center;
        heading->setFont(ReportFont{QStringLiteral("Arial"), 12, true});
        heading->setCaption(QStringLiteral("NOSŪTĪJUMS"));
        // A 5 mm Strings band holding a 60 mm memo; the memo's lines decide how tall it grows and,
        // in longMemoContinuesOnNextPages, how many pages follow.
        QrBand* body = addBand(BandType::Strings, 5);
        memo = new QrMemo(body);
        memo->setBounds(0, 0, 60, 0);
        QrBand* footer = addBand(BandType::PageFooter, 5);
        auto* page = new QrSysData(footer, SysDataKind::PageNumber);
        page->prefix = QStringLiteral("Lpp. ");
        page->setBounds(100, 0, 28, 0);
        page->alignment = TextAlign::Right;
    }
};

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after each test function; resetting both steps keeps a hook that
    // captured a finished test's locals from running again.
    void cleanup()
    {
        ReportOutput::setPrintDialogStep({});
        ReportOutput::setPreviewStep({});
    }
    void autoSizeFollowsCaption();
    void memoStretchesItsBand();
    void wrappingKeepsEveryBlank_data();
    void wrappingKeepsEveryBlank();
    void longMemoContinuesOnNextPages();
    void detailBandPrintsPerRow();
    void footerLineAndPageCounters();
    void reportFontAndOwnFont();
    void pdfMatchesPageModel();
    void previewShowsSameLinesAsPdf();
    void cancelledPrintDialogPrintsNothing();
    void acceptedPrintDialogPrints();
    void offeredFileIsAPlainNameInAFolderThatExists_data();
    void offeredFileIsAPlainNameInAFolderThatExists();
    void pageRangeIsHonoured_data();
    void pageRangeIsHonoured();
    void printerGetsTheFormsPaper();
    void paperThePrinterRefusesIsReported();
    void compositeReportsGetTheFooterLine();
    void runOnReportsShareTheirPages();
    void continuationHeaderOnLaterPagesOnly();
};

void ReportEngineTest::autoSizeFollowsCaption()
{
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    auto* label = new QrLabel(band);
    // A right-aligned label from 50 to 90 mm; auto-size must shrink it to the text's width and
    // keep the right edge at 90, so its left moves to 90 less that width.
    label->setBounds(50, 0, 40, 0);
    label->alignment = TextAlign::Right;
    label->setAutoSize(true);
    label->setCaption(QStringLiteral("Vārds"));
    const double width = TextMeasure::textWidthMm(QStringLiteral("Vārds"), report.font);
    QVERIFY(width > 1);
    QCOMPARE(label->width(), width);
    // Right-aligned: the right edge stays where it was.
    QVERIFY(qAbs(label->left() + label->width() - 90) < 1e-9);
    label->setCaption(QStringLiteral("Vārds, uzvārds"));
    // A longer caption widens the label again, so auto-size follows each caption change.
    QVERIFY(label->width() > width);
}

void ReportEngineTest::memoStretchesItsBand()
{
    SampleForm form;
    form.memo->setLines(LongText);
    const PageModel model = form.render();
    QCOMPARE(model.pages.size(), 1);
    const QStringList wrapped = TextMeasure::wrapText(LongText, form.font, 60);
    QVERIFY(wrapped.size() > 3);
    // Every wrapped line is on the page, each within the memo's width, and
    // the words read back in order without loss.
    QStringList texts;
    for (const PageText& t : model.pages[0].texts)
        if (t.rect.width() == 60) {
            QVERIFY(TextMeasure::textWidthMm(t.text, t.font) <= 60 + 1e-6);
            texts.append(t.text);
        }
    QCOMPARE(texts, wrapped);
    // Joining with single blanks gives LongText back, so no word or blank is lost at the breaks.
    QCOMPARE(texts.join(QLatin1Char(' ')), LongText);
}

void ReportEngineTest::wrappingKeepsEveryBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("garš teksts") << LongText;
    // The rows cover doubled blanks, blanks at both ends, CR LF, a lone LF and a lone CR between
    // paragraphs, a word wider than a line, and empty text.
    QTest::newRow("dubultas atstarpes") << QStringLiteral("Rīkle  apsārtusi,   mandeles palielinātas bez aplikuma, "
                                                          "plaušās  vezikulāra elpošana,  sēkšanas nav.");
    QTest::newRow("atstarpes malās") << QStringLiteral("  Kontrole pēc piecām dienām vai agrāk, ja stāvoklis "
                                                       "pasliktinās  ");
    QTest::newRow("rindkopas") << QStringLiteral("Sūdzības par klepu\r\n\nun iesnām trīs dienas, temperatūra "
                                                 "līdz 38,2.\rRīkle apsārtusi");
    QTest::newRow("vārds platāks par rindu")
        << QStringLiteral("Elektrokardiogrāfiskāizmeklēšanaunrezultātuinterpretācija un slēdziens");
    QTest::newRow("tukšs") << QString();
}

// Wrapped lines are the paragraphs' words with every blank between them as
// written, each line as full as the width lets it be.
void ReportEngineTest::wrappingKeepsEveryBlank()
{
    QFETCH(QString, text);
    const ReportFont font;
    const double width = 40;
    const QList<TextMeasure::MeasuredLine> lines = TextMeasure::wrapLines(text, font, width);
    qsizetype next = 0;
    // Walks the paragraphs in order, giving each the next lines until their blank-joined text is
    // at least the paragraph's length; e.g. lines of 30 and 19 characters join to 30 + 1 + 19 = 50
    // for a 50-character paragraph.
    for (const QString& paragraph : TextMeasure::paragraphs(text)) {
        QStringList own;
        while (next < lines.size() && own.join(QLatin1Char(' ')).size() < paragraph.size())
            own.append(lines[next++].text);
        // An empty paragraph takes one line of its own.
        if (own.isEmpty())
            own.append(lines.value(next++).text);
        QCOMPARE(own.join(QLatin1Char(' ')), paragraph);
        // Each line must be full: adding a blank and the next line's first word must exceed the 40
        // mm width.
        for (qsizetype i = 0; i + 1 < own.size(); ++i) {
            const QString taken = own[i] + QLatin1Char(' ') + own[i + 1].section(QLatin1Char(' '), 0, 0);
            QVERIFY2(TextMeasure::textWidthMm(taken, font) > width, qPrintable(taken));
        }
    }
    // Every line must belong to some paragraph, none left over.
    QCOMPARE(next, lines.size());
    for (const TextMeasure::MeasuredLine& line : lines) {
        QVERIFY2(line.widthMm <= width || !line.text.contains(QLatin1Char(' ')), qPrintable(line.text));
    }
}

void ReportEngineTest::longMemoContinuesOnNextPages()
{
    SampleForm form;
    QString text;
    // 120 lines, far more than one A5 page holds.
    for (int i = 1; i <= 120; ++i)
        text += QStringLiteral("Rinda %1\n").arg(i);
    form.memo->setLines(text);
    const PageModel model = form.render();
    QVERIFY(model.pages.size() >= 2);
    QStringList rows;
    for (const Page& page : model.pages) {
        // The content ends at the page height less the bottom margin; 0.01 mm slack covers
        // rounding.
        const double bottom = page.sizeMm.height() - form.margins.bottom;
        for (const PageText& t : page.texts) {
            QVERIFY(t.rect.bottom() <= bottom + 0.01);
            if (t.text.startsWith(QStringLiteral("Rinda")))
                rows.append(t.text);
        }
    }
    QCOMPARE(rows.size(), 120);
    QCOMPARE(rows.first(), QStringLiteral("Rinda 1"));
    QCOMPARE(rows.last(), QStringLiteral("Rinda 120"));
    // No row appears twice, so no line is repeated across a page break.
    QCOMPARE(rows.removeDuplicates(), 0);
}

void ReportEngineTest::detailBandPrintsPerRow()
{
    QrReport report;
    const QStringList names{QStringLiteral("Bērziņš"), QStringLiteral("Ozola"), QStringLiteral("Kalniņš")};
    // The name label's provider reads rows.index() each time it is called, so it gives the name of
    // the row being printed.
    CountedRows rows(int(names.size()));
    report.rows = &rows;
    QrBand* header = report.addBand(BandType::ColumnHeader, 6);
    auto* caption = new QrLabel(header);
    caption->setCaption(QStringLiteral("Uzvārds"));
    QrBand* detail = report.addBand(BandType::Detail, 5);
    auto* name = new QrLabel(detail);
    name->setBounds(0, 0, 50, 0);
    name->textProvider = [&] { return names[rows.index()]; };
    // The child band prints after each detail row; its horizontal line gives the three lines on
    // the first page checked below.
    QrBand* child = report.addChildBand(detail, 2);
    new QrShape(child, QrShape::Kind::HorizontalLine);
    QrBand* summary = report.addBand(BandType::Summary, 5);
    auto* total = new QrLabel(summary);
    total->setCaption(QStringLiteral("Kopā: 3"));

    const QStringList lines = report.render().lineTexts();
    // The column header prints once, then one name per row, then the summary.
    QCOMPARE(lines, (QStringList{QStringLiteral("Uzvārds"), names[0], names[1], names[2], QStringLiteral("Kopā: 3")}));
    QCOMPARE(report.render().pages[0].lines.size(), 3);
}

void ReportEngineTest::footerLineAndPageCounters()
{
    QrReport report;
    report.footerText = QStringLiteral("Ģimenes ārsta prakse");
    // 200 rows of 5 mm need at least three pages.
    CountedRows rows(200);
    report.rows = &rows;
    QrBand* detail = report.addBand(BandType::Detail, 5);
    auto* row = new QrLabel(detail);
    row->textProvider = [&] { return QString::number(rows.index()); };
    QrBand* footer = report.addBand(BandType::PageFooter, 5);
    auto* counter = new QrSysData(footer, SysDataKind::PageNumberOfCount);
    counter->prefix = QStringLiteral("Lpp. ");
    const PageModel model = report.render();
    QVERIFY(model.pages.size() >= 3);
    const int count = int(model.pages.size());
    for (int i = 0; i < count; ++i) {
        const QStringList texts = [&] {
            QStringList t;
            for (const PageText& p : model.pages[i].texts)
                t.append(p.text);
            return t;
        }();
        // Each page shows its own number and the final count, e.g. 'Lpp. 2 / 4' on the second of
        // four pages.
        QVERIFY(texts.contains(QStringLiteral("Lpp. %1 / %2").arg(i + 1).arg(count)));
        // The footer line is the last text of every page and nothing on the page sits below it.
        QCOMPARE(texts.last(), report.footerText);
        // The footer line sits at the foot of the page, below every row.
        const PageText& footerLine = model.pages[i].texts.last();
        for (const PageText& p : model.pages[i].texts)
            QVERIFY(p.rect.top() <= footerLine.rect.top());
    }
    QStringList numbers;
    // Every text that is neither a counter nor the footer line is a row number; all 200 must be
    // there.
    for (const QString& t : model.texts())
        if (!t.startsWith(QStringLiteral("Lpp")) && t != report.footerText)
            numbers.append(t);
    QCOMPARE(numbers.size(), 200);
}

void ReportEngineTest::reportFontAndOwnFont()
{
    QrReport report;
    QrBand* band = report.addBand(BandType::Title, 10);
    auto* follows = new QrLabel(band);
    follows->setCaption(QStringLiteral("a"));
    auto* own = new QrLabel(band);
    own->setFont(ReportFont{QStringLiteral("Arial"), 14, true});
    own->setCaption(QStringLiteral("b"));
    // The report font changes after both labels exist: the label without a font of its own follows
    // it at render time, the other keeps its bold 14 pt.
    report.font.pointSize = 11;
    const PageModel model = report.render();
    QCOMPARE(model.pages[0].texts[0].font.pointSize, 11.0);
    QCOMPARE(model.pages[0].texts[1].font.pointSize, 14.0);
    QVERIFY(model.pages[0].texts[1].font.bold);
    // Arial is measured with Liberation Sans, never a fallback of other widths.
    QCOMPARE(QFontInfo(TextMeasure::qtFont(report.font)).family(), QStringLiteral("Liberation Sans"));
}

void ReportEngineTest::pdfMatchesPageModel()
{
    SampleForm form;
    form.memo->setLines(LongText);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.pdf"));
    QVERIFY(form.exportPdf(path));
    const QStringList fromPdf = pdfLines(path);
    const QStringList fromModel = form.render().lineTexts();
    // The PDF read back line by line must equal the model's texts in the same order.
    QCOMPARE(fromPdf, fromModel);
}

void ReportEngineTest::previewShowsSameLinesAsPdf()
{
    SampleForm form;
    form.memo->setLines(LongText);
    // The real preview window, closed once it has drawn its pages; what it
    // drew is printed to a PDF through the same path and compared.
    PageModel previewed;
    bool painted = false;
    // The preview step records the model and queues a check on the event loop that sets painted
    // and rejects the preview dialog once it is the active modal widget.
    ReportOutput::setPreviewStep([&](const PageModel& model, QWidget* parent) {
        previewed = model;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                painted = true;
                dialog->reject();
            }
        });
        // The queued check finds the dialog only while it is up, so painted shows the real preview
        // dialog was shown.
        ReportOutput::showPreviewDialog(model, parent);
    });
    form.preview();
    QVERIFY(painted);
    QTemporaryDir dir;
    const QString previewPdf = dir.filePath(QStringLiteral("preview.pdf"));
    const QString directPdf = dir.filePath(QStringLiteral("direct.pdf"));
    {
        // A PDF of a patient's form is the owner's and the group's only.
        TestSupport::ScopedUmask usual(022);
        QFile earlier(directPdf);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        // The direct PDF already exists and is readable by others, so exporting over it must also
        // drop that permission.
        earlier.setPermissions(earlier.permissions() | QFileDevice::ReadOther);
        earlier.close();
        QVERIFY(ReportOutput::writePdf(previewed, previewPdf));
        QVERIFY(form.exportPdf(directPdf));
    }
    QVERIFY(TestSupport::OwnerAndGroupOnly(previewPdf));
    QVERIFY(TestSupport::OwnerAndGroupOnly(directPdf));
    // The model given to preview equals a fresh render, and both PDFs read back the same lines.
    QCOMPARE(previewed.lineTexts(), form.render().lineTexts());
    QCOMPARE(pdfLines(previewPdf), pdfLines(directPdf));
}

void ReportEngineTest::cancelledPrintDialogPrintsNothing()
{
    SampleForm form;
    form.memo->setLines(LongText);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    bool asked = false;
    // Acts as a user who picks a PDF target and then cancels: print must return false and no file
    // may be written.
    ReportOutput::setPrintDialogStep([&](QPrinter& printer, QWidget*) {
        asked = true;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return false;
    });
    QVERIFY(!form.print());
    QVERIFY(asked);
    QVERIFY(!QFile::exists(path));
}

void ReportEngineTest::acceptedPrintDialogPrints()
{
    SampleForm form;
    form.memo->setLines(LongText);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // Accepting the dialog prints to the chosen PDF, whose lines must match the model.
    ReportOutput::setPrintDialogStep([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    QVERIFY(form.print());
    QCOMPARE(pdfLines(path), form.render().lineTexts());
}

void ReportEngineTest::offeredFileIsAPlainNameInAFolderThatExists_data()
{
    QTest::addColumn<bool>("fromPreview");
    QTest::addColumn<QString>("title");
    // Each of the five titles is tried from both print and the preview's print, giving ten rows.
    const std::pair<const char*, QString> titles[] = {
        {"a photo's path", QStringLiteral("Anna Bērziņa (/home/anna/foto/2026/Bērziņa Anna c111.bmp)")},
        {"characters Windows refuses", QStringLiteral("Izziņa: \"A\\B\" <1|2> *?")},
        {"control characters and line breaks",
            QStringLiteral("Rinda\n1\tRinda\x01"
                           "2\r\n")},
        {"dots and blanks only", QStringLiteral(" ... ")},
        {"a long Latvian title", QString(300, QChar(0x0101))},
    };
    for (const bool fromPreview : {false, true})
        for (const auto& [name, title] : titles)
            QTest::addRow("%s, %s", fromPreview ? "preview's print" : "print", name) << fromPreview << title;
}

// Whatever the title, the file the real print dialog offers for the job is
// a plain file name in a folder that exists, and the form prints into it.
void ReportEngineTest::offeredFileIsAPlainNameInAFolderThatExists()
{
    QFETCH(bool, fromPreview);
    QFETCH(QString, title);
    SampleForm form;
    form.memo->setLines(LongText);
    form.documentTitle = title;
    const QTemporaryDir home;
    PrintDialogOffer offer;
    // Records what the real dialog offers for the document name under the temporary home, prints
    // into that file, and accepts only if the offer was accepted.
    auto answer = [&](QPrinter& printer) {
        offer = OfferOfPrintDialog(printer.docName(), home.path());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(offer.File);
        return offer.Accepted;
    };
    if (fromPreview) {
        // The real preview; its print button's dialog answered as above.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            if (answer(*dialog->printer()))
                dialog->findChild<QPrintPreviewWidget*>()->print();
            dialog->accept();
        });
        form.preview();
    } else {
        ReportOutput::setPrintDialogStep([&](QPrinter& printer, QWidget*) { return answer(printer); });
        QVERIFY(form.print());
    }
    QVERIFY2(offer.Shown, "the print dialog did not come up on the virtual X server");
    QVERIFY2(offer.Accepted, qPrintable(offer.File + ": " + offer.Refusal));
    const QFileInfo offered(offer.File);
    // The offered file must lie directly in the temporary home folder.
    QCOMPARE(offered.absolutePath(), QFileInfo(home.path()).absoluteFilePath());
    QVERIFY2(offered.fileName().endsWith(QStringLiteral(".pdf")), qPrintable(offer.File));
    // Nothing that a Windows share, where such a file may be kept, refuses.
    static const QRegularExpression refused(QStringLiteral("[\\x00-\\x1f\\\\:*?\"<>|]"));
    QVERIFY2(!offered.fileName().contains(refused), qPrintable(offer.File));
    // The printed file holds the form's lines, whatever the title was.
    QCOMPARE(pdfLines(offer.File), form.render().lineTexts());
}

namespace {

// A report of numbered rows long enough for several pages; each page's
// first row tells which page it is.
struct RowsForm : QrReport {
    // 250 rows of 5 mm on the default paper make exactly five pages, as pageRangeIsHonoured
    // asserts.
    CountedRows counted{250};
    RowsForm()
    {
        rows = &counted;
        QrBand* detail = addBand(BandType::Detail, 5);
        auto* row = new QrLabel(detail);
        row->setBounds(0, 0, 50, 0);
        // Numbers rows from 1; the lambda captures this, so it reads the current row of counted at
        // render time.
        row->textProvider = [this] { return QStringLiteral("Rinda %1").arg(counted.index() + 1); };
    }
};

// Runs pdfinfo on the file and returns its standard output, which includes the page count and page
// size.
QString pdfInfo(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished();
    return QString::fromUtf8(info.readAllStandardOutput());
}

// Returns, in the model's page order, those pages' first texts that appear among the PDF's lines,
// so the printed pages are recognised by their first row.
QStringList firstTextOfEachPage(const QStringList& pdfLinesOfPages, const PageModel& model)
{
    // The rows each page of the model starts with.
    QStringList starts;
    for (const Page& page : model.pages)
        starts.append(page.texts.value(0).text);
    QStringList found;
    for (const QString& start : starts)
        if (pdfLinesOfPages.contains(start))
            found.append(start);
    return found;
}

} // namespace

void ReportEngineTest::pageRangeIsHonoured_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("pages");
    // A from of 0 sets no range, so all five pages print.
    QTest::newRow("all pages") << 0 << 0 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("the second page") << 2 << 2 << QList<int>{2};
    QTest::newRow("pages 3 to 5") << 3 << 5 << QList<int>{3, 4, 5};
}

void ReportEngineTest::pageRangeIsHonoured()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, pages);
    RowsForm form;
    const PageModel model = form.render();
    QCOMPARE(model.pages.size(), 5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("range.pdf"));
    ReportOutput::setPrintDialogStep([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // What the dialog does when the user gives a range.
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            // Pages count from 1, as the expected list reads model.pages[page - 1].
            printer.setFromTo(from, to);
        }
        return true;
    });
    QVERIFY(form.print());
    QStringList expected;
    for (int page : pages)
        expected.append(model.pages[page - 1].texts.value(0).text);
    QCOMPARE(firstTextOfEachPage(pdfLines(path), model), expected);
    // pdfinfo's page count must equal the range's size, e.g. 3 for pages 3 to 5.
    QVERIFY(pdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pages.size()))));
}

void ReportEngineTest::printerGetsTheFormsPaper()
{
    SampleForm form;
    form.memo->setLines(LongText);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a5.pdf"));
    QPageSize offered;
    ReportOutput::setPrintDialogStep([&](QPrinter& printer, QWidget*) {
        // The dialog must be offered A5, the form's paper, when it opens.
        offered = printer.pageLayout().pageSize();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The user picks another paper in the dialog: the form keeps its own.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    });
    QVERIFY(form.print());
    QCOMPARE(offered.id(), QPageSize::A5);
    const QString text = pdfInfo(path);
    // pdfinfo names the page size; the PDF is still A5 although Letter was chosen.
    QVERIFY2(text.contains(QStringLiteral("(A5)")), qPrintable(text));
}

void ReportEngineTest::paperThePrinterRefusesIsReported()
{
    SampleForm form;
    const PageModel model = form.render();
    // A check that accepts every layout gives no refusal; one that refuses A5 gives the message
    // naming A5.
    QCOMPARE(ReportOutput::paperRefusal(model, [](const QPageLayout&) { return true; }), QString());
    const QString refusal = ReportOutput::paperRefusal(model,
        [](const QPageLayout& layout) { return layout.pageSize().id() != QPageSize::A5; });
    QCOMPARE(refusal, QStringLiteral("Izvēlētais printeris neatbalsta papīra izmēru A5. Veidlapa netika drukāta."));
}

void ReportEngineTest::compositeReportsGetTheFooterLine()
{
    SampleForm first;
    first.memo->setLines(QStringLiteral("Pirmā"));
    RowsForm second;
    SampleForm own;
    own.footerText = QStringLiteral("Sava rinda");
    QrCompositeReport composite;
    composite.reports = {&first, &second, &own};
    // Only reports without a footer text of their own receive this line.
    composite.useFooterIfNone(QStringLiteral("Prakses kājene"));
    const PageModel model = composite.render();
    // The SampleForm takes one page, RowsForm five and the last SampleForm one, which keeps its
    // own footer line.
    QCOMPARE(model.pages.size(), 1 + 5 + 1);
    for (int i = 0; i < model.pages.size(); ++i) {
        const QString expected
            = i == model.pages.size() - 1 ? QStringLiteral("Sava rinda") : QStringLiteral("Prakses kājene");
        QCOMPARE(model.pages[i].texts.last().text, expected);
    }
}

// A composite whose forms run on: the second form starts right under the
// first one's last band, a form with nothing to print leaves no trace, and
// every page gets exactly one footer line.
void ReportEngineTest::runOnReportsShareTheirPages()
{
    QrReport space;
    // A 100 mm band with no text fills the top of the first page; the rows must start right below
    // it.
    QrBand* gap = space.addBand(BandType::Strings, 100);
    gap->name = QStringLiteral("gap");
    RowsForm empty;
    // A form with zero rows and the null entry both add no pages.
    empty.counted.setCount(0);
    RowsForm rows;
    rows.counted.setCount(60);
    QrCompositeReport composite;
    composite.runOn = true;
    composite.reports = {&space, &empty, nullptr, &rows};
    composite.useFooterIfNone(QStringLiteral("Prakses kājene"));
    const PageModel model = composite.render();
    QCOMPARE(model.pages.size(), 2);
    const PageText& first = model.pages[0].texts.first();
    QCOMPARE(first.text, QStringLiteral("Rinda 1"));
    // The first text is the first row, whose top is the top margin plus the 100 mm band.
    QVERIFY(qAbs(first.rect.top() - (space.margins.top + 100)) < 0.01);
    int rowsSeen = 0;
    for (const Page& page : model.pages) {
        QCOMPARE(page.texts.last().text, QStringLiteral("Prakses kājene"));
        int footers = 0;
        for (const PageText& t : page.texts) {
            footers += t.text == QStringLiteral("Prakses kājene");
            rowsSeen += t.text.startsWith(QStringLiteral("Rinda "));
        }
        QCOMPARE(footers, 1);
    }
    QCOMPARE(rowsSeen, 60);
    // The composite's runOn does not set the member report's own runOn.
    QVERIFY(!rows.runOn);
}

void ReportEngineTest::continuationHeaderOnLaterPagesOnly()
{
    RowsForm form;
    QrBand* header = form.addBand(BandType::PageHeader, 6);
    // The header is left off the first page and printed on every later one.
    header->printOnFirstPage = false;
    auto* who = new QrLabel(header);
    who->setBounds(0, 0, 80, 0);
    who->setCaption(QStringLiteral("Jānis Bērziņš, 310199-12344"));
    const PageModel model = form.render();
    QVERIFY(model.pages.size() >= 2);
    QVERIFY(!model.pages[0].lineTexts().contains(who->caption()));
    for (int i = 1; i < model.pages.size(); ++i)
        QCOMPARE(model.pages[i].lineTexts().value(0), who->caption());
    // No row is lost under the header.
    int rows = 0;
    for (const QString& t : model.texts())
        rows += t.startsWith(QStringLiteral("Rinda")) ? 1 : 0;
    // All 250 rows still print although later pages give 6 mm to the header.
    QCOMPARE(rows, 250);
}

ORDIVALE_TEST(ReportEngineTest)
#include "tst_reportengine.moc"
