#pragma once

class QWidget;
class TAccountingPage;
class TDM1;

// What the payments page's printouts ask of the window that holds them:
// the commands reach no further into the window.
class TAccountingCommandsHost {
public:
    virtual ~TAccountingCommandsHost() = default;

    // The window the commands belong to and their dialogs and printouts
    // are modal over.
    virtual QWidget* DialogOwner() = 0;
    // The data module, which outlives the window.
    virtual TDM1& DataModule() = 0;
    // The page that places the commands' buttons.
    virtual TAccountingPage& AccountingPage() = 0;
    // The shown page's tag.
    virtual int ActivePageTag() const = 0;
    // The current patient's key; 0 when there is none.
    virtual int CurrentPatientKey() const = 0;
};
