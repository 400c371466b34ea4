/*
 * Builds the vaccination page's editors from the table below and fills the vaccine combo with its
 * fixed list. It puts the patient's age at the vaccination and the reminder command in the side
 * column. The date picker's change handler writes the age while the user edits. Once a module is
 * bound, each call to Prepare refreshes the workers' name suggestions.
 */
#include "mainwindow/pages/VaccinationPage.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/editing/SuggestionCache.h"
#include "mainwindow/pages/RecordPageHost.h"
#include "platform/widgets/NamedChild.h"
#include "platform/widgets/TDBDateTimePicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace VaccinationPageTexts {
const QString Group = QStringLiteral(" Vakcinācija ");
const QString Age = QStringLiteral("Vecums:");
// How many of the most frequent earlier worker surnames the DBLUCombo7 list holds.
constexpr int WorkerCount = 30;
// The vaccines; the first is given to a vaccination left without one.
const QStringList Vaccines = {QStringLiteral("Citas potes"), QStringLiteral("Tuberkuloze"),
    QStringLiteral("Poliomielīts"), QStringLiteral("Tuberkulīna raudzes"),
    QStringLiteral("Difterija, stingumkrampji, garais klepus"), QStringLiteral("Masalas"), QStringLiteral("Masaliņas"),
    QStringLiteral("Epidēmiskais parotīts"), QStringLiteral("Masalas, masaliņas, epidēmiskais parotīts"),
    QStringLiteral("Haemophilus influenzae B"), QStringLiteral("Difterija, stingumkrampji"),
    QStringLiteral("Ērču encefalīts"), QStringLiteral("Vīrushepatīts B"),
    QStringLiteral("Antivielu līmeņa noteikšanas rezultāti"), QStringLiteral("Imūnglobulīni un serumi")};

const TColumnSpec Columns[] = {
    {"Vacnr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Type", "Vakcīna", 220},
    {"Reize", "Reize", 50},
    {"Info", "Informācija", 200},
    {"Surname", "Med. darbinieks", 130},
    {"Notes", "Piezīmes", 220},
};

// The vaccine comes first: a new vaccination starts there.
const TEditorSpec Editors[] = {
    {"dbcbVac", "Type", "&Vakcīna", TEditorKind::Suggest, 0, 0, 2},
    {"edVacDate", "Dat", "&Datums", TEditorKind::DateLong, 1, 0},
    {"DBEditReize", "Reize", "&Reize", TEditorKind::Edit, 1, 1},
    {"DBEditInfo", "Info", "&Informācija", TEditorKind::Edit, 2, 0},
    {"DBLUCombo7", "Surname", "&Med. darbinieks", TEditorKind::Suggest, 2, 1},
    {"DBEditNotes", "Notes", "&Piezīmes", TEditorKind::Edit, 3, 0, 2},
};
} // namespace VaccinationPageTexts

TVaccinationPage::TVaccinationPage(TRecordPageHost& host)
    : TRecordPage(PageTag, host)
{
}

void TVaccinationPage::BuildControls()
{
    namespace T = VaccinationPageTexts;
    Grid()->SetColumnSpecs(T::Columns);
    const TRecordPanel panel = MakeRecordPanel("gbVaccination", T::Group, "dsVaccination", T::Editors);
    QWidget* group = panel.Group;
    m_group = group;
    m_vaccine = NamedChild<QComboBox>(group, "dbcbVac");
    // The combo's items are this fixed list, not suggestions read from the database.
    m_vaccine->addItems(T::Vaccines);
    m_date = NamedChild<TDBDateTimePicker>(group, "edVacDate");
    m_workers = NamedChild<QComboBox>(group, "DBLUCombo7");
    // The editors take rows 0 to 3; row 4 takes the spare height and keeps them at the top.
    panel.Editors->setRowStretch(4, 1);
    auto* age = new QHBoxLayout;
    age->addWidget(new QLabel(T::Age, group));
    m_age = new QLabel(group);
    m_age->setObjectName(QStringLiteral("lbAgeVac"));
    // The age label takes the row's spare width, after its caption.
    age->addWidget(m_age, 1);
    panel.Side->addLayout(age);
    m_reminder = MakeCommand(group, "sbVakcinesanas", "Atgādinātājs", "Vakcināciju atgādinātājs");
    panel.Side->addWidget(m_reminder);
    FinishRecordPanel(panel);

    // The age follows the date as the user changes it (the data module
    // writes it for a row shown).
    m_date->OnChanging = [this](TDBDateTimePicker* picker) {
        // ShowingField true means the picker is showing the stored value rather than the user's
        // change, so the age is left as the data module wrote it.
        if (!picker->ShowingField())
            m_age->setText(Module().VaccinationAgeText(picker->Date()));
    };
}

// btVaccinationClick: the workers' names read afresh.
void TVaccinationPage::Prepare(bool)
{
    namespace T = VaccinationPageTexts;
    // Unlike on the surgery page, switched is ignored here: only a missing login stops the
    // refresh.
    if (!IsBound())
        return;
    SetSuggestions(m_workers,
        Host().Suggestions().FrequentValues(Module().Hdbc1, QStringLiteral("vaccination"), QStringLiteral("Surname"),
            T::WorkerCount));
    // The reminder goes through EnableCommand on every call, with or without a switch.
    EnableCommand(m_reminder);
}
