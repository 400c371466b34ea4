#pragma once

class QWidget;
class TInfoPage;

// What the print-only documents' commands ask of the window that holds
// them: the commands reach no further into the window.
class TDocumentCommandsHost {
public:
    virtual ~TDocumentCommandsHost() = default;

    // The window the commands belong to and their dialogs are modal over.
    virtual QWidget* DialogOwner() = 0;
    // The page that places "Ambulatorā karte".
    virtual TInfoPage& PatientInfo() = 0;
};
