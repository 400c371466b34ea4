#pragma once

#include "sickfund/CouponExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class THdbc;

// "Slimokases Talonu Atskaite": the monthly export of the coupons to the
// insurance agency's DBF tables, packed into an archive on request; the
// coupons are read from the practice database.
class TfmDlgSKTalonsAtskaite : public QDialog {
    Q_OBJECT
public:
    explicit TfmDlgSKTalonsAtskaite(THdbc& practice, QWidget* owner = nullptr);

    QComboBox* cbMonth;
    QLineEdit* edYear;
    QCheckBox* cbArchive;
    QLineEdit* edPath;
    QPushButton* btBrowse;
    QPushButton* btExport;
    QPushButton* btCancel;

    // The archiver the export runs; empty: "arj" on the path.
    QString Archiver;

    void FormShow();
    void btBrowseClick();
    void btExportClick();
    // The chosen month, year, folder and archiving.
    TCouponExportRequest Request() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    THdbc& m_practice;
};

// The doctor's and the fund's settings of the options form.
TCouponExportSettings CurrentCouponExportSettings();
