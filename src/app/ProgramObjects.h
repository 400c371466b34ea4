#pragma once

#include "mainwindow/frame/MainWindowSystem.h"

#include <memory>

class TfmMain;
class TDM1;
class TfmOptions;
class TfmPhotos;
class TShownRecordPhotos;
class TfmDialogDiagTree;

// The objects that live for the whole run, created in their order
// (the data module first, so that every window is handed it) and published
// in their globals.
//
// They go in an order of their own: the data module closes down first
// (nothing of it runs any more, an edit still open is dropped, the
// connections disconnect), then the windows, then the data module itself,
// so that no window and no rule ever reaches a part that is gone. By then
// the main window's close has asked about unsaved changes.
class TProgramObjects {
public:
    TProgramObjects();
    ~TProgramObjects();
    TProgramObjects(const TProgramObjects&) = delete;
    TProgramObjects& operator=(const TProgramObjects&) = delete;

    // The real system steps the main window was handed; whoever starts the
    // program may replace one (a run without a desktop around).
    TMainWindowSystem& MainWindowSystem() { return m_mainWindowSystem; }

private:
    TMainWindowSystem m_mainWindowSystem;
    std::unique_ptr<TfmMain> m_main;
    std::unique_ptr<TDM1> m_dataModule;
    std::unique_ptr<TfmOptions> m_options;
    std::unique_ptr<TShownRecordPhotos> m_recordPhotos;
    std::unique_ptr<TfmPhotos> m_photos;
    std::unique_ptr<TfmDialogDiagTree> m_diagTree;
};
