#pragma once

#include "mainwindow/frame/CommandHost.h"

class TInfoPage;

// What the print-only documents' commands ask of the window that holds
// them: the commands reach no further into the window.
class TDocumentCommandsHost : public TRecordCommandHost {
public:
    // The page that places "Ambulatorā karte".
    virtual TInfoPage& PatientInfo() = 0;
};
