/*
 * Checks the report to an insurer from the database through to files and paper. Each test works on
 * its own copy of the program's practice database in a temporary directory. Payments are inserted
 * through a statement and read back by ReadInsurancePayments for one payer and period. They then
 * become rows, a total in cents, an XLS or CSV export, or a printed form. cleanup releases the
 * statement, then the connection, then the directory, and clears the print hook that one test
 * sets.
 */
#include "core/data/datamodRules.h"
#include "core/print/repfunkc.h"
#include "mainwindow/accounting/InsuranceReport.h"
#include "mainwindow/accounting/repAccInsurance.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/ReportOutput.h"
#include "testsupport/SheetReadBack.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::readCsv;
using TestSupport::readXls;

// The report to an insurer: its payments read from a practice database,
// and the file of seven columns read back by independent readers, row by
// row and cell by cell.
class InsuranceReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paymentsOfTheInsurerInThePeriod();
    void centsAddUpExactly();
    void threePaymentsAsRowsZeroToEightInXls();
    void csvByItsExtensionInAnyCase_data();
    void csvByItsExtensionInAnyCase();
    void csvKeepsAwkwardTextsInTheirColumns();
    void anUnwritableFileIsRefusedAndLeavesNothing();
    void centsInTheFilesForm_data();
    void centsInTheFilesForm();
    void printedReportShowsRowsAndTotal();

private:
    int addPatient(const QString& first, const QString& last, const QString& socsec);
    void addPayment(int pacid, const QString& dat, const QString& source, double charge,
        const QString& manip = QStringLiteral("Konsultācija"), const QString& policy = QStringLiteral("P-1"));
    QList<TInsurancePayment> threePayments();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Connection to the copied database; the statement below is built on it, so the statement has
    // to be released first.
    std::unique_ptr<THdbc> m_hdbc;
    std::unique_ptr<THstmt> m_stmt;
};

namespace {
// Title for every export: insurer, practice code and name, and the period text, which the report
// shows as given.
const TInsuranceReportTitle ReportTitle{QStringLiteral("BTA"), QStringLiteral("123456789, Ģimenes ārsta prakse"),
    QStringLiteral("01.11.2026 - 30.11.2026")};
// Date format for the report rows, which is why the expected cells read day.month.year.
const QString DateFormat = QStringLiteral("dd.MM.yyyy");
} // namespace

void InsuranceReportTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    const QString path = m_dir->filePath(QStringLiteral("tervix.mdb"));
    // A fresh copy for each test, so inserted rows never reach another test or the shipped file.
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath(QStringLiteral("tervix.mdb")), path));
    // Makes the copy writable even if the source was read-only, since QFile::copy keeps the
    // source's permissions.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_hdbc = std::make_unique<THdbc>();
    // The database file is named by its path in a DBQ attribute.
    m_hdbc->Attributes = {QStringLiteral("DBQ=") + path};
    m_stmt = std::make_unique<THstmt>(m_hdbc.get());
}

void InsuranceReportTest::cleanup()
{
    // Statement first, then connection, then the directory that holds the database file.
    m_stmt.reset();
    m_hdbc.reset();
    m_dir.reset();
    // Only one test sets this hook; clearing it after every test keeps it from reaching the next
    // one.
    ReportOutput::setPrintDialogStep({});
}

int InsuranceReportTest::addPatient(const QString& first, const QString& last, const QString& socsec)
{
    m_stmt->SetSQL(QStringLiteral("INSERT INTO patient (First, Last, Socsec) VALUES (?, ?, ?)"));
    m_stmt->BindParam(1, first);
    m_stmt->BindParam(2, last);
    m_stmt->BindParam(3, socsec);
    m_stmt->Execute();
    // The new patient's id, passed to addPayment as Pacid.
    return int(m_stmt->LastInsertId());
}

void InsuranceReportTest::addPayment(int pacid, const QString& dat, const QString& source, double charge,
    const QString& manip, const QString& policy)
{
    // The manipulation code is always 01001 here. The charge is bound as a double in currency
    // units, so 12.5 reads back as 1250 cents.
    m_stmt->SetSQL(QStringLiteral("INSERT INTO accounting (Pacid, Dat, Source, Charge, Manip, Manip_code, Insurance_nr)"
                                  " VALUES (?, ?, ?, ?, ?, '01001', ?)"));
    m_stmt->BindParam(1, pacid);
    m_stmt->BindParam(2, dat);
    m_stmt->BindParam(3, source);
    m_stmt->BindParam(4, charge);
    m_stmt->BindParam(5, manip);
    m_stmt->BindParam(6, policy);
    m_stmt->Execute();
}

QList<TInsurancePayment> InsuranceReportTest::threePayments()
{
    // Amounts are in cents: 2000, 1250 and 5, together 3255, which the files show as 32,55. The
    // second policy starts with a comma, and the third patient has no personal code, policy or
    // manipulation code, so leading separators and empty cells get tested.
    return {
        {"Anna", "Bērziņa", "150385-12346", "P-1, 2", QDate(2026, 11, 2), "Konsultācija", "01001", 2000},
        {"Jānis", "Ozols", "010170-10008", ", 3", QDate(2026, 11, 15), "Brūces apstrāde, šuves", "01012", 1250},
        {"Pēteris", "Kalniņš", "", "", QDate(2026, 11, 30), "Injekcija", "", 5},
    };
}

void InsuranceReportTest::paymentsOfTheInsurerInThePeriod()
{
    const int anna = addPatient(QStringLiteral("Anna"), QStringLiteral("Bērziņa"), QStringLiteral("150385-12346"));
    const int janis = addPatient(QStringLiteral("Jānis"), QStringLiteral("Ozols"), QStringLiteral("010170-10008"));
    // In the period, the last day's payment late in the day included; the
    // day before and after, another payer and a patient since deleted.
    addPayment(janis, QStringLiteral("2026-11-30 17:45:00"), QStringLiteral("BTA"), 12.5, QStringLiteral("Vēlā"));
    addPayment(anna, QStringLiteral("2026-11-01 00:00:00"), QStringLiteral("BTA"), 20, QStringLiteral("Pirmā"));
    addPayment(anna, QStringLiteral("2026-10-31 00:00:00"), QStringLiteral("BTA"), 1);
    addPayment(anna, QStringLiteral("2026-12-01 00:00:00"), QStringLiteral("BTA"), 1);
    addPayment(anna, QStringLiteral("2026-11-10 00:00:00"), QStringLiteral("Balta"), 1);
    // Pacid 9999 has no patient row; this payment still counts, with an empty name.
    addPayment(9999, QStringLiteral("2026-11-20 00:00:00"), QStringLiteral("BTA"), 3, QStringLiteral("Bez pacienta"));
    // A name made to look like SQL is only a name.
    addPayment(anna, QStringLiteral("2026-11-11 00:00:00"), QStringLiteral("x' OR '1'='1"), 1);

    // Seven payments were inserted and three match: the first day's, the one without a patient and
    // the last day's late one. They come back in date order even though the late one was inserted
    // first.
    const auto payments
        = ReadInsurancePayments(m_hdbc.get(), QStringLiteral("BTA"), QDate(2026, 11, 1), QDate(2026, 11, 30));
    QCOMPARE(payments.size(), 3);
    QCOMPARE(payments[0].Manip, QString("Pirmā"));
    QCOMPARE(payments[0].First + u' ' + payments[0].Last, QString("Anna Bērziņa"));
    QCOMPARE(payments[0].Socsec, QString("150385-12346"));
    // The policy is addPayment's default.
    QCOMPARE(payments[0].InsuranceNr, QString("P-1"));
    QCOMPARE(payments[0].Dat, QDate(2026, 11, 1));
    QCOMPARE(payments[0].ChargeCents, 2000);
    QCOMPARE(payments[1].Manip, QString("Bez pacienta"));
    QCOMPARE(payments[1].Last, QString());
    QCOMPARE(payments[2].Manip, QString("Vēlā"));
    QCOMPARE(payments[2].Dat, QDate(2026, 11, 30));
    QCOMPARE(payments[2].ChargeCents, 1250);

    // Used as the payer, the SQL-looking text matches exactly its own one payment, so it is
    // compared as a plain value.
    QCOMPARE(ReadInsurancePayments(m_hdbc.get(), QStringLiteral("x' OR '1'='1"), QDate(2026, 11, 1),
                 QDate(2026, 11, 30))
                 .size(),
        1);
    // An unknown payer gives an empty list.
    QVERIFY(ReadInsurancePayments(m_hdbc.get(), QStringLiteral("Nav tāda"), QDate(2026, 11, 1), QDate(2026, 11, 30))
                .isEmpty());
}

void InsuranceReportTest::centsAddUpExactly()
{
    // Ten payments of 0.10 and one of 0.20 make 1.20, not 1.2000000000000002.
    const int pacid = addPatient(QStringLiteral("Anna"), QStringLiteral("Bērziņa"), QString());
    for (int i = 0; i < 10; ++i)
        addPayment(pacid, QStringLiteral("2026-11-05 00:00:00"), QStringLiteral("BTA"), 0.1);
    addPayment(pacid, QStringLiteral("2026-11-06 00:00:00"), QStringLiteral("BTA"), 0.2);
    const auto payments
        = ReadInsurancePayments(m_hdbc.get(), QStringLiteral("BTA"), QDate(2026, 11, 1), QDate(2026, 11, 30));
    // The total is an integer count of cents, so ten payments of 10 plus one of 20 give exactly
    // 120.
    QCOMPARE(InsuranceReportTotal(payments), 120);
    // The last row is the total row, and its last cell shows 120 cents as "1,20".
    QCOMPARE(InsuranceReportRows(ReportTitle, payments, DateFormat).last().last(), QString("1,20"));
}

void InsuranceReportTest::threePaymentsAsRowsZeroToEightInXls()
{
    const QString path = m_dir->filePath(QStringLiteral("atskaite.xls"));
    QString error;
    QVERIFY2(InsuranceReportExport(path, ReportTitle, threePayments(), DateFormat, &error), qPrintable(error));
    const auto back = readXls(path);
    QVERIFY2(back.Error.isEmpty(), qPrintable(back.Error));
    const auto& sheet = back.Sheets.first();
    // Three title rows, an empty row, the column header, three payment rows and the total row make
    // nine, numbered from 0.
    QCOMPARE(sheet.Rows, 9);
    QCOMPARE(sheet.Columns, 7);
    // Non-text cells show as their type in angle brackets, so a wrong cell type fails with a
    // readable message.
    const auto text = [&sheet](int r, int c) {
        const auto cell = sheet.cell(r, c);
        return cell.Type == QLatin1String("text") ? cell.Value.toString() : QStringLiteral("<%1>").arg(cell.Type);
    };
    QCOMPARE(text(0, 0),
        QString("Atskaite par 'BTA' apdrošinātajām personām sniegto ambulatoro medicīnisko pakalpojumu izmaksām"));
    QCOMPARE(text(1, 0), QString("Ārstniecības iestādes kods un nosaukums: 123456789, Ģimenes ārsta prakse"));
    QCOMPARE(text(2, 0), QString("Atskaites periods: 01.11.2026 - 30.11.2026"));
    // Row 3 is empty throughout, and the title fills only the first cell of row 0.
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(sheet.cell(3, c).Type, QString("empty"));
        if (c > 0)
            QCOMPARE(sheet.cell(0, c).Type, QString("empty"));
    }
    QCOMPARE(QStringList({text(4, 0), text(4, 1), text(4, 2), text(4, 3), text(4, 4), text(4, 5), text(4, 6)}),
        QStringList({"Apdrošinātā persona", "Personas kods", "Apdrošināšanas polises numurs un veids", "Datums",
            "Veiktā manipulācija", "Manip. kods", "Cena"}));
    QCOMPARE(QStringList({text(5, 0), text(5, 1), text(5, 2), text(5, 3), text(5, 4), text(5, 5)}),
        QStringList({"Anna Bērziņa", "150385-12346", "P-1, 2", "02.11.2026", "Konsultācija", "01001"}));
    QCOMPARE(text(6, 2), QString(", 3"));
    QCOMPARE(text(6, 4), QString("Brūces apstrāde, šuves"));
    // Empty texts are empty cells.
    QCOMPARE(sheet.cell(7, 1).Type, QString("empty"));
    QCOMPARE(sheet.cell(7, 5).Type, QString("empty"));
    // Prices are numbers, not texts: 2000, 1250 and 5 cents become 20.0, 12.5 and 0.05, each with
    // a two-decimal format.
    const double charges[] = {20.0, 12.5, 0.05};
    for (int r = 5; r <= 7; ++r) {
        QCOMPARE(sheet.cell(r, 6).Type, QString("number"));
        QCOMPARE(sheet.cell(r, 6).Value.toDouble(), charges[r - 5]);
        QCOMPARE(sheet.cell(r, 6).Format, QString("0.00"));
    }
    for (int c = 0; c < 5; ++c)
        QCOMPARE(sheet.cell(8, c).Type, QString("empty"));
    QCOMPARE(text(8, 5), QString("Kopā:"));
    QCOMPARE(sheet.cell(8, 6).Type, QString("number"));
    // The total of 3255 cents is a number too.
    QCOMPARE(sheet.cell(8, 6).Value.toDouble(), 32.55);
}

void InsuranceReportTest::csvByItsExtensionInAnyCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("csv");
    // Only the name's last suffix counts, in any letter case.
    QTest::newRow(".csv") << "atskaite.csv" << true;
    QTest::newRow(".CSV") << "ATSKAITE.CSV" << true;
    QTest::newRow(".Csv") << "atskaite.Csv" << true;
    QTest::newRow(".xls") << "atskaite.xls" << false;
    QTest::newRow("no extension") << "atskaite" << false;
    QTest::newRow("csv inside the name") << "csv.atskaite.txt" << false;
}

void InsuranceReportTest::csvByItsExtensionInAnyCase()
{
    QFETCH(QString, name);
    QFETCH(bool, csv);
    const QString path = m_dir->filePath(name);
    QVERIFY(InsuranceReportExport(path, ReportTitle, threePayments(), DateFormat));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Eight bytes are enough for both the workbook signature and the word "Atskaite".
    const QByteArray start = file.read(8);
    // A workbook is a compound document; the CSV file starts with its title.
    QCOMPARE(start.toHex() == "d0cf11e0a1b11ae1", !csv);
    QCOMPARE(start.startsWith("Atskaite"), csv);
}

void InsuranceReportTest::csvKeepsAwkwardTextsInTheirColumns()
{
    const QString path = m_dir->filePath(QStringLiteral("atskaite.CSV"));
    TInsuranceReportTitle title = ReportTitle;
    // Quotes and a comma in the insurer and a line break in one manipulation must each stay inside
    // their own field.
    title.Insurer = QStringLiteral("SIA \"Veselība\", Rīga");
    auto payments = threePayments();
    payments[0].Manip = QStringLiteral("divas\nrindas");
    QVERIFY(InsuranceReportExport(path, title, payments, DateFormat));
    const auto back = readCsv(path, QStringLiteral("cp1257"));
    QVERIFY2(back.Error.isEmpty(), qPrintable(back.Error));
    QCOMPARE(back.Rows.size(), 9);
    for (const QStringList& row : back.Rows)
        QCOMPARE(row.size(), 7);
    QCOMPARE(back.Rows[0][0],
        QString("Atskaite par 'SIA \"Veselība\", Rīga' apdrošinātajām personām sniegto ambulatoro medicīnisko "
                "pakalpojumu izmaksām"));
    // The empty fourth row still has seven empty fields.
    QCOMPARE(back.Rows[3], QStringList(7));
    QCOMPARE(back.Rows[5],
        QStringList({"Anna Bērziņa", "150385-12346", "P-1, 2", "02.11.2026", "divas\nrindas", "01001", "20,00"}));
    QCOMPARE(back.Rows[6][6], QString("12,50"));
    QCOMPARE(back.Rows[7][6], QString("0,05"));
    QCOMPARE(back.Rows[8], QStringList({"", "", "", "", "", "Kopā:", "32,55"}));
    // Each of the nine rows ends in CR LF.
    QCOMPARE(back.CrLfCount, 9);
    QCOMPARE(back.BareLineFeeds, 1); // the one inside the quoted text
    // Empty cells as two double quotes.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Splitting on raw line feeds: the embedded break is in row 5, after row 3, so index 3 is
    // still the empty row.
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.at(3), QByteArray("\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r"));
    // An amount holds the decimal comma, so it is quoted.
    QVERIFY(bytes.contains(",\"12,50\"\r\n"));
}

void InsuranceReportTest::anUnwritableFileIsRefusedAndLeavesNothing()
{
    // The folder "nav" is never created in the temporary directory, so neither file can be opened,
    // and both formats must fail the same way.
    for (const QString& name : {QStringLiteral("nav/atskaite.xls"), QStringLiteral("nav/atskaite.csv")}) {
        const QString path = m_dir->filePath(name);
        QString error;
        QVERIFY(!InsuranceReportExport(path, ReportTitle, threePayments(), DateFormat, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
}

void InsuranceReportTest::centsInTheFilesForm_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0,00";
    QTest::newRow("five cents") << qint64(5) << "0,05";
    QTest::newRow("whole") << qint64(2000) << "20,00";
    // No thousands separator: 123456789 cents is "1234567,89".
    QTest::newRow("thousands") << qint64(123456789) << "1234567,89";
    QTest::newRow("refund") << qint64(-1250) << "-12,50";
    // The minus sign stays when the whole part is zero: -5 cents is "-0,05".
    QTest::newRow("small refund") << qint64(-5) << "-0,05";
}

void InsuranceReportTest::centsInTheFilesForm()
{
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(CentsDecimalText(cents), text);
}

void InsuranceReportTest::printedReportShowsRowsAndTotal()
{
    const QString pdf = m_dir->filePath(QStringLiteral("atskaite.pdf"));
    // init sets no print hook in this class, so this test points printing at its own PDF; cleanup
    // clears the hook.
    ReportOutput::setPrintDialogStep([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    TqrAccInsurance form(ReportTitle, threePayments(), DateFormat);
    QCOMPARE(LayoutCheck::allFaults(form.render()), QStringList());
    QVERIFY(PrintOrPreview(true, &form));
    const QStringList lines = TestSupport::pdfLines(pdf);
    const QString all = lines.join(u'\n');
    QVERIFY2(all.contains(QStringLiteral("Atskaite par BTA")), qPrintable(all));
    QVERIFY(
        all.contains(QStringLiteral("apdrošinātajām personām sniegto ambulatoro medicīnisko pakalpojumu izmaksām")));
    QVERIFY(all.contains(QStringLiteral("Ārstniecības iestādes kods un nosaukums 123456789, Ģimenes ārsta prakse")));
    QVERIFY(all.contains(QStringLiteral("Atskaites periods 01.11.2026 - 30.11.2026")));
    QVERIFY(all.contains(QStringLiteral("Anna Bērziņa 150385-12346 P-1, 2 02.11.2026 Konsultācija 01001 20,00")));
    // The third payment's empty personal code, policy and code leave nothing between the name, the
    // date and the manipulation.
    QVERIFY(all.contains(QStringLiteral("Pēteris Kalniņš 30.11.2026 Injekcija 0,05")));
    QVERIFY(all.contains(QStringLiteral("Kopā: 32,55")));
    QVERIFY(all.contains(QStringLiteral("Paraksts:")));
    QVERIFY(all.contains(QStringLiteral("Lpp. 1")));
}

// The moc include below is needed because a Q_OBJECT class is declared in this .cpp file.
ORDIVALE_TEST(InsuranceReportTest)
#include "tst_insurancereport.moc"
