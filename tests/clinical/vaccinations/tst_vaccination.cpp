/*
 * Tests the vaccination reminder dialog, which uses the practice database for patients and
 * vaccinations and the reference database for the mandatory schedule. The tests cover the
 * mandatory and repeat searches, the list and its view button, and the choices written to the
 * settings section on close. They also cover when the reminder falls due after login, and the
 * letters and card printed to PDF. Ages and due windows are counted from the fixed date
 * VaccinationToday, which is handed to each dialog before it is shown. Each test gets a fresh
 * RecordPractice from init.
 */
#include "clinical/vaccinations/VaccinationSearch.h"
#include "clinical/vaccinations/VaccinationSettings.h"
#include "clinical/vaccinations/dialogVaccination.h"
#include "clinical/vaccinations/repVaccination.h"
#include "core/common/MyRegistry.h"
#include "core/data/datamod.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/RecordPractice.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// The vaccination page's types, as its opener hands them over.
const QStringList VaccineTypes = {"Citas potes", "Tuberkuloze", "Poliomielīts", "Tuberkulīna raudzes",
    "Difterija, stingumkrampji, garais klepus", "Masalas", "Masaliņas", "Epidēmiskais parotīts",
    "Masalas, masaliņas, epidēmiskais parotīts", "Haemophilus influenzae B", "Difterija, stingumkrampji",
    "Ērču encefalīts", "Vīrushepatīts B", "Antivielu līmeņa noteikšanas rezultāti", "Imūnglobulīni un serumi"};

// Every age and window below counts from this date, never from the system clock.
const QDate VaccinationToday(2024, 6, 15);

// Today is set before show, so the dialog's initial dates and searches use the fixed day.
std::unique_ptr<TfmDlgVaccination> openReminder()
{
    auto dialog = std::make_unique<TfmDlgVaccination>(*DM1->Hdbc1, *DM1->HdbcDati, *DM1->setPatient);
    dialog->SetTypes(VaccineTypes);
    dialog->Today = VaccinationToday;
    dialog->show();
    return dialog;
}

// Rows shorter than column give an empty cell, because QStringList::value returns a default
// string.
QStringList dueColumn(const TfmDlgVaccination& dialog, int column)
{
    QStringList cells;
    for (const QStringList& row : dialog.GridRows())
        cells.append(row.value(column));
    return cells;
}

// Reads the section directly with the given fallback. The tests pass -5, so a key that was never
// written shows up as -5.
int storedSetting(const QString& name, int fallback)
{
    MyRegistry registry;
    registry.OpenSection(VaccinationSection());
    return registry.ReadInteger(name, fallback);
}

} // namespace

// The vaccination reminder on a real practice database and the reference
// database's schedule: the mandatory and repeat searches, the list, the
// settings it keeps, the letters and the vaccination card.
class VaccinationTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void scheduleComesFromTheReferenceDatabase();
    void childOf100DaysIsListedOnce();
    void vaccinationOnDay95CoversItsDiseases();
    void vaccinationBeforeTheDueDayDoesNotCount();
    void dueWindowEdges_data();
    void dueWindowEdges();
    void measlesAndRubellaAtTwelve_data();
    void measlesAndRubellaAtTwelve();
    void repeatSearch_data();
    void repeatSearch();
    void newSearchFindingNobodyEmptiesTheList();
    void viewMovesThePatientList();
    void closingKeepsOrWritesTheChoices_data();
    void closingKeepsOrWritesTheChoices();
    void closingOnAFullDiskSaysSoAndCloses();
    void reminderDueAfterLogin_data();
    void reminderDueAfterLogin();
    void lettersPrintOnePerPatient();
    void vaccinationCardHeadsEachTypeOnce();
    void vaccinationCardWithoutVaccinationsWarns();

private:
    int child(const QString& first, int ageDays, const QString& sex = "vīr");
    void vaccinate(int pacid, const QDate& date, const QString& type, const QVariant& dose = QVariant());

    std::unique_ptr<RecordPractice> m_practice;
};

void VaccinationTest::init()
{
    m_practice = std::make_unique<RecordPractice>();
    QVERIFY(m_practice->isValid());
}

void VaccinationTest::cleanup()
{
    m_practice.reset();
}

int VaccinationTest::child(const QString& first, int ageDays, const QString& sex)
{
    // The child is born ageDays before VaccinationToday. All children share a surname and personal
    // code, so rows differ only by first name and age.
    return m_practice->addPatient(first, "Ozols", "010101-10001", VaccinationToday.addDays(-ageDays), sex);
}

void VaccinationTest::vaccinate(int pacid, const QDate& date, const QString& type, const QVariant& dose)
{
    // Dates are stored as text in "yyyy-MM-dd 00:00:00" form. When no dose is given, a null
    // QVariant is bound.
    m_practice->exec("INSERT INTO vaccination (Pacid, Dat, Type, Reize) VALUES (?, ?, ?, ?)",
        {pacid, date.toString("yyyy-MM-dd 00:00:00"), type, dose});
}

void VaccinationTest::scheduleComesFromTheReferenceDatabase()
{
    const QList<TScheduleStep> steps = MandatorySchedule(DM1->HdbcDati);
    QCOMPARE(steps.size(), 31);
    QCOMPARE(steps[0].Disease, QString("Tuberkuloze"));
    // Tuberculosis at day 4 is the first step, and step 27 is the one girls-only step, rubella at
    // 4383 days.
    QCOMPARE(steps[0].AgeDays, 4);
    QCOMPARE(steps[27].Disease, QString("Masaliņas"));
    QCOMPARE(steps[27].AgeDays, 4383);
    int girlsOnly = 0;
    for (const TScheduleStep& step : steps)
        girlsOnly += step.GirlsOnly;
    QCOMPARE(girlsOnly, 1);
    QVERIFY(steps[27].GirlsOnly);
    QCOMPARE(steps[30].Disease, QString("Haemophilus influenzae"));
    QCOMPARE(steps[30].AgeDays, 182);
}

void VaccinationTest::childOf100DaysIsListedOnce()
{
    const int pacid = child("Anna", 100, "siev");
    auto dialog = openReminder();
    QCOMPARE(dialog->pcVaccination->currentWidget(), dialog->tsMandatory);
    dialog->btFind->click();
    // A 100-day-old girl is within the window of several steps. The diseases are merged into one
    // cell, with the first capitalised and the rest in lower case.
    QCOMPARE(dialog->GridRows(),
        (QList<QStringList>{{QString::number(pacid), "Anna Ozols", "010101-10001",
            "Difterija, stingumkrampji, garais klepus, poliomielīts, haemophilus influenzae"}}));
    QVERIFY(dialog->btView->isEnabled());
    // Once rows are found, View becomes the default button in place of Find.
    QVERIFY(dialog->btView->isDefault());
    QVERIFY(!dialog->btFind->isDefault());
    QVERIFY(dialog->btPrint->isEnabled());
    QCOMPARE(dialog->asgVac->item(0, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

void VaccinationTest::vaccinationOnDay95CoversItsDiseases()
{
    const int pacid = child("Anna", 100, "siev");
    // Day 95 falls inside the window that opens on day 91, so this counts and removes the DTP
    // diseases from the due list.
    vaccinate(pacid, VaccinationToday.addDays(-100 + 95), "Difterija, stingumkrampji, garais klepus");
    auto dialog = openReminder();
    dialog->btFind->click();
    QCOMPARE(dueColumn(*dialog, 3), QStringList{"Poliomielīts, haemophilus influenzae"});
}

void VaccinationTest::vaccinationBeforeTheDueDayDoesNotCount()
{
    const int pacid = child("Anna", 100, "siev");
    // Day 90 is one day before the due day and leaves DTP due. Polio on day 91, the due day,
    // counts and drops out.
    vaccinate(pacid, VaccinationToday.addDays(-100 + 90), "Difterija, stingumkrampji, garais klepus");
    vaccinate(pacid, VaccinationToday.addDays(-100 + 91), "Poliomielīts");
    auto dialog = openReminder();
    dialog->btFind->click();
    QCOMPARE(dueColumn(*dialog, 3), QStringList{"Difterija, stingumkrampji, garais klepus, haemophilus influenzae"});
}

void VaccinationTest::dueWindowEdges_data()
{
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<bool>("listed");
    // The window runs from day 91 through day 120, 30 days in all. Days 90 and 121 fall just
    // outside it.
    QTest::newRow("a day before the due day") << 90 << false;
    QTest::newRow("on the due day") << 91 << true;
    QTest::newRow("29 days after") << 120 << true;
    QTest::newRow("30 days after") << 121 << false;
}

void VaccinationTest::dueWindowEdges()
{
    QFETCH(int, ageDays);
    QFETCH(bool, listed);
    child("Anna", ageDays, "siev");
    TestSupport::ScriptedMessages messages;
    auto dialog = openReminder();
    dialog->btFind->click();
    QCOMPARE(dialog->asgVac->rowCount(), listed ? 1 : 0);
    // An empty result shows "Nav atrasts neviens pacients" and leaves View disabled.
    QCOMPARE(messages.texts(), listed ? QStringList() : QStringList{"Nav atrasts neviens pacients"});
    QCOMPARE(dialog->btView->isEnabled(), listed);
}

void VaccinationTest::measlesAndRubellaAtTwelve_data()
{
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("due");
    // Day 4383 opens the window and day 4412 (4383 + 29) closes it. Only girls also get the
    // girls-only rubella step.
    QTest::newRow("boy, first day") << 4383 << "vīr"
                                    << "Masalas";
    QTest::newRow("boy, last day") << 4412 << "vīr"
                                   << "Masalas";
    QTest::newRow("girl, first day") << 4383 << "siev"
                                     << "Masalas, masaliņas";
    QTest::newRow("girl, last day") << 4412 << "siev"
                                    << "Masalas, masaliņas";
}

void VaccinationTest::measlesAndRubellaAtTwelve()
{
    QFETCH(int, ageDays);
    QFETCH(QString, sex);
    QFETCH(QString, due);
    child("Līga", ageDays, sex);
    auto dialog = openReminder();
    dialog->btFind->click();
    QCOMPARE(dueColumn(*dialog, 3), QStringList{due});
}

void VaccinationTest::repeatSearch_data()
{
    QTest::addColumn<QString>("dose");
    QTest::addColumn<QStringList>("names");
    // An empty dose or one that is not a number applies no dose filter. "0" and "2" each match a
    // single patient's latest dose.
    QTest::newRow("any dose") << "" << QStringList{"Kalns Ieva", "Liepa Pēteris"};
    QTest::newRow("dose 0") << "0" << QStringList{"Kalns Ieva"};
    QTest::newRow("dose 2") << "2" << QStringList{"Liepa Pēteris"};
    QTest::newRow("not a number") << "otrā" << QStringList{"Kalns Ieva", "Liepa Pēteris"};
}

void VaccinationTest::repeatSearch()
{
    QFETCH(QString, dose);
    QFETCH(QStringList, names);
    const QString tick = "Ērču encefalīts";
    const int ieva = m_practice->addPatient("Ieva", "Kalns");
    const int peteris = m_practice->addPatient("Pēteris", "Liepa");
    const int later = m_practice->addPatient("Rūta", "Vītola");
    const int outside = m_practice->addPatient("Ints", "Zariņš");
    // Ieva's dose 0 falls on the first day of the period and Pēteris' dose 2 on the last, so both
    // edges count.
    vaccinate(ieva, QDate(2021, 3, 1), tick, 0);
    vaccinate(peteris, QDate(2021, 3, 31), tick, 2);
    vaccinate(peteris, QDate(2020, 3, 10), tick, 1);
    // Her latest vaccination of the type lies after the period.
    vaccinate(later, QDate(2021, 3, 10), tick, 0);
    vaccinate(later, QDate(2021, 5, 2), tick, 1);
    // Ints has this type only before the period and another type inside it, so he is never listed.
    vaccinate(outside, QDate(2021, 2, 28), tick, 0);
    vaccinate(outside, QDate(2021, 3, 15), "Vīrushepatīts B", 0);

    auto dialog = openReminder();
    dialog->pcVaccination->setCurrentWidget(dialog->tsRepeat);
    dialog->dtpFrom->setDate(QDate(2021, 3, 1));
    dialog->dtpTill->setDate(QDate(2021, 3, 31));
    dialog->cbTips->setCurrentText(tick);
    dialog->edReize->setText(dose);
    // Captures any "nobody found" box that the search may show.
    TestSupport::ScriptedMessages messages;
    dialog->btFind->click();
    // In this list the name column reads surname first, unlike the mandatory list.
    QCOMPARE(dueColumn(*dialog, 1), names);
    // Every row's due column holds the searched type.
    QCOMPARE(dueColumn(*dialog, 3), QStringList(names.size(), tick));
}

void VaccinationTest::newSearchFindingNobodyEmptiesTheList()
{
    child("Anna", 100, "siev");
    auto dialog = openReminder();
    dialog->btFind->click();
    QCOMPARE(dialog->asgVac->rowCount(), 1);
    // Nobody has a hepatitis B vaccination, so the new search must replace the earlier row with
    // nothing.
    dialog->pcVaccination->setCurrentWidget(dialog->tsRepeat);
    dialog->cbTips->setCurrentText("Vīrushepatīts B");
    TestSupport::ScriptedMessages messages;
    dialog->btFind->click();
    QCOMPARE(messages.texts(), QStringList{"Nav atrasts neviens pacients"});
    QCOMPARE(dialog->asgVac->rowCount(), 0);
    // Nothing left to view: the dialog stays.
    dialog->btView->click();
    QVERIFY(dialog->isVisible());
    // With no row to view, View neither accepts nor closes the dialog.
    QCOMPARE(dialog->result(), 0);
}

void VaccinationTest::viewMovesThePatientList()
{
    const int anna = child("Anna", 100, "siev");
    const int karlis = child("Kārlis", 105);
    // The main patient is shown first, so a change of current patient can be seen.
    m_practice->showPatient(m_practice->Pacid);
    auto dialog = openReminder();
    dialog->btFind->click();
    // Both children are within the window (100 and 105 days) and are listed in this order.
    QCOMPARE(dueColumn(*dialog, 0), (QStringList{QString::number(anna), QString::number(karlis)}));
    // Row 1 is Kārlis. View accepts and moves the patient dataset to his record.
    dialog->asgVac->setCurrentCell(1, 1);
    dialog->btView->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(DM1->setPatient->FieldByName("Pacid")->AsInteger(), karlis);
}

void VaccinationTest::closingKeepsOrWritesTheChoices_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("search");
    QTest::addColumn<int>("nextCheck");
    // Untouched, the stored next check stays at 1 June. Clearing the box writes 0. A search with
    // the box ticked writes VaccinationToday + 15.
    const int kept = DayNumber(QDate(2024, 6, 1));
    const int remind = DayNumber(VaccinationToday) + 15;
    QTest::newRow("neither searched nor touched") << false << false << kept;
    QTest::newRow("box cleared") << true << false << 0;
    QTest::newRow("search with the box ticked") << false << true << remind;
}

void VaccinationTest::closingKeepsOrWritesTheChoices()
{
    QFETCH(bool, tick);
    QFETCH(bool, search);
    QFETCH(int, nextCheck);
    {
        MyRegistry registry;
        registry.OpenSection(VaccinationSection());
        registry.WriteInteger("NextCheck", DayNumber(QDate(2024, 6, 1)));
        // A stored dose of -1 shows as an empty field. Index 11 of VaccineTypes is "Ērču
        // encefalīts".
        registry.WriteInteger("Reize", -1);
        registry.WriteInteger("Tips", 11);
    }
    auto dialog = openReminder();
    QVERIFY(dialog->cbRemember->isChecked());
    QCOMPARE(dialog->edReize->text(), QString());
    QCOMPARE(dialog->cbTips->currentText(), QString("Ērču encefalīts"));
    // From starts at today, because no From value was stored.
    QCOMPARE(dialog->dtpFrom->Date(), VaccinationToday);
    if (tick)
        dialog->cbRemember->click();
    TestSupport::ScriptedMessages messages;
    if (search)
        dialog->btFind->click();
    // These changes come after any search, so the values below are written on close in every case.
    dialog->dtpFrom->setDate(QDate(2023, 1, 2));
    dialog->edReize->setText("3");
    dialog->cbTips->setCurrentIndex(2);
    dialog->close();
    QCOMPARE(storedSetting("NextCheck", -5), nextCheck);
    QCOMPARE(storedSetting("From", -5), DayNumber(QDate(2023, 1, 2)));
    QCOMPARE(storedSetting("Reize", -5), 3);
    QCOMPARE(storedSetting("Tips", -5), 2);
}

// The reminder the doctor switched off cannot be stored: the doctor reads
// why, the window closes, and the settings file stays as it was.
void VaccinationTest::closingOnAFullDiskSaysSoAndCloses()
{
    // A 64 KiB disk is mounted under the practice folder. The test is skipped where none can be
    // made.
    const QString program = QDir(m_practice->programFolder()).filePath("disk");
    const SmallDisk disk(program, 64 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    // Moving the program folder onto the small disk puts the settings file there.
    SetProgramFolder(program);
    {
        MyRegistry registry;
        registry.OpenSection(VaccinationSection());
        registry.WriteInteger("NextCheck", DayNumber(QDate(2024, 6, 1)));
    }
    const QString ini = MyRegistry::ChosenSettingsFile();
    const QByteArray before = TestSupport::fileBytes(ini);
    // The file is captured before the disk is filled. Unticking the box then makes the close try
    // to write NextCheck 0 onto a full disk.
    QVERIFY(disk.Fill());
    auto dialog = openReminder();
    QVERIFY(dialog->cbRemember->isChecked());
    dialog->cbRemember->click();
    {
        TestSupport::ScriptedMessages messages;
        QTest::mouseClick(dialog->btClose, Qt::LeftButton);
        QCOMPARE(messages.texts().size(), 1);
        // Exactly one message appears, and its text ends with the no-space reason.
        QVERIFY2(messages.texts().first().endsWith(": Diskā nav brīvas vietas"), qPrintable(messages.texts().first()));
    }
    QVERIFY(!dialog->isVisible());
    // The settings file keeps its bytes and the old next check.
    QCOMPARE(TestSupport::fileBytes(ini), before);
    QCOMPARE(storedSetting("NextCheck", -5), DayNumber(QDate(2024, 6, 1)));
    // The dialog is destroyed before the practice's own folder is set back.
    dialog.reset();
    SetProgramFolder(m_practice->programFolder());
}

void VaccinationTest::reminderDueAfterLogin_data()
{
    QTest::addColumn<int>("daysAfterTicking");
    QTest::addColumn<bool>("due");
    // The next check falls 15 days after ticking, so the reminder is due from day 16 on. A stored
    // 0 is never due.
    QTest::newRow("same day") << 0 << false;
    QTest::newRow("15 days later") << 15 << false;
    QTest::newRow("16 days later") << 16 << true;
    QTest::newRow("a year later") << 365 << true;
}

void VaccinationTest::reminderDueAfterLogin()
{
    QFETCH(int, daysAfterTicking);
    QFETCH(bool, due);
    const int nextCheck = NextCheckAfterReminder(VaccinationToday);
    QCOMPARE(VaccinationReminderDue(nextCheck, VaccinationToday.addDays(daysAfterTicking)), due);
    QVERIFY(!VaccinationReminderDue(0, VaccinationToday.addDays(daysAfterTicking)));
    {
        MyRegistry registry;
        registry.OpenSection(VaccinationSection());
        registry.WriteInteger("NextCheck", nextCheck);
    }
    // The same answer comes back when the value is read from the settings section.
    QCOMPARE(VaccinationReminderDueNow(VaccinationToday.addDays(daysAfterTicking)), due);
}

void VaccinationTest::lettersPrintOnePerPatient()
{
    child("Anna", 100, "siev");
    // 4390 days lies inside the 4383–4412 measles window. A separate personal code tells Kārlis's
    // letter apart from Anna's.
    const int karlis = child("Kārlis", 4390);
    m_practice->exec("UPDATE patient SET Socsec = '150612-20000' WHERE Pacid = ?", {karlis});
    const QString pdf = m_practice->path("atgadinajumi.pdf");
    // Printing now goes to this PDF file instead of a printer.
    PrintToPdf(pdf);
    auto dialog = openReminder();
    dialog->btFind->click();
    QVERIFY(dialog->btPrintClick());
    const QStringList lines = TestSupport::pdfLines(pdf);
    const QString all = lines.join('\n');
    // One heading per listed patient gives one letter each.
    QCOMPARE(lines.filter("ATGĀDINĀJUMS PAR VAKCINĀCIJU").size(), 2);
    QVERIFY2(all.contains("Anna Ozols"), qPrintable(all));
    QVERIFY(all.contains("Kārlis Ozols"));
    QVERIFY(all.contains("150612-20000"));
    QVERIFY(all.contains("Masalas"));
    QVERIFY(all.contains("poliomielīts"));
    // The doctor and practice names are not set in this test, so they come from the practice that
    // RecordPractice sets up.
    QVERIFY(all.contains("Ilze Kalniņa"));
    QVERIFY(all.contains("Ģimenes ārsta prakse Liepa"));
    QVERIFY(all.contains(VaccinationToday.toString("dd.MM.yyyy")));
}

void VaccinationTest::vaccinationCardHeadsEachTypeOnce()
{
    // The rows go in out of date order so the card's sorting is checked. With birth on 31.01.1999,
    // 20.05.2005 gives age 6, 01.02.2010 gives 11, and 30.01.2000 gives 0, one day before the
    // first birthday.
    const int pacid = m_practice->Pacid; // born 31.01.1999
    m_practice->exec("INSERT INTO vaccination (Pacid, Dat, Type, Info, Surname, Notes) VALUES "
                     "(?, '2010-02-01 00:00:00', 'Ērču encefalīts', '0,5 ml, sērija A12, Baxter', 'Liepiņa', ''),"
                     "(?, '2005-05-20 00:00:00', 'Ērču encefalīts', '0,5 ml, sērija B7', 'Liepiņa', 'bez reakcijas'),"
                     "(?, '2000-01-30 00:00:00', 'Difterija, stingumkrampji', 'DT', 'Bērziņa', '')",
        {pacid, pacid, pacid});
    const QString pdf = m_practice->path("potesanas_pase.pdf");
    PrintToPdf(pdf);
    QVERIFY(PrintVaccinationCard(true, nullptr, DM1->Hdbc1, CurrentPatientOf(*DM1->setPatient)));
    const QStringList lines = TestSupport::pdfLines(pdf);
    const QString all = lines.join('\n');
    QVERIFY2(all.contains("POTĒŠANAS PASE"), qPrintable(all));
    QVERIFY(all.contains("Jānis Bērziņš"));
    QVERIFY(all.contains("310199-12344"));
    QCOMPARE(lines.filter("ĒRČU ENCEFALĪTS").size(), 1);
    QCOMPARE(lines.filter("DIFTERIJA, STINGUMKRAMPJI").size(), 1);
    // Each type heading carries its own age column header, so there are two.
    QCOMPARE(lines.filter("Vecums").size(), 2);
    // Types in Latvian order, dates in order within a type, the age on the day.
    const int dt = int(lines.indexOf(lines.filter("DIFTERIJA").first()));
    const int tick = int(lines.indexOf(lines.filter("ĒRČU").first()));
    // Latvian order puts D before Ē.
    QVERIFY(dt < tick);
    const QString first = lines.filter("20.05.2005").value(0);
    const QString second = lines.filter("01.02.2010").value(0);
    QVERIFY2(first.startsWith("6 20.05.2005 0,5 ml, sērija B7 Liepiņa bez reakcijas"), qPrintable(first));
    QVERIFY2(second.startsWith("11 01.02.2010"), qPrintable(second));
    QVERIFY(lines.indexOf(first) < lines.indexOf(second));
    QVERIFY(lines.filter("30.01.2000").value(0).startsWith("0 30.01.2000 DT"));
}

void VaccinationTest::vaccinationCardWithoutVaccinationsWarns()
{
    const QString pdf = m_practice->path("tuksa.pdf");
    PrintToPdf(pdf);
    TestSupport::ScriptedMessages messages;
    // With no vaccinations, printing returns false, shows a warning and never creates the PDF.
    QVERIFY(!PrintVaccinationCard(true, nullptr, DM1->Hdbc1, CurrentPatientOf(*DM1->setPatient)));
    QCOMPARE(messages.texts(), QStringList{"Pacientam nav nevienas vakcinācijas."});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    QVERIFY(!QFile::exists(pdf));
}

ORDIVALE_TEST(VaccinationTest)
#include "tst_vaccination.moc"
