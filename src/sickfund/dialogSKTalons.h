#pragma once

#include "platform/db/TRecordEdit.h"
#include "sickfund/CouponCodesHost.h"
#include "sickfund/SKTalonsRules.h"

#include <QDialog>
#include <QList>
#include <QVariant>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TDM1;
class THdbc;
class TColumnComboBox;
class TCouponCodesGrid;
class TMyDateTimePicker;
class TOEDataSet;

// Everything the printed coupon takes from the dialog, as the controls
// hold it.
struct TTalonForm {
    QString Series;
    QString Number;
    int Payer = 0;
    QString Month;
    int Unit = 0;
    QDate From;
    QDate Till;
    QString Category1;
    QString Category2;
    TCouponDoctor Doctor; // empty when none is chosen
    bool Referral = false;
    QString DiagPamat, DiagBlakus, DiagBlakus2, DiagBlakus3, ProfApsk;
    int Episode = 1; // 1-7
    int HelpType = 0;
    int Visits[9] = {};
    bool ToSpecialist = false, ToHospital = false, ToAuxiliary = false;
    QList<TCouponCode> Codes; // every grid row in order
    QString InsuranceCode;
    QString SubstituteCode; // as the mask shows it
};

// "Ārsta Talons Slimokasei": one outpatient coupon of the current patient,
// opened by the data module on the coupon page's data set (a new row, or
// the current one). "&Saglabāt" writes the coupon and its manipulations in
// one transaction and closes with Accepted; "&Drukāt" and "&Apskatīt"
// print or preview the coupon as the controls stand and write nothing;
// "Atcelt" closes with Rejected and writes nothing.
class TfmDlgSKTalons : public QDialog, private TCouponCodesHost {
    Q_OBJECT
public:
    TfmDlgSKTalons(TDM1& module, bool isNew, QWidget* owner = nullptr);
    ~TfmDlgSKTalons() override;

    const bool IsNew;

    QLineEdit* edSerija;
    QLineEdit* edNr;
    QComboBox* cbMaksaat;
    QSpinBox* edMonth;
    QComboBox* cbStruktVien;
    TMyDateTimePicker* dtpFrom;
    TMyDateTimePicker* dtpTill;
    TColumnComboBox* ccbAtbrKat1;
    TColumnComboBox* ccbAtbrKat2;
    TColumnComboBox* ccbDoc;
    QToolButton* sbDocAdd;
    QToolButton* sbDocDel;
    QCheckBox* cbNosuut;
    QComboBox* edDiagPamat;
    QComboBox* edDiagBlakus;
    QComboBox* edDiagBlakus2;
    QComboBox* edDiagBlakus3;
    QComboBox* edProfApsk;
    QComboBox* cbEpizode;
    QComboBox* cbHelpType;
    // Row by row: at the institution, home at the patient's call, home at
    // the doctor's initiative; each total, urgent primary, urgent secondary.
    QSpinBox* Visits[9];
    QCheckBox* cbNosuzKons;
    QCheckBox* cbNosuzStac;
    QCheckBox* cbNosuzPalig;
    TCouponCodesGrid* asgKodi;
    QPushButton* btReadCode;
    TColumnComboBox* ccbInsurance;
    QLineEdit* edAizvPCode;
    QPushButton* btSave;
    QPushButton* btPrint;
    QPushButton* btPreview;
    QPushButton* btCancel;

    // The coupon page's data set.
    TOEDataSet* DataSet() const;

    void FormShow();
    // Validates and writes; false (dialog open, nothing written) when a
    // check failed. Database errors are thrown.
    bool btSaveClick();
    // Validates, then prints (sender btPrint) or previews; writes nothing.
    bool btPrintClick(QObject* sender);
    void btReadCodeClick();
    void sbDocAddClick();
    void sbDocDelClick();
    void ccbDocChange();
    void edNrExit();
    // Shows the first failed check (message, focus); true when all pass.
    bool ValidateTalon();
    void FillTalonNumber(const QString& talnr, bool increment);

    TTalonCheck Check() const;
    TTalonForm Form() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillLists();
    void ShowNewCoupon();
    void ShowStoredCoupon();
    void WriteFields(TOEDataSet* dataSet);
    void WriteManipulations(int sktid);
    void SelectDoctor(const QString& pcode);
    void AddDoctorItem(const TCouponDoctor& doctor);
    // The key of the patient list's current patient, whom the coupon is for.
    QVariant PatientPacid() const;
    // The code grid's questions, answered by the reference classifier.
    std::optional<QString> LookupName(const QString& code) override;
    std::optional<std::pair<QString, QString>> PickProcedure() override;

    TDM1& m_module;
    TRecordEdit m_edit;
};

// The last coupon entered over all patients (the greatest key), or empty
// text when there is none.
QString LastTalonNumber(THdbc* hdbc);
// Rewrites a coupon's manipulation rows: the rows with a code, the count
// as it stands (0 stays 0).
void WriteCouponManipulations(THdbc* hdbc, int sktid, const QList<TCouponCode>& rows);
// The name of a manipulation code in the reference classifier.
std::optional<QString> ManipulationName(THdbc* hdbcDati, const QString& code);
