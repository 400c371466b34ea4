/*
 * Builds and runs the photo comparison window. A strip of radio buttons picks how many of the
 * eight panes show. A horizontal splitter holds a top row and a bottom row, and each row is a
 * vertical splitter of up to four panes. Every pane, with its zoom spin edit, fit check box,
 * scroll box and image, is created once and is then only attached to or detached from the row
 * splitters. The pointer handlers set CurrentPane, and the popup menu's actions read it, so the
 * menu acts on the pane that was clicked last.
 */
#include "clinical/photos/photos.h"

#include "clinical/photos/PhotosHost.h"
#include "clinical/photos/effects.h"
#include "clinical/photos/photoSettings.h"
#include "clinical/photos/viewphoto.h"
#include "core/common/Funkc_file.h"
#include "core/common/Funkc_formsize.h"
#include "core/controls/SplitterWnd.h"
#include "core/options/SettingsNotice.h"
#include "core/options/optionsWidgets.h"
#include "core/pictures/Changegraphicformat.h"
#include "core/pictures/PhotoPath.h"
#include "core/pictures/PictureBox.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/HandlerErrors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TfmPhotos* fmPhotos = nullptr;

namespace PhotosTexts {
const char* const Caption = "Fotogrāfijas";
const char* const Fit = "Elastīgs";
const char* const Percent = "%";
const char* const Add = "&Pievienot";
const char* const Change = "&Mainīt";
const char* const Effects = "&Efekti";
const char* const View = "&Skatīt";
const char* const Clear = "&Notīrīt";
const char* const ClearAll = "Notīrīt &Visu";
// The layout choices and the panes each row shows.
struct Layout {
    const char* name;
    int panes;
    int topPanes;    // Pane0 on
    int bottomPanes; // Pane4 on; none detaches the bottom row
};
// For example, rb6 shows panes 0 to 2 in the top row and 4 to 6 in the bottom row, and leaves
// panes 3 and 7 detached.
const Layout Layouts[] = {{"rb1", 1, 1, 0}, {"rb2", 2, 2, 0}, {"rb4", 4, 2, 2}, {"rb6", 6, 3, 3}, {"rb8", 8, 4, 4}};
// Bottom pane i is Panes[i + RowPanes], so index 4 is always the first bottom pane.
constexpr int RowPanes = 4;
constexpr int BarThickness = 2;
constexpr int MinimumPane = 30;
constexpr int Width = 671;
constexpr int Height = 485;
constexpr int MinimumWidth = 350;
constexpr int MinimumHeight = 200;
} // namespace PhotosTexts

// Only the last character counts: "img3" gives 3, "x12" gives 2 and "img" gives -1.
int PaneIndexFromName(const QString& name)
{
    // Emptiness is checked first because back() needs a character.
    if (name.isEmpty() || !name.back().isDigit())
        return -1;
    return name.back().digitValue();
}

TfmPhotos::TfmPhotos(const TPhotosHost& host, const TOEDataSet& patients, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_host(host)
    , m_patients(patients)
{
    setObjectName(QStringLiteral("fmPhotos"));
    // Left open beside the main window, it must not keep the program running
    // once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QString::fromUtf8(PhotosTexts::Caption));
    setMinimumSize(PhotosTexts::MinimumWidth, PhotosTexts::MinimumHeight);
    resize(PhotosTexts::Width, PhotosTexts::Height);
    // The menu and the controls must exist before SetPaneLayout(8), which checks rb8 and moves the
    // panes.
    BuildMenu();
    BuildControls();
    SetPaneLayout(8);
    // Each time the options are applied, every pane's zoom is reset to the options' view
    // percentage.
    connect(&SettingsNotice(), &TSettingsNotice::applied, this, [this] { ApplyViewPercentage(PhotoViewPercentage()); });
}

TfmPhotos::~TfmPhotos()
{
    // The global pointer is cleared only when it still points at this window.
    if (fmPhotos == this)
        fmPhotos = nullptr;
    // A pan still in progress holds the override cursor pushed in ImageMouseDown, so the cursor is
    // popped here.
    if (m_panning)
        QApplication::restoreOverrideCursor();
    // Panes a layout left out have no parent to take them along.
    for (TPane* pane : Panes) {
        if (!pane->parent())
            delete pane;
    }
    // The bottom row is detached in the one- and two-pane layouts, so it may lack a parent as
    // well.
    if (!PaneBotom->parent())
        delete PaneBotom;
}

void TfmPhotos::BuildMenu()
{
    pmImage = new QMenu(this);
    pmImage->setObjectName(QStringLiteral("pmImage"));
    // Each fixed item passes its own action to miPhotoClick, which compares it with the stored
    // pointers.
    auto item = [this](const char* name, const char* caption) {
        QAction* action = pmImage->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, action] { miPhotoClick(action); });
        return action;
    };
    miAdd = item("miAdd", PhotosTexts::Add);
    miChange = item("miChange", PhotosTexts::Change);
    miEffects = item("miEffects", PhotosTexts::Effects);
    miViewImage = item("miViewImage", PhotosTexts::View);
    miClear = item("miClear", PhotosTexts::Clear);
    miClearAll = item("miClearAll", PhotosTexts::ClearAll);
    pmImage->addSeparator();
    // There is one hidden item for each record-photo slot; ListRecordPhotos fills in and shows the
    // slots that hold a stored photo.
    for (int i = 0; i < PaneCount; ++i) {
        QAction* action = pmImage->addAction(QString());
        action->setObjectName(QStringLiteral("mi%1").arg(i));
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] { miPhotoNameClick(i); });
        RecordPhotoItems[size_t(i)] = action;
    }
}

void TfmPhotos::BuildControls()
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnTop"));
    auto* choices = new QHBoxLayout(strip);
    choices->setContentsMargins(6, 2, 6, 2);
    // The buttons in the table's order, one pane count each.
    QRadioButton** buttons[] = {&rb1, &rb2, &rb4, &rb6, &rb8};
    // The two lists must be the same length, because SetPaneLayout checks buttons[i] by the
    // table's index.
    static_assert(std::size(buttons) == std::size(PhotosTexts::Layouts));
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const PhotosTexts::Layout& layout = PhotosTexts::Layouts[i];
        auto* button = new QRadioButton(QString::number(layout.panes), strip);
        *buttons[i] = button;
        button->setObjectName(QLatin1String(layout.name));
        choices->addWidget(button);
        const int panes = layout.panes;
        connect(button, &QRadioButton::clicked, this, [this, panes] { SetPaneLayout(panes); });
    }
    choices->addStretch(1);
    // This matches the eight-pane layout that the constructor applies next.
    rb8->setChecked(true);

    spwMain = new TSplitterWnd(this);
    spwMain->setObjectName(QStringLiteral("spwMain"));
    spwMain->SetOrientation(TSplitterWnd::swHorizontal);
    spwMain->SetThickness(PhotosTexts::BarThickness);
    spwMain->BarStyle = TSplitterWnd::sbCheckered;
    // Each row is a pane on the main splitter that holds a vertical splitter for that row's panes.
    auto row = [this](const char* paneName, const char* splitterName) {
        auto* pane = new TPane;
        pane->setObjectName(QLatin1String(paneName));
        pane->MinPaneSize = PhotosTexts::MinimumPane;
        pane->SetSplitterWnd(spwMain);
        auto* splitter = new TSplitterWnd(pane);
        splitter->setObjectName(QLatin1String(splitterName));
        splitter->SetOrientation(TSplitterWnd::swVertical);
        splitter->SetThickness(PhotosTexts::BarThickness);
        pane->layout()->addWidget(splitter);
        return std::pair{pane, splitter};
    };
    std::tie(PaneTop, spwTop) = row("PaneTop", "spwTop");
    std::tie(PaneBotom, spwBotom) = row("PaneBotom", "spwBotom");
    // Sizes are reset once both rows sit on the main splitter.
    spwMain->ResetPaneSizes();
    // The panes start detached; SetPaneLayout attaches the ones that the layout shows.
    for (int i = 0; i < PaneCount; ++i)
        BuildPane(i);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(spwMain, 1);
}

void TfmPhotos::BuildPane(int i)
{
    const size_t n = size_t(i);
    // The pane is created without a parent and gets one only when a layout attaches it to a row
    // splitter.
    auto* pane = new TPane;
    pane->setObjectName(QStringLiteral("Pane%1").arg(i));
    pane->MinPaneSize = PhotosTexts::MinimumPane;
    Panes[n] = pane;

    auto* panel = new QFrame(pane);
    panel->setObjectName(QStringLiteral("pn%1").arg(i));
    panel->setFrameShape(QFrame::StyledPanel);
    pane->layout()->addWidget(panel);
    Panels[n] = panel;

    auto* control = new QWidget(panel);
    control->setObjectName(QStringLiteral("pnControl%1").arg(i));
    auto* controls = new QHBoxLayout(control);
    controls->setContentsMargins(2, 1, 2, 1);
    // Zoom runs from 20 to 400 percent in steps of 10. The spin edit stays disabled until a loaded
    // picture's fit box is cleared.
    auto* spin = new TCSpinEdit(20, 400, 10, control);
    spin->setObjectName(QStringLiteral("rxs%1").arg(i));
    spin->setValue(100);
    spin->setEnabled(false);
    auto* percent = new QLabel(QString::fromUtf8(PhotosTexts::Percent), control);
    percent->setBuddy(spin);
    auto* fit = new QCheckBox(QString::fromUtf8(PhotosTexts::Fit), control);
    fit->setObjectName(QStringLiteral("cbs%1").arg(i));
    // The check box stays disabled until a picture arrives, so an empty pane cannot be switched
    // between fit and zoom.
    fit->setEnabled(false);
    controls->addWidget(spin);
    controls->addWidget(percent);
    controls->addWidget(fit);
    controls->addStretch(1);
    SpinEdits[n] = spin;
    CheckBoxes[n] = fit;

    auto* box = new TScrollBox(panel);
    box->setObjectName(QStringLiteral("sb%1").arg(i));
    box->setFrameShape(QFrame::NoFrame);
    // The image sits on the scroll box's canvas, so scrolling moves the picture.
    auto* image = new TImage(box->Canvas());
    image->setObjectName(QStringLiteral("img%1").arg(i));
    ScrollBoxes[n] = box;
    Images[n] = image;

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(control);
    column->addWidget(box, 1);

    // Each lambda captures its pane's index, so shared handlers know which pane fired.
    connect(spin, &QSpinBox::valueChanged, this, [this, i] { SpinEditChange(i); });
    connect(fit, &QCheckBox::clicked, this, [this, i] { CheckBoxClick(i); });
    connect(box, &TScrollBox::resized, this, [this, i] { ScrollBoxResize(i); });
    connect(box, &TScrollBox::mouseUp, this, [this, i](Qt::MouseButton b) { ScrollBoxMouseUp(i, b); });
    connect(image, &TImage::mouseDown, this, [this, i](Qt::MouseButton b, QPoint p) { ImageMouseDown(i, b, p); });
    // The move signal carries no index; ImageMouseMove relies on CurrentPane, which the preceding
    // mouse-down set.
    connect(image, &TImage::mouseMove, this, &TfmPhotos::ImageMouseMove);
    connect(image, &TImage::mouseUp, this, [this, i](Qt::MouseButton b, QPoint p) { ImageMouseUp(i, b, p); });

    // Pictures of other panes and photo slots of the main window drop here.
    auto takes = [this](QObject* source) {
        // Only images and labels are accepted as drag sources; any other source is refused.
        if (!qobject_cast<TImage*>(source) && !qobject_cast<QLabel*>(source))
            return false;
        if (!isActiveWindow())
            activateWindow();
        return true;
    };
    InternalDrag::SetDropTarget(image, takes);
    InternalDrag::SetDropTarget(box, takes);
    // Right-button drags of the picture are tracked here, and the widget they end on reaches
    // ImageEndDrag.
    auto* tracker = new TDragTracker(image, *this, Qt::RightButton);
    connect(tracker, &TDragTracker::dragEnded, this, &TfmPhotos::ImageEndDrag);
}

bool TfmPhotos::CanBeginDrag(const QWidget* source) const
{
    // A source that is not one of the pane images never starts a drag.
    for (const TImage* image : Images) {
        if (image == source)
            return !image->Empty();
    }
    return false;
}

// ---- layouts ----------------------------------------------------------------

void TfmPhotos::SetPaneLayout(int panes)
{
    // A count missing from Layouts, such as 3, returns below and leaves the panes and buttons as
    // they were.
    const PhotosTexts::Layout* chosen = nullptr;
    QRadioButton* const buttons[] = {rb1, rb2, rb4, rb6, rb8};
    for (size_t i = 0; i < std::size(PhotosTexts::Layouts); ++i) {
        if (PhotosTexts::Layouts[i].panes == panes) {
            chosen = &PhotosTexts::Layouts[i];
            // Checking the button keeps the strip in step when code sets the layout, as the
            // constructor does.
            buttons[i]->setChecked(true);
        }
    }
    if (!chosen)
        return;
    // Detach first, then attach in pane order: a row always shows its
    // panes by index.
    for (int i = 0; i < PhotosTexts::RowPanes; ++i) {
        // With 4 panes, panes 2, 3, 6 and 7 are detached, 0 and 1 join the top row, and 4 and 5
        // join the bottom row.
        if (i >= chosen->topPanes)
            Panes[size_t(i)]->SetSplitterWnd(nullptr);
        if (i >= chosen->bottomPanes)
            Panes[size_t(i + PhotosTexts::RowPanes)]->SetSplitterWnd(nullptr);
    }
    if (chosen->bottomPanes == 0)
        PaneBotom->SetSplitterWnd(nullptr);
    else
        PaneBotom->SetSplitterWnd(spwMain);
    for (int i = 0; i < chosen->topPanes; ++i)
        Panes[size_t(i)]->SetSplitterWnd(spwTop);
    for (int i = 0; i < chosen->bottomPanes; ++i)
        Panes[size_t(i + PhotosTexts::RowPanes)]->SetSplitterWnd(spwBotom);
    // Pane sizes are shared out again after the row's pane count changes.
    spwTop->ResetPaneSizes();
    if (chosen->bottomPanes > 0)
        spwBotom->ResetPaneSizes();
}

bool TfmPhotos::PaneAttached(int pane) const
{
    const TPane* p = Panes[size_t(pane)];
    // A bottom pane counts only while the bottom row itself is on the main splitter; a top pane
    // needs only its own splitter.
    return p->SplitterWnd() != nullptr && (pane < PhotosTexts::RowPanes || PaneBotom->SplitterWnd() != nullptr);
}

bool TfmPhotos::PaneEmpty(int pane) const
{
    return Images[size_t(pane)]->Empty();
}

const QImage& TfmPhotos::PanePicture(int pane) const
{
    return Images[size_t(pane)]->Picture();
}

int TfmPhotos::FirstFreePane() const
{
    for (int i = 0; i < PaneCount; ++i) {
        if (PaneEmpty(i) && PaneAttached(i))
            return i;
    }
    // When no attached pane is empty, this falls back to pane 0 even if it holds a picture, so a
    // load replaces that picture.
    return 0;
}

// ---- pictures in panes -------------------------------------------------------

void TfmPhotos::LayOutPane(int pane)
{
    const size_t n = size_t(pane);
    if (Images[n]->Empty())
        return;
    // The third argument asks for zoom, as in the viewer, so a cleared fit box shows the picture
    // at the spin edit's percentage.
    FitImageInBox(Images[n], ScrollBoxes[n], !CheckBoxes[n]->isChecked(), SpinEdits[n]->value());
}

void TfmPhotos::LoadImageA(const QString& path, int pane)
{
    // A pane of -1 picks the first free pane, and a pane of 9 becomes 0.
    if (pane < 0)
        pane = FirstFreePane();
    else if (pane >= PaneCount)
        pane = 0;
    const size_t n = size_t(pane);
    QImage picture = LoadPictureAsBitmap(path);
    // The path is stored before reading is checked, so the pane's file name records the last
    // attempt even when it failed.
    PaneFileNames[n] = path;
    if (picture.isNull()) {
        ClearPane(pane);
        // While the window is hidden, the message gets no parent.
        AppMessageBox::error(UnreadablePictureText(path), isVisible() ? this : nullptr);
        return;
    }
    Images[n]->SetPicture(std::move(picture));
    // A fresh picture always starts fitted, with its zoom spin edit disabled.
    CheckBoxes[n]->setEnabled(true);
    CheckBoxes[n]->setChecked(true);
    SpinEdits[n]->setEnabled(false);
    LayOutPane(pane);
    // The first loaded picture is what makes the window appear.
    if (!isVisible())
        show();
    if (!isActiveWindow())
        activateWindow();
}

void TfmPhotos::ClearPane(int pane)
{
    const size_t n = size_t(pane);
    Images[n]->Clear();
    CheckBoxes[n]->setChecked(false);
    CheckBoxes[n]->setEnabled(false);
    SpinEdits[n]->setEnabled(false);
    // Zero ranges remove the scroll bars left over from the old picture.
    ScrollBoxes[n]->SetScrollRanges(QSize(0, 0));
    ScrollBoxes[n]->update();
}

void TfmPhotos::ApplyViewPercentage(int percentage)
{
    for (int i = 0; i < PaneCount; ++i) {
        // The blocker keeps SpinEditChange from running and moving CurrentPane to each pane in
        // turn; the pane is laid out directly instead.
        const QSignalBlocker quiet(SpinEdits[size_t(i)]);
        SpinEdits[size_t(i)]->setValue(percentage);
        LayOutPane(i);
    }
}

// ---- pointer actions ---------------------------------------------------------

void TfmPhotos::ScrollBoxMouseUp(int pane, Qt::MouseButton button)
{
    CurrentPane = pane;
    PreparePaneMenu();
    if (button == Qt::RightButton)
        PopupPaneMenu();
}

void TfmPhotos::ScrollBoxResize(int pane)
{
    CurrentPane = pane;
    LayOutPane(pane);
}

void TfmPhotos::SpinEditChange(int pane)
{
    CurrentPane = pane;
    LayOutPane(pane);
}

void TfmPhotos::CheckBoxClick(int pane)
{
    CurrentPane = pane;
    SpinEdits[size_t(pane)]->setEnabled(!CheckBoxes[size_t(pane)]->isChecked());
    LayOutPane(pane);
}

void TfmPhotos::ImageMouseDown(int pane, Qt::MouseButton button, QPoint position)
{
    CurrentPane = pane;
    // The drag source is recorded before any early return, so a right-button drag still knows its
    // pane.
    m_dragFrom = pane;
    // Panning needs the left button, a zoomed picture and no pan already running, so the override
    // cursor is pushed only once.
    if (button != Qt::LeftButton || CheckBoxes[size_t(pane)]->isChecked() || PaneEmpty(pane) || m_panning)
        return;
    m_panStart = position;
    m_panning = true;
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
}

void TfmPhotos::ImageMouseMove(Qt::MouseButtons buttons, QPoint position)
{
    Q_UNUSED(buttons);
    if (!m_panning)
        return;
    TScrollBox* box = ScrollBoxes[size_t(CurrentPane)];
    // The offset moves by the pointer's travel: pressed at x 100 with offset 50, a move to x 80
    // scrolls to 70.
    box->SetHorzPosition(m_panStart.x() + box->HorzPosition() - position.x());
    box->SetVertPosition(m_panStart.y() + box->VertPosition() - position.y());
}

void TfmPhotos::ImageMouseUp(int pane, Qt::MouseButton button, QPoint position)
{
    Q_UNUSED(position);
    CurrentPane = pane;
    if (m_panning) {
        m_panning = false;
        QApplication::restoreOverrideCursor();
    }
    // The menu is prepared on every release, but only the right button shows it.
    PreparePaneMenu();
    if (button == Qt::RightButton)
        PopupPaneMenu();
}

void TfmPhotos::PopupPaneMenu()
{
    pmImage->popup(QCursor::pos());
}

void TfmPhotos::ImageEndDrag(QWidget* target)
{
    // Only a pane's image or scroll box is a valid target, and the pane is taken from the final
    // digit of its name.
    if (!target || (!qobject_cast<TImage*>(target) && !qobject_cast<TScrollBox*>(target)))
        return;
    const int to = PaneIndexFromName(target->objectName());
    if (to < 0 || to >= PaneCount)
        return;
    CurrentPane = to;
    // Dropping a picture back onto its own pane does nothing.
    if (to != m_dragFrom)
        MovePicture(m_dragFrom, to);
}

// The picture moves with its zoom settings; what the target showed is gone.
void TfmPhotos::MovePicture(int from, int to)
{
    const size_t a = size_t(from);
    const size_t b = size_t(to);
    // copy() gives the target its own pixel data before the source pane is cleared.
    Images[b]->SetPicture(Images[a]->Picture().copy());
    CheckBoxes[b]->setChecked(CheckBoxes[a]->isChecked());
    CheckBoxes[b]->setEnabled(true);
    SpinEdits[b]->setEnabled(SpinEdits[a]->isEnabled());
    {
        // The blocker stops SpinEditChange from running; the single LayOutPane call below lays the
        // pane out at the copied value.
        const QSignalBlocker quiet(SpinEdits[b]);
        SpinEdits[b]->setValue(SpinEdits[a]->value());
    }
    LayOutPane(to);
    PaneFileNames[b] = PaneFileNames[a];
    ClearPane(from);
}

// ---- menu --------------------------------------------------------------------

void TfmPhotos::PreparePaneMenu()
{
    // The record-photo items are also refreshed, so they list what the host reports at the moment
    // the menu opens.
    const bool empty = PaneEmpty(CurrentPane);
    miAdd->setVisible(empty);
    for (QAction* item : {miChange, miEffects, miViewImage, miClear})
        item->setVisible(!empty);
    miClearAll->setVisible(true);
    ListRecordPhotos();
}

void TfmPhotos::ListRecordPhotos()
{
    const QStringList stored = m_host.RecordPhotos();
    for (int i = 0; i < PaneCount; ++i) {
        QAction* item = RecordPhotoItems[size_t(i)];
        // A slot past the host's list, or one holding only spaces, hides its item, so the shown
        // items may have gaps.
        const QString value = i < stored.size() ? stored[i].trimmed() : QString();
        if (value.isEmpty()) {
            item->setVisible(false);
            continue;
        }
        // The full path is kept for miPhotoNameClick, while the item shows only the file name.
        RecordPhotoPaths[size_t(i)] = PhotoFullPath(value, PhotoImageDir());
        // Doubling each ampersand keeps a name such as "a&b.jpg" from turning b into a mnemonic.
        item->setText(PhotoFileName(value).replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setVisible(true);
    }
}

void TfmPhotos::miPhotoClick(QAction* item)
{
    // Add and Change both open the file chooser, and the load replaces whatever the pane held.
    if (item == miAdd || item == miChange)
        ChooseFileForCurrentPane();
    else if (item == miEffects)
        EffectsOnCurrentPane();
    else if (item == miViewImage)
        ViewCurrentPane();
    else if (item == miClear)
        ClearPane(CurrentPane);
    else if (item == miClearAll) {
        for (int i = 0; i < PaneCount; ++i)
            ClearPane(i);
    }
}

void TfmPhotos::miPhotoNameClick(int slot)
{
    // The photo loads into CurrentPane, the pane whose menu was opened.
    LoadImageA(RecordPhotoPaths[size_t(slot)], CurrentPane);
}

void TfmPhotos::ChooseFileForCurrentPane()
{
    QString file;
    if (ChooseOpenPicture(this, file))
        LoadImageA(file, CurrentPane);
}

void TfmPhotos::EffectsOnCurrentPane()
{
    // The dialog works on a copy; the pane changes only when the dialog ends with "Labi".
    QImage picture = PanePicture(CurrentPane);
    if (picture.isNull())
        return;
    if (RunEffectsDialog(this, picture))
        Images[size_t(CurrentPane)]->SetPicture(std::move(picture));
}

void TfmPhotos::ViewCurrentPane()
{
    const QImage picture = PanePicture(CurrentPane);
    if (picture.isNull())
        return;
    // The viewer is a modal dialog on the stack: ShowPhoto runs it, and it is destroyed when this
    // method returns.
    TfmViewPhoto viewer(m_patients, this);
    // Passing the pane's picture shows its current state, effects included, instead of rereading
    // the file; the stored path labels it.
    viewer.ShowPhoto(PaneFileNames[size_t(CurrentPane)], &picture);
}

// ---- placement -----------------------------------------------------------------

void TfmPhotos::showEvent(QShowEvent* event)
{
    if (!m_placementRestored) {
        // Centred at first; the user's own placement wins where one is stored.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = geometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        m_placementRestored = true;
    }
    // Centring happens only on the first show, and the placement is restored on every show.
    RestoreFormPlacement(this);
    QWidget::showEvent(event);
}

void TfmPhotos::closeEvent(QCloseEvent* event)
{
    // A placement that cannot be stored is shown; the window closes.
    RunGuarded([this] { SaveFormPlacement(this); });
    // The accepted close hides the window; nothing here deletes it, so the panes and pictures
    // remain for the next show.
    event->accept();
}
