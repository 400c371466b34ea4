/*
 * Sets up the fixture that document tests share. It copies the program's template database into a
 * temporary folder, points the data module DM1's connection at the copy and pauses the document
 * data sets' new-row events. It then gives print settings, adds one patient and opens the document
 * data sets on that patient. SQL helpers run short-lived statements on DM1's connection. Printing
 * is captured into a PDF whose text lines are returned. The destructor undoes the global hooks it
 * set, and clears DM1 only when the fixture created it.
 */
#include "DocumentPractice.h"

#include "core/data/datamod.h"
#include "platform/db/THstmt.h"
#include "platform/report/ReportOutput.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPrinter>

namespace {

// The data sets of the document pages these tests fill.
QList<TOEDataSet*> documentSets()
{
    return {DM1->setNosutijums, DM1->setDNL, DM1->setIzraksts, DM1->setIzzina, DM1->setMedIzzina, DM1->setDEAK,
        DM1->setPatoHist, DM1->setUztriepe, DM1->setCitolog, DM1->setNarkoPsiho};
}

} // namespace

DocumentPractice::DocumentPractice()
{
    // An existing data module is reused. Only a module made here is owned and later cleared.
    if (!DM1) {
        m_ownModule = std::make_unique<TDM1>();
        DM1 = m_ownModule.get();
    }
    const QString database = m_dir.filePath(QStringLiteral("tervix.mdb"));
    if (!QFile::copy(QDir(TestSupport::programDir()).filePath(QStringLiteral("tervix.mdb")), database))
        return;
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Every data set is closed before the connection is switched, so none keeps reading the old
    // database.
    for (TOEDataSet* set : DM1->DataSets())
        set->Close();
    DM1->Hdbc1->Disconnect();
    DM1->Hdbc1->Attributes = {QStringLiteral("DBQ=") + database};
    for (TOEDataSet* set : documentSets())
        m_newRowPauses.push_back(std::make_unique<TOEDataSet::Event::Pause>(set->OnNewRecord));

    Settings.practiceName = QStringLiteral("Ģimenes ārsta prakse Liepa");
    Settings.practiceAddress = QStringLiteral("Rīgas iela 1, Cēsis");
    Settings.sickFundName = QStringLiteral("NVD");
    Settings.doctorFirst = QStringLiteral("Ilze");
    Settings.doctorLast = QStringLiteral("Kalniņa");
    Settings.doctorSocsec = QStringLiteral("010170-12345");
    Settings.doctorSpecName = QStringLiteral("ģimenes ārsts");
    // The source captures this. The destructor clears it first, so it is never called on a
    // destroyed fixture.
    SetPrintSettingsSource([this] { return Settings; });

    Pacid = addPatient(QStringLiteral("Jānis"), QStringLiteral("Bērziņš"), QStringLiteral("310199-12344"),
        QStringLiteral("Skolas iela 5-2"), QStringLiteral("Valmiera"), QStringLiteral("LV-4201"));
    DM1->setPatient->Open();
    showPatient(Pacid);
    m_valid = true;
}

DocumentPractice::~DocumentPractice()
{
    // The print dialog and preview steps are reset too, so later tests print without the PDF
    // capture.
    SetPrintSettingsSource({});
    ReportOutput::setPrintDialogStep({});
    ReportOutput::setPreviewStep({});
    for (TOEDataSet* set : DM1->DataSets())
        set->Close();
    DM1->Hdbc1->Disconnect();
    openDialogsOnInsert();
    if (m_ownModule) {
        // DM1 is set to null before the module is destroyed, so the global never points at a
        // module being torn down.
        DM1 = nullptr;
        m_ownModule.reset();
    }
}

namespace {

// Values are bound by position starting at 1, matching the ? placeholders. The statement is
// returned open so the caller can fetch from it or close it.
std::unique_ptr<THstmt> run(const QString& sql, const QVariantList& values)
{
    auto stmt = std::make_unique<THstmt>(DM1->Hdbc1);
    stmt->SetSQL(sql);
    for (int i = 0; i < values.size(); ++i)
        stmt->BindParam(i + 1, values[i]);
    stmt->Execute();
    return stmt;
}

} // namespace

void DocumentPractice::exec(const QString& sql, const QVariantList& values)
{
    run(sql, values)->Close();
}

QVariant DocumentPractice::value(const QString& sql, const QVariantList& values)
{
    const auto stmt = run(sql, values);
    return stmt->Fetch() ? stmt->ColValue(1) : QVariant();
}

int DocumentPractice::count(const QString& table, int pacid)
{
    // The table name is formatted into the text because only values can be bound.
    return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Pacid = ?").arg(table), {pacid}).toInt();
}

int DocumentPractice::addPatient(const QString& first, const QString& last, const QString& socsec,
    const QString& address, const QString& city, const QString& zip)
{
    exec(QStringLiteral("INSERT INTO patient (First, Last, Socsec, Address, City, Zip) VALUES (?, ?, ?, ?, ?, ?)"),
        {first, last, socsec, address, city, zip});
    // The new key is taken as the highest Pacid, right after the insert.
    const int pacid = value(QStringLiteral("SELECT MAX(Pacid) FROM patient")).toInt();
    // The refresh happens only when the set is open. The constructor adds its patient before it
    // opens setPatient.
    if (DM1->setPatient->Active())
        DM1->setPatient->Refresh();
    return pacid;
}

void DocumentPractice::showPatient(int pacid)
{
    // The refresh lets Locate find a patient inserted since the set was opened. Each document set
    // is then reopened to read the rows of the now current patient.
    DM1->setPatient->Refresh();
    DM1->setPatient->Locate(QStringLiteral("Pacid"), pacid);
    for (TOEDataSet* set : documentSets()) {
        set->Close();
        set->Open();
    }
}

void DocumentPractice::startNew(TOEDataSet* dataSet)
{
    // With the new-row events paused, Append starts the row without opening a dialog.
    dataSet->Append();
}

int DocumentPractice::addReferral(int pacid, int number, const QVariant& date, const QString& diagnosis)
{
    exec(QStringLiteral("INSERT INTO nosutijums (Pacid, Nosnr, Dat, Diag) VALUES (?, ?, ?, ?)"),
        {pacid, number, date, diagnosis});
    return value(QStringLiteral("SELECT MAX(Nosid) FROM nosutijums")).toInt();
}

void DocumentPractice::startNewReferral()
{
    startNew(DM1->setNosutijums);
}

void DocumentPractice::openDialogsOnInsert()
{
    // The latest pause first, so that each event ends as it was.
    while (!m_newRowPauses.empty())
        m_newRowPauses.pop_back();
}

void DocumentPractice::keepForLooking(const QString& pdf, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORDIVALE_LOOK_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    // QFile::copy does not overwrite an existing file, so an earlier copy under the same name is
    // removed first.
    QFile::remove(target);
    QFile::copy(pdf, target);
}

QStringList DocumentPractice::printLines(QAbstractButton* button, const QString& look)
{
    const QString pdf = path(QStringLiteral("printed.pdf"));
    // An old PDF is removed, so a click that prints nothing cannot return stale lines. The capture
    // is set before the click.
    QFile::remove(pdf);
    printToPdf(pdf);
    button->click();
    if (!look.isEmpty())
        keepForLooking(pdf, look);
    return TestSupport::pdfLines(pdf);
}

void DocumentPractice::printToPdf(const QString& path)
{
    // The path is captured by value because the step is kept and used after this call returns.
    ReportOutput::setPrintDialogStep([path](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
}

QString DocumentPractice::lineStarting(const QStringList& lines, const QString& start)
{
    for (const QString& line : lines)
        if (line.startsWith(start))
            return line;
    return QString();
}
