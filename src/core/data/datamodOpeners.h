#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>

// The record dialogs that the data module opens for the document pages: on
// the insert command with IsNew true (the new-row openers), on a grid
// double click with IsNew false (the edit openers).
enum class TRecordDialog {
    Nosutijums, // TfmNosuut
    Izraksts,   // TfmIzraksts
    MedIzzina,  // TfmDlgMedIzzina
    DEAK,       // TfmDlgDEAK
    Izzina,     // TfmDlgSlimIzzina
    PatoHist,   // TfmDialogPatoHist
    Uztriepe,   // TfmDlgUztriepe
    Citolog,    // TfmDlgCitolog
    NarkoPsiho, // TfmDlgNarkoPsiho
    DNL,        // TfmLapa
    SKTalons,   // TfmDlgSKTalons
};

// Set while the discharge extract's or the disability-commission
// referral's dialog is open (each dialog keeps its flag): a new row started
// then is the copy its "save as new" inserts, and the dialog fills it.
extern bool IzrakstsDialogActive;
extern bool DEAKDialogActive;

// Shows one record dialog modally (IsNew as given) and returns its modal
// result. Each document dialog registers its runner when it becomes part
// of the program; a dialog without one refuses every new row silently.
using RecordDialogRunner = std::function<int(bool isNew)>;

class RecordDialogOpeners {
public:
    void Register(TRecordDialog kind, RecordDialogRunner runner) { m_runners[kind] = std::move(runner); }
    bool Has(TRecordDialog kind) const;

    // The new-row opener: true when the dialog ended with a result that
    // keeps the row (OK; also Yes, "save as new", for the extract and the
    // disability-commission referral). False refuses the row: cancelled,
    // closed, or no dialog yet.
    bool OpenNew(TRecordDialog kind) const;
    // The edit opener: opens the dialog on the current row when the page
    // has rows; its result changes nothing here.
    void OpenEdit(TRecordDialog kind, bool hasRows) const;

    static bool KeepsNewRow(TRecordDialog kind, int result);

    // The laboratory order dialog, modal: the rows of its order grid after
    // the heading row on OK, no value otherwise (nor before it registers).
    using LabOrderRunner = std::function<std::optional<QList<QStringList>>()>;
    void RegisterLabOrder(LabOrderRunner runner) { m_labOrder = std::move(runner); }
    bool HasLabOrder() const { return bool(m_labOrder); }
    std::optional<QList<QStringList>> OpenLabOrder() const;

private:
    std::map<TRecordDialog, RecordDialogRunner> m_runners;
    LabOrderRunner m_labOrder;
};

// Why a coupon cannot be started for the patient, or empty text when it
// can: the personal code must pass its check, and the territory code must
// have 6 characters or be a whole number above 0.
QString CouponRefusal(const QString& socsec, const QString& addrcode,
    const std::function<bool(const QString&)>& isValidPersonalCode);
extern const char* const CouponCodeRefusedText;
extern const char* const CouponAddressRefusedText;

// One analysis of a laboratory order: the grid's first column, and its
// price from the fourth (NULL when that cell is no number).
struct LabOrderRow {
    QString Analize;
    QVariant Cena;
};
// The rows of the order grid after its heading row that name an analysis,
// in grid order.
QList<LabOrderRow> LabOrderRows(const QList<QStringList>& gridRowsAfterHeading);
