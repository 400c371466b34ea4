#include "core/data/datamod.h"
#include "documents/dialogMedIzzina.h"
#include "documents/dialogNosuut.h"
#include "documents/dialogSlimIzzina.h"
#include "documents/dialogUztriepe.h"
#include "platform/report/LayoutCheck.h"
#include "platform/report/ReportOutput.h"
#include "support/DocumentPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QPushButton>
#include <QTest>
#include <functional>

namespace DoctorSpeciality {

// The speciality the classifier gives a family doctor, the one most forms
// carry.
const QString FamilyDoctor = QStringLiteral("Ģimenes (vispārējās prakses) ārsts");

// A document dialog that prints the doctor's speciality: its print and
// preview buttons, the dialog kept alive while they are pressed.
struct SpecialityForm {
    const char* Name;
    std::function<void(DocumentPractice&, const std::function<void(QPushButton* print, QPushButton* preview)>&)> Open;
};

template <class Dialog>
void openNew(TOEDataSet* dataSet, DocumentPractice& practice,
    const std::function<void(QPushButton*, QPushButton*)>& press)
{
    practice.startNew(dataSet);
    Dialog dialog(*DM1, true);
    press(dialog.btPrint, dialog.btPreview);
}

const SpecialityForm Forms[] = {
    {"referral 028/u",
        [](DocumentPractice& p, const auto& press) { openNew<TfmNosuut>(DM1->setNosutijums, p, press); }},
    {"medical certificate 086/u-99",
        [](DocumentPractice& p, const auto& press) { openNew<TfmDlgMedIzzina>(DM1->setMedIzzina, p, press); }},
    {"sick certificate 095/u",
        [](DocumentPractice& p, const auto& press) { openNew<TfmDlgSlimIzzina>(DM1->setIzzina, p, press); }},
    {"smear referral 218/u",
        [](DocumentPractice& p, const auto& press) { openNew<TfmDlgUztriepe>(DM1->setUztriepe, p, press); }},
};

} // namespace DoctorSpeciality

// The doctor's speciality as the forms print it beside the signature: the
// family doctor's whole speciality at the smallest and the largest print
// size, on a line of its own in the PDF and clear of the signature line and
// the doctor's name.
class DoctorSpecialityTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void familyDoctorsSpecialityPrintsWhole_data();
    void familyDoctorsSpecialityPrintsWhole();

private:
    std::unique_ptr<DocumentPractice> m_practice;
};

void DoctorSpecialityTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    m_practice->Settings.doctorSpecName = DoctorSpeciality::FamilyDoctor;
}

void DoctorSpecialityTest::cleanup()
{
    m_practice.reset();
}

void DoctorSpecialityTest::familyDoctorsSpecialityPrintsWhole_data()
{
    using namespace DoctorSpeciality;
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("fontSizeIndex");
    for (int f = 0; f < int(std::size(Forms)); ++f)
        for (const auto& [size, name] : {std::pair{0, "Mazs"}, std::pair{2, "Liels"}})
            QTest::addRow("%s, %s", Forms[f].Name, name) << f << size;
}

void DoctorSpecialityTest::familyDoctorsSpecialityPrintsWhole()
{
    using namespace DoctorSpeciality;
    QFETCH(int, form);
    QFETCH(int, fontSizeIndex);
    m_practice->Settings.fontSizeIndex = fontSizeIndex;
    const QString pdf = m_practice->path(QStringLiteral("speciality.pdf"));
    PageModel previewed;
    Forms[form].Open(*m_practice, [&](QPushButton* print, QPushButton* preview) {
        DocumentPractice::printToPdf(pdf);
        print->click();
        ReportOutput::setPreviewStep([&](const PageModel& model, QWidget*) { previewed = model; });
        preview->click();
    });
    DocumentPractice::keepForLooking(pdf, QStringLiteral("speciality-%1-%2").arg(form).arg(fontSizeIndex));

    const QStringList lines = TestSupport::pdfLines(pdf);
    bool whole = false;
    for (const QString& line : lines)
        whole = whole || line.contains(FamilyDoctor);
    QVERIFY2(whole, qPrintable(lines.join(u'\n')));
    QVERIFY(!previewed.isEmpty());
    const QStringList faults = LayoutCheck::cutTexts(previewed) + LayoutCheck::overlapFaults(previewed)
        + LayoutCheck::outsideFaults(previewed);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

ORDIVALE_TEST(DoctorSpecialityTest)
#include "tst_doctorspeciality.moc"
