/*
 * Renders three clinical printouts with long Latvian values at each of three print font sizes and
 * asserts that LayoutCheck finds no layout faults. init fills the practice header settings and the
 * patient's name and address with long text and shows the patient. Each data row sets
 * fontSizeIndex and then calls one builder. The builder fills its form and returns the rendered
 * PageModel.
 */
#include "clinical/laboratory/repLab.h"
#include "clinical/vaccinations/repVacReminder.h"
#include "clinical/vaccinations/repVaccination.h"
#include "core/data/datamod.h"
#include "platform/report/LayoutCheck.h"
#include "support/RecordPractice.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

// The printed forms of the clinical dialogs laid out with long, realistic
// values at every print font size: nothing drawn outside its place or the
// paper, nothing drawn over another text.
class ClinicalFormsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formsStayInTheirPlaces_data();
    void formsStayInTheirPlaces();

private:
    PageModel labSheet();
    PageModel reminderLetters();
    PageModel vaccinationCard();

    std::unique_ptr<RecordPractice> m_practice;
};

void ClinicalFormsTest::init()
{
    m_practice = std::make_unique<RecordPractice>();
    QVERIFY(m_practice->isValid());
    // These header values are deliberately long so that header fields are pushed to their limits.
    m_practice->Settings.practiceName = "SIA \"Ģimenes ārstu prakse Daugavmala\"";
    m_practice->Settings.practiceAddress = "Krasta iela 112-4, Daugavpils, LV-5401";
    m_practice->Settings.practicePhone = "65421234";
    m_practice->exec("UPDATE patient SET First = 'Aleksandra Marija', Last = 'Vanaga-Ziemeļniece', "
                     "Address = 'Brīvības gatve 214-118', City = 'Rīga', Zip = 'LV-1039' WHERE Pacid = ?",
        {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
}

void ClinicalFormsTest::cleanup()
{
    m_practice.reset();
}

PageModel ClinicalFormsTest::labSheet()
{
    TqrLab form;
    // As in the other two builders, this is called before anything is filled in.
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    TLabPrintTexts texts;
    // Only samples 0 and 2 are marked, which leaves a gap between filled entries.
    texts.Samples[0] = {true, QDate(2024, 11, 28), "11"};
    texts.Samples[2] = {true, QDate(2024, 11, 30), "8"};
    texts.Payer = "Valsts obligātās veselības apdrošināšanas ietvaros, nosūtījums Nr. 12";
    texts.Diagnosis
        = "Insulīnneatkarīgs cukura diabēts bez komplikācijām (E11.9); esenciāla (primāra) hipertensija (I10)";
    // Thirty identical long rows fill the results table.
    for (int i = 0; i < 30; ++i)
        texts.Rows.append({"Antivielas pret ciklisko citrulinēto peptīdu (anti-CCP)", "3694", "S vai Za", "8,40"});
    texts.Today = QDate(2024, 11, 28);
    FillLabReport(form, CurrentPatientOf(*DM1->setPatient), texts);
    return form.render();
}

PageModel ClinicalFormsTest::reminderLetters()
{
    TqrVacReminder form;
    ApplyPrintFontSize(&form);
    FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    FillVacReminderClosing(form, QDate(2024, 6, 15));
    // One letter has a long name and a long list of due diseases, and the other has short values.
    form.qrsbMain->items = {VacReminderItem({"12345", "Aleksandra Marija Vanaga-Ziemeļniece", "150612-20000",
                                "Difterija, stingumkrampji, garais klepus, poliomielīts, haemophilus influenzae"}),
        VacReminderItem({"7", "Jānis Ozols", "010101-10001", "Masalas"})};
    return form.render();
}

PageModel ClinicalFormsTest::vaccinationCard()
{
    // Forty rows alternate two long types. The year is 2000 + i % 20, so each year from 2000 to
    // 2019 appears twice.
    for (int i = 0; i < 40; ++i) {
        m_practice->exec("INSERT INTO vaccination (Pacid, Dat, Type, Info, Surname, Notes) VALUES (?, ?, ?, ?, ?, ?)",
            {m_practice->Pacid, QDate(2000 + i % 20, 3, 1).toString("yyyy-MM-dd 00:00:00"),
                i % 2 ? "Difterija, stingumkrampji, garais klepus" : "Masalas, masaliņas, epidēmiskais parotīts",
                "0,5 ml i/m, sērija AB1234-56, Sanofi Pasteur", "Bērziņa-Liepiņa",
                "Vietēja reakcija, apsārtums līdz 3 cm, izzuda pēc divām dienām"});
    }
    TqrVaccination form(DM1->Hdbc1, CurrentPatientOf(*DM1->setPatient));
    ApplyPrintFontSize(&form);
    // Forty band entries, matching the forty rows inserted above.
    form.qrsb1->items = QStringList(40, "1");
    return form.render();
}

void ClinicalFormsTest::formsStayInTheirPlaces_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("fontSize");
    // Three forms times three sizes gives nine rows, named like "lab, size 0".
    for (const char* form : {"lab", "reminder", "card"}) {
        for (int size = 0; size < 3; ++size)
            QTest::newRow(qPrintable(QString("%1, size %2").arg(form).arg(size))) << QString(form) << size;
    }
}

void ClinicalFormsTest::formsStayInTheirPlaces()
{
    QFETCH(QString, form);
    QFETCH(int, fontSize);
    // Set before the builder runs, so the form is built at this size.
    m_practice->Settings.fontSizeIndex = fontSize;
    // Any form name other than "lab" or "reminder" builds the vaccination card.
    const PageModel model = form == "lab" ? labSheet() : form == "reminder" ? reminderLetters() : vaccinationCard();
    QVERIFY(!model.pages.isEmpty());
    const QStringList faults = LayoutCheck::allFaults(model);
    // On failure, the message lists each fault on its own line.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

ORDIVALE_TEST(ClinicalFormsTest)
#include "tst_clinicalforms.moc"
