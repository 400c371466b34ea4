/*
 * Points the data module at a fresh copy of the template database, with one added patient, for the
 * photo form tests. The fixture uses whatever DM1 already exists and creates and owns one only
 * when DM1 is null. It closes every data set and drops the connection before retargeting it. The
 * destructor clears DM1 only when it created the module.
 */
#include "PhotoPractice.h"

#include "core/data/datamod.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "platform/db/TOEDataSet.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>

PhotoPractice::PhotoPractice(const QString& first, const QString& last)
{
    if (!DM1) {
        m_ownModule = std::make_unique<TDM1>();
        DM1 = m_ownModule.get();
    }
    const QString database = m_dir.filePath(QStringLiteral("tervix.mdb"));
    // On copy failure m_valid stays false, but the destructor still closes DM1's sets.
    if (!QFile::copy(QDir(TestSupport::programDir()).filePath(QStringLiteral("tervix.mdb")), database))
        return;
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The connection is dropped so its next use connects to the new file instead of keeping the
    // old one.
    for (TOEDataSet* set : DM1->DataSets())
        set->Close();
    DM1->Hdbc1->Disconnect();
    DM1->Hdbc1->Attributes = {QStringLiteral("DBQ=") + database};
    THstmt insert(DM1->Hdbc1);
    insert.SetSQL(QStringLiteral("INSERT INTO patient (First, Last) VALUES (?, ?)"));
    insert.BindParam(1, first);
    insert.BindParam(2, last);
    insert.Execute();
    insert.Close();
    DM1->setPatient->Open();
    // Valid once the opened patient list holds at least one row.
    m_valid = !DM1->setPatient->IsEmpty();
}

PhotoPractice::~PhotoPractice()
{
    for (TOEDataSet* set : DM1->DataSets())
        set->Close();
    DM1->Hdbc1->Disconnect();
    // A borrowed module is left disconnected and still pointing at this fixture's database path.
    if (m_ownModule) {
        DM1 = nullptr;
        m_ownModule.reset();
    }
}
