#pragma once

#include "core/data/DataModuleHost.h"
#include "core/data/datamodOpeners.h"
#include "core/data/datamodRules.h"
#include "platform/db/TDataSource.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// Whether the most recent row update applied by any data set was an insert.
extern bool LastUpdateWasInsert;

// The data module: the database connections and every record data set with
// its data source. Nothing connects when it is created. Record event rules
// (datamodRules.cpp) and dialog openers (datamodOpeners.cpp) attach to the
// data sets' events.
class TDM1 : public QObject {
    Q_OBJECT
public:
    explicit TDM1(QObject* parent = nullptr);
    // Closes down first (CloseDown), so that nothing of the module runs
    // while its parts go.
    ~TDM1() override;

    // The end of the run, once the close question has been answered: no
    // rule of the module runs any more, every data set closes (an edit
    // still open is dropped, not posted) and the connections disconnect.
    // The windows may still be there; they find the data sets closed.
    void CloseDown();

    // Connections; a one-off statement runs on one of them (OneOffSql.h).
    THdbc* Hdbc1;      // the current user's practice database
    THdbc* Hdbc2;      // a colleague's database, for calendars
    THdbc* HdbcDati;   // the reference database beside the program
    THdbc* HdbcFoxPro; // the folder of the coupon export

    // Record data sets and their data sources.
    TOEDataSet *setPatient, *setCheckup, *setSurgery, *setAccounting, *setLaboratory, *setVaccination, *setDNL,
        *setNosutijums, *setIzraksts, *setIzzina, *setMedIzzina, *setSKTalons, *setDEAK, *setPatoHist, *setNarkoPsiho,
        *setUztriepe, *setCitolog, *setHistory, *setHotkey, *setReport, *setSubReport, *setSKTalonsReport;
    TDataSource *dsPatient, *dsCheckup, *dsSurgery, *dsAccounting, *dsLaboratory, *dsVaccination, *dsDNL, *dsNosutijums,
        *dsIzraksts, *dsIzzina, *dsMedIzzina, *dsSKTalons, *dsDEAK, *dsPatoHist, *dsNarkoPsiho, *dsUztriepe, *dsCitolog,
        *dsHistory, *dsHotkey, *dsReport, *dsSubReport, *dsSKTalonsReport;

    // Every data set of the module, in the order above.
    QList<TOEDataSet*> DataSets() const { return m_dataSets; }

    // The database password of the settings (SQLite files carry none; it is
    // kept so that the setting keeps its meaning).
    QString DatabasePassword;
    // Points HdbcDati at "dati.mdb" in the program's folder.
    void PointReferenceDatabase();

    // The document dialogs the insert command and a grid double click open;
    // each dialog registers its runner when the program starts.
    RecordDialogOpeners Openers;

    // The number of patients the patient list last knew.
    int KnownPatientCount = 0;

    // The coupon journal's manipulation texts by coupon key; the journal
    // clears it each time it opens so that changed coupons show anew.
    QHash<int, QString> ManipulationCache;
    void ClearManipulationCache() { ManipulationCache.clear(); }
    // The journal's "show manipulations" check box.
    bool ShowManipulations = false;

    // Gives a new row its per-patient running number (the patient's largest
    // number plus one, when the row has none yet) and the current patient's
    // key. The table and column are the program's own names.
    void SetNextRecordNumber(TOEDataSet* dataSet, const QString& table, const QString& column);
    // Whole years from birth to the reference date (today when invalid);
    // empty without a birth date or when the reference is 31.12.1899.
    static QString AgeText(const QDate& birth, const QDate& reference = QDate());
    // Moves the focus to the control unless it already lies in the group.
    static void FocusGroupDefault(QWidget* group, QWidget* control);
    // Whether the voice note of a row exists: SoundFolder()/<data set name
    // without "set">_<key>.wav; the path goes to *path.
    static bool SoundFileExists(const QString& dataSetName, int key, QString* path = nullptr);
    // The text of a coupon's manipulations ("A1 (2); B7 (1)"), from the
    // cache or read once.
    QString ManipulationText(int sktid);

    // Shared handlers of the data sets.
    void QueryUpdateRecord(TOEDataSet* dataSet, TUpdateKind kind);
    void QueryAfterPost(TOEDataSet* dataSet);
    void QueryBeforeInsert(TOEDataSet* dataSet);

    static const QString AccessDriver;
    static const QString FoxProDriver;

    // ---- record rules of the pages (datamodEvents.cpp) --------------------
    using NewPatient = TNewPatient;
    using CountedPage = TCountedPage;
    // The window that answers the rules' questions; none until one is
    // given, and none again once it is going (it gives nullptr).
    void SetHost(TDataModuleHost* host) { m_host = host; }
    TDataModuleHost* Host() const { return m_host; }

    // The payment page's totals; the page sets them when it loads and the
    // rules follow every edit.
    PaymentTotals Payments;
    // Rewrites the payment labels from Payments.
    void ShowPaymentTotals();
    // The patient's age on the date the vaccination page shows.
    QString VaccinationAgeText(const QDate& shown) const;
    // Rewrites the record counts on the page buttons for the current patient
    // (when the options ask for them). A count that fails goes to the
    // application's error display; it is not thrown.
    void ShowSubRecordCounts();
    // Whether the patient is still in the database.
    bool PatientExists(int pacid);
    // Whether the laboratory order is writing its rows (the page's controls
    // do not follow each of them).
    bool LaboratoryControlsDisabled() const { return m_laboratoryControlsDisabled; }

    // ---- edit openers: a double click on a document grid ---------------------
    void EditNosutijums() { EditRecord(TRecordDialog::Nosutijums); }
    void EditIzraksts() { EditRecord(TRecordDialog::Izraksts); }
    void EditMedIzzina() { EditRecord(TRecordDialog::MedIzzina); }
    void EditDEAK() { EditRecord(TRecordDialog::DEAK); }
    void EditIzzina() { EditRecord(TRecordDialog::Izzina); }
    void EditPatoHist() { EditRecord(TRecordDialog::PatoHist); }
    void EditUztriepe() { EditRecord(TRecordDialog::Uztriepe); }
    void EditCitolog() { EditRecord(TRecordDialog::Citolog); }
    void EditNarkoPsiho() { EditRecord(TRecordDialog::NarkoPsiho); }
    void EditDNL() { EditRecord(TRecordDialog::DNL); }
    void EditSKTalons() { EditRecord(TRecordDialog::SKTalons); }
    // Opens the kind's dialog on the current row; nothing when its data set
    // has no rows.
    void EditRecord(TRecordDialog kind);
    // The data set a document dialog fills.
    TOEDataSet* DocumentDataSet(TRecordDialog kind) const;

signals:
    // The patient list opened with this many patients.
    void patientListOpened(int count);
    // A patient was added or deleted: the window enables its pages by the
    // patient count.
    void patientCountChanged();
    // The header of the current patient: age and whether an anamnesis exists.
    void patientHeaderChanged(const QString& age, bool hasHistory);
    // A page button's caption with the patient's record count.
    void pageCaptionChanged(int tag, const QString& caption);
    // A new row was started: the window puts the focus on its page's first
    // control (patient: address; check-up: diagnosis ...; hot keys: the key).
    void newRecordStarted(TOEDataSet* dataSet);
    // The check-up or manipulation controls and photo slots go on or off.
    void recordControlsEnabled(TOEDataSet* dataSet, bool enabled);
    // Another check-up or manipulation is current (photo slots follow).
    void recordScrolled(TOEDataSet* dataSet);
    // A check-up or manipulation is about to be posted: the window looks up
    // the code of a diagnosis typed without leaving its combo.
    void recordAboutToPost(TOEDataSet* dataSet);
    // A new hot key was started: the options form puts the focus on its key.
    void newHotkeyStarted();
    // A hot key was refused for its empty text: the options form puts the
    // focus on the text.
    void hotkeyTextMissing();
    // The date picker(s) of a page go on or off (accounting, laboratory,
    // vaccination, pathohistology).
    void recordDateEnabled(TOEDataSet* dataSet, bool enabled);
    // The payment labels: total charge, total paid, balance.
    void paymentTotalsChanged(const QString& charge, const QString& paid, const QString& balance);
    // The patient's age at the vaccination shown.
    void vaccinationAgeChanged(const QString& age);

private:
    void AttachRecordRules();
    void AttachPatientRules();
    // A new row of a patient's records is written only while the patient is
    // there: checked under the write lock, inside the insert's transaction.
    void AttachPatientGuards();
    void RefuseWithoutPatient(TOEDataSet* dataSet);
    void AttachCheckupRules(TOEDataSet* set, const QString& table, const QString& column);
    void AttachAccountingRules();
    void AttachVaccinationRules();
    void AttachHotkeyRules();
    void AttachDocumentOpeners();
    void LaboratoryOrder();
    bool WriteLaboratoryRows(const QList<LabOrderRow>& rows, const QDate& today);
    void CheckCouponPreconditions();
    void StartDocument(TRecordDialog kind);
    int CurrentPacid() const;
    bool HasRows(const TOEDataSet* set) const;
    void AccountChargeChange(TField* field);
    // After every move of the patient list: the header's age and anamnesis
    // mark, and the record counts.
    void PatientAfterScroll(TOEDataSet* ds);

    TDataModuleHost* m_host = nullptr;
    bool m_laboratoryControlsDisabled = false;
    bool m_cancellingPaymentInsert = false;
    // A new patient row stands in the list, shown in the header.
    bool m_newPatientShown = false;
    bool m_patientListClosing = false;
    qint64 m_deletingCharge = 0;
    qint64 m_deletingPaid = 0;

    TOEDataSet* makeSet(TOEDataSet*& set, TDataSource*& source, const QString& name, const QString& table,
        const QString& sql, TDataSource* master);
    void calcSound(TOEDataSet* dataSet);

    QList<TOEDataSet*> m_dataSets;
};

// The run's data module, published by the program objects that make it;
// every other part is handed it (DataModuleParts.h).
extern TDM1* DM1;
