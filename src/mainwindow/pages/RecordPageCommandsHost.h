#pragma once

class QAction;
class QWidget;
class TDBGrid;
class TDM1;

// What the record pages' shared commands ask of the window that holds
// them: the commands reach no further into the window.
class TRecordPageCommandsHost {
public:
    virtual ~TRecordPageCommandsHost() = default;

    // The window the commands belong to and their dialogs are modal over.
    virtual QWidget* DialogOwner() = 0;
    // The data module, which outlives the window.
    virtual TDM1& DataModule() = 0;
    // A page's record grid; none for a page without one.
    virtual TDBGrid* Grid(int tag) const = 0;
    // Puts a finding command in the "&Dati" menu after the patient search.
    virtual void AddFindCommand(QAction* item) = 0;
    virtual bool LoggedIn() const = 0;
    // The shown page, and the switch as a page button gives it.
    virtual int ActivePageTag() const = 0;
    virtual void PageCommand(int tag) = 0;
};
