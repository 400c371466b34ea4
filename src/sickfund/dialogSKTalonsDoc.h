#pragma once

#include "sickfund/SKTalonsRules.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class THdbc;
class TColumnComboBox;

// A referring doctor as typed into the add dialog.
struct TNewDoctor {
    QString First;
    QString Last;
    QString Pcode;
    QString Spec;
    QString Workcode;
};

// The first field of a new doctor that is not acceptable: its message and
// the object name of its control; empty when the doctor can be added.
struct TDoctorRefusal {
    QString Message;
    QString Control;
    bool isEmpty() const { return Message.isEmpty(); }
};
TDoctorRefusal CheckNewDoctor(const TNewDoctor& doctor);

enum class TDoctorAdded { Inserted, AlreadyThere };
// Adds the doctor to table doctor unless one with the personal code is
// there already. Other database failures are thrown (EODBC).
TDoctorAdded AddReferringDoctor(THdbc* hdbc, const TNewDoctor& doctor);
// Deletes the doctor with the personal code; stored coupons keep his codes.
void DeleteReferringDoctor(THdbc* hdbc, const QString& pcode);
// The doctor list of the coupon dialog, in surname and first-name order.
QList<TCouponDoctor> ReadReferringDoctors(THdbc* hdbc);

// "Ārsta pievienošana": adds one referring doctor. Closes with Accepted
// after the insert and with QMessageBox::Yes when a doctor with the code
// exists already. The doctor goes into the practice database; the
// specialities come from the reference database.
class TfmDlgSKTalonsDoc : public QDialog {
    Q_OBJECT
public:
    TfmDlgSKTalonsDoc(THdbc& practice, THdbc& reference, QWidget* owner = nullptr);

    QLineEdit* edFirst;
    QLineEdit* edLast;
    QLineEdit* edPCode;
    TColumnComboBox* cbSpec;
    QLineEdit* edWorkCode;
    QPushButton* btSave;
    QPushButton* btCancel;

    void FormShow();
    void btSaveClick();
    QString GetSpecCode() const;
    // The doctor as the fields hold him (names trimmed).
    TNewDoctor Doctor() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    THdbc& m_practice;
    THdbc& m_reference;
};
