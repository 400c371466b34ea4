#pragma once

#include "documents/DocumentDialog.h"

#include <QDate>
#include <QStringList>

class TqrNarkoPsiho;
class TqrNarkoPsihoConsent;

// The registers a request asks (`Tips`) and who requests (`Doctips`), by
// their stored positions.
const QStringList& NarkoPsihoRegisters();
const QStringList& NarkoPsihoRequesters();

// What a printed request carries besides the patient and the practice.
struct TNarkoPsihoTexts {
    int Register = 0;  // the `Tips` position
    int Requester = 0; // the `Doctips` position
    QString Ground;    // "Pieprasījuma pamatojums"
    QDate Date;        // the request's date: the row's, or today
};

void FillNarkoPsihoReport(TqrNarkoPsiho& form, const PatientFieldReader& patient, TNarkoPsihoTexts texts);

// The data subject's consent: "Es, " ... " veselības pārbaudi.", naming the
// chosen register and the ground of the request.
QString NarkoPsihoConsentText(const QString& firstName, const QString& surname, const QString& socsec,
    int registerPosition, const QString& ground);
void FillNarkoPsihoConsent(TqrNarkoPsihoConsent& form, const PatientFieldReader& patient, int registerPosition,
    const QString& ground, const QDate& printedOn);

// The request to the state register of narcology patients or of mental
// disorders whether it holds data on the patient, with the consent form
// the patient signs ("Piekrišanas veidlapa", always printed).
class TfmDlgNarkoPsiho : public TDocumentDialog {
    Q_OBJECT
public:
    TfmDlgNarkoPsiho(TDM1& module, bool isNew, QWidget* owner = nullptr);

    QComboBox* cbTips;
    QComboBox* cbPamatojums;
    QComboBox* cbDocTips;
    QPushButton* btAgree;

    TNarkoPsihoTexts Texts() const;
    // Prints the consent form for the dialog's current choices (after the
    // printer set-up); neither saves nor closes.
    bool btAgreeClick();

    static const TDocumentDescriptor Document;

protected:
    void WriteFields(TOEDataSet* dataSet) override;
    bool PrintDocument(bool print) override;
    bool PrintFrom(QObject* sender) override;

private:
    // A stored position that no item stands for is kept unless one is chosen.
    int m_storedTips = -1;
    int m_storedDocTips = -1;
};
