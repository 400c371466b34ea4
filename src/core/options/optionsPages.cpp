// The ten pages of the options form: controls, captions and fixed lists.
#include "core/options/dialogWorkTime.h"
#include "core/options/options.h"
#include "core/options/optionsSettings.h"
#include "core/options/optionsWidgets.h"
#include "platform/widgets/HandlerErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Each item's index is what the settings table stores (AutoBackupType, DialModemPort and so on),
// and SettingCapacity holds each list's count (3, 4, 2, 2, 2, 2, 3, 3). Reordering or adding an
// item changes what stored numbers mean and must change both places; for example index 0 of
// DialPortItems is "COM 1".
const QStringList AutoBackupTypeItems
    = {QStringLiteral("katru mēnesi"), QStringLiteral("katru nedēļu"), QStringLiteral("katru dienu")};
const QStringList DialPortItems = {"COM 1", "COM 2", "COM 3", "COM 4"};
const QStringList DialCommandItems = {"Pulse", "Tone"};
const QStringList DialModeItems = {"Direct", "Tapi"};
const QStringList GridActionItems = {QStringLiteral("Apskates"), QStringLiteral("Manipulācijas")};
const QStringList ClockItems = {"12", "24"};
const QStringList PrescribeAddItems = {QStringLiteral("Nē"), QStringLiteral("1 rindu"), QStringLiteral("visu")};
const QStringList FontSizeItems = {QStringLiteral("Mazs"), QStringLiteral("Vidējs"), QStringLiteral("Liels")};

// Sets the object name that ShowSettingValues and TakeSettingValues find through NamedChild, so it
// must equal the control column of OptionSettings. It returns the widget, so a control is made,
// named and assigned in one line.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* ellipsis(QWidget* parent, const char* name)
{
    auto* button = named(new QPushButton(QStringLiteral("..."), parent), name);
    // A fixed width keeps the three-dot button from stretching with its row.
    button->setFixedWidth(28);
    return button;
}

QComboBox* fixedList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = named(new QComboBox(parent), name);
    // The items are added once, at build time; SetControlValue later turns a stored index past the
    // last item into -1, no choice.
    combo->addItems(items);
    return combo;
}

QGroupBox* group(const QString& title, QWidget* parent, QLayout* layout)
{
    auto* box = new QGroupBox(title, parent);
    // The group box takes over the layout and the widgets placed in it.
    box->setLayout(layout);
    return box;
}

QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    // Zero margins let a row sit flush, like one control, inside a form or group.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return holder;
}

QWidget* page(QTabWidget* tabs, const char* name, const QString& caption)
{
    auto* widget = named(new QWidget(tabs), name);
    // Every page gets a QVBoxLayout here; addTo and the addStretch and addLayout calls cast the
    // page's layout to QVBoxLayout and depend on this.
    new QVBoxLayout(widget);
    tabs->addTab(widget, caption);
    return widget;
}

void addTo(QWidget* pageWidget, QWidget* child)
{
    // Precondition: pageWidget was made by page(), so its layout is a QVBoxLayout.
    static_cast<QVBoxLayout*>(pageWidget->layout())->addWidget(child);
}

} // namespace

void TfmOptions::BuildBackupPage()
{
    tsBackUps = page(pcOptions, "tsBackUps", QStringLiteral("Kopija"));
    Button3 = named(new QPushButton(QStringLiteral("Veidot kopiju"), tsBackUps), "Button3");
    cbAutoBackup = named(new QCheckBox(QStringLiteral("Veidot regulāri rezerves kopiju"), tsBackUps), "cbAutoBackup");
    cbAutoBackupType = fixedList(tsBackUps, "cbAutoBackupType", AutoBackupTypeItems);
    auto* make = new QVBoxLayout;
    make->addWidget(Button3);
    make->addWidget(cbAutoBackup);
    make->addWidget(cbAutoBackupType);
    addTo(tsBackUps, group(QStringLiteral(" Veidot rezerves kopiju "), tsBackUps, make));

    edBackup = named(new QLineEdit(tsBackUps), "edBackup");
    Button2 = ellipsis(tsBackUps, "Button2");
    auto* folder = new QHBoxLayout;
    folder->addWidget(edBackup);
    folder->addWidget(Button2);
    addTo(tsBackUps, group(QStringLiteral(" Rezeves kopijas direktorija "), tsBackUps, folder));
    // The stretch keeps the groups at the top of the page.
    static_cast<QVBoxLayout*>(tsBackUps->layout())->addStretch();

    // Button3 makes a backup at once through MakeBackup(false).
    connect(Button3, &QPushButton::clicked, this, [this] { MakeBackup(false); });
    connect(cbAutoBackup, &QCheckBox::clicked, this, &TfmOptions::cbAutoBackupClick);
    connect(Button2, &QPushButton::clicked, this, &TfmOptions::Button2Click);
}

void TfmOptions::BuildHotKeysPage()
{
    tsHotKeys = page(pcOptions, "tsHotKeys", QStringLiteral("Taustiņi"));
    // Whole rows, one at a time, and no editing in cells: a record is edited in DBEdit1 and
    // DBEdit4, and AttachHotkeys gives the grid its model later.
    DBGrid1 = named(new QTableView(tsHotKeys), "DBGrid1");
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBEdit1 = named(new QLineEdit(tsHotKeys), "DBEdit1");
    DBEdit1->setReadOnly(true);
    // The form filters this edit's events; since the edit is read-only, its text comes from code
    // (StoreHotkeyKey sets it when no data set is open), not from typing.
    DBEdit1->installEventFilter(this);
    DBEdit4 = named(new QLineEdit(tsHotKeys), "DBEdit4");
    // At most 80 characters of hot text.
    DBEdit4->setMaxLength(80);
    const auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = named(new QPushButton(caption, tsHotKeys), name);
        b->setToolTip(hint);
        return b;
    };
    // The four buttons are only built here; AttachHotkeys connects them and ShowHotkeyRecord
    // enables them, so before the page is attached they do nothing.
    btHotkeyInsert = button("btHotkeyInsert", QStringLiteral("+ Jauns"), QStringLiteral("Jauns karstais teksts"));
    btHotkeyDelete = button("btHotkeyDelete", QStringLiteral("- Dzēst"), QStringLiteral("Dzēst karsto tekstu"));
    btHotkeyPost = button("btHotkeyPost", QStringLiteral("✓ Saglabāt"), QStringLiteral("Saglabāt izmaiņas"));
    btHotkeyCancel = button("btHotkeyCancel", QStringLiteral("✗ Atcelt"), QStringLiteral("Atcelt izmaiņas"));
    addTo(tsHotKeys, DBGrid1);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Taustiņi"), DBEdit1);
    fields->addRow(QStringLiteral("Karstais teksts"), DBEdit4);
    static_cast<QVBoxLayout*>(tsHotKeys->layout())->addLayout(fields);
    addTo(tsHotKeys, row(tsHotKeys, {btHotkeyInsert, btHotkeyDelete, btHotkeyPost, btHotkeyCancel}));
}

void TfmOptions::BuildOptions1Page()
{
    tsOptions1 = page(pcOptions, "tsOptions1", QStringLiteral("Opcijas"));
    // The items come from DateFormatListItems, the same list whose size SettingCapacity uses as
    // DateFormat's number of choices.
    cbDateFormat = fixedList(tsOptions1, "cbDateFormat", DateFormatListItems());
    Edit5 = named(new QLineEdit(tsOptions1), "Edit5");
    // Edit5 holds the Disk setting, an Integer kept as text: at most 5 characters, read back as a
    // number, with unparsable text counting as 0. The form also filters its events.
    Edit5->setMaxLength(5);
    Edit5->installEventFilter(this);
    // Label10 shows the ImageViewApp path as a Text setting; a label cannot be typed into, so its
    // text is set only from code.
    Label10 = named(new QLabel(tsOptions1), "Label10");
    Button5 = ellipsis(tsOptions1, "Button5");
    // Its ItemIndex is stored as PacDBGridAction, which has 2 choices.
    rgDBGridAction
        = named(new TRadioGroup(QStringLiteral(" Ātrā pārslēgšanās "), GridActionItems, tsOptions1), "rgDBGridAction");
    cbCheckCode
        = named(new QCheckBox(QStringLiteral("Meklēt diagnozes/manipulācijas kodu"), tsOptions1), "cbCheckCode");
    cbDialPort = fixedList(tsOptions1, "cbDialPort", DialPortItems);
    cbDialCommand = fixedList(tsOptions1, "cbDialCommand", DialCommandItems);
    cbDialMode = fixedList(tsOptions1, "cbDialMode", DialModeItems);
    edDialPrefix = named(new QLineEdit(tsOptions1), "edDialPrefix");
    cbCheckPatientSubRecCount
        = named(new QCheckBox(QStringLiteral(
                                  "Meklēt, cik pacientam ir ieraksti (apskates, manipulācijas, izraksti utt.)"),
                    tsOptions1),
            "cbCheckPatientSubRecCount");

    // Puts one widget into a titled group of its own on this page.
    auto single = [this](const QString& title, QWidget* w) {
        auto* l = new QHBoxLayout;
        l->addWidget(w);
        addTo(tsOptions1, group(title, tsOptions1, l));
    };
    single(QStringLiteral(" Datuma formāts "), cbDateFormat);
    single(QStringLiteral(" Foto diska # "), Edit5);
    single(QStringLiteral(" Fotogrāfiju redaktors "), row(tsOptions1, {Label10, Button5}));
    addTo(tsOptions1, rgDBGridAction);
    single(QStringLiteral(" Koda meklēšana "), cbCheckCode);
    single(QStringLiteral(" Zvanīšana "), row(tsOptions1, {cbDialPort, cbDialCommand, cbDialMode, edDialPrefix}));
    single(QStringLiteral(" Ierakstu skaita meklēšana "), cbCheckPatientSubRecCount);

    connect(Button5, &QPushButton::clicked, this, &TfmOptions::Button5Click);
}

void TfmOptions::BuildPhotosPage()
{
    tsPhotos = page(pcOptions, "tsPhotos", QStringLiteral("Fotogrāfijas"));
    cbRenamePhoto
        = named(new QCheckBox(QStringLiteral("Pievienojot foto mainīt nosaukumu"), tsPhotos), "cbRenamePhoto");
    cbIncludeOldName
        = named(new QCheckBox(QStringLiteral("Iekļaut veco nosaukumu (nav ieteicams)"), tsPhotos), "cbIncludeOldName");
    // The first two numbers of each spin edit equal the lowest and highest in SettingCapacity
    // (20–400, 1–100, 30–100), and the defaults 100, 40 and 70 lie inside them.
    CSpinEdit4 = named(new TCSpinEdit(20, 400, 10, tsPhotos), "CSpinEdit4");
    CSpinEdit5 = named(new TCSpinEdit(1, 100, 1, tsPhotos), "CSpinEdit5");
    CSpinEdit6 = named(new TCSpinEdit(30, 100, 5, tsPhotos), "CSpinEdit6");
    Label13 = named(new QLabel(tsPhotos), "Label13");
    Button6 = ellipsis(tsPhotos, "Button6");

    auto* name = new QVBoxLayout;
    name->addWidget(cbRenamePhoto);
    name->addWidget(cbIncludeOldName);
    addTo(tsPhotos, group(QStringLiteral(" Foto nosaukums "), tsPhotos, name));
    auto single = [this](const QString& title, QWidget* w) {
        auto* l = new QHBoxLayout;
        l->addWidget(w);
        addTo(tsPhotos, group(title, tsPhotos, l));
    };
    single(QStringLiteral(" Izmērs "), CSpinEdit4);
    single(QStringLiteral(" Drukāšana "), CSpinEdit5);
    single(QStringLiteral(" JPEG "), CSpinEdit6);
    single(QStringLiteral(" Foto direktorija  "), row(tsPhotos, {Label13, Button6}));

    connect(cbRenamePhoto, &QCheckBox::clicked, this, &TfmOptions::cbRenamePhotoClick);
    connect(Button6, &QPushButton::clicked, this, &TfmOptions::Button6Click);
}

void TfmOptions::BuildCalendarPage()
{
    tsCalendar = page(pcOptions, "tsCalendar", QStringLiteral("Kalendārs"));
    // The ranges 5–60 and 10–100 match the capacities of TimeInterval and DisplayScale, whose
    // defaults 30 and 24 lie inside.
    seTimeInterval = named(new TCSpinEdit(5, 60, 5, tsCalendar), "seTimeInterval");
    CSpinEdit7 = named(new TCSpinEdit(10, 100, 1, tsCalendar), "CSpinEdit7");
    // No items are added here; while the box is empty, TakeSettingValues skips it and the stored
    // WeekStartWith is kept.
    cbWeekStartWith = named(new QComboBox(tsCalendar), "cbWeekStartWith");
    cb1224h = fixedList(tsCalendar, "cb1224h", ClockItems);
    cbCalAddName = named(new QCheckBox(QStringLiteral("Pievienot vārdu pieliekot jaunu"), tsCalendar), "cbCalAddName");
    auto* config = new QFormLayout;
    config->addRow(QStringLiteral("Laika intervāls (min)"), seTimeInterval);
    config->addRow(QStringLiteral("Displeja mērogs"), CSpinEdit7);
    config->addRow(QStringLiteral("Nedēļas sākums"), cbWeekStartWith);
    config->addRow(QStringLiteral("12/24 laiks"), cb1224h);
    config->addRow(cbCalAddName);

    asgWorkTime = named(new QTableWidget(tsCalendar), "asgWorkTime");
    SetupWorkTimeGrid(asgWorkTime, {84, 40, 53});
    auto* hours = new QVBoxLayout;
    hours->addWidget(asgWorkTime);

    auto* top = new QHBoxLayout;
    top->addWidget(group(QStringLiteral(" Konfigurācija "), tsCalendar, config));
    top->addWidget(group(QStringLiteral(" Darba laiks "), tsCalendar, hours));
    static_cast<QVBoxLayout*>(tsCalendar->layout())->addLayout(top);

    // The grid's columns are those of CalendarUserColumn: nine, two of them hidden. A double-click
    // on a cell goes to asgCUDblClickCell.
    asgCU = named(new QTableWidget(tsCalendar), "asgCU");
    SetupCalendarUserGrid();
    btAddCU = named(new QPushButton(QStringLiteral("Pievienot"), tsCalendar), "btAddCU");
    btDeleteCU = named(new QPushButton(QStringLiteral("Dzēst"), tsCalendar), "btDeleteCU");
    btWorkTimeCU = named(new QPushButton(QStringLiteral("Darba laiks"), tsCalendar), "btWorkTimeCU");
    addTo(tsCalendar, asgCU);
    addTo(tsCalendar, row(tsCalendar, {btAddCU, btDeleteCU, btWorkTimeCU}));

    connect(btAddCU, &QPushButton::clicked, this, &TfmOptions::btAddCUClick);
    connect(btDeleteCU, &QPushButton::clicked, this, &TfmOptions::btDeleteCUClick);
    connect(btWorkTimeCU, &QPushButton::clicked, this, &TfmOptions::btWorkTimeCUClick);
    connect(asgCU, &QTableWidget::cellDoubleClicked, this, &TfmOptions::asgCUDblClickCell);
}

void TfmOptions::BuildPrescribePage()
{
    tsPrescribe = page(pcOptions, "tsPrescribe", QStringLiteral("Receptes"));
    // These offsets may be negative: Top1 runs from -30 to 200 and Left1 from -30 to 160, as in
    // their capacities.
    edRec1Top = named(new TCSpinEdit(-30, 200, 1, tsPrescribe), "edRec1Top");
    edRec1Left = named(new TCSpinEdit(-30, 160, 1, tsPrescribe), "edRec1Left");
    auto* place = new QFormLayout;
    place->addRow(QStringLiteral("No augšas"), edRec1Top);
    place->addRow(QStringLiteral("No kreisās puses"), edRec1Left);
    addTo(tsPrescribe, group(QStringLiteral(" Novietojums "), tsPrescribe, place));
    // Its ItemIndex is stored as AddFirstLineToCheckup, which has 3 choices and defaults to index
    // 1, the second item.
    rgPrescribeCheckupAdd
        = named(new TRadioGroup(QStringLiteral(" Pievienot receptes tekstu apskatei "), PrescribeAddItems, tsPrescribe),
            "rgPrescribeCheckupAdd");
    addTo(tsPrescribe, rgPrescribeCheckupAdd);
    static_cast<QVBoxLayout*>(tsPrescribe->layout())->addStretch();
}

void TfmOptions::BuildConsentPage()
{
    tsConsent = page(pcOptions, "tsConsent", QStringLiteral("Piekrišana"));
    // Edit1 and Edit2 are stored as the Text settings HeaderFile and LogoFile of the
    // ConsentToOperation section.
    Edit1 = named(new QLineEdit(tsConsent), "Edit1");
    Button9 = ellipsis(tsConsent, "Button9");
    Edit2 = named(new QLineEdit(tsConsent), "Edit2");
    Button10 = ellipsis(tsConsent, "Button10");
    auto* files = new QFormLayout;
    files->addRow(QStringLiteral("Augša"), row(tsConsent, {Edit1, Button9}));
    files->addRow(QStringLiteral("Logo"), row(tsConsent, {Edit2, Button10}));
    addTo(tsConsent, group(QStringLiteral(" Faila atrašanās "), tsConsent, files));
    static_cast<QVBoxLayout*>(tsConsent->layout())->addStretch();
    connect(Button9, &QPushButton::clicked, this, &TfmOptions::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TfmOptions::Button10Click);
}

void TfmOptions::BuildNetworkPage()
{
    tsNetwork = page(pcOptions, "tsNetwork", QStringLiteral("Tīkls"));
    cbNetwork = named(new QCheckBox(QStringLiteral("Tīkla versija aktivizēta"), tsNetwork), "cbNetwork");
    auto* version = new QHBoxLayout;
    version->addWidget(cbNetwork);
    addTo(tsNetwork, group(QStringLiteral(" Tīkla versija "), tsNetwork, version));

    edNetworkPath = named(new QLineEdit(tsNetwork), "edNetworkPath");
    Button1 = ellipsis(tsNetwork, "Button1");
    Button8 = named(new QPushButton(QStringLiteral("Saglabāt"), tsNetwork), "Button8");
    auto* path = new QHBoxLayout;
    path->addWidget(edNetworkPath);
    path->addWidget(Button1);
    path->addWidget(Button8);
    // gbNetwork is the only group on these pages that is kept in a member and given an object
    // name.
    gbNetwork = named(group(QStringLiteral(" Tīkla ceļš "), tsNetwork, path), "gbNetwork");
    addTo(tsNetwork, gbNetwork);

    edMailReturnAddr = named(new QLineEdit(tsNetwork), "edMailReturnAddr");
    edMailServer = named(new QLineEdit(tsNetwork), "edMailServer");
    edMailUserID = named(new QLineEdit(tsNetwork), "edMailUserID");
    edMailSubject = named(new QLineEdit(tsNetwork), "edMailSubject");
    auto* mail = new QFormLayout;
    mail->addRow(QStringLiteral("Atpakaļadrese"), edMailReturnAddr);
    mail->addRow(QStringLiteral("Izejošais pasta serveris (SMTP)"), edMailServer);
    mail->addRow(QStringLiteral("Lietotāja ID"), edMailUserID);
    mail->addRow(QStringLiteral("Virsraksts pēc noklusēšanas"), edMailSubject);
    addTo(tsNetwork, group(QStringLiteral(" E-pasts "), tsNetwork, mail));

    connect(Button1, &QPushButton::clicked, this, &TfmOptions::Button1Click);
    // Button8 is the only button here that runs its handler through RunGuarded.
    connect(Button8, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button8Click(); }); });
    // Any change of the path text enables Button8.
    connect(edNetworkPath, &QLineEdit::textChanged, this, [this] { Button8->setEnabled(true); });
}

void TfmOptions::BuildRefSrcPage()
{
    tsRefSrc = page(pcOptions, "tsRefSrc", QStringLiteral("Izdrukas"));
    // The ranges 0–450, 0–500 and 0–400 match the capacities of RefSrcAddressX, RefSrcAddressY and
    // RefSrcTitleY; RefSrcTitleY defaults to 80.
    edRefSrcAddressX = named(new TCSpinEdit(0, 450, 1, tsRefSrc), "edRefSrcAddressX");
    edRefSrcAddressY = named(new TCSpinEdit(0, 500, 1, tsRefSrc), "edRefSrcAddressY");
    edRefSrcTitleY = named(new TCSpinEdit(0, 400, 1, tsRefSrc), "edRefSrcTitleY");
    auto* refSrc = new QFormLayout;
    refSrc->addRow(QStringLiteral("Adreses X"), edRefSrcAddressX);
    refSrc->addRow(QStringLiteral("Adreses Y"), edRefSrcAddressY);
    refSrc->addRow(QStringLiteral("Virsraksta augstums"), edRefSrcTitleY);
    addTo(tsRefSrc, group(QStringLiteral(" Uzziņu avots "), tsRefSrc, refSrc));

    // Its index, 0 to 2, is stored as FontSize.
    cbPrintFontSize = fixedList(tsRefSrc, "cbPrintFontSize", FontSizeItems);
    edFooterText = named(new QLineEdit(tsRefSrc), "edFooterText");
    auto* fonts = new QFormLayout;
    fonts->addRow(QStringLiteral("Teksta izmērs"), cbPrintFontSize);
    fonts->addRow(QStringLiteral("Lapas kājene"), edFooterText);
    addTo(tsRefSrc, group(QStringLiteral(" Fonti "), tsRefSrc, fonts));
    static_cast<QVBoxLayout*>(tsRefSrc->layout())->addStretch();
}

void TfmOptions::BuildInfoPage()
{
    tsInfo = page(pcOptions, "tsInfo", QStringLiteral("Info"));
    auto edit = [this](const char* name) { return named(new QLineEdit(tsInfo), name); };
    edDocFirst = edit("edDocFirst");
    edDocLast = edit("edDocLast");
    edDocSocsec = edit("edDocSocsec");
    edDocRegNr = edit("edDocRegNr");
    ccbDocSpec = named(new QComboBox(tsInfo), "ccbDocSpec");
    {
        // Two columns, code and name; the closed box shows the name.
        auto* model = new QStandardItemModel(0, 2, ccbDocSpec);
        // Spec is an Integer setting read through currentIndex, so it stores the row number, not
        // the code column; which speciality a stored number picks depends on the row order
        // FillSpecialities puts in.
        ccbDocSpec->setModel(model);
        auto* view = new QTableView(ccbDocSpec);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        // The drop-down view selects whole rows, so code and name are picked together.
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->horizontalHeader()->setStretchLastSection(true);
        ccbDocSpec->setView(view);
        ccbDocSpec->setModelColumn(1);
    }
    edDocPrName = edit("edDocPrName");
    edDocCode = edit("edDocCode");
    // Input mask of nine required digits, with blanks shown as "_".
    edDocCode->setInputMask(QStringLiteral("999999999;_"));
    edDocAddress = edit("edDocAddress");
    edDocPhone = edit("edDocPhone");
    edDocSlKase = edit("edDocSlKase");
    edDocSlKaseKods = edit("edDocSlKaseKods");
    // Two required digits.
    edDocSlKaseKods->setInputMask(QStringLiteral("99;_"));
    edDocSKTalonsUser = edit("edDocSKTalonsUser");
    // ">" turns typed letters to upper case; four required letters or digits follow.
    edDocSKTalonsUser->setInputMask(QStringLiteral(">NNNN;_"));
    edDocDipCode = edit("edDocDipCode");
    edDocNodala = edit("edDocNodala");
    Button4
        = named(new QPushButton(QStringLiteral("Nomainīt pacientu datubāzē ārsta personas kodu"), tsInfo), "Button4");

    auto* info = new QFormLayout;
    info->addRow(QStringLiteral("Vārds"), edDocFirst);
    info->addRow(QStringLiteral("Uzvārds"), edDocLast);
    info->addRow(QStringLiteral("Personas kods"), edDocSocsec);
    info->addRow(QStringLiteral("Ārsta prakses reģistra #"), edDocRegNr);
    info->addRow(QStringLiteral("Specialitāte"), ccbDocSpec);
    info->addRow(QStringLiteral("Ārstniecības iestādes nosaukums / prakses vieta"), edDocPrName);
    info->addRow(QStringLiteral("Iestādes kods"), edDocCode);
    info->addRow(QStringLiteral("Adrese"), edDocAddress);
    info->addRow(QStringLiteral("Telefons"), edDocPhone);
    info->addRow(QStringLiteral("Slimokase"), edDocSlKase);
    info->addRow(QStringLiteral("Kods"), edDocSlKaseKods);
    info->addRow(QStringLiteral("Reģ. atslēga"), edDocSKTalonsUser);
    info->addRow(QStringLiteral("Diploma kods"), edDocDipCode);
    info->addRow(QStringLiteral("Nodaļa"), edDocNodala);
    addTo(tsInfo, group(QStringLiteral(" Informācija par ārstu "), tsInfo, info));
    addTo(tsInfo, Button4);
    // Button4Click asks for a personal code and writes it to every patient whose code is NULL or
    // empty.
    connect(Button4, &QPushButton::clicked, this, &TfmOptions::Button4Click);
}
