/*
 * Sets up a whole program folder for record and printing tests. It copies the shipped files,
 * switches the current user, points both of DM1's connections at the copies, supplies print
 * settings from the fixture, and adds one patient with an address. The destructor restores the
 * user and program folder. exec and value run on DM1's own connection. OnNextModal polls for a
 * newly opened modal dialog and runs an action on it; ModalActionRan reports whether that
 * happened. PrintToPdf redirects the print dialog step to a PDF file.
 */
#include "RecordPractice.h"

#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/THstmt.h"
#include "platform/report/ReportOutput.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

namespace RecordPracticeFiles {

// Each of these is copied from the built program folder. A failed copy stops the constructor
// before any global is changed.
const char* const Shipped[] = {"tervix.mdb", "dati.mdb", "lab_analizes.txt"};
const QString User = QStringLiteral("pārbaude");
constexpr int ModalWaitMs = 5000;
// Reset by each OnNextModal call and set when its action runs.
bool modalActionRan = false;

} // namespace RecordPracticeFiles

RecordPractice::RecordPractice()
{
    for (const char* name : RecordPracticeFiles::Shipped) {
        const QString target = m_dir.filePath(QLatin1String(name));
        if (!QFile::copy(QDir(TestSupport::programDir()).filePath(QLatin1String(name)), target))
            return;
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    SetProgramFolder(m_dir.path());
    // The previous user is kept so the destructor can restore it.
    m_previousUser = CurrentUser;
    CurrentUser = RecordPracticeFiles::User;
    CurrentProfileFolder = m_dir.path();
    if (!DM1) {
        m_ownModule = std::make_unique<TDM1>();
        DM1 = m_ownModule.get();
    }
    for (TOEDataSet* set : DM1->DataSets())
        set->Close();
    DM1->Hdbc1->Disconnect();
    DM1->Hdbc1->Attributes = {QStringLiteral("DBQ=") + m_dir.filePath(QStringLiteral("tervix.mdb"))};
    // As with Hdbc1, any open connection is dropped before the reference database is pointed
    // again.
    DM1->HdbcDati->Disconnect();
    DM1->PointReferenceDatabase();

    Settings.practiceName = QStringLiteral("Ģimenes ārsta prakse Liepa");
    Settings.practiceAddress = QStringLiteral("Rīgas iela 1, Cēsis");
    Settings.sickFundName = QStringLiteral("NVD");
    Settings.doctorFirst = QStringLiteral("Ilze");
    Settings.doctorLast = QStringLiteral("Kalniņa");
    // The lambda returns Settings by value on each call, so a test can change Settings after
    // construction. It holds this, which is why the destructor clears it first.
    SetPrintSettingsSource([this] { return Settings; });

    Pacid = addPatient(QStringLiteral("Jānis"), QStringLiteral("Bērziņš"), QStringLiteral("310199-12344"),
        QDate(1999, 1, 31), QStringLiteral("vīr"));
    exec(QStringLiteral(
             "UPDATE patient SET Address = 'Skolas iela 5-2', City = 'Valmiera', Zip = 'LV-4201' WHERE Pacid = ?"),
        {Pacid});
    DM1->setPatient->SetSQL(QStringLiteral("SELECT p.* FROM patient p ORDER BY p.Last"));
    showPatient(Pacid);
    m_valid = true;
}

RecordPractice::~RecordPractice()
{
    SetPrintSettingsSource({});
    ReportOutput::setPrintDialogStep({});
    ReportOutput::setPreviewStep({});
    for (TOEDataSet* set : DM1->DataSets())
        set->Close();
    DM1->Hdbc1->Disconnect();
    DM1->HdbcDati->Disconnect();
    CurrentUser = m_previousUser;
    CurrentProfileFolder.clear();
    SetProgramFolder(TestSupport::programDir());
    if (m_ownModule) {
        DM1 = nullptr;
        m_ownModule.reset();
    }
}

void RecordPractice::exec(const QString& sql, const QVariantList& values)
{
    // Unlike ClinicalPractice, these statements share DM1's connection to the practice database.
    Sql::Exec(DM1->Hdbc1, sql, values);
}

QVariant RecordPractice::value(const QString& sql, const QVariantList& values)
{
    return Sql::Scalar(DM1->Hdbc1, sql, values);
}

int RecordPractice::addPatient(const QString& first, const QString& last, const QString& socsec, const QDate& birth,
    const QString& sex)
{
    exec(QStringLiteral("INSERT INTO patient (First, Last, Socsec, Dat, Sex) VALUES (?, ?, ?, ?, ?)"),
        {first, last, socsec.isEmpty() ? QVariant() : QVariant(socsec),
            birth.isValid() ? QVariant(birth.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))) : QVariant(),
            sex.isEmpty() ? QVariant() : QVariant(sex)});
    return value(QStringLiteral("SELECT MAX(Pacid) FROM patient")).toInt();
}

void RecordPractice::showPatient(int pacid)
{
    TOEDataSet* patients = DM1->setPatient;
    // Refresh reuses an open set; otherwise the set is opened with the SQL set in the constructor.
    if (patients->Active())
        patients->Refresh();
    else
        patients->Open();
    patients->Locate(QStringLiteral("Pacid"), pacid);
}

void OnNextModal(std::function<void(QWidget* dialog)> action)
{
    RecordPracticeFiles::modalActionRan = false;
    // A dialog the test itself shows modally is not the one to wait for.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    // The timer and counter live on the heap because the function returns at once. The lambda
    // frees both when it finishes.
    auto* timer = new QTimer;
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, before] {
        QWidget* modal = QApplication::activeModalWidget();
        *waited += timer->interval();
        // A modal dialog that was already active when the call was made is ignored. QPointer turns
        // it into null if that dialog is deleted.
        if (!modal || modal == before) {
            if (*waited < RecordPracticeFiles::ModalWaitMs)
                return;
        } else {
            RecordPracticeFiles::modalActionRan = true;
            action(modal);
            // If the action leaves the dialog visible, it is rejected so the command's exec loop
            // returns.
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
                dialog->reject();
        }
        timer->stop();
        timer->deleteLater();
        delete waited;
    });
    timer->start(10);
}

bool ModalActionRan()
{
    return RecordPracticeFiles::modalActionRan;
}

void PrintToPdf(const QString& path)
{
    // The hook stays in place until it is cleared, so every print after this call writes to the
    // same path. Returning true lets printing go on.
    ReportOutput::setPrintDialogStep([path](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
}
