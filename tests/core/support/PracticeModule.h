#pragma once

#include "TempProgramFolder.h"
#include "core/data/datamod.h"

#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

class THstmt;

// The data module on a real practice database made from the program's
// template, the program-wide DM1 while it lives, and the user's settings
// at their defaults.
class PracticeModule {
public:
    PracticeModule();
    ~PracticeModule();
    PracticeModule(const PracticeModule&) = delete;
    PracticeModule& operator=(const PracticeModule&) = delete;

    TDM1& dm() { return *m_module; }
    QString databaseFile() const { return m_dir.filePath("tervix.mdb"); }

    // Statements on a connection of their own, as another workstation.
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(sql, values).toInt(); }

    // Adds a patient and returns its key.
    int addPatient(const QString& last, const QString& socsec = QString(), const QString& addrcode = QString());
    // Opens the patient list (by surname) at the patient.
    void openPatients(int pacid = 0);
    // Makes the user's doctor speciality the given code ("P021" ...).
    void setDoctorSpeciality(const QString& code);

private:
    std::unique_ptr<THstmt> run(const QString& sql, const QVariantList& values);

    TempProgramFolder m_programFolder;
    QTemporaryDir m_dir;
    std::unique_ptr<TDM1> m_module;
    std::unique_ptr<THdbc> m_other;
};
