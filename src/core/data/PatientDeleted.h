#pragma once

#include <QString>

#include <stdexcept>

// What the user is told when the current patient has been deleted on
// another workstation: on a save of her records, and when the list finds
// her gone.
extern const char* const PatientDeletedSaveText;
extern const char* const PatientDeletedText;

// The current patient is no longer in the database (another workstation
// deleted her): whatever was being written for her is refused. The main
// window tells the user and reads the patient list again.
class EPatientDeleted : public std::runtime_error {
public:
    explicit EPatientDeleted(const char* text)
        : std::runtime_error(text)
    {
    }
    QString Message() const { return QString::fromUtf8(what()); }
};
