#pragma once

#include "core/datamodOpeners.h"
#include "platform/db/TDataSource.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/db/TOEDataSet.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

// Whether the most recent row update applied by any data set was an insert.
extern bool LastUpdateWasInsert;

// The data module: the database connections, one ad-hoc statement per
// connection and every record data set with its data source. Nothing
// connects when it is created. Record event rules (datamodRules.cpp) and
// dialog openers (datamodOpeners.cpp) attach to the data sets' events.
class TDM1 : public QObject {
    Q_OBJECT
public:
    explicit TDM1(QObject* parent = nullptr);
    ~TDM1() override;

    // Connections and their statements.
    THdbc* Hdbc1;      // the current user's practice database
    THdbc* Hdbc2;      // a colleague's database, for calendars
    THdbc* HdbcDati;   // the reference database beside the program
    THdbc* HdbcFoxPro; // the folder of the coupon export
    THstmt* Hstmt1;
    THstmt* Hstmt2;
    THstmt* HstmtDati;
    THstmt* HstmtFoxPro;

    // Record data sets and their data sources.
    TOEDataSet *setPatient, *setCheckup, *setSurgery, *setAccounting, *setLaboratory, *setVaccination, *setDNL,
        *setNosutijums, *setIzraksts, *setIzzina, *setMedIzzina, *setSKTalons, *setDEAK, *setPatoHist,
        *setNarkoPsiho, *setUztriepe, *setCitolog, *setHistory, *setHotkey, *setReport, *setSubReport,
        *setSKTalonsReport;
    TDataSource *dsPatient, *dsCheckup, *dsSurgery, *dsAccounting, *dsLaboratory, *dsVaccination, *dsDNL,
        *dsNosutijums, *dsIzraksts, *dsIzzina, *dsMedIzzina, *dsSKTalons, *dsDEAK, *dsPatoHist, *dsNarkoPsiho,
        *dsUztriepe, *dsCitolog, *dsHistory, *dsHotkey, *dsReport, *dsSubReport, *dsSKTalonsReport;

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

private:
    TOEDataSet* makeSet(TOEDataSet*& set, TDataSource*& source, const QString& name, const QString& table,
                        const QString& sql, TDataSource* master);
    void calcSound(TOEDataSet* dataSet);

    QList<TOEDataSet*> m_dataSets;
    THstmt* m_manipStmt;
};

extern TDM1* DM1;
