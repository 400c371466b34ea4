/*
 * Drives the outpatient card's dialog and fills its printed form. On the first shown event, the
 * dialog loads the allergy and vaccination edits from the patient and selects the paper last used,
 * read from the user's registry section. On closing, it writes the chosen paper back whatever the
 * result. Printing collects the edits into a TAmbMedKarteTexts, which FillAmbMedKarteReport lays
 * on the form alongside the patient's own fields. WriteFields writes nothing, so the typed values
 * do not outlive the dialog.
 */
#include "documents/dialogAmbMedKarte.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/optionsSettings.h"
#include "core/print/DateWords.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repAmbMedKarte.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/TChoiceGroup.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QShowEvent>

namespace AmbMedKarteTexts {

const char* const FormatCaption = " Formāts ";
// The A4 and A5 constants below are positions in this list, and rgFormat's item index uses the
// same positions.
const QStringList Formats{QStringLiteral("A4"), QStringLiteral("A5")};
constexpr int A4 = 0;
constexpr int A5 = 1;
const char* const SettingSection = "\\Print";
const char* const SettingName = "AmbMedKarteA5Print";
const char* const Separator = "; ";
const char* const VaccinationDatePattern = "dd.mm.yyyy";

// The one-line edits, in tab order, with their captions.
struct CardField {
    const char* Name;
    const char* Caption;
    QLineEdit* TfmDlgAmbMedKarte::*Edit;
};
// The order of this table is the order in which the edits appear in the dialog.
const CardField Fields[] = {
    {"edInvAplieciba", "Invalīda apliecības Nr.", &TfmDlgAmbMedKarte::edInvAplieciba},
    {"edAsinsGrupa", "Asins grupa un rh piederība", &TfmDlgAmbMedKarte::edAsinsGrupa},
    {"edAlergija", "Alerģija", &TfmDlgAmbMedKarte::edAlergija},
    {"edRTips", "Reakcijas tips", &TfmDlgAmbMedKarte::edRTips},
    {"edAsinsParliesh", "Asins pārliešanas (kad, cik)", &TfmDlgAmbMedKarte::edAsinsParliesh},
    {"edPotes", "Potēšanas (kad, kādas)", &TfmDlgAmbMedKarte::edPotes},
    {"edReakcija", "Reakcija", &TfmDlgAmbMedKarte::edReakcija},
    {"edKirurgiski", "Ķirurģiskās iejaukšanās", &TfmDlgAmbMedKarte::edKirurgiski},
    {"edDiabets", "Cukura diabēts", &TfmDlgAmbMedKarte::edDiabets},
    {"edISlimibas", "Infekciju slimības", &TfmDlgAmbMedKarte::edISlimibas},
};

QString settingSection()
{
    // Each user has their own setting: the user's section with the print subsection appended.
    return UserSection(CurrentUser) + QLatin1String(SettingSection);
}

} // namespace AmbMedKarteTexts

int ReadAmbMedKarteFormat()
{
    using namespace AmbMedKarteTexts;
    MyRegistry registry;
    registry.OpenSection(settingSection());
    // Any stored value other than A5, including a missing one, reads as A4.
    return registry.ReadInteger(QLatin1String(SettingName), A4) == A5 ? A5 : A4;
}

void WriteAmbMedKarteFormat(int format)
{
    using namespace AmbMedKarteTexts;
    MyRegistry registry;
    registry.OpenSection(settingSection());
    // Only 0 or 1 is ever written; any format other than A5 is stored as A4.
    registry.WriteInteger(QLatin1String(SettingName), format == A5 ? A5 : A4);
}

QString AllergyOnOneLine(const QString& allergy)
{
    // The combined \r\n is listed first, so a Windows line break becomes one separator, not two.
    // For example, "a\r\nb" gives "a; b".
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // The copy is needed because replace works in place and the argument is const.
    return QString(allergy).replace(lineBreak, QString::fromUtf8(AmbMedKarteTexts::Separator));
}

QString VaccinationsOnOneLine(THdbc* hdbc, int pacid)
{
    using namespace AmbMedKarteTexts;
    const QList<QVariantList> rows
        = Sql::Rows(hdbc, QStringLiteral("SELECT Dat, Type FROM vaccination WHERE Pacid = :pacid ORDER BY Dat, Vacid"),
            {{QStringLiteral("pacid"), pacid}});
    QStringList vaccinations;
    for (const QVariantList& row : rows) {
        // Only the date part of the stored value is printed.
        const QDate date = SqlDialect::ParseDateTime(row.value(0)).date();
        vaccinations.append(
            FormatDateLv(date, QLatin1String(VaccinationDatePattern)) + QLatin1Char(' ') + row.value(1).toString());
    }
    return vaccinations.join(QString::fromUtf8(Separator));
}

const TDocumentDescriptor TfmDlgAmbMedKarte::Document = {
    "fmDlgAmbMedKarte",
    "Ambulatorā Slimnieka Medicīniskā Karte",
    std::nullopt,
    nullptr,
    nullptr,
    nullptr,
    false,
    "Aizvērt",
    nullptr,
};

TfmDlgAmbMedKarte::TfmDlgAmbMedKarte(TDM1& module, QWidget* owner)
    : TDocumentDialog(module, Document, false, owner)
{
    using namespace AmbMedKarteTexts;
    rgFormat = new TChoiceGroup("rgFormat", QString::fromUtf8(FormatCaption), Formats, 2, {}, this);
    AddWidgetRow(rgFormat);
    for (const CardField& field : Fields)
        this->*field.Edit = AddLineEdit(field.Name, QString::fromUtf8(field.Caption));
}

void TfmDlgAmbMedKarte::FormShow()
{
    // These two edits are refilled from the database each time FormShow runs, replacing whatever
    // they held.
    edAlergija->setText(AllergyOnOneLine(PatientFieldText(Patient(), "Allergy")));
    edPotes->setText(VaccinationsOnOneLine(Connection(), CurrentPacid()));
    rgFormat->setItemIndex(ReadAmbMedKarteFormat());
}

void TfmDlgAmbMedKarte::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Only the first program-driven show loads the fields, so later shows keep what the user
    // typed.
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        FormShow();
    }
    TDocumentDialog::showEvent(event);
}

void TfmDlgAmbMedKarte::done(int result)
{
    // The chosen index is read and written through RunGuarded before the base class closes the
    // dialog.
    const int format = rgFormat->ItemIndex();
    RunGuarded([&] { WriteAmbMedKarteFormat(format); });
    TDocumentDialog::done(result);
}

TAmbMedKarteTexts TfmDlgAmbMedKarte::Texts() const
{
    // A5 is true only when the second choice is picked.
    return {rgFormat->ItemIndex() == AmbMedKarteTexts::A5, edInvAplieciba->text(), edAsinsGrupa->text(),
        edAlergija->text(), edRTips->text(), edAsinsParliesh->text(), edPotes->text(), edReakcija->text(),
        edKirurgiski->text(), edDiabets->text(), edISlimibas->text()};
}

bool TfmDlgAmbMedKarte::PrintDocument(bool print)
{
    const TAmbMedKarteTexts texts = Texts();
    // The texts are taken once, before the print flow, and the fill lambda uses that snapshot.
    return DocumentPrintFlow<TqrAmbMedKarte>(print, this,
        [&](TqrAmbMedKarte& form) { FillAmbMedKarteReport(form, Patient(), texts); });
}

void FillAmbMedKarteReport(TqrAmbMedKarte& form, const PatientFieldReader& patient, TAmbMedKarteTexts texts)
{
    form.SetA5(texts.A5);
    QString socsec = PatientFieldText(patient, "Socsec");
    // socsec is a modifiable copy, handed to PutNextDigit for each digit box in turn.
    for (QrLabel* box : form.qrlSocsec)
        PutNextDigit(socsec, box);
    FlowTextToLabel(texts.InvAplieciba, form.qrlInvAplieciba);
    form.qrlLast->setCaption(PatientFieldText(patient, "Last"));
    form.qrlFirst->setCaption(PatientFieldText(patient, "First"));
    const QDate birth = PatientBirthDate(patient);
    // An invalid birth date leaves the year box empty.
    form.qrlBirthYear->setCaption(birth.isValid() ? QString::number(birth.year()) : QString());
    form.qrlPhone->setCaption(PatientFieldText(patient, "Phone"));
    form.qrlBphone->setCaption(PatientFieldText(patient, "Bphone"));
    form.qrlMobphone->setCaption(PatientFieldText(patient, "Mobphone"));
    form.qrlAddress->setCaption(PatientAddressLine(patient));
    form.qrlEmp->setCaption(PatientFieldText(patient, "Emp"));
    // The warning marks, each flowed onto its ruled lines.
    const std::pair<QString, std::vector<QrLabel*>> marks[] = {
        {texts.AsinsGrupa, {form.qrlAsinsGrupa}},
        {texts.Alergija, {form.qrlAlergija}},
        {texts.RTips, {form.qrlRTips}},
        {texts.AsinsParliesh, {form.qrlAsinsParliesh[0], form.qrlAsinsParliesh[1]}},
        {texts.Potes, {form.qrlPotes[0], form.qrlPotes[1]}},
        {texts.Reakcija, {form.qrlReakcija}},
        {texts.Kirurgiski, {form.qrlKirurgiski[0], form.qrlKirurgiski[1]}},
        {texts.Diabets, {form.qrlDiabets}},
        {texts.ISlimibas, {form.qrlISlimibas[0], form.qrlISlimibas[1]}},
    };
    for (auto [text, lines] : marks)
        for (QrLabel* line : lines)
            FlowTextToLabel(text, line);
}

void OpenAmbMedKarte(TDM1& module, QWidget* owner)
{
    TfmDlgAmbMedKarte dialog(module, owner);
    // Without a current patient the dialog is built but never shown.
    if (dialog.HasPatient())
        dialog.exec();
}
