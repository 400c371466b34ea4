#pragma once

#include "platform/db/THdbc.h"

#include <QStringList>
#include <QTemporaryDir>

// A real SQLite file with a `patient` table of every field kind the bound
// controls and grids show, and a connection to it (not connected yet).
// The rows come from the statements given.
class PatientFile {
public:
    explicit PatientFile(const QStringList& rows);

    bool isValid() const { return m_valid; }
    THdbc* hdbc() { return &m_hdbc; }
    // Runs one statement on the file through a connection of its own (as
    // another workstation would).
    void exec(const QString& sql);
    // The single value a query yields, read through another connection.
    QVariant value(const QString& sql);

    // Inserts n patients named "Patient 00001" ... in one statement.
    static QString ManyPatients(int n);

private:
    QTemporaryDir m_dir;
    QString m_path;
    THdbc m_hdbc;
    bool m_valid = false;
};
