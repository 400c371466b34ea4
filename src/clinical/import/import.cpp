/*
 * A modal six-page wizard that reads a patient list from an .xls workbook or a delimited text file
 * and adds it to the patient table. Next walks the pages. The file page reads a workbook straight
 * into ImportGrid, or moves to the delimiter page, whose preview re-reads the text file into
 * PreviewGrid at each choice. On the columns page the user renames or deletes columns and deletes
 * rows, and Next there checks headings, names and lengths. The start page runs
 * ImportPatients::Import, and the done page shows the counts. Both grids change through their
 * models' Change, and leaving before the done page asks first.
 */
#include "clinical/import/import.h"

#include "clinical/import/ImportGridModel.h"
#include "core/errors/FailureCause.h"
#include "core/startup/ProgramPictures.h"
#include "platform/db/EODBC.h"
#include "platform/db/TOEDataSet.h"
#include "platform/io/DelimitedText.h"
#include "platform/io/XlsReader.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace ImportTexts {

const char* const Caption = "Datu importēšana";
const char* const Title = "Ordivale Datu Importēšanas Palīgs";
const char* const Intro = "Šis Palīgs palīdz importēt datus no:";
const char* const Bullets[] = {"MS Excel failiem", "CSV un teksta failiem"};
const char* const ChooseFile = "Ievadiet vai izvēlieties failu, no kurienes vēlaties importēt datus";
const char* const CloseOthers = "Aizveriet visas programmas kas izmanto šo failu pirms importēšanas sākšanas. "
                                "Pretējā gadījumā importēšana var beigties nesekmīgi.";
const char* const FileDialogTitle = "Select file";
const char* const FileFilters = "All files (*.*);;Excel files (*.xls);;CSV files (*.csv)";
const char* const ChooseDelimiter = "Izvēlēties .txt vai .csv faila kolonu atdalītāju.";
const char* const DelimiterGroup = " Atdalītājs ";
const char* const DelimiterItems[] = {"automātiski", ", (komats)", "; (semikols)", "tabulators", "cits"};
const char* const ColumnsHint = "Spiediet <del> taustiņu, lai dzēstu rindu. Ieraksti ar tukšu 'Uzvārda' vai "
                                "'Vārda' lauku nav pieļaujami. Kolonas var dzēst un mainīt nosaukumu nospiežot "
                                "labo peles pogu.";
const char* const StartHint = "Spiediet pogu \"Nākošais >>\", lai sāktu datu importēšanu.";
const char* const Congratulations = "Apsveicam !";
const char* const DataAdded = "Jūsu dati tika pievienoti Ordivale.";
const char* const AddedYes = "Pievienoti pacienti:";
const char* const AddedNo = "Nav pievienoti pacienti:";
const char* const AddedSum = "Kopā:";
const char* const Cancel = "Atcelt";
const char* const Back = "<< &Atpakaļ";
const char* const Next = "&Nākošais >>";
const char* const Finish = "Beigt";
const char* const DeleteColumn = "&Dzēst";
const char* const FileMissing = "Fails neeksistē. Ievadiet korektu faila vārdu.";
const char* const WrongFormat = "Nepareizs datu formāts.";
const char* const TooLarge = "Fails ir pārāk liels importēšanai (vairāk nekā %1 MB).";
const char* const EmptyName = "Tukšs lauks \"Uzvārds\" vai \"Vārds\".";
const char* const ImportFailed = "Datus neizdevās importēt, nekas netika pievienots:\n%1";
const char* const StopQuestion = "Vai vēlaties pārtraukt datu importu?";
const char* const WorkbookExtension = ".xls";
// The index of "cits" in DelimiterItems, the item that enables the one-letter edit.
constexpr int OtherItem = 4;
// 64 MB is 67,108,864 bytes. The file's size is checked against it before anything is read.
constexpr qint64 LargestFileMb = 64;

QLabel* wrappedLabel(const char* text, QWidget* parent)
{
    auto* label = new QLabel(lv(text), parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* wizardButton(const char* name, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(lv(text), parent);
    button->setObjectName(QLatin1String(name));
    // With auto-default off, Enter stays on Next, the one default button, whichever button has
    // focus.
    button->setAutoDefault(false);
    return button;
}

QTableView* gridView(const char* name, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    // Cells cannot be edited in place. The grid changes only by deleting rows and columns or by
    // renaming headings through the menu.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setDefaultSectionSize(110);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    return view;
}

// Columns as wide as the first rows' texts, within reason, so that an
// address or a name reads whole.
void importFitColumns(QTableView* view)
{
    constexpr int SampleRows = 100;
    constexpr int WidestColumn = 260;
    QHeaderView* header = view->horizontalHeader();
    // Only the first 100 rows are measured, so a large file is not scanned whole. Each column then
    // ends up between the 110-pixel default and 260 pixels.
    header->setResizeContentsPrecision(SampleRows);
    view->resizeColumnsToContents();
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, qBound(header->defaultSectionSize(), header->sectionSize(c), WidestColumn));
}

// The hourglass while a file is read or the rows are written.
class ImportWaitCursor {
public:
    // The cursor is restored when the object leaves scope, so a thrown read error also gives back
    // the normal cursor.
    ImportWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ImportWaitCursor() { QApplication::restoreOverrideCursor(); }
    ImportWaitCursor(const ImportWaitCursor&) = delete;
    ImportWaitCursor& operator=(const ImportWaitCursor&) = delete;
};

} // namespace ImportTexts

TfmImport::TfmImport(THdbc& practice, TOEDataSet& patients, QWidget* owner)
    : QDialog(owner)
    , m_practice(practice)
    , m_patients(patients)
{
    namespace T = ImportTexts;
    setObjectName(QStringLiteral("fmImport"));
    setWindowTitle(lv(T::Caption));
    setModal(true);
    // Opens in the folder of the name typed so far and accepts only an existing file. Cancelling
    // returns an empty name, which btBrowseClick ignores.
    AskFileName = [this] {
        QFileDialog dialog(this, lv(ImportTexts::FileDialogTitle), QFileInfo(FileName()).absolutePath());
        dialog.setNameFilters(lv(ImportTexts::FileFilters).split(QStringLiteral(";;")));
        // Every file is shown at first, so a .csv list is seen too.
        dialog.selectNameFilter(dialog.nameFilters().value(0));
        dialog.setDefaultSuffix(QStringLiteral("xls"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    static_cast<QLabel*>(Panel1)->setPixmap(ProgramPicture().scaledToWidth(140, Qt::SmoothTransformation));
    static_cast<QLabel*>(Panel1)->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    body->addWidget(Panel1);
    nbImport = new QStackedWidget(this);
    nbImport->setObjectName(QStringLiteral("nbImport"));
    // GoToPage addresses this stack by the pg constants, so this order is the wizard's page order.
    for (QWidget* page : {BuildFirstPage(), BuildFilePage(), BuildDelimiterPage(), BuildColumnsPage(), BuildStartPage(),
             BuildDonePage()})
        nbImport->addWidget(page);
    body->addWidget(nbImport, 1);
    layout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    btCancel = T::wizardButton("btCancel", T::Cancel, this);
    btBack = T::wizardButton("btBack", T::Back, this);
    btNext = T::wizardButton("btNext", T::Next, this);
    btNext->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btCancel);
    buttons->addWidget(btBack);
    buttons->addWidget(btNext);
    layout->addLayout(buttons);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBack, &QPushButton::clicked, this, &TfmImport::btBackClick);
    connect(btNext, &QPushButton::clicked, this, &TfmImport::btNextClick);

    BuildPopup();
    resize(720, 480);
    // The dialog opens on the first page, and FormShow returns there at each showing.
    GoToPage(pgFirst);
}

TfmImport::~TfmImport()
{
    // The grids die before the views do: the views must not ask them then.
    asgImport->setModel(nullptr);
    asgCSV->setModel(nullptr);
}

QWidget* TfmImport::BuildFirstPage()
{
    namespace T = ImportTexts;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("nbpFirst"));
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(lv(T::Title), page);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(T::wrappedLabel(T::Intro, page));
    for (const char* bullet : T::Bullets)
        layout->addWidget(new QLabel(QStringLiteral("    \u2022 ") + lv(bullet), page));
    layout->addStretch();
    return page;
}

QWidget* TfmImport::BuildFilePage()
{
    namespace T = ImportTexts;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("nbpSecond"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(T::wrappedLabel(T::ChooseFile, page));
    auto* row = new QHBoxLayout;
    edImport = new QLineEdit(page);
    edImport->setObjectName(QStringLiteral("edImport"));
    btBrowse = new QToolButton(page);
    btBrowse->setObjectName(QStringLiteral("btBrowse"));
    btBrowse->setText(QStringLiteral("..."));
    connect(btBrowse, &QToolButton::clicked, this, &TfmImport::btBrowseClick);
    row->addWidget(edImport, 1);
    row->addWidget(btBrowse);
    layout->addLayout(row);
    layout->addSpacing(12);
    layout->addWidget(T::wrappedLabel(T::CloseOthers, page));
    layout->addStretch();
    return page;
}

QWidget* TfmImport::BuildDelimiterPage()
{
    namespace T = ImportTexts;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("nbpThird"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(T::wrappedLabel(T::ChooseDelimiter, page));
    auto* group = new QGroupBox(lv(T::DelimiterGroup), page);
    group->setObjectName(QStringLiteral("rgDelim"));
    auto* items = new QHBoxLayout(group);
    rbDelim = new QButtonGroup(this);
    for (int i = 0; i < int(std::size(T::DelimiterItems)); ++i) {
        auto* item = new QRadioButton(lv(T::DelimiterItems[i]), group);
        item->setObjectName(QStringLiteral("rbDelim%1").arg(i));
        rbDelim->addButton(item, i);
        items->addWidget(item);
    }
    Edit1 = new QLineEdit(group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(1);
    // The edit is wide enough for two letters plus margins and takes one character.
    Edit1->setFixedWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    items->addWidget(Edit1);
    items->addStretch();
    // Automatic detection is the starting choice, so the edit starts disabled.
    rbDelim->button(0)->setChecked(true);
    Edit1->setEnabled(false);
    // Both a click on an item and a letter typed in the edit re-read the preview.
    connect(rbDelim, &QButtonGroup::idClicked, this, &TfmImport::rbDelimClick);
    connect(Edit1, &QLineEdit::textChanged, this, &TfmImport::rbDelimClick);
    layout->addWidget(group);
    asgCSV = ImportTexts::gridView("asgCSV", page);
    // The preview has its own grid. That grid is never Prepared, so it shows every column and row
    // of the file under blank headings.
    m_previewModel = new TImportGridModel(&PreviewGrid, this);
    asgCSV->setModel(m_previewModel);
    layout->addWidget(asgCSV, 1);
    return page;
}

QWidget* TfmImport::BuildColumnsPage()
{
    namespace T = ImportTexts;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("nbpFourth"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(T::wrappedLabel(T::ColumnsHint, page));
    asgImport = ImportTexts::gridView("asgImport", page);
    m_importModel = new TImportGridModel(&ImportGrid, this);
    asgImport->setModel(m_importModel);
    asgImport->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches the Delete key on the table; eventFilter turns it into a row deletion.
    asgImport->installEventFilter(this);
    connect(asgImport, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = asgImport->indexAt(at);
        // A click outside any cell opens no menu.
        if (index.isValid())
            asgImportRightClickCell(index.row(), index.column(), asgImport->viewport()->mapToGlobal(at));
    });
    layout->addWidget(asgImport, 1);
    return page;
}

QWidget* TfmImport::BuildStartPage()
{
    namespace T = ImportTexts;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("nbpSixth"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(T::wrappedLabel(T::StartHint, page));
    pbImport = new QProgressBar(page);
    pbImport->setObjectName(QStringLiteral("pbImport"));
    pbImport->setValue(0);
    layout->addWidget(pbImport);
    layout->addStretch();
    return page;
}

QWidget* TfmImport::BuildDonePage()
{
    namespace T = ImportTexts;
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("nbpSeventh"));
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(lv(T::Congratulations), page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(new QLabel(lv(T::DataAdded), page));
    auto* counts = new QGridLayout;
    const char* const captions[] = {T::AddedYes, T::AddedNo, T::AddedSum};
    // Pointers to the members let one loop create the three value labels and store them where
    // ImportRows sets the counts.
    QLabel** values[] = {&lbAddedYes, &lbAddedNo, &lbAddedSum};
    const char* const names[] = {"lbAddedYes", "lbAddedNo", "lbAddedSum"};
    for (int i = 0; i < 3; ++i) {
        counts->addWidget(new QLabel(lv(captions[i]), page), i, 0);
        *values[i] = new QLabel(QStringLiteral("0"), page);
        (*values[i])->setObjectName(QLatin1String(names[i]));
        counts->addWidget(*values[i], i, 1);
    }
    counts->setColumnStretch(2, 1);
    layout->addLayout(counts);
    layout->addStretch();
    return page;
}

void TfmImport::BuildPopup()
{
    pmImport = new QMenu(this);
    pmImport->setObjectName(QStringLiteral("pmImport"));
    // Items 0 to 13 are the captions, 14 is the separator and 15 is the delete command. The same i
    // reaches miImportClick.
    for (int i = 0; i < ImportColumns::Count + 2; ++i) {
        QAction* item = i == ImportColumns::Count
            ? pmImport->addSeparator()
            : pmImport->addAction(i < ImportColumns::Count ? ImportColumns::Caption(i) : lv(ImportTexts::DeleteColumn));
        item->setObjectName(QStringLiteral("pmImportItem%1").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { miImportClick(i); });
    }
}

QString TfmImport::FileName() const
{
    return edImport->text().trimmed();
}

void TfmImport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmImport::FormShow()
{
    GoToPage(pgFirst);
}

void TfmImport::GoToPage(int page)
{
    nbImport->setCurrentIndex(page);
    // Back is off on the first page, which has nothing before it, and on the done page, where the
    // rows are already written.
    btBack->setEnabled(page != pgFirst && page != pgDone);
    // The picture shows only on the first two pages, which leaves the grid pages the whole width.
    Panel1->setVisible(page == pgFirst || page == pgFile);
    // The file name is what the user types next.
    if (page == pgFile)
        edImport->setFocus();
}

void TfmImport::btNextClick()
{
    switch (nbImport->currentIndex()) {
    case pgFirst:
        GoToPage(pgFile);
        break;
    case pgFile:
        LoadFilePage();
        break;
    case pgDelimiter:
        if (LoadDelimitedIntoGrid())
            GoToPage(pgColumns);
        break;
    case pgColumns:
        if (ValidateImportColumns() && ValidateImportNames() && ValidateImportLengths())
            GoToPage(pgStart);
        break;
    case pgStart:
        if (ImportRows()) {
            GoToPage(pgDone);
            btNext->setText(lv(ImportTexts::Finish));
        }
        break;
    case pgDone:
        m_finished = true;
        accept();
        break;
    }
}

void TfmImport::btBackClick()
{
    // Going back from the columns page, index 2 would be the delimiter page, so the file page is
    // shown instead. This holds even for a text file.
    int page = nbImport->currentIndex() - 1;
    if (page == pgDelimiter || page == pgStart)
        --page;
    GoToPage(qMax(page, int(pgFirst)));
}

void TfmImport::btBrowseClick()
{
    const QString chosen = AskFileName();
    if (!chosen.isEmpty())
        edImport->setText(QDir::toNativeSeparators(chosen));
}

bool TfmImport::LoadFilePage()
{
    namespace T = ImportTexts;
    // The grid is emptied before any check, so a file that fails leaves no rows of an earlier file
    // behind.
    m_importModel->Change([](TImportGrid& grid) { grid = TImportGrid(); });
    const QFileInfo file(FileName());
    if (FileName().isEmpty() || !file.isFile()) {
        AppMessageBox::error(lv(T::FileMissing), this);
        return false;
    }
    if (file.size() > T::LargestFileMb * 1024 * 1024) {
        AppMessageBox::error(lv(T::TooLarge).arg(T::LargestFileMb), this);
        return false;
    }
    // WorkbookExtension + 1 skips the dot, so "xls" is compared with the suffix in either case.
    // Any other file, .csv, .txt or no suffix, goes the delimited way.
    if (file.suffix().compare(QLatin1String(T::WorkbookExtension + 1), Qt::CaseInsensitive) != 0) {
        PreviewDelimited();
        // No rows means the text could not be read or was empty, and the wizard stays on the file
        // page.
        if (PreviewGrid.RowCount() == 0) {
            AppMessageBox::error(lv(T::WrongFormat), this);
            return false;
        }
        GoToPage(pgDelimiter);
        return true;
    }
    QList<QStringList> rows;
    try {
        T::ImportWaitCursor wait;
        rows = ReadXlsSheet(file.filePath());
    } catch (const ESheetFormat&) {
        AppMessageBox::error(lv(T::WrongFormat), this);
        return false;
    }
    m_importModel->Change([&rows](TImportGrid& grid) {
        grid.Load(rows);
        grid.Prepare();
    });
    // The columns page is reached directly, skipping the delimiter page, which is only for text
    // files.
    ImportTexts::importFitColumns(asgImport);
    GoToPage(pgColumns);
    return true;
}

QChar TfmImport::ChosenDelimiter(int item, const QString& other)
{
    switch (item) {
    case 1:
        return u',';
    case 2:
        return u';';
    case 3:
        return u'\t';
    case ImportTexts::OtherItem: {
        // Only the first letter counts, and the edit holds just one anyway.
        const QChar c = other.isEmpty() ? QChar() : other.front();
        // An empty edit or a digit leaves the choice to the detection.
        return c.isNull() || (c >= u'1' && c <= u'8') ? QChar() : c;
    }
    default:
        return QChar();
    }
}

QChar TfmImport::PreviewDelimiter() const
{
    return ChosenDelimiter(rbDelim->checkedId(), Edit1->text());
}

void TfmImport::rbDelimClick()
{
    const bool other = rbDelim->checkedId() == ImportTexts::OtherItem;
    Edit1->setEnabled(other);
    // Choosing "cits" puts the cursor in the edit. When the edit itself sent the signal, the focus
    // is already there.
    if (other && sender() != Edit1)
        Edit1->setFocus();
    // The preview is re-read only while the delimiter page shows.
    if (nbImport->currentIndex() == pgDelimiter)
        PreviewDelimited();
}

void TfmImport::PreviewDelimited()
{
    QList<QStringList> rows;
    try {
        ImportTexts::ImportWaitCursor wait;
        // The whole file is read again for each choice of delimiter.
        rows = DelimitedText::Read(FileName(), PreviewDelimiter());
    } catch (const ESheetFormat&) {
        rows.clear(); // an empty preview: Next says the format is wrong
    }
    m_previewModel->Change([&rows](TImportGrid& grid) {
        grid = TImportGrid();
        grid.Load(rows);
    });
    ImportTexts::importFitColumns(asgCSV);
}

bool TfmImport::LoadDelimitedIntoGrid()
{
    QList<QStringList> rows;
    try {
        ImportTexts::ImportWaitCursor wait;
        // The file is read once more with the chosen delimiter rather than copied from the
        // preview, and is Prepared this time for the columns page.
        rows = DelimitedText::Read(FileName(), PreviewDelimiter());
    } catch (const ESheetFormat&) {
        rows.clear();
    }
    m_importModel->Change([&rows](TImportGrid& grid) {
        grid = TImportGrid();
        grid.Load(rows);
        grid.Prepare();
    });
    ImportTexts::importFitColumns(asgImport);
    // An empty result, including a read error cleared above, keeps the wizard on the delimiter
    // page.
    if (ImportGrid.RowCount() > 0)
        return true;
    AppMessageBox::error(lv(ImportTexts::WrongFormat), this);
    return false;
}

void TfmImport::SelectCell(const TGridCell& cell)
{
    const QModelIndex index = m_importModel->index(cell.Row, cell.Column);
    // Selecting and scrolling bring the cell a check found into view for the user to fix.
    asgImport->setCurrentIndex(index);
    asgImport->scrollTo(index);
}

bool TfmImport::ValidateImportColumns()
{
    const QString fault = ImportGrid.CheckColumns();
    if (fault.isEmpty())
        return true;
    AppMessageBox::error(fault, this);
    return false;
}

bool TfmImport::ValidateImportNames()
{
    std::optional<TGridCell> empty;
    // Trimming changes cells, so it runs inside Change and the view shows the trimmed text. It
    // runs after ValidateImportColumns, which has made sure both name columns exist.
    m_importModel->Change([&empty](TImportGrid& grid) { empty = grid.TrimAndFindEmptyName(); });
    if (!empty)
        return true;
    SelectCell(*empty);
    AppMessageBox::error(lv(ImportTexts::EmptyName), this);
    return false;
}

bool TfmImport::ValidateImportLengths()
{
    TGridCell first;
    const QStringList faults
        = ImportPatients::LongValues(ImportGrid, ImportPatients::PatientColumnWidths(&m_practice), &first);
    if (faults.isEmpty())
        return true;
    SelectCell(first);
    AppMessageBox::error(faults.join(u'\n'), this);
    return false;
}

bool TfmImport::ImportRows()
{
    // The current patient's Pacid is taken before the list is reopened, so that patient can be
    // found again afterwards. It is 0 when the list is closed or empty.
    const int pacid = m_patients.Active() && !m_patients.IsEmpty()
        ? m_patients.FieldByName(QStringLiteral("Pacid"))->AsInteger()
        : 0;
    // The maximum is at least 1, so an empty grid still gives a plain bar rather than Qt's busy
    // bar for a zero range.
    pbImport->setMaximum(qMax(ImportGrid.RowCount(), 1));
    pbImport->setValue(0);
    try {
        ImportTexts::ImportWaitCursor wait;
        Result = ImportPatients::Import(&m_practice, ImportGrid, [this](int done) {
            // The bar moves every 200 rows and at the last row: 450 rows move it at 200, 400 and
            // 450.
            if (done % 200 == 0 || done == ImportGrid.RowCount())
                pbImport->setValue(done);
        });
    } catch (const EODBC& error) {
        // Nothing was kept, so the bar returns to 0 and the wizard stays on the start page, where
        // Next can try again.
        pbImport->setValue(0);
        AppMessageBox::error(lv(ImportTexts::ImportFailed).arg(DatabaseErrorText(error)), this);
        return false;
    }
    lbAddedYes->setText(QString::number(Result.Added));
    lbAddedNo->setText(QString::number(Result.NotAdded));
    // The sum is the number of grid rows, because each row is either added or not added.
    lbAddedSum->setText(QString::number(Result.Added + Result.NotAdded));
    if (Result.Added > 0 && m_patients.Active()) {
        // Opened anew, the list counts its rows and shows its current
        // patient as after any opening: the first patients of an empty
        // register too.
        m_patients.Close();
        m_patients.Open();
        if (pacid > 0)
            m_patients.Locate(QStringLiteral("Pacid"), pacid);
    }
    return true;
}

void TfmImport::asgImportRightClickCell(int, int column, const QPoint& at)
{
    if (column < 0 || column >= ImportGrid.ColumnCount())
        return;
    // The column is kept because the chosen menu item arrives later, through miImportClick.
    m_menuColumn = column;
    asgImport->selectColumn(column);
    // A null point opens the menu at the view's top left.
    pmImport->popup(at.isNull() ? asgImport->viewport()->mapToGlobal(QPoint(0, 0)) : at);
}

void TfmImport::miImportClick(int item)
{
    const int column = m_menuColumn;
    // The column is checked again when the item fires, before the grid is touched.
    if (column < 0 || column >= ImportGrid.ColumnCount())
        return;
    m_importModel->Change([column, item](TImportGrid& grid) {
        // Item 14, the separator, changes nothing. A caption may end up on two columns, and
        // CheckColumns reports that on Next.
        if (item < ImportColumns::Count)
            grid.SetHeading(column, ImportColumns::Caption(item));
        else if (item == ImportColumns::Count + 1)
            grid.DeleteColumn(column);
    });
}

void TfmImport::DeleteCurrentRow()
{
    const QModelIndex current = asgImport->currentIndex();
    if (!current.isValid())
        return;
    const int removed = current.row();
    const int column = current.column();
    m_importModel->Change([removed](TImportGrid& grid) { grid.DeleteRow(removed); });
    // The cursor stays on the same row number, or on the new last row. With 5 rows, deleting row 4
    // moves it to row 3, and an emptied grid gets no current cell.
    const int row = qMin(removed, ImportGrid.RowCount() - 1);
    if (row >= 0)
        asgImport->setCurrentIndex(m_importModel->index(row, column));
}

bool TfmImport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == asgImport && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteCurrentRow();
        // The key is consumed so that the view does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TfmImport::MayClose()
{
    // On the done page the rows are written, so closing asks nothing.
    if (m_finished || nbImport->currentIndex() == pgDone)
        return true;
    return AppMessageBox::show(lv(ImportTexts::StopQuestion), AppMessageBox::Icon::Question,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this)
        == QMessageBox::Yes;
}

void TfmImport::done(int result)
{
    // Only accept() passes without asking. Cancel, Escape and the close box all arrive here as a
    // reject, and answering No keeps the wizard open.
    if (result != QDialog::Accepted && !MayClose())
        return;
    QDialog::done(result);
}

void TfmImport::closeEvent(QCloseEvent* event)
{
    // The close box asks like "Atcelt" does; done() asks the question.
    event->ignore();
    // The event is ignored so the window stays unless done() lets it close.
    reject();
}
