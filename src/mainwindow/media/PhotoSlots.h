#pragma once

#include "clinical/photos/PhotosHost.h"
#include "core/controls/DragControl.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QWidget;
class TDM1;
class TOEDataSet;
class TRecordPage;
class TRecordPageHost;

// The photo slots of a check-up or manipulation page: eight labels
// ("lbCPhoto1" ... "lbCPhoto8", "lbSPhoto1" ... "lbSPhoto8") that show
// the current row's photos by name, blue when the slot holds one and black
// ("Nav") when not. Photos are added by the chooser or dropped from the
// desktop, viewed, opened in the image editor, cleared, and sent to the
// comparison window by menu or by dragging a label onto one of its panes.
// Files are never copied; a row stores each path relative to its volume.
class TPhotoSlots : public QObject, private TDragSourceHost {
    Q_OBJECT
public:
    // Takes over the page's slot labels (slot 1 to 8), which show the
    // photos of the current row of the data module's `dataSet`, and the
    // window's file drops while the page is shown. The operation report's
    // label, when given, shows whether a manipulation has its report. The
    // page's host gives the photo comparison window.
    TPhotoSlots(TRecordPage* page, TRecordPageHost& host, TOEDataSet* TDM1::*dataSet, const QList<QLabel*>& labels,
        QLabel* operationReport = nullptr);

    // Follows the data module's posts and cancels of the page's data set;
    // the page shows each row it moves to with AfterScroll.
    void WireDataModule(TDM1& module);

    // Starts the image editor with the photo; false when it could not start.
    // The editor is a program outside this one, which tests stand in for.
    std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;

    // The labels show the current row's photos.
    void AfterScroll();
    void PhotoAdd(QLabel* label, const QString& file = QString());
    void PhotoView(QLabel* label);
    void PhotoViewWEditor(QLabel* label);
    void PhotoClear(QLabel* label);
    void PhotoSendToAll(QLabel* label);
    QLabel* FirstEmptyPhotoSlot() const;
    void PhotoFilesDropped(const QStringList& files);

    void lbPhotoClick(QLabel* label);
    void lbPhotoMouseUp(QLabel* label);
    void lbPhotoEndDrag(QLabel* label, QWidget* target);
    void pmiPhotoClick(QAction* item);

    // The full path a slot's photo is looked for at.
    QString SlotFullPath(QLabel* label) const;
    // The shown record's photos, slot 1 to 8 as stored (empty where a slot
    // is black); none when the page is not shown.
    QStringList ShownRecordPhotos() const;
    bool HoldsPhoto(const QLabel* label) const;

    QList<QLabel*> Labels;
    // The label a button last went down on, or whose menu opened last.
    QPointer<QLabel> PhotoSlotLabel;
    QMenu* pmPhoto = nullptr;
    QAction *pmiPhoto1 = nullptr, *pmiPhoto2 = nullptr, *pmiPhoto3 = nullptr, *pmiPhoto4 = nullptr,
            *pmiPhoto5 = nullptr, *pmiPhoto6 = nullptr, *pmiPhoto7 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PendingRename {
        QString From;
        QString To;
    };
    void BuildMenu();
    void TakeLabels();
    // A slot's photo is dragged only when it holds one.
    bool CanBeginDrag(const QWidget* source) const override;
    // The page's data set in the module the slots follow; none before the
    // first login, when the window's drops already reach the slots.
    TOEDataSet* DataSet() const;
    void ShowSlot(QLabel* label, const QString& stored);
    void EnableSlots(TOEDataSet* set, bool enabled);
    void PrepareMenu(QLabel* label);
    bool HandleDrop(QEvent* event);
    TOEDataSet* DataSetOf(const QLabel* label) const;
    // The label's data set put into editing; none when it is closed or
    // refuses the edit.
    TOEDataSet* EditedDataSetOf(const QLabel* label) const;
    QString DiskText(const QLabel* label) const;
    QString NameForAdd(QLabel* label, const QString& path) const;
    void RenameAfterPost(TOEDataSet* set);

    TRecordPage* m_page;
    TRecordPageHost& m_host;
    QWidget* m_window;
    TOEDataSet* TDM1::*m_dataSet;
    TDM1* m_module = nullptr;
    QLabel* m_operationReport;
    // Renames waiting for their row's post, per data set, by slot.
    QMap<TOEDataSet*, QMap<int, PendingRename>> m_pending;
};

// Answers the photo comparison window with the photos of the record the
// main window shows: the slots of the page shown list theirs.
class TShownRecordPhotos : public TPhotosHost {
public:
    explicit TShownRecordPhotos(const QWidget& window);
    QStringList RecordPhotos() const override;

private:
    QPointer<const QWidget> m_window;
};
