/*
 * Builds a throwaway practice for the coupon dialog tests and a helper that drives modal dialogs.
 * The constructor copies the shipped practice and reference databases into two temporary folders,
 * points the global data module and classifier at them, and seeds the user and print settings. It
 * also sends application errors into a list and leaves one patient current with the coupon data
 * set open. The helper methods run SQL on the practice connection and insert patients, coupons,
 * manipulations and doctors. The destructor puts the globals back, and OnNextModal polls for a
 * newly opened modal widget and hands it to its action.
 */
#include "CouponPractice.h"
#include "testsupport/UserSettingsChange.h"

#include "clinical/classifier/dialogDiagTree.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THstmt.h"
#include "platform/report/ReportOutput.h"
#include "sickfund/SickfundDialogs.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Copies a file from the program directory to the target and makes the copy owner-readable and
// writable, so the copy can be written even when the shipped file is read-only; returns false if
// either step fails.
bool copyShipped(const QString& name, const QString& to)
{
    if (!QFile::copy(QDir(TestSupport::programDir()).filePath(name), to))
        return false;
    return QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

CouponPractice::CouponPractice()
{
    // On any failed copy the constructor returns early, leaving m_valid false and m_module null,
    // so the destructor skips the data module teardown.
    const QString practice = m_data.filePath(DefaultDatabaseFile);
    if (!copyShipped(DefaultDatabaseFile, practice)
        || !copyShipped(ReferenceDatabaseFile, m_program.filePath(ReferenceDatabaseFile)))
        return;
    // The reference copy was placed in m_program, which becomes the program folder from here on.
    SetProgramFolder(m_program.path());
    CurrentUser = QStringLiteral("anna");
    m_module = std::make_unique<TDM1>();
    // DM1 is the global the dialogs read; m_module owns the object, and the destructor clears DM1
    // before freeing it so no dangling global remains.
    DM1 = m_module.get();
    // Hdbc1 is aimed at the copied practice database, and exec, value and every insert helper run
    // on this connection.
    DM1->Hdbc1->Attributes = {QStringLiteral("DBQ=") + practice};
    DM1->PointReferenceDatabase();
    RegisterSickfundDialogs(*DM1);
    TestSupport::resetUserSettings();
    TestSupport::setUserSetting("\\Info", "First", QStringLiteral("Ilze"));
    TestSupport::setUserSetting("\\Info", "Last", QStringLiteral("Kalniņa"));
    TestSupport::setUserSetting("\\Info", "Socsec", QStringLiteral("010170-12345"));
    TestSupport::setUserSetting("\\Info", "Code", QStringLiteral("123456789"));
    TestSupport::setUserSetting("\\Info", "SKUserName", QStringLiteral("AB12"));
    TestSupport::setUserSetting("\\Info", "SlKaseKods", QStringLiteral("37"));
    TestSupport::changeUserSettings([](TUserSettings& settings) {
        settings.SetDocSpecialities({{"P02", "Ģimenes ārsts"}, {"P021", "Ģimenes ārsts (internists)"}});
    });
    // Set after the speciality list so the index refers to the list just stored.
    TestSupport::setUserSetting("\\Info", "Spec", 0);
    m_classifier = std::make_unique<TfmDialogDiagTree>(*DM1->HdbcDati);
    fmDialogDiagTree = m_classifier.get();

    Settings.practiceName = QStringLiteral("Ģimenes ārsta prakse Kalniņa");
    Settings.practiceCode = QStringLiteral("123456789");
    Settings.doctorFirst = QStringLiteral("Ilze");
    Settings.doctorLast = QStringLiteral("Kalniņa");
    Settings.doctorSocsec = QStringLiteral("010170-12345");
    // The lambda returns Settings at each call, so a test may change Settings after construction;
    // the destructor clears the source before this object goes away.
    SetPrintSettingsSource([this] { return Settings; });

    // Keeps the previous handler for the destructor. EODBC errors give their Message; other
    // std::exception types give what().
    m_previousHandler = SetApplicationErrorHandler([this](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const EODBC& e) {
            m_errors.append(e.Message);
        } catch (const std::exception& e) {
            m_errors.append(QString::fromUtf8(e.what()));
        }
    });

    // Adding the patient before setPatient is opened means addPatient skips its refresh here;
    // showPatient then refreshes and locates.
    Pacid = addPatient(QStringLiteral("Jānis"), QStringLiteral("Bērziņš"), QStringLiteral("310199-12344"),
        QStringLiteral("420201"));
    DM1->setPatient->Open();
    showPatient(Pacid);
    // Set last, so isValid is true only when every step above has run.
    m_valid = true;
}

CouponPractice::~CouponPractice()
{
    // Teardown runs roughly in reverse of setup: the hooks and the classifier go first, then the
    // data sets and connections, and the data module last.
    SetApplicationErrorHandler(m_previousHandler);
    SetPrintSettingsSource({});
    ReportOutput::setPrintDialogStep({});
    ReportOutput::setPreviewStep({});
    fmDialogDiagTree = nullptr;
    m_classifier.reset();
    TestSupport::resetUserSettings();
    if (m_module) {
        // A row a test left being entered goes as a cancelled dialog's would.
        for (TOEDataSet* set : DM1->DataSets())
            set->Cancel();
        // Closing comes only after every set has been cancelled, so no set is closed while a
        // pending row in it is still uncancelled.
        for (TOEDataSet* set : DM1->DataSets())
            set->Close();
        DM1->Hdbc1->Disconnect();
        DM1->HdbcDati->Disconnect();
        DM1 = nullptr;
        m_module.reset();
    }
    CurrentUser.clear();
    SetProgramFolder(QString());
}

void CouponPractice::exec(const QString& sql, const QVariantList& values)
{
    Sql::Exec(DM1->Hdbc1, sql, values);
}

QVariant CouponPractice::value(const QString& sql, const QVariantList& values)
{
    return Sql::Scalar(DM1->Hdbc1, sql, values);
}

int CouponPractice::addPatient(const QString& first, const QString& last, const QString& socsec,
    const QString& addrcode, const QString& sex)
{
    exec(QStringLiteral("INSERT INTO patient (First, Last, Socsec, Addrcode, Sex, Address, City)"
                        " VALUES (?, ?, ?, ?, ?, 'Rīgas iela 5', 'Cēsis')"),
        {first, last, socsec, addrcode, sex});
    // The new key is read back as the largest Pacid, so the practice relies on keys growing with
    // each insert.
    const int pacid = value(QStringLiteral("SELECT MAX(Pacid) FROM patient")).toInt();
    // Refreshing an open set lets it see the new row, while a closed set is left alone.
    if (DM1->setPatient->Active())
        DM1->setPatient->Refresh();
    return pacid;
}

void CouponPractice::showPatient(int pacid)
{
    // Refresh comes before Locate so that a patient inserted just now can be found. The coupon set
    // is then closed and reopened so that it reads again with the new current patient.
    DM1->setPatient->Refresh();
    DM1->setPatient->Locate(QStringLiteral("Pacid"), pacid);
    DM1->setSKTalons->Close();
    DM1->setSKTalons->Open();
}

void CouponPractice::startNewCoupon()
{
    TOEDataSet* set = DM1->setSKTalons;
    // OnNewRecord is paused only while Append runs, so the row is started without its handler
    // opening the dialog.
    const TOEDataSet::Event::Pause noDialog(set->OnNewRecord);
    set->Append();
}

int CouponPractice::addCoupon(int pacid, const QString& talnr, const QVariantMap& columns)
{
    // These are the defaults for every column a test doesn't pass, and entries in columns replace
    // them. For example, Talnr "CD000777" gets Talid "CD00077700" unless Talid is given.
    QVariantMap all{{"Pacid", pacid}, {"Talnr", talnr}, {"Talid", talnr + QStringLiteral("00")},
        {"Dat", QStringLiteral("2009-03-02 10:00:00")}, {"Dat_changed", QStringLiteral("2009-03-03 11:12:13")},
        {"Datfrom", QStringLiteral("2009-03-02 00:00:00")}, {"Dattill", QStringLiteral("2009-03-20 00:00:00")},
        {"Atsk_men", 3}, {"Atbkk", QStringLiteral("0011")}, {"Aprepizode", 1}, {"Pveids", 2}, {"Maks_kods", 0},
        {"Strukt_vien", 0}, {"Kontaktiarst", 1}, {"Skf_id", 37}, {"Ir_nosuut", 0}};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        all.insert(it.key(), it.value());
    QStringList marks;
    // One placeholder for each column. QVariantMap keys() and values() come in the same sorted key
    // order, so each bound value meets its own column.
    for (int i = 0; i < all.size(); ++i)
        marks.append(QStringLiteral("?"));
    exec(QStringLiteral("INSERT INTO sktalons (%1) VALUES (%2)").arg(all.keys().join(u", "), marks.join(u", ")),
        all.values());
    // The key is the newest Sktid, on the same assumption of growing keys as addPatient.
    return value(QStringLiteral("SELECT MAX(Sktid) FROM sktalons")).toInt();
}

void CouponPractice::addManipulation(int sktid, const QString& code, int count)
{
    exec(QStringLiteral("INSERT INTO sktalons_manip (Sktid, Kods, Skaits) VALUES (?, ?, ?)"), {sktid, code, count});
}

void CouponPractice::addDoctor(const QString& last, const QString& first, const QString& pcode, const QString& spec,
    const QString& workcode)
{
    exec(QStringLiteral("INSERT INTO doctor (Last, First, Pcode, Spec, Workcode) VALUES (?, ?, ?, ?, ?)"),
        {last, first, pcode, spec, workcode});
}

OnNextModal::OnNextModal(std::function<void(QWidget*)> action)
    : m_timer(std::make_unique<QTimer>())
{
    // The modal active now is remembered so that only a dialog opened later counts. QPointer reads
    // null if that widget is destroyed in the meantime.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QTimer* timer = m_timer.get();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer stops before the action runs, so it fires at most once. A first modal of a
        // type the action ignores still uses up the watcher, and an action that itself calls exec
        // doesn't trigger it again.
        if (modal && modal != before && modal->isVisible()) {
            timer->stop();
            action(modal);
        }
    });
    // The timer polls every 10 ms from the event loop, which keeps running inside the program's
    // exec(). Destroying OnNextModal frees the timer and ends the polling.
    timer->start(10);
}

OnNextModal::~OnNextModal() = default;
