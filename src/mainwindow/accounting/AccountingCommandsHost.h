#pragma once

#include "mainwindow/frame/CommandHost.h"

class TAccountingPage;

// What the payments page's printouts ask of the window that holds them:
// the commands reach no further into the window.
class TAccountingCommandsHost : public TRecordCommandHost {
public:
    // The page that places the commands' buttons.
    virtual TAccountingPage& AccountingPage() = 0;
    // The shown page's tag.
    virtual int ActivePageTag() const = 0;
    // The current patient's key; 0 when there is none.
    virtual int CurrentPatientKey() const = 0;
};
