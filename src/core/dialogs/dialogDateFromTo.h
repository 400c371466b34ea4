#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TChoiceGroup;
class TMyDateTimePicker;

// The first and the last day of the month that holds the day: the period
// the period picker proposes.
struct TDatePeriod {
    QDate From;
    QDate To;
};
TDatePeriod MonthPeriod(const QDate& day);

// "Laika intervāla izvēle": the period of a report, asked before it prints.
// Mode 0 asks for the dates only; mode 1 also for a service from a list the
// caller fills (cbService, captioned by lbService); mode 2 also whether the
// report is about all patients or only the current one (rgPatientType).
// The caller creates it, may fill the service list, runs it, reads the
// choices after OK and frees it once the report has printed.
class TfmDateFromTo : public QDialog {
    Q_OBJECT
public:
    enum Mode { DatesOnly = 0, WithService = 1, WithServiceAndPatients = 2 };
    enum PatientType { AllPatients = 0, CurrentPatient = 1 };

    explicit TfmDateFromTo(int mode, QWidget* owner = nullptr);

    TChoiceGroup* rgPatientType = nullptr; // " P&acienti ": "Visi", "Aktīvais"
    QLabel* lbService = nullptr;           // "&Pakalpojums"; the caller may change it
    QComboBox* cbService = nullptr;        // a list without typing, filled by the caller
    TMyDateTimePicker* edFrom = nullptr;   // "Datums &no"
    TMyDateTimePicker* edTo = nullptr;     // "&Datums līdz", never before edFrom
    QPushButton* Button1 = nullptr;        // "Labi", the default button
    QPushButton* Button2 = nullptr;        // "Atcelt", also on Esc

    // Proposes the month of the day; every show proposes the current month.
    void ProposePeriod(const QDate& today);
    // The end cannot be put before the start.
    void edFromChange();

    QDate DateFrom() const;
    QDate DateTo() const;
    // The chosen service's position (-1: none) and text.
    int ServiceIndex() const;
    QString ServiceText() const;
    // AllPatients or CurrentPatient.
    int PatientChoice() const;

protected:
    void showEvent(QShowEvent* event) override;
};
