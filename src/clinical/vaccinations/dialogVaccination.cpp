/*
 * Builds the vaccination reminder dialog. Two tabs choose the search: the mandatory schedule, or
 * repeat vaccinations filtered by period, type and dose. Below them are a results grid, a remember
 * box, and Find, View, Print and Close buttons. The first show loads the per-user settings into
 * the controls. Find runs the current tab's search and fills the grid, after which View and Print
 * become usable. View locates the chosen patient in the patient dataset and accepts. Print builds
 * reminder letters from the grid rows. Every close goes through done, which writes the settings
 * back.
 */
#include "clinical/vaccinations/dialogVaccination.h"

#include "clinical/vaccinations/VaccinationSettings.h"
#include "clinical/vaccinations/repVacReminder.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/db/TOEDataSet.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/ColumnWidths.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace VaccinationDialogTexts {

const char* const Caption = "Vakcināciju atgādinātājs";
const char* const MandatoryPage = "Obligātās vakcinācijas";
const char* const MandatoryHint = "Nospiediet meklēt, lai sāktu obligāto vakcināciju meklēšanu";
const char* const RepeatPage = "Atkartotās vakcinācijas";
const char* const FromCaption = "Iepriekšējā no";
const char* const TillCaption = "Iepriekšējā līdz";
const char* const TypeCaption = "Tips";
const char* const DoseCaption = "Iepr. reize";
const char* const RememberCaption = "Atgādināt pēc 15 dienām";
const char* const FindText = "&Meklēt";
const char* const ViewText = "&Skatīt";
const char* const PrintText = "&Drukāt";
const char* const CloseText = "Aizvērt";
const char* const NoneFound = "Nav atrasts neviens pacients";
const char* const Headings[] = {"ID", "Vārds, Uzvārds", "Personas kods", "Vakcinācijas"};
// The starting widths are passed to FittingColumnWidth together with each heading and the
// WidestValues sample.
const int Widths[] = {32, 129, 74, 350};
const char* const WidestValues[] = {"99999", "Aleksandra Vanaga-Ziemeļniece", "000000-00000", ""};
constexpr int DefaultHeight = 520;

// Auto-default is off, so Enter goes only to the button set as default: Find at first, then View
// after a successful search.
QPushButton* button(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QPushButton(lv(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The hourglass while a search runs, restored however it ends.
class WaitCursor {
public:
    // The destructor restores the cursor even when the search throws, so the hourglass cannot
    // outlive the search.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace VaccinationDialogTexts

TfmDlgVaccination::TfmDlgVaccination(THdbc& practice, THdbc& reference, TOEDataSet& patients, QWidget* owner)
    : QDialog(owner)
    , m_practice(practice)
    , m_reference(reference)
    , m_patients(patients)
{
    setObjectName(QStringLiteral("fmDlgVaccination"));
    setWindowTitle(lv(VaccinationDialogTexts::Caption));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    pcVaccination = new QTabWidget(this);
    pcVaccination->setObjectName(QStringLiteral("pcVaccination"));
    tsMandatory = BuildMandatoryPage();
    tsRepeat = BuildRepeatPage();
    pcVaccination->addTab(tsMandatory, lv(VaccinationDialogTexts::MandatoryPage));
    pcVaccination->addTab(tsRepeat, lv(VaccinationDialogTexts::RepeatPage));
    // The tabs keep their own height, and the grid, added with stretch 1, takes the rest.
    pcVaccination->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(pcVaccination);
    BuildGrid();
    layout->addWidget(asgVac, 1);

    cbRemember = new QCheckBox(lv(VaccinationDialogTexts::RememberCaption), this);
    cbRemember->setObjectName(QStringLiteral("cbRemember"));
    // clicked fires only on user action, not on setChecked in FormShow, so loading the settings
    // does not count as a change.
    connect(cbRemember, &QCheckBox::clicked, this, &TfmDlgVaccination::cbRememberClick);

    auto* buttons = new QHBoxLayout;
    btFind = VaccinationDialogTexts::button(this, "btFind", VaccinationDialogTexts::FindText);
    btFind->setDefault(true);
    btView = VaccinationDialogTexts::button(this, "btView", VaccinationDialogTexts::ViewText);
    btPrint = VaccinationDialogTexts::button(this, "btPrint", VaccinationDialogTexts::PrintText);
    btClose = VaccinationDialogTexts::button(this, "btClose", VaccinationDialogTexts::CloseText);
    // View and Print stay off until a search finds someone.
    btView->setEnabled(false);
    btPrint->setEnabled(false);
    connect(btFind, &QPushButton::clicked, this, [this] { RunGuarded([this] { btFindClick(); }); });
    connect(btView, &QPushButton::clicked, this, [this] { RunGuarded([this] { btViewClick(); }); });
    connect(btPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { btPrintClick(); }); });
    // Close rejects, and done still saves the settings.
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cbRemember);
    buttons->addStretch();
    buttons->addWidget(btFind);
    buttons->addWidget(btView);
    buttons->addWidget(btPrint);
    buttons->addWidget(btClose);
    layout->addLayout(buttons);
    resize(sizeHint().width(), VaccinationDialogTexts::DefaultHeight);
}

QWidget* TfmDlgVaccination::BuildMandatoryPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsMandatory"));
    auto* layout = new QVBoxLayout(page);
    auto* hint = new QLabel(lv(VaccinationDialogTexts::MandatoryHint), page);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch();
    return page;
}

QWidget* TfmDlgVaccination::BuildRepeatPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsRepeat"));
    auto* form = new QFormLayout(page);
    dtpFrom = new TMyDateTimePicker(page);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpTill = new TMyDateTimePicker(page);
    dtpTill->setObjectName(QStringLiteral("dtpTill"));
    cbTips = new QComboBox(page);
    cbTips->setObjectName(QStringLiteral("cbTips"));
    cbTips->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    edReize = new QLineEdit(page);
    edReize->setObjectName(QStringLiteral("edReize"));
    // Leaves room for about six average characters plus padding.
    edReize->setMaximumWidth(edReize->fontMetrics().averageCharWidth() * 6 + 12);
    form->addRow(lv(VaccinationDialogTexts::FromCaption), dtpFrom);
    form->addRow(lv(VaccinationDialogTexts::TillCaption), dtpTill);
    form->addRow(lv(VaccinationDialogTexts::TypeCaption), cbTips);
    form->addRow(lv(VaccinationDialogTexts::DoseCaption), edReize);
    return page;
}

void TfmDlgVaccination::BuildGrid()
{
    asgVac = new QTableWidget(0, ColumnCount, this);
    asgVac->setObjectName(QStringLiteral("asgVac"));
    QStringList headings;
    for (const char* heading : VaccinationDialogTexts::Headings)
        headings.append(lv(heading));
    asgVac->setHorizontalHeaderLabels(headings);
    const QFontMetrics metrics = asgVac->fontMetrics();
    int width = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        asgVac->setColumnWidth(c,
            FittingColumnWidth(metrics, VaccinationDialogTexts::Widths[c], headings[c],
                QString::fromUtf8(VaccinationDialogTexts::WidestValues[c])));
        width += asgVac->columnWidth(c);
    }
    asgVac->horizontalHeader()->setStretchLastSection(true);
    asgVac->verticalHeader()->setVisible(false);
    asgVac->setEditTriggers(QAbstractItemView::NoEditTriggers);
    asgVac->setSelectionBehavior(QAbstractItemView::SelectRows);
    asgVac->setSelectionMode(QAbstractItemView::SingleSelection);
    // The sum of the fitted widths plus 24 keeps every column visible.
    asgVac->setMinimumSize(width + 24, 200);
    // A double click acts like View.
    connect(asgVac, &QTableWidget::cellDoubleClicked, this, [this] { RunGuarded([this] { btViewClick(); }); });
}

// Set the types before the first show: FormShow restores the saved index only if it is below the
// count at that moment.
void TfmDlgVaccination::SetTypes(const QStringList& types)
{
    cbTips->clear();
    cbTips->addItems(types);
}

void TfmDlgVaccination::showEvent(QShowEvent* event)
{
    // The settings are loaded only once, so showing the dialog again does not overwrite the user's
    // edits.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfmDlgVaccination::FormShow()
{
    const TVaccinationSettings settings = TVaccinationSettings::Read(Today);
    // Any stored NextCheck above 0 ticks the box.
    cbRemember->setChecked(settings.NextCheck > 0);
    dtpFrom->setDate(settings.From);
    dtpTill->setDate(settings.Till);
    // A stored -1 (any dose) shows as an empty field.
    edReize->setText(settings.Reize >= 0 ? QString::number(settings.Reize) : QString());
    // An index past the current list gives -1, meaning no type selected.
    cbTips->setCurrentIndex(settings.Tips < cbTips->count() ? settings.Tips : -1);
    // Restoring the controls does not count as touching the reminder.
    m_reminderTouched = false;
}

void TfmDlgVaccination::btFindClick()
{
    int found = 0;
    {
        VaccinationDialogTexts::WaitCursor wait;
        // clearContents keeps the row count. The zero-result path below sets it to 0, and
        // ShowFound sets it otherwise.
        asgVac->clearContents();
        found = pcVaccination->currentWidget() == tsMandatory ? FindDueMandatory() : FindDueRepeat();
    }
    // Any search that completes, even one finding nobody, lets FormClose write NextCheck.
    m_reminderTouched = true;
    if (found == 0) {
        // A list from an earlier search no longer holds.
        asgVac->setRowCount(0);
        AppMessageBox::information(lv(VaccinationDialogTexts::NoneFound), this);
        return;
    }
    // Stays true once set, even if a later search finds nobody.
    m_found = true;
    btFind->setDefault(false);
    btView->setEnabled(true);
    btView->setDefault(true);
    btPrint->setEnabled(true);
    // Selecting the first row lets View or Enter act at once.
    asgVac->setCurrentCell(0, ColName);
}

int TfmDlgVaccination::ShowFound(const QList<TDuePatient>& patients)
{
    asgVac->setRowCount(int(patients.size()));
    for (int r = 0; r < patients.size(); ++r) {
        const TDuePatient& p = patients[r];
        // The cell order follows the headings: ID, name, personal code, vaccinations.
        const QString cells[ColumnCount] = {QString::number(p.Pacid), p.Name, p.Socsec, p.Vaccinations};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == ColId)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            asgVac->setItem(r, c, item);
        }
    }
    return int(patients.size());
}

int TfmDlgVaccination::FindDueMandatory()
{
    // The schedule comes from the reference database on each search and the patients from the
    // practice database; read errors go to RunGuarded.
    return ShowFound(::FindDueMandatory(&m_practice, MandatorySchedule(&m_reference), Today));
}

int TfmDlgVaccination::FindDueRepeat()
{
    return ShowFound(::FindDueRepeat(&m_practice, cbTips->currentText(), dtpFrom->Date(), dtpTill->Date(),
        RepeatDoseFilter(edReize->text())));
}

// A missing cell comes back as an empty string, so every row has ColumnCount entries.
QList<QStringList> TfmDlgVaccination::GridRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < asgVac->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c) {
            const QTableWidgetItem* item = asgVac->item(r, c);
            cells.append(item ? item->text() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

void TfmDlgVaccination::btViewClick()
{
    // When no row is current, or the grid is empty, the lookups yield an empty ID, pacid becomes
    // 0, and nothing happens.
    const int pacid = GridRows().value(asgVac->currentRow()).value(ColId).toInt();
    if (pacid < 1)
        return;
    m_patients.Locate(QStringLiteral("Pacid"), pacid);
    accept();
}

bool TfmDlgVaccination::btPrintClick()
{
    // Rows whose ID is not a number of 1 or more are skipped. With no letters left, it returns
    // false without printing.
    TqrVacReminder letters;
    letters.owner = this;
    ApplyPrintFontSize(&letters);
    FillPracticeHeader(letters.qrlPracticeName, letters.qrmPracticeAddress);
    FillVacReminderClosing(letters, Today);
    letters.qrsbMain->items.clear();
    for (const QStringList& row : GridRows()) {
        if (row.value(ColId).toInt() >= 1)
            letters.qrsbMain->items.append(VacReminderItem(row));
    }
    if (letters.qrsbMain->items.isEmpty())
        return false;
    return PrintOrPreview(true, &letters);
}

void TfmDlgVaccination::cbRememberClick()
{
    m_reminderTouched = true;
}

void TfmDlgVaccination::FormClose()
{
    TVaccinationSettings settings;
    // A ticked box stores today plus 15 days; otherwise 0, meaning no reminder.
    settings.NextCheck = cbRemember->isChecked() ? NextCheckAfterReminder(Today) : 0;
    settings.From = dtpFrom->Date();
    settings.Till = dtpTill->Date();
    // The dose text goes through RepeatDoseFilter, so empty text is saved as -1 and comes back
    // empty.
    settings.Reize = RepeatDoseFilter(edReize->text());
    settings.Tips = cbTips->currentIndex();
    settings.Write(m_reminderTouched || m_found);
}

// Settings are saved only after FormShow has loaded the controls; before the first show, their
// defaults would overwrite the stored values.
void TfmDlgVaccination::done(int result)
{
    // A reminder that cannot be stored is shown; the dialog closes.
    if (m_shown)
        RunGuarded([this] { FormClose(); });
    QDialog::done(result);
}
