#pragma once

#include "documents/DocumentDialog.h"
#include "documents/LapaReportFill.h"

class QLabel;
class QLineEdit;
class TChoiceGroup;

// The sick-leave sheet (A, the first ten days, for the employer; B, from the
// eleventh day, pregnancy, childbirth and a sick child's care, for the social
// insurance agency) of the current patient: one row of `dnl`. The type,
// continuation and first day of incapacity set what the other controls
// offer; "&Drukāt blankā" prints the values onto the pre-printed blank.
class TfmLapa : public TDocumentDialog {
    Q_OBJECT
public:
    TfmLapa(TDM1& module, bool isNew, QWidget* owner = nullptr);

    TChoiceGroup* rgPage;
    TChoiceGroup* rgTime;
    QLineEdit* edTurpNr;
    QComboBox* cbTurpType;
    QLineEdit* edRegNr;
    TChoiceGroup* rgCause;     // rbCause1 .. rbCause12
    TChoiceGroup* rgWorkStart; // rbWorkStartYes, rbWorkStartNo, rbWorkStartContinue
    QLabel* lbChild1;
    QLineEdit* edChild1;
    QLabel* lbChild2;
    QLineEdit* edChild2;
    QComboBox* cbDiagStart;
    QComboBox* cbDiagEnd;
    QLineEdit* edAtzimesNosut;
    TMyDateTimePicker* dtpDate;
    TMyDateTimePicker* dtp1NespDay;
    TMyDateTimePicker* dtpFrom1;
    TMyDateTimePicker* dtpTo1;
    QPushButton* btPrintBlank;

    TLapaType SheetType() const;
    // The sheet as the controls hold it, ready to print.
    TLapaPrint Sheet() const;

    // The rules of the controls: the type chosen, the continuation chosen,
    // the first day of incapacity or the from-date changed.
    void rgPageClick();
    void rgTimeClick();
    void dtp1NespDayChange();
    void dtpFrom1Change();

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet* dataSet) override;
    bool PrintDocument(bool print) override;
    bool PrintFrom(QObject* sender) override;
    void AssignNumber(TOEDataSet* dataSet) override;
    TInputRefusal CheckInput(bool saving) override;

private:
    // The opened row's values that the rules bring back.
    struct Stored {
        QString Code;
        int Nr = 0;
        QString ChildName;
        QString ChildSocsec;
        QString TurpNr;
        QString TurpType;
        int Key = 0;
    };

    QWidget* BuildPanel();
    void ShowRow();
    bool PrintSheet(bool print, bool blank);
    TInputRefusal NumberClash();

    Stored m_stored;
};
