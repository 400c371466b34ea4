#pragma once

class QWidget;
class TDM1;
class TInfoPage;
class TPatientPage;
class TSurgeryPage;
class TVaccinationPage;

// What the clinical dialogs' commands ask of the window that holds them:
// the commands reach no further into the window.
class TClinicalCommandsHost {
public:
    virtual ~TClinicalCommandsHost() = default;

    // The window the commands belong to and their dialogs are modal over.
    virtual QWidget* DialogOwner() = 0;
    // The data module, which outlives the window.
    virtual TDM1& DataModule() = 0;
    // The pages that place the commands' controls.
    virtual TSurgeryPage& SurgeryPage() = 0;
    virtual TVaccinationPage& VaccinationPage() = 0;
    virtual TPatientPage& PatientEditors() = 0;
    virtual TInfoPage& PatientInfo() = 0;
};
