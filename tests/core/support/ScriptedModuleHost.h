#pragma once

#include "core/data/DataModuleHost.h"

#include <QString>

#include <functional>
#include <optional>

// The answers a main window would give the data module's rules, each given
// by the test; an answer not given is the one of a window that shows
// nothing of it (no patient list shown, no disk edit focused, no counted
// page, the vaccine list's first entry "Citas potes").
class ScriptedModuleHost : public TDataModuleHost {
public:
    std::function<bool()> ListShown = [] { return false; };
    std::function<std::optional<TNewPatient>()> NewPatient = [] { return std::nullopt; };
    std::function<bool(const TOEDataSet*)> DiskFocused = [](const TOEDataSet*) { return false; };
    std::function<QList<TCountedPage>()> Pages = [] { return QList<TCountedPage>(); };

    bool PatientListShown() const override { return ListShown(); }
    std::optional<TNewPatient> AskNewPatient() override { return NewPatient(); }
    bool DiskEditFocused(const TOEDataSet* dataSet) const override { return DiskFocused(dataSet); }
    QString FirstVaccineType() const override { return QStringLiteral("Citas potes"); }
    QList<TCountedPage> CountedPages() const override { return Pages(); }
};
