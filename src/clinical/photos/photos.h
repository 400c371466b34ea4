#pragma once

#include "core/controls/DragControl.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QRadioButton;
class TCSpinEdit;
class TImage;
class TOEDataSet;
class TPane;
class TPhotosHost;
class TScrollBox;
class TSplitterWnd;

// Up to eight photographs side by side, so that a wound or a skin change can
// be compared across visits. Lives for the whole run beside the main window,
// hidden until the first photo arrives; closing it only hides it. Nothing
// here is stored: the window only shows pictures.
class TfmPhotos : public QWidget, private TDragSourceHost {
    Q_OBJECT
public:
    static constexpr int PaneCount = 8;

    // The host lists the photos of the record the main window shows; the
    // viewer prints the current patient of the patient list.
    TfmPhotos(const TPhotosHost& host, const TOEDataSet& patients, QWidget* parent = nullptr);
    ~TfmPhotos() override;

    // Loads a picture into a pane; a negative pane means the first empty
    // attached pane (pane 0 when none is), and a pane above 7 means pane 0.
    // A file that is no readable picture is reported with its name and
    // leaves the pane empty.
    void LoadImageA(const QString& path, int pane);
    // The pane the last pointer action or menu applies to; the main window
    // sets it before it loads a dropped slot.
    int CurrentPane = 0;

    // The layouts of 1, 2, 4, 6 or 8 panes.
    void SetPaneLayout(int panes);
    bool PaneAttached(int pane) const;
    bool PaneEmpty(int pane) const;
    const QImage& PanePicture(int pane) const;
    QString PaneFileName(int pane) const { return PaneFileNames[size_t(pane)]; }
    QString RecordPhotoPath(int slot) const { return RecordPhotoPaths[size_t(slot)]; }

    void ListRecordPhotos();
    void PreparePaneMenu();
    void ClearPane(int pane);
    // The spin edits take the zoom percentage of the options.
    void ApplyViewPercentage(int percentage);

    // Handlers of the pane controls and menus.
    void rb1Click() { SetPaneLayout(1); }
    void rb2Click() { SetPaneLayout(2); }
    void rb4Click() { SetPaneLayout(4); }
    void rb6Click() { SetPaneLayout(6); }
    void rb8Click() { SetPaneLayout(8); }
    void ScrollBoxMouseUp(int pane, Qt::MouseButton button);
    void ScrollBoxResize(int pane);
    void SpinEditChange(int pane);
    void CheckBoxClick(int pane);
    void ImageMouseDown(int pane, Qt::MouseButton button, QPoint position);
    void ImageMouseMove(Qt::MouseButtons buttons, QPoint position);
    void ImageMouseUp(int pane, Qt::MouseButton button, QPoint position);
    void ImageEndDrag(QWidget* target);
    void miPhotoClick(QAction* item);
    void miPhotoNameClick(int slot);

    // Controls, by their names.
    QRadioButton *rb1 = nullptr, *rb2 = nullptr, *rb4 = nullptr, *rb6 = nullptr, *rb8 = nullptr;
    TSplitterWnd* spwMain = nullptr;
    TSplitterWnd* spwTop = nullptr;
    TSplitterWnd* spwBotom = nullptr;
    TPane* PaneTop = nullptr;
    TPane* PaneBotom = nullptr;
    std::array<TPane*, PaneCount> Panes{};
    std::array<QFrame*, PaneCount> Panels{};
    std::array<TCSpinEdit*, PaneCount> SpinEdits{};
    std::array<QCheckBox*, PaneCount> CheckBoxes{};
    std::array<TScrollBox*, PaneCount> ScrollBoxes{};
    std::array<TImage*, PaneCount> Images{};
    QMenu* pmImage = nullptr;
    QAction *miAdd = nullptr, *miChange = nullptr, *miEffects = nullptr, *miViewImage = nullptr, *miClear = nullptr,
            *miClearAll = nullptr;
    std::array<QAction*, PaneCount> RecordPhotoItems{};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildPane(int pane);
    void BuildMenu();
    void LayOutPane(int pane);
    void PopupPaneMenu();
    void MovePicture(int from, int to);
    void ChooseFileForCurrentPane();
    void ViewCurrentPane();
    void EffectsOnCurrentPane();
    int FirstFreePane() const;
    // A pane's picture is dragged only when there is one.
    bool CanBeginDrag(const QWidget* source) const override;

    const TPhotosHost& m_host;
    const TOEDataSet& m_patients;
    std::array<QString, PaneCount> RecordPhotoPaths;
    std::array<QString, PaneCount> PaneFileNames;
    bool m_panning = false;
    QPoint m_panStart;
    int m_dragFrom = 0;
    bool m_placementRestored = false;
};

extern TfmPhotos* fmPhotos;

// The pane a control of the comparison window belongs to: the digit that
// ends its name ("img3", "sb3", "rxs3"); -1 when it has none.
int PaneIndexFromName(const QString& name);
