#pragma once

#include "core/data/datamod.h"

#include <functional>
#include <optional>
#include <utility>

// While it lives, the new-patient check is answered by the test, as the
// dialog would on OK (or not at all); the window's other answers to the
// data module stay the window's.
class NewPatientAnswer : public TDataModuleHost {
public:
    using Answer = std::function<std::optional<TNewPatient>()>;

    NewPatientAnswer(TDM1& module, Answer answer)
        : m_module(module)
        , m_window(module.Host())
        , m_answer(std::move(answer))
    {
        m_module.SetHost(this);
    }
    ~NewPatientAnswer() override
    {
        if (m_module.Host() == this)
            m_module.SetHost(m_window);
    }
    NewPatientAnswer(const NewPatientAnswer&) = delete;
    NewPatientAnswer& operator=(const NewPatientAnswer&) = delete;

    bool PatientListShown() const override { return m_window && m_window->PatientListShown(); }
    std::optional<TNewPatient> AskNewPatient() override { return m_answer(); }
    bool DiskEditFocused(const TOEDataSet* dataSet) const override
    {
        return m_window && m_window->DiskEditFocused(dataSet);
    }
    QString FirstVaccineType() const override { return m_window ? m_window->FirstVaccineType() : QString(); }
    QList<TCountedPage> CountedPages() const override
    {
        return m_window ? m_window->CountedPages() : QList<TCountedPage>();
    }

private:
    TDM1& m_module;
    TDataModuleHost* m_window;
    Answer m_answer;
};
