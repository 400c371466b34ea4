/*
 * Builds the patient's Info page inside a scroll area: a work-and-family group and an insurance
 * group whose editors come from spec tables through m_bindings, beside the medical-history label,
 * the card command and the reference-source panel. Bind stores the module, binds the editors and
 * the panel to it and recolours the history label on each patientHeaderChanged. Prepare then
 * enables the card command and, on its first call after Bind, fills both insurer combos. The work
 * phone's button emits dialRequested with whatever the phone edit holds at that moment.
 */
#include "mainwindow/pages/InfoPage.h"

#include "core/common/FunkcLists.h"
#include "core/data/datamod.h"
#include "mainwindow/editing/RefSrcPanel.h"
#include "mainwindow/pages/PageForms.h"
#include "platform/widgets/NamedChild.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace InfoPageTexts {
const QString Work = QStringLiteral(" Darbs un ģimene ");
const QString Insurance = QStringLiteral(" Apdrošināšana ");
const QString Primary = QStringLiteral("Pamata apdrošināšana");
const QString Secondary = QStringLiteral("Papildu apdrošināšana");
const QString MedicalHistory = QStringLiteral("Medicīniskā vēsture");
const QString MedicalCard = QStringLiteral("Ambulatorā karte");
// The holder combos are of the Choice kind, not editable, so this list is all they offer; it
// starts with an empty entry before the five holders.
const QStringList PolicyHolders = {QString(), QStringLiteral("Pats"), QStringLiteral("Vīrs"), QStringLiteral("Sieva"),
    QStringLiteral("Tēvs"), QStringLiteral("Māte")};

// Spec columns map to grid columns by doubling: column 0 puts the caption in grid column 0 and the
// field in 1. DBEdit15's extra values give it a span of 1 and a call button beside the field.
const TEditorSpec WorkAndFamily[] = {
    {"DBEditOccup", "Occup", "&Profesija", TEditorKind::Edit, 0, 0},
    {"DBEditEmp", "Emp", "&Darba vieta", TEditorKind::Edit, 1, 0},
    {"DBEditBaddress", "Baddress", "Darba &adrese", TEditorKind::Edit, 2, 0},
    {"DBEdit15", "Bphone", "Darba &telefons", TEditorKind::Edit, 3, 0, 1, "btCallWorkPhone", "☎", "Zvanīt"},
    {"DBEditSpname", "Spname", "Dzīvesbiedra &vārds", TEditorKind::Edit, 4, 0},
    {"DBEditSpoccup", "Spoccup", "Dzīvesbiedra p&rofesija", TEditorKind::Edit, 5, 0},
    {"DBEditSpemp", "Spemp", "Dzīvesbiedra darba vi&eta", TEditorKind::Edit, 6, 0},
};
// The primary insurance on the left, the secondary on the right, under
// their headings in row 0.
const TEditorSpec Insurances[] = {
    {"DBLUCombo8", "Picomp", "Apdrošinātāj&s", TEditorKind::Suggest, 1, 0},
    {"DBEditPpolicyid", "Ppolicyid", "Polises &Nr.", TEditorKind::Edit, 2, 0},
    {"DBEditPgroup", "Pgroup", "&Grupa", TEditorKind::Edit, 3, 0},
    {"DBEditPinsured", "Pinsured", "Apdrošinātais", TEditorKind::Edit, 4, 0},
    {"DBComboPpholder", "Ppholder", "Polises turētājs", TEditorKind::Choice, 5, 0},
    {"dbdtpPhlong", "Phlong", "Derīga &līdz", TEditorKind::DateChecked, 6, 0},
    {"DBLUCombo9", "Sicomp", "Apdrošinātājs", TEditorKind::Suggest, 1, 1},
    {"DBEditSpolicyid", "Spolicyid", "Polises Nr.", TEditorKind::Edit, 2, 1},
    {"DBEditSgroup", "Sgroup", "Grupa", TEditorKind::Edit, 3, 1},
    {"DBEditSinsured", "Sinsured", "Apdrošinātais", TEditorKind::Edit, 4, 1},
    {"DBComboSpholder", "Spholder", "Polises turētājs", TEditorKind::Choice, 5, 1},
    {"dbdtpShlong", "Shlong", "Derīga līdz", TEditorKind::DateChecked, 6, 1},
};
} // namespace InfoPageTexts

TInfoPage::TInfoPage(QWidget* parent)
    : QWidget(parent)
{
    namespace T = InfoPageTexts;
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // A small window scrolls the page rather than clip it.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("sbInfo"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    pageLayout->addWidget(scroller);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("pnInfo"));
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);

    auto* work = new QGroupBox(T::Work, sheet);
    work->setObjectName(QStringLiteral("gbWork"));
    auto* workGrid = new QGridLayout(work);
    m_bindings.Add(workGrid, work, "dsPatient", T::WorkAndFamily);

    auto* insurance = new QGroupBox(T::Insurance, sheet);
    insurance->setObjectName(QStringLiteral("gbInsurance"));
    auto* insuranceGrid = new QGridLayout(insurance);
    // Each heading spans two grid columns, 0-1 and 2-3, which are the caption and field of spec
    // column 0 and of spec column 1; the specs therefore start at row 1.
    insuranceGrid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(T::Primary), insurance), 0, 0, 1, 2);
    insuranceGrid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(T::Secondary), insurance), 0, 2, 1, 2);
    m_bindings.Add(insuranceGrid, insurance, "dsPatient", T::Insurances);
    for (const char* holder : {"DBComboPpholder", "DBComboSpholder"})
        NamedChild<QComboBox>(insurance, holder)->addItems(T::PolicyHolders);
    // Kept for Prepare, which fills their suggestion lists.
    m_primaryInsurer = NamedChild<QComboBox>(insurance, "DBLUCombo8");
    m_secondaryInsurer = NamedChild<QComboBox>(insurance, "DBLUCombo9");
    // Only the field columns (1, and 3 for the secondary insurance) take the spare width; captions
    // keep their own.
    workGrid->setColumnStretch(1, 1);
    insuranceGrid->setColumnStretch(1, 1);
    insuranceGrid->setColumnStretch(3, 1);

    QLayout* records = MakeRecords(sheet);
    m_refSources = new TRefSrcPanel(sheet);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(work);
    left->addLayout(records);
    left->addWidget(m_refSources, 1);
    columns->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(insurance);
    right->addStretch(1);
    columns->addLayout(right, 1);
    sheetLayout->addLayout(columns, 1);
    // The sheet has no parent until here, where the scroll area takes it.
    scroller->setWidget(sheet);
    // Runs after every editor exists, since it filters only the children the sheet has at this
    // call.
    InstallRecordKeys(sheet);

    auto* workPhone = NamedChild<QLineEdit>(work, "DBEdit15");
    connect(NamedChild<QAbstractButton>(work, "btCallWorkPhone"), &QAbstractButton::clicked, this,
        [this, workPhone] { emit dialRequested(workPhone->text()); });
}

QLayout* TInfoPage::MakeRecords(QWidget* sheet)
{
    namespace T = InfoPageTexts;
    // The anamnesis mark and the outpatient card come with their dialogs.
    auto* row = new QHBoxLayout;
    m_history = new QLabel(T::MedicalHistory, sheet);
    m_history->setObjectName(QStringLiteral("lbMedicalHistory"));
    QFont underlined = m_history->font();
    underlined.setUnderline(true);
    m_history->setFont(underlined);
    row->addWidget(m_history);
    m_card = new TPageCommand(T::MedicalCard, sheet);
    m_card->setObjectName(QStringLiteral("btMedKarte"));
    // Disabled until Prepare, whose EnableCommand turns it on only once a command is connected to
    // its click.
    m_card->setEnabled(false);
    row->addWidget(m_card);
    row->addStretch(1);
    return row;
}

void TInfoPage::Bind(TDM1& dm)
{
    m_module = &dm;
    m_bindings.Bind(&dm);
    m_refSources->Bind(dm);
    // The label is the connection's context, so the connection ends with it. The text argument is
    // not used here; only whether the patient has a history matters: blue if so, black if not.
    connect(&dm, &TDM1::patientHeaderChanged, m_history, [this](const QString&, bool hasHistory) {
        QPalette palette = m_history->palette();
        palette.setColor(QPalette::WindowText, hasHistory ? Qt::blue : Qt::black);
        m_history->setPalette(palette);
    });
}

void TInfoPage::Prepare(bool)
{
    EnableCommand(m_card);
    // An unbound page fills nothing, and a filled primary combo means both are done. If the query
    // finds no insurers, the combo stays empty and the next Prepare queries again.
    if (!m_module || m_primaryInsurer->count() > 0)
        return;
    const QStringList insurers
        = FrequentValues(m_module->Hdbc1, QStringLiteral("patient,patient"), QStringLiteral("Picomp,Sicomp"), 0, 0);
    // SetSuggestions swaps the list while keeping each combo's typed text and cursor.
    for (QComboBox* combo : {m_primaryInsurer, m_secondaryInsurer})
        SetSuggestions(combo, insurers);
}
