#pragma once

class QAction;
class QWidget;
class TDM1;

// What the print dispatcher asks of the window that holds it: the
// commands reach no further into the window.
class TPrintCommandsHost {
public:
    virtual ~TPrintCommandsHost() = default;

    // The window the commands belong to, whose page sheets hold the page
    // commands, and that the dialogs and printouts are modal over.
    virtual QWidget* DialogOwner() = 0;
    // The data module, which outlives the window.
    virtual TDM1& DataModule() = 0;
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
