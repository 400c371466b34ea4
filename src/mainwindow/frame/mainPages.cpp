/*
 * Builds the main window's frame and switches its pages. BuildFrame lays out a scrolling column of
 * overlapping page buttons beside a stack of sheets, one per PageTable entry, and adds the menus,
 * status bar and timers. RegisterPages copies those buttons, sheets, grids and data sources into
 * Pages, whose button order LoadPageOrder and SavePageOrder keep in the user's registry section.
 * ShowPage does the switch: it asks to save an open edit, closes the other pages' data sets, opens
 * the new one and resets the ticks, counts and commands tied to the shown page.
 */
#include "core/startup/About.h"
#include "mainwindow/frame/main.h"

#include "core/common/FunkcHotkey.h"
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/controls/GridClipboard.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "mainwindow/calendar/mainCalendar.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/PatientHeader.h"
#include "mainwindow/pages/RecordPage.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/NamedChild.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString UnsavedChangesText = QStringLiteral("Nav saglabātas izmaiņas.\nVai vēlaties saglabāt izmaiņas?");
// Buttons sit PageButtonHeight - 1 = 24 px apart, so each overlaps the one above by a pixel. The
// panel matches this: for 10 pages it is 10 * 24 + 1 = 241 px, the last button's bottom edge being
// 9 * 24 + 25.
constexpr int PageButtonWidth = 121;
constexpr int PageButtonHeight = 25;

// The patient grid's columns: field, title and width. The key comes first,
// shown: the register's number of each patient.
const TColumnSpec PatientGridColumns[] = {
    {"Pacid", "ID", 50},
    {"Sex", "Dzimums", 50},
    {"Last", "Uzvārds", 120},
    {"First", "Vārds", 100},
    {"Socsec", "Personas kods", 100},
    {"Dat", "Datums", 80},
    {"Address", "Adrese", 180},
    {"City", "Pilsēta", 90},
    {"Zip", "Pasta indekss", 80},
    {"Pregnr", "Reģistrācijas #", 90},
    {"Phone", "Telefons", 90},
    {"Mobphone", "Mob. telefons", 90},
    {"Fax", "Fakss", 80},
    {"Email", "E-pasts", 130},
    {"Paa_pcode", "Ārsts (PK)", 100},
    {"Occup", "Profesija", 100},
    {"Emp", "Darba vieta", 120},
    {"Baddress", "Darba adrese", 150},
    {"Bphone", "Darba telefons", 90},
    {"Spname", "Dzīvesbiedra vārds", 110},
    {"Spoccup", "Dzīvesbiedra profesija", 120},
    {"Spemp", "Dzīvesbiedra darba vieta", 140},
    {"Note", "Piezīme", 200},
};
} // namespace

// The panel, the stack and the exclusive button group are made before BuildPages, which puts a
// button on pnLeftControl, a sheet in pcMain and each button into the group for every page.
void TfmMain::BuildFrame()
{
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);

    auto* psMainLeft = new QScrollArea(central);
    psMainLeft->setObjectName(QStringLiteral("psMainLeft"));
    pnLeftControl = new QWidget;
    pnLeftControl->setObjectName(QStringLiteral("pnLeftControl"));
    pnLeftControl->setFixedSize(PageButtonWidth, int(PageTable.size()) * (PageButtonHeight - 1) + 1);
    psMainLeft->setWidget(pnLeftControl);
    psMainLeft->setFixedWidth(PageButtonWidth + 20);
    layout->addWidget(psMainLeft);

    auto* right = new QVBoxLayout;
    pcMain = new QStackedWidget(central);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    right->addWidget(pcMain, 1);
    layout->addLayout(right, 1);
    setCentralWidget(central);

    m_pageButtonGroup = new QButtonGroup(this);
    m_pageButtonGroup->setExclusive(true);
    BuildMenus();
    BuildPages();
    BuildPatientPages(right);
    BuildRecordPages();

    m_statusUser = new QLabel(QStringLiteral("Lietotājs"));
    m_statusUser->setMinimumWidth(70);
    m_statusCount = new QLabel(QStringLiteral("Ierakstu skaits"));
    m_statusCount->setMinimumWidth(100);
    auto* extra = new QLabel;
    extra->setMinimumWidth(50);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(m_statusUser);
    statusBar()->addWidget(m_statusCount);
    statusBar()->addWidget(extra);

    // The three timers only get names and intervals here (800 ms, 2 s and 10 s); none is started.
    timFastFind = new QTimer(this);
    timFastFind->setObjectName(QStringLiteral("timFastFind"));
    timFastFind->setInterval(800);
    timRefresh1 = new QTimer(this);
    timRefresh1->setObjectName(QStringLiteral("timRefresh1"));
    timRefresh1->setInterval(2000);
    timRefresh2 = new QTimer(this);
    timRefresh2->setObjectName(QStringLiteral("timRefresh2"));
    timRefresh2->setInterval(10000);
}

// The data menu starts with miCopySource and miReload. BuildFrameCommands, run after them, then
// adds miFind before miReload and miBackup and miImport below, fills the edit menu and puts the
// contents item into help ahead of HelpAbout1.
void TfmMain::BuildMenus()
{
    QMenu* data = m_dataMenu = menuBar()->addMenu(QStringLiteral("&Dati"));
    miCopySource = data->addAction(QStringLiteral("K&opēt Saturu"));
    miCopySource->setObjectName(QStringLiteral("miCopySource"));
    miCopySource->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(miCopySource, &QAction::triggered, this, &TfmMain::miCopySourceClick);
    miReload = data->addAction(QStringLiteral("&Pārlādēt"));
    miReload->setObjectName(QStringLiteral("miReload"));
    miReload->setToolTip(QStringLiteral("Pārlādēt datus"));
    connect(miReload, &QAction::triggered, this, &TfmMain::miReloadClick);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("La&bot"));

    miLapas = menuBar()->addMenu(QStringLiteral("&Lapas"));
    miLapas->setObjectName(QStringLiteral("miLapas"));
    // One checkable item per PageTable entry, kept in m_pageMenuItems by tag so that MarkShownPage
    // can tick the shown page's item and RegisterPages can enable each one.
    for (const TPageInfo& info : PageTable) {
        QAction* item = miLapas->addAction(QString::fromUtf8(info.MenuCaption));
        item->setObjectName(QString::fromLatin1(info.MenuItemName));
        item->setShortcut(QKeySequence(info.Shortcut));
        item->setCheckable(true);
        const int tag = info.Tag;
        connect(item, &QAction::triggered, this, [this, tag] { RunGuarded([&] { PageCommand(tag); }); });
        m_pageMenuItems.insert(tag, item);
    }

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Opcijas"));
    options->addAction(QStringLiteral("&Jauna Lietotāja Palīgs..."), this, &TfmMain::miUserWizardClick);
    options->addAction(QStringLiteral("&Parole..."), this, &TfmMain::miPasswordClick);
    options->addAction(QStringLiteral("&Opcijas..."), this, &TfmMain::miOptions1Click);
    // The button order has no dialog of its own: the item stands disabled.
    options->addAction(QStringLiteral("Pogu &izvietojums..."))->setEnabled(false);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Palīgs"));
    BuildFrameCommands(data, edit, help);
    QAction* about = help->addAction(QStringLiteral("&Par..."), this, [this] {
        TfmAbout box(this);
        box.exec();
    });
    about->setObjectName(QStringLiteral("HelpAbout1"));
}

void TfmMain::BuildPages()
{
    // One context menu serves all page buttons: m_popupButton records the button it was opened on,
    // and the two items move that button one place up (-1) or down (+1).
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmTopButtons"));
    QAction* up = popup->addAction(QStringLiteral("Uz augšu"));
    QAction* down = popup->addAction(QStringLiteral("Uz leju"));
    connect(up, &QAction::triggered, this, [this] { MovePageButton(m_popupButton, -1); });
    connect(down, &QAction::triggered, this, [this] { MovePageButton(m_popupButton, +1); });

    for (const TPageInfo& info : PageTable) {
        QWidget* sheet = BuildSheet(info);
        pcMain->addWidget(sheet);
        m_pageSheets.insert(info.Tag, sheet);

        auto* button = new QToolButton(pnLeftControl);
        button->setObjectName(QString::fromLatin1(info.ButtonName));
        button->setText(QString::fromUtf8(info.ButtonCaption));
        button->setCheckable(true);
        // Until PlacePageButtons applies the stored order, a button stands in its tag's slot; for
        // example tag 3 sits at y = 72.
        button->setGeometry(0, info.Tag * (PageButtonHeight - 1), PageButtonWidth, PageButtonHeight);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this, [this, button, popup](const QPoint& at) {
            m_popupButton = button;
            popup->popup(button->mapToGlobal(at));
        });
        const int tag = info.Tag;
        connect(button, &QToolButton::clicked, this, [this, tag] { RunGuarded([&] { PageCommand(tag); }); });
        m_pageButtonGroup->addButton(button, info.Tag);
        m_pageButtons.insert(info.Tag, button);
    }
}

// A page that NewRecordPage builds is its own sheet and brings its grid. Any other page gets a
// plain sheet: the patient list's sheet also gets the surname box, and a sheet gets a grid only
// when its table entry names one.
QWidget* TfmMain::BuildSheet(const TPageInfo& info)
{
    if (TRecordPage* page = NewRecordPage(info.Tag)) {
        m_recordPages.insert(info.Tag, page);
        m_grids.insert(info.Tag, page->Grid());
        return page;
    }
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(info.SheetName));
    auto* sheetLayout = new QVBoxLayout(sheet);
    if (info.Tag == PatientsPageTag) {
        // The surname box above the list.
        Edit1 = new QLineEdit(sheet);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setToolTip(QStringLiteral("Meklēt pacientu pēc uzvārda"));
        auto* search = new QHBoxLayout;
        auto* caption = new QLabel(QStringLiteral("&Meklēt uzvārdu:"), sheet);
        caption->setBuddy(Edit1);
        search->addWidget(caption);
        search->addWidget(Edit1, 1);
        sheetLayout->addLayout(search);
    }
    if (*info.GridName) {
        auto* grid = new TDBGrid(QString::fromLatin1(info.GridName), sheet);
        if (info.Tag == PatientsPageTag)
            grid->SetColumnSpecs(PatientGridColumns);
        sheetLayout->addWidget(grid);
        m_grids.insert(info.Tag, grid);
    }
    return sheet;
}

// Needs BuildPages and BuildMenus first, because each PageTable tag's button and menu item are
// used without a null check. Each registration makes the page visible again and puts its caption
// back to the design text.
void TfmMain::RegisterPages()
{
    for (const TPageInfo& info : PageTable) {
        DataMain entry;
        entry.Button = m_pageButtons.value(info.Tag);
        entry.Page = m_pageSheets.value(info.Tag);
        // On a later registration PageSource returns the data source already registered for the
        // tag; the first time, it looks the source up by name.
        entry.DataSource = PageSource(info.Tag);
        entry.Grid = m_grids.value(info.Tag);
        entry.Visible = true;
        entry.Table = QString::fromLatin1(info.Table);
        // The design caption: a second login must not take the record
        // count now standing behind it for part of the caption.
        entry.Caption = QString::fromUtf8(info.ButtonCaption);
        entry.Button->setText(entry.Caption);
        entry.PerPatient = info.PerPatient;
        Pages.Register(info.Tag, entry);
        m_pageMenuItems.value(info.Tag)->setEnabled(true);
    }
}

// Reads each page's position from the user's TopButtons section, with Pages supplying the default
// for a missing value, then moves the buttons. SavePageOrder writes the same section.
void TfmMain::LoadPageOrder()
{
    MyRegistry reg;
    reg.OpenSection(UserSection() + QStringLiteral("\\TopButtons"));
    Pages.LoadOrder([&](const QString& name, int def) { return reg.ReadInteger(name, def); });
    PlacePageButtons();
}

void TfmMain::SavePageOrder()
{
    MyRegistry reg;
    reg.OpenSection(UserSection() + QStringLiteral("\\TopButtons"));
    Pages.SaveOrder([&](const QString& name, int value) { reg.WriteInteger(name, value); });
}

// Visibility is set first. Then the buttons take slots 24 px apart in Pages' position order, so
// the third is at y = 48, and each is raised so that it is drawn over the shared edge of the one
// above.
void TfmMain::PlacePageButtons()
{
    for (const int tag : Pages.Tags()) {
        const DataMain* entry = Pages.Entry(tag);
        entry->Button->setVisible(entry->Visible);
    }
    const int step = PageButtonHeight - 1;
    int k = 0;
    // Each lower button lies over the one above it.
    for (const int tag : Pages.TagsInPositionOrder()) {
        QAbstractButton* button = Pages.Entry(tag)->Button;
        button->move(0, k++ * step);
        button->raise();
    }
}

// A button Pages does not know gives a negative tag and nothing moves. The buttons are placed
// again only when Move reports a change.
void TfmMain::MovePageButton(QAbstractButton* button, int d)
{
    const int tag = Pages.TagOfButton(button);
    if (tag >= 0 && Pages.Move(tag, d))
        PlacePageButtons();
}

// Looks up the stack's current sheet in reverse; the result is -1 when that widget is not a
// registered sheet.
int TfmMain::ActivePageTag() const
{
    return m_pageSheets.key(pcMain->currentWidget(), -1);
}

// True means the caller may go on: nothing was being edited, or the edit was posted (Yes) or
// dropped (No). Cancel or closing the box returns false and keeps the edit.
bool TfmMain::QuerySaveChanges()
{
    if (!NavigatorEditing())
        return true;
    switch (AppMessageBox::askYesNoCancel(UnsavedChangesText, this)) {
    case QMessageBox::Yes:
        NavigatorPost();
        return true;
    case QMessageBox::No:
        // Dropped here and now: what the caller does next (a reload
        // reopening the patient list above a record page) would post it.
        NavigatorCancel();
        return true;
    default:
        return false;
    }
}

void TfmMain::PageCommand(int tag)
{
    // The click has pressed the button (or ticked the item) already; a
    // refused or failed switch must not leave it naming another page.
    struct ShowShownPage {
        TfmMain* window;
        // The destructor runs whether OpenPageByCommand returns or throws, so the button and menu
        // ticks always come from the page actually shown.
        ~ShowShownPage() { window->MarkShownPage(); }
    } marks{this};
    OpenPageByCommand(tag);
}

// Checking the button unchecks the others through the exclusive group. The menu items have no such
// group, so each one is ticked or cleared here. With no shown page (-1), no button changes and
// every item is cleared.
void TfmMain::MarkShownPage()
{
    const int tag = ActivePageTag();
    if (QAbstractButton* button = m_pageButtons.value(tag))
        button->setChecked(true);
    for (auto it = m_pageMenuItems.constBegin(); it != m_pageMenuItems.constEnd(); ++it)
        it.value()->setChecked(it.key() == tag);
}

bool TfmMain::ShowPageByTag(int tag)
{
    QWidget* sheet = m_pageSheets.value(tag);
    if (!sheet)
        return false;
    return ShowPage(sheet, m_pageButtons.value(tag), PageSource(tag));
}

// Returns false and changes nothing for an unknown sheet, for the page already shown while logged
// in with the patient list open, and when the user cancels the save question. After a logout, or
// with the list closed, the same page can therefore be shown again so that its data reopens.
bool TfmMain::ShowPage(QWidget* sheet, QAbstractButton* button, TDataSource* source)
{
    const int tag = m_pageSheets.key(sheet, -1);
    if (tag < 0)
        return false;
    const bool listOpen = m_module.setPatient->Active();
    if (sheet == pcMain->currentWidget() && m_loggedIn && listOpen)
        return false;
    if (!QuerySaveChanges())
        return false;
    if (PlannerEditing)
        m_calendar->StoreEdit();
    pcMain->setCurrentWidget(sheet);
    // A page's records are open only while the page is shown.
    for (TOEDataSet* set : m_module.DataSets()) {
        // Every set closes except the patient list and this page's own set.
        if (set != m_module.setPatient && (!source || set != source->DataSet()))
            set->Close();
    }
    // What a keystroke inserts while another workstation holds the lock.
    RefreshHotkeyTexts(m_module.Hdbc1);
    if (button)
        button->setChecked(true);
    // The count comes from the page's data set or, for a grid whose model has no data source, from
    // the model's row count. Otherwise the status bar keeps the count it showed before.
    if (source && source->DataSet()) {
        TOEDataSet* set = source->DataSet();
        set->Open();
        ShowRecordCount(set->RecordCount());
    } else if (TDBGrid* grid = m_grids.value(tag); grid && grid->model() && !grid->DataSource()) {
        ShowRecordCount(grid->model()->rowCount());
    }
    SetNavigatorSource(source);
    if (tag == PatientsPageTag)
        m_grids.value(tag)->setFocus();
    MarkShownPage();
    EnableFindCommand();
    // miCopySource is off on the Info and calendar pages. The header's patient fields are writable
    // only on the patient list and Info pages.
    miCopySource->setEnabled(tag != InfoPageTag && tag != CalendarPageTag);
    PatientHeader->ReadWritePatients(tag == PatientsPageTag || tag == InfoPageTag);
    // Photos are dropped only on the check-up and manipulation pages.
    setAcceptDrops(tag == CheckupPageTag || tag == SurgeryPageTag);
    if (tag == CalendarPageTag)
        m_calendar->PageShown();
    return true;
}

// The registered entry's source comes first. Otherwise the source is the data module's direct
// child named in PageTable. A tag outside the table, such as -1, or an entry with no source name
// gives nullptr.
TDataSource* TfmMain::PageSource(int tag) const
{
    if (const DataMain* entry = Pages.Entry(tag); entry && entry->DataSource)
        return entry->DataSource;
    if (tag < 0 || tag >= int(PageTable.size()) || !*PageTable[size_t(tag)].DataSourceName)
        return nullptr;
    return NamedChild<TDataSource>(&m_module, PageTable[size_t(tag)].DataSourceName, Qt::FindDirectChildrenOnly);
}

// With the list closed or empty, the patient page is shown first; then all page buttons, miLapas
// and the surname box are disabled. With one or more patients they are enabled again.
void TfmMain::EnablePagesByPatientCount()
{
    // The data module keeps the list's count as it opens, adds and deletes:
    // counting a search's rows again would run its whole filter once more.
    const int count = m_module.setPatient->Active() ? m_module.KnownPatientCount : 0;
    if (count == 0)
        btPatientsClick();
    const bool enabled = count > 0;
    for (QAbstractButton* button : std::as_const(m_pageButtons))
        button->setEnabled(enabled);
    miLapas->setEnabled(enabled);
    Edit1->setEnabled(enabled);
}

void TfmMain::ShowRecordCount(int count)
{
    m_statusCount->setText(RecordCountText(count));
}

QString TfmMain::RecordCountShown() const
{
    return m_statusCount->text();
}

// Keys are the grid's object name plus "Col" and the index, in the user's Grids section. At least
// 64 indices are tried, so a 23-column grid looks up Col0 to Col63 and an 80-column one Col0 to
// Col79. Only values that are stored enter the map.
void TfmMain::LoadGridWidths()
{
    MyRegistry reg;
    reg.OpenSection(UserSection() + QStringLiteral("\\Grids"));
    for (TDBGrid* grid : std::as_const(m_grids)) {
        QMap<int, int> widths;
        const int count = std::max(grid->ColumnCount(), 64);
        for (int i = 0; i < count; ++i) {
            const QString name = grid->objectName() + QStringLiteral("Col") + QString::number(i);
            if (reg.ValueExists(name))
                widths.insert(i, reg.ReadInteger(name, 0));
        }
        grid->SetStoredWidths(widths);
    }
}

void TfmMain::SaveGridWidths()
{
    MyRegistry reg;
    reg.OpenSection(UserSection() + QStringLiteral("\\Grids"));
    for (TDBGrid* grid : std::as_const(m_grids)) {
        const QMap<int, int> widths = grid->ColumnWidths();
        for (auto it = widths.constBegin(); it != widths.constEnd(); ++it)
            reg.WriteInteger(grid->objectName() + QStringLiteral("Col") + QString::number(it.key()), it.value());
    }
}

// Text for miCopySource: the titles of the visible columns and each model row's cells, read
// through GridCellText and joined by GridClipboardText. The text is empty when the shown page has
// no grid or the grid has no model.
QString TfmMain::ShownGridText() const
{
    const TDBGrid* grid = m_grids.value(ActivePageTag());
    if (!grid || !grid->model())
        return QString();
    const QAbstractItemModel* model = grid->model();
    // What the grid shows: a column kept unseen (a key) is left out.
    QList<int> shown;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            shown.append(c);
    }
    QStringList titles;
    for (const int c : std::as_const(shown))
        titles.append(model->headerData(c, Qt::Horizontal).toString());
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (const int c : std::as_const(shown))
            row.append(GridCellText(model->index(r, c)));
        rows.append(row);
    }
    return GridClipboardText(titles, rows);
}

void TfmMain::miCopySourceClick()
{
    const QString text = ShownGridText();
    // An empty text leaves the clipboard as it was.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}
