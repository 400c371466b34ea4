/*
 * Builds a throwaway practice for the clinical dialog tests, with a temporary program folder, the
 * user "anna", her profile folder and a copy of the template database. The constructor sets the
 * program-wide globals and DM1, fills the doctor's settings, adds one patient and opens the
 * patient list on that patient. The destructor undoes this in reverse. rows, exec and value each
 * open their own connection to the current database file. moveDatabaseTo is the only call that
 * changes that file and the profile folder.
 */
#include "ClinicalPractice.h"
#include "testsupport/UserSettingsChange.h"

#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/report/ReportOutput.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

ClinicalPractice::ClinicalPractice()
{
    SetProgramFolder(m_dir.path());
    SetApplicationTitle(ApplicationBaseTitle);
    CurrentUser = QStringLiteral("anna");
    CurrentProfileFolder = m_dir.filePath(QStringLiteral("anna"));
    QDir().mkpath(CurrentProfileFolder);
    m_database = QDir(CurrentProfileFolder).filePath(QStringLiteral("tervix.mdb"));
    // If the template cannot be copied, the constructor returns before any module exists, so
    // isValid stays false.
    if (!QFile::copy(QDir(TestSupport::programDir()).filePath(QStringLiteral("tervix.mdb")), m_database))
        return;
    QFile::setPermissions(m_database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // DM1 is the program-wide pointer. The fixture owns the module, and the destructor clears DM1
    // before freeing it.
    m_module = std::make_unique<TDM1>();
    DM1 = m_module.get();
    DM1->Hdbc1->Attributes = {QStringLiteral("DBQ=") + m_database};
    TestSupport::resetUserSettings();
    TestSupport::setUserSetting("\\Info", "First", QStringLiteral("Ilze"));
    TestSupport::setUserSetting("\\Info", "Last", QStringLiteral("Kalniņa"));
    TestSupport::setUserSetting("\\Info", "PrName", QStringLiteral("Ģimenes ārsta prakse Liepa"));
    TestSupport::setUserSetting("\\Info", "Address", QStringLiteral("Rīgas iela 1, Cēsis"));

    // The patient set is not open yet here, so addPatient skips its refresh. Opening the list
    // afterwards makes the new row visible.
    Pacid = addPatient(QStringLiteral("Jānis"), QStringLiteral("Bērziņš"), QStringLiteral("310199-12344"));
    DM1->setPatient->SetSQL(QStringLiteral("SELECT p.* FROM patient p ORDER BY p.Last"));
    DM1->setPatient->Open();
    showPatient(Pacid);
    m_valid = true;
}

ClinicalPractice::~ClinicalPractice()
{
    ReportOutput::setPrintDialogStep({});
    ReportOutput::setPreviewStep({});
    // DM1 is checked because the constructor may have returned before it was set.
    if (DM1) {
        for (TOEDataSet* set : DM1->DataSets())
            set->Close();
        DM1->Hdbc1->Disconnect();
    }
    TestSupport::resetUserSettings();
    DM1 = nullptr;
    m_module.reset();
    CurrentUser.clear();
    CurrentProfileFolder.clear();
}

// This is always the folder made in the constructor. moveDatabaseTo changes CurrentProfileFolder
// but not this path.
QString ClinicalPractice::profileFolder() const
{
    return m_dir.filePath(QStringLiteral("anna"));
}

bool ClinicalPractice::moveDatabaseTo(const QString& folder)
{
    // Every data set is closed and the connection dropped before the file is copied and removed.
    // If the copy or removal fails, false comes back with the sets still closed and m_database
    // unchanged.
    for (TOEDataSet* set : DM1->DataSets())
        set->Close();
    DM1->Hdbc1->Disconnect();
    const QString moved = QDir(folder).filePath(QStringLiteral("tervix.mdb"));
    if (!QFile::copy(m_database, moved) || !QFile::remove(m_database))
        return false;
    m_database = moved;
    CurrentProfileFolder = folder;
    DM1->Hdbc1->Attributes = {QStringLiteral("DBQ=") + m_database};
    DM1->setPatient->Open();
    showPatient(Pacid);
    return true;
}

// Each call uses a fresh connection on m_database, not DM1's. The statement therefore runs whether
// or not the data module is connected.
QList<QVariantList> ClinicalPractice::rows(const QString& sql, const QVariantList& values)
{
    THdbc hdbc;
    hdbc.Attributes = {QStringLiteral("DBQ=") + m_database};
    return Sql::Rows(&hdbc, sql, values);
}

void ClinicalPractice::exec(const QString& sql, const QVariantList& values)
{
    rows(sql, values);
}

QVariant ClinicalPractice::value(const QString& sql, const QVariantList& values)
{
    const QList<QVariantList> found = rows(sql, values);
    // A query with no rows, or a row with no columns, gives an invalid QVariant.
    return found.isEmpty() || found.first().isEmpty() ? QVariant() : found.first().first();
}

int ClinicalPractice::addPatient(const QString& first, const QString& last, const QString& socsec,
    const QString& rsource)
{
    // An empty rsource is bound as NULL rather than as an empty string.
    exec(QStringLiteral("INSERT INTO patient (First, Last, Socsec, Rsource) VALUES (?, ?, ?, ?)"),
        {first, last, socsec, rsource.isEmpty() ? QVariant() : QVariant(rsource)});
    // The new key is taken as the largest Pacid, which holds only while each insert gets a higher
    // key than every row before it.
    const int pacid = value(QStringLiteral("SELECT MAX(Pacid) FROM patient")).toInt();
    if (DM1 && DM1->setPatient->Active())
        DM1->setPatient->Refresh();
    return pacid;
}

void ClinicalPractice::showPatient(int pacid)
{
    DM1->setPatient->Refresh();
    DM1->setPatient->Locate(QStringLiteral("Pacid"), pacid);
}

int ClinicalPractice::addCheckup(int pacid, const QString& text, const QString& diagcode)
{
    // Checknr is always 1 and the date is fixed. A null text is bound as NULL, while an empty but
    // non-null text is stored as an empty string. An empty diagcode becomes NULL.
    exec(QStringLiteral(
             "INSERT INTO checkup (Pacid, Checknr, Checkup, Diagcode, Dat) VALUES (?, 1, ?, ?, '2026-03-02 00:00:00')"),
        {pacid, text.isNull() ? QVariant() : QVariant(text), diagcode.isEmpty() ? QVariant() : QVariant(diagcode)});
    return value(QStringLiteral("SELECT MAX(Checkid) FROM checkup")).toInt();
}

void ClinicalPractice::showCheckups()
{
    // Closing before opening makes the set query again, so check-ups added through exec show up.
    DM1->setCheckup->Close();
    DM1->setCheckup->Open();
    DM1->setCheckup->Last();
}

void ClinicalPractice::setMail(const QString& server, const QString& userId, const QString& returnAddr,
    const QString& subject)
{
    TestSupport::setUserSetting("\\Mail", "Server", server);
    TestSupport::setUserSetting("\\Mail", "UserID", userId);
    TestSupport::setUserSetting("\\Mail", "ReturnAddr", returnAddr);
    TestSupport::setUserSetting("\\Mail", "Subject", subject);
}
