#pragma once

#include "clinical/vaccinations/VaccinationSearch.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QWidget;
class THdbc;
class TMyDateTimePicker;
class TOEDataSet;

// The vaccination reminder ("Vakcināciju atgādinātājs"): finds the children
// due for a step of the mandatory schedule, or the patients whose last
// vaccination of a type fell in a period; lists them, moves the patient
// list to one ("&Skatīt"), prints reminder letters, and can ask to be shown
// again 15 days later. Its choices are kept per user. The patients are
// searched in the practice database, the schedule read from the reference
// database.
class TfmDlgVaccination : public QDialog {
    Q_OBJECT
public:
    TfmDlgVaccination(THdbc& practice, THdbc& reference, TOEDataSet& patients, QWidget* owner = nullptr);

    // The vaccination page's list of types, given by the opener.
    void SetTypes(const QStringList& types);
    // The day the searches count from (today unless a test fixes it).
    QDate Today = QDate::currentDate();

    QTabWidget* pcVaccination = nullptr;
    QWidget* tsMandatory = nullptr;
    QWidget* tsRepeat = nullptr;
    TMyDateTimePicker* dtpFrom = nullptr;
    TMyDateTimePicker* dtpTill = nullptr;
    QComboBox* cbTips = nullptr;
    QLineEdit* edReize = nullptr;
    QTableWidget* asgVac = nullptr;
    QCheckBox* cbRemember = nullptr;
    QPushButton* btFind = nullptr;
    QPushButton* btView = nullptr;
    QPushButton* btPrint = nullptr;
    QPushButton* btClose = nullptr;

    enum Column { ColId, ColName, ColSocsec, ColVaccinations, ColumnCount };

    // ---- handlers ----------------------------------------------------------
    void FormShow();
    void btFindClick();
    void btViewClick();
    // The letters after the printer set-up; true when they went out.
    bool btPrintClick();
    void cbRememberClick();
    // Each fills the grid and returns the number of patients found.
    int FindDueMandatory();
    int FindDueRepeat();

    // The grid's rows, their four cells each.
    QList<QStringList> GridRows() const;

    // Every way of closing stores the choices first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildMandatoryPage();
    QWidget* BuildRepeatPage();
    void BuildGrid();
    int ShowFound(const QList<TDuePatient>& patients);
    void FormClose();

    THdbc& m_practice;
    THdbc& m_reference;
    TOEDataSet& m_patients;
    bool m_shown = false;
    bool m_reminderTouched = false;
    bool m_found = false;
};
