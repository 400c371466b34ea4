#pragma once

#include "documents/RecordPrintout.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class TChoiceGroup;
class TDM1;
class TMyDateTimePicker;

// "Drukāšanas izvēle": which sections of the current patient's record to
// print, for which period, on which paper and from how far down the first
// sheet. Printing or previewing leaves the dialog open for another print;
// "Aizvērt" closes it. The paper choice is remembered per user. It prints
// through the module it is handed.
class TfmDlgRepChoose : public QDialog {
    Q_OBJECT
public:
    explicit TfmDlgRepChoose(TDM1& module, QWidget* owner = nullptr);

    QCheckBox* cbPatientName = nullptr;
    QCheckBox* cbPatient = nullptr;
    QCheckBox* cbInfo = nullptr;
    QCheckBox* cbInsurance = nullptr;
    QCheckBox* cbCheckup = nullptr;
    QCheckBox* cbKonsultSleedz = nullptr;
    QCheckBox* cbSurgery = nullptr;
    QCheckBox* cbSurgeryRep = nullptr;
    QCheckBox* cbAccount = nullptr;
    QCheckBox* cbPotes = nullptr;
    QCheckBox* cbLaboratory = nullptr;
    QCheckBox* cbDNL = nullptr;
    QCheckBox* cbNosutijums = nullptr;
    QCheckBox* cbIzraksts = nullptr;
    QCheckBox* cbHistory = nullptr;
    TMyDateTimePicker* dtpFrom = nullptr;
    TMyDateTimePicker* dtpTo = nullptr;
    TChoiceGroup* rgPaperSize = nullptr; // " Formāts ": "A4", "A5"
    TChoiceGroup* rgStartPos = nullptr;  // " Drukāšanas sākums ": "0", "1/4", "1/2", "3/4"
    QPushButton* btPrint = nullptr;
    QPushButton* btPreview = nullptr;
    QPushButton* btCancel = nullptr;

    // What the controls say now.
    TRecordPrintChoice Choice() const;

    void FormShow();
    void FormClose();
    // "&Drukāt" prints after the printer set-up, "&Apskatīt" previews.
    void btPrintClick(bool print);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TDM1& m_module;
};
