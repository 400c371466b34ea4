/*
 * Builds the school or kindergarten certificate dialog, stores its row and prints it. The contact
 * group holds three choices, with a line edit beside them for the third; the release period has
 * two optional dates, each with a checkbox. For an existing row the constructor loads every column
 * and remembers a stored contact value that no choice stands for, so that WriteFields can keep it.
 * Texts turns the chosen contact into its word or the typed text, and FillSlimIzzinaReport lays
 * the texts, the patient and the doctor into the form.
 */
#include "documents/dialogSlimIzzina.h"

#include "core/common/FunkcLists.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repSlimIzzina.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace SlimIzzinaTexts {

const char* const Kam = "Mācību iestādes, pirmsskolas bērnu iestādes nosaukums";
const char* const Diag = "Slimības diagnoze (citi neierašanās iemesli)";
const char* const KontaktsCaption = " Kontakts ar infekcijas slimnieku ";
const QStringList KontaktsItems{QStringLiteral("ir"), QStringLiteral("nav"), QStringLiteral("ar kādu")};
// Indices into KontaktsItems: 1 is "nav", the default choice; 2 is "ar kādu", whose printed text
// comes from edKontakts.
constexpr int NoContact = 1;
constexpr int WithWhom = 2;
const char* const Release = "Atbrīvots no nodarbībām";
const char* const From = "no";
const char* const Till = "līdz";
const char* const FiguresPattern = "dd.mm.yyyy";

} // namespace SlimIzzinaTexts

const TDocumentDescriptor TfmDlgSlimIzzina::Document = {
    "fmDlgSlimIzzina",
    "Izziņa",
    TRecordDialog::Izzina,
    "izzina",
    nullptr,
    "Dat",
    false,
    "Aizvērt",
    nullptr,
};

TfmDlgSlimIzzina::TfmDlgSlimIzzina(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    using namespace SlimIzzinaTexts;
    edKam = AddLineEdit("edKam", lv(Kam));
    edDiag = AddSuggestionCombo("edDiag", lv(Diag));

    rgKontakts = new TChoiceGroup("rgKontakts", lv(KontaktsCaption), KontaktsItems, 3, {}, this);
    edKontakts = MakeLineEdit(rgKontakts, "edKontakts");
    // Placed at row 0, column 3 of the group's own grid, after the three choices, and given all
    // the spare width; the static_cast requires the group's layout to be a QGridLayout.
    static_cast<QGridLayout*>(rgKontakts->layout())->addWidget(edKontakts, 0, 3);
    static_cast<QGridLayout*>(rgKontakts->layout())->setColumnStretch(3, 1);
    AddWidgetRow(rgKontakts);

    auto* release = new QGroupBox(lv(Release), this);
    auto* releaseForm = new QFormLayout(release);
    // Each release picker starts at today, unchecked, in long date format; its checkbox marks
    // whether that end of the release was given.
    auto picker = [&](const char* name, const char* caption) {
        auto* p = new TMyDateTimePicker(release);
        p->setObjectName(QLatin1String(name));
        p->setDateFormat(dfLong);
        p->setShowCheckbox(true);
        p->setDate(QDate::currentDate());
        p->setChecked(false);
        releaseForm->addRow(lv(caption), p);
        return p;
    };
    dtpFrom = picker("dtpFrom", From);
    dtpTill = picker("dtpTill", Till);
    AddWidgetRow(release);

    FillPatientDiagnoses(edDiag, CurrentPacid(), Connection());
    // "nav" is preselected; for an existing row the stored value below replaces it.
    rgKontakts->setItemIndex(NoContact);
    if (isNew)
        return;
    const TOEDataSet* row = DataSet();
    auto column = [row](const char* name) { return row->FieldByName(QLatin1String(name)); };
    edKam->setText(column("Kam")->AsString());
    edDiag->setEditText(column("Diag")->AsString());
    // Null becomes -1, the same "nothing stored" marker the member starts with.
    m_storedKontakts = column("Kontakts")->IsNull() ? -1 : column("Kontakts")->AsInteger();
    // A value no choice stands for shows no choice, and is kept unless one is made.
    rgKontakts->setItemIndex(m_storedKontakts >= 0 && m_storedKontakts < KontaktsItems.size() ? m_storedKontakts : -1);
    edKontakts->setText(column("Kont_text")->AsString());
    for (auto [p, name] : {std::pair{dtpFrom, "Datfrom"}, {dtpTill, "Dattill"}}) {
        const TField* field = column(name);
        // A date counts as given only when the column is not null and holds a valid date time;
        // otherwise the picker keeps today and stays unchecked.
        const bool given = !field->IsNull() && field->AsDateTime().isValid();
        if (given)
            p->setDate(field->AsDateTime().date());
        p->setChecked(given);
    }
}

void TfmDlgSlimIzzina::WriteFields(TOEDataSet* dataSet)
{
    auto set = [dataSet](const char* column, const QVariant& value) {
        dataSet->FieldByName(QLatin1String(column))->SetValue(value);
    };
    set("Kam", edKam->text());
    set("Diag", edDiag->currentText());
    const int chosen = rgKontakts->ItemIndex();
    set("Kontakts", chosen >= 0 ? QVariant(chosen) : (m_storedKontakts >= 0 ? QVariant(m_storedKontakts) : QVariant()));
    set("Kont_text", edKontakts->text());
    set("Datfrom", dtpFrom->Checked() ? QVariant(dtpFrom->Date()) : QVariant());
    set("Dattill", dtpTill->Checked() ? QVariant(dtpTill->Date()) : QVariant());
}

TSlimIzzinaTexts TfmDlgSlimIzzina::Texts() const
{
    using namespace SlimIzzinaTexts;
    const int chosen = rgKontakts->ItemIndex();
    // QStringList::value returns an empty string for -1 or any index out of range, so no choice
    // prints nothing; 0 prints "ir", 1 prints "nav" and 2 prints the typed text.
    const QString kontakts = chosen == WithWhom ? edKontakts->text() : KontaktsItems.value(chosen);
    return {edKam->text(), edDiag->currentText(), kontakts, dtpFrom->Date(), dtpFrom->Checked(), dtpTill->Date(),
        dtpTill->Checked(), QDate::currentDate()};
}

bool TfmDlgSlimIzzina::PrintDocument(bool print)
{
    const TSlimIzzinaTexts texts = Texts();
    return DocumentPrintFlow<TqrSlimIzzina>(print, this,
        [&](TqrSlimIzzina& form) { FillSlimIzzinaReport(form, Patient(), texts); });
}

void FillSlimIzzinaReport(TqrSlimIzzina& form, const PatientFieldReader& patient, TSlimIzzinaTexts texts)
{
    using namespace SlimIzzinaTexts;
    FillCertificateHeader(form.qrlHeaderName, form.qrmHeaderAddress);
    // The issue date is the printing day from Texts, not a stored date.
    form.qrlIssued->setCaption(CertificateIssueDateText(texts.PrintedOn));
    // texts.Kam goes to both labels in turn; texts is a copy, so whatever FlowTextToLabel does
    // with it stays in this call.
    FlowTextToLabel(texts.Kam, form.qrlKam1);
    FlowTextToLabel(texts.Kam, form.qrlKam2);
    FillPatientNameAndCode(patient, form.qrlName, form.qrlSocsec);
    FillPatientNameAndCode(patient, form.qrlNextName, form.qrlNextSocsec);
    form.qrlBirth->setCaption(PatientBirthDateText(patient));
    FlowTextToLabel(texts.Diagnosis, form.qrlDiag);
    // The diagnosis and the contact each start on a one-line label, and ContinueBelow carries them
    // on into the memo under it.
    ContinueBelow(texts.Diagnosis, form.qrlDiag, form.qrmDiag);
    FlowTextToLabel(texts.Kontakts, form.qrlKontakts);
    ContinueBelow(texts.Kontakts, form.qrlKontakts, form.qrmKontakts);
    SetDateLabel(texts.From, texts.HasFrom, form.qrlFrom, 0);
    SetDateLabel(texts.Till, texts.HasTill, form.qrlTill, 0);

    FillDoctorBlock(form.qrlDocSpec, form.qrlDoctor, form.qrlDocSocsec);
}
