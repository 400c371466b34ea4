#pragma once

#include "mainwindow/editing/EditorBindings.h"

#include <QGroupBox>
#include <QList>

class QLabel;
class QLineEdit;
class TDM1;

// The current patient above every page: name, personal code, sex, birth
// date, age and allergies. It is edited on the patient and Info pages only;
// a personal code typed there gives the birth date.
class TPatientHeader : public QGroupBox {
    Q_OBJECT
public:
    explicit TPatientHeader(QWidget* parent = nullptr);

    // The editors bound to the patient list, the age shown as it changes.
    void Bind(TDM1& dm);
    // The editors editable, or only shown.
    void ReadWritePatients(bool on);

private:
    // A personal code typed: the birth date from it, a warning when wrong.
    // Followed from the first Bind on, so the header is bound.
    void DBEdit5Change(const QString& text);

    TEditorBindings m_bindings;
    QList<QWidget*> m_editors;
    QLineEdit* m_personalCode = nullptr; // DBEdit5
    QLabel* m_age = nullptr;             // lbAge
    TDM1* m_module = nullptr;
};
