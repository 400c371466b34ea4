/*
 * Builds the print-choice dialog from a table of section boxes, two optional date pickers and two
 * choice groups, and hands the controls' state to PrintPatientRecord. showEvent calls FormShow,
 * which resets both dates to today, unchecked, and reads the remembered paper size from the user's
 * registry section. done calls FormClose, which writes that size back, however the dialog closes.
 * Choice turns the controls into a TRecordPrintChoice, and btPrintClick passes it with the module
 * to PrintPatientRecord while the dialog stays open.
 */
#include "documents/dialogPrintChoose.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/HandlerErrors.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace RepChooseTexts {

const char* const Caption = "Drukāšanas izvēle";
const char* const SectionsCaption = " Izvēle ";

// The section boxes in screen order; indented ones belong to the box above.
struct SectionBox {
    // The member the constructor stores the new box in; each QCheckBox field that Choice reads
    // must have an entry here, or it stays null.
    QCheckBox* TfmDlgRepChoose::*Member;
    const char* Name;
    const char* Text;
    bool Indented;
};
const SectionBox Boxes[] = {
    {&TfmDlgRepChoose::cbPatientName, "cbPatientName", "pacienta vārds", false},
    {&TfmDlgRepChoose::cbPatient, "cbPatient", "pacients", false},
    {&TfmDlgRepChoose::cbInfo, "cbInfo", "info", true},
    {&TfmDlgRepChoose::cbInsurance, "cbInsurance", "apdrošināšana", true},
    {&TfmDlgRepChoose::cbCheckup, "cbCheckup", "apskate", false},
    {&TfmDlgRepChoose::cbKonsultSleedz, "cbKonsultSleedz", "konsultanta slēdziens", true},
    {&TfmDlgRepChoose::cbSurgery, "cbSurgery", "manipulācija", false},
    {&TfmDlgRepChoose::cbSurgeryRep, "cbSurgeryRep", "manipulācijas apraksts", true},
    {&TfmDlgRepChoose::cbAccount, "cbAccount", "samaksa", false},
    {&TfmDlgRepChoose::cbPotes, "cbPotes", "potes", false},
    {&TfmDlgRepChoose::cbLaboratory, "cbLaboratory", "laboratorija", false},
    {&TfmDlgRepChoose::cbDNL, "cbDNL", "darba nespējas lapas", false},
    {&TfmDlgRepChoose::cbNosutijums, "cbNosutijums", "nosūtījums", false},
    {&TfmDlgRepChoose::cbIzraksts, "cbIzraksts", "izraksts", false},
    {&TfmDlgRepChoose::cbHistory, "cbHistory", "medicīniskā vēsture", false},
};
constexpr int IndentPixels = 20;

const char* const FromCaption = "No";
const char* const ToCaption = "Līdz";
const char* const PaperCaption = " Formāts ";
// Index 0 is A4 and index 1 is A5; Choice reads 1 as A5, and FormShow clamps a stored value into
// this 0..1 range.
const QStringList PaperItems{QStringLiteral("A4"), QStringLiteral("A5")};
const char* const StartCaption = " Drukāšanas sākums ";
// Four start positions, indices 0 to 3, passed on as StartPos.
const QStringList StartItems{QStringLiteral("0"), QStringLiteral("1/4"), QStringLiteral("1/2"), QStringLiteral("3/4")};
const char* const PrintText = "&Drukāt";
const char* const PreviewText = "&Apskatīt";
const char* const CloseText = "Aizvērt";

// Together with printSection this gives the key "Users\<CurrentUser>\Print", one section per user.
const QString PrintSection = QStringLiteral("\\Print");
const QString PaperKey = QStringLiteral("A5Print");

QPushButton* button(QWidget* owner, const char* name, const char* caption)
{
    auto* b = new QPushButton(lv(caption), owner);
    b->setObjectName(QLatin1String(name));
    // Turning auto-default off keeps a focused button from becoming the default, so Enter stays
    // with btPrint, the only default button.
    b->setAutoDefault(false);
    return b;
}

QString printSection()
{
    // Built on each call, so it uses CurrentUser as it is when FormShow or FormClose runs.
    return QStringLiteral("Users\\") + CurrentUser + PrintSection;
}

} // namespace RepChooseTexts

TfmDlgRepChoose::TfmDlgRepChoose(TDM1& module, QWidget* owner)
    : QDialog(owner)
    , m_module(module)
{
    namespace T = RepChooseTexts;
    setObjectName(QStringLiteral("fmDlgRepChoose"));
    setWindowTitle(lv(T::Caption));
    setModal(true);

    auto* sections = new QGroupBox(lv(T::SectionsCaption), this);
    sections->setObjectName(QStringLiteral("gbChoice"));
    auto* boxes = new QVBoxLayout(sections);
    for (const T::SectionBox& box : T::Boxes) {
        auto* check = new QCheckBox(lv(box.Text), sections);
        check->setObjectName(QLatin1String(box.Name));
        this->*box.Member = check;
        auto* row = new QHBoxLayout;
        if (box.Indented)
            row->addSpacing(T::IndentPixels);
        row->addWidget(check);
        boxes->addLayout(row);
    }
    // Only the patient's name is checked at first.
    cbPatientName->setChecked(true);

    auto picker = [this](const char* name) {
        auto* p = new TMyDateTimePicker(this);
        p->setObjectName(QLatin1String(name));
        // The checkbox on each picker decides whether that end of the period is set; see Choice.
        p->setShowCheckbox(true);
        return p;
    };
    dtpFrom = picker("dtpFrom");
    dtpTo = picker("dtpTo");
    auto* dates = new QFormLayout;
    for (auto [caption, p] : {std::pair{T::FromCaption, dtpFrom}, std::pair{T::ToCaption, dtpTo}}) {
        auto* label = new QLabel(lv(caption), this);
        label->setBuddy(p);
        dates->addRow(label, p);
    }
    rgPaperSize = new TChoiceGroup("rgPaperSize", lv(T::PaperCaption), T::PaperItems, 2, {}, this);
    rgStartPos = new TChoiceGroup("rgStartPos", lv(T::StartCaption), T::StartItems, 4, {}, this);
    // Starting values until FormShow reads the stored paper size.
    rgPaperSize->setItemIndex(0);
    rgStartPos->setItemIndex(0);

    btPrint = T::button(this, "btPrint", T::PrintText);
    btPrint->setDefault(true);
    btPreview = T::button(this, "btPreview", T::PreviewText);
    btCancel = T::button(this, "btCancel", T::CloseText);
    // Both buttons share btPrintClick: true prints, false previews.
    connect(btPrint, &QPushButton::clicked, this, [this] { btPrintClick(true); });
    connect(btPreview, &QPushButton::clicked, this, [this] { btPrintClick(false); });
    // Closing goes through reject and so through done, so the paper size is stored on this route
    // too.
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addLayout(dates);
    right->addWidget(rgPaperSize);
    right->addWidget(rgStartPos);
    right->addStretch();
    for (QPushButton* b : {btPrint, btPreview, btCancel})
        right->addWidget(b);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(sections);
    layout->addLayout(right);
    // The dialog is fixed at its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmDlgRepChoose::showEvent(QShowEvent* event)
{
    // Only a show that the application asks for resets the dates and rereads the paper size; a
    // spontaneous one from the window system does not.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TfmDlgRepChoose::done(int result)
{
    // A paper size that cannot be stored is shown; the dialog closes.
    RunGuarded([this] { FormClose(); });
    QDialog::done(result);
}

void TfmDlgRepChoose::FormShow()
{
    namespace T = RepChooseTexts;
    for (TMyDateTimePicker* p : {dtpFrom, dtpTo}) {
        // Both ends reset on every show, so no period limit carries over from an earlier showing.
        p->setDate(QDate::currentDate());
        p->setChecked(false);
    }
    MyRegistry registry;
    registry.OpenSection(T::printSection());
    // A stored value outside 0..1 is pulled into range: 5 becomes 1, -2 becomes 0.
    rgPaperSize->setItemIndex(std::clamp(registry.ReadInteger(T::PaperKey, 0), 0, 1));
}

void TfmDlgRepChoose::FormClose()
{
    namespace T = RepChooseTexts;
    MyRegistry registry;
    registry.OpenSection(T::printSection());
    // Written on every close, even when the choice did not change.
    registry.WriteInteger(T::PaperKey, rgPaperSize->ItemIndex());
}

TRecordPrintChoice TfmDlgRepChoose::Choice() const
{
    TRecordPrintChoice c;
    c.PatientName = cbPatientName->isChecked();
    c.Patient = cbPatient->isChecked();
    c.Info = cbInfo->isChecked();
    c.Insurance = cbInsurance->isChecked();
    c.Checkup = cbCheckup->isChecked();
    c.KonsultSleedz = cbKonsultSleedz->isChecked();
    c.Surgery = cbSurgery->isChecked();
    c.SurgeryRep = cbSurgeryRep->isChecked();
    c.Account = cbAccount->isChecked();
    c.Potes = cbPotes->isChecked();
    c.Laboratory = cbLaboratory->isChecked();
    c.DNL = cbDNL->isChecked();
    c.Nosutijums = cbNosutijums->isChecked();
    c.Izraksts = cbIzraksts->isChecked();
    c.History = cbHistory->isChecked();
    // An unchecked picker leaves that end of c.Period as TRecordPrintChoice initialises it.
    if (dtpFrom->Checked())
        c.Period.From = dtpFrom->Date();
    if (dtpTo->Checked())
        c.Period.To = dtpTo->Date();
    // Index 1 is A5; index 0, or any other index, prints A4.
    c.A5 = rgPaperSize->ItemIndex() == 1;
    // A start group with nothing chosen (-1) is sent as position 0.
    c.StartPos = std::max(0, rgStartPos->ItemIndex());
    return c;
}

void TfmDlgRepChoose::btPrintClick(bool print)
{
    // Choice is read at click time, so each print uses the controls as they stand then.
    PrintPatientRecord(m_module, print, Choice(), this);
    // The dialog stays for another print.
    btCancel->setFocus();
}
