/*
 * Builds and drives the laboratory order dialog. A horizontal splitter holds the catalogue tree on
 * one side and the order panel on the other: the template row, the order grid, three sample date
 * and hour rows, and the payer and diagnosis combos. The constructor loads the catalogue, but the
 * patient's fields are filled only on the first showEvent through FormShow. FormShow also reports
 * any catalogue problem saved earlier, so that warning appears once the dialog is on screen.
 * Double clicks in the tree add analyses to the grid, templates save and restore the grid's cells
 * as stream text, and print and preview pass a PrintTexts snapshot to the report, with button
 * handlers run inside RunGuarded.
 */
#include "clinical/laboratory/dialogLab.h"

#include "clinical/laboratory/LabOrderGrid.h"
#include "clinical/laboratory/LabOrderTable.h"
#include "clinical/laboratory/TreeNodeMove.h"
#include "core/common/FunkcHotkey.h"
#include "core/common/FunkcLists.h"
#include "core/common/FunkcTemplates.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace LabDialogTexts {

const char* const Caption = "Analīzes";
const char* const TemplatesCaption = "Paraugi";
const char* const TakeTemplateHint = "Paņemt paraugu";
const char* const NewTemplateHint = "Jauns paraugs";
const char* const DeleteTemplateHint = "Dzēst paraugu";
const char* const SampleCaptions[3]
    = {"Asinis analīzei ņemtas", "Urīns analīzei ņemts", "Analizējamais materiāls ņemts"};
const char* const HourCaption = "Stunda";
const char* const PayerCaption = "Rēķina par analīzēm apmaksātājs";
const char* const DiagnosisCaption = "Diagnoze";
const char* const SaveText = "&Saglabāt";
const char* const PrintText = "&Drukāt";
const char* const PreviewText = "&Apskatīt";
const char* const CancelText = "Atcelt";
// Every template fill, load, save and delete call below passes this kind, so they all work on the
// same set of templates.
const QString TemplateKind = QStringLiteral("temp_lab");
constexpr int HourWidthChars = 4;
constexpr int DefaultWidth = 1000;
constexpr int DefaultHeight = 620;

// An editable combo that offers its list as suggestions. NoInsert keeps typed text out of the
// list, completion pops up without regard to case, and the box is sized for about 30 characters.
QComboBox* suggestionCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
    return combo;
}

// A flat, auto-raised tool button with a tooltip and a standard icon taken from the parent's
// style.
QToolButton* speedButton(QWidget* parent, const char* name, const char* hint, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(lv(hint));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

// autoDefault is off, so Enter triggers only the button set as default (btPrint), not whichever
// button has focus.
QPushButton* dialogButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(lv(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace LabDialogTexts

TfmDialogLab::TfmDialogLab(THdbc& practice, const TOEDataSet& patients, QWidget* owner)
    : QDialog(owner)
    , m_practice(practice)
    , m_patient(CurrentPatientOf(patients))
{
    setObjectName(QStringLiteral("fmDialogLab"));
    setWindowTitle(lv(LabDialogTexts::Caption));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    // BuildCatalogue creates tlLab, and adding it before the order panel makes splitter index 0
    // the tree and index 1 the panel; equal stretch factors split extra width evenly between them.
    BuildCatalogue(splitter);
    splitter->addWidget(tlLab);
    splitter->addWidget(BuildOrder(splitter));
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    btSave = LabDialogTexts::dialogButton(this, "btSave", LabDialogTexts::SaveText);
    btPrint = LabDialogTexts::dialogButton(this, "btPrint", LabDialogTexts::PrintText);
    btPrint->setDefault(true);
    btPreview = LabDialogTexts::dialogButton(this, "btPreview", LabDialogTexts::PreviewText);
    btCancel = LabDialogTexts::dialogButton(this, "btCancel", LabDialogTexts::CancelText);
    // Save only accepts the dialog; the opener reads OrderRows afterwards.
    connect(btSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda captures the button, so btPrintClick can tell print from preview by comparing it
    // with btPrint.
    for (QPushButton* button : {btPrint, btPreview})
        connect(button, &QPushButton::clicked, this, [this, button] { RunGuarded([&] { btPrintClick(button); }); });
    buttons->addWidget(btSave);
    buttons->addStretch();
    buttons->addWidget(btPrint);
    buttons->addWidget(btPreview);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);

    resize(LabDialogTexts::DefaultWidth, LabDialogTexts::DefaultHeight);
    // Catalogue problems found here go into m_catalogueProblem and are only shown by FormShow.
    LoadCatalogue();
}

QWidget* TfmDialogLab::BuildOrder(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* templates = new QHBoxLayout;
    auto* templatesLabel = new QLabel(lv(LabDialogTexts::TemplatesCaption), panel);
    cbLabTemp = new QComboBox(panel);
    cbLabTemp->setObjectName(QStringLiteral("cbLabTemp"));
    templatesLabel->setBuddy(cbLabTemp);
    sbLabTempGet = LabDialogTexts::speedButton(panel, "sbLabTempGet", LabDialogTexts::TakeTemplateHint,
        QStyle::SP_DialogOpenButton);
    sbLabTempAdd = LabDialogTexts::speedButton(panel, "sbLabTempAdd", LabDialogTexts::NewTemplateHint,
        QStyle::SP_FileDialogNewFolder);
    sbLabTempDel
        = LabDialogTexts::speedButton(panel, "sbLabTempDel", LabDialogTexts::DeleteTemplateHint, QStyle::SP_TrashIcon);
    connect(sbLabTempGet, &QToolButton::clicked, this, [this] { RunGuarded([this] { sbLabTempGetClick(); }); });
    connect(sbLabTempAdd, &QToolButton::clicked, this, [this] { RunGuarded([this] { sbLabTempAddClick(); }); });
    connect(sbLabTempDel, &QToolButton::clicked, this, [this] { RunGuarded([this] { sbLabTempDelClick(); }); });
    templates->addWidget(templatesLabel);
    templates->addWidget(cbLabTemp, 1);
    templates->addWidget(sbLabTempGet);
    templates->addWidget(sbLabTempAdd);
    templates->addWidget(sbLabTempDel);
    layout->addLayout(templates);

    asgLab = new TLabOrderTable(panel);
    asgLab->setObjectName(QStringLiteral("asgLab"));
    // The grid is kept at least as wide as all its header sections together plus 4 pixels.
    asgLab->setMinimumWidth(asgLab->horizontalHeader()->length() + 4);
    layout->addWidget(asgLab, 1);
    layout->addWidget(BuildSamples(panel));

    auto* form = new QFormLayout;
    // WrapAllRows puts each caption on its own line above its combo.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    edInsurance = LabDialogTexts::suggestionCombo(panel, "edInsurance");
    cbDiag = LabDialogTexts::suggestionCombo(panel, "cbDiag");
    form->addRow(lv(LabDialogTexts::PayerCaption), edInsurance);
    form->addRow(lv(LabDialogTexts::DiagnosisCaption), cbDiag);
    // The filter is installed on both the combo and its line edit; eventFilter maps a key from the
    // line edit back to the combo.
    for (QComboBox* combo : {edInsurance, cbDiag}) {
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    layout->addLayout(form);
    return panel;
}

QWidget* TfmDialogLab::BuildSamples(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // There are three sample rows (blood, urine, other material), and index i is shared by dtp,
    // edHour and m_sampleTaken; object names count from 1.
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(lv(LabDialogTexts::SampleCaptions[i]), box);
        dtp[i] = new TMyDateTimePicker(box);
        dtp[i]->setObjectName(QStringLiteral("dtp%1").arg(i + 1));
        dtp[i]->setShowCheckbox(true);
        auto* hourCaption = new QLabel(lv(LabDialogTexts::HourCaption), box);
        edHour[i] = new QLineEdit(box);
        edHour[i]->setObjectName(QStringLiteral("edHour%1").arg(i + 1));
        // The width is four average characters plus 12 pixels; for example, a 7-pixel average
        // gives 40 pixels.
        edHour[i]->setMaximumWidth(edHour[i]->fontMetrics().averageCharWidth() * LabDialogTexts::HourWidthChars + 12);
        hourCaption->setBuddy(edHour[i]);
        caption->setBuddy(dtp[i]);
        grid->addWidget(caption, i, 0);
        grid->addWidget(dtp[i], i, 1);
        grid->addWidget(hourCaption, i, 2);
        grid->addWidget(edHour[i], i, 3);
        // i is captured by value, so each picker and hour edit reports its own row.
        connect(dtp[i], &TMyDateTimePicker::changed, this, [this, i] { dtpChange(i); });
        connect(edHour[i], &QLineEdit::editingFinished, this, [this, i] { edHourExit(i); });
    }
    // An empty fifth column takes the spare width, which keeps the four used columns packed to the
    // left.
    grid->setColumnStretch(4, 1);
    return box;
}

void TfmDialogLab::showEvent(QShowEvent* event)
{
    // m_shown limits FormShow to the first show, so hiding and showing the dialog again keeps what
    // was entered.
    if (!m_shown) {
        m_shown = true;
        RunGuarded([this] { FormShow(); });
    }
    QDialog::showEvent(event);
}

void TfmDialogLab::FormShow()
{
    tlLab->collapseAll();
    // Pickers start at today's midnight and unticked, and m_sampleTaken is reset to match, so
    // dtpChange treats the first tick as a change.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    for (int i = 0; i < 3; ++i) {
        dtp[i]->setDateTime(today);
        dtp[i]->setChecked(false);
        edHour[i]->setEnabled(false);
        edHour[i]->clear();
        m_sampleTaken[i] = false;
    }
    FillInsuranceChoices(edInsurance, m_patient);
    // The patient's "Pacid" field, read as an int, selects whose diagnoses are listed.
    FillPatientDiagnoses(cbDiag, m_patient(QStringLiteral("Pacid")).toInt(), &m_practice);
    // The diagnosis list is filled, but no entry is preselected.
    cbDiag->setEditText(QString());
    // FillTemplateNames' result turns Get and Delete on or off; Add stays enabled regardless.
    EnableTemplateButtons(FillTemplateNames(cbLabTemp, LabDialogTexts::TemplateKind, &m_practice));
    // The message is cleared after showing, so it is told once.
    if (!m_catalogueProblem.isEmpty()) {
        AppMessageBox::warning(m_catalogueProblem, this);
        m_catalogueProblem.clear();
    }
}

void TfmDialogLab::EnableTemplateButtons(bool on)
{
    sbLabTempGet->setEnabled(on);
    sbLabTempDel->setEnabled(on);
}

void TfmDialogLab::tlLabDblClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // The node's full catalogue line is kept under UserRole; nodes that IsOrderableLabNode rejects
    // are ignored.
    const QString text = node->data(0, Qt::UserRole).toString();
    if (!IsOrderableLabNode(text))
        return;
    const TLabNodeParts parts = SplitLabNode(text);
    int row = 0;
    // When the first data row has a blank name, or there is no data row (value() then gives empty
    // strings), the analysis fills row 0. Otherwise a new row is appended at the end.
    if (!asgLab->DataRows().value(0).value(TLabOrderTable::ColName).trimmed().isEmpty()) {
        row = asgLab->rowCount();
        asgLab->insertRow(row);
    }
    // The price part is parsed and then reformatted as the grid shows prices.
    asgLab->SetRow(row, {parts.Name, parts.Number, parts.Colour, LabPriceCellText(LabPriceValue(parts.Price))});
    asgLab->setCurrentCell(row, TLabOrderTable::ColName);
}

void TfmDialogLab::dtpChange(int sample)
{
    // Only ticking or unticking the date changes the hour: a new date keeps it.
    const bool taken = dtp[sample]->Checked();
    if (taken == m_sampleTaken[sample])
        return;
    m_sampleTaken[sample] = taken;
    edHour[sample]->setEnabled(taken);
    // Ticking fills in the current hour (for example "14" at 14:35), and unticking clears and
    // disables the field.
    edHour[sample]->setText(taken ? QString::number(QTime::currentTime().hour()) : QString());
}

void TfmDialogLab::edHourExit(int sample)
{
    // The typed text is replaced by LabHourText's result, with the current hour as its second
    // input.
    edHour[sample]->setText(LabHourText(edHour[sample]->text(), QTime::currentTime().hour()));
}

TLabPrintTexts TfmDialogLab::PrintTexts() const
{
    TLabPrintTexts texts;
    for (int i = 0; i < 3; ++i)
        texts.Samples[i] = {dtp[i]->Checked(), dtp[i]->Date(), edHour[i]->text()};
    texts.Payer = edInsurance->currentText();
    texts.Diagnosis = cbDiag->currentText();
    texts.Rows = asgLab->DataRows();
    texts.Today = QDate::currentDate();
    return texts;
}

bool TfmDialogLab::btPrintClick(QObject* sender)
{
    // The texts are collected before the print flow starts, so the report is filled from this
    // snapshot.
    const TLabPrintTexts texts = PrintTexts();
    // Only btPrint prints; any other sender, meaning btPreview, previews.
    return DocumentPrintFlow<TqrLab>(sender == btPrint, this,
        [&](TqrLab& form) { FillLabReport(form, m_patient, texts); });
}

QList<QStringList> TfmDialogLab::OrderRows() const
{
    QList<QStringList> rows = asgLab->DataRows();
    for (QStringList& row : rows) {
        double price = 0.0;
        // Prices that LabPriceCell reads are rewritten with two decimals and "."; for example,
        // 1.45 becomes "1.45". Unreadable cells stay as typed.
        if (LabPriceCell(row[TLabOrderTable::ColPrice], &price))
            row[TLabOrderTable::ColPrice] = QString::number(price, 'f', 2);
    }
    return rows;
}

void TfmDialogLab::sbLabTempGetClick()
{
    const QString text = LoadTemplateText(cbLabTemp, LabDialogTexts::TemplateKind, true, &m_practice);
    // An empty text from LoadTemplateText means there is nothing to load, and the grid is
    // untouched.
    if (text.isEmpty())
        return;
    const TGridStreamRead read = ReadGridStream(text);
    // A text of which nothing could be read leaves the grid as it was.
    if (read.ErrorLine != 1)
        asgLab->SetCells(read.Cells);
    // Any nonzero ErrorLine warns. When the error line is past 1, the cells that were read have
    // already been put into the grid.
    if (read.ErrorLine != 0)
        AppMessageBox::warning(GridStreamErrorMessage(read), this);
}

void TfmDialogLab::sbLabTempAddClick()
{
    // An empty grid is never saved as a template.
    if (asgLab->IsEmptyGrid())
        return;
    // GridStreamText writes the cells in the form ReadGridStream reads back; a successful save
    // enables Get and Delete.
    if (SaveTemplate(cbLabTemp, LabDialogTexts::TemplateKind, GridStreamText(asgLab->Cells()), &m_practice))
        EnableTemplateButtons(true);
}

void TfmDialogLab::sbLabTempDelClick()
{
    // A successful delete turns Get and Delete off; a later successful Add turns them back on.
    if (DeleteTemplate(cbLabTemp, LabDialogTexts::TemplateKind, &m_practice))
        EnableTemplateButtons(false);
}

bool TfmDialogLab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* control = qobject_cast<QWidget*>(watched);
        // When the key came from a combo's line edit, the combo itself is the control passed to
        // InsertHotkeyText.
        if (auto* combo = qobject_cast<QComboBox*>(control ? control->parentWidget() : nullptr);
            combo && combo->lineEdit() == control)
            control = combo;
        // Returning true consumes the key once hotkey text was inserted, so the editor does not
        // type it as well.
        if (control && InsertHotkeyText(control, *static_cast<QKeyEvent*>(event), &m_practice))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
