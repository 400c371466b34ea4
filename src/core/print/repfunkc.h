#pragma once

#include "platform/report/QrLabel.h"
#include "platform/report/QrMemo.h"
#include "platform/report/QrReport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class LayoutIni;
class QComboBox;
class QWidget;
class TOEDataSet;

// Helpers that every report filler shares: text flowed through label
// chains, memos, boxed characters, check marks, dates in words, the practice
// header, the patient's address and insurance lines, print or preview, the
// print font size, and labels placed from an INI layout.

// ---- what the helpers read from the options form ------------------------
struct PrintSettings {
    QString practiceName;     // edDocPrName
    QString practiceAddress;  // edDocAddress
    QString practicePhone;    // edDocPhone
    QString practiceRegNr;    // edDocRegNr
    QString practiceCode;     // edDocCode
    QString sickFundName;     // edDocSlKase
    int fontSizeIndex = 0;    // cbPrintFontSize: 0 "Mazs", 1 "Vidējs", 2 "Liels"
    QString footerText;       // the footer line of every report form
    QString doctorFirst;      // edDocFirst
    QString doctorLast;       // edDocLast
    QString doctorSocsec;     // edDocSocsec
    QString doctorSpecName;   // the speciality's name
    QString doctorDepartment; // edDocNodala
};
// The settings as the options form holds them now.
PrintSettings CurrentPrintSettings();
// Replaces where the settings come from (tests); an empty function restores
// the options form.
void SetPrintSettingsSource(std::function<PrintSettings()> source);

// ---- the patient a document is for -----------------------------------------
// A column of the patient's row; invalid when there is none.
using PatientFieldReader = std::function<QVariant(const QString& column)>;
// The patient list's current row, read when asked (the list must outlive
// the reader); invalid while the list is closed or empty, and for a column
// it does not have.
PatientFieldReader CurrentPatientOf(const TOEDataSet& patients);
// A column as text (empty when there is none).
QString PatientFieldText(const PatientFieldReader& patient, const char* column);
// The patient's name as the documents print it: first name, a blank, surname.
QString PatientFullName(const PatientFieldReader& patient);

// ---- label fillers (a null label makes each do nothing) -------------------
// Moves as many whole words of the text as fit the label's design width into
// it; a line break ends the label. What is left stays in `text` for the next
// label of a chain. A first word wider than the label is printed (cut at the
// label's edge) rather than carried on for ever.
void FlowTextToLabel(QString& text, QrLabel* label);
void SetMemoText(const QString& text, QrMemo* memo);
// One character per pre-printed box: the next digit of the text, or the next
// character that is no blank, ".", ":" or ";". Call once per box in order.
void PutNextDigit(QString& text, QrLabel* label);
void PutNextChar(QString& text, QrLabel* label);
void SetCheckMark(bool flag, QrLabel* label);

// Date label styles: 0 "dd.mm.yyyy", 1 "piektā marta", 2 "05. marts 2009",
// 3 "piektajam martam", 4 "piektajam martam 2009. g.", 5 "piektā marta 2009. g.";
// other styles give a blank.
QString DateLabelText(const QDate& date, int style);
void SetDateLabel(const QDate& date, bool hasDate, QrLabel* label, int style);

// ---- document texts --------------------------------------------------------
QString PatientAddressLine(const QString& address, const QString& city, const QString& zip);
QString PatientAddressLine(const PatientFieldReader& patient);
// The practice name flowed into the label (the rest dropped); address,
// telephone, register number and institution code into the memo.
QString PracticeHeaderMemoText(const PrintSettings& settings);
void FillPracticeHeader(QrLabel* label, QrMemo* memo);

QStringList InsuranceChoices(const PatientFieldReader& patient, const QString& sickFundName);
// Fills the list with the patient's insurance choices and leaves the text
// empty.
void FillInsuranceChoices(QComboBox* combo, const PatientFieldReader& patient);

// ---- printing ----------------------------------------------------------------
void ApplyPrintFontSize(QrReport* report);
// Print after the printer set-up (false when that was cancelled) or preview
// modally (true). Every report with no footer line of its own (each report
// of a composite too) gets the setting's.
bool PrintOrPreview(bool print, QrRenderable* report);

// A document's report form: a report with the places of the practice header.
class TDocumentReport : public QrReport {
public:
    QrLabel* qrlPracticeName = nullptr;
    QrMemo* qrmPracticeAddress = nullptr;
};

// The sequence every document print follows: create the form owned by the
// dialog, apply the print font size, fill the practice header, let the
// caller fill the rest, print or preview, free the form.
template <class Form>
bool DocumentPrintFlow(bool print, QWidget* owner, const std::function<void(Form&)>& fill)
{
    Form form;
    form.owner = owner;
    ApplyPrintFontSize(&form);
    if (form.qrlPracticeName || form.qrmPracticeAddress)
        FillPracticeHeader(form.qrlPracticeName, form.qrmPracticeAddress);
    if (fill)
        fill(form);
    return PrintOrPreview(print, &form);
}

// ---- labels from an INI layout --------------------------------------------
// One field section of a layout file, with each key's default.
struct PrintedFieldSection {
    int Top = -1;
    int Left = -1;
    int Width = -1;
    int Size = 9;
    int Height = -1;
    QString Align = QStringLiteral("left");
    QString Caption;

    static PrintedFieldSection read(const LayoutIni& ini, const QString& section);
    // Top, Left and Width all given.
    bool placed() const { return Top != -1 && Left != -1 && Width != -1; }
};

// A new label on the band placed by the section (positions in the design's
// screen pixels), or none when the section does not place a field. A label
// with a height wraps its text within it; FlowTextToLabel fills it too.
QrLabel* CreateLabelFromIni(const QString& section, const LayoutIni& ini, QrBand* band);
