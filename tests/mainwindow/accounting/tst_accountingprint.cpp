/*
 * Prints the accounting page's forms through the real print path and checks what reaches the
 * paper. Each test fills a form with the same fill functions the page uses: the receipt from a
 * layout file, the insurance coupon, or the consultant's conclusion. It then inspects the form's
 * margins or its rendered page model, or prints to a PDF and searches the text read back from it.
 * init points the print dialog step at a PDF in a fresh temporary directory and supplies fixed
 * practice settings. cleanup clears both hooks before the directory goes, so every test slot
 * relies on that init, test, cleanup order.
 */
#include "core/data/datamodRules.h"
#include "core/print/repBlanka.h"
#include "core/print/repfunkc.h"
#include "mainwindow/accounting/AccountingBill.h"
#include "mainwindow/accounting/repInsurance.h"
#include "mainwindow/pages/repKonsSleedz.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/LayoutIni.h"
#include "platform/report/ReportOutput.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// The accounting page's printed forms as they come out of the printer: the
// bill on the practice's layout, the insurance coupon and the consultant's
// conclusion, read back from the PDF they print.
class AccountingPrintTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void billAreaFollowsTheOffsets_data();
    void billAreaFollowsTheOffsets();
    void billPrintsEveryFieldTheLayoutPlaces();
    void billWithoutSomeSectionsPrintsTheRest();
    void shippedBillLayoutPrintsCleanly();
    void couponOfOnePayment();
    void couponWithoutADiagnosis();
    void consultantsConclusionWithLongTexts();

private:
    QString writeLayout(const QString& text);
    QStringList printBill(const QString& layoutText, const TBillPlacement& placement);
    QString printed(QrRenderable& form);

    // Fresh for each test; it holds the written layout and the PDF, and resetting it deletes both.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The one PDF path every print in this class writes to, set anew in init for each test.
    QString m_pdf;
};

namespace {

// A receipt blank: every field the bill fills, with its caption for the
// blank's own title.
const QString FullLayout = QStringLiteral(
    "; Kvīts izkārtojums\r\n"
    "[DocInfo]\r\nTop=0\r\nLeft=0\r\nWidth=300\r\nHeight=60\r\nSize=8\r\n"
    "[Prescript]\r\nTop=70\r\nLeft=0\r\nWidth=480\r\nSize=11\r\nAlign=center\r\nCaption=KVĪTS Nr. ____\r\n"
    "[Day+Month]\r\nTop=100\r\nLeft=300\r\nWidth=150\r\nAlign=right\r\n"
    "[Year4]\r\nTop=100\r\nLeft=452\r\nWidth=20\r\n"
    "[PatientName]\r\nTop=130\r\nLeft=50\r\nWidth=300\r\n"
    "[PatientAddress]\r\nTop=150\r\nLeft=50\r\nWidth=400\r\n"
    "[PatientPCode]\r\nTop=170\r\nLeft=50\r\nWidth=200\r\n"
    "[Service]\r\nTop=200\r\nLeft=50\r\nWidth=300\r\n"
    "[Paid]\r\nTop=200\r\nLeft=360\r\nWidth=100\r\nAlign=right\r\n"
    "[Sum]\r\nTop=240\r\nLeft=360\r\nWidth=100\r\nAlign=right\r\n"
    "[AllSum]\r\nTop=280\r\nLeft=360\r\nWidth=100\r\nAlign=right\r\n");

// Fixed values for every bill test, so the expected texts below are these strings;
// CurrencyText(1500) is the paid amount, which the bill prints as "15,00".
TBillValues billValues()
{
    return {QStringLiteral("Ģimenes ārsta prakse Ozoli"), QStringLiteral("Rīga, Brīvības iela 1"),
        QStringLiteral("010170-10008"), QStringLiteral("Anna Bērziņa"),
        QStringLiteral("Lāčplēša iela 5, Cēsis, LV-4101"), QStringLiteral("150385-12346"),
        QStringLiteral("Konsultācija"), CurrencyText(1500), QDate(2026, 12, 5)};
}

} // namespace

void AccountingPrintTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_pdf = m_dir->filePath(QStringLiteral("out.pdf"));
    // Copied into a local so the lambda captures the path by value rather than capturing this.
    const QString pdf = m_pdf;
    // Stands in for the print dialog: it sends the printer's output to the PDF file and returns
    // true, so printing goes ahead without a user.
    ReportOutput::setPrintDialogStep([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    PrintSettings settings;
    settings.practiceName = QStringLiteral("Ģimenes ārsta prakse Ozoli");
    settings.practiceAddress = QStringLiteral("Rīga, Brīvības iela 1");
    // The practice name checked in the consultant's conclusion matches the one this source
    // returns.
    SetPrintSettingsSource([settings] { return settings; });
}

void AccountingPrintTest::cleanup()
{
    // Empty hooks put the normal dialog and settings back, so no later test prints into a
    // directory that is about to be deleted.
    ReportOutput::setPrintDialogStep({});
    SetPrintSettingsSource({});
    m_dir.reset();
}

QString AccountingPrintTest::writeLayout(const QString& text)
{
    // Always the same file name, so each call overwrites the previous layout; the text is encoded
    // as windows-1257 before writing. If the file can't be opened the path is still returned.
    const QString path = m_dir->filePath(QStringLiteral("kviits.plg"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringEncoder("windows-1257").encode(text));
    return path;
}

QString AccountingPrintTest::printed(QrRenderable& form)
{
    // Removing the old output first means a failed print can't be mistaken for a good one by
    // reading an earlier PDF.
    QFile::remove(m_pdf);
    if (!PrintOrPreview(true, &form))
        return QStringLiteral("<not printed>");
    // The PDF's text lines joined by newlines; callers search it or split it again.
    return TestSupport::pdfLines(m_pdf).join(u'\n');
}

QStringList AccountingPrintTest::printBill(const QString& layoutText, const TBillPlacement& placement)
{
    const LayoutIni layout(writeLayout(layoutText));
    TqrBlanka form;
    FillBill(form, layout, placement, billValues());
    // An unprinted form gives a single marker line.
    return printed(form).split(u'\n');
}

void AccountingPrintTest::billAreaFollowsTheOffsets_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("right");
    // Bottom is 190 minus top and right is 80 minus left. So top 10 and left 5 give 180 and 75, no
    // offsets give 190 and 80, and top 60 with left 20 gives 130 and 60.
    QTest::newRow("Top1 10") << 10 << 5 << 180.0 << 75.0;
    QTest::newRow("no offsets") << 0 << 0 << 190.0 << 80.0;
    QTest::newRow("far down") << 60 << 20 << 130.0 << 60.0;
}

void AccountingPrintTest::billAreaFollowsTheOffsets()
{
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(double, bottom);
    QFETCH(double, right);
    const LayoutIni layout(writeLayout(FullLayout));
    TqrBlanka form;
    // {top, left} is the placement; top and left then come back unchanged as the form's top and
    // left margins.
    FillBill(form, layout, {top, left}, billValues());
    QCOMPARE(form.margins.top, double(top));
    QCOMPARE(form.margins.bottom, bottom);
    QCOMPARE(form.margins.left, double(left));
    QCOMPARE(form.margins.right, right);
    // The main band is 400 layout pixels high whatever the offsets.
    QCOMPARE(form.bndMain->height, screenPixelsToMm(400));

    // On the paper the patient's name (50, 130 in the layout's pixels)
    // stands that far from the area's corner.
    QVERIFY(PrintOrPreview(true, &form));
    bool found = false;
    // Looks among the PDF's positioned words for the first word of the patient's name, which must
    // be on the first page.
    for (const TestSupport::PdfWord& word : TestSupport::pdfWords(m_pdf)) {
        if (word.text != QLatin1String("Anna"))
            continue;
        found = true;
        QCOMPARE(word.page, 0);
        // With left 5 the word should start at 5 mm plus 50 layout pixels in mm, within 1.5 mm;
        // the vertical check allows 2.5 mm.
        QVERIFY2(qAbs(word.mm.left() - (left + screenPixelsToMm(50))) < 1.5,
            qPrintable(QString::number(word.mm.left())));
        QVERIFY2(qAbs(word.mm.top() - (top + screenPixelsToMm(130))) < 2.5, qPrintable(QString::number(word.mm.top())));
    }
    // Without this the test would pass if the word never appeared.
    QVERIFY(found);
}

void AccountingPrintTest::billPrintsEveryFieldTheLayoutPlaces()
{
    // Placement 10 mm down and 10 mm across.
    const QStringList lines = printBill(FullLayout, {10, 10});
    const QString all = lines.join(u'\n');
    QVERIFY2(all.contains(QStringLiteral("Ģimenes ārsta prakse Ozoli")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("Rīga, Brīvības iela 1")));
    QVERIFY(all.contains(QStringLiteral("010170-10008")));
    // The layout's own caption stays.
    QVERIFY(all.contains(QStringLiteral("KVĪTS Nr. ____")));
    // Today in words and the year's last digit after the blank's "202".
    QVERIFY(all.contains(QStringLiteral("05. decembris 6")));
    QVERIFY(all.contains(QStringLiteral("Anna Bērziņa")));
    QVERIFY(all.contains(QStringLiteral("Lāčplēša iela 5, Cēsis, LV-4101")));
    QVERIFY(all.contains(QStringLiteral("150385-12346")));
    // Service and Paid share Top=200 in the layout, so they come out on one PDF line, the service
    // and then its amount.
    QVERIFY(all.contains(QStringLiteral("Konsultācija 15,00")));
    // The paid amount three times: the line, the sum and the total.
    QCOMPARE(all.count(QStringLiteral("15,00")), 3);
}

void AccountingPrintTest::billWithoutSomeSectionsPrintsTheRest()
{
    // No "Prescript", and a "Service" without its width: both left out.
    QString layout = FullLayout;
    // Drops the whole [Prescript] section, from its header up to the next '[', which starts the
    // following section.
    layout.remove(QRegularExpression(QStringLiteral("\\[Prescript\\][^\\[]*")));
    // The same Service section with only its Width line removed.
    layout.replace(QStringLiteral("[Service]\r\nTop=200\r\nLeft=50\r\nWidth=300\r\n"),
        QStringLiteral("[Service]\r\nTop=200\r\nLeft=50\r\n"));
    const QString all = printBill(layout, {10, 10}).join(u'\n');
    QVERIFY2(!all.contains(QStringLiteral("KVĪTS")), qPrintable(all));
    QVERIFY(!all.contains(QStringLiteral("Konsultācija")));
    QVERIFY(all.contains(QStringLiteral("Anna Bērziņa")));
    // The service line is gone, yet the amount still appears three times, so the three come from
    // Paid, Sum and AllSum.
    QCOMPARE(all.count(QStringLiteral("15,00")), 3);
}

void AccountingPrintTest::shippedBillLayoutPrintsCleanly()
{
    // A new user's plugins folder gets the layout that ships with the
    // program: every field in it, nothing cut, nothing overlapping.
    const LayoutIni layout(QDir(TestSupport::programDir()).filePath(QStringLiteral("plugins_source/kviits.plg")));
    // Fails here, not later, if the shipped layout isn't in the program's plugins source folder.
    QVERIFY(layout.exists());
    TqrBlanka form;
    FillBill(form, layout, {10, 10}, billValues());
    // Renders into a page model without printing, so faults and texts are checked on the layout
    // itself.
    const PageModel model = form.render();
    QCOMPARE(model.pages.size(), 1);
    // An empty list means LayoutCheck found no fault on the page.
    QCOMPARE(LayoutCheck::allFaults(model), QStringList());
    const QString all = model.lineTexts().join(u'\n');
    for (const QString& value :
        {QStringLiteral("KVĪTS"), QStringLiteral("Anna Bērziņa"), QStringLiteral("150385-12346"),
            QStringLiteral("Konsultācija"), QStringLiteral("05. decembris"), QStringLiteral("010170-10008")})
        QVERIFY2(all.contains(value), qPrintable(value + QStringLiteral(" in ") + all));
    QCOMPARE(all.count(QStringLiteral("15,00")), 3);
}

void AccountingPrintTest::couponOfOnePayment()
{
    // The diagnosis is long enough to need both diagnosis labels; the amount is 2000 cents,
    // printed as "20,00 €".
    TqrInsurance form;
    TInsuranceCouponValues values{QStringLiteral("BTA"), QDate(2026, 11, 2),
        QStringLiteral("Ģimenes ārsta prakse Ozoli"), QStringLiteral("Ilze Kalna"), QStringLiteral("Anna Bērziņa"),
        QStringLiteral("150385-12346"), QStringLiteral("P-1, 2"), QStringLiteral("Konsultācija"),
        QStringLiteral("01001"), CurrencyText(2000),
        QStringLiteral("Esenciāla (primāra) hipertensija ar ilgstošu paaugstinātu asinsspiedienu un galvassāpēm,"
                       " kā arī reiboņiem rītos (I10)")};
    FillInsuranceCoupon(form, values);
    QCOMPARE(form.paper, PaperSize::A5);
    QCOMPARE(form.orientation, PaperOrientation::Landscape);
    // Checked on the rendered model before printing, so a layout fault fails even if the PDF text
    // looks right.
    QCOMPARE(LayoutCheck::allFaults(form.render()), QStringList());
    const QString all = printed(form);
    QVERIFY2(all.contains(QStringLiteral("BTA")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("Kvīts par ārstnieciskā pakalpojuma saņemšanu")));
    QVERIFY(all.contains(QStringLiteral("Datums: 02.11.2026")));
    QVERIFY(all.contains(QStringLiteral("Medicīnas iestāde: Ģimenes ārsta prakse Ozoli")));
    QVERIFY(all.contains(QStringLiteral("Ārsts: Ilze Kalna")));
    QVERIFY(all.contains(QStringLiteral("Apdrošinātā persona: Anna Bērziņa")));
    QVERIFY(all.contains(QStringLiteral("Personas kods: 150385-12346")));
    QVERIFY(all.contains(QStringLiteral("Polises / kartes Nr.: P-1, 2")));
    QVERIFY(all.contains(QStringLiteral("Veiktā manipulācija Kods Cena")));
    QVERIFY(all.contains(QStringLiteral("Konsultācija 01001 20,00 €")));
    QVERIFY(all.contains(QStringLiteral("Summa kopā: 20,00 €")));
    QVERIFY(all.contains(QStringLiteral("Summa vārdiem:")));
    QVERIFY(all.contains(QStringLiteral("Ārsta paraksts:")));
    QVERIFY(all.contains(QStringLiteral("Apdrošinātā paraksts:")));
    // The diagnosis goes on over its second line, and none of it is lost.
    QVERIFY(all.contains(QStringLiteral("Diagnoze: Esenciāla (primāra) hipertensija")));
    QVERIFY(all.contains(QStringLiteral("rītos (I10)")));
    QVERIFY(!form.qrlDiag2->caption().isEmpty());
    // Only the first of the five lines holds the payment.
    QVERIFY(form.qrlManip1 && form.find<QrLabel>(QStringLiteral("qrlManip5")));
    // The second line's price is empty, so unused payment lines print nothing.
    QCOMPARE(form.find<QrLabel>(QStringLiteral("qrlPrice2"))->caption(), QString());
}

void AccountingPrintTest::couponWithoutADiagnosis()
{
    TqrInsurance form;
    // Default values with only the insurer set; everything else, the diagnosis included, is empty.
    TInsuranceCouponValues values;
    values.Insurer = QStringLiteral("BTA");
    FillInsuranceCoupon(form, values);
    QCOMPARE(form.qrlDiag1->caption(), QString());
    QCOMPARE(form.qrlDiag2->caption(), QString());
    // The caption still prints with no diagnosis text.
    QVERIFY(printed(form).contains(QStringLiteral("Diagnoze:")));
}

void AccountingPrintTest::consultantsConclusionWithLongTexts()
{
    TqrKonsSleedz form;
    // Forty copies of one sentence and then an end marker, so the check-up may run onto a further
    // page.
    const QString checkup
        = QStringLiteral("Sūdzības par galvassāpēm un reiboņiem. ").repeated(40) + QStringLiteral("Beigas.");
    TConsultantValues values{QStringLiteral("Anna Bērziņa"), QStringLiteral("150385-12346"),
        QStringLiteral("Lāčplēša iela 5, Cēsis, LV-4101"), QStringLiteral("Hipertensija (I10)"), checkup,
        QStringLiteral("Kontrolēt asinsspiedienu."), QDate(2026, 12, 5), QStringLiteral("Ilze Kalna"),
        QStringLiteral("010170-10008")};
    FillConsultantConclusion(form, values);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    QCOMPARE(form.paper, PaperSize::A5);
    QCOMPARE(LayoutCheck::allFaults(form.render()), QStringList());
    const QString all = printed(form);
    QVERIFY2(all.contains(QStringLiteral("KONSULTANTA SLĒDZIENS")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("Ģimenes ārsta prakse Ozoli")));
    QVERIFY(all.contains(QStringLiteral("Vārds, uzvārds Anna Bērziņa")));
    QVERIFY(all.contains(QStringLiteral("Personas kods 150385-12346")));
    QVERIFY(all.contains(QStringLiteral("Adrese Lāčplēša iela 5, Cēsis, LV-4101")));
    QVERIFY(all.contains(QStringLiteral("Diagnoze Hipertensija (I10)")));
    QVERIFY(all.contains(QStringLiteral("Apskate")));
    // The whole check-up, over the page when it must, then the advice.
    QVERIFY(all.contains(QStringLiteral("Beigas.")));
    // Exactly 40 shows no repetition was lost or printed twice where the page breaks.
    QCOMPARE(all.count(QStringLiteral("galvassāpēm")), 40);
    // Comparing positions in the joined text shows the recommendations come after the end of the
    // check-up.
    QVERIFY(all.indexOf(QStringLiteral("Rekomendācijas")) > all.indexOf(QStringLiteral("Beigas.")));
    QVERIFY(all.contains(QStringLiteral("Kontrolēt asinsspiedienu.")));
    QVERIFY(all.contains(QStringLiteral("2026. g. 05. decembris")));
    QVERIFY(all.contains(QStringLiteral("Konsultants Ilze Kalna")));
    QVERIFY(all.contains(QStringLiteral("1-010170-10008")));
}

// The moc include below is needed because a Q_OBJECT class is declared in this .cpp file.
ORDIVALE_TEST(AccountingPrintTest)
#include "tst_accountingprint.moc"
