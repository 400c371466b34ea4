#pragma once

class QString;
class TSectionListBox;
class TSuggestionCache;
class TfmDialogDiagTree;
class TfmPhotos;

// What a record page asks of the window that holds it, given to the page
// when it is made: the page reaches no further into the window.
class TRecordPageHost {
public:
    virtual ~TRecordPageHost() = default;

    // The suggestion lists, kept for the login's database.
    virtual TSuggestionCache& Suggestions() = 0;
    // The current patient's key; 0 when there is none.
    virtual int CurrentPatientKey() const = 0;
    // Fills a section list from a table with the columns Name and Parent.
    virtual void FillSectionList(TSectionListBox* list, const QString& table) = 0;
    // The insert command ("&Jauns") on the page shown.
    virtual void InsertRecord() = 0;
    // The prescription writer, modal over the window.
    virtual void OpenPrescriptionWriter() = 0;
    // The classifier dialog and the photo comparison window, which live for
    // the whole run; none while the program's objects are being made.
    virtual TfmDialogDiagTree* Classifier() = 0;
    virtual TfmPhotos* PhotoComparison() = 0;
};
