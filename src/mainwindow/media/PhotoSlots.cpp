/*
 * Gives the photo-slot labels of a record page their behaviour: each label shows the path in its
 * PhotoN column of the page's dataset, opens a menu on right click, adds, views, clears and sends
 * photos, takes files dropped on the window, and drags a photo into a pane of the comparison
 * window. The dataset is reached through a member pointer into the data module, so no data is read
 * until WireDataModule stores the module; AfterScroll then repaints the labels from the current
 * row. A label's text colour is also its state: blue means it holds a photo, and HoldsPhoto reads
 * it back. New names wait in m_pending for each dataset until the row is posted, when
 * RenameAfterPost renames the files; a cancel drops them.
 */
#include "mainwindow/media/PhotoSlots.h"

#include "clinical/photos/photos.h"
#include "clinical/photos/viewphoto.h"
#include "core/common/Funkc_file.h"
#include "core/data/datamod.h"
#include "core/options/UserSettings.h"
#include "core/pictures/PhotoPath.h"
#include "core/pictures/PictureBox.h"
#include "mainwindow/media/PhotoSlotRules.h"
#include "mainwindow/pages/RecordPage.h"
#include "mainwindow/pages/RecordPageHost.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/AppMessageBox.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QUrl>

namespace PhotoSlotMenuTexts {
// This is only the caption of an empty slot and is never stored in the row.
const char* const Empty = "Nav";
struct Item {
    const char* name;
    const char* caption;
};
// In this order the seven items become pmiPhoto1 to pmiPhoto7, and "-" makes pmiPhoto6 a
// separator.
const Item Items[] = {{"pmiPhoto1", "&Pievienot"}, {"pmiPhoto2", "&Skatīt"}, {"pmiPhoto3", "Skatīt &Redaktorā"},
    {"pmiPhoto4", "&Mainīt"}, {"pmiPhoto5", "&Notīrīt"}, {"pmiPhoto6", "-"}, {"pmiPhoto7", "Skatīt &Daudzas"}};
} // namespace PhotoSlotMenuTexts

namespace {

// These colours are the slot's state, and HoldsPhoto compares the active WindowText against
// PhotoSlotHeld.
const QColor PhotoSlotHeld = Qt::blue;
const QColor PhotoSlotEmpty = Qt::black;

void SetPhotoSlotColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    // The disabled group is left as it is, and HoldsPhoto reads only the active colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colour);
    label->setPalette(palette);
}

QString PhotoSlotImageDir()
{
    return UserSettings().ImageDir();
}

QString PatientText(const TDM1& module, const char* field)
{
    const TOEDataSet* patients = module.setPatient;
    // The result is empty when no patient row is active and non-empty, or when the field is
    // missing.
    if (!patients->Active() || patients->IsEmpty())
        return {};
    const TField* value = patients->FindField(QLatin1String(field));
    return value ? value->AsString() : QString();
}

bool StartPhotoEditor(const QString& program, const QStringList& arguments)
{
    // The editor is started detached and not waited for; false means it could not be started.
    return QProcess::startDetached(program, arguments);
}

} // namespace

// The page owns the object, StartProgram is the replaceable launcher PhotoViewWEditor uses, and
// the window filter catches drops.
TPhotoSlots::TPhotoSlots(TRecordPage* page, TRecordPageHost& host, TOEDataSet* TDM1::*dataSet,
    const QList<QLabel*>& labels, QLabel* operationReport)
    : QObject(page)
    , StartProgram(StartPhotoEditor)
    , Labels(labels)
    , m_page(page)
    , m_host(host)
    , m_window(page->window())
    , m_dataSet(dataSet)
    , m_operationReport(operationReport)
{
    BuildMenu();
    TakeLabels();
    m_window->installEventFilter(this);
}

void TPhotoSlots::BuildMenu()
{
    pmPhoto = new QMenu(m_page);
    pmPhoto->setObjectName(QStringLiteral("pmPhoto"));
    QList<QAction*> items;
    for (const PhotoSlotMenuTexts::Item& item : PhotoSlotMenuTexts::Items) {
        QAction* action = QString::fromUtf8(item.caption) == QLatin1String("-")
            ? pmPhoto->addSeparator()
            : pmPhoto->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        connect(action, &QAction::triggered, this, [this, action] { pmiPhotoClick(action); });
        items.append(action);
    }
    // Indexing expects Items to hold exactly seven entries.
    pmiPhoto1 = items[0];
    pmiPhoto2 = items[1];
    pmiPhoto3 = items[2];
    pmiPhoto4 = items[3];
    pmiPhoto5 = items[4];
    pmiPhoto6 = items[5];
    pmiPhoto7 = items[6];
}

void TPhotoSlots::TakeLabels()
{
    for (QLabel* label : std::as_const(Labels)) {
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        label->setCursor(Qt::PointingHandCursor);
        // Every slot starts empty until AfterScroll shows a row.
        ShowSlot(label, QString());
        label->installEventFilter(this);
        // Installed after the filter above, so the drag sees the button
        // first and a finished drag opens no menu.
        auto* tracker = new TDragTracker(label, *this, Qt::RightButton);
        connect(tracker, &TDragTracker::dragEnded, this,
            [this, label](QWidget* target) { lbPhotoEndDrag(label, target); });
    }
}

bool TPhotoSlots::CanBeginDrag(const QWidget* source) const
{
    // A drag can start only from a label that holds a photo.
    return HoldsPhoto(qobject_cast<const QLabel*>(source));
}

void TPhotoSlots::WireDataModule(TDM1& module)
{
    m_module = &module;
    // The member pointer picks this page's own dataset out of the module.
    TOEDataSet* set = module.*m_dataSet;
    connect(&module, &TDM1::recordControlsEnabled, this, &TPhotoSlots::EnableSlots);
    // The data module may outlive the window: its events then reach no
    // slots. A posted row's photos are renamed once the module has moved to
    // the row; a cancelled row's pending photos go before the module's rules
    // show the row again.
    set->AfterPost.Join(this, [this](TOEDataSet* ds) { RenameAfterPost(ds); });
    set->AfterCancel.JoinFirst(this, [this](TOEDataSet* ds) { m_pending.remove(ds); });
}

// ---- showing the row -------------------------------------------------------

void TPhotoSlots::ShowSlot(QLabel* label, const QString& stored)
{
    const QString value = stored.trimmed();
    // The caption is only the file name from PhotoFileName; an empty stored value shows "Nav".
    label->setText(value.isEmpty() ? QString::fromUtf8(PhotoSlotMenuTexts::Empty) : PhotoFileName(value));
    // The caption may be cut to the page's room: the whole path stays at hand.
    label->setToolTip(value.isEmpty() ? QString() : SlotFullPath(label));
    SetPhotoSlotColour(label, value.isEmpty() ? PhotoSlotEmpty : PhotoSlotHeld);
}

bool TPhotoSlots::HoldsPhoto(const QLabel* label) const
{
    // A null label counts as empty.
    return label && label->palette().color(QPalette::Active, QPalette::WindowText) == PhotoSlotHeld;
}

TOEDataSet* TPhotoSlots::DataSet() const
{
    return m_module ? m_module->*m_dataSet : nullptr;
}

void TPhotoSlots::AfterScroll()
{
    TOEDataSet* set = DataSet();
    // A row being inserted counts as a row even while the dataset is still empty.
    const bool hasRow = set && set->Active() && (!set->IsEmpty() || set->State() == dsInsert);
    for (QLabel* label : std::as_const(Labels)) {
        // The column comes from the label name, so "lbCPhoto3" reads Photo3; a missing column
        // shows the slot empty.
        const TField* field = hasRow ? set->FindField(PhotoSlotColumn(PhotoSlotNumber(label->objectName()))) : nullptr;
        ShowSlot(label, field ? field->AsString() : QString());
    }
    if (!m_operationReport)
        return;
    // The report label turns blue when Report holds anything besides blanks.
    const TField* field = set && set->Active() ? set->FindField(QStringLiteral("Report")) : nullptr;
    SetPhotoSlotColour(m_operationReport,
        field && !field->AsString().trimmed().isEmpty() ? PhotoSlotHeld : PhotoSlotEmpty);
}

void TPhotoSlots::EnableSlots(TOEDataSet* set, bool enabled)
{
    // The signal comes for every dataset of the module, so only this page's dataset is handled.
    if (!set || set != DataSet())
        return;
    for (QLabel* label : std::as_const(Labels)) {
        label->setEnabled(enabled);
        if (!enabled)
            ShowSlot(label, QString());
    }
}

TOEDataSet* TPhotoSlots::DataSetOf(const QLabel* label) const
{
    // All labels share the page's one dataset; a null label gives null.
    return label ? DataSet() : nullptr;
}

TOEDataSet* TPhotoSlots::EditedDataSetOf(const QLabel* label) const
{
    TOEDataSet* set = DataSetOf(label);
    if (!set || !set->Active())
        return nullptr;
    // The row is put into edit mode when needed; if Edit fails, the callers do nothing.
    if (!set->IsEditing() && !set->Edit())
        return nullptr;
    return set;
}

QString TPhotoSlots::DiskText(const QLabel* label) const
{
    TOEDataSet* set = DataSetOf(label);
    const TField* disk = set && set->Active() ? set->FindField(QStringLiteral("Disk")) : nullptr;
    return disk ? disk->AsString() : QString();
}

QString TPhotoSlots::SlotFullPath(QLabel* label) const
{
    TOEDataSet* set = DataSetOf(label);
    const TField* field
        = set && set->Active() ? set->FindField(PhotoSlotColumn(PhotoSlotNumber(label->objectName()))) : nullptr;
    return PhotoFullPath(field ? field->AsString() : QString(), PhotoSlotImageDir());
}

QLabel* TPhotoSlots::FirstEmptyPhotoSlot() const
{
    // A hidden page offers no slot, so dropped files land on the shown page. The first enabled
    // empty label wins, in Labels order.
    if (!m_page->IsShown())
        return nullptr;
    for (QLabel* label : Labels) {
        if (!HoldsPhoto(label) && label->isEnabled())
            return label;
    }
    return nullptr;
}

QStringList TPhotoSlots::ShownRecordPhotos() const
{
    if (!m_page->IsShown())
        return {};
    QStringList photos;
    for (QLabel* label : Labels) {
        TOEDataSet* set = DataSetOf(label);
        const TField* field = HoldsPhoto(label) && set && set->Active()
            ? set->FindField(PhotoSlotColumn(PhotoSlotNumber(label->objectName())))
            : nullptr;
        // There is one entry per label, empty for an empty slot, so a shown page's list is never
        // empty while it has labels.
        photos.append(field ? field->AsString().trimmed() : QString());
    }
    return photos;
}

// ---- commands ------------------------------------------------------------------

QString TPhotoSlots::NameForAdd(QLabel* label, const QString& path) const
{
    if (!UserSettings().RenamePhotoOnAdd())
        return path;
    TOEDataSet* set = DataSetOf(label);
    const QChar page = PhotoSlotPage(label->objectName());
    const TField* number
        = set->FindField(page == QLatin1Char('S') ? QStringLiteral("Sunr") : QStringLiteral("Checknr"));
    PhotoRenameParts parts;
    parts.Last = PatientText(*m_module, "Last");
    parts.First = PatientText(*m_module, "First");
    parts.Pacid = PatientText(*m_module, "Pacid").toInt();
    parts.RecordNumber = number ? number->AsInteger() : 0;
    parts.Page = page;
    parts.Slot = PhotoSlotNumber(label->objectName());
    return RenamedPhotoPath(path, UserSettings().IncludeOldPhotoNameOnAdd(), parts);
}

void TPhotoSlots::PhotoAdd(QLabel* label, const QString& file)
{
    // A null label means no slot was free, as happens when PhotoFilesDropped has filled them all.
    if (!label) {
        AppMessageBox::error(NoFreeSlotText(file), m_window);
        return;
    }
    QString path = file;
    // An empty file name opens the picker in the image folder; cancelling adds nothing.
    if (path.isEmpty()) {
        path = PhotoSlotImageDir();
        if (!ChooseOpenPicture(m_window, path))
            return;
    }
    TOEDataSet* set = EditedDataSetOf(label);
    if (!set)
        return;
    const int slot = PhotoSlotNumber(label->objectName());
    // The file takes its new name only once the row is saved, so that a
    // row never left unsaved leaves no renamed photo behind.
    const QString renamed = NameForAdd(label, path);
    // A rename is kept only when the name changes; otherwise any earlier pending rename of the
    // slot is dropped, so a replaced photo is not renamed.
    if (renamed != path)
        m_pending[set].insert(slot, {path, renamed});
    else
        m_pending[set].remove(slot);
    // The row stores the original path for now, and RenameAfterPost later swaps in the new one.
    set->FieldByName(PhotoSlotColumn(slot))->SetAsString(StoredPhotoPath(path));
    ShowSlot(label, path);
}

void TPhotoSlots::RenameAfterPost(TOEDataSet* set)
{
    // The pending renames are taken out first, so the Post below fires AfterPost into this method
    // again, which finds nothing and returns.
    const QMap<int, PendingRename> pending = m_pending.take(set);
    QMap<int, PendingRename> done;
    for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
        const TField* field = set->FindField(PhotoSlotColumn(it.key()));
        // A slot is skipped when its field no longer holds the path the rename was queued for.
        if (!field || field->AsString() != StoredPhotoPath(it->From))
            continue;
        // On refusal, an existing target or a failed rename, the warning is shown and the file
        // keeps its old name.
        if (!PhotoNameStaysInFolder(it->From, it->To) || QFile::exists(it->To) || !QFile::rename(it->From, it->To))
            AppMessageBox::warning(RenameFailedText(it->From, it->To), m_window);
        else
            done.insert(it.key(), it.value());
    }
    if (done.isEmpty())
        return;
    try {
        // A second edit and post write the new paths into the saved row.
        set->Edit();
        for (auto it = done.constBegin(); it != done.constEnd(); ++it)
            set->FieldByName(PhotoSlotColumn(it.key()))->SetAsString(StoredPhotoPath(it->To));
        set->Post();
    } catch (...) {
        // The row still names the old files: give them their names back.
        for (const PendingRename& rename : done)
            QFile::rename(rename.To, rename.From);
        set->Cancel();
        // After the files get their old names back, the exception still reaches the caller.
        throw;
    }
    // The labels are repainted so that they show the new names.
    AfterScroll();
}

void TPhotoSlots::PhotoView(QLabel* label)
{
    const QString full = SlotFullPath(label);
    // A missing file, for example one on a disk that is not inserted, gets the message with the
    // row's Disk value.
    if (!QFileInfo(full).isFile()) {
        AppMessageBox::error(MissingPhotoViewText(full, DiskText(label)), m_window);
        return;
    }
    TfmViewPhoto viewer(*m_module->setPatient, m_window);
    if (!viewer.ShowPhoto(full))
        AppMessageBox::error(WrongPhotoFormatText(), m_window);
}

void TPhotoSlots::PhotoViewWEditor(QLabel* label)
{
    const QString program = UserSettings().ImageViewApp();
    // An empty StartProgram counts as a failed start.
    if (!StartProgram || !StartProgram(program, {SlotFullPath(label)}))
        AppMessageBox::error(EditorFailedText(program), m_window);
}

void TPhotoSlots::PhotoClear(QLabel* label)
{
    TOEDataSet* set = EditedDataSetOf(label);
    if (!set)
        return;
    const int slot = PhotoSlotNumber(label->objectName());
    // Clearing also drops any pending rename for the slot.
    m_pending[set].remove(slot);
    set->FieldByName(PhotoSlotColumn(slot))->SetAsString(QString());
    ShowSlot(label, QString());
}

void TPhotoSlots::PhotoSendToAll(QLabel* label)
{
    if (TfmPhotos* photos = m_host.PhotoComparison())
        photos->LoadImageA(SlotFullPath(label), -1);
}

void TPhotoSlots::PhotoFilesDropped(const QStringList& files)
{
    // FirstEmptyPhotoSlot is asked again for each file because a successful add paints its label
    // blue; once no slot is free, each remaining file gets the no-room message.
    for (const QString& file : files)
        PhotoAdd(FirstEmptyPhotoSlot(), file);
}

// ---- mouse and menu --------------------------------------------------------------

void TPhotoSlots::lbPhotoClick(QLabel* label)
{
    if (HoldsPhoto(label))
        PhotoView(label);
    else
        PhotoAdd(label);
}

void TPhotoSlots::PrepareMenu(QLabel* label)
{
    const bool holds = HoldsPhoto(label);
    // An empty slot shows only Add; a slot holding a photo shows every other item, and the default
    // is View or Add.
    pmiPhoto1->setVisible(!holds);
    for (QAction* item : {pmiPhoto2, pmiPhoto3, pmiPhoto4, pmiPhoto5, pmiPhoto6, pmiPhoto7})
        item->setVisible(holds);
    pmPhoto->setDefaultAction(holds ? pmiPhoto2 : pmiPhoto1);
}

void TPhotoSlots::lbPhotoMouseUp(QLabel* label)
{
    PrepareMenu(label);
    PhotoSlotLabel = label;
    // Panes count from 0, so slot 3 makes pane 2 current.
    if (TfmPhotos* photos = m_host.PhotoComparison())
        photos->CurrentPane = PhotoSlotNumber(label->objectName()) - 1;
}

void TPhotoSlots::lbPhotoEndDrag(QLabel* label, QWidget* target)
{
    TfmPhotos* photos = m_host.PhotoComparison();
    // Only a drop on a TImage or TScrollBox whose name gives a pane index of 0 or more loads the
    // photo.
    if (!target || !photos || (!qobject_cast<TImage*>(target) && !qobject_cast<TScrollBox*>(target)))
        return;
    const int pane = PaneIndexFromName(target->objectName());
    if (pane < 0)
        return;
    photos->CurrentPane = pane;
    const QString full = SlotFullPath(label);
    if (QFileInfo(full).isFile())
        photos->LoadImageA(full, pane);
    else
        AppMessageBox::error(MissingPhotoDragText(full, DiskText(label)), m_window);
}

void TPhotoSlots::pmiPhotoClick(QAction* item)
{
    QLabel* label = PhotoSlotLabel;
    if (!label)
        return;
    // "Mainīt" also goes through PhotoAdd, which replaces the slot's photo.
    if (item == pmiPhoto1 || item == pmiPhoto4)
        PhotoAdd(label);
    else if (item == pmiPhoto2)
        PhotoView(label);
    else if (item == pmiPhoto3)
        PhotoViewWEditor(label);
    else if (item == pmiPhoto5)
        PhotoClear(label);
    else if (item == pmiPhoto7)
        PhotoSendToAll(label);
}

bool TPhotoSlots::HandleDrop(QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    // Drops are the shown page's: the other page's slots leave them.
    if (!m_page->IsShown() || !m_window->acceptDrops() || !drop->mimeData()->hasUrls())
        return false;
    // Drag enter and move are accepted so that the drop is allowed; the files are read only on the
    // drop itself.
    if (event->type() != QEvent::Drop) {
        drop->acceptProposedAction();
        return true;
    }
    QStringList files;
    // URLs that are not local files are skipped.
    for (const QUrl& url : drop->mimeData()->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    drop->acceptProposedAction();
    PhotoFilesDropped(files);
    return true;
}

bool TPhotoSlots::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        const QEvent::Type type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
            return HandleDrop(event);
        return false;
    }
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // The press records the label so that the menu commands act on it.
        PhotoSlotLabel = label;
    } else if (event->type() == QEvent::MouseButtonRelease && label->isEnabled()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A left release outside the label does not count as a click.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            lbPhotoClick(label);
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            lbPhotoMouseUp(label);
            pmPhoto->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return false;
}

// ---- the comparison window's part -----------------------------------------------

TShownRecordPhotos::TShownRecordPhotos(const QWidget& window)
    : m_window(&window)
{
}

QStringList TShownRecordPhotos::RecordPhotos() const
{
    // The slots of the page shown list their photos; the others none.
    const QList<TPhotoSlots*> pages = m_window ? m_window->findChildren<TPhotoSlots*>() : QList<TPhotoSlots*>();
    // The first page with a non-empty list wins; because a shown page lists one entry per label,
    // it wins even when all its slots are empty.
    for (const TPhotoSlots* photoSlots : pages) {
        if (QStringList shown = photoSlots->ShownRecordPhotos(); !shown.isEmpty())
            return shown;
    }
    return QStringList();
}
