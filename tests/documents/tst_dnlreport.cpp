/*
 * Tests the register of sick-leave sheets, TqrDNLReport, for March 2009. The report prints two
 * parts: part one carries columns 1 to 9 and part two columns 10 to 17, and each part numbers its
 * pages from 1. init gives the practice's patient a birth date, employer and occupation, and
 * addSheet adds dnl rows. Some tests print to a PDF through print() and read it back with the
 * pdftotext and pdfinfo helpers. Others render the report to a PageModel and check its layout, or
 * the positions of its texts, directly.
 */
#include "core/data/datamod.h"
#include "core/print/repfunkc.h"
#include "documents/reports/repDNLReport.h"
#include "platform/report/LayoutCheck.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// The lines of one page of a PDF (from 1), as pdftotext reads them with
// its layout kept, blanks simplified.
QStringList dnlPageLines(const QString& pdf, int page)
{
    // Sends one page of layout-preserving text to standard output and waits for it. If the tool
    // gives no output, the list is empty.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
            QString::number(page), pdf, QStringLiteral("-")});
    process.waitForFinished();
    QStringList lines;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (!line.simplified().isEmpty())
            lines.append(line.simplified());
    return lines;
}

int dnlPageCount(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    // If no "Pages:" line matches, captured(1) is empty and toInt() returns 0.
    return pages.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
}

} // namespace

namespace DNLReportTestData {
// The period every report in these tests covers. Label is what follows the page number on the
// first line of each page.
const QDate March1(2009, 3, 1);
const QDate March31(2009, 3, 31);
const QString Label = QStringLiteral(". lpp. (01.03.2009 - 31.03.2009) Ilze Kalniņa");
} // namespace DNLReportTestData

// The register of sick-leave sheets of a period, in its two parts, through
// the PDF it prints.
class DNLReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyPeriodPrintsBothHeaders();
    void partsNumberTheirPagesFromOne();
    void rowsOfBothParts();
    void runningNumberRestartsWithEachPrint();
    void periodTakesBothDays();
    void layoutAtEveryPrintSize_data();
    void layoutAtEveryPrintSize();
    void partsPutTheSameSheetsOnTheSamePages_data();
    void partsPutTheSameSheetsOnTheSamePages();

private:
    void addSheet(const QString& date, int nr, const QVariant& from = QVariant(), const QVariant& to = QVariant());
    // Prints the report of March 2009 after the printer set-up; the PDF.
    QString print(const QString& name = QStringLiteral("dnl-report"));
    std::unique_ptr<DocumentPractice> m_practice;
};

void DNLReportTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    m_practice
        ->exec("UPDATE patient SET Dat = '1980-05-20 00:00:00', Emp = 'SIA Koks', Occup = 'galdnieks' WHERE Pacid = ?",
            {m_practice->Pacid});
}

void DNLReportTest::cleanup()
{
    m_practice.reset();
}

void DNLReportTest::addSheet(const QString& date, int nr, const QVariant& from, const QVariant& to)
{
    // Each sheet has the same code, diagnoses, doctors and note; only the date, number and release
    // dates vary. from and to default to null QVariants, which store NULL release dates.
    m_practice->exec("INSERT INTO dnl (Pacid, Dat, Code, Nr, Startdiag, Enddiag, Doc1, Doc2, Datfrom, Datto, Notes)"
                     " VALUES (?, ?, 'A', ?, 'J06.9', 'J20.9', 'Kalniņa', 'Ozola', ?, ?, 'Nav')",
        {m_practice->Pacid, date, nr, from, to});
}

QString DNLReportTest::print(const QString& name)
{
    const QString pdf = m_practice->path(name + QStringLiteral(".pdf"));
    // Removing the old file ensures a failed print cannot leave a stale PDF for the checks to
    // read. print() returns an empty string when PrintOrPreview fails.
    QFile::remove(pdf);
    DocumentPractice::printToPdf(pdf);
    TqrDNLReport report(DM1->Hdbc1, DNLReportTestData::March1, DNLReportTestData::March31);
    ApplyPrintFontSize(&report);
    if (!PrintOrPreview(true, &report))
        return QString();
    DocumentPractice::keepForLooking(pdf, name);
    return pdf;
}

void DNLReportTest::emptyPeriodPrintsBothHeaders()
{
    // This sheet, dated 28 February, lies outside the period. The report is therefore empty but
    // still prints one header page per part, each ending with its column numbers.
    addSheet("2009-02-28 00:00:00", 1);
    const QString pdf = print(QStringLiteral("dnl-report-empty"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(dnlPageCount(pdf), 2);
    const QStringList one = dnlPageLines(pdf, 1);
    QCOMPARE(one.value(0), QStringLiteral("1") + DNLReportTestData::Label);
    QVERIFY(one.join(' ').contains(QStringLiteral("Slimnieka vārds, uzvārds")));
    QCOMPARE(one.last(), QStringLiteral("1 2 3 4 5 6 7 8 9"));
    const QStringList two = dnlPageLines(pdf, 2);
    QCOMPARE(two.value(0), QStringLiteral("1") + DNLReportTestData::Label);
    QVERIFY(two.join(' ').contains(QStringLiteral("Atbrīvots no darba")));
    QCOMPARE(two.last(), QStringLiteral("10 11 12 13 14 15 16 17"));
}

void DNLReportTest::partsNumberTheirPagesFromOne()
{
    for (int n = 1; n <= 60; ++n)
        addSheet(QStringLiteral("2009-03-%1 00:00:00").arg(1 + n % 28, 2, 10, QLatin1Char('0')), n);
    const QString pdf = print(QStringLiteral("dnl-report-long"));
    const int pages = dnlPageCount(pdf);
    QVERIFY2(pages >= 4 && pages % 2 == 0, qPrintable(QString::number(pages)));
    // Both parts take as many pages, each numbered from 1.
    for (int page = 1; page <= pages; ++page) {
        // With 6 pages, pages 1 to 3 keep their numbers and page 4 is page 1 of part two.
        const int number = page <= pages / 2 ? page : page - pages / 2;
        QCOMPARE(dnlPageLines(pdf, page).value(0), QString::number(number) + DNLReportTestData::Label);
    }
    // Each part lists every sheet, in date order (the 28th sheet is of the 1st).
    int rowsOne = 0;
    int rowsTwo = 0;
    for (int page = 1; page <= pages; ++page)
        for (const QString& line : dnlPageLines(pdf, page)) {
            // A part-one row carries the patient's name. A part-two row of a sheet without release
            // dates is exactly this line.
            rowsOne += line.contains(QStringLiteral("Jānis Bērziņš"));
            rowsTwo += line == QStringLiteral("J06.9 J20.9 Kalniņa Ozola Nav");
        }
    QCOMPARE(rowsOne, 60);
    QCOMPARE(rowsTwo, 60);
    QVERIFY(!DocumentPractice::lineStarting(dnlPageLines(pdf, 1), QStringLiteral("1 A 28 Jānis Bērziņš")).isEmpty());
}

void DNLReportTest::rowsOfBothParts()
{
    // Sheet 123456 has release dates 1 to 10 March; sheet 123457 has none.
    addSheet("2009-03-02 00:00:00", 123456, "2009-03-01 00:00:00", "2009-03-10 00:00:00");
    addSheet("2009-03-03 00:00:00", 123457);
    const QString pdf = print();
    QCOMPARE(dnlPageCount(pdf), 2);
    const QStringList one = dnlPageLines(pdf, 1);
    // Computing the expected age with the same TDM1::AgeText keeps the check independent of
    // today's date.
    const QString age = TDM1::AgeText(QDate(1980, 5, 20));
    QVERIFY2(one.contains("1 A 123456 Jānis Bērziņš " + age + " Skolas iela 5-2 Valmiera SIA Koks galdnieks"),
        qPrintable(one.join('\n')));
    QVERIFY(one.contains("2 A 123457 Jānis Bērziņš " + age + " Skolas iela 5-2 Valmiera SIA Koks galdnieks"));
    const QStringList two = dnlPageLines(pdf, 2);
    // 1 to 10 March: 9 days; a sheet without release dates leaves 14 to 16 empty.
    QVERIFY2(two.contains(QStringLiteral("J06.9 J20.9 Kalniņa Ozola 01.03.2009 10.03.2009 9 Nav")),
        qPrintable(two.join('\n')));
    QVERIFY(two.contains(QStringLiteral("J06.9 J20.9 Kalniņa Ozola Nav")));
}

void DNLReportTest::runningNumberRestartsWithEachPrint()
{
    addSheet("2009-03-02 00:00:00", 11);
    TqrDNLReport report(DM1->Hdbc1, DNLReportTestData::March1, DNLReportTestData::March31);
    // Rendering the same report object twice must give running number 1 both times, so the count
    // is not carried from one render to the next.
    for (int print = 0; print < 2; ++print) {
        const QStringList lines = report.render().pages.value(0).lineTexts();
        QVERIFY(lines.contains(QStringLiteral("1 A 11 Jānis Bērziņš %1 Skolas iela 5-2 Valmiera SIA Koks galdnieks")
                                   .arg(TDM1::AgeText(QDate(1980, 5, 20)))));
    }
}

void DNLReportTest::periodTakesBothDays()
{
    // 1 March at midnight and 31 March at 16:45 are inside the period. 1 April and 28 February at
    // 23:59 are outside.
    addSheet("2009-03-01 00:00:00", 1);
    addSheet("2009-03-31 16:45:00", 2);
    addSheet("2009-04-01 00:00:00", 3);
    addSheet("2009-02-28 23:59:00", 4);
    const QString pdf = print();
    const QStringList one = dnlPageLines(pdf, 1);
    QStringList numbers;
    for (const QString& line : one)
        if (line.contains(QStringLiteral("Jānis Bērziņš")))
            numbers.append(line.section(u' ', 2, 2));
    QCOMPARE(numbers, (QStringList{"1", "2"}));
}

void DNLReportTest::layoutAtEveryPrintSize_data()
{
    QTest::addColumn<int>("fontSizeIndex");
    QTest::addColumn<bool>("longTexts");
    // Three print sizes, each with short and long texts: six rows.
    for (int size = 0; size < 3; ++size)
        for (bool longTexts : {false, true})
            QTest::addRow("size %d, %s", size, longTexts ? "long texts" : "usual texts") << size << longTexts;
}

// Nothing outside its cell or the paper, no text over another; long texts
// wrap within their cells, so nothing is cut either.
void DNLReportTest::layoutAtEveryPrintSize()
{
    QFETCH(int, fontSizeIndex);
    QFETCH(bool, longTexts);
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    const QString t = longTexts
        ? QStringLiteral("Akūts bronhīts ar obstrukciju un ilgstošu subfebrilu temperatūru pēc gripas")
        : QStringLiteral("J20.9");
    // The long text is cut to a different length for each field, so every column gets text long
    // enough to wrap.
    m_practice->exec("UPDATE patient SET Address = ?, City = 'Rīga', Emp = ?, Occup = 'galdnieks' WHERE Pacid = ?",
        {t.left(50), t.left(40), m_practice->Pacid});
    // Thirty sheets make the model at least two pages, so the check also covers page breaks.
    for (int n = 1; n <= 30; ++n)
        m_practice->exec("INSERT INTO dnl (Pacid, Dat, Code, Nr, Startdiag, Enddiag, Doc1, Doc2, Datfrom, Datto, Notes)"
                         " VALUES (?, '2009-03-05 00:00:00', 'A', 1234567, ?, ?, ?, ?, '2009-03-01 00:00:00',"
                         " '2009-03-10 00:00:00', ?)",
            {m_practice->Pacid, t.left(70), t.left(70), t.left(30), t.left(30), t.left(70)});
    TqrDNLReport report(DM1->Hdbc1, DNLReportTestData::March1, DNLReportTestData::March31);
    ApplyPrintFontSize(&report);
    const PageModel model = report.render();
    QVERIFY(model.pages.size() >= 2);
    // Each string is one fault found in the model; an empty list passes.
    const QStringList faults = LayoutCheck::allFaults(model);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void DNLReportTest::partsPutTheSameSheetsOnTheSamePages_data()
{
    QTest::addColumn<int>("fontSizeIndex");
    QTest::newRow("Mazs") << 0;
    QTest::newRow("Liels") << 2;
}

// Part two's diagnoses and notes take more lines than part one's cells, and
// some of part one's addresses more than part two's: the parts still lay
// side by side, page by page, sheet by sheet.
void DNLReportTest::partsPutTheSameSheetsOnTheSamePages()
{
    QFETCH(int, fontSizeIndex);
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    const QString longDiagnosis = QStringLiteral("Akūts bronhīts ar obstrukciju un ilgstošu subfebrilu temperatūru");
    for (int n = 1; n <= 40; ++n) {
        // Each sheet's release starts on a day of its own: part two names it by that date.
        const QString from = QDate(2009, 1, 1).addDays(n).toString("yyyy-MM-dd 00:00:00");
        m_practice->exec("INSERT INTO dnl (Pacid, Dat, Code, Nr, Startdiag, Enddiag, Doc1, Doc2, Datfrom, Datto, Notes)"
                         " VALUES (?, '2009-03-05 00:00:00', 'A', ?, ?, 'J20.9', 'Kalniņa', 'Ozola', ?, ?, 'Nav')",
            {m_practice->Pacid, n, n % 3 ? longDiagnosis : QStringLiteral("J06.9"), from, from});
    }
    // The long address makes part-one rows taller in turn, so each part has rows that outgrow the
    // other's.
    m_practice->exec("UPDATE patient SET Address = 'Brīvības gatve 214 k-3 dz. 117, Purvciema apkaime' WHERE Pacid = ?",
        {m_practice->Pacid});
    TqrDNLReport report(DM1->Hdbc1, DNLReportTestData::March1, DNLReportTestData::March31);
    ApplyPrintFontSize(&report);
    const PageModel model = report.render();
    // Part one names a sheet by its running number in the first column,
    // part two by its release date.
    QList<QStringList> partOne;
    QList<QStringList> partTwo;
    const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.2009$"));
    for (const Page& page : model.pages) {
        QStringList numbers;
        QStringList dates;
        for (const PageText& text : page.texts) {
            // A positive number in the leftmost column, below the header band, is taken as a
            // part-one running number. A date in the left portion of the page is taken as a
            // part-two release date and turned back into n.
            if (text.rect.left() < 10 + 14 && text.text.toInt() > 0 && text.rect.top() > 41)
                numbers.append(text.text);
            if (date.match(text.text).hasMatch() && text.rect.left() < 10 + 42 + 42 + 30 + 30 + 24)
                dates.append(QString::number(QDate(2009, 1, 1).daysTo(QDate::fromString(text.text, "dd.MM.yyyy"))));
        }
        // A page only adds to the list of the part it belongs to, so partOne and partTwo each hold
        // that part's pages in order.
        if (!numbers.isEmpty())
            partOne.append(numbers);
        if (!dates.isEmpty())
            partTwo.append(dates);
    }
    // At least two pages per part are needed for the comparison to test the page split at all.
    QVERIFY(partOne.size() >= 2);
    // Equality requires each part-two page to hold the same sheets, in the same order, as the
    // matching part-one page, and each running number to equal its sheet's n.
    QCOMPARE(partTwo, partOne);
}

ORDIVALE_TEST(DNLReportTest)
#include "tst_dnlreport.moc"
