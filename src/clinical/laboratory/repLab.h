#pragma once

#include "core/print/repfunkc.h"

#include <QDate>
#include <QList>
#include <QStringList>

// The laboratory order sheet, A5 portrait: the request's title band with the
// sample times and the patient, the ordering practice, the ordered analyses
// one band each (code, colour, name, price) and their sum.
class TqrLab : public TDocumentReport {
public:
    TqrLab();

    QrBand* bndTitle = nullptr;
    QrBand* bndInstitution = nullptr;
    QrBand* bndOrderHead = nullptr;
    QrBand* qrsbOrder = nullptr; // one item per analysis: number TAB colour TAB name TAB price
    QrBand* qrsbSum = nullptr;   // its single item: the sum

    QrLabel* qrlDate[3] = {};
    QrLabel* qrlHour[3] = {};
    QrLabel* qrlName = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlAddress = nullptr;
    QrLabel* qrlSex = nullptr;
    QrLabel* qrmPayer = nullptr; // two lines at most
    QrMemo* qrmDiagnosis = nullptr;
    QrLabel* qrlToday = nullptr;
    QrLabel* qrlOrderCode = nullptr;
    QrLabel* qrlOrderColour = nullptr;
    QrLabel* qrlOrderName = nullptr;
    QrLabel* qrlOrderPrice = nullptr;
    QrLabel* qrlSum = nullptr;
};

// When one sample was taken: nothing printed unless it is ticked.
struct TLabSample {
    bool Taken = false;
    QDate Date;
    QString Hour;
};

// What the order dialog hands to its sheet.
struct TLabPrintTexts {
    TLabSample Samples[3];
    QString Payer;
    QString Diagnosis;
    // The grid's data rows: name, number, colour, price cell.
    QList<QStringList> Rows;
    QDate Today;
};

// The order band's items: one per row whose name is not blank after trimming.
QStringList LabOrderItems(const QList<QStringList>& rows);
// The sum of those rows' prices, exact to the cent, in the "0.00" format.
QString LabOrderSumText(const QList<QStringList>& rows);
// Fills the sheet from the dialog's texts and the patient.
void FillLabReport(TqrLab& form, const PatientFieldReader& patient, const TLabPrintTexts& texts);
