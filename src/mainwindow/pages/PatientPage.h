#pragma once

#include "mainwindow/editing/EditorBindings.h"

#include <QGroupBox>

class QAbstractButton;
class QLineEdit;
class TDM1;

// The patient page's own part, under the window's patient list: where the
// patient lives and how to reach him, with the commands that call his
// telephones and write to his e-mail address.
class TPatientPage : public QGroupBox {
    Q_OBJECT
public:
    explicit TPatientPage(QWidget* parent = nullptr);

    // The editors bound to the patient list; a new patient starts at the
    // address.
    void Bind(TDM1& dm);
    // The command that opens the territory codes.
    QAbstractButton* AddressCodes() const { return m_addressCodes; } // btAddrCode

signals:
    // A telephone's or the e-mail's command, with its edit's text.
    void dialRequested(const QString& number);
    void messageRequested(const QString& address);

private:
    // The family doctor's personal code typed: a warning when wrong.
    void DBEdit22Change(const QString& text);

    TEditorBindings m_bindings;
    QLineEdit* m_doctorCode = nullptr; // DBEdit22
    QWidget* m_address = nullptr;      // DBEdit6
    QAbstractButton* m_addressCodes = nullptr;
};
