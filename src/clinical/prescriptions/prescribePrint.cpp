#include "clinical/prescriptions/prescribePrint.h"

#include "core/print/DateWords.h"
#include "core/print/repBlanka.h"
#include "core/print/repfunkc.h"

namespace PrescriptionLayout {

// The prescription area: the paper less 160 mm of height and 110 mm of
// width, moved by the options' offsets.
constexpr int HeightTaken = 160;
constexpr int WidthTaken = 110;
constexpr int BandHeightPixels = 524;
// Room left before the prescription text for the blank's own "Rp.".
const QString PrescribeIndent(8, u' ');
const QString DateBoxesPattern = QStringLiteral("ddmmyyyy");
const QString DayMonthPattern = QStringLiteral("dd'. 'mmmm");

// Boxes filled one digit each, in the order of their numbers.
struct DigitBoxes {
    const char* Prefix;
    int Count;
    QString PrescriptionValues::*Source;
};
const DigitBoxes DigitFields[] = {
    {"PatientPCode", 11, &PrescriptionValues::PatientCode},
    {"DocPCode", 11, &PrescriptionValues::DoctorCode},
    {"DocDipCode", 6, &PrescriptionValues::DoctorDiplomaCode},
};

// Boxes that take the character at their place in a date "ddmmyyyy".
const char* const TodayBoxes[] = {"Day1", "Day2", "Month1", "Month2", "Year1", "Year2", "Year3", "Year4"};
const char* const ValidBoxes[]
    = {"UseDay1", "UseDay2", "UseMonth1", "UseMonth2", "UseYear1", "UseYear2", "UseYear3", "UseYear4"};

} // namespace PrescriptionLayout

namespace {

struct PrescriptionText {
    const char* Section;
    bool Flowed; // as many whole words as fit the field
    QString Text;
};

QList<PrescriptionText> prescriptionTexts(const PrescriptionValues& v)
{
    using namespace PrescriptionLayout;
    const QString doctor = v.DoctorFirst + u' ' + v.DoctorLast;
    return {
        {"DocPrName", false, v.PracticeName + QStringLiteral("\r\nKods ") + v.InstitutionCode},
        {"DocAddress", false, v.PracticeAddress + QStringLiteral("\r\nTālr. ") + v.PracticePhone},
        {"PatientName", false, v.PatientFirst + u' ' + v.PatientLast},
        {"PatientAddress", true, v.PatientAddress},
        {"DocName", true, doctor},
        {"DocSpec+Name", false, v.DoctorSpecialty + u' ' + doctor},
        {"DocName+Spec", false, doctor + u' ' + v.DoctorSpecialty},
        {"DocName+PCode", true, doctor + QStringLiteral(", 1-") + v.DoctorCode},
        {"DocPCode", true, QStringLiteral("1-") + v.DoctorCode},
        {"Day+Month", false, FormatDateLv(v.Today, DayMonthPattern)},
        {"Prescribe", false, PrescribeIndent + v.Prescription},
        {"DgCode", false, v.DiagnosisCode},
        {"Discount", false, v.Discount},
    };
}

void fillDateBoxes(const char* const (&boxes)[8], const QDate& date, const LayoutIni& blank, QrBand* band)
{
    const QString text = FormatDateLv(date, PrescriptionLayout::DateBoxesPattern);
    for (int i = 0; i < 8; ++i) {
        if (QrLabel* label = CreateLabelFromIni(QLatin1String(boxes[i]), blank, band))
            label->setCaption(text.mid(i, 1));
    }
}

} // namespace

void FillPrescription(TqrBlanka& form, const LayoutIni& blank, const PrescriptionPlacement& placement,
    const PrescriptionValues& values)
{
    using namespace PrescriptionLayout;
    form.margins.top = placement.Top;
    form.margins.bottom = HeightTaken - placement.Top;
    form.margins.left = placement.Left;
    form.margins.right = WidthTaken - placement.Left;
    // The band fills the area; never taller, or its foot would go on to a
    // second sheet.
    const double area = form.pageSizeMm().height() - HeightTaken;
    form.bndMain->height = std::min(screenPixelsToMm(BandHeightPixels), area);
    QrBand* band = form.bndMain;

    for (const PrescriptionText& field : prescriptionTexts(values)) {
        QrLabel* label = CreateLabelFromIni(QLatin1String(field.Section), blank, band);
        if (!label)
            continue;
        QString text = field.Text;
        if (field.Flowed)
            FlowTextToLabel(text, label);
        else
            label->setCaption(text);
    }
    for (const DigitBoxes& boxes : DigitFields) {
        // A box the blank does not have takes no digit.
        QString digits = values.*boxes.Source;
        for (int n = 1; n <= boxes.Count; ++n)
            PutNextDigit(digits, CreateLabelFromIni(QLatin1String(boxes.Prefix) + QString::number(n), blank, band));
    }
    fillDateBoxes(TodayBoxes, values.Today, blank, band);
    fillDateBoxes(ValidBoxes, values.ValidUntil, blank, band);
}

QString CheckupWithPrescription(const QString& checkup, const QString& prescription, int addMode)
{
    if (addMode != 1 && addMode != 2)
        return checkup;
    // A check-up of blanks alone gives way to the prescription.
    QString text = checkup.trimmed().isEmpty() ? QString() : checkup + u'\n';
    const QString added = addMode == 1 ? prescription.section(u'\n', 0, 0).remove(u'\r') : prescription;
    return text + QStringLiteral("Rp.: ") + added;
}
