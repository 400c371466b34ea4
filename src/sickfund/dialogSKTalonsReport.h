#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDBGrid;
class TDM1;

// The journal's filter: a report month (0: every month) and a year (0:
// every year), and the statement that reads the coupons with it.
struct TJournalFilter {
    int Month = 0;
    int Year = 0;
};
// The year a typed text gives: 1991 to 2099, else 0 (every year).
int JournalYear(const QString& text);
// The journal data set's statement: the base with the filter's conditions
// (parameters :month and :year) and the order by month, date and number.
QString JournalStatement(const QString& base, const TJournalFilter& filter);

// "Ambulatoro pacientu talonu žurnāls": the coupons of all patients for a
// report month and year. "Doties &uz" (or a double click) closes with
// Accepted and moves the patient list to the coupon's patient and the
// coupon page to the coupon; the list prints as TqrSKTalonsReport.
class TfmDlgSKTalonsReport : public QDialog {
    Q_OBJECT
public:
    explicit TfmDlgSKTalonsReport(TDM1& module, QWidget* owner = nullptr);
    ~TfmDlgSKTalonsReport() override;

    QComboBox* cbMonth;
    QLineEdit* edYear;
    QPushButton* btFind;
    QCheckBox* cbManipShow;
    TDBGrid* DBGrid1;
    QPushButton* btGoTo;
    QPushButton* btPrint;
    QPushButton* btPreview;
    QPushButton* btClose;

    void FormShow();
    // Searches, keeping the given coupon current (the first row when it is
    // not in the result).
    void Search(int keepSktid);
    void btFindClick();
    void cbMonthChange();
    void DBGrid1DblClick();
    bool btPrintClick(QObject* sender);
    TJournalFilter Filter() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int CurrentSktid() const;
    void GoToCoupon();

    TDM1& m_module;
    QString m_baseSql;
};
