#pragma once

class QWidget;
class TDM1;

// What every command class asks of the window that holds it; each class's
// own host adds what that class alone needs, so that the commands reach no
// further into the window.
class TCommandHost {
public:
    virtual ~TCommandHost() = default;

    // The window the commands belong to, whose dialogs and printouts are
    // modal over it.
    virtual QWidget* DialogOwner() = 0;
};

// The commands that work on the records: the data module too.
class TRecordCommandHost : public TCommandHost {
public:
    // The data module, which outlives the window.
    virtual TDM1& Module() = 0;
};
