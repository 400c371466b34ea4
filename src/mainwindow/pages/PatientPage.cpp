/*
 * Builds the contact group from the editor table, bound like the header to dsPatient. Three
 * commands beside the editors, the two dial commands and the message command, emit signals
 * carrying their edit's current text. Bind ties the editors to the module, checks the family
 * doctor's typed code and puts the focus on the address when a new patient row starts.
 */
#include "mainwindow/pages/PatientPage.h"

#include "core/data/datamod.h"
#include "mainwindow/pages/PageForms.h"
#include "mainwindow/pages/PersonalCodeEdit.h"
#include "platform/widgets/NamedChild.h"

#include <QGridLayout>
#include <QLineEdit>

namespace PatientPageTexts {
const QString Title = QStringLiteral(" Adrese un saziņa ");

// Span counts label and control pairs. The address reaches over columns 0 and 1, and the note over
// all three. A spec with a command gets its button beside the control.
const TEditorSpec Editors[] = {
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
} // namespace PatientPageTexts

TPatientPage::TPatientPage(QWidget* parent)
    : QGroupBox(PatientPageTexts::Title, parent)
{
    namespace T = PatientPageTexts;
    setObjectName(QStringLiteral("gbPatientContact"));
    auto* grid = new QGridLayout(this);
    m_bindings.Add(grid, this, "dsPatient", T::Editors);
    m_doctorCode = NamedChild<QLineEdit>(this, "DBEdit22");
    m_address = NamedChild<QWidget>(this, "DBEdit6");
    m_addressCodes = NamedChild<QAbstractButton>(this, "btAddrCode");
    // The family doctor's code edit is kept as wide as the patient's own personal code.
    KeepPersonalCodeWhole(m_doctorCode);
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    ChainTabOrder(grid);

    // The edit is looked up once, but its text is read at click time. Clicking btCallPhone emits
    // dialRequested with DBEdit11's text as it stands then.
    const auto command = [this](const char* button, const char* edit, void (TPatientPage::*request)(const QString&)) {
        auto* field = NamedChild<QLineEdit>(this, edit);
        connect(NamedChild<QAbstractButton>(this, button), &QAbstractButton::clicked, this,
            [this, field, request] { emit(this->*request)(field->text()); });
    };
    command("btCallPhone", "DBEdit11", &TPatientPage::dialRequested);
    command("btCallMobPhone", "DBEdit8", &TPatientPage::dialRequested);
    command("sbSendMessage", "DBEdit13", &TPatientPage::messageRequested);
}

void TPatientPage::Bind(TDM1& dm)
{
    m_bindings.Bind(&dm);
    CheckTypedText(m_doctorCode, this, [this](const QString& text) { DBEdit22Change(text); });
    // New rows of other data sets are ignored. The focus moves only when the address can take it.
    connect(&dm, &TDM1::newRecordStarted, this, [this, patients = dm.setPatient](TOEDataSet* set) {
        if (set == patients && m_address->isEnabled() && m_address->isVisible())
            m_address->setFocus();
    });
}

void TPatientPage::DBEdit22Change(const QString& text)
{
    // Only a warning here: unlike the header, no birth date is derived.
    WarnOnInvalidCode(text, window());
}
