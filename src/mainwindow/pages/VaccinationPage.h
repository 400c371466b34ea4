#pragma once

#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/RecordPage.h"

class QComboBox;
class QLabel;
class TDBDateTimePicker;

// The vaccination page "Potes": the patient's vaccinations in DBGrid3 and
// the editors of the current one in gbVaccination, with the patient's age
// at the vaccination and the reminder.
class TVaccinationPage : public TRecordPage {
    Q_OBJECT
public:
    static constexpr int PageTag = VaccinationPageTag;
    explicit TVaccinationPage(TRecordPageHost& host);

    void BuildControls() override;
    // Whatever the switch's outcome, the workers' names are read afresh.
    void Prepare(bool switched) override;

    // The controls the window's commands and rules act on.
    QWidget* Group() const { return m_group; }            // gbVaccination
    QComboBox* Vaccine() const { return m_vaccine; }      // dbcbVac
    TDBDateTimePicker* Date() const { return m_date; }    // edVacDate
    QLabel* Age() const { return m_age; }                 // lbAgeVac
    TPageCommand* Reminder() const { return m_reminder; } // sbVakcinesanas

private:
    QWidget* m_group = nullptr;
    QComboBox* m_vaccine = nullptr;
    QComboBox* m_workers = nullptr; // DBLUCombo7
    TDBDateTimePicker* m_date = nullptr;
    QLabel* m_age = nullptr;
    TPageCommand* m_reminder = nullptr;
};
