/*
 * Builds the patient group box from the editor table, sizes the personal code, birth date and
 * allergy editors, and adds the age label beside them. The constructor also fixes the tab order
 * and record keys once every control is in place. Bind ties the editors to the data module, hooks
 * the typed personal code to DBEdit5Change and keeps the age label current from
 * patientHeaderChanged. DBEdit5Change reads m_module, so it only works after Bind has run.
 * ReadWritePatients then turns every editor on or off for typing.
 */
#include "mainwindow/pages/PatientHeader.h"

#include "core/common/Funkc.h"
#include "core/data/datamod.h"
#include "mainwindow/pages/PageForms.h"
#include "mainwindow/pages/PersonalCodeEdit.h"
#include "platform/widgets/NamedChild.h"
#include "platform/widgets/TFieldLink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>

namespace PatientHeaderTexts {
const QString Title = QStringLiteral(" Pacients ");
const QString Age = QStringLiteral("Vecums:");
const QStringList SexItems = {QStringLiteral("vīr"), QStringLiteral("siev")};
// The allergies: two lines, the pages keep the room; however narrow the
// window, a line holds a few words ("Penicilīns, aspirīns").
constexpr int AllergyLines = 2;
// Together with AllergyLines this sets the memo's smallest box: room for 22 average letters on
// each of two lines.
constexpr int AllergyLetters = 22;

// Column c of a spec takes grid columns 2c and 2c + 1. The allergy memo, at column 3, first lands
// in grid column 7 with its caption in column 6. PlaceAllergies then stretches it down over both
// rows.
const TEditorSpec Editors[] = {
    {"DBEdit1", "Last", "&Uzvārds", TEditorKind::Edit, 0, 0},
    {"DBEdit2", "First", "&Vārds", TEditorKind::Edit, 0, 1},
    {"DBEdit5", "Socsec", "Personas &kods", TEditorKind::Edit, 0, 2},
    {"DBComboBox1", "Sex", "D&zimums", TEditorKind::Choice, 1, 0},
    {"DBEdit3", "Dat", "Dzimšanas &datums", TEditorKind::Edit, 1, 1},
    {"DBMemo4", "Allergy", "Alerģija", TEditorKind::Memo, 0, 3, 1},
};
} // namespace PatientHeaderTexts

namespace {

void PlaceAllergies(QGridLayout* grid, QPlainTextEdit* allergy)
{
    namespace T = PatientHeaderTexts;
    allergy->setMinimumHeight(0);
    // With a line spacing of 16 pixels, for example, the memo grows no taller than 16 * 2 + 10 =
    // 42.
    allergy->setMaximumHeight(allergy->fontMetrics().lineSpacing() * T::AllergyLines + 10);
    const int scrollBar = allergy->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, allergy);
    // Frame and document margin count on both sides. A frame of 1 and a margin of 4 give 10
    // pixels.
    const int textMargins = 2 * (allergy->frameWidth() + int(allergy->document()->documentMargin()));
    allergy->setMinimumWidth(allergy->fontMetrics().averageCharWidth() * T::AllergyLetters + scrollBar + textMargins);
    // The memo is taken out and put back at row 0, column 7, spanning two rows, so it sits beside
    // both editor rows.
    grid->removeWidget(allergy);
    grid->addWidget(allergy, 0, 7, 2, 1);
}

// Only a row being edited or inserted takes a birth date from a typed code.
bool PatientEditing(const TOEDataSet& patients)
{
    const TDataSetState state = patients.State();
    return state == dsEdit || state == dsInsert;
}

} // namespace

TPatientHeader::TPatientHeader(QWidget* parent)
    : QGroupBox(PatientHeaderTexts::Title, parent)
{
    namespace T = PatientHeaderTexts;
    setObjectName(QStringLiteral("gbPatient"));
    auto* grid = new QGridLayout(this);
    // The controls are kept in table order for ReadWritePatients.
    m_editors = m_bindings.Add(grid, this, "dsPatient", T::Editors);
    m_personalCode = NamedChild<QLineEdit>(this, "DBEdit5");
    KeepPersonalCodeWhole(m_personalCode);
    KeepTextWhole(NamedChild<QLineEdit>(this, "DBEdit3"), QStringLiteral("00.00.0000"));
    NamedChild<QComboBox>(this, "DBComboBox1")->addItems(T::SexItems);
    PlaceAllergies(grid, NamedChild<QPlainTextEdit>(this, "DBMemo4"));
    auto* ageCaption = new QLabel(T::Age, this);
    m_age = new QLabel(this);
    m_age->setObjectName(QStringLiteral("lbAge"));
    // Row 1 uses only spec columns 0 and 1, so grid columns 4 and 5 are free for the age caption
    // and its value.
    grid->addWidget(ageCaption, 1, 4);
    grid->addWidget(m_age, 1, 5);
    // The allergy column gets twice the spare width of each control column.
    grid->setColumnStretch(7, 2);
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    // Run last, so the moved memo and the whole grid follow the row-by-row order.
    ChainTabOrder(grid);
    InstallRecordKeys(this);
}

void TPatientHeader::Bind(TDM1& dm)
{
    m_module = &dm;
    m_bindings.Bind(&dm);
    // CheckTypedText drops any earlier check, so binding again does not run DBEdit5Change twice.
    CheckTypedText(m_personalCode, this, [this](const QString& text) { DBEdit5Change(text); });
    connect(&dm, &TDM1::patientHeaderChanged, m_age, [this](const QString& age, bool) { m_age->setText(age); });
}

void TPatientHeader::ReadWritePatients(bool on)
{
    for (QWidget* control : std::as_const(m_editors)) {
        // With NoFocus, tabbing skips the editors while they are only shown.
        control->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
        if (TFieldLink* link = FieldLinkOf(control))
            link->setReadOnly(!on);
        // The combo box has no read-only state of its own, so only its field link locks it.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setReadOnly(!on);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setReadOnly(!on);
    }
}

void TPatientHeader::DBEdit5Change(const QString& text)
{
    TOEDataSet* patients = m_module->setPatient;
    if (!PatientEditing(*patients))
        return;
    // A code that yields no valid date, such as one still half typed, leaves Dat as it was.
    const QDate birth = BirthDateFromPersonalCode(text);
    if (birth.isValid())
        patients->FieldByName(QStringLiteral("Dat"))->SetValue(birth);
    // The warning comes whether or not a birth date was found.
    WarnOnInvalidCode(text, window());
}
