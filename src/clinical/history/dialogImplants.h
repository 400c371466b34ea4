#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class THdbc;

// The implants of the current manipulation ("Implanti"): the implant, its
// complications, type and count, edited straight in the manipulation row.
// The dialog posts nothing: the row is saved with the page's navigator or
// the unsaved-changes question. The hot keys' texts are the practice
// database's.
class TfmImplants : public QDialog {
    Q_OBJECT
public:
    TfmImplants(TDataSource& surgery, THdbc& practice, QWidget* owner = nullptr);

    QLineEdit* DBEdit1 = nullptr;   // "&Implants"
    QLineEdit* DBEdit2 = nullptr;   // "&Komplikācijas"
    QComboBox* cbImpType = nullptr; // "Implanta &tips"
    QLineEdit* DBEdit4 = nullptr;   // "Sk&aits"
    QPushButton* btClose = nullptr; // "Aizvērt"

    // Whatever is typed reaches the row before the dialog goes.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THdbc& m_practice;
};

// The manipulation page's "Implanti": the type list filled with the 30 most
// frequent earlier types, then the dialog shown modally.
void OpenImplants(TDataSource& surgery, THdbc& practice, QWidget* owner);
