/*
 * Sets up a data module on a fresh practice database in a temporary folder, makes it the
 * program-wide DM1, and keeps a second connection to the same file through which run, exec and
 * scalar act as another workstation would. The destructor undoes this in reverse: both connections
 * are disconnected, the settings are reset, and DM1 is cleared before the module is freed.
 */
#include "PracticeModule.h"
#include "testsupport/UserSettingsChange.h"

#include "UserDatabase.h"
#include "platform/db/THstmt.h"

#include <QComboBox>

PracticeModule::PracticeModule()
{
    // The database file exists before the module and its connection are pointed at it.
    UserDatabase::Create(databaseFile());
    m_module = std::make_unique<TDM1>();
    DM1 = m_module.get();
    m_module->Hdbc1->Attributes = {"DBQ=" + databaseFile()};
    TestSupport::resetUserSettings();
    m_other = UserDatabase::ConnectionTo(databaseFile());
}

PracticeModule::~PracticeModule()
{
    m_other->Disconnect();
    m_module->Hdbc1->Disconnect();
    TestSupport::resetUserSettings();
    // Cleared before the module is freed so DM1 never points at a deleted module.
    DM1 = nullptr;
    m_module.reset();
}

std::unique_ptr<THstmt> PracticeModule::run(const QString& sql, const QVariantList& values)
{
    // Each call gets a new statement on the other connection; returning it keeps its result open
    // for scalar to fetch from.
    auto stmt = std::make_unique<THstmt>(m_other.get());
    stmt->SetSQL(sql);
    for (int i = 0; i < values.size(); ++i)
        stmt->BindParam(i + 1, values[i]);
    stmt->Execute();
    return stmt;
}

void PracticeModule::exec(const QString& sql, const QVariantList& values)
{
    run(sql, values);
}

QVariant PracticeModule::scalar(const QString& sql, const QVariantList& values)
{
    const auto stmt = run(sql, values);
    // An invalid QVariant when the query gives no row.
    return stmt->Fetch() ? stmt->ColValue(1) : QVariant();
}

int PracticeModule::addPatient(const QString& last, const QString& socsec, const QString& addrcode)
{
    exec("INSERT INTO patient (Last, First, Socsec, Addrcode) VALUES (?, 'Test', ?, ?)",
        {last, socsec.isEmpty() ? QVariant() : QVariant(socsec), addrcode.isEmpty() ? QVariant() : QVariant(addrcode)});
    // The new patient's key is taken to be the highest Pacid.
    return count("SELECT max(Pacid) FROM patient");
}

void PracticeModule::openPatients(int pacid)
{
    TOEDataSet* set = m_module->setPatient;
    set->Close();
    set->SetSQL("SELECT p.* FROM patient p ORDER BY p.Last");
    set->Open();
    if (pacid != 0)
        set->Locate("Pacid", pacid);
}

void PracticeModule::setDoctorSpeciality(const QString& code)
{
    const QList<DocSpeciality> specialities = {{"P01", "Internists"}, {"P02", "Ģimenes ārsts"},
        {"P021", "Ģimenes ārsts 1"}, {"P027", "Pediatrs"}, {"P10", "Ķirurgs"}};
    TestSupport::changeUserSettings([&](TUserSettings& settings) {
        settings.SetDocSpecialities(specialities);
        for (int i = 0; i < specialities.size(); ++i) {
            // Spec becomes the code's place in the list, so P021 gives 2; a code not in the list
            // leaves Spec unchanged.
            if (specialities.at(i).first == code)
                settings.Set("\\Info", "Spec", i);
        }
    });
}
