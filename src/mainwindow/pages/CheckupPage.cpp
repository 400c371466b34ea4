/*
 * Builds and runs the check-up page. BuildControls lays out the grid's columns, the record panel's
 * editors, the template row, the photo slots with their disk number, and the prescription,
 * conclusion and sound commands. Bind then ties the templates, photo slots and code look-ups to
 * the data module and shows the photos on each scroll of setCheckup. After a switch, Prepare
 * enables the controls by whether there are check-ups and refills the suggestion combos from
 * earlier values. BuildControls must run before Bind, which uses the objects it makes, and Prepare
 * does nothing until the page is bound.
 */
#include "mainwindow/pages/CheckupPage.h"

#include "clinical/classifier/dialogDiagTree.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/print/repfunkc.h"
#include "mainwindow/editing/CodeLookups.h"
#include "mainwindow/editing/SuggestionCache.h"
#include "mainwindow/editing/TextTemplates.h"
#include "mainwindow/media/PhotoSlots.h"
#include "mainwindow/pages/RecordPageHost.h"
#include "mainwindow/pages/repKonsSleedz.h"
#include "platform/widgets/NamedChild.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace CheckupPageTexts {
const QString Group = QStringLiteral(" Apskate ");
const QString TemplateKind = QStringLiteral("temp_checkup");
const TTemplateNames Templates
    = {"cbCheckTemp", "sbCheckTempGet", "sbCheckTempAdd", "sbCheckTempDel", "Ielasīt apskati no parauga"};
// The diagnosis suggestions: the most frequent earlier values.
constexpr int SuggestionCount = 30;

// The grid's columns: field name, heading and width.
const TColumnSpec Columns[] = {
    {"Checknr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Diagnosis", "Diagnoze", 220},
    {"Diagcode", "Kods", 50},
    {"Checkup", "Apskate", 320},
    {"BlakusDiag", "Blakus diagnozes", 160},
    {"Komplik", "Komplikācijas", 140},
    {"Disk", "Disks", 45},
    {"Sound", "Skaņa", 45},
};

// The diagnosis comes first: a new check-up starts there.
const TEditorSpec Editors[] = {
    {"DBLUCombo1", "Diagnosis", "Dia&gnoze", TEditorKind::Suggest, 0, 0, 2, "sbDiagKatalogs", "Kodi",
        "Izvēlēties diagnozi no klasifikatora"},
    {"DBEditDiagcode", "Diagcode", "Diagnozes k&ods", TEditorKind::Edit, 1, 0},
    {"edCheckDate", "Dat", "&Datums", TEditorKind::DateLong, 1, 1},
    {"DBLUCombo10", "BlakusDiag", "&Blakus diagnozes", TEditorKind::Suggest, 2, 0, 2},
    {"DBLUCombo11", "Komplik", "Kompli&kācijas", TEditorKind::Suggest, 3, 0, 2},
    {"DBMemo2", "Checkup", "&Apskate", TEditorKind::Memo, 5, 0, 2},
    {"DBMemoKonsSleedz", "KonsSleedz", "Ko&nsultanta\nslēdziens", TEditorKind::Memo, 6, 0, 2},
};
// Beside the photos: the number of the disk that holds them.
const TEditorSpec PhotoDisk[] = {{"DBEdit32", "Disk", "Diska #", TEditorKind::Edit, 0, 0}};

// The suggestion combos and the column each takes its list from.
const std::pair<const char*, const char*> Suggestions[]
    = {{"DBLUCombo1", "Diagnosis"}, {"DBLUCombo10", "BlakusDiag"}, {"DBLUCombo11", "Komplik"}};
} // namespace CheckupPageTexts

TCheckupPage::TCheckupPage(TRecordPageHost& host)
    : TRecordPage(PageTag, host)
{
}

void TCheckupPage::BuildControls()
{
    namespace T = CheckupPageTexts;
    Grid()->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel("gbCheckup", T::Group, "dsCheckup", T::Editors);
    QWidget* group = panel.Group;
    m_group = group;
    // The NamedChild look-ups find the editors MakeRecordPanel made by their object names, so the
    // names here must match those in Editors.
    m_diagnosis = NamedChild<QComboBox>(group, "DBLUCombo1");
    m_date = NamedChild<QWidget>(group, "edCheckDate");
    m_classifier = NamedChild<QAbstractButton>(group, "sbDiagKatalogs");
    // A speed button: clicking it leaves the focus where it was.
    m_classifier->setFocusPolicy(Qt::NoFocus);
    // The classifier runs through RunGuarded, like the conclusion below.
    connect(m_classifier, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { sbDiagKatalogsClick(); }); });
    // Column 1 stretches twice as much as a column with factor 1.
    panel.Editors->setColumnStretch(1, 2);
    // The check-up text's templates, in the row above the text.
    m_templates = new TTextTemplates(panel.Editors, 4, NamedChild<QPlainTextEdit>(group, "DBMemo2"), T::Templates,
        T::TemplateKind, &TDM1::setCheckup, QStringLiteral("Checkup"));

    // Photos and the commands that need a check-up.
    panel.Side->addWidget(MakePhotoSlots(group, 'C', m_photos));
    auto* disk = new QGridLayout;
    // The disk number gets its own grid on the side; value(0) gives null if AddPageEditors made no
    // editor.
    m_photoDisk = AddPageEditors(disk, group, "dsCheckup", T::PhotoDisk).value(0);
    panel.Side->addLayout(disk);
    m_prescribe = MakeCommand(group, "sbPrescribe", "&Recepte", "Izrakstīt recepti");
    // The prescription command is connected straight to the slot, without RunGuarded.
    connect(m_prescribe, &QAbstractButton::clicked, this, &TCheckupPage::sbPrescribeClick);
    panel.Side->addWidget(m_prescribe);
    m_conclusion = MakeCommand(group, "btKonsSleedz", "Konsultanta slēdziens", "Drukāt konsultanta slēdzienu");
    connect(m_conclusion, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { btKonsSleedzClick(); }); });
    panel.Side->addWidget(m_conclusion);
    // Nothing is connected to the sound command here; the window's voice notes take it through
    // Sound() and connect its clicks.
    m_sound = MakeCommand(group, "sbSoundCheckup", "Skaņa", "Apskates skaņas ieraksts");
    panel.Side->addWidget(m_sound);
    FinishRecordPanel(panel);
    // The photo slots take over the labels MakePhotoSlots made with the 'C' prefix and follow
    // setCheckup; they must exist before Bind wires them to the module.
    m_photoSlots = new TPhotoSlots(this, Host(), &TDM1::setCheckup, QList<QLabel*>(m_photos.begin(), m_photos.end()));
    m_codeLookups = new TCodeLookups(this, &TDM1::setCheckup);
    m_codeLookups->AddDiagnosis(m_diagnosis);

    // Kept for Prepare, which refills each combo from its column on every switch.
    for (const auto& [combo, column] : T::Suggestions)
        m_suggestionCombos.append({NamedChild<QComboBox>(group, combo), QString::fromLatin1(column)});
}

void TCheckupPage::Bind(TDM1& module)
{
    TRecordPage::Bind(module);
    m_templates->Bind(module);
    m_photoSlots->WireDataModule(module);
    m_codeLookups->WireDataModule(module);
    // The module signals scrolls of any data set, and only those of setCheckup, captured at bind
    // time, reach the photo slots.
    connect(&module, &TDM1::recordScrolled, this, [this, set = module.setCheckup](TOEDataSet* scrolled) {
        if (scrolled == set)
            CheckupAfterScroll();
    });
}

void TCheckupPage::CheckupAfterScroll()
{
    m_photoSlots->AfterScroll();
}

void TCheckupPage::Prepare(bool switched)
{
    namespace T = CheckupPageTexts;
    // Only a switch onto a bound page refreshes it; any other Prepare call leaves the controls as
    // they are.
    if (!switched || !IsBound())
        return;
    // With no check-ups, the photos, the date, the prescription and the conclusion are disabled.
    EnableAll(!Module().setCheckup->IsEmpty());
    for (const auto& [combo, column] : std::as_const(m_suggestionCombos)) {
        // Each combo gets the 30 most frequent earlier values of its column in the checkup table,
        // read afresh from the database.
        SetSuggestions(combo,
            Host().Suggestions().FrequentValues(Module().Hdbc1, QStringLiteral("checkup"), column, T::SuggestionCount));
    }
    m_templates->Refresh();
    // The classifier and sound buttons go through EnableCommand rather than EnableAll, so they do
    // not follow whether there are rows.
    EnableCommand(m_classifier);
    EnableCommand(m_sound);
}

void TCheckupPage::EnableAll(bool on)
{
    EnableRecordControls(m_photos, m_date, {m_prescribe, m_conclusion}, on);
}

void TCheckupPage::sbPrescribeClick()
{
    Host().OpenPrescriptionWriter();
}

void TCheckupPage::sbDiagKatalogsClick()
{
    TfmDialogDiagTree* classifier = Host().Classifier();
    // Nothing changes when there is no classifier, when it is cancelled, or when the choice is not
    // a diagnosis.
    if (!classifier || classifier->exec() != QDialog::Accepted || !classifier->IsDiagnosis)
        return;
    TOEDataSet* checkup = Module().setCheckup;
    // A row that is not being edited is put into editing first; if it refuses, the fields stay as
    // they were.
    if (!checkup->IsEditing() && !checkup->Edit())
        return;
    // The name and the code are written together, so the row's code matches the diagnosis chosen.
    checkup->FieldByName(QStringLiteral("Diagnosis"))->SetAsString(classifier->ResultName);
    checkup->FieldByName(QStringLiteral("Diagcode"))->SetAsString(classifier->ResultCode);
}

void TCheckupPage::btKonsSleedzClick()
{
    const TOEDataSet* checkup = Module().setCheckup;
    // The conclusion needs an open data set with a row, either a stored one or a new one being
    // inserted.
    if (!checkup->Active() || (checkup->IsEmpty() && checkup->State() != dsInsert))
        return;
    // Reads a column of the current row as text.
    const auto field = [checkup](const char* name) { return checkup->FieldByName(QLatin1String(name))->AsString(); };
    const PrintSettings settings = CurrentPrintSettings();
    const PatientFieldReader patient = CurrentPatientOf(*Module().setPatient);
    // Holds the patient's full name, Socsec and address, the row's diagnosis, check-up and
    // conclusion texts, today's date, and the doctor's name and Socsec from the print settings.
    const TConsultantValues values{PatientFullName(patient), PatientFieldText(patient, "Socsec"),
        PatientAddressLine(patient), field("Diagnosis"), field("Checkup"), field("KonsSleedz"), QDate::currentDate(),
        settings.doctorFirst + u' ' + settings.doctorLast, settings.doctorSocsec};
    // Printed after the printer set-up, never previewed.
    DocumentPrintFlow<TqrKonsSleedz>(true, window(),
        [&values](TqrKonsSleedz& form) { FillConsultantConclusion(form, values); });
}
