// The rules the data module runs on the events of the record pages' data
// sets: new-row defaults, the checks before a post, the patient delete, the
// payment totals and what the main window is told to follow.
#include "core/data/datamod.h"

#include "core/common/Funkc.h"
#include "core/data/PatientDeleted.h"
#include "core/data/datamodRules.h"
#include "core/options/UserSettings.h"
#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/HandlerErrors.h"

#include <QApplication>

#include <utility>

namespace {

const QString Pacid = QStringLiteral("Pacid");
const QString Dat = QStringLiteral("Dat");
const QString Charge = QStringLiteral("Charge");
const QString Paid = QStringLiteral("Paid");
const QString DefaultVaccineType = QStringLiteral("Citas potes");
const QString MaleSex = QStringLiteral("vīr");
const QString FemaleSex = QStringLiteral("siev");
const QString NoKey = QStringLiteral("None");
// How long the first key of an edit waits for another workstation's lock
// before the edit starts from the row as shown: short enough not to be felt.
constexpr int EditStartLockWaitMs = 100;

// The hourglass while a long statement runs, restored however it ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool inserting(const TOEDataSet* set)
{
    return set->State() == dsInsert;
}

} // namespace

int TDM1::CurrentPacid() const
{
    if (!setPatient->Active())
        return 0;
    const TField* key = setPatient->FindField(Pacid);
    return key ? key->AsInteger() : 0;
}

bool TDM1::HasRows(const TOEDataSet* set) const
{
    return set && set->Active() && !set->IsEmpty();
}

void TDM1::AttachRecordRules()
{
    AttachPatientRules();
    AttachPatientGuards();
    AttachCheckupRules(setCheckup, QStringLiteral("checkup"), QStringLiteral("Checknr"));
    AttachCheckupRules(setSurgery, QStringLiteral("surgery"), QStringLiteral("Sunr"));
    AttachAccountingRules();
    AttachVaccinationRules();
    AttachHotkeyRules();
    AttachDocumentOpeners();

    // A new row fires no scroll here, so the pickers follow the insert too.
    for (TOEDataSet* set : {setLaboratory, setPatoHist}) {
        for (TOEDataSet::Event* event : {&set->AfterScroll, &set->AfterInsert})
            event->Join([this](TOEDataSet* ds) { emit recordDateEnabled(ds, inserting(ds) || HasRows(ds)); });
    }
    setHistory->OnNewRecord.Join([this](TOEDataSet* ds) { ds->FieldByName(Pacid)->SetValue(CurrentPacid()); });
}

// ---------------------------------------------------------------- patient

void TDM1::AttachPatientRules()
{
    setPatient->OnNewRecord.Join([this](TOEDataSet* ds) {
        // A patient is added only from the patient list, after the check
        // for one already registered.
        if (!m_host || !m_host->PatientListShown())
            Abort();
        const std::optional<NewPatient> patient = m_host->AskNewPatient();
        if (!patient)
            Abort();
        ds->FieldByName(QStringLiteral("Last"))->SetValue(patient->Last);
        ds->FieldByName(QStringLiteral("First"))->SetValue(patient->First);
        ds->FieldByName(QStringLiteral("Socsec"))->SetValue(patient->PersonalCode);
        const QDate birth = BirthDateFromPersonalCode(patient->PersonalCode);
        if (birth.isValid())
            ds->FieldByName(Dat)->SetValue(birth);
        ds->FieldByName(QStringLiteral("Sex"))->SetValue(patient->Male ? MaleSex : FemaleSex);
        if (UserSettings().IsFamilyDoctor())
            ds->FieldByName(QStringLiteral("Paa_pcode"))->SetValue(UserSettings().DocSocsec());
        emit newRecordStarted(ds);
    });

    // The count the list knows changes only once the row is in the
    // database, so a refused or failed post leaves it right.
    setPatient->AfterPost.Join([this](TOEDataSet* ds) {
        m_newPatientShown = false;
        const bool inserted = LastUpdateWasInsert;
        QueryAfterPost(ds);
        if (inserted)
            ++KnownPatientCount;
        emit patientCountChanged();
    });

    // An edit starts from what other workstations may have saved. A patient
    // deleted meanwhile is reported while the list still shows her; should
    // she go while the list is read, the list stands on another one: the
    // edit is refused rather than given to that patient, and reported too.
    // While another workstation holds the database's lock the edit starts
    // from the row as shown instead of waiting: the key just typed goes into
    // the field at once, and only the save waits.
    setPatient->BeforeEdit.Join([this](TOEDataSet* ds) {
        const int before = CurrentPacid();
        try {
            TBriefLockWait brief(Hdbc1, EditStartLockWaitMs);
            if (before > 0 && !PatientExists(before))
                throw EPatientDeleted(PatientDeletedText);
            ds->Refresh();
        } catch (const EODBC& e) {
            if (!e.IsBusy())
                throw;
            return;
        }
        if (ds->IsEmpty())
            Abort();
        if (CurrentPacid() != before)
            throw EPatientDeleted(PatientDeletedText);
    });
    // The save writes by key and only the columns changed here, so what
    // others saved meanwhile stays; one that finds no row means she was
    // deleted meanwhile.
    setPatient->OnUpdateMissedRow.Join([](TOEDataSet*) { throw EPatientDeleted(PatientDeletedSaveText); });

    // Everything of the patient and the patient row go in one transaction:
    // a failing statement leaves the whole record as it was.
    setPatient->BeforeDelete.Join([this](TOEDataSet*) {
        WaitCursor wait;
        DeletePatientRecords(Hdbc1, CurrentPacid(), true);
    });
    // The delete is followed by a scroll, which rewrites the header.
    setPatient->AfterDelete.Join([this](TOEDataSet*) {
        --KnownPatientCount;
        emit patientCountChanged();
    });

    setPatient->AfterOpen.Join([this](TOEDataSet* ds) {
        // The rows the list has just read are its count: counting them
        // again would run a search's whole filter a second time.
        KnownPatientCount = ds->RowCount();
        emit patientListOpened(KnownPatientCount);
    });

    setPatient->AfterScroll.Join([this](TOEDataSet* ds) { PatientAfterScroll(ds); });
    setPatient->AfterInsert.Join([this](TOEDataSet* ds) {
        m_newPatientShown = true;
        PatientAfterScroll(ds);
    });
    // A new patient given up moves the list back to the patient it stood
    // on, and the header and counts follow as after every move. One given
    // up before it was shown (the check's view of a registered patient)
    // left them as they were; a list that is closing reads its rows again
    // when it opens, which shows them then.
    setPatient->AfterCancel.Join([this](TOEDataSet* ds) {
        if (std::exchange(m_newPatientShown, false) && !m_patientListClosing)
            PatientAfterScroll(ds);
    });
    setPatient->BeforeClose.Join([this](TOEDataSet*) { m_patientListClosing = true; });
    setPatient->AfterClose.Join([this](TOEDataSet*) {
        m_patientListClosing = false;
        m_newPatientShown = false;
    });

    connect(setPatient, &TOEDataSet::fieldChanged, this, [this](TField* field) {
        if (field->FieldName().compare(Dat, Qt::CaseInsensitive) != 0)
            return;
        const TField* history = setPatient->FindField(QStringLiteral("Ishistory"));
        emit patientHeaderChanged(AgeText(field->AsDate()), history && history->AsBoolean());
    });
}

void TDM1::PatientAfterScroll(TOEDataSet* ds)
{
    const TField* birth = ds->FindField(Dat);
    const TField* history = ds->FindField(QStringLiteral("Ishistory"));
    emit patientHeaderChanged(AgeText(birth ? birth->AsDate() : QDate()), history && history->AsBoolean());
    ShowSubRecordCounts();
}

void TDM1::ShowSubRecordCounts()
{
    if (!UserSettings().CheckPatientSubRecCount())
        return;
    if (!m_host)
        return;
    const int pacid = CurrentPacid();
    // A count the database cannot make (a table an older database lacks) is
    // shown here, in the middle of the move, and the counts written so far
    // stay; the move itself goes on, so that what moved the list (opening
    // it at login, a reload, a page switch) is not broken off with it.
    try {
        for (const CountedPage& page : m_host->CountedPages()) {
            // The table is the page registry's own name, never user text.
            const int count = Sql::Scalar(Hdbc1,
                QStringLiteral("SELECT count(*) FROM ") + page.Table + QStringLiteral(" WHERE pacid = :pacid"),
                {{QStringLiteral("pacid"),
                    pacid}}).toInt();
            emit pageCaptionChanged(page.Tag, RecordCountCaption(page.Caption, count));
        }
    } catch (const EODBC&) {
        HandleApplicationException(std::current_exception());
    }
}

bool TDM1::PatientExists(int pacid)
{
    return Sql::Scalar(Hdbc1, QStringLiteral("SELECT count(*) FROM patient WHERE Pacid = :pacid"),
               {{QStringLiteral("pacid"), pacid}})
               .toInt()
        > 0;
}

void TDM1::AttachPatientGuards()
{
    for (TOEDataSet* set : std::as_const(m_dataSets)) {
        if (set->MasterSource() == dsPatient)
            set->BeforeInsertWrite.Join([this](TOEDataSet* ds) { RefuseWithoutPatient(ds); });
    }
}

void TDM1::RefuseWithoutPatient(TOEDataSet* dataSet)
{
    const TField* key = dataSet->FindField(Pacid);
    const int pacid = key && !key->IsNull() ? key->AsInteger() : CurrentPacid();
    // Touching the patient row takes the database's write lock, which this
    // transaction keeps until the new row is in: another workstation cannot
    // delete her in between.
    const qint64 found = Sql::Exec(Hdbc1, QStringLiteral("UPDATE patient SET Pacid = Pacid WHERE Pacid = :pacid"),
        {{QStringLiteral("pacid"), pacid}});
    if (found == 0)
        throw EPatientDeleted(PatientDeletedSaveText);
}

// ---------------------------------------------------------------- check-up and manipulation

void TDM1::AttachCheckupRules(TOEDataSet* set, const QString& table, const QString& column)
{
    const int diskMaximum = set == setCheckup ? CheckupDiskMaximum : SurgeryDiskMaximum;
    set->OnNewRecord.Join([this, table, column, diskMaximum](TOEDataSet* ds) {
        ds->FieldByName(Dat)->SetValue(QDate::currentDate());
        emit recordControlsEnabled(ds, true);
        SetNextRecordNumber(ds, table, column);
        // A disk number the user is typing stays his.
        if (!(m_host && m_host->DiskEditFocused(ds))) {
            const QString disk = QString::number(UserSettings().PhotoDisk());
            ds->FieldByName(QStringLiteral("Disk"))->SetValue(DiskNumberFromText(disk, diskMaximum));
        }
        emit newRecordStarted(ds);
    });
    set->BeforePost.Join([this](TOEDataSet* ds) { emit recordAboutToPost(ds); });
    for (TOEDataSet::Event* event : {&set->AfterScroll, &set->AfterInsert})
        event->Join([this](TOEDataSet* ds) { emit recordScrolled(ds); });
    // A new row taken up again after a reconnect runs no new-record rule:
    // its controls come with it all the same.
    set->AfterResumeEdit.Join([this](TOEDataSet* ds) {
        if (inserting(ds))
            emit recordControlsEnabled(ds, true);
    });
    for (TOEDataSet::Event* event : {&set->AfterCancel, &set->AfterDelete})
        event->Join([this](TOEDataSet* ds) {
            if (HasRows(ds))
                emit recordScrolled(ds);
            else
                emit recordControlsEnabled(ds, false);
        });
}

// ---------------------------------------------------------------- payments

void TDM1::ShowPaymentTotals()
{
    emit paymentTotalsChanged(CurrencyText(Payments.TotalCharge), CurrencyText(Payments.TotalPaid),
        CurrencyText(Payments.Balance()));
}

void TDM1::AccountChargeChange(TField* field)
{
    // A charge is taken as paid until the paid amount is changed itself;
    // setting it runs this rule again for the paid amount.
    if (field->FieldName().compare(Charge, Qt::CaseInsensitive) == 0)
        setAccounting->FieldByName(Paid)->SetValue(field->Value());
    Payments.RowChanged(MoneyCents(setAccounting->FieldByName(Charge)->Value()),
        MoneyCents(setAccounting->FieldByName(Paid)->Value()));
    ShowPaymentTotals();
}

void TDM1::AttachAccountingRules()
{
    const auto rowAmounts = [this](qint64& charge, qint64& paid) {
        charge = MoneyCents(setAccounting->FieldByName(Charge)->Value());
        paid = MoneyCents(setAccounting->FieldByName(Paid)->Value());
    };

    setAccounting->OnNewRecord.Join([this](TOEDataSet* ds) {
        SetNextRecordNumber(ds, QStringLiteral("accounting"), QStringLiteral("Accnr"));
        ds->FieldByName(Dat)->SetValue(QDate::currentDate());
        emit newRecordStarted(ds);
    });
    for (TOEDataSet::Event* event : {&setAccounting->AfterScroll, &setAccounting->AfterInsert})
        event->Join([this, rowAmounts](TOEDataSet* ds) {
            qint64 charge = 0;
            qint64 paid = 0;
            if (inserting(ds) || HasRows(ds))
                rowAmounts(charge, paid);
            Payments.RowEntered(charge, paid);
            emit recordDateEnabled(ds, inserting(ds) || HasRows(ds));
        });
    connect(setAccounting, &TOEDataSet::fieldChanged, this, [this](TField* field) {
        if (field->FieldName().compare(Charge, Qt::CaseInsensitive) == 0
            || field->FieldName().compare(Paid, Qt::CaseInsensitive) == 0)
            AccountChargeChange(field);
    });

    // A row taken up again after a reconnect brings the amounts typed into
    // it back into the totals, as typing them did; a new row held none.
    setAccounting->AfterResumeEdit.Join([this, rowAmounts](TOEDataSet* ds) {
        if (inserting(ds))
            Payments.RowEntered(0, 0);
        qint64 charge = 0;
        qint64 paid = 0;
        rowAmounts(charge, paid);
        Payments.RowChanged(charge, paid);
        ShowPaymentTotals();
    });

    // A cancelled edit takes its amounts back out of the totals: the row
    // holds its stored amounts again, a cancelled new row none.
    setAccounting->BeforeCancel.Join([this](TOEDataSet* ds) { m_cancellingPaymentInsert = inserting(ds); });
    setAccounting->AfterCancel.Join([this, rowAmounts](TOEDataSet* ds) {
        qint64 charge = 0;
        qint64 paid = 0;
        if (!m_cancellingPaymentInsert)
            rowAmounts(charge, paid);
        Payments.RowChanged(charge, paid);
        if (HasRows(ds))
            rowAmounts(charge, paid);
        Payments.RowEntered(charge, paid);
        ShowPaymentTotals();
    });

    // The totals lose the row once it is really gone.
    setAccounting->BeforeDelete.Join([this, rowAmounts](TOEDataSet*) { rowAmounts(m_deletingCharge, m_deletingPaid); });
    setAccounting->AfterDelete.Join([this](TOEDataSet*) {
        Payments.RowDeleted(m_deletingCharge, m_deletingPaid);
        ShowPaymentTotals();
    });
}

// ---------------------------------------------------------------- vaccination

QString TDM1::VaccinationAgeText(const QDate& shown) const
{
    const TField* birth = setPatient->Active() ? setPatient->FindField(Dat) : nullptr;
    return AgeText(birth ? birth->AsDate() : QDate(), shown);
}

void TDM1::AttachVaccinationRules()
{
    setVaccination->OnNewRecord.Join([this](TOEDataSet* ds) {
        ds->FieldByName(Dat)->SetValue(QDate::currentDate());
        SetNextRecordNumber(ds, QStringLiteral("vaccination"), QStringLiteral("Vacnr"));
        emit newRecordStarted(ds);
    });
    setVaccination->BeforePost.Join([this](TOEDataSet* ds) {
        // The vaccine is filled in when left empty; nothing stops the post.
        try {
            TField* type = ds->FieldByName(QStringLiteral("Type"));
            if (type->AsString().trimmed().isEmpty())
                type->SetValue(m_host ? m_host->FirstVaccineType() : DefaultVaccineType);
        } catch (const EODBC&) {
        }
    });
    setVaccination->AfterOpen.Join([this](TOEDataSet* ds) {
        emit recordDateEnabled(ds, HasRows(ds));
        emit vaccinationAgeChanged(QString());
    });
    for (TOEDataSet::Event* event : {&setVaccination->AfterScroll, &setVaccination->AfterInsert})
        event->Join([this](TOEDataSet* ds) {
            const bool shown = inserting(ds) || HasRows(ds);
            emit recordDateEnabled(ds, shown);
            emit vaccinationAgeChanged(shown ? VaccinationAgeText(ds->FieldByName(Dat)->AsDate()) : QString());
        });
    connect(setVaccination, &TOEDataSet::fieldChanged, this, [this](TField* field) {
        if (field->FieldName().compare(Dat, Qt::CaseInsensitive) == 0)
            emit vaccinationAgeChanged(VaccinationAgeText(field->AsDate()));
    });
}

// ---------------------------------------------------------------- hot keys

void TDM1::AttachHotkeyRules()
{
    setHotkey->OnNewRecord.Join([this](TOEDataSet* ds) {
        ds->FieldByName(QStringLiteral("Key"))->SetValue(NoKey);
        emit newHotkeyStarted();
        emit newRecordStarted(ds);
    });
    setHotkey->BeforePost.Join([this](TOEDataSet* ds) {
        switch (CheckHotkey(ds->FieldByName(QStringLiteral("Key"))->AsString(),
            ds->FieldByName(QStringLiteral("Des"))->AsString())) {
        case HotkeyCheck::Accepted:
            return;
        case HotkeyCheck::KeyRefused:
            AppMessageBox::warning(QString::fromUtf8(HotkeyRefusedText));
            Abort();
        case HotkeyCheck::TextEmpty:
            AppMessageBox::warning(QString::fromUtf8(HotkeyTextEmptyText));
            emit hotkeyTextMissing();
            Abort();
        }
    });
    // The doctor's own change counts at once, also for the keys typed while
    // another workstation holds the lock.
    setHotkey->AfterPost.Join([this](TOEDataSet* ds) {
        QueryAfterPost(ds);
        RefreshHotkeyTexts(Hdbc1);
    });
    setHotkey->AfterDelete.Join([this](TOEDataSet*) { RefreshHotkeyTexts(Hdbc1); });
}
