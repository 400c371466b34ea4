#pragma once

#include "mainwindow/editing/EditorBindings.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLayout;
class TDM1;
class TPageCommand;
class TRefSrcPanel;

// The patient's Info page: work and family, the two insurances, the
// anamnesis mark, the outpatient card and the reference sources.
class TInfoPage : public QWidget {
    Q_OBJECT
public:
    explicit TInfoPage(QWidget* parent = nullptr);

    // The editors and the reference sources bound to the patient list, the
    // anamnesis mark shown as it changes.
    void Bind(TDM1& dm);
    // After the page's switch: the card's command, and the insurers' list
    // filled once, from every patient's two insurers, most frequent first.
    // The window alone (before the first login) switches pages too: the
    // page is not bound then and fills no list.
    void Prepare(bool switched);

    // The controls the window's commands act on.
    QLabel* MedicalHistory() const { return m_history; } // lbMedicalHistory
    TPageCommand* MedicalCard() const { return m_card; } // btMedKarte
    TRefSrcPanel* RefSources() const { return m_refSources; }

signals:
    // The work telephone's command, with its edit's text.
    void dialRequested(const QString& number);

private:
    QLayout* MakeRecords(QWidget* sheet);
    TEditorBindings m_bindings;
    QLabel* m_history = nullptr;
    TPageCommand* m_card = nullptr;
    TRefSrcPanel* m_refSources = nullptr;
    QComboBox* m_primaryInsurer = nullptr;
    QComboBox* m_secondaryInsurer = nullptr;
    TDM1* m_module = nullptr;
};
