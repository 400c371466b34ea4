/*
 * Builds the data module: four ODBC-style connections, every record data set on Hdbc1 with its
 * data source, and the shared handlers and calculated fields. Patient detail sets are given
 * dsPatient as master and select the current patient's rows, newest key first. QueryUpdateRecord
 * and QueryAfterPost share LastUpdateWasInsert, so that after an insert is posted the set moves to
 * its last row. CloseDown detaches every event before closing the sets in reverse order of
 * creation, then disconnects.
 */
#include "core/data/datamod.h"

#include "core/data/PatientAge.h"
#include "platform/db/TOEDataSet.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <QtMath>

// Stays null until the program objects that make the module publish it.
TDM1* DM1 = nullptr;
// Written by QueryUpdateRecord on every update and read by the next QueryAfterPost, whichever data
// set it belongs to.
bool LastUpdateWasInsert = false;

const QString TDM1::AccessDriver = QStringLiteral("Microsoft Access Driver (*.mdb)");
const QString TDM1::FoxProDriver = QStringLiteral("Microsoft Visual FoxPro Driver");

namespace {

// Applied to the three database connections. The FoxPro connection gets 0 instead.
constexpr int LoginTimeOutSeconds = 20;

const char* const NarkoPsihoTypes[] = {
    "Narkoloģisko slimnieku un atkarību izraisošo vielu lietotāju valsts reģistra",
    "Psihisko traucējumu un psihisko slimību valsts reģistra",
};
const char* const NarkoPsihoDoctorTypes[] = {
    "Ģimenes ārsts (PVA ārsts)",
    "Ārstu komisija",
    "Specializēta medicīniskā komisija",
};

// Maps a stored small integer to its text. Tips 1 gives the second entry of NarkoPsihoTypes; a
// null field, a negative value or one past the end (Tips 5) gives an empty string rather than
// reading outside the array.
template <size_t N>
QString textOf(const char* const (&texts)[N], const TField* field)
{
    if (field->IsNull())
        return {};
    const int value = field->AsInteger();
    return value >= 0 && size_t(value) < N ? QString::fromUtf8(texts[value]) : QString();
}

// A name part left empty does not take the other part with it; a doctor
// who is not in the table has no name.
const QString SKTalonsReportSql = QStringLiteral("SELECT s.Sktid, s.Atsk_men, s.Talnr, ")
    + SqlDialect::BlankJoined({QStringLiteral("p.Last"), QStringLiteral("p.First")})
    + QStringLiteral(" AS PatientName, p.Socsec,\r\ns.Docpcode, CASE WHEN d.Pcode IS NULL THEN NULL ELSE ")
    + SqlDialect::BlankJoined({QStringLiteral("d.Last"), QStringLiteral("d.First")})
    + QStringLiteral(" END AS DoctorName, s.Docspec, s.Diagpamat, s.Datfrom,\r\n"
                     "s.Aprepizode, s.Pacid\r\n"
                     "FROM (sktalons s\r\n"
                     "INNER JOIN patient p ON s.Pacid = p.Pacid) \r\n"
                     "LEFT JOIN doctor d ON s.Docpcode = d.Pcode\r\n");

} // namespace

TDM1::TDM1(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM1"));
    // Every connection is a child of the module, so it is deleted with it.
    const auto connection = [this](const char* name, const QString& driver, int timeout) {
        auto* hdbc = new THdbc(this);
        hdbc->setObjectName(QString::fromLatin1(name));
        hdbc->Driver = driver;
        hdbc->LoginTimeOut = timeout;
        return hdbc;
    };
    Hdbc1 = connection("Hdbc1", AccessDriver, LoginTimeOutSeconds);
    Hdbc2 = connection("Hdbc2", AccessDriver, LoginTimeOutSeconds);
    HdbcDati = connection("HdbcDati", AccessDriver, LoginTimeOutSeconds);
    HdbcFoxPro = connection("HdbcFoxPro", FoxProDriver, 0);

    {
        MyRegistry registry;
        registry.OpenSection(QStringLiteral("Options"));
        // The registry object lives only in this block; the password is then copied to the three
        // database connections, not to FoxPro.
        DatabasePassword = registry.ReadString(QStringLiteral("DatabasePassword"), QString());
    }
    for (THdbc* hdbc : {Hdbc1, Hdbc2, HdbcDati})
        hdbc->Password = DatabasePassword;
    // Sets HdbcDati's file only. Nothing is connected while the module is being built.
    PointReferenceDatabase();

    const auto detail = [](const char* table, const char* key) {
        // Detail sets order by their key descending, so the newest record comes first.
        return QStringLiteral("SELECT * FROM %1 WHERE pacid = :pacid ORDER BY %2 DESC")
            .arg(QLatin1String(table), QLatin1String(key));
    };
    // Creation order is the order of m_dataSets. CloseDown closes in reverse, so setPatient, made
    // first, closes last, after all of its details.
    makeSet(setPatient, dsPatient, "setPatient", "patient", QStringLiteral("SELECT * FROM patient"), nullptr);
    makeSet(setCheckup, dsCheckup, "setCheckup", "checkup", detail("checkup", "Checkid"), dsPatient);
    makeSet(setSurgery, dsSurgery, "setSurgery", "surgery", detail("surgery", "Suid"), dsPatient);
    makeSet(setAccounting, dsAccounting, "setAccounting", "accounting", detail("accounting", "Accid"), dsPatient);
    makeSet(setLaboratory, dsLaboratory, "setLaboratory", "laboratory", detail("laboratory", "Labid"), dsPatient);
    makeSet(setVaccination, dsVaccination, "setVaccination", "vaccination", detail("vaccination", "Vacid"), dsPatient);
    makeSet(setDNL, dsDNL, "setDNL", "dnl", detail("dnl", "Dnlid"), dsPatient);
    makeSet(setNosutijums, dsNosutijums, "setNosutijums", "nosutijums", detail("nosutijums", "Nosid"), dsPatient);
    makeSet(setIzraksts, dsIzraksts, "setIzraksts", "izraksts", detail("izraksts", "Izrid"), dsPatient);
    makeSet(setIzzina, dsIzzina, "setIzzina", "izzina", detail("izzina", "Izzid"), dsPatient);
    makeSet(setMedIzzina, dsMedIzzina, "setMedIzzina", "medizzina", detail("medizzina", "MIzid"), dsPatient);
    makeSet(setSKTalons, dsSKTalons, "setSKTalons", "sktalons", detail("sktalons", "Sktid"), dsPatient);
    makeSet(setDEAK, dsDEAK, "setDEAK", "deak", detail("deak", "Deakid"), dsPatient);
    makeSet(setPatoHist, dsPatoHist, "setPatoHist", "patohist", detail("patohist", "Phid"), dsPatient);
    makeSet(setNarkoPsiho, dsNarkoPsiho, "setNarkoPsiho", "narkopsiho", detail("narkopsiho", "Narid"), dsPatient);
    makeSet(setUztriepe, dsUztriepe, "setUztriepe", "uztriepe", detail("uztriepe", "Uztid"), dsPatient);
    makeSet(setCitolog, dsCitolog, "setCitolog", "citolog", detail("citolog", "Citid"), dsPatient);
    makeSet(setHistory, dsHistory, "setHistory", "history",
        QStringLiteral("SELECT * FROM history WHERE Pacid = :Pacid"), dsPatient);
    makeSet(setHotkey, dsHotkey, "setHotkey", "hotkey", QStringLiteral("SELECT * FROM hotkey ORDER BY [Key]"), nullptr);
    // No table name is given: these report sets only read joined rows and are never written
    // through.
    makeSet(setReport, dsReport, "setReport", QString(),
        QStringLiteral("SELECT n.*, p.Last, p.First, p.Socsec FROM narkopsiho n"
                       " INNER JOIN patient p ON n.Pacid = p.Pacid ORDER BY n.Dat"),
        nullptr);
    // Starts with no SQL; only its master, dsReport, is fixed here.
    makeSet(setSubReport, dsSubReport, "setSubReport", QString(), QString(), dsReport);
    makeSet(setSKTalonsReport, dsSKTalonsReport, "setSKTalonsReport", QString(), SKTalonsReportSql, nullptr);

    // The patient and its anamnesis are written by key: an edit never
    // fails because another workstation touched the row.
    setPatient->UpdateMustChangeRow = false;
    setHistory->UpdateMustChangeRow = false;

    // History and the two narcology report sets get none of the shared handlers: no insert flag,
    // no move to the last row, no before-insert handler.
    for (TOEDataSet* set : std::as_const(m_dataSets)) {
        if (set == setHistory || set == setReport || set == setSubReport)
            continue;
        set->OnUpdateRecord.Join([this](TOEDataSet* ds, TUpdateKind kind) { QueryUpdateRecord(ds, kind); });
        // The patient's and the hot keys' own after-post rules move to the
        // new row themselves, at their own point in the rule.
        if (set != setPatient && set != setHotkey)
            set->AfterPost.Join([this](TOEDataSet* ds) { QueryAfterPost(ds); });
        set->BeforeInsert.Join([this](TOEDataSet* ds) { QueryBeforeInsert(ds); });
    }

    for (TOEDataSet* set : {setCheckup, setSurgery}) {
        // Calculated per row through calcSound, from whether a voice note file exists for the
        // row's key.
        set->AddCalcField(QStringLiteral("Sound"), ftBoolean);
        set->OnCalcFields.Join([this](TOEDataSet* ds) { calcSound(ds); });
    }
    setAccounting->AddCalcField(QStringLiteral("Bilance"), ftCurrency);
    setAccounting->OnCalcFields.Join([](TOEDataSet* ds) {
        // Works in whole cents: Paid 10.10 and Charge 3.05 give 1010 − 305 = 705, so Bilance is
        // 7.05. Rounding each amount to cents first keeps float residue out of the difference.
        const qint64 cents = qRound64(ds->FieldByName(QStringLiteral("Paid"))->AsFloat() * 100)
            - qRound64(ds->FieldByName(QStringLiteral("Charge"))->AsFloat() * 100);
        ds->FieldByName(QStringLiteral("Bilance"))->SetValue(double(cents) / 100.0);
    });
    setNarkoPsiho->AddCalcField(QStringLiteral("Tips_calc"), ftString);
    setNarkoPsiho->AddCalcField(QStringLiteral("Doctips_calc"), ftString);
    setNarkoPsiho->OnCalcFields.Join([](TOEDataSet* ds) {
        ds->FieldByName(QStringLiteral("Tips_calc"))
            ->SetValue(textOf(NarkoPsihoTypes, ds->FieldByName(QStringLiteral("Tips"))));
        ds->FieldByName(QStringLiteral("Doctips_calc"))
            ->SetValue(textOf(NarkoPsihoDoctorTypes, ds->FieldByName(QStringLiteral("Doctips"))));
    });
    setSKTalonsReport->AddCalcField(QStringLiteral("ManipCalc"), ftString);
    setSKTalonsReport->OnCalcFields.Join([this](TOEDataSet* ds) {
        const int sktid = ds->FieldByName(QStringLiteral("Sktid"))->AsInteger();
        // The journal's manipulation column is a text of 200 characters; a
        // coupon with many codes shows their start.
        constexpr int ManipCalcSize = 200;
        ds->FieldByName(QStringLiteral("ManipCalc"))
            ->SetValue(ShowManipulations && sktid != 0 ? ManipulationText(sktid).left(ManipCalcSize) : QString());
    });

    // Called last, after every data set and calculated field exists.
    AttachRecordRules();
}

TDM1::~TDM1()
{
    CloseDown();
    // The cache is cleared only after CloseDown, when no calculated field can refill it.
    ManipulationCache.clear();
}

void TDM1::CloseDown()
{
    for (TOEDataSet* set : std::as_const(m_dataSets)) {
        // Events go first, so that closing the sets below triggers no rule or calculation of the
        // module.
        set->DetachEvents();
        disconnect(set, nullptr, this, nullptr);
    }
    m_host = nullptr;
    Openers.RegisterLabOrder(nullptr);
    // The details before the patient list, so that none reopens for it.
    for (auto it = m_dataSets.crbegin(); it != m_dataSets.crend(); ++it)
        (*it)->Close();
    for (THdbc* hdbc : {Hdbc1, Hdbc2, HdbcDati, HdbcFoxPro})
        hdbc->Disconnect();
}

// Every set is made on Hdbc1. The source's name drops the three-letter prefix: "setPatient"
// becomes "dsPatient".
TOEDataSet* TDM1::makeSet(TOEDataSet*& set, TDataSource*& source, const QString& name, const QString& table,
    const QString& sql, TDataSource* master)
{
    set = new TOEDataSet(Hdbc1, this);
    set->setObjectName(name);
    set->TableName = table;
    set->SetSQL(sql);
    set->SetMasterSource(master);
    source = new TDataSource(set, this);
    source->setObjectName(QStringLiteral("ds") + name.mid(3));
    m_dataSets.append(set);
    return set;
}

void TDM1::PointReferenceDatabase()
{
    // Disconnected first, so that no open connection stays on the old file once the attributes
    // change.
    HdbcDati->Disconnect();
    HdbcDati->Attributes = {QStringLiteral("DBQ=") + QDir(ProgramFolder()).filePath(ReferenceDatabaseFile)};
}

void TDM1::calcSound(TOEDataSet* dataSet)
{
    // Field 0 is taken as the row's key. For setCheckup with key 12, the file looked for is
    // "Checkup_12.wav" in SoundFolder().
    const int key = dataSet->Field(0)->AsInteger();
    dataSet->FieldByName(QStringLiteral("Sound"))->SetValue(SoundFileExists(dataSet->objectName(), key));
}

void TDM1::SetNextRecordNumber(TOEDataSet* dataSet, const QString& table, const QString& column)
{
    // The current patient's key, read from setPatient and not from dataSet.
    const QVariant pacid = setPatient->FieldByName(QStringLiteral("Pacid"))->Value();
    const QString largestSql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE Pacid = :pacid").arg(column, table);
    // With no rows, MAX gives NULL, read as 0, so the first number is 1. With a largest of 4, the
    // new row gets 5.
    const int largest = Sql::Scalar(Hdbc1, largestSql, {{QStringLiteral("pacid"), pacid}}).toInt();
    TField* number = dataSet->FieldByName(column);
    // A number already set (non-zero) is kept; only the patient key is always written.
    if (number->AsInteger() == 0)
        number->SetValue(largest + 1);
    dataSet->FieldByName(QStringLiteral("Pacid"))->SetValue(pacid);
}

QString TDM1::AgeText(const QDate& birth, const QDate& reference)
{
    return PatientAgeText(birth, reference);
}

void TDM1::FocusGroupDefault(QWidget* group, QWidget* control)
{
    if (!group || !control)
        return;
    // Walks up from the focused widget. If any ancestor is a direct child of group, the focus is
    // already inside and is left there. Focus on group itself ends the walk and still moves the
    // focus.
    for (QWidget* w = QApplication::focusWidget(); w && w != group; w = w->parentWidget()) {
        if (w->parentWidget() == group)
            return;
    }
    // A disabled or hidden control is not given the focus, so the focus stays where it was.
    if (control->isEnabled() && control->isVisibleTo(control->window()))
        control->setFocus();
}

bool TDM1::SoundFileExists(const QString& dataSetName, int key, QString* path)
{
    const QString file = QDir(SoundFolder()).filePath(QStringLiteral("%1_%2.wav").arg(dataSetName.mid(3)).arg(key));
    // The path is handed back whether or not the file exists, so a caller can create it there.
    if (path)
        *path = file;
    return QFileInfo::exists(file);
}

QString TDM1::ManipulationText(int sktid)
{
    const auto cached = ManipulationCache.constFind(sktid);
    // Hits also cover coupons with no rows: their empty text is cached and not read again until
    // the cache is cleared.
    if (cached != ManipulationCache.constEnd())
        return *cached;
    QStringList items;
    for (const QVariantList& row :
        Sql::Rows(Hdbc1, QStringLiteral("SELECT kods, skaits FROM sktalons_manip WHERE sktid = :sktid"),
            {{QStringLiteral("sktid"), sktid}}))
        items.append(QStringLiteral("%1 (%2)").arg(row.value(0).toString(), row.value(1).toString()));
    const QString text = items.join(QStringLiteral("; "));
    ManipulationCache.insert(sktid, text);
    return text;
}

void TDM1::QueryUpdateRecord(TOEDataSet*, TUpdateKind kind)
{
    // Set on every update kind, so an edit or a delete clears a previous insert's flag.
    LastUpdateWasInsert = kind == ukInsert;
}

void TDM1::QueryAfterPost(TOEDataSet* dataSet)
{
    // Moves to the last row only after an insert; an edit stays on its row.
    if (LastUpdateWasInsert)
        dataSet->Last();
}

void TDM1::QueryBeforeInsert(TOEDataSet*)
{
}
