/*
 * Drives the main window's print and preview commands, page by page, against a throwaway practice
 * that init makes and cleanup drops. init replaces ReportOutput's print-dialog step with one that
 * counts the job, keeps its name and sends it to a PDF beside the practice's database. It replaces
 * the preview step with one that counts the preview and keeps a copy of its page model. Each test
 * seeds rows, logs in on a page and queues dialog answers with WhenShown before it triggers a
 * command. It then checks the counters and either the PDF's text lines from printed() or the kept
 * preview model. cleanup clears both steps again.
 */
#include "core/data/datamod.h"
#include "core/dialogs/dialogDateFromTo.h"
#include "documents/dialogPrintChoose.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/mainPrint.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "platform/widgets/TPlanner.h"
#include "sickfund/dialogSKTalonsAtskaite.h"
#include "sickfund/dialogSKTalonsReport.h"
#include "support/CalendarPractice.h"
#include "support/ModalDialogs.h"
#include "testsupport/PrintDialogOffer.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace PrintCommandsTestData {

// What the print command did: printed after the set-up, previewed, or
// opened the record printout's chooser.
enum Outcome { Printed, Previewed, Chooser };

// Taken once, when the program starts, so every test's appointments and the calendar's picker date
// share one day, even when a run crosses midnight.
const QDate Today = QDate::currentDate();
// The period every answered picker asks for; rows dated just outside it (28 February, 1 April)
// test both edges.
const QDate March1(2009, 3, 1);
const QDate March31(2009, 3, 31);

// Today at the given time, e.g. today(9, 30) is 09:30 of Today; appointment starts and ends are
// built this way.
QDateTime today(int hour, int minute = 0)
{
    return QDateTime(Today, QTime(hour, minute));
}

// The period picker, when it comes, answered with March 2009 (and the
// service at that position of its list, and the patient choice).
void answerPeriod(int service = -1, int patients = TfmDateFromTo::AllPatients)
{
    // The answer is only queued here and runs when a TfmDateFromTo next shows, so it must be set
    // up before the command that opens the picker. The default service -1 leaves the combo with no
    // current item, as QComboBox takes -1.
    WhenShown<TfmDateFromTo>([service, patients](TfmDateFromTo* picker) {
        picker->edFrom->setDate(March1);
        picker->edTo->setDate(March31);
        picker->cbService->setCurrentIndex(service);
        picker->rgPatientType->setItemIndex(patients);
        // Button1 accepts the period; the cancel tests press Button2 instead.
        picker->Button1->click();
    });
}

// The first line that starts with the text, or empty text.
QString lineStartingWith(const QStringList& lines, const char* start)
{
    // The prefix is compared as UTF-8 text, so Latvian letters match. An empty result means no
    // line matched, which is how sickLeaveListOfThePeriod shows that the April row is absent.
    for (const QString& line : lines)
        if (line.startsWith(QString::fromUtf8(start)))
            return line;
    return QString();
}

} // namespace PrintCommandsTestData

// The main window's print and preview commands on each page, through the
// real commands and the real dialogs they open, read back from the PDF the
// reports print.
class PrintCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyPageItsOwnPrint_data();
    void everyPageItsOwnPrint();
    void daySheetInTimeOrderListsDuplicatesOnce();
    void daySheetOfAllCalendarsNamesTheTab();
    void nothingPrintsWithoutADayOfAppointments();
    void sickLeaveListOfThePeriod();
    void paymentsReportOfOnePatientAndOneService();
    void paymentsReportOfLargeAmountsUngrouped();
    void paymentsReportOfAnEmptyPeriod();
    void cancelledPeriodPrintsNothing();
    void consentFormWithHeaderAndLogo();
    void vaccinationPageWithoutVaccinationsWarns();
    void couponExportChecksTheInstitutionCode_data();
    void couponExportChecksTheInstitutionCode();
    void couponJournalOpens();
    void registerJournalOfThePeriodAlwaysPrints_data();
    void registerJournalOfThePeriodAlwaysPrints();
    void layoutAtEveryPrintSize_data();
    void layoutAtEveryPrintSize();
    void printIntoAFileOnAFullDisk_data();
    void printIntoAFileOnAFullDisk();

private:
    TfmMain* logIn(int page);
    void trigger(const char* command);
    // Prints through the command and returns the PDF's lines.
    QStringList printed(const char* command = "btPrint");
    void addPayment(int pacid, const QString& date, const QString& service, double charge, double paid);

    // Made anew in each init and reset in cleanup, so rows and settings of one test never reach
    // another's report.
    std::unique_ptr<CalendarPractice> m_practice;
    // Key of the patient Bērziņš added in init; the tests' inserted rows mostly belong to this
    // patient.
    int m_pacid = 0;
    // Counts of jobs and previews that reached ReportOutput's steps, reset in init; a command that
    // stops before output leaves both at zero.
    int m_printed = 0;
    int m_previewed = 0;
    // The page model of the last preview, copied by the preview step.
    PageModel m_preview;
    // Where each job writes: print.pdf in the practice's database folder, moved onto the small
    // disk by the full-disk test.
    QString m_pdf;
    // Document name of the last print job, used to ask which file the print dialog would offer.
    QString m_jobName;
};

void PrintCommandsTest::init()
{
    m_practice = std::make_unique<CalendarPractice>();
    QVERIFY(m_practice->practice().isValid());
    // The reports print this name as "Jānis Bērziņš" or "Bērziņš Jānis".
    m_pacid = m_practice->practice().addPatient(QStringLiteral("Bērziņš"), QStringLiteral("Jānis"));
    m_printed = m_previewed = 0;
    m_pdf = QFileInfo(m_practice->ownDatabase()).dir().filePath(QStringLiteral("print.pdf"));
    // Replaces the print dialog: instead of asking, it counts the job, keeps its name and turns
    // the printer into a PDF writer on m_pdf. It returns true, as if the dialog were accepted.
    ReportOutput::setPrintDialogStep([this](QPrinter& printer, QWidget*) {
        ++m_printed;
        m_jobName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        return true;
    });
    // Replaces the preview window: the model is counted and copied and nothing is shown, so tests
    // read the pages rather than a window.
    ReportOutput::setPreviewStep([this](const PageModel& model, QWidget*) {
        ++m_previewed;
        m_preview = model;
    });
}

void PrintCommandsTest::cleanup()
{
    // Both steps are emptied, so no lambda that captures this test object outlives the test.
    ReportOutput::setPrintDialogStep({});
    ReportOutput::setPreviewStep({});
    m_practice.reset();
}

// Logs in and sets the doctor's name that report headers print, e.g. "Dr. Ilze Kalniņa" on the day
// sheet. Other pages are opened. The calendar, which everyPageItsOwnPrint shows is already active
// after login, is only moved to Today so its planner holds today's appointments.
TfmMain* PrintCommandsTest::logIn(int page)
{
    TfmMain* window = m_practice->logIn();
    TestSupport::setUserSetting("\\Info", "First", QStringLiteral("Ilze"));
    TestSupport::setUserSetting("\\Info", "Last", QStringLiteral("Kalniņa"));
    if (page != CalendarPageTag)
        window->OpenPage(page);
    else
        m_practice->calendar()->SetPickerDate(PrintCommandsTestData::Today);
    return window;
}

// Looks the command up by object name anywhere under the main window, so a missing or disabled
// action fails the test instead of doing nothing. QVERIFY returns only from this helper, so the
// caller keeps running after such a failure.
void PrintCommandsTest::trigger(const char* command)
{
    auto* action = m_practice->window()->findChild<QAction*>(QLatin1String(command));
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
}

QStringList PrintCommandsTest::printed(const char* command)
{
    // The old PDF is removed first, so a command that prints nothing yields no lines rather than
    // an earlier job's text; paymentsReportOfAnEmptyPeriod relies on this.
    QFile::remove(m_pdf);
    trigger(command);
    // For a person to look at (ORDIVALE_LOOK_DIR), as the documents' tests keep theirs.
    const QString look = qEnvironmentVariable("ORDIVALE_LOOK_DIR");
    if (!look.isEmpty() && QFile::exists(m_pdf)) {
        const QString kept = QDir(look).filePath(
            QLatin1String(QTest::currentTestFunction()) + QStringLiteral("-%1.pdf").arg(m_printed));
        QDir().mkpath(look);
        QFile::remove(kept);
        QFile::copy(m_pdf, kept);
    }
    return TestSupport::pdfLines(m_pdf);
}

// One accounting row paid in cash ('Skaidrā'). Dates are passed as text in the database's format.
// The report's balance is paid minus charge, e.g. 5 - 10.1 gives -5,10.
void PrintCommandsTest::addPayment(int pacid, const QString& date, const QString& service, double charge, double paid)
{
    m_practice->practice().execute(QStringLiteral("INSERT INTO accounting (Pacid, Dat, Service, Charge, Paid, Source)"
                                                  " VALUES (?, ?, ?, ?, ?, 'Skaidrā')"),
        {pacid, date, service, charge, paid});
}

// Three rows per page: menu item, print button and preview button. The check-ups and patients
// pages expect the record printout's chooser for all three; every other page prints, or previews
// from the preview button.
void PrintCommandsTest::everyPageItsOwnPrint_data()
{
    using namespace PrintCommandsTestData;
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("outcome");
    const std::pair<const char*, int> pages[] = {{"calendar", CalendarPageTag}, {"sick-leave", 6},
        {"payments", AccountingPageTag}, {"manipulations", SurgeryPageTag}, {"vaccinations", VaccinationPageTag},
        {"check-ups", CheckupPageTag}, {"patients", PatientsPageTag}};
    for (const auto& [name, page] : pages) {
        const bool chooser = page == CheckupPageTag || page == PatientsPageTag;
        QTest::addRow("%s, menu", name) << page << "miPrint" << int(chooser ? Chooser : Printed);
        QTest::addRow("%s, print button", name) << page << "btPrint" << int(chooser ? Chooser : Printed);
        QTest::addRow("%s, preview button", name) << page << "btPreview" << int(chooser ? Chooser : Previewed);
    }
}

// An appointment today and a vaccination are seeded so that no page stops for lack of data; the
// vaccination page, for one, warns when the patient has none.
void PrintCommandsTest::everyPageItsOwnPrint()
{
    using namespace PrintCommandsTestData;
    QFETCH(int, page);
    QFETCH(QString, command);
    QFETCH(int, outcome);
    CalendarPractice::addAppointment(m_practice->ownDatabase(), today(9), today(9, 30), QStringLiteral("Kontrole"));
    m_practice->practice().execute(
        QStringLiteral("INSERT INTO vaccination (Pacid, Dat, Type) VALUES (?, '2009-02-01 00:00:00', 'Gripa')"),
        {m_pacid});
    logIn(page);
    QCOMPARE(m_practice->window()->ActivePageTag(), page);
    // The sick-leave and payments commands ask for a period first; it is answered with March 2009.
    if (page == 6 || page == AccountingPageTag)
        answerPeriod();
    bool chooserShown = false;
    if (outcome == Chooser)
        WhenShown<TfmDlgRepChoose>([&chooserShown](TfmDlgRepChoose*) { chooserShown = true; });
    trigger(command.toLatin1().constData());
    QCOMPARE(chooserShown, outcome == Chooser);
    // Exactly one outcome may happen, so a print never comes with a preview or the reverse.
    QCOMPARE(m_printed, outcome == Printed ? 1 : 0);
    QCOMPARE(m_previewed, outcome == Previewed ? 1 : 0);
    if (outcome == Printed) {
        QVERIFY(!TestSupport::pdfLines(m_pdf).isEmpty());
        // The file the print dialog offers for the job is one it takes.
        const QTemporaryDir home;
        const PrintDialogOffer offer = OfferOfPrintDialog(m_jobName, home.path());
        QVERIFY2(offer.Accepted, qPrintable(offer.File + ": " + offer.Refusal));
        QCOMPARE(QFileInfo(offer.File).absolutePath(), QFileInfo(home.path()).absoluteFilePath());
    }
    if (outcome == Previewed)
        QVERIFY(!m_preview.isEmpty());
}

// Seven appointments, two of which repeat another's times and text in a different letter case. The
// expected sheet orders entries by start, then end, then text ignoring case, so "analīzes" comes
// before "Rīta zvans" though it was added later. Each repeat is dropped, keeping the first one
// added, and a text's second line prints as a line of its own.
void PrintCommandsTest::daySheetInTimeOrderListsDuplicatesOnce()
{
    using namespace PrintCommandsTestData;
    const QString own = m_practice->ownDatabase();
    CalendarPractice::addAppointment(own, today(9), today(10), QStringLiteral("Apskate"));
    CalendarPractice::addAppointment(own, today(9), today(9, 30), QStringLiteral("Kontrole"));
    // Alike but for letter case (Latvian letters too): printed once.
    CalendarPractice::addAppointment(own, today(9), today(9, 30), QStringLiteral("KONTROLE"));
    CalendarPractice::addAppointment(own, today(8), today(8, 30), QStringLiteral("Rīta zvans\nar ģimeni"));
    CalendarPractice::addAppointment(own, today(8), today(8, 30), QStringLiteral("analīzes"));
    CalendarPractice::addAppointment(own, today(8), today(8, 30), QStringLiteral("ANALĪZES"));
    // The same text at other times stays.
    CalendarPractice::addAppointment(own, today(9), today(10), QStringLiteral("Kontrole"));
    logIn(CalendarPageTag);
    TCalendarPage* calendar = m_practice->calendar();
    // All seven are in the planner; only the printout drops the repeats.
    QCOMPARE(calendar->PlannerDay->ItemCount(), 7);
    const QStringList lines = printed();
    // The first line is the planner's header caption followed by the doctor's name set in logIn.
    const QStringList expected{
        calendar->PlannerDay->HeaderCaption(1) + QStringLiteral(" Dr. Ilze Kalniņa"),
        QStringLiteral("08:00 - 08:30 analīzes"),
        QStringLiteral("08:00 - 08:30 Rīta zvans"),
        QStringLiteral("ar ģimeni"),
        QStringLiteral("09:00 - 09:30 Kontrole"),
        QStringLiteral("09:00 - 10:00 Apskate"),
        QStringLiteral("09:00 - 10:00 Kontrole"),
    };
    QCOMPARE(lines, expected);
    // The day in Latvian words, whatever the machine's language.
    QVERIFY(lines.value(0).contains(QString::number(Today.year())));
}

// Tab 0 is the user's own calendar, tab 1 the colleague's, and the last is "- Visi -". That last
// tab's header names the tab in place of a doctor and merges both calendars in time order.
void PrintCommandsTest::daySheetOfAllCalendarsNamesTheTab()
{
    using namespace PrintCommandsTestData;
    CalendarPractice::Colleague peteris;
    peteris.user = QStringLiteral("peteris");
    peteris.password = QStringLiteral("Kolega1");
    peteris.name = QStringLiteral("Pēteris");
    // addColleague returns the colleague filled in, including the database its appointments are
    // added to.
    peteris = m_practice->addColleague(peteris);
    CalendarPractice::addAppointment(peteris.database, today(11), today(12), QStringLiteral("Pētera pacients"));
    CalendarPractice::addAppointment(m_practice->ownDatabase(), today(9), today(10), QStringLiteral("Savs"));
    logIn(CalendarPageTag);
    TCalendarPage* calendar = m_practice->calendar();
    const int all = calendar->TabCount() - 1;
    QCOMPARE(calendar->TabCaption(all), QStringLiteral("- Visi -"));
    calendar->SelectTab(all);
    QStringList lines = printed();
    QVERIFY2(lines.value(0).endsWith(QStringLiteral(" Dr. - Visi -")), qPrintable(lines.value(0)));
    QCOMPARE(lines.mid(1), (QStringList{"09:00 - 10:00 Savs", "11:00 - 12:00 Pētera pacients"}));
    calendar->SelectTab(1);
    lines = printed();
    QVERIFY2(lines.value(0).endsWith(QStringLiteral(" Dr. Pēteris")), qPrintable(lines.value(0)));
    calendar->SelectTab(0);
    QVERIFY(printed().value(0).endsWith(QStringLiteral(" Dr. Ilze Kalniņa")));
}

// Neither command produces output with an empty day view. The print command does not either after
// an appointment is added and the week tab is made current; the counters stay at zero.
void PrintCommandsTest::nothingPrintsWithoutADayOfAppointments()
{
    logIn(CalendarPageTag);
    TCalendarPage* calendar = m_practice->calendar();
    QCOMPARE(calendar->PlannerDay->ItemCount(), 0);
    trigger("btPrint");
    trigger("btPreview");
    CalendarPractice::addAppointment(m_practice->ownDatabase(), PrintCommandsTestData::today(9),
        PrintCommandsTestData::today(10), QStringLiteral("Savs"));
    calendar->pcCalendar->setCurrentWidget(calendar->tsWeek);
    trigger("btPrint");
    QCOMPARE(m_printed + m_previewed, 0);
}

void PrintCommandsTest::sickLeaveListOfThePeriod()
{
    // One row on the period's last day and one on the day after. Only the first is listed,
    // numbered 1, so a row dated on the end date falls inside the period.
    m_practice->practice().execute(QStringLiteral("INSERT INTO dnl (Pacid, Dat, Code, Nr, Startdiag) VALUES"
                                                  " (?, '2009-03-31 00:00:00', 'B', 77, 'J06.9'),"
                                                  " (?, '2009-04-01 00:00:00', 'B', 78, 'J06.9')"),
        {m_pacid, m_pacid});
    logIn(6);
    PrintCommandsTestData::answerPeriod();
    const QStringList lines = printed();
    // The header is the page number, the period as dd.MM.yyyy and the doctor.
    QCOMPARE(lines.value(0), QStringLiteral("1. lpp. (01.03.2009 - 31.03.2009) Ilze Kalniņa"));
    QVERIFY(!PrintCommandsTestData::lineStartingWith(lines, "1 B 77 Jānis Bērziņš").isEmpty());
    QVERIFY(PrintCommandsTestData::lineStartingWith(lines, "2 B 78").isEmpty());
}

void PrintCommandsTest::paymentsReportOfOnePatientAndOneService()
{
    // Of six rows, the current patient and Apskate in March leave only those of 3 and 31 March.
    // The one at 15:00 on the 31st shows that the whole last day counts. Totals: 10.10 + 12.50 =
    // 22.60 charged, 5 + 12.5 = 17.50 paid, balance -5.10.
    const int other = m_practice->practice().addPatient(QStringLiteral("Ozola"), QStringLiteral("Anna"));
    addPayment(m_pacid, "2009-03-02 00:00:00", "Vakcinācija", 8, 8);
    addPayment(m_pacid, "2009-03-03 00:00:00", "Apskate", 10.1, 5);
    addPayment(other, "2009-03-04 00:00:00", "Apskate", 10, 10);
    addPayment(m_pacid, "2009-03-31 15:00:00", "Apskate", 12.5, 12.5);
    addPayment(m_pacid, "2009-04-01 00:00:00", "Apskate", 99, 99);
    addPayment(m_pacid, "2009-02-28 00:00:00", "Apskate", 99, 99);
    TfmMain* window = logIn(AccountingPageTag);
    QVERIFY(window->Grid(PatientsPageTag));
    // The current patient is Bērziņš (the list is in surname order).
    QCOMPARE(window->CurrentPatientKey(), m_pacid);
    QStringList services;
    // The offered services are read before answering; index 0 is Apskate, as the list check below
    // confirms.
    WhenShown<TfmDateFromTo>([&services](TfmDateFromTo* picker) {
        QVERIFY(picker->lbService->isVisible());
        QCOMPARE(picker->lbService->text(), QStringLiteral("&Pakalpojums"));
        QCOMPARE(picker->cbService->currentText(), QString());
        for (int i = 0; i < picker->cbService->count(); ++i)
            services.append(picker->cbService->itemText(i));
        picker->edFrom->setDate(PrintCommandsTestData::March1);
        picker->edTo->setDate(PrintCommandsTestData::March31);
        picker->cbService->setCurrentIndex(0);
        picker->rgPatientType->setItemIndex(TfmDateFromTo::CurrentPatient);
        picker->Button1->click();
    });
    const QStringList lines = printed();
    // Most frequent first.
    QCOMPARE(services, (QStringList{"Apskate", "Vakcinācija"}));
    QCOMPARE(lines.value(0), QStringLiteral("1. lpp. (01.03.2009 - 31.03.2009) Ilze Kalniņa"));
    QCOMPARE(lines.value(1),
        QStringLiteral("Nr Datums Pakalpojums Pacienta uzvārds, vārds Cena Samaksāts Samaksas veids Bilance"));
    QCOMPARE(lines.mid(2),
        (QStringList{"1 03.03.2009 Apskate Bērziņš Jānis 10,10 5,00 Skaidrā -5,10",
            "2 31.03.2009 Apskate Bērziņš Jānis 12,50 12,50 Skaidrā 0,00", "Summa 22,60 17,50 -5,10"}));
    // The report's data set is left closed after printing.
    QVERIFY(!DM1->setReport->Active());
}

// The period report writes amounts by the pattern "0.00": no digit groups.
void PrintCommandsTest::paymentsReportOfLargeAmountsUngrouped()
{
    // 10000 - 12345.5 is -2345.5, printed "-2345,50": a decimal comma and no separator between
    // thousands.
    addPayment(m_pacid, "2009-03-03 00:00:00", "Operācija", 12345.5, 10000);
    logIn(AccountingPageTag);
    PrintCommandsTestData::answerPeriod();
    const QStringList lines = printed();
    QCOMPARE(lines.mid(2),
        (QStringList{"1 03.03.2009 Operācija Bērziņš Jānis 12345,50 10000,00 Skaidrā -2345,50",
            "Summa 12345,50 10000,00 -2345,50"}));
}

void PrintCommandsTest::paymentsReportOfAnEmptyPeriod()
{
    // March has no rows, since the only payment is in April.
    addPayment(m_pacid, "2009-04-01 00:00:00", "Apskate", 99, 99);
    logIn(AccountingPageTag);
    PrintCommandsTestData::answerPeriod();
    // The preview button writes no PDF, so the returned lines are empty while the preview holds
    // one page: page header, column line and a zero total.
    const QStringList lines = printed("btPreview");
    QCOMPARE(m_previewed, 1);
    QCOMPARE(m_preview.pages.size(), 1);
    const QStringList shown = m_preview.pages[0].lineTexts();
    QCOMPARE(shown.value(1),
        QStringLiteral("Nr Datums Pakalpojums Pacienta uzvārds, vārds Cena Samaksāts Samaksas veids Bilance"));
    QCOMPARE(shown.value(2), QStringLiteral("Summa 0,00 0,00 0,00"));
    QCOMPARE(shown.size(), 3);
    QVERIFY(lines.isEmpty());
}

// Cancelling the period picker with Button2 stops both the sick-leave print and the payments
// preview before any output. The report data set stays closed.
void PrintCommandsTest::cancelledPeriodPrintsNothing()
{
    logIn(6);
    WhenShown<TfmDateFromTo>([](TfmDateFromTo* picker) { picker->Button2->click(); });
    trigger("btPrint");
    logIn(AccountingPageTag);
    WhenShown<TfmDateFromTo>([](TfmDateFromTo* picker) { picker->Button2->click(); });
    trigger("btPreview");
    QCOMPARE(m_printed + m_previewed, 0);
    QVERIFY(!DM1->setReport->Active());
}

void PrintCommandsTest::consentFormWithHeaderAndLogo()
{
    // The header RTF and the logo image are written beside the practice's database and named in
    // the consent settings. The header's two paragraphs become the PDF's first two lines.
    const QDir folder = QFileInfo(m_practice->ownDatabase()).dir();
    const QString header = folder.filePath(QStringLiteral("galva.rtf"));
    QFile rtf(header);
    QVERIFY(rtf.open(QIODevice::WriteOnly));
    rtf.write(
        "{\\rtf1\\ansi\\ansicpg1257{\\fonttbl{\\f0 Arial;}}\\b SIA \\'c2rsta prakse\\b0\\par R\\'eegas iela 1\\par}");
    rtf.close();
    const QString logo = folder.filePath(QStringLiteral("logo.png"));
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QVERIFY(picture.save(logo));
    m_practice->practice().execute(QStringLiteral("INSERT INTO surgery (Pacid, Sunr, Dat, Diagnosis, Sua) VALUES"
                                                  " (?, 1, '2009-03-05 00:00:00', 'Ateroma', 'Ateromas ekscīzija')"),
        {m_pacid});
    logIn(SurgeryPageTag);
    TestSupport::setUserSetting("\\ConsentToOperation", "HeaderFile", header);
    TestSupport::setUserSetting("\\ConsentToOperation", "LogoFile", logo);
    // The form's date is compared with the date taken just before printing.
    const QDateTime before = QDateTime::currentDateTime();
    const QStringList lines = printed("miPrint");
    QCOMPARE(lines.value(0), QStringLiteral("SIA Ārsta prakse"));
    QCOMPARE(lines.value(1), QStringLiteral("Rīgas iela 1"));
    QCOMPARE(lines.value(2), QStringLiteral("PIEKRIŠANA OPERĀCIJAI"));
    QCOMPARE(lines.value(3).section(QStringLiteral(" Laiks:"), 0, 0),
        QStringLiteral("Datums: ") + before.date().toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY(lines.value(3).endsWith(QStringLiteral("Pacients: Jānis Bērziņš")));
    QVERIFY(lines.contains(QStringLiteral("Diagnoze: Ateroma")));
    QVERIFY(lines.contains(QStringLiteral("Operācija: Ateromas ekscīzija")));
    QVERIFY(lines.join(u' ').contains(QStringLiteral("Es uzticu veikt operāciju dr. Ilze Kalniņa un piekrītu")));
    QVERIFY(lines.last().startsWith(QStringLiteral("Pacients ____")));
    QVERIFY(lines.last().contains(QStringLiteral("Ārsts ____")));
    // The logo is in the PDF.
    QProcess images;
    // The pdfimages listing of the PDF must have a row with width 200 and height 100, the logo's
    // pixel size.
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_pdf});
    images.waitForFinished();
    QVERIFY(QString::fromUtf8(images.readAllStandardOutput()).contains(QStringLiteral(" 200   100 ")));

    // Missing files: the form without them, no message.
    TestSupport::ScriptedMessages messages;
    TestSupport::setUserSetting("\\ConsentToOperation", "HeaderFile", folder.filePath(QStringLiteral("nav.rtf")));
    TestSupport::setUserSetting("\\ConsentToOperation", "LogoFile", folder.filePath(QStringLiteral("nav.png")));
    // With the setting files missing, the title is the first line.
    QCOMPARE(printed().value(0), QStringLiteral("PIEKRIŠANA OPERĀCIJAI"));
    QVERIFY(messages.shown().isEmpty());
}

void PrintCommandsTest::vaccinationPageWithoutVaccinationsWarns()
{
    logIn(VaccinationPageTag);
    // A new ScriptedMessages per command keeps each command's warning apart; with no vaccination
    // rows each shows one warning and outputs nothing.
    for (const char* command : {"btPrint", "btPreview"}) {
        TestSupport::ScriptedMessages messages;
        trigger(command);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Pacientam nav nevienas vakcinācijas.")});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    }
    QCOMPARE(m_printed + m_previewed, 0);
}

void PrintCommandsTest::couponExportChecksTheInstitutionCode_data()
{
    // Blanks around the code are tolerated; only nine characters that are all digits open the
    // dialog.
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("opens");
    QTest::newRow("nine digits") << "123456789" << true;
    QTest::newRow("nine digits with blanks around") << " 123456789 " << true;
    QTest::newRow("nine characters with a hyphen") << "1234-6789" << false;
    QTest::newRow("eight digits") << "12345678" << false;
}

void PrintCommandsTest::couponExportChecksTheInstitutionCode()
{
    QFETCH(QString, code);
    QFETCH(bool, opens);
    logIn(12);
    // These settings stay the same in every row, so only the institution code varies.
    TestSupport::setUserSetting("\\Info", "SKUserName", QStringLiteral("AB12"));
    TestSupport::setUserSetting("\\Info", "SlKaseKods", QStringLiteral("37"));
    TestSupport::setUserSetting("\\Info", "Code", code);
    auto* button = m_practice->window()->findChild<QPushButton*>(QStringLiteral("sbSKAtskaite"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Atskaite"));
    QVERIFY(button->isVisible() && button->isEnabled());
    TestSupport::ScriptedMessages messages;
    bool shown = false;
    if (opens)
        WhenShown<TfmDlgSKTalonsAtskaite>([&shown](TfmDlgSKTalonsAtskaite*) { shown = true; });
    // When the code is refused, the message replaces the dialog.
    button->click();
    QCOMPARE(shown, opens);
    QCOMPARE(messages.texts(),
        opens ? QStringList() : QStringList{QStringLiteral("Nav ievadīts korekts iestādes kods.")});
}

void PrintCommandsTest::couponJournalOpens()
{
    logIn(12);
    auto* button = m_practice->window()->findChild<QPushButton*>(QStringLiteral("sbSKReport"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Žurnāls"));
    bool shown = false;
    WhenShown<TfmDlgSKTalonsReport>([&shown](TfmDlgSKTalonsReport*) { shown = true; });
    // Only the dialog's showing is checked.
    button->click();
    QVERIFY(shown);
}

void PrintCommandsTest::registerJournalOfThePeriodAlwaysPrints_data()
{
    QTest::addColumn<bool>("periodChosen");
    QTest::newRow("period chosen") << true;
    QTest::newRow("period cancelled") << false;
}

void PrintCommandsTest::registerJournalOfThePeriodAlwaysPrints()
{
    QFETCH(bool, periodChosen);
    // Rows of 31 March 10:00 and 1 April. With March chosen, only the first appears, together with
    // the practice name from PrName.
    m_practice->practice().execute(QStringLiteral("INSERT INTO narkopsiho (Pacid, Dat, Tips, Pamatojums) VALUES"
                                                  " (?, '2009-03-31 10:00:00', 0, 'Autovadītāja apliecība'),"
                                                  " (?, '2009-04-01 00:00:00', 0, 'Ieroču atļauja')"),
        {m_pacid, m_pacid});
    logIn(16);
    TestSupport::setUserSetting("\\Info", "PrName", QStringLiteral("Ģimenes ārsta prakse Liepa"));
    auto* button = m_practice->window()->findChild<QPushButton*>(QStringLiteral("sbNarkoPsihoAtskaite"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Atskaite"));
    QVERIFY(button->isVisible() && button->isEnabled());
    if (periodChosen)
        PrintCommandsTestData::answerPeriod();
    else
        WhenShown<TfmDateFromTo>([](TfmDateFromTo* picker) { picker->Button2->click(); });
    // Removed so that a PDF from an earlier job cannot pass the text checks.
    QFile::remove(m_pdf);
    button->click();
    // Never previewed: printed after the set-up, or nothing at all.
    QCOMPARE(m_previewed, 0);
    QCOMPARE(m_printed, periodChosen ? 1 : 0);
    if (!periodChosen)
        return;
    const QString text = TestSupport::pdfLines(m_pdf).join(u' ');
    QVERIFY2(text.contains(QStringLiteral("Autovadītāja apliecība")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Ieroču atļauja")));
    QVERIFY(text.contains(QStringLiteral("Ģimenes ārsta prakse Liepa")));
    QVERIFY(!DM1->setReport->Active());
}

void PrintCommandsTest::layoutAtEveryPrintSize_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("fontSizeIndex");
    // Three reports times size indexes 0 to 2: nine rows.
    const std::pair<const char*, int> pages[]
        = {{"day sheet", CalendarPageTag}, {"payments report", AccountingPageTag}, {"consent", SurgeryPageTag}};
    for (const auto& [name, page] : pages)
        for (int size = 0; size < 3; ++size)
            QTest::addRow("%s, size %d", name, size) << page << size;
}

// The page reports filled with long texts at every print size: nothing
// outside its place or the paper, no text over another.
void PrintCommandsTest::layoutAtEveryPrintSize()
{
    using namespace PrintCommandsTestData;
    QFETCH(int, page);
    QFETCH(int, fontSizeIndex);
    // Long texts fill every report: a two-line appointment, a long diagnosis and a long doctor's
    // name.
    const QString longText = QStringLiteral("Pacientam trīs nedēļas pastāvīgas galvassāpes un reiboņi, asinsspiediens "
                                            "līdz 180/100, lūdzu izvērtēt sekundāras hipertensijas iespēju");
    CalendarPractice::addAppointment(m_practice->ownDatabase(), today(9), today(9, 30), longText + u'\n' + longText);
    CalendarPractice::addAppointment(m_practice->ownDatabase(), today(9), today(10), longText);
    // Sixty large payments, enough that the payments report must run to a second page, as the page
    // count check below requires.
    for (int n = 0; n < 60; ++n)
        addPayment(m_pacid, "2009-03-05 00:00:00", longText.left(30), 123456.78, 99999.99);
    m_practice->practice().execute(QStringLiteral("INSERT INTO surgery (Pacid, Sunr, Dat, Diagnosis, Sua) VALUES"
                                                  " (?, 1, '2009-03-05 00:00:00', ?, ?)"),
        {m_pacid, longText + u' ' + longText, longText.left(100)});
    logIn(page);
    // FontSize takes the row's index.
    TestSupport::setUserSetting("\\Print", "FontSize", fontSizeIndex);
    TestSupport::setUserSetting("\\Info", "First", QStringLiteral("Anna-Marija Kristīne"));
    TestSupport::setUserSetting("\\Info", "Last", QStringLiteral("Pētersone-Kalniņa-Vītoliņa"));
    if (page == AccountingPageTag)
        answerPeriod();
    trigger("btPreview");
    QCOMPARE(m_previewed, 1);
    QVERIFY(m_preview.pages.size() >= (page == AccountingPageTag ? 2 : 1));
    // Both checks read the preview's model: items outside their place or the paper, and items
    // overlapping one another; each fault is a text line for the failure message.
    const QStringList faults = LayoutCheck::outsideFaults(m_preview) + LayoutCheck::overlapFaults(m_preview);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void PrintCommandsTest::printIntoAFileOnAFullDisk_data()
{
    // The print button, and the preview window's own print, each either over an earlier file or
    // into a new one.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("existing");
    QTest::newRow("print button, over an earlier print") << "btPrint" << true;
    QTest::newRow("print button, a new file") << "btPrint" << false;
    QTest::newRow("the preview's print, over an earlier print") << "btPreview" << true;
    QTest::newRow("the preview's print, a new file") << "btPreview" << false;
}

// The day sheet printed into a file on a full disk: the doctor reads that
// the disk is full; an earlier file stays as it was, and no new, empty or
// temporary file is left.
void PrintCommandsTest::printIntoAFileOnAFullDisk()
{
    using namespace PrintCommandsTestData;
    QFETCH(QString, command);
    QFETCH(bool, existing);
    CalendarPractice::addAppointment(m_practice->ownDatabase(), today(9), today(9, 30), QStringLiteral("Kontrole"));
    logIn(CalendarPageTag);
    // A small disk of 256 * 1024 bytes is mounted at the folder; where none can be mounted, the
    // row is skipped.
    const QString folder = QFileInfo(m_pdf).dir().filePath(QStringLiteral("disk"));
    const SmallDisk disk(folder, 256 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    // Print jobs now go onto the small disk.
    m_pdf = QDir(folder).filePath(QStringLiteral("diena.pdf"));
    if (existing) {
        // The earlier print is made while the disk still has room.
        trigger("btPrint");
        QVERIFY(!TestSupport::pdfLines(m_pdf).isEmpty());
    }
    // The file's bytes before the failing print, compared afterwards to show they are unchanged.
    const QByteArray before = TestSupport::fileBytes(m_pdf);
    // Fill takes the remaining space; the folder listing below shows it as a file named filler.
    QVERIFY(disk.Fill());
    // The real preview, printed from as its print dialog would set it up.
    ReportOutput::setPreviewStep([this](const PageModel& model, QWidget* parent) {
        ++m_previewed;
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(m_pdf);
            dialog->findChild<QPrintPreviewWidget*>()->print();
            dialog->accept();
        });
        ReportOutput::showPreviewDialog(model, parent);
    });
    TestSupport::ScriptedMessages messages;
    trigger(command.toLatin1().constData());
    // One error message that names the file and the full disk.
    QCOMPARE(messages.texts(),
        QStringList{QStringLiteral("Nevar ierakstīt failu \"%1\".\nDiskā nav brīvas vietas").arg(m_pdf)});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(TestSupport::fileBytes(m_pdf), before);
    // Hidden files are listed too, so a hidden temporary file left on the disk would fail the
    // check.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
        existing ? QStringList({QStringLiteral("diena.pdf"), QStringLiteral("filler")})
                 : QStringList{QStringLiteral("filler")});
}

ORDIVALE_TEST(PrintCommandsTest)
#include "tst_printcommands.moc"
