#pragma once

#include "mainwindow/frame/CommandHost.h"

class TInfoPage;
class TPatientPage;
class TSurgeryPage;
class TVaccinationPage;

// What the clinical dialogs' commands ask of the window that holds them:
// the commands reach no further into the window.
class TClinicalCommandsHost : public TRecordCommandHost {
public:
    // The pages that place the commands' controls.
    virtual TSurgeryPage& SurgeryPage() = 0;
    virtual TVaccinationPage& VaccinationPage() = 0;
    virtual TPatientPage& PatientEditors() = 0;
    virtual TInfoPage& PatientInfo() = 0;
};
