// The current patient's header above the pages and the patient page's
// editors below the patient list; the checks on typed personal codes.
#include "mainwindow/frame/main.h"

#include "core/common/Funkc.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/RefSrcPanel.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/NamedChild.h"
#include "platform/widgets/TFieldLink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace PatientPageTexts {
const QString InvalidCode = QStringLiteral("Nekorekts personas kods.");
const QString Search = QStringLiteral("&Meklēt uzvārdu:");
const QString Age = QStringLiteral("Vecums:");
const QString Contacts = QStringLiteral(" Adrese un saziņa ");
// Added to DBComboBox1 in this order.
const QStringList SexItems = {QStringLiteral("vīr"), QStringLiteral("siev")};
// The header's allergies: two lines, the pages keep the room; however
// narrow the window, a line holds a few words ("Penicilīns, aspirīns").
constexpr int AllergyLines = 2;
constexpr int AllergyLetters = 22;

// The header's editors on dsPatient. After they are built, the allergy memo is moved so that it
// spans both header rows in grid column 7.
const TEditorSpec Header[] = {
    {"DBEdit1", "Last", "&Uzvārds", TEditorKind::Edit, 0, 0},
    {"DBEdit2", "First", "&Vārds", TEditorKind::Edit, 0, 1},
    {"DBEdit5", "Socsec", "Personas &kods", TEditorKind::Edit, 0, 2},
    {"DBComboBox1", "Sex", "D&zimums", TEditorKind::Choice, 1, 0},
    {"DBEdit3", "Dat", "Dzimšanas &datums", TEditorKind::Edit, 1, 1},
    {"DBMemo4", "Allergy", "Alerģija", TEditorKind::Memo, 0, 3, 1},
};
// The patient list's editors: where the patient lives and how to reach him.
const TEditorSpec Contact[] = {
    {"DBEdit6", "Address", "&Adrese", TEditorKind::Edit, 0, 0, 2},
    {"DBEditAddrcode", "Addrcode", "Adreses kods", TEditorKind::Edit, 0, 2, 1, "btAddrCode", "...", "Teritoriju kodi"},
    {"DBEditCity", "City", "&Pilsēta", TEditorKind::Edit, 1, 0},
    {"DBEditZip", "Zip", "Pasta &indekss", TEditorKind::Edit, 1, 1},
    {"DBEditAddress2", "Address2", "Dzīvesvietas adrese", TEditorKind::Edit, 1, 2},
    {"DBEdit11", "Phone", "&Telefons", TEditorKind::Edit, 2, 0, 1, "btCallPhone", "☎", "Zvanīt"},
    {"DBEdit8", "Mobphone", "&Mob. telefons", TEditorKind::Edit, 2, 1, 1, "btCallMobPhone", "☎", "Zvanīt"},
    {"DBEditFax", "Fax", "&Fakss", TEditorKind::Edit, 2, 2},
    {"DBEdit13", "Email", "&E-pasts", TEditorKind::Edit, 3, 0, 1, "sbSendMessage", "✉", "Sūtīt e-pasta vēstuli"},
    {"DBEditPregnr", "Pregnr", "&Reģistrācijas #", TEditorKind::Edit, 3, 1},
    {"DBEdit22", "Paa_pcode", "Ģimenes ārsts (P&K)", TEditorKind::Edit, 3, 2},
    {"DBEditNote", "Note", "Piez&īme", TEditorKind::Edit, 4, 0, 3},
};
// The commands beside a telephone or e-mail edit (of this page and the
// Info page), which act on the edit's text.
struct ContactCommand {
    // Object names of a button and of the edit whose text, read when the button is clicked, is
    // passed to Run.
    const char* Button;
    const char* Edit;
    void (TfmMain::*Run)(const QString&);
};
// btCallWorkPhone and DBEdit15 are not among this page's specs, so these pairs are looked up over
// the whole window, and only after BuildInfoPage has run.
const ContactCommand ContactCommands[] = {
    {"btCallPhone", "DBEdit11", &TfmMain::DialNumber},
    {"btCallMobPhone", "DBEdit8", &TfmMain::DialNumber},
    {"btCallWorkPhone", "DBEdit15", &TfmMain::DialNumber},
    {"sbSendMessage", "DBEdit13", &TfmMain::SendMessageTo},
};
} // namespace PatientPageTexts

namespace {

// A personal code or a date reads whole however narrow the window.
void KeepTextWhole(QLineEdit* edit, const QString& widest)
{
    // The widest text's advance plus 14 px for the frame: if "000000-00000" advances 84 px, the
    // edit is at least 98 px wide.
    constexpr int FrameRoom = 14;
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(widest) + FrameRoom);
}

void KeepPersonalCodeWhole(QLineEdit* edit)
{
    // Twelve characters, the same length that WarnOnInvalidCode checks.
    KeepTextWhole(edit, QStringLiteral("000000-00000"));
}

} // namespace

// Builds the header editors and the patient page's contact group, keeps in Controls the controls
// that later steps use, and builds the Info page. Only then does it connect the contact commands,
// which reach widgets on both pages.
void TfmMain::BuildPatientFields(QWidget* header, QWidget* patientsPage, QWidget* infoPage)
{
    namespace T = PatientPageTexts;
    auto* headerGrid = new QGridLayout(header);
    TPageControls& c = Controls;
    c.HeaderEditors = AddPageEditors(headerGrid, header, "dsPatient", T::Header);
    c.DBEdit5 = NamedChild<QLineEdit>(header, "DBEdit5");
    KeepPersonalCodeWhole(c.DBEdit5);
    KeepTextWhole(NamedChild<QLineEdit>(header, "DBEdit3"), QStringLiteral("00.00.0000"));
    NamedChild<QComboBox>(header, "DBComboBox1")->addItems(T::SexItems);
    auto* allergy = NamedChild<QPlainTextEdit>(header, "DBMemo4");
    allergy->setMinimumHeight(0);
    // Two lines plus 10 px: with a 16 px line spacing the memo is at most 42 px high.
    allergy->setMaximumHeight(allergy->fontMetrics().lineSpacing() * T::AllergyLines + 10);
    const int scrollBar = allergy->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, allergy);
    const int textMargins = 2 * (allergy->frameWidth() + int(allergy->document()->documentMargin()));
    // Room for 22 average letters, plus a scroll bar, plus frame and margin on both sides; for
    // example 22 * 7 + 16 + 2 * (1 + 4) = 180 px.
    allergy->setMinimumWidth(allergy->fontMetrics().averageCharWidth() * T::AllergyLetters + scrollBar + textMargins);
    headerGrid->removeWidget(allergy);
    headerGrid->addWidget(allergy, 0, 7, 2, 1);
    auto* ageCaption = new QLabel(T::Age, header);
    auto* age = new QLabel(header);
    age->setObjectName(QStringLiteral("lbAge"));
    c.lbAge = age;
    headerGrid->addWidget(ageCaption, 1, 4);
    headerGrid->addWidget(age, 1, 5);
    // The allergy column takes twice the spare width of each edit column: 100 spare px go 20, 20
    // and 20 to columns 1, 3 and 5, and 40 to column 7.
    headerGrid->setColumnStretch(7, 2);
    for (int column : {1, 3, 5})
        headerGrid->setColumnStretch(column, 1);
    ChainTabOrder(headerGrid);
    InstallRecordKeys(header);

    // The surname box above the list.
    auto* search = new QHBoxLayout;
    auto* searchCaption = new QLabel(T::Search, patientsPage);
    searchCaption->setBuddy(Edit1);
    search->addWidget(searchCaption);
    patientsPage->layout()->removeWidget(Edit1);
    search->addWidget(Edit1, 1);
    // Index 0 puts the search row at the top of the page's vertical layout.
    static_cast<QVBoxLayout*>(patientsPage->layout())->insertLayout(0, search);

    auto* contact = new QGroupBox(T::Contacts, patientsPage);
    contact->setObjectName(QStringLiteral("gbPatientContact"));
    auto* contactGrid = new QGridLayout(contact);
    AddPageEditors(contactGrid, contact, "dsPatient", T::Contact);
    c.DBEdit22 = NamedChild<QLineEdit>(contact, "DBEdit22");
    c.DBEdit6 = NamedChild<QWidget>(contact, "DBEdit6");
    c.btAddrCode = NamedChild<QAbstractButton>(contact, "btAddrCode");
    KeepPersonalCodeWhole(c.DBEdit22);
    for (int column : {1, 3, 5})
        contactGrid->setColumnStretch(column, 1);
    ChainTabOrder(contactGrid);
    PlaceEditorPanel(PatientsPageTag, contact);

    BuildInfoPage(infoPage);

    for (const T::ContactCommand& command : T::ContactCommands) {
        auto* field = NamedChild<QLineEdit>(this, command.Edit);
        connect(NamedChild<QAbstractButton>(this, command.Button), &QAbstractButton::clicked, this,
            [this, field, run = command.Run] { (this->*run)(field->text()); });
    }
}

// Binds the editors to their fields, then the checks on the two code edits. Disconnecting first
// drops any earlier textChanged handlers from edit to this window, so binding again does not run a
// check twice for one change.
void TfmMain::BindPatientFields()
{
    BindPageEditors();
    pnRefSrc->Bind(DM1->dsPatient);
    // Every change runs the checks once the field's link has taken it (and
    // started the edit), so a code pasted or set in one go counts as well;
    // showing another patient does not.
    const auto checkCode = [this](QLineEdit* edit, void (TfmMain::*check)(const QString&)) {
        disconnect(edit, &QLineEdit::textChanged, this, nullptr);
        connect(edit, &QLineEdit::textChanged, this, [this, edit, check](const QString& text) {
            const TFieldLink* link = FieldLinkOf(edit);
            if (!link || !link->ShowingField())
                (this->*check)(text);
        });
    };
    checkCode(Controls.DBEdit5, &TfmMain::DBEdit5Change);
    checkCode(Controls.DBEdit22, &TfmMain::DBEdit22Change);
}

// When on is false, the header editors lose focus and become read-only. Each field link is set
// read-only, and line edits and memos are also made read-only themselves; any other editor, such
// as the sex combo box, only loses focus and its link's writing.
void TfmMain::ReadWritePatients(bool on)
{
    for (QWidget* control : std::as_const(Controls.HeaderEditors)) {
        control->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
        if (TFieldLink* link = FieldLinkOf(control))
            link->setReadOnly(!on);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setReadOnly(!on);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setReadOnly(!on);
    }
}

namespace {
// True only while the patient row is being edited or inserted; with no DM1 it counts as inactive.
bool PatientEditing()
{
    const TDataSetState state = DM1 ? DM1->setPatient->State() : dsInactive;
    return state == dsEdit || state == dsInsert;
}

void WarnOnInvalidCode(const QString& text, QWidget* parent)
{
    // Only a full 12-character code with no spaces is checked, so typing part of a code gives no
    // warning: "000000-00000" is checked, "0000" is not.
    if (text.size() == 12 && !text.contains(u' ') && !IsValidPersonalCode(text))
        AppMessageBox::warning(PatientPageTexts::InvalidCode, parent);
}
} // namespace

// Does nothing outside an edit, so showing a record never writes the date. A code that yields a
// valid birth date sets Dat first; the code is checked afterwards and may still warn after the
// date was set.
void TfmMain::DBEdit5Change(const QString& text)
{
    if (!PatientEditing())
        return;
    const QDate birth = BirthDateFromPersonalCode(text);
    if (birth.isValid())
        DM1->setPatient->FieldByName(QStringLiteral("Dat"))->SetValue(birth);
    WarnOnInvalidCode(text, this);
}

// DBEdit22's code is only checked: no date is taken from it and no edit state is required.
void TfmMain::DBEdit22Change(const QString& text)
{
    WarnOnInvalidCode(text, this);
}
