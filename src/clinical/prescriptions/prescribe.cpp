/*
 * A prescription dialog. The left column holds the list of prescription blank types, the
 * prescription text, the validity date, the diagnosis code and the discount. The right column
 * holds two tabs: a tree of saved templates grouped by name, and a search over them. Blank types
 * come from Blanks, loaded from the plugins folder, and the chosen type's index is kept per user
 * in a registry section that is read on first show and written when the dialog finishes. Printing
 * fills a blank form from user settings, the current patient and the entered values; after a real
 * print it may append the text to the open checkup row. Templates live in the practice database
 * through PrescribeTemplates and TGroupedTable, and the tree control is updated alongside each
 * database change.
 */
#include "clinical/prescriptions/prescribe.h"

#include "clinical/common/FormCentre.h"
#include "clinical/common/SectionListEdits.h"
#include "clinical/common/SectionTable.h"
#include "clinical/prescriptions/prescribePrint.h"
#include "clinical/prescriptions/prescribeTemplates.h"
#include "core/common/FunkcHotkey.h"
#include "core/common/Funkc_formsize.h"
#include "core/common/InputQuery.h"
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/options/UserSettings.h"
#include "core/print/repBlanka.h"
#include "core/print/repfunkc.h"
#include "core/startup/About.h"
#include "platform/db/TOEDataSet.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/HandlerErrors.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "platform/widgets/TSectionListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace PrescribeTexts {

// The user texts are passed through lv before they are shown; an & marks the accelerator letter of
// a caption.
const char* const Caption = "Recepte";
const char* const TypeCaption = "Receptes &veids";
const char* const TextCaption = "&Receptes teksts";
const char* const ValidCaption = "D&erīga līdz";
const char* const DgCodeCaption = "D&g. kods";
const char* const DiscountCaption = "A&tl. %";
const char* const TreePage = "Recepšu paraugu &koks";
const char* const FindPage = "&Meklēt";
const char* const FindWhat = "K&o meklēt";
const char* const FindButton = "Meklēt";
const char* const FindWhere = "Kur";
const char* const InText = "receptē";
const char* const InName = "nosaukumā";
const char* const Print = "&Drukāt";
const char* const Preview = "&Apskatīt";
const char* const Close = "Aizvērt";
const char* const TypeAdd = "Pievienot";
const char* const TypeDelete = "Dzēst";
const char* const MenuEdit = "&Rediģēt";
const char* const MenuSave = "&Saglabāt";
const char* const MenuAddGroup = "Pielikt &grupu";
const char* const MenuAddSub = "Pielikt &apakš";
const char* const MenuDelete = "&Dzēst";
// These are the discounts the combo box offers. The box is editable, so other values can also be
// typed.
const QStringList Discounts = {QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100")};

const char* const PromptCaption = "Receptes paraugs";
const char* const NewGroupPrompt = "Ievadiet jaunu paraugu grupas vārdu";
const char* const NewTemplatePrompt = "Ievadiet jaunu parauga vārdu";
const char* const GroupPrompt = "Ievadiet paraugu grupas vārdu";
const char* const TemplatePrompt = "Ievadiet parauga vārdu";
const char* const InitialName = "Name";
const char* const GroupTaken = "Šī paraugu grupa jau eksistē.";
const char* const TemplateTaken = "Šis parauga vārds jau eksistē.";
const char* const EmptyName = "Tukšs parauga vai grupas vārds.";
const char* const NameTooLong = "Parauga vai grupas vārds nedrīkst būt garāks par %1 zīmēm.";
const char* const AskDeleteGroup = "Vai vēlaties dzēst paraugu grupu \"%1\"?";
const char* const AskDeleteTemplate = "Vai vēlaties dzēst paraugu \"%1\"?";
const char* const EmptyPrescription = "Recepte ir tukša.";
const char* const AskSave = "Vai vēlaties saglabāt izmaiņas paraugā \"%1\"?";
const char* const AskReplace = "Vai vēlaties nomainīt ievadīto tekstu pret parauga tekstu?\n"
                               "Visas nesaglabātās izmaiņas tiks zaudētas.";
const char* const NothingFound = "Nav atrasts neviens receptes paraugs.";
const char* const NoType = "Nevar atrast nevienu receptes veidu.\nPapildus recepšu veidus iespējams iegūt %1.";
const char* const FileFilter = "Recepšu veidi (*.rec)";
const char* const BadFile = "Nekorekts faila formāts.";
const char* const AskReplaceFile = "Fails jau eksistē. Vai vēlaties nomainīt to?";
const char* const CopyFailed = "Nevar nokopēt failu \"%1\" uz \"%2\".";
const char* const AskDeleteType = "Vai vēlaties dzēst receptes veidu?";

// It is appended to "Users\\" and the current user's name, so each user keeps their own chosen
// type.
const QString SettingsSection = QStringLiteral("\\MedicalPrescription");
const QString TypeKey = QStringLiteral("Type");
// On first show, the validity date is set to this many days after today.
constexpr int ValidDays = 90;

} // namespace PrescribeTexts

namespace {

QString prescribeSettingsSection()
{
    return QStringLiteral("Users\\") + CurrentUser + PrescribeTexts::SettingsSection;
}

// Returns the checkup row only when the data set is open and holds a row, otherwise null. Callers
// can then read and edit fields without checking again.
TOEDataSet* prescribeCheckupRow(TOEDataSet& checkups)
{
    if (!checkups.Active() || checkups.IsEmpty())
        return nullptr;
    return &checkups;
}

// Doctor and practice values come from user settings and patient values from the given reader.
// Validity date, text, diagnosis code and discount are left for btPrintClick to fill.
PrescriptionValues currentPrescriptionValues(const PatientFieldReader& patient)
{
    PrescriptionValues v;
    const TUserSettings& settings = UserSettings();
    v.PracticeName = settings.DocPrName();
    v.InstitutionCode = settings.DocCode();
    v.PracticeAddress = settings.DocAddress();
    v.PracticePhone = settings.DocPhone();
    v.DoctorFirst = settings.DocFirst();
    v.DoctorLast = settings.DocLast();
    v.DoctorCode = settings.DocSocsec();
    v.DoctorDiplomaCode = settings.DocDipCode();
    v.DoctorSpecialty = settings.GetDocSpecName();
    v.PatientFirst = PatientFieldText(patient, "First");
    v.PatientLast = PatientFieldText(patient, "Last");
    v.PatientCode = PatientFieldText(patient, "Socsec");
    v.PatientAddress = PatientAddressLine(patient);
    v.Today = QDate::currentDate();
    return v;
}

} // namespace

TfmPrescribe::TfmPrescribe(THdbc& practice, const TOEDataSet& patients, TOEDataSet& checkups, QWidget* owner)
    : QDialog(owner)
    , m_practice(practice)
    , m_patients(patients)
    , m_checkups(checkups)
{
    using namespace PrescribeTexts;
    setObjectName(QStringLiteral("fmPrescribe"));
    setWindowTitle(lv(Caption));
    setSizeGripEnabled(true);
    resize(820, 560);

    btPrint = new QPushButton(lv(Print), this);
    btPrint->setObjectName(QStringLiteral("btPrint"));
    btPreview = new QPushButton(lv(Preview), this);
    btPreview->setObjectName(QStringLiteral("btPreview"));
    btClose = new QPushButton(lv(Close), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    // Auto-default is off, so Enter in the text or search controls does not press a bottom button.
    // Only edFindEnter makes btFind the default, while the search controls have focus.
    for (QPushButton* button : {btPrint, btPreview, btClose})
        button->setAutoDefault(false);

    auto* columns = new QHBoxLayout;
    columns->addWidget(BuildTypeAndText(), 3);
    columns->addWidget(BuildTemplatePages(), 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btPrint);
    buttons->addWidget(btPreview);
    buttons->addWidget(btClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Print and preview share one handler. The flag tells them apart, and only a real print may
    // add the text to the checkup.
    connect(btPrint, &QPushButton::clicked, this, [this] { btPrintClick(true); });
    connect(btPreview, &QPushButton::clicked, this, [this] { btPrintClick(false); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    // Ctrl+S works in every control of the form.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, [this] { FormKeyDown(Qt::Key_S, Qt::ControlModifier); });
    // The connection is kept so the destructor can break it. Whenever focus lands in edFind or
    // cbFind, Enter presses btFind; anywhere else it does not.
    m_focusFollower = connect(qApp, &QApplication::focusChanged, this,
        [this](QWidget*, QWidget* now) { edFindEnter(now && (now == edFind || now == cbFind)); });
    // The file chooser is a replaceable function object, so miTypeAddClick can get a file without
    // showing a dialog.
    ChooseBlankFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), lv(FileFilter) + QStringLiteral(";;*"));
    };
    // Searching starts in the prescription text rather than in template names.
    cbFind->setCurrentIndex(0);
}

TfmPrescribe::~TfmPrescribe()
{
    // The focus moves while the dialog and its controls are destroyed;
    // that must no longer reach them.
    disconnect(m_focusFollower);
}

QWidget* TfmPrescribe::BuildTypeAndText()
{
    using namespace PrescribeTexts;
    auto* panel = new QWidget(this);
    lbType = new QListWidget(panel);
    lbType->setObjectName(QStringLiteral("lbType"));
    lbType->setMaximumHeight(110);
    lbType->setContextMenuPolicy(Qt::CustomContextMenu);
    // The event filter sends Delete key releases on this list to lbTypeKeyUp.
    lbType->installEventFilter(this);
    pmType = new QMenu(this);
    pmType->setObjectName(QStringLiteral("pmType"));
    miTypeAdd = pmType->addAction(lv(TypeAdd));
    miTypeAdd->setObjectName(QStringLiteral("miTypeAdd"));
    miTypeDelete = pmType->addAction(lv(TypeDelete));
    miTypeDelete->setObjectName(QStringLiteral("miTypeDelete"));
    connect(miTypeAdd, &QAction::triggered, this, &TfmPrescribe::miTypeAddClick);
    connect(miTypeDelete, &QAction::triggered, this, &TfmPrescribe::miTypeDeleteClick);
    // pmTypePopup updates which items are enabled before the menu opens at the clicked point.
    connect(lbType, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pmTypePopup();
        pmType->popup(lbType->viewport()->mapToGlobal(at));
    });

    Memo1 = new QPlainTextEdit(panel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Key presses in the text go to HotKeyDown first, which may insert hotkey text and consume the
    // key.
    Memo1->installEventFilter(this);
    dtpValid = new TMyDateTimePicker(panel);
    dtpValid->setObjectName(QStringLiteral("dtpValid"));
    dtpValid->setKind(dtkDate);
    edDgCode = new QLineEdit(panel);
    edDgCode->setObjectName(QStringLiteral("edDgCode"));
    edDgCode->setMaxLength(5);
    edDisc = new QComboBox(panel);
    edDisc->setObjectName(QStringLiteral("edDisc"));
    edDisc->setEditable(true);
    edDisc->setInsertPolicy(QComboBox::NoInsert);
    edDisc->addItems(Discounts);
    // No discount is chosen at first, so the discount prints empty unless one is picked or typed.
    edDisc->setCurrentIndex(-1);
    edDisc->setMinimumContentsLength(5);

    auto caption = [panel](const char* label, QWidget* buddy) {
        auto* l = new QLabel(lv(label), panel);
        l->setBuddy(buddy);
        return l;
    };
    auto* values = new QHBoxLayout;
    // The caption's buddy is the picker's inner editor, so its accelerator moves focus into the
    // editable field.
    values->addWidget(caption(ValidCaption, dtpValid->Editor()));
    values->addWidget(dtpValid);
    values->addSpacing(12);
    values->addWidget(caption(DgCodeCaption, edDgCode));
    values->addWidget(edDgCode);
    values->addSpacing(12);
    values->addWidget(caption(DiscountCaption, edDisc));
    values->addWidget(edDisc);
    values->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption(TypeCaption, lbType));
    layout->addWidget(lbType);
    layout->addWidget(caption(TextCaption, Memo1));
    layout->addWidget(Memo1, 1);
    layout->addLayout(values);
    return panel;
}

QWidget* TfmPrescribe::BuildTemplatePages()
{
    using namespace PrescribeTexts;
    pcPrescribe = new QTabWidget(this);
    pcPrescribe->setObjectName(QStringLiteral("pcPrescribe"));
    tsTree = new QWidget(pcPrescribe);
    tsTree->setObjectName(QStringLiteral("tsTree"));
    slbTemp = new TSectionListBox(tsTree);
    slbTemp->setObjectName(QStringLiteral("slbTemp"));
    slbTemp->setContextMenuPolicy(Qt::CustomContextMenu);
    (new QVBoxLayout(tsTree))->addWidget(slbTemp);
    pmPrescribe = new QMenu(this);
    pmPrescribe->setObjectName(QStringLiteral("pmPrescribe"));
    // Each entry pairs a member pointer to fill with a caption and an object name. All five
    // actions go to miPrescribeClick, which tells them apart by comparing the action pointer.
    const std::pair<QAction**, std::pair<const char*, const char*>> items[] = {
        {&miEdit, {MenuEdit, "miEdit"}},
        {&miSave, {MenuSave, "miSave"}},
        {&miAddGroup, {MenuAddGroup, "miAddGroup"}},
        {&miAddSub, {MenuAddSub, "miAddSub"}},
        {&miDelete, {MenuDelete, "miDelete"}},
    };
    for (const auto& [member, caption] : items) {
        QAction* item = pmPrescribe->addAction(lv(caption.first));
        item->setObjectName(QLatin1String(caption.second));
        connect(item, &QAction::triggered, this, [this, item] { miPrescribeClick(item); });
        *member = item;
    }
    connect(slbTemp, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pmPrescribePopup();
        pmPrescribe->popup(slbTemp->viewport()->mapToGlobal(at));
    });
    connect(slbTemp, &TSectionListBox::subItemDoubleClicked, this, &TfmPrescribe::slbTempSubItemDblClk);

    tsFind = new QWidget(pcPrescribe);
    tsFind->setObjectName(QStringLiteral("tsFind"));
    edFind = new QLineEdit(tsFind);
    edFind->setObjectName(QStringLiteral("edFind"));
    btFind = new QPushButton(lv(FindButton), tsFind);
    btFind->setObjectName(QStringLiteral("btFind"));
    btFind->setAutoDefault(false);
    cbFind = new QComboBox(tsFind);
    cbFind->setObjectName(QStringLiteral("cbFind"));
    cbFind->addItems({lv(InText), lv(InName)});
    // The table starts with one row that holds no items. btFindClick resizes it to the hits, and
    // FollowSearchRow treats an empty row 0 as "no results".
    asgFind = new QTableWidget(1, 2, tsFind);
    asgFind->setObjectName(QStringLiteral("asgFind"));
    asgFind->horizontalHeader()->setVisible(false);
    asgFind->verticalHeader()->setVisible(false);
    asgFind->horizontalHeader()->setStretchLastSection(true);
    asgFind->setEditTriggers(QAbstractItemView::NoEditTriggers);
    asgFind->setSelectionBehavior(QAbstractItemView::SelectRows);
    asgFind->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enter in the results table reaches asgFindKeyPress through the event filter.
    asgFind->installEventFilter(this);
    connect(asgFind, &QTableWidget::cellDoubleClicked, this, &TfmPrescribe::asgFindDblClickCell);
    connect(btFind, &QPushButton::clicked, this, &TfmPrescribe::btFindClick);

    auto* what = new QHBoxLayout;
    what->addWidget(edFind, 1);
    what->addWidget(btFind);
    auto* form = new QFormLayout;
    auto* whatCaption = new QLabel(lv(FindWhat), tsFind);
    whatCaption->setBuddy(edFind);
    form->addRow(whatCaption, what);
    form->addRow(lv(FindWhere), cbFind);
    auto* findLayout = new QVBoxLayout(tsFind);
    findLayout->addLayout(form);
    findLayout->addWidget(asgFind, 1);

    pcPrescribe->addTab(tsTree, lv(TreePage));
    pcPrescribe->addTab(tsFind, lv(FindPage));
    connect(pcPrescribe, &QTabWidget::currentChanged, this, &TfmPrescribe::pcPrescribeChange);
    return pcPrescribe;
}

// ---- blank types ---------------------------------------------------------------

bool TfmPrescribe::LoadPrescriptionTypes()
{
    // Returns whether any type was found. The first type is selected when there is one, otherwise
    // none.
    const bool any = Blanks.Load(PluginsFolder());
    ShowBlankTypes(any ? 0 : -1);
    return any;
}

void TfmPrescribe::ShowBlankTypes(int selected)
{
    lbType->clear();
    lbType->addItems(Blanks.Titles());
    // An index outside the list, such as -1 or one past the end, leaves no row current.
    lbType->setCurrentRow(selected >= 0 && selected < lbType->count() ? selected : -1);
}

int TfmPrescribe::SelectedType() const
{
    const int row = lbType->currentRow();
    // A row counts only when it lies within Blanks and its item is actually selected. A current
    // but unselected row gives -1, so printing and deleting need an explicit choice.
    return row >= 0 && row < Blanks.Count() && lbType->currentItem() && lbType->currentItem()->isSelected() ? row : -1;
}

void TfmPrescribe::pmTypePopup()
{
    miTypeDelete->setEnabled(lbType->count() > 0);
}

void TfmPrescribe::miTypeAddClick()
{
    using namespace PrescribeTexts;
    // The string is empty when no chooser is set or the user cancels; then nothing is added.
    const QString chosen = ChooseBlankFile ? ChooseBlankFile() : QString();
    if (chosen.isEmpty())
        return;
    int index = -1;
    // The yes/no callback lets Blanks.Add ask before replacing an existing file. index receives
    // the position that is selected afterwards.
    const auto result = Blanks.Add(
        chosen, [this] { return AppMessageBox::askYesNo(lv(AskReplaceFile), this); }, &index);
    switch (result) {
    case TPrescriptionBlanks::AddResult::NotALayout:
        AppMessageBox::error(lv(BadFile), this);
        return;
    case TPrescriptionBlanks::AddResult::CopyFailed:
        AppMessageBox::error(
            lv(CopyFailed).arg(QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(PluginsFolder())), this);
        return;
    case TPrescriptionBlanks::AddResult::Declined:
        return;
    case TPrescriptionBlanks::AddResult::Added:
    case TPrescriptionBlanks::AddResult::Replaced:
        break;
    }
    // Reloads the titles and selects the added or replaced type.
    ShowBlankTypes(index);
}

void TfmPrescribe::miTypeDeleteClick()
{
    const int selected = SelectedType();
    // Nothing happens without a selected type or when the user declines the confirmation.
    if (selected < 0 || !AppMessageBox::askDelete(lv(PrescribeTexts::AskDeleteType), this))
        return;
    // After a removal the first type is selected; on a now-empty list ShowBlankTypes rejects index
    // 0 and selects nothing.
    if (Blanks.Remove(selected))
        ShowBlankTypes(0);
}

void TfmPrescribe::lbTypeKeyUp(QKeyEvent* event)
{
    // The count check keeps Delete on an empty list silent. miTypeDeleteClick still needs a
    // selected type and a confirmation.
    if (event->key() == Qt::Key_Delete && lbType->count() > 0)
        miTypeDeleteClick();
}

// ---- showing and closing ---------------------------------------------------------

void TfmPrescribe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show. The flag runs FormShow only the first time, so showing the
    // dialog again keeps the user's input.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfmPrescribe::FormShow()
{
    // Centring comes first, so a placement that RestoreFormPlacement restores takes precedence
    // over the centred one.
    CentreOnOwner(this);
    RestoreFormPlacement(this);
    MyRegistry reg;
    reg.OpenSection(prescribeSettingsSection());
    // The stored index only matches if the types were loaded before the first show. A stored 5
    // with only 3 types, or a stored -1, leaves no type selected.
    const int type = reg.ReadInteger(PrescribeTexts::TypeKey, 0);
    lbType->setCurrentRow(type >= 0 && type < lbType->count() ? type : -1);
    // The diagnosis code is prefilled from the open checkup row when there is one.
    if (TOEDataSet* checkup = prescribeCheckupRow(m_checkups))
        edDgCode->setText(checkup->FieldByName(QStringLiteral("Diagcode"))->AsString());
    // For example, a dialog first shown today has a validity date 90 days from today.
    dtpValid->setDate(QDate::currentDate().addDays(PrescribeTexts::ValidDays));
    Memo1->setFocus();
}

void TfmPrescribe::FormClose()
{
    // The type is read before Blanks.Clear, because SelectedType also checks the row against
    // Blanks.Count(). With nothing selected, -1 is stored, and FormShow then selects nothing.
    const int type = SelectedType();
    Blanks.Clear();
    SaveFormPlacement(this);
    MyRegistry reg;
    reg.OpenSection(prescribeSettingsSection());
    reg.WriteInteger(PrescribeTexts::TypeKey, type);
}

void TfmPrescribe::done(int result)
{
    // A placement or choice that cannot be stored is shown; the window closes.
    RunGuarded([this] { FormClose(); });
    QDialog::done(result);
}

bool TfmPrescribe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true consumes the key, so the text control does not also act on it.
        if (watched == Memo1 && HotKeyDown(Memo1, key))
            return true;
        if (watched == asgFind && asgFindKeyPress(key))
            return true;
    } else if (event->type() == QEvent::KeyRelease && watched == lbType) {
        // Key releases on the type list are handled here but still passed on to the base class.
        lbTypeKeyUp(static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

bool TfmPrescribe::HotKeyDown(QWidget* control, QKeyEvent* event)
{
    return InsertHotkeyText(control, *event, &m_practice);
}

// Only exactly Ctrl+S is handled; Ctrl+Shift+S returns false. On the search page the tree first
// jumps to the current hit, so the template saved is the one chosen in the results. The result is
// true even when nothing was saved.
bool TfmPrescribe::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_S || modifiers != Qt::ControlModifier)
        return false;
    if (pcPrescribe->currentWidget() == tsFind)
        FollowSearchRow();
    if (slbTemp->SelectedRow().isItem())
        SaveTemplateText();
    return true;
}

// ---- printing --------------------------------------------------------------------

void TfmPrescribe::btPrintClick(bool print)
{
    // -1 here means no type is both current and selected, which includes an empty list.
    const int type = SelectedType();
    if (type < 0) {
        // The message adds the Web value from the About details, where more blank types can be
        // obtained.
        AppMessageBox::error(lv(PrescribeTexts::NoType).arg(AboutDetails::Read().Web), this);
        return;
    }
    PrescriptionValues values = currentPrescriptionValues(CurrentPatientOf(m_patients));
    values.ValidUntil = dtpValid->Date();
    values.Prescription = Memo1->toPlainText();
    values.DiagnosisCode = edDgCode->text();
    values.Discount = edDisc->currentText();
    // The blank is offset by the user's configured top and left positions.
    const PrescriptionPlacement placement{UserSettings().PrescriptionTop(), UserSettings().PrescriptionLeft()};

    TqrBlanka form;
    form.owner = this;
    form.documentTitle = windowTitle();
    ApplyPrintFontSize(&form);
    FillPrescription(form, *Blanks.At(type).Ini, placement, values);
    // The checkup changes only when PrintOrPreview reports success and this was a real print, not
    // a preview.
    if (PrintOrPreview(print, &form) && print)
        AddPrescriptionToCheckup();
}

void TfmPrescribe::AddPrescriptionToCheckup()
{
    // Only modes 1 and 2 add the text; any other value, including 0, leaves the checkup alone.
    // CheckupWithPrescription receives the mode to decide how to combine the texts.
    const int mode = UserSettings().PrescriptionCheckupAdd();
    TOEDataSet* checkup = prescribeCheckupRow(m_checkups);
    if ((mode != 1 && mode != 2) || !checkup)
        return;
    const TDataSetState state = checkup->State();
    // A row already in edit or insert state is written directly. Otherwise it is put into edit
    // first, and a failed Edit leaves it untouched.
    if (state != dsEdit && state != dsInsert && !checkup->Edit())
        return;
    TField* text = checkup->FieldByName(QStringLiteral("Checkup"));
    text->SetValue(CheckupWithPrescription(text->AsString(), Memo1->toPlainText(), mode));
}

// ---- templates -----------------------------------------------------------------

void TfmPrescribe::pmPrescribePopup()
{
    const TSectionListBox::Row row = slbTemp->SelectedRow();
    // Edit, add-template and delete need a selected row, either a group heading or a template.
    // Save needs a template row, and a group can always be added.
    miEdit->setEnabled(row.isValid());
    miAddSub->setEnabled(row.isValid());
    miDelete->setEnabled(row.isValid());
    miSave->setEnabled(row.isItem());
    miAddGroup->setEnabled(true);
}

void TfmPrescribe::miPrescribeClick(QAction* item)
{
    // Adding a group works without a selection; every other action returns silently when nothing
    // is selected. Save also checks again that the row is a template.
    const TSectionListBox::Row row = slbTemp->SelectedRow();
    if (item == miAddGroup)
        AddTemplateGroup();
    else if (!row.isValid())
        return;
    else if (item == miAddSub)
        AddTemplate(row.Section);
    else if (item == miEdit)
        row.isHeading() ? RenameTemplateGroup(row.Section) : RenameTemplate(row.Section, row.Item);
    else if (item == miDelete)
        row.isHeading() ? DeleteTemplateGroup(row.Section) : DeleteTemplate(row.Section, row.Item);
    else if (item == miSave && row.isItem())
        SaveTemplateText();
}

namespace {

// Asks a template or group name; false on Cancel, an unchanged name or a
// name refused with its message.
bool askPrescribeName(QWidget* parent, const char* prompt, QString& name, const QString& oldName = QString())
{
    using namespace PrescribeTexts;
    // On Cancel, false is returned before any check.
    if (!InputQuery(lv(PromptCaption), lv(prompt), name, parent))
        return false;
    name = name.trimmed();
    // oldName is null for new names, so this applies only to renames. An unchanged name is dropped
    // without a message.
    if (!oldName.isNull() && name == oldName)
        return false;
    if (name.isEmpty()) {
        AppMessageBox::warning(lv(EmptyName), parent);
        return false;
    }
    // Names longer than the table's name width are refused with a message rather than shortened.
    if (name.size() > PrescribeTemplates::NameWidth) {
        AppMessageBox::warning(lv(NameTooLong).arg(PrescribeTemplates::NameWidth), parent);
        return false;
    }
    return true;
}

bool sameNameOtherCase(const QString& a, const QString& b)
{
    // Used in renames: a change only in case, such as "Asthma" to "asthma", matches the entry
    // being renamed, so it is not reported as taken. A null b never matches.
    return !b.isNull() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void TfmPrescribe::AddTemplateGroup()
{
    QString name = lv(PrescribeTexts::InitialName);
    if (!askPrescribeName(this, PrescribeTexts::NewGroupPrompt, name))
        return;
    // The tree is checked as well as the table, because it also holds groups that are not stored
    // yet.
    if (slbTemp->FindSection(name) >= 0 || TGroupedTable(PrescribeTemplates::Table, &m_practice).GroupExists(name)) {
        AppMessageBox::warning(lv(PrescribeTexts::GroupTaken), this);
        return;
    }
    // Nothing is stored until a template is added to it.
    slbTemp->AddSection(name);
}

void TfmPrescribe::AddTemplate(int section)
{
    QString name = lv(PrescribeTexts::InitialName);
    if (!askPrescribeName(this, PrescribeTexts::NewTemplatePrompt, name))
        return;
    // Template names must be unique across all groups, not only within this one.
    if (TGroupedTable(PrescribeTemplates::Table, &m_practice).NameExists(name)) {
        AppMessageBox::warning(lv(PrescribeTexts::TemplateTaken), this);
        return;
    }
    // The template is stored under the group's caption. Storing it is what makes an empty group
    // added by AddTemplateGroup persist.
    PrescribeTemplates::Insert(&m_practice, name, slbTemp->SectionCaption(section));
    PlaceSortedAndSelect(slbTemp, section, name);
}

void TfmPrescribe::RenameTemplateGroup(int section)
{
    const QString oldName = slbTemp->SectionCaption(section);
    QString name = oldName;
    if (!askPrescribeName(this, PrescribeTexts::GroupPrompt, name, oldName))
        return;
    // A case-only rename skips the existence checks, because the group found would be this one.
    const bool taken = !sameNameOtherCase(name, oldName)
        && (slbTemp->FindSection(name) >= 0 || TGroupedTable(PrescribeTemplates::Table, &m_practice).GroupExists(name));
    if (taken) {
        AppMessageBox::warning(lv(PrescribeTexts::GroupTaken), this);
        return;
    }
    // The database rename comes first; the tree caption follows.
    TGroupedTable(PrescribeTemplates::Table, &m_practice).RenameGroup(oldName, name);
    slbTemp->SetSectionCaption(section, name);
}

void TfmPrescribe::RenameTemplate(int section, int item)
{
    const QString oldName = slbTemp->Items(section).at(item);
    QString name = oldName;
    if (!askPrescribeName(this, PrescribeTexts::TemplatePrompt, name, oldName))
        return;
    const TGroupedTable table(PrescribeTemplates::Table, &m_practice);
    if (!sameNameOtherCase(name, oldName) && table.NameExists(name)) {
        AppMessageBox::warning(lv(PrescribeTexts::TemplateTaken), this);
        return;
    }
    table.RenameEntry(oldName, name);
    // The item is removed and placed again, so it lands at the sorted position for its new name.
    slbTemp->RemoveItem(section, item);
    PlaceSortedAndSelect(slbTemp, section, name);
}

void TfmPrescribe::DeleteTemplateGroup(int section)
{
    // The confirmation text is passed to DeleteGroupAsked together with the tree and the table, so
    // both are handled there.
    DeleteGroupAsked(slbTemp, section, TGroupedTable(PrescribeTemplates::Table, &m_practice),
        lv(PrescribeTexts::AskDeleteGroup), this);
}

void TfmPrescribe::DeleteTemplate(int section, int item)
{
    DeleteEntryAsked(slbTemp, section, item, TGroupedTable(PrescribeTemplates::Table, &m_practice),
        lv(PrescribeTexts::AskDeleteTemplate), this);
}

void TfmPrescribe::SaveTemplateText()
{
    using namespace PrescribeTexts;
    const TSectionListBox::Row row = slbTemp->SelectedRow();
    if (!row.isItem())
        return;
    // The text is trimmed, so one holding only spaces or newlines counts as empty.
    const QString prescription = Memo1->toPlainText().trimmed();
    if (prescription.isEmpty()) {
        AppMessageBox::warning(lv(EmptyPrescription), this);
        return;
    }
    const QString name = slbTemp->Items(row.Section).at(row.Item);
    // It overwrites the template selected in the tree, and only after the user confirms.
    if (!AppMessageBox::askYesNo(lv(AskSave).arg(name), this))
        return;
    PrescribeTemplates::SetText(&m_practice, name, prescription);
    // Clearing the modified flag stops LoadTemplate from warning about text that is now saved.
    Memo1->document()->setModified(false);
}

void TfmPrescribe::LoadTemplate(const QString& name)
{
    // The question comes only when there are unsaved edits; declining keeps the current text.
    if (Memo1->document()->isModified() && !AppMessageBox::askYesNo(lv(PrescribeTexts::AskReplace), this))
        return;
    Memo1->clear();
    Memo1->setPlainText(PrescribeTemplates::Text(&m_practice, name));
    // Loaded text counts as unmodified, so loading another template right away does not ask.
    Memo1->document()->setModified(false);
}

void TfmPrescribe::slbTempSubItemDblClk(int section, int item)
{
    // value() gives an empty name for an out-of-range item instead of failing.
    LoadTemplate(slbTemp->Items(section).value(item));
}

// ---- search ----------------------------------------------------------------------

void TfmPrescribe::edFindEnter(bool entering)
{
    btFind->setDefault(entering);
}

void TfmPrescribe::btFindClick()
{
    // The search text is trimmed and lowercased, and an empty search does nothing. Index 0 of
    // cbFind searches the prescription text; any other index searches names.
    const QString wanted = edFind->text().trimmed().toLower();
    if (wanted.isEmpty())
        return;
    const QList<PrescribeTemplates::Found> found
        = PrescribeTemplates::Search(&m_practice, wanted, cbFind->currentIndex() == 0);
    // When nothing is found, the previous results stay in the table.
    if (found.isEmpty()) {
        AppMessageBox::warning(lv(PrescribeTexts::NothingFound), this);
        return;
    }
    // Each hit puts its group in column 0 and its name in column 1. setRowCount drops old rows
    // beyond the new count.
    asgFind->setRowCount(int(found.size()));
    for (int row = 0; row < found.size(); ++row) {
        asgFind->setItem(row, 0, new QTableWidgetItem(found[row].Parent));
        asgFind->setItem(row, 1, new QTableWidgetItem(found[row].Name));
    }
    // Selecting the name of the first hit and focusing the table lets Enter load it straight away.
    asgFind->setCurrentCell(0, 1);
    asgFind->setFocus();
}

void TfmPrescribe::asgFindDblClickCell(int row, int column)
{
    Q_UNUSED(column);
    // The template is loaded by the name in column 1, whichever column was double-clicked.
    if (const QTableWidgetItem* name = asgFind->item(row, 1))
        LoadTemplate(name->text());
}

bool TfmPrescribe::asgFindKeyPress(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (asgFind->currentRow() >= 0)
        asgFindDblClickCell(asgFind->currentRow(), 1);
    // Enter is consumed even when no row is current, so it goes no further.
    return true;
}

void TfmPrescribe::FollowSearchRow()
{
    const QTableWidgetItem* first = asgFind->item(0, 0);
    // Before any search, row 0 has no items; a row 0 that is blank in both columns also means
    // there is nothing to follow.
    if (!first || (first->text().isEmpty() && (!asgFind->item(0, 1) || asgFind->item(0, 1)->text().isEmpty())))
        return;
    // With no current row, the first hit is followed.
    const int row = std::max(asgFind->currentRow(), 0);
    const QString group = asgFind->item(row, 0) ? asgFind->item(row, 0)->text() : QString();
    const QString name = asgFind->item(row, 1) ? asgFind->item(row, 1)->text() : QString();
    int section = -1;
    // The search runs from the last section backwards and stops at the first match, so with
    // duplicate captions the last such section wins.
    for (int i = slbTemp->SectionCount() - 1; i >= 0 && section < 0; --i) {
        if (slbTemp->SectionCaption(i) == group)
            section = i;
    }
    // A group missing from the tree falls back to the first section, where the name is then looked
    // up.
    if (section < 0)
        section = 0;
    if (slbTemp->SectionCount() == 0)
        return;
    // All sections are collapsed, so only the hit's group is left open.
    slbTemp->CollapseAll();
    slbTemp->ExpandSection(section);
    slbTemp->Select(section, slbTemp->FindItem(section, name));
}

void TfmPrescribe::pcPrescribeChange(int page)
{
    // Switching to the tree shows the hit chosen in the search and returns focus to the text;
    // switching to search focuses the search field.
    if (pcPrescribe->widget(page) == tsTree) {
        FollowSearchRow();
        Memo1->setFocus();
    } else {
        edFind->setFocus();
    }
}
