#pragma once

#include "mainwindow/pages/PageForms.h"

#include <QList>
#include <array>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TDBDateTimePicker;

// One of the manipulation page's slots A to D: its name, code and points.
struct TSurgerySlotControls {
    QComboBox* Name = nullptr;
    QWidget* Code = nullptr;
    QWidget* Points = nullptr;
};

// The controls of the pages that the window's commands, its photo slots
// and the data module's rules act on, kept by the page builders as they
// make them: a command is connected to the very control its page placed.
// Members carry the controls' objectNames.
struct TPageControls {

    // The manipulation page.
    QWidget* gbSurgery = nullptr;
    QComboBox* DBLUCombo2 = nullptr; // diagnosis
    std::array<TSurgerySlotControls, 4> SurgerySlots{};
    QWidget* DBEdit49 = nullptr; // photo disk
    QWidget* edSuDate = nullptr;
    TPhotoLabels SurgeryPhotos{};
    QLabel* lbOpRep = nullptr;
    QAbstractButton* sbDiagKatalogs1 = nullptr;
    TPageCommand* btImplants = nullptr;
    TPageCommand* btPunkti = nullptr;
    TPageCommand* sbSoundSurgery = nullptr;

    // The laboratory page.
    QPlainTextEdit* DBMemo14 = nullptr; // result
    QWidget* edLabDate = nullptr;
    QWidget* edLabRealDate = nullptr;
    TTemplateRow LabTemplates;

    // The vaccination page.
    QWidget* gbVaccination = nullptr;
    QComboBox* dbcbVac = nullptr;
    TDBDateTimePicker* edVacDate = nullptr;
    QLabel* lbAgeVac = nullptr;
    TPageCommand* sbVakcinesanas = nullptr;
};
