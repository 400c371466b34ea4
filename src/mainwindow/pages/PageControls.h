#pragma once

#include "mainwindow/pages/PageForms.h"

#include <QList>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The controls of the pages that the window's commands and the data
// module's rules act on, kept by the page builders as they
// make them: a command is connected to the very control its page placed.
// Members carry the controls' objectNames.
struct TPageControls {
    // The patient header and the patient page.
    QList<QWidget*> HeaderEditors;
    QLineEdit* DBEdit5 = nullptr;  // personal code
    QLineEdit* DBEdit22 = nullptr; // the family doctor's personal code
    QWidget* DBEdit6 = nullptr;    // address: a new patient starts there
    QLabel* lbAge = nullptr;
    QAbstractButton* btAddrCode = nullptr;
    // The Info page.
    QLabel* lbMedicalHistory = nullptr;
    TPageCommand* btMedKarte = nullptr;

    // The payments page.
    QWidget* gbAccount = nullptr;
    QComboBox* cbSource = nullptr;
    QComboBox* cbInsuranceNr = nullptr;
    QComboBox* cbService = nullptr;
    QComboBox* dbcbAccManip = nullptr;
    QComboBox* dbcbAccManipCode = nullptr;
    QWidget* edAccDate = nullptr;
    QLabel* lbChargeS = nullptr;
    QLabel* lbPaidS = nullptr;
    QLabel* lbBalanceS = nullptr;
    TPageCommand* btPrintBill = nullptr;
    TPageCommand* btInsuranceReport = nullptr;
    TPageCommand* btInsuranceTalons = nullptr;

    // The pathology page.
    QWidget* edPHIzmDat = nullptr;
    QWidget* edPHIzmTim = nullptr;
};
