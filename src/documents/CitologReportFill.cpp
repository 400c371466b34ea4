/*
 * Fills both halves of the cytology referral report, the referral itself and the laboratory's
 * result sheet, from the patient record and a TCitologTexts. fillPatient writes the name, code,
 * age and date lines that both halves share; the rest comes from the texts. Long texts are spread
 * over label rows by FlowTextToLabel, with a trimmed copy placed in the matching "More" label. A
 * blank referral number prints as an underscore placeholder on the referral and as nothing on the
 * result sheet.
 */
#include "documents/dialogCitolog.h"

#include "core/data/PatientAge.h"
#include "core/print/DateWords.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repCitolog.h"
#include "platform/text/Utf8Text.h"

namespace CitologFillTexts {

const char* const TitleStart = "NOSŪTĪJUMS UZ CITOLOĢISKO IZMEKLĒŠANU Nr. ";
const char* const NoNumber = "______";
const char* const PreviousStart = "Iepriekšējo citoloģisko un histoloģisko izmeklēšanu Nr. ";
const char* const PreviousNoNumber = "________";
const char* const PreviousEnd = ", datums un rezultāti";
const char* const Days = " dienas";
const char* const Years = " gadiem";
const char* const Changes = "izmaiņas ir";
const char* const NoChanges = "izmaiņas nav";
const char* const FiguresPattern = "dd'.'mm'.'yyyy";
const char* const WordsPattern = "yyyy'. g. 'dd'. 'mmmm";
const char* const PreviousDatePattern = "yyyy'. g. 'dd'. 'mmmm'. '";

// Missing labels are skipped, so a form without one of the labels still fills.
void setText(QrLabel* label, const QString& value)
{
    if (label)
        label->setCaption(value);
}

// Each caption followed by ", ", as one running text.
QString runningList(const QStringList& captions)
{
    // Every caption, including the last, is followed by ", ": {"a", "b"} gives "a, b, ".
    QString list;
    for (const QString& caption : captions)
        list += caption + QStringLiteral(", ");
    return list;
}

// The patient's lines, alike on both halves.
void fillPatient(const PatientFieldReader& patient, QrLabel* name, QrLabel* age, QrLabel* socsec, QrLabel* date,
    const TCitologTexts& texts)
{
    FillPatientNameAndCode(patient, name, socsec);
    // The age is taken as of texts.PrintedOn, not as of today.
    setText(age, PatientAgeText(PatientBirthDate(patient), texts.PrintedOn));
    setText(date, FormatDateLv(texts.Date, QLatin1String(FiguresPattern)));
}

} // namespace CitologFillTexts

void FillCitologReport(TqrCitolog& form, const PatientFieldReader& patient, TCitologTexts texts)
{
    using namespace CitologFillTexts;
    // A number of only spaces counts as missing.
    const bool numbered = !texts.Number.trimmed().isEmpty();

    // the referral
    fillPatient(patient, form.qrlName, form.qrlAge, form.qrlSocsec, form.qrlDate, texts);
    setText(form.qrlAddress, PatientAddressLine(patient));
    setText(form.qrlTitle, lv(TitleStart) + (numbered ? texts.Number : lv(NoNumber)));
    setText(form.qrlReferral, texts.Referral);
    setText(form.qrlPreparation, texts.Preparation);
    QString materials = runningList(texts.Materials);
    FlowTextToLabel(materials, form.qrlMaterial);
    // trimmed() removes only whitespace, so the last item's comma stays: "a, b, " becomes "a, b,".
    setText(form.qrlMaterialMore, materials.trimmed());
    QStringList riskLines;
    for (const QString& group : std::as_const(texts.RiskGroups))
        riskLines.append(group + QLatin1Char(','));
    setText(form.qrlRiskGroups, riskLines.join(QLatin1Char('\n')));
    for (QrLabel* line : form.qrlAnamnesis)
        FlowTextToLabel(texts.Anamnesis, line);
    setText(form.qrmAnamnesisMore, texts.Anamnesis.trimmed());
    for (QrLabel* line : form.qrlDiagnosis)
        FlowTextToLabel(texts.Diagnosis, line);
    setText(form.qrmDiagnosisMore, texts.Diagnosis.trimmed());
    setText(form.qrlLastMen,
        texts.HasLastMenstruation ? FormatDateLv(texts.LastMenstruation, QLatin1String(WordsPattern)) : QString());
    // The unit is always appended: "28" gives "28 dienas", and an empty cycle prints just the
    // unit.
    setText(form.qrlCycle, texts.Cycle + lv(Days));
    setText(form.qrlCycleDisorders, texts.CycleDisorders);
    setText(form.qrlMenopause, texts.Menopause + lv(Years));
    setText(form.qrlLeftBreast, lv(texts.LeftBreast ? Changes : NoChanges));
    setText(form.qrlRightBreast, lv(texts.RightBreast ? Changes : NoChanges));
    const bool previousNumbered = !texts.LastNumber.trimmed().isEmpty();
    setText(form.qrlPrevious,
        lv(PreviousStart) + (previousNumbered ? texts.LastNumber : lv(PreviousNoNumber)) + lv(PreviousEnd));
    const QString previousDate
        = texts.HasLastDate ? FormatDateLv(texts.LastDate, QLatin1String(PreviousDatePattern)) : QString();
    setText(form.qrlPreviousResult, previousDate + texts.LastResult);
    setText(form.qrlAuthor, texts.Author);

    // the laboratory's result sheet
    FillPracticeHeader(form.qrlPracticeName2, form.qrmPracticeAddress2);
    fillPatient(patient, form.qrlName2, form.qrlAge2, form.qrlSocsec2, form.qrlDate2, texts);
    // The result sheet shows a blank where the referral shows its placeholder.
    setText(form.qrlNumber2, numbered ? texts.Number : QString());
    setText(form.qrlAddress2, PatientAddressLine(patient));
    FillPatientNameAndCode(patient, form.qrlNextName, form.qrlNextSocsec);
}
