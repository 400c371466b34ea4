/*
 * Edits, stores and prints a request for a certificate from a state register, and separately
 * prints a consent form for the patient. The register and the requester are fixed choice lists
 * whose positions are stored in Tips and Doctips. The ground is free text with suggestions from
 * earlier rows. A stored position the list does not offer is kept in a member and written back
 * unchanged when nothing is chosen. PrintFrom sends btAgree to the consent form and every other
 * print to the request, which FillNarkoPsihoReport fills.
 */
#include "documents/dialogNarkoPsiho.h"

#include "core/common/FunkcLists.h"
#include "core/print/DateWords.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repNarkoPsiho.h"
#include "documents/reports/repNarkoPsihoConsent.h"
#include "platform/text/Utf8Text.h"

#include <QComboBox>
#include <QPushButton>

namespace NarkoPsihoTexts {

const char* const Register = "No";
const char* const Ground = "Pieprasījuma pamatojums";
const char* const Requester = "Izziņas pieprasītājs";
const char* const Agree = "Piekrišanas veidlapa";
const char* const ConsentStart = "Es, ";
const char* const ConsentCode = ", personas kods ";
const char* const ConsentAgree = ", piekrītu uzziņas veikšanai par veselības stāvokli un manu personas datu pārbaudei ";
const char* const NarcologyRegister = "Narkoloģisko slimnieku un atkarību izraisošo vielu lietotāju valsts reģistrā";
const char* const PsychiatryRegister = "Psihisko traucējumu un psihisko slimību valsts reģistrā";
const char* const ConsentGround = " sakarā ar veicamo ";
const char* const ConsentEnd = " veselības pārbaudi.";
const char* const WordsPattern = "yyyy'. g. 'dd'. 'mmmm";
// The count handed to FillFrequentValues for the ground's suggestions.
constexpr int GroundSuggestions = 15;
// Sex codes printed on the request: Woman when the patient's Sex text is "siev", Man for every
// other value, blank included.
constexpr int Woman = 2;
constexpr int Man = 1;

// The position chosen, or the stored one when nothing is.
QVariant chosenOrStored(const QComboBox* combo, int stored)
{
    // For example, a stored 5 with two registers shows no choice, and if the user chooses nothing,
    // 5 is written back; a stored null, held as -1, stays null.
    if (combo->currentIndex() >= 0)
        return combo->currentIndex();
    return stored >= 0 ? QVariant(stored) : QVariant();
}

} // namespace NarkoPsihoTexts

const QStringList& NarkoPsihoRegisters()
{
    static const QStringList registers{
        QStringLiteral("Narkoloģisko slimnieku un atkarību izraisošo vielu lietotāju valsts reģistra"),
        QStringLiteral("Psihisko traucējumu un psihisko slimību valsts reģistra "),
    };
    return registers;
}

const QStringList& NarkoPsihoRequesters()
{
    static const QStringList requesters{QStringLiteral("Ģimenes ārsts (PVA ārsts)"), QStringLiteral("Ārstu komisija"),
        QStringLiteral("Specializēta medicīniskā komisija")};
    return requesters;
}

const TDocumentDescriptor TfmDlgNarkoPsiho::Document = {
    "fmDlgNarkoPsiho",
    "Pieprasījums",
    TRecordDialog::NarkoPsiho,
    "narkopsiho",
    nullptr,
    "Dat",
    false,
    "Atcelt",
    nullptr,
};

TfmDlgNarkoPsiho::TfmDlgNarkoPsiho(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    using namespace NarkoPsihoTexts;
    cbTips = AddChoiceList("cbTips", lv(Register), NarkoPsihoRegisters());
    cbPamatojums = AddSuggestionCombo("cbPamatojums", lv(Ground));
    cbDocTips = AddChoiceList("cbDocTips", lv(Requester), NarkoPsihoRequesters());
    btAgree = AddPrintButton("btAgree", Agree);

    FillFrequentValues(cbPamatojums, QStringLiteral("narkopsiho"), QStringLiteral("Pamatojums"), GroundSuggestions, 0,
        Connection());
    // Both lists start at their first item; a stored row overrides that below.
    cbTips->setCurrentIndex(0);
    cbDocTips->setCurrentIndex(0);
    if (isNew)
        return;
    const TOEDataSet* row = DataSet();
    auto position = [row](const char* column) {
        const TField* field = row->FieldByName(QLatin1String(column));
        // A null column becomes -1, meaning no stored position.
        return field->IsNull() ? -1 : field->AsInteger();
    };
    m_storedTips = position("Tips");
    m_storedDocTips = position("Doctips");
    // A position past the end of the list shows no selection, but it stays in the member for
    // WriteFields.
    cbTips->setCurrentIndex(m_storedTips < cbTips->count() ? m_storedTips : -1);
    cbDocTips->setCurrentIndex(m_storedDocTips < cbDocTips->count() ? m_storedDocTips : -1);
    cbPamatojums->setEditText(row->FieldByName(QStringLiteral("Pamatojums"))->AsString());
}

void TfmDlgNarkoPsiho::WriteFields(TOEDataSet* dataSet)
{
    using namespace NarkoPsihoTexts;
    dataSet->FieldByName(QStringLiteral("Tips"))->SetValue(chosenOrStored(cbTips, m_storedTips));
    dataSet->FieldByName(QStringLiteral("Doctips"))->SetValue(chosenOrStored(cbDocTips, m_storedDocTips));
    dataSet->FieldByName(QStringLiteral("Pamatojums"))->SetValue(cbPamatojums->currentText());
}

TNarkoPsihoTexts TfmDlgNarkoPsiho::Texts() const
{
    // Positions are -1 when nothing is chosen, and the date comes from DocumentDate.
    return {cbTips->currentIndex(), cbDocTips->currentIndex(), cbPamatojums->currentText(), DocumentDate()};
}

bool TfmDlgNarkoPsiho::PrintFrom(QObject* sender)
{
    // btAgree prints the consent form; every other sender takes the base class's path.
    return sender == btAgree ? btAgreeClick() : TDocumentDialog::PrintFrom(sender);
}

bool TfmDlgNarkoPsiho::PrintDocument(bool print)
{
    const TNarkoPsihoTexts texts = Texts();
    return DocumentPrintFlow<TqrNarkoPsiho>(print, this,
        [&](TqrNarkoPsiho& form) { FillNarkoPsihoReport(form, Patient(), texts); });
}

bool TfmDlgNarkoPsiho::btAgreeClick()
{
    // The consent form is always printed directly, never previewed, and is dated today.
    const int registerPosition = cbTips->currentIndex();
    const QString ground = cbPamatojums->currentText();
    return DocumentPrintFlow<TqrNarkoPsihoConsent>(true, this, [&](TqrNarkoPsihoConsent& form) {
        FillNarkoPsihoConsent(form, Patient(), registerPosition, ground, QDate::currentDate());
    });
}

void FillNarkoPsihoReport(TqrNarkoPsiho& form, const PatientFieldReader& patient, TNarkoPsihoTexts texts)
{
    using namespace NarkoPsihoTexts;
    // Only the label whose index equals the chosen register is underlined; a position of -1
    // underlines none.
    for (size_t i = 0; i < form.qrlRegister.size(); ++i) {
        ReportFont font = form.qrlRegister[i]->font();
        font.underline = texts.Register == int(i);
        form.qrlRegister[i]->setFont(font);
    }
    const PrintSettings practice = CurrentPrintSettings();
    QString institution = practice.practiceName;
    for (QrLabel* line : form.qrlIestade)
        FlowTextToLabel(institution, line);
    QString code = practice.practiceCode;
    // The practice code, like the personal code below, is spread over its boxes by one
    // PutNextDigit call per box.
    for (QrLabel* box : form.qrlIestadesKods)
        PutNextDigit(code, box);
    for (size_t i = 0; i < form.qrlRequester.size(); ++i)
        SetCheckMark(texts.Requester == int(i), form.qrlRequester[i]);
    for (QrLabel* line : form.qrlGround)
        FlowTextToLabel(texts.Ground, line);
    // The request prints the surname first.
    form.qrlName->setCaption(PatientFieldText(patient, "Last") + QLatin1Char(' ') + PatientFieldText(patient, "First"));
    QString socsec = PatientFieldText(patient, "Socsec");
    for (QrLabel* box : form.qrlSocsec)
        PutNextDigit(socsec, box);
    const bool woman = PatientFieldText(patient, "Sex").trimmed().toLower() == QLatin1String("siev");
    form.qrlSex->setCaption(QString::number(woman ? Woman : Man));
    QString address = PatientAddressLine(patient);
    for (QrLabel* line : form.qrlAddress)
        FlowTextToLabel(address, line);
    form.qrlDate->setCaption(FormatDateLv(texts.Date, QLatin1String(WordsPattern)));
}

QString NarkoPsihoConsentText(const QString& firstName, const QString& surname, const QString& socsec,
    int registerPosition, const QString& ground)
{
    using namespace NarkoPsihoTexts;
    // Position 0 names the narcology register; any other value, -1 included, names the psychiatry
    // register.
    return lv(ConsentStart) + firstName + QLatin1Char(' ') + surname + lv(ConsentCode) + socsec + lv(ConsentAgree)
        + lv(registerPosition == 0 ? NarcologyRegister : PsychiatryRegister) + lv(ConsentGround) + ground
        + lv(ConsentEnd);
}

void FillNarkoPsihoConsent(TqrNarkoPsihoConsent& form, const PatientFieldReader& patient, int registerPosition,
    const QString& ground, const QDate& printedOn)
{
    using namespace NarkoPsihoTexts;
    // The consent names the patient with the first name first, unlike the request.
    form.qrmConsent->setLines(NarkoPsihoConsentText(PatientFieldText(patient, "First"),
        PatientFieldText(patient, "Last"), PatientFieldText(patient, "Socsec"), registerPosition, ground));
    form.qrlDate->setCaption(FormatDateLv(printedOn, QLatin1String(WordsPattern)));
}
