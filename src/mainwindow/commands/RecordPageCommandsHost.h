#pragma once

#include "mainwindow/frame/CommandHost.h"

class QAction;
class TDBGrid;

// What the record pages' shared commands ask of the window that holds
// them: the commands reach no further into the window.
class TRecordPageCommandsHost : public TRecordCommandHost {
public:
    // A page's record grid; none for a page without one.
    virtual TDBGrid* Grid(int tag) const = 0;
    // Puts a finding command in the "&Dati" menu after the patient search.
    virtual void AddFindCommand(QAction* item) = 0;
    virtual bool LoggedIn() const = 0;
    // The shown page, and the switch as a page button gives it.
    virtual int ActivePageTag() const = 0;
    virtual void PageCommand(int tag) = 0;
};
