#pragma once

#include "mainwindow/frame/CommandHost.h"

class QAction;

// What the print dispatcher asks of the window that holds it: the
// commands reach no further into the window.
class TPrintCommandsHost : public TRecordCommandHost {
public:
    // The shown page's tag.
    virtual int ActivePageTag() const = 0;
    // The current patient's key; 0 when there is none.
    virtual int CurrentPatientKey() const = 0;
    // The print item at the end of the "&Dati" menu, the print and preview
    // tools at the end of the tool bar.
    virtual void AddPrintCommands(QAction* menuItem, QAction* printTool, QAction* previewTool) = 0;
    // The calendar's day sheet, printed or previewed.
    virtual void PrintCalendarDay(bool print) = 0;
};
