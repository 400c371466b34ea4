#pragma once

#include <QObject>

class QAction;
class TPageCommand;
class TDM1;
class TPrintCommandsHost;

// The main window's print dispatcher: "&Drukāt..." and the tool buttons
// "Drukāt" and "Apskatīt izdruku" print (or preview) what belongs to the
// shown page: the calendar's day sheet, the sick-leave register or the
// payments report of a period, the operation consent, the vaccination card,
// or else the patient-record printout. Beside them stand the coupon page's
// journal and export and the register-request page's journal. One object, a
// child of the main window, adds the commands and connects them.
class TPrintCommands : public QObject {
    Q_OBJECT
public:
    explicit TPrintCommands(TPrintCommandsHost& host);

    QAction* miPrint = nullptr;                   // "&Drukāt..."
    QAction* btPrint = nullptr;                   // "Drukāt"
    QAction* btPreview = nullptr;                 // "Apskatīt izdruku"
    TPageCommand* sbNarkoPsihoAtskaite = nullptr; // "Atskaite" on the register-request page
    TPageCommand* sbSKReport = nullptr;           // "Žurnāls" on the coupon page
    TPageCommand* sbSKAtskaite = nullptr;         // "Atskaite" on the coupon page

    // Previews when the command came from the preview tool button, prints
    // (after the printer set-up) otherwise.
    void miPrintClick(const QObject* sender);
    // The register-request journal of a period, always printed after the
    // printer set-up.
    void sbNarkoPsihoAtskaiteClick();
    void sbSKReportClick();
    void sbSKAtskaiteClick();

    // The shown page's print, one per kind of page (the calendar's day
    // sheet is the window's).
    void PrintDNLList(bool print);
    void PrintAccountingReport(bool print);
    void PrintConsent(bool print);
    void PrintVaccinations(bool print);
    void ChoosePatientRecord();

private:
    void AddCommands();
    void AddPageCommands();
    QWidget* Owner() const;
    TDM1& Module() const;

    TPrintCommandsHost& m_host;
};
