/*
 * Drives the payments page of the real main window through PracticeWindow. Each test seeds the
 * accounting table by SQL, logs in (which also writes the practice details the printouts use), and
 * clicks the page button and then the page's own buttons. Modal steps are answered before the
 * click that opens them: WhenShown handlers fill the period picker and the save dialog,
 * ScriptedMessages answers and records message boxes, and printInto replaces the print dialog with
 * one that prints to m_pdf. Results are read back from the labels and the grid, the stored row,
 * the written CSV or XLS file, or the PDF's text.
 */
#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/RecordGridDelegate.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/ModalDialogs.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/SheetReadBack.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTest>

using TestSupport::ScriptedMessages;

namespace {

// The machine's own locale for numbers, in place until the guard ends: the
// printed amounts do not follow it.
auto machineLocale(const QString& name)
{
    // Sets the process-wide default locale, which QLocale() and locale-aware number formatting use
    // from here on.
    QLocale::setDefault(QLocale(name));
    return qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
}

void addMachineLocales()
{
    // Rows for the tests that run once under a Latvian and once under an English default locale,
    // to show that printed amounts keep one form.
    QTest::addColumn<QString>("machineLocale");
    QTest::newRow("Latvian machine") << QStringLiteral("lv_LV");
    QTest::newRow("English machine") << QStringLiteral("en_US");
}

// Types the name into the save dialog's name field, as a user does.
void typeFileName(QFileDialog* dialog, const QString& name)
{
    // The name field is looked up by its object name, which Qt's widget-based file dialog uses.
    // Without it the name stays unset and only a warning is logged.
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        edit->setText(name);
    else
        qWarning("the save dialog has no name field");
}
} // namespace

// The payments page "Samaksa" as a doctor uses it: the real window, its
// buttons clicked, the period picker and the save dialog answered as a user
// answers them, the file and the printout read back.
class AccountingPageTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void patientWithoutPaymentsShowsZeroTotals();
    void totalsAndGridInTheLatvianForm();
    void totalsInTheCurrencyFormat_data();
    void totalsInTheCurrencyFormat();
    void reloadKeepsThePaymentsShown();
    void amountEditorsReadAsTheGrid_data();
    void amountEditorsReadAsTheGrid();
    void validInsurancesAreOffered();
    void insurerReportWrittenAsCsvByItsName();
    void insurerReportWrittenAsXls();
    void insurerReportPrinted();
    void insurerReportWithoutPaymentsSaysSo_data();
    void insurerReportWithoutPaymentsSaysSo();
    void insurerReportCancelledChangesNothing();
    void unwritableExportIsAClearMessage();
    void exportOnADiskThatTakesNothing_data();
    void exportOnADiskThatTakesNothing();
    void cancelledSaveDialogWritesNothing();
    void billNeedsItsLayout();
    void billPrintedOnTheLayout_data();
    void billPrintedOnTheLayout();
    void billCancelledAtThePrinterPrintsNothing();
    void insuranceCouponWithTheDaysDiagnosis_data();
    void insuranceCouponWithTheDaysDiagnosis();

private:
    TfmMain* logIn();
    void openPage();
    // Inserts one payment row for m_pacid. Account number, service, policy "P-7, 2" and code 01001
    // are fixed, and the report and coupon checks below expect them.
    void addPayment(const QString& dat, const QString& source, double charge, double paid,
        const QString& manip = QStringLiteral("Konsultācija"));
    QAbstractButton* button(const char* name) const;
    // Chooses the period and the insurer in the period picker when it shows.
    void answerPeriod(const QDate& from, const QDate& to, const QString& insurer, bool ok = true);
    // Asks for the November report of "BTA" in electronic form and saves it
    // under the name typed into the save dialog; with `checked` false the
    // dialog hands the name over without its own checks. The messages shown.
    QList<AppMessageBox::Shown> exportNovemberReport(const QString& file, bool checked = true);
    void printInto(const QString& pdf);
    QString printedText();

    std::unique_ptr<PracticeWindow> m_practice;
    // The patient added in init; every payment in these tests belongs to this patient.
    int m_pacid = 0;
    // The PDF file that printInto directs printed output to, inside the profile folder.
    QString m_pdf;
    // Set by the period picker's handler, so a test can tell that the picker really showed.
    bool m_pickerOpened = false;
};

void AccountingPageTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_pacid = m_practice->addPatient(QStringLiteral("Bērziņa"), QStringLiteral("Anna"));
    // The personal code and address are set because the report, the bill and the coupon print
    // them.
    m_practice->execute(QStringLiteral("UPDATE patient SET Socsec = '150385-12346', Address = 'Lāčplēša iela 5',"
                                       " City = 'Cēsis', Zip = 'LV-4101' WHERE Pacid = ?"),
        {m_pacid});
    m_pdf = QDir(CurrentProfileFolder).filePath(QStringLiteral("printed.pdf"));
    // Reset for each test, since answerPeriod only ever sets it.
    m_pickerOpened = false;
}

void AccountingPageTest::cleanup()
{
    // Clears the replaced print step, so nothing carries it into the next test.
    ReportOutput::setPrintDialogStep({});
    m_practice.reset();
}

TfmMain* AccountingPageTest::logIn()
{
    TfmMain* window = m_practice->logIn();
    // The practice name and code written here appear in the report's second row. The doctor's
    // first and last name appear on the coupon, and the doctor's personal code on the bill.
    TestSupport::setUserSetting("\\Info", "PrName", QStringLiteral("Ģimenes ārsta prakse Ozoli"));
    TestSupport::setUserSetting("\\Info", "Address", QStringLiteral("Rīga, Brīvības iela 1"));
    TestSupport::setUserSetting("\\Info", "Code", QStringLiteral("123456789"));
    TestSupport::setUserSetting("\\Info", "First", QStringLiteral("Ilze"));
    TestSupport::setUserSetting("\\Info", "Last", QStringLiteral("Kalna"));
    TestSupport::setUserSetting("\\Info", "Socsec", QStringLiteral("010170-10008"));
    m_practice->activate();
    return window;
}

void AccountingPageTest::openPage()
{
    // Switches pages as a user does, by clicking the page's button in the window.
    QTest::mouseClick(m_practice->window()->PageButton(AccountingPageTag), Qt::LeftButton);
}

void AccountingPageTest::addPayment(const QString& dat, const QString& source, double charge, double paid,
    const QString& manip)
{
    // Accnr, Service, Insurance_nr and Manip_code are fixed. Manip defaults to the same service
    // name, and the CSV test overrides it.
    m_practice->execute(
        QStringLiteral(
            "INSERT INTO accounting (Pacid, Accnr, Dat, Service, Charge, Paid, Source,"
            " Insurance_nr, Manip, Manip_code) VALUES (?, 1, ?, 'Konsultācija', ?, ?, ?, 'P-7, 2', ?, '01001')"),
        {m_pacid, dat, charge, paid, source, manip});
}

QAbstractButton* AccountingPageTest::button(const char* name) const
{
    // Finds the button by object name anywhere under the main window, or returns null if there is
    // none.
    return m_practice->window()->findChild<QAbstractButton*>(QLatin1String(name));
}

void AccountingPageTest::answerPeriod(const QDate& from, const QDate& to, const QString& insurer, bool ok)
{
    // The handler is registered now and runs when the picker shows. This call must therefore come
    // before the click that opens the picker.
    WhenShown<TfmDateFromTo>([this, from, to, insurer, ok](TfmDateFromTo* picker) {
        m_pickerOpened = true;
        // The insurer list in place of the services.
        QCOMPARE(picker->lbService->text(), QString("A&pdrošinātājs"));
        QVERIFY(picker->cbService->isVisible());
        QVERIFY(!picker->rgPatientType->isVisible());
        picker->edFrom->setDate(from);
        picker->edTo->setDate(to);
        // findText returns -1 for a name that is not listed, which leaves no insurer selected.
        picker->cbService->setCurrentIndex(picker->cbService->findText(insurer));
        // Button1 confirms the period; Button2 cancels it.
        QTest::mouseClick(ok ? picker->Button1 : picker->Button2, Qt::LeftButton);
    });
}

QList<AppMessageBox::Shown> AccountingPageTest::exportNovemberReport(const QString& file, bool checked)
{
    // The whole of November. The first message, asking for electronic form, is answered Yes.
    answerPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30), QStringLiteral("BTA"));
    ScriptedMessages messages({QMessageBox::Yes});
    bool dialogShown = false;
    // The save dialog's handler is registered from the event loop, so it is set only once the
    // click below is under way.
    QTimer::singleShot(0, [file, checked, &dialogShown] {
        WhenShown<QFileDialog>([file, checked, &dialogShown](QFileDialog* dialog) {
            dialogShown = true;
            // The dialog must default to xls and offer both the Excel and the CSV filter.
            QCOMPARE(dialog->defaultSuffix(), QString("xls"));
            QCOMPARE(dialog->nameFilters(), QStringList({"Excel faili (*.xls)", "CSV faili (*.csv)"}));
            typeFileName(dialog, file);
            if (checked)
                static_cast<QDialog*>(dialog)->accept();
            else
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    });
    QTest::mouseClick(button("btInsuranceReport"), Qt::LeftButton);
    // Only a warning. The caller's checks on the messages and the file then show what went wrong.
    if (!m_pickerOpened || !dialogShown)
        qWarning("the period picker or the save dialog did not show");
    // The list starts with the answered question, so one message means the file was written and a
    // second one is an error.
    return messages.shown();
}

void AccountingPageTest::printInto(const QString& pdf)
{
    // Stands in for the print dialog: it points the printer at a PDF file and returns true so
    // printing goes on, with no dialog shown.
    ReportOutput::setPrintDialogStep([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
}

QString AccountingPageTest::printedText()
{
    // The PDF's text lines joined into one string, so a test can search it with contains.
    return TestSupport::pdfLines(m_pdf).join(u'\n');
}

void AccountingPageTest::patientWithoutPaymentsShowsZeroTotals()
{
    logIn();
    openPage();
    // With no payments, all three totals read zero in the currency format, with a no-break space
    // before the sign.
    for (const char* name : {"lbChargeS", "lbPaidS", "lbBalanceS"})
        QCOMPARE(m_practice->window()->findChild<QLabel*>(QLatin1String(name))->text(), QString("0,00\u00a0€"));
}

void AccountingPageTest::totalsAndGridInTheLatvianForm()
{
    // Charges 20 + 1234.5 = 1254.5, paid 15 + 0.1 = 15.1, balance 15.1 − 1254.5 = −1239.4, as the
    // labels below show.
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 15);
    addPayment(QStringLiteral("2026-11-03 00:00:00"), QStringLiteral("BTA"), 1234.5, 0.1);
    logIn();
    openPage();
    const auto label
        = [this](const char* name) { return m_practice->window()->findChild<QLabel*>(QLatin1String(name))->text(); };
    // In the currency format, the sign kept with the amount by a fixed blank.
    QCOMPARE(label("lbChargeS"), QString("1\u00a0254,50\u00a0€"));
    QCOMPARE(label("lbPaidS"), QString("15,10\u00a0€"));
    QCOMPARE(label("lbBalanceS"), QString("-1\u00a0239,40\u00a0€"));
    // The grid's amounts read as the totals do.
    TDBGrid* grid = m_practice->window()->Grid(AccountingPageTag);
    // Picks the column by field name, the last one if several match. An unknown name gives column
    // -1 and an invalid index, so there is no delegate and the returned text fails the comparison.
    const auto shown = [grid](int row, const char* field) {
        int column = -1;
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->ColumnField(c) == QLatin1String(field))
                column = c;
        const QModelIndex index = grid->model()->index(row, column);
        const auto* delegate = qobject_cast<TRecordGridDelegate*>(grid->itemDelegateForIndex(index));
        return delegate ? delegate->ShownText(index) : QStringLiteral("<no delegate>");
    };
    // The latest payment first.
    QCOMPARE(shown(1, "Charge"), QString("20,00"));
    QCOMPARE(shown(1, "Paid"), QString("15,00"));
    // The grid, unlike the labels, has no digit groups and no currency sign. Row 0's balance is
    // 0.1 − 1234.5.
    QCOMPARE(shown(0, "Charge"), QString("1234,50"));
    QCOMPARE(shown(0, "Bilance"), QString("-1234,40"));
    QCOMPARE(shown(0, "Source"), QString("BTA"));
}

void AccountingPageTest::totalsInTheCurrencyFormat_data()
{
    QTest::addColumn<double>("charge");
    QTest::addColumn<QString>("shown"); // the charge; the balance is its negative
    // The blanks are no-break spaces, between the thousands and before the
    // sign.
    QTest::newRow("nothing") << 0.0 << QString("0,00\u00a0€");
    QTest::newRow("five cents") << 0.05 << QString("0,05\u00a0€");
    QTest::newRow("under a thousand") << 999.99 << QString("999,99\u00a0€");
    // A thousand is the smallest amount here that gets a group separator.
    QTest::newRow("a thousand") << 1000.0 << QString("1\u00a0000,00\u00a0€");
    QTest::newRow("four digits") << 1234.6 << QString("1\u00a0234,60\u00a0€");
    QTest::newRow("seven digits") << 1234567.89 << QString("1\u00a0234\u00a0567,89\u00a0€");
}

// The page's totals in the currency format, thousands grouped, on a machine
// set to English.
void AccountingPageTest::totalsInTheCurrencyFormat()
{
    QFETCH(double, charge);
    QFETCH(QString, shown);
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), charge, 0);
    logIn();
    // Set after login and before the page opens, so the page forms its totals under an English
    // default locale.
    const auto english = machineLocale(QStringLiteral("en_US"));
    openPage();
    const auto label
        = [this](const char* name) { return m_practice->window()->findChild<QLabel*>(QLatin1String(name))->text(); };
    QCOMPARE(label("lbChargeS"), shown);
    QCOMPARE(label("lbPaidS"), QString("0,00\u00a0€"));
    // The balance is 0 minus the charge. A zero charge shows no minus sign; any other charge shows
    // with one.
    QCOMPARE(label("lbBalanceS"), charge == 0 ? shown : u'-' + shown);
}

void AccountingPageTest::reloadKeepsThePaymentsShown()
{
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 15);
    TfmMain* window = logIn();
    openPage();
    // Another workstation adds a payment; "Pārlādēt" on the page shows it.
    addPayment(QStringLiteral("2026-11-03 00:00:00"), QStringLiteral("BTA"), 5, 5);
    window->findChild<QAction*>(QStringLiteral("miReload"))->trigger();
    QCOMPARE(window->ActivePageTag(), AccountingPageTag);
    QCOMPARE(window->Grid(AccountingPageTag)->model()->rowCount(), 2);
    // Totals after the reload: 20 + 5 charged, 15 + 5 paid.
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lbChargeS"))->text(), QString("25,00\u00a0€"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lbPaidS"))->text(), QString("20,00\u00a0€"));
}

void AccountingPageTest::amountEditorsReadAsTheGrid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    // Each row gives the text typed over the charge, the value stored, the text shown after
    // saving, and the message expected (empty for none).
    QTest::newRow("a decimal comma") << "12,5"
                                     << "12.5"
                                     << "12,50"
                                     << "";
    QTest::newRow("a decimal point") << "7.25"
                                     << "7.25"
                                     << "7,25"
                                     << "";
    QTest::newRow("digit groups") << "1 234,56"
                                  << "1234.56"
                                  << "1234,56"
                                  << "";
    // Text that is not a number is refused with a message and stays shown as typed, and the stored
    // charge stays 20.
    QTest::newRow("no amount") << "12 eiro"
                               << "20"
                               << "12 eiro"
                               << "\"12 eiro\" nav pareizs skaitlis.";
}

void AccountingPageTest::amountEditorsReadAsTheGrid()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 15);
    TfmMain* window = logIn();
    openPage();
    auto* charge = window->findChild<QLineEdit*>(QStringLiteral("DBEditCharge"));
    auto* paid = window->findChild<QLineEdit*>(QStringLiteral("DBEditPaid"));
    QCOMPARE(charge->text(), QString("20,00"));
    QCOMPARE(paid->text(), QString("15,00"));

    charge->setFocus(Qt::MouseFocusReason);
    // Selecting all makes the typed text replace the shown 20,00.
    charge->selectAll();
    TestSupport::typeText(charge, typed);
    ScriptedMessages messages;
    // Ctrl+S saves the record with the typed charge.
    QTest::keyClick(charge, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
    QCOMPARE(charge->text(), shown);
    // The refused amount is dropped with the navigator's cancel.
    if (!message.isEmpty())
        Named<TDBNavigator>(window, "DBNavigator1")->BtnClick(TDBNavigator::nbCancel);
    // The stored amount is read back as text with a decimal point.
    QCOMPARE(m_practice->storedValue(QStringLiteral("SELECT Charge FROM accounting WHERE Pacid = ?"), m_pacid), stored);
}

void AccountingPageTest::validInsurancesAreOffered()
{
    const QDate today = QDate::currentDate();
    // The primary insurance lapsed yesterday; the secondary holds until
    // today and has a group but no number.
    m_practice->execute(QStringLiteral("UPDATE patient SET Picomp = 'BTA', Ppolicyid = 'P-1', Pgroup = '2', Phlong = ?,"
                                       " Sicomp = 'Balta', Spolicyid = NULL, Sgroup = '3', Shlong = ? WHERE Pacid = ?"),
        {today.addDays(-1).toString("yyyy-MM-dd 00:00:00"), today.toString("yyyy-MM-dd 00:00:00"), m_pacid});
    logIn();
    openPage();
    auto* payers = m_practice->window()->findChild<QComboBox*>(QStringLiteral("cbSource"));
    auto* policies = m_practice->window()->findChild<QComboBox*>(QStringLiteral("cbInsuranceNr"));
    // Only the insurance still valid today is offered. Its policy shows as number, comma and
    // group, and the missing number leaves the text starting with the comma.
    QCOMPARE(payers->count(), 1);
    QCOMPARE(payers->itemText(0), QString("Balta"));
    QCOMPARE(policies->count(), 1);
    QCOMPARE(policies->itemText(0), QString(", 3"));
}

void AccountingPageTest::insurerReportWrittenAsCsvByItsName()
{
    // A service name with a comma must stay in one CSV field.
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 20,
        QStringLiteral("Konsultācija, atkārtota"));
    // A payment late on the last day of the period still belongs to the period.
    addPayment(QStringLiteral("2026-11-30 16:30:00"), QStringLiteral("BTA"), 12.5, 12.5);
    // A payment of another insurer is left out of this insurer's report.
    addPayment(QStringLiteral("2026-11-10 00:00:00"), QStringLiteral("Balta"), 99, 99);
    logIn();
    openPage();
    // The upper-case .CSV extension selects the CSV format, even though xls is the default suffix.
    const QString file = QDir(CurrentProfileFolder).filePath(QStringLiteral("ATSKAITE.CSV"));
    const auto shown = exportNovemberReport(file);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QString("Vai vēlaties datus elektroniskā formā?"));
    QCOMPARE(shown.first().icon, AppMessageBox::Icon::Question);

    // The file is read in the Windows Baltic code page cp1257.
    const auto back = TestSupport::readCsv(file, QStringLiteral("cp1257"));
    QVERIFY2(back.Error.isEmpty(), qPrintable(back.Error));
    // Rows 0 to 2 hold the title, the practice and the period. Rows 5 and 6 hold the two payments
    // of the chosen insurer, and row 7 holds the total 20 + 12.5 = 32,50 under "Kopā:".
    QCOMPARE(back.Rows.size(), 8);
    QCOMPARE(back.Rows[0][0],
        QString("Atskaite par 'BTA' apdrošinātajām personām sniegto ambulatoro medicīnisko pakalpojumu izmaksām"));
    QCOMPARE(back.Rows[1][0],
        QString("Ārstniecības iestādes kods un nosaukums: 123456789, Ģimenes ārsta prakse Ozoli"));
    QCOMPARE(back.Rows[2][0], QString("Atskaites periods: 01.11.2026 - 30.11.2026"));
    QCOMPARE(back.Rows[5],
        QStringList(
            {"Anna Bērziņa", "150385-12346", "P-7, 2", "02.11.2026", "Konsultācija, atkārtota", "01001", "20,00"}));
    QCOMPARE(back.Rows[6][3], QString("30.11.2026"));
    QCOMPARE(back.Rows[7], QStringList({"", "", "", "", "", "Kopā:", "32,50"}));
}

void AccountingPageTest::insurerReportWrittenAsXls()
{
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 20);
    logIn();
    openPage();
    const QString file = QDir(CurrentProfileFolder).filePath(QStringLiteral("atskaite"));
    exportNovemberReport(file);
    // A name without an extension gets the workbook's.
    const auto back = TestSupport::readXls(file + QStringLiteral(".xls"));
    QVERIFY2(back.Error.isEmpty(), qPrintable(back.Error));
    const auto& sheet = back.Sheets.first();
    // One payment puts the payment in row 5 and the total in row 6. The amount is written as a
    // number cell, not as text.
    QCOMPARE(sheet.Rows, 7);
    QCOMPARE(sheet.cell(5, 0).Value.toString(), QString("Anna Bērziņa"));
    QCOMPARE(sheet.cell(5, 6).Type, QString("number"));
    QCOMPARE(sheet.cell(6, 6).Value.toDouble(), 20.0);
}

void AccountingPageTest::insurerReportPrinted()
{
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 20);
    logIn();
    openPage();
    printInto(m_pdf);
    answerPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30), QStringLiteral("BTA"));
    // Answering No to the electronic-form question prints the report instead.
    ScriptedMessages messages({QMessageBox::No});
    QTest::mouseClick(button("btInsuranceReport"), Qt::LeftButton);
    const QString all = printedText();
    QVERIFY2(all.contains(QStringLiteral("Atskaite par BTA")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("Anna Bērziņa 150385-12346 P-7, 2 02.11.2026 Konsultācija 01001 20,00")));
    QVERIFY(all.contains(QStringLiteral("Kopā: 20,00")));
}

void AccountingPageTest::insurerReportWithoutPaymentsSaysSo_data()
{
    QTest::addColumn<QString>("insurer");
    QTest::newRow("nobody in the period") << "BTA";
    QTest::newRow("no insurer chosen") << "";
}

void AccountingPageTest::insurerReportWithoutPaymentsSaysSo()
{
    QFETCH(QString, insurer);
    // The only payment lies in October, outside the November period, so no row matches either
    // insurer choice.
    addPayment(QStringLiteral("2026-10-02 00:00:00"), QStringLiteral("BTA"), 20, 20);
    logIn();
    openPage();
    answerPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30), insurer);
    ScriptedMessages messages;
    QTest::mouseClick(button("btInsuranceReport"), Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList({"Nav atrasts neviens ieraksts atbilstošs dotajiem kritērijiem"}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
}

void AccountingPageTest::insurerReportCancelledChangesNothing()
{
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 20);
    logIn();
    openPage();
    printInto(m_pdf);
    // The picker is cancelled rather than confirmed.
    answerPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30), QStringLiteral("BTA"), false);
    ScriptedMessages messages;
    QTest::mouseClick(button("btInsuranceReport"), Qt::LeftButton);
    // Confirms that the picker showed, so the missing messages and PDF come from cancelling it.
    QVERIFY(m_pickerOpened);
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!QFile::exists(m_pdf));
}

void AccountingPageTest::unwritableExportIsAClearMessage()
{
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 20);
    logIn();
    openPage();
    // The chosen folder is gone by the time the file is written.
    const QString file = QDir(CurrentProfileFolder).filePath(QStringLiteral("izdzēsta/atskaite.xls"));
    // As if the folder went away after it was chosen.
    const auto shown = exportNovemberReport(file, false);
    // The question comes first, then the error, which names the path with the platform's
    // separators.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.last().text.startsWith(QStringLiteral("Nevar ierakstīt failu \"") + QDir::toNativeSeparators(file)),
        qPrintable(shown.last().text));
    QCOMPARE(shown.last().icon, AppMessageBox::Icon::Error);
    QVERIFY(!QFile::exists(file));
}

void AccountingPageTest::exportOnADiskThatTakesNothing_data()
{
    UnwritableFolder::AddRows();
}

// The file goes to a folder that takes no writes: the doctor reads why in
// Latvian, and no file is left.
void AccountingPageTest::exportOnADiskThatTakesNothing()
{
    // Each row from UnwritableFolder::AddRows gives a kind of unwritable folder and the cause text
    // the message must end with.
    QFETCH(UnwritableFolder::Kind, kind);
    QFETCH(QString, cause);
    UnwritableFolder folder(QDir(CurrentProfileFolder).filePath(QStringLiteral("eksports")), kind, 256 * 1024);
    // Where the system cannot make such a folder, the row is skipped rather than failed.
    if (!folder.Made() || !folder.Close())
        QSKIP(qPrintable("the folder cannot be made unwritable here: " + folder.Failure()));
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 20);
    logIn();
    openPage();
    const QString file = QDir(CurrentProfileFolder).filePath(QStringLiteral("eksports/atskaite.xls"));
    const auto shown = exportNovemberReport(file, false);
    QCOMPARE(shown.size(), 2);
    // The exact message: the path in quotes, a full stop, a line break, then the cause.
    QCOMPARE(shown.last().text, QStringLiteral("Nevar ierakstīt failu \"%1\".\n%2").arg(file, cause));
    QVERIFY(!QFile::exists(file));
}

void AccountingPageTest::cancelledSaveDialogWritesNothing()
{
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 20);
    logIn();
    openPage();
    printInto(m_pdf);
    answerPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30), QStringLiteral("BTA"));
    ScriptedMessages messages({QMessageBox::Yes});
    bool cancelled = false;
    QTimer::singleShot(0, [&cancelled] {
        // Rejecting the save dialog; cancelled records that the dialog showed.
        WhenShown<QFileDialog>([&cancelled](QFileDialog* dialog) {
            cancelled = true;
            static_cast<QDialog*>(dialog)->reject();
        });
    });
    QTest::mouseClick(button("btInsuranceReport"), Qt::LeftButton);
    QVERIFY(cancelled);
    // Only the question about electronic form is shown, with no error after the cancel.
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(!QFile::exists(m_pdf));
    // Nothing was written: the profile folder still holds only its one file.
    QCOMPARE(QDir(CurrentProfileFolder).entryList(QDir::Files), QStringList({"tervix.mdb"}));
}

void AccountingPageTest::billNeedsItsLayout()
{
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 15);
    logIn();
    openPage();
    printInto(m_pdf);
    ScriptedMessages messages;
    QTest::mouseClick(button("btPrintBill"), Qt::LeftButton);
    // With no bill plugin in the plugins folder, an error is shown and nothing is printed.
    QCOMPARE(messages.texts(), QStringList({"Nevar atrast kvīts pluginu."}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QVERIFY(!QFile::exists(m_pdf));
}

void AccountingPageTest::billPrintedOnTheLayout_data()
{
    addMachineLocales();
}

void AccountingPageTest::billPrintedOnTheLayout()
{
    QFETCH(QString, machineLocale);
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 12.5);
    // The bill's layout plugin is copied from the program's source folder before login.
    QDir().mkpath(PluginsFolder());
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath(QStringLiteral("plugins_source/kviits.plg")),
        QDir(PluginsFolder()).filePath(QStringLiteral("kviits.plg"))));
    logIn();
    openPage();
    printInto(m_pdf);
    // The default locale changes after the page is open and before the click, so the bill is
    // formed under it.
    const auto restore = ::machineLocale(machineLocale);
    ScriptedMessages messages;
    QTest::mouseClick(button("btPrintBill"), Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList());
    const QString all = printedText();
    QVERIFY2(all.contains(QStringLiteral("Ģimenes ārsta prakse Ozoli")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("010170-10008")));
    QVERIFY(all.contains(QStringLiteral("Anna Bērziņa")));
    QVERIFY(all.contains(QStringLiteral("Lāčplēša iela 5")));
    QVERIFY(all.contains(QStringLiteral("150385-12346")));
    QVERIFY(all.contains(QStringLiteral("Konsultācija")));
    // The paid amount in the currency format, as the page shows it: the
    // line, the sum and the total.
    QCOMPARE(all.count(QStringLiteral("12,50 €")), 3);
    // The plain number form must not appear anywhere on the bill.
    QVERIFY(!all.contains(QStringLiteral("12.5")));
}

void AccountingPageTest::billCancelledAtThePrinterPrintsNothing()
{
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 15);
    QDir().mkpath(PluginsFolder());
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath(QStringLiteral("plugins_source/kviits.plg")),
        QDir(PluginsFolder()).filePath(QStringLiteral("kviits.plg"))));
    logIn();
    openPage();
    bool asked = false;
    // Returning false acts as a user's cancel at the printer. asked proves the step was reached,
    // and no message follows.
    ReportOutput::setPrintDialogStep([&asked](QPrinter&, QWidget*) {
        asked = true;
        return false;
    });
    ScriptedMessages messages;
    QTest::mouseClick(button("btPrintBill"), Qt::LeftButton);
    QVERIFY(asked);
    QCOMPARE(messages.texts(), QStringList());
}

void AccountingPageTest::insuranceCouponWithTheDaysDiagnosis_data()
{
    addMachineLocales();
}

void AccountingPageTest::insuranceCouponWithTheDaysDiagnosis()
{
    QFETCH(QString, machineLocale);
    addPayment(QStringLiteral("2026-11-02 00:00:00"), QStringLiteral("BTA"), 20, 20);
    // Two check-ups that day (the later one counts) and one the day before.
    m_practice->execute(QStringLiteral("INSERT INTO checkup (Pacid, Checknr, Dat, Diagnosis, Diagcode) VALUES"
                                       " (?, 1, '2026-11-01 00:00:00', 'Vakardiena', 'J00'),"
                                       " (?, 2, '2026-11-02 09:00:00', 'Agrāka', 'J01'),"
                                       " (?, 3, '2026-11-02 10:00:00', 'Esenciāla (primāra) hipertensija', 'I10')"),
        {m_pacid, m_pacid, m_pacid});
    logIn();
    openPage();
    printInto(m_pdf);
    const auto restore = ::machineLocale(machineLocale);
    // Prints the insurance coupon for the payment.
    QTest::mouseClick(button("btInsuranceTalons"), Qt::LeftButton);
    const QString all = printedText();
    QVERIFY2(all.contains(QStringLiteral("Kvīts par ārstnieciskā pakalpojuma saņemšanu")), qPrintable(all));
    // The date in day.month.year form, whatever the default locale.
    QVERIFY(all.contains(QStringLiteral("Datums: 02.11.2026")));
    QVERIFY(all.contains(QStringLiteral("Ārsts: Ilze Kalna")));
    QVERIFY(all.contains(QStringLiteral("Apdrošinātā persona: Anna Bērziņa")));
    QVERIFY(all.contains(QStringLiteral("Polises / kartes Nr.: P-7, 2")));
    QVERIFY(all.contains(QStringLiteral("Konsultācija 01001 20,00 €")));
    QVERIFY(all.contains(QStringLiteral("Summa kopā: 20,00 €")));
    // The coupon takes the latest check-up of the payment's day, with its code in brackets. The
    // earlier check-up of that day is not printed.
    QVERIFY(all.contains(QStringLiteral("Diagnoze: Esenciāla (primāra) hipertensija (I10)")));
    QVERIFY(!all.contains(QStringLiteral("Agrāka")));
}

ORDIVALE_TEST(AccountingPageTest)
#include "tst_accountingpage.moc"
