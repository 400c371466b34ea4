// The data module's openers of the record dialogs: a document page's insert
// opens its dialog on the new row, a grid double click on the current one;
// the laboratory order turns one insert into a row per analysis.
#include "core/data/datamod.h"

#include "core/common/Funkc.h"
#include "platform/db/EODBC.h"
#include "platform/db/TTransaction.h"
#include "platform/widgets/AppMessageBox.h"

#include <exception>

bool IzrakstsDialogActive = false;
bool DEAKDialogActive = false;

namespace {

// Raises a flag while it lives, lowered however the scope ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

TOEDataSet* TDM1::DocumentDataSet(TRecordDialog kind) const
{
    switch (kind) {
    case TRecordDialog::Nosutijums:
        return setNosutijums;
    case TRecordDialog::Izraksts:
        return setIzraksts;
    case TRecordDialog::MedIzzina:
        return setMedIzzina;
    case TRecordDialog::DEAK:
        return setDEAK;
    case TRecordDialog::Izzina:
        return setIzzina;
    case TRecordDialog::PatoHist:
        return setPatoHist;
    case TRecordDialog::Uztriepe:
        return setUztriepe;
    case TRecordDialog::Citolog:
        return setCitolog;
    case TRecordDialog::NarkoPsiho:
        return setNarkoPsiho;
    case TRecordDialog::DNL:
        return setDNL;
    case TRecordDialog::SKTalons:
        return setSKTalons;
    }
    return nullptr;
}

void TDM1::EditRecord(TRecordDialog kind)
{
    Openers.OpenEdit(kind, HasRows(DocumentDataSet(kind)));
}

void TDM1::StartDocument(TRecordDialog kind)
{
    // The open dialog is inserting its copy and fills the row itself.
    if ((kind == TRecordDialog::Izraksts && IzrakstsDialogActive) || (kind == TRecordDialog::DEAK && DEAKDialogActive))
        return;
    if (!Openers.OpenNew(kind))
        Abort();
}

void TDM1::CheckCouponPreconditions()
{
    const QString refusal = CouponRefusal(setPatient->FieldByName(QStringLiteral("Socsec"))->AsString(),
        setPatient->FieldByName(QStringLiteral("Addrcode"))->AsString(), IsValidPersonalCode);
    if (!refusal.isEmpty()) {
        AppMessageBox::error(refusal);
        Abort();
    }
}

void TDM1::AttachDocumentOpeners()
{
    for (const TRecordDialog kind : {TRecordDialog::Nosutijums, TRecordDialog::Izraksts, TRecordDialog::MedIzzina,
             TRecordDialog::DEAK, TRecordDialog::Izzina, TRecordDialog::PatoHist, TRecordDialog::Uztriepe,
             TRecordDialog::Citolog, TRecordDialog::NarkoPsiho, TRecordDialog::DNL}) {
        DocumentDataSet(kind)->OnNewRecord.Join([this, kind](TOEDataSet*) { StartDocument(kind); });
    }
    setSKTalons->OnNewRecord.Join([this](TOEDataSet*) {
        CheckCouponPreconditions();
        StartDocument(TRecordDialog::SKTalons);
    });

    // The order dialog writes its rows through inserts of its own; the
    // insert the user asked for never becomes a row.
    setLaboratory->BeforeInsert.Join([this](TOEDataSet*) {
        if (m_laboratoryControlsDisabled)
            return;
        LaboratoryOrder();
        Abort();
    });
}

void TDM1::LaboratoryOrder()
{
    const std::optional<QList<QStringList>> grid = Openers.OpenLabOrder();
    if (!grid)
        return;
    FlagScope disabled(m_laboratoryControlsDisabled);
    // The order's rows go in together: a row that cannot be written takes
    // the rows before it back, so an order is never half stored.
    bool written = false;
    std::exception_ptr failure;
    {
        TTransaction transaction(Hdbc1);
        try {
            written = WriteLaboratoryRows(LabOrderRows(*grid), QDate::currentDate());
            if (written)
                transaction.Commit();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!written)
            setLaboratory->Cancel();
    }
    if (!written)
        setLaboratory->Refresh();
    if (failure)
        std::rethrow_exception(failure);
}

bool TDM1::WriteLaboratoryRows(const QList<LabOrderRow>& rows, const QDate& today)
{
    for (const LabOrderRow& row : rows) {
        if (!setLaboratory->Insert())
            return false;
        SetNextRecordNumber(setLaboratory, QStringLiteral("laboratory"), QStringLiteral("Labnr"));
        setLaboratory->FieldByName(QStringLiteral("Analize"))->SetValue(row.Analize);
        if (row.Cena.isValid())
            setLaboratory->FieldByName(QStringLiteral("Cena"))->SetValue(row.Cena);
        setLaboratory->FieldByName(QStringLiteral("Dat"))->SetValue(today);
        if (!setLaboratory->Post())
            return false;
    }
    return true;
}
