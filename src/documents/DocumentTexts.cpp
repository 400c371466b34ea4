/*
 * Fills the parts that several printed certificate forms share: the practice header, the doctor's
 * block, and the patient's name, code and birth date. Each call reads the current print settings
 * or the patient reader at the time it is made. FlowTextToLabel is always given a local copy, so
 * the caller's or the settings' strings are never the ones it changes.
 */
#include "documents/DocumentTexts.h"

#include "core/print/DateWords.h"
#include "core/print/repfunkc.h"
#include "platform/report/QrBand.h"
#include "platform/report/TextMeasure.h"

QString CertificateHeaderText(const PrintSettings& settings)
{
    return settings.practiceAddress + QStringLiteral("\nTālr. ") + settings.practicePhone + QLatin1Char('\n')
        + settings.practiceRegNr + QStringLiteral(", kods ") + settings.practiceCode;
}

void FillCertificateHeader(QrLabel* name, QrMemo* address)
{
    const PrintSettings settings = CurrentPrintSettings();
    QString practice = settings.practiceName;
    FlowTextToLabel(practice, name);
    if (address)
        address->setLines(CertificateHeaderText(settings));
}

QDate PatientBirthDate(const PatientFieldReader& patient)
{
    // A null value means there is no birth date. Otherwise, a value that does not convert straight
    // to a valid date is read through its date-time.
    const QVariant value = patient(QStringLiteral("Dat"));
    if (value.isNull())
        return {};
    const QDate birth = value.toDate();
    return birth.isValid() ? birth : value.toDateTime().date();
}

QString PatientBirthDateText(const PatientFieldReader& patient)
{
    return FormatDateLv(PatientBirthDate(patient), QStringLiteral("dd.mm.yyyy"));
}

QString CertificateIssueDateText(const QDate& printedOn)
{
    return FormatDateLv(printedOn, QStringLiteral("yyyy'. g. 'd'. 'mmmmm"));
}

void FillDoctorBlock(QrLabel* speciality, QrLabel* name, QrLabel* socsec)
{
    const PrintSettings doctor = CurrentPrintSettings();
    if (speciality) {
        QString text = doctor.doctorSpecName;
        FlowTextToLabel(text, speciality);
        // Trimming removes any blank left at the end of the flowed text, so the right-aligned
        // caption ends flush.
        speciality->setCaption(speciality->caption().trimmed());
    }
    if (name)
        name->setCaption(doctor.doctorFirst + QLatin1Char(' ') + doctor.doctorLast);
    if (socsec)
        socsec->setCaption(QStringLiteral("1-") + doctor.doctorSocsec);
}

void FillPatientNameAndCode(const PatientFieldReader& patient, QrLabel* name, QrLabel* socsec)
{
    if (name)
        name->setCaption(PatientFullName(patient));
    if (socsec)
        socsec->setCaption(PatientFieldText(patient, "Socsec"));
}

void ContinueBelow(const QString& rest, QrLabel* lastLine, QrMemo* more)
{
    SetMemoText(rest, more);
    // If either label is missing or the memo received no lines, the band keeps its height.
    if (!lastLine || !more || more->lines().isEmpty())
        return;
    // The memo's band starts where the line after the last one beside the
    // caption would stand.
    lastLine->band()->height = lastLine->top() + TextMeasure::lineHeightMm(lastLine->font()) - more->top();
}
