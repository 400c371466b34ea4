#pragma once

#include "clinical/laboratory/LabCatalogue.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// One analysis of the laboratory catalogue: its name, number, tube colour
// and price. The catalogue dialog fills it from a node and builds the node
// text from it on "Labi".
class TfmDlgLabEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfmDlgLabEdit(QWidget* parent = nullptr);

    // Shows a node's parts, the price with two decimals in the system's format.
    void SetNode(const TLabNodeParts& parts);
    // name "&" number "&" colour "&" price (see LabEditPrice).
    QString NodeText() const;

    QLineEdit* edNosaukums = nullptr;
    QLineEdit* edNumurs = nullptr;
    QLineEdit* edKrasa = nullptr;
    QLineEdit* edCena = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

private:
    // "Labi": a part holding "&" would break the node into other parts.
    void btOKClick();
};

// The typed price read as a number in the system's format (or with "."),
// 0 when it is no number or is negative.
double LabEditPrice(const QString& typed);
