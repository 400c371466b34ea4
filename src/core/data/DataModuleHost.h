#pragma once

#include <QList>
#include <QString>

#include <optional>

class TOEDataSet;

// What the new-patient check dialog hands over on OK.
struct TNewPatient {
    QString Last;
    QString First;
    QString PersonalCode; // as typed in the mask: six digits, "-", five digits
    bool Male = false;
};

// A record page whose button shows the patient's record count.
struct TCountedPage {
    int Tag = 0;
    QString Table;   // the program's own table name
    QString Caption; // the button's caption without a count
};

// What the data module's record rules ask of the window that shows its
// data: questions with one answer, unlike the module's notices (signals),
// which any number of parts hear. Without a host a patient cannot be added
// and nothing else is asked.
class TDataModuleHost {
public:
    virtual ~TDataModuleHost() = default;

    // Whether the patient list is the page shown: a patient is added only there.
    virtual bool PatientListShown() const = 0;
    // Shows the new-patient check modally; no value when it did not end
    // with OK (cancelled, or it moved the list to an existing patient).
    virtual std::optional<TNewPatient> AskNewPatient() = 0;
    // Whether the page's photo disk-number edit has the focus (check-up or
    // manipulation data set given).
    virtual bool DiskEditFocused(const TOEDataSet* dataSet) const = 0;
    // The first entry of the vaccine list ("Citas potes").
    virtual QString FirstVaccineType() const = 0;
    // The visible record pages in registry order, for the record counts.
    virtual QList<TCountedPage> CountedPages() const = 0;
};
