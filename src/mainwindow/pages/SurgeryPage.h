#pragma once

#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/RecordPage.h"

#include <array>

class QAbstractButton;
class QComboBox;
class QLabel;
class TCodeLookups;
class TPhotoSlots;

// The manipulation page "Manipulācija": the patient's manipulations in
// DBGrid7 and the editors of the current one in gbSurgery, with the four
// manipulation slots A to D, its photos, its report and its commands.
class TSurgeryPage : public TRecordPage {
    Q_OBJECT
public:
    static constexpr int PageTag = SurgeryPageTag;
    explicit TSurgeryPage(TRecordPageHost& host);

    void BuildControls() override;
    // The photo slots and the code look-ups follow the module's
    // manipulations too.
    void Bind(TDM1& module) override;
    // After the switch the controls follow the rows and the suggestions
    // are read afresh.
    void Prepare(bool switched) override;
    // The photos, the date and "Implanti".
    void EnableAll(bool on) override;
    // The data module moved to another manipulation, or back to one after a
    // cancel or a delete: its photos and whether it has its report shown.
    void SurgeryAfterScroll();
    // "Kodi": the classifier's choice into the row: a diagnosis, or a
    // procedure into the slot that has the focus (else slot A).
    void sbDiagKatalogs1Click();
    // "Aprēķins": the points sum of the manipulations of a period.
    void btPunktiClick();

    TPhotoSlots* PhotoSlots() const { return m_photoSlots; }
    // The controls the window's commands and rules act on.
    QWidget* Group() const { return m_group; }                    // gbSurgery
    QComboBox* Diagnosis() const { return m_diagnosis; }          // DBLUCombo2
    QWidget* PhotoDisk() const { return m_photoDisk; }            // DBEdit49
    QLabel* OperationReport() const { return m_operationReport; } // lbOpRep
    TPageCommand* Implants() const { return m_implants; }         // btImplants
    TPageCommand* Sound() const { return m_sound; }               // sbSoundSurgery

private:
    // One of the slots A to D: its name, code and points.
    struct TSlotControls {
        QComboBox* Name = nullptr;
        QWidget* Code = nullptr;
        QWidget* Points = nullptr;
    };
    // The slot (0 = A ... 3 = D) the keyboard focus is in; A when none.
    int FocusedSlot() const;

    QWidget* m_group = nullptr;
    QComboBox* m_diagnosis = nullptr;
    std::array<TSlotControls, 4> m_slots{};
    QWidget* m_photoDisk = nullptr;
    QWidget* m_date = nullptr; // edSuDate
    TPhotoLabels m_photos{};
    TPhotoSlots* m_photoSlots = nullptr;
    TCodeLookups* m_codeLookups = nullptr;
    QLabel* m_operationReport = nullptr;
    QAbstractButton* m_classifier = nullptr;
    TPageCommand* m_implants = nullptr;
    TPageCommand* m_pointsSum = nullptr;
    TPageCommand* m_sound = nullptr;
};
