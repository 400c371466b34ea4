#pragma once

#include <QObject>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class TClinicalCommandsHost;
class TDM1;

// The record pages' commands that open the clinical dialogs: "Implanti" on
// the manipulation page, "..." beside the patient's address code,
// "Atgādinātājs" on the vaccination page and the reminder at login, and the
// labels "Medicīniskā vēsture" (patient's anamnesis) and "Manipulācijas
// apraksts" (the operation report) with their shared menu ("&Veidot",
// "&Skatīt", "&Notīrīt"). One object, a child of the main window, connects
// them to the controls of the pages that place them.
class TClinicalCommands : public QObject {
    Q_OBJECT
public:
    explicit TClinicalCommands(TClinicalCommandsHost& host);

    QMenu* pmCVC = nullptr;
    QAction* pmiCVCCreate = nullptr; // "&Veidot"
    QAction* pmiCVCView = nullptr;   // "&Skatīt"
    QAction* pmiCVCClear = nullptr;  // "&Notīrīt"
    // The label the menu was last prepared for.
    QLabel* CVCLabel = nullptr;

    void btImplantsClick();
    void btAddrCodeClick();
    void sbVakcinesanasClick();
    // The login step's check: the reminder opens when its day has come.
    void CheckVaccinationReminder();
    void lbMedicalHistoryClick();
    void lbOpRepClick();
    // Either label: "&Veidot" when it is black (nothing held), "&Skatīt"
    // and "&Notīrīt" when it is blue.
    void lbMedicalHistoryMouseUp(QLabel* label);
    void pmiCVCClick(QAction* item);

    // Whether the label stands for a record held (it is blue then): the
    // patient's anamnesis, or a manipulation's report that is not blank.
    bool RecordHeld(const QLabel* label) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectCommand(QAbstractButton* button, void (TClinicalCommands::*handler)());
    void ClearOperationReport();
    QLabel* OperationReport() const; // lbOpRep
    QLabel* MedicalHistory() const;  // lbMedicalHistory
    TDM1& Module() const;

    TClinicalCommandsHost& m_host;
};
