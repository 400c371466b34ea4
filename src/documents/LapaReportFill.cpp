/*
 * Fills the incapacity sheet form from a TLapaPrint, the patient reader and the current print
 * settings, one label after another. The practice text is flowed into the first practice line, and
 * the remainder goes to the second line, where practiceSecondLine keeps the institution code on
 * the sheet. A blank sheet skips the choice underlines and finishes with PrepareBlankPrint.
 */
#include "documents/LapaReportFill.h"

#include "core/print/FormLayout.h"
#include "core/print/repfunkc.h"
#include "documents/reports/repLapa.h"

namespace LapaFillTexts {

// Date label styles of the sheet (see SetDateLabel).
constexpr int Figures = 0;         // 05.03.2009
constexpr int OrdinalGenitive = 1; // piektā marta
constexpr int OrdinalDativeYear = 4;
constexpr int OrdinalGenitiveYear = 5;
constexpr int MustStartWork = 0;
constexpr int IncapacityContinues = 1;

void setText(QrLabel* label, const QString& text)
{
    if (label)
        label->setCaption(text);
}

// Every box gets the same local copy, in array order, so consecutive boxes take consecutive digits
// of it.
void fillBoxes(std::array<QrLabel*, TqrLapa::CodeBoxes>& boxes, QString text)
{
    for (QrLabel* box : boxes)
        PutNextDigit(text, box);
}

void underline(QrLabel* label, bool on)
{
    if (!label)
        return;
    ReportFont font = label->font();
    font.underline = on;
    label->setFont(font);
}

const char* const CodeWord = "kods ";

// The second line of the practice text: the rest of the text when it fits;
// otherwise as many of its words as fit before the institution code, which
// ends the line, so that the code stays on the sheet.
QString practiceSecondLine(const QString& rest, const QString& code, const QrLabel* line)
{
    // For example, code "123" gives the tail "kods 123". The rest is returned unchanged when it
    // fits, when there is no code, or when it does not end with that tail.
    const QString tail = QString::fromUtf8(CodeWord) + code.trimmed();
    if (!line || line->fits(rest) || code.trimmed().isEmpty() || !rest.endsWith(tail))
        return rest;
    // For example, "Lielā iela 1, kods 123" tries "Lielā iela 1, kods 123", then "Lielā iela, kods
    // 123", then "Lielā, kods 123". If no words are left, only the tail is returned.
    QStringList words = rest.left(rest.size() - tail.size()).split(u' ', Qt::SkipEmptyParts);
    while (!words.isEmpty()) {
        QString kept = words.join(u' ');
        if (kept.endsWith(u','))
            kept.chop(1);
        const QString candidate = kept + QStringLiteral(", ") + tail;
        if (line->fits(candidate))
            return candidate;
        words.removeLast();
    }
    return tail;
}

} // namespace LapaFillTexts

// Empty parts are left out. For example, name "A", an empty address and code "7" give "A, kods 7",
// and three empty parts give an empty string.
QString LapaPracticeText(const QString& name, const QString& address, const QString& code)
{
    QStringList parts;
    if (!name.trimmed().isEmpty())
        parts.append(name.trimmed());
    if (!address.trimmed().isEmpty())
        parts.append(address.trimmed());
    QString text = parts.join(QStringLiteral(", "));
    if (!code.trimmed().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("kods ") + code.trimmed();
    return text;
}

void FillLapaReport(TqrLapa& form, const PatientFieldReader& patient, TLapaPrint sheet)
{
    using namespace LapaFillTexts;
    const PrintSettings doctor = CurrentPrintSettings();

    if (!sheet.Blank) {
        underline(form.qrlPirmreizeja, !sheet.Continuation);
        underline(form.qrlTurpinajums, sheet.Continuation);
    }
    setText(form.qrlLapasNr, sheet.Continuation ? sheet.TurpType + u' ' + sheet.TurpNr : QString());
    setText(form.qrlRegNr, sheet.RegNr);
    setText(form.qrlDoctor, doctor.doctorFirst + u' ' + doctor.doctorLast);
    setText(form.qrlDocRegNr, doctor.practiceRegNr);
    QString practice = LapaPracticeText(doctor.practiceName, doctor.practiceAddress, doctor.practiceCode);
    FlowTextToLabel(practice, form.qrlPractice1);
    setText(form.qrlPractice2, practiceSecondLine(practice.trimmed(), doctor.practiceCode, form.qrlPractice2));
    SetDateLabel(sheet.Issued, sheet.Issued.isValid(), form.qrlIzsniegta, Figures);

    setText(form.qrlPatient, PatientFullName(patient));
    // Only "siev" (in any case, with surrounding blanks ignored) counts as female; any other
    // value, including an empty one, ticks male.
    const bool female = PatientFieldText(patient, "Sex").trimmed().toLower() == QLatin1String("siev");
    SetCheckMark(!female, form.qrlMale);
    SetCheckMark(female, form.qrlFemale);
    fillBoxes(form.qrlSocsec, PatientFieldText(patient, "Socsec"));
    setText(form.qrlWorkplace, PatientFieldText(patient, "Emp"));
    setText(form.qrlAddress, PatientAddressLine(patient));
    // Only the box at index sheet.Cause is ticked. A Cause outside 0 to CauseCount - 1 leaves
    // every box unticked.
    for (int i = 0; i < TqrLapa::CauseCount; ++i)
        SetCheckMark(i == sheet.Cause, form.qrlCause[size_t(i)]);
    if (sheet.Type == TLapaType::B) {
        setText(form.qrlChild, sheet.ChildName);
        fillBoxes(form.qrlChildSocsec, sheet.ChildSocsec);
    }

    SetDateLabel(sheet.From, sheet.HasFrom, form.qrlFrom, Figures);
    SetDateLabel(sheet.Until, sheet.HasUntil, form.qrlUntil, OrdinalDativeYear);
    // The day after the last day feeds two labels, and sheet.Future decides which one is shown.
    // For example, with 5 March as the last day, 6 March prints either as the day work starts or
    // as the day the incapacity continues from.
    const QDate dayAfter = sheet.Until.addDays(1);
    SetDateLabel(dayAfter, sheet.HasUntil && sheet.Future == MustStartWork, form.qrlWorkStart, OrdinalGenitive);
    SetDateLabel(dayAfter, sheet.HasUntil && sheet.Future == IncapacityContinues, form.qrlContinues,
        OrdinalGenitiveYear);
    SetDateLabel(sheet.FirstDay, sheet.HasFirstDay, form.qrlFirstDay, Figures);
    setText(form.qrlDocSign, doctor.doctorSpecName + u' ' + doctor.doctorFirst + u' ' + doctor.doctorLast);
    // Both notes lines flow from the same string, so the second line receives whatever the first
    // did not take.
    FlowTextToLabel(sheet.Notes, form.qrlNotes1);
    FlowTextToLabel(sheet.Notes, form.qrlNotes2);

    if (sheet.Blank)
        PrepareBlankPrint(form);
}
