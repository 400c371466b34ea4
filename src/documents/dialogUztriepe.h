#pragma once

#include "documents/DocumentDialog.h"

#include <QDate>
#include <QStringList>
#include <array>

class QCheckBox;
class QLineEdit;
class THdbc;
class TqrUztriepe;

// The examinations a smear may be sent for, in the dialog's and the form's
// order; the n-th is the bit value 2 to the power n - 1 of `Izmeklet`.
const QStringList& UztriepeExaminations();

// The answer a new smear's row is prepared with: " - Dzemdes kakls -", a
// line per requested examination (its name and ": "), an empty line,
// " - Uretra -" and the same lines again; line feeds only. Empty when
// nothing is requested.
QString UztriepeAnswerTemplate(int requested);

// What a printed smear referral carries besides the patient and the doctor.
struct TUztriepeTexts {
    QString Number;    // as shown in the dialog
    int Requested = 0; // the bit set of the requested examinations
    QDate Date;
};

void FillUztriepeReport(TqrUztriepe& form, const PatientFieldReader& patient, const TUztriepeTexts& texts);

// The number a new smear is shown with: the largest key of all smears, of
// every patient, plus 1 (1 for the first), the key the row is expected to get.
int NextUztriepeNumber(THdbc* hdbc);

// The referral of a smear to the laboratory (form 218/u). Its number is the
// row key: a new smear shows the key it is expected to get, a saved one its
// own; what is typed over it is only printed. The requested examinations are
// stored as one bit set, and a new smear's answer is prepared from them.
class TfmDlgUztriepe : public TDocumentDialog {
    Q_OBJECT
public:
    TfmDlgUztriepe(TDM1& module, bool isNew, QWidget* owner = nullptr);

    QLineEdit* edNr;
    std::array<QCheckBox*, 8> cb{}; // cb1 .. cb8

    int Requested() const;
    TUztriepeTexts Texts() const;

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet* dataSet) override;
    bool PrintDocument(bool print) override;
};
