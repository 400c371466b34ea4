/*
 * Lays out a program folder in a temporary directory, copies the reference and practice databases
 * into it, and points the globals DM1, fmMain, fmOptions, CurrentUser and CurrentProfileFolder at
 * objects this class owns. The destructor clears those globals again, in reverse order. The data
 * module's connection and m_other both reach the same file through its DBQ attribute. The test
 * helpers write and read through m_other, so the window sees their changes as coming from another
 * workstation. moveDatabaseTo disconnects and repoints both connections, so it belongs before
 * logIn.
 */
#include "PracticeWindow.h"

#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/options/options.h"
#include "platform/db/THdbc.h"
#include "platform/db/THstmt.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QDir>
#include <QFile>

PracticeWindow::PracticeWindow()
{
    // With the temporary directory as the program folder, anything the program reads or writes
    // beside itself stays inside it.
    SetProgramFolder(m_dir.path());
    // The reference database that ships beside the program (specialities).
    QFile::copy(QDir(TestSupport::programDir()).filePath(QStringLiteral("dati.mdb")),
        m_dir.filePath(QStringLiteral("dati.mdb")));
    SetApplicationTitle(ApplicationBaseTitle);
    CurrentUser = QStringLiteral("anna");
    const QString profile = m_dir.filePath(QStringLiteral("anna"));
    QDir().mkpath(profile);
    CurrentProfileFolder = profile;
    m_path = QDir(profile).filePath(QStringLiteral("tervix.mdb"));
    // m_valid reflects only this copy; the result of the reference database copy is not checked.
    m_valid = QFile::copy(QDir(TestSupport::programDir()).filePath(QStringLiteral("tervix.mdb")), m_path);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);

    // The window gets system steps in which quitting does nothing, the window always counts as
    // active, and the schema check is skipped.
    m_system.QuitProgram = [] {};
    m_system.IsMainWindowActive = [](const QWidget&) { return true; };
    m_system.CheckDatabaseSchema = [](THdbc&) {};
    m_dm = std::make_unique<TDM1>();
    DM1 = m_dm.get();
    m_window = std::make_unique<TfmMain>(*m_dm, m_system);
    fmMain = m_window.get();
    DM1->Hdbc1->Attributes = {QStringLiteral("DBQ=") + m_path};
    // User settings are reset only after the window exists.
    TestSupport::resetUserSettings();

    m_other = std::make_unique<THdbc>();
    m_other->Attributes = {QStringLiteral("DBQ=") + m_path};
}

PracticeWindow::~PracticeWindow()
{
    // The options form and the window both hold the data module, so they are destroyed before it.
    fmOptions = nullptr;
    m_options.reset();
    m_window.reset();
    fmMain = nullptr;
    TestSupport::resetUserSettings();
    m_dm.reset();
    DM1 = nullptr;
    m_other.reset();
}

TfmOptions* PracticeWindow::optionsForm()
{
    if (!m_options) {
        m_options = std::make_unique<TfmOptions>(m_dm.get());
        fmOptions = m_options.get();
    }
    return m_options.get();
}

int PracticeWindow::addPatient(const QString& last, const QString& first)
{
    THstmt stmt(m_other.get());
    stmt.SetSQL(QStringLiteral("INSERT INTO patient (Last, First) VALUES (:last, :first)"));
    stmt.BindParam(QStringLiteral("last"), last);
    // An empty first name is bound as an invalid QVariant, so it goes in as NULL rather than an
    // empty string.
    stmt.BindParam(QStringLiteral("first"), first.isEmpty() ? QVariant() : QVariant(first));
    stmt.Execute();
    const int id = int(stmt.LastInsertId());
    stmt.Close();
    return id;
}

void PracticeWindow::addRecord(const QString& table, int pacid)
{
    THstmt stmt(m_other.get());
    // The table is the test's own constant.
    stmt.SetSQL(QStringLiteral("INSERT INTO %1 (Pacid) VALUES (:pacid)").arg(table));
    stmt.BindParam(QStringLiteral("pacid"), pacid);
    stmt.Execute();
    stmt.Close();
}

QString PracticeWindow::storedFirstName(int pacid)
{
    THstmt stmt(m_other.get());
    stmt.SetSQL(QStringLiteral("SELECT First FROM patient WHERE Pacid = :pacid"));
    stmt.BindParam(QStringLiteral("pacid"), pacid);
    stmt.Execute();
    // Column 1 is the first selected column; when no row matches, an empty string is returned.
    const QString first = stmt.Fetch() ? stmt.ColString(1) : QString();
    stmt.Close();
    return first;
}

bool PracticeWindow::moveDatabaseTo(const QString& folder)
{
    DM1->Hdbc1->Disconnect();
    m_other->Disconnect();
    const QString moved = QDir(folder).filePath(QStringLiteral("tervix.mdb"));
    // If the copy fails, nothing changes. If the removal fails, the copy stays in the folder while
    // m_path keeps the old file; in both cases the two connections stay disconnected.
    if (!QFile::copy(m_path, moved) || !QFile::remove(m_path))
        return false;
    m_path = moved;
    CurrentProfileFolder = folder;
    DM1->Hdbc1->Attributes = {QStringLiteral("DBQ=") + m_path};
    m_other->Attributes = {QStringLiteral("DBQ=") + m_path};
    return true;
}

TfmMain* PracticeWindow::logIn()
{
    m_window->LogIn();
    return m_window.get();
}

void PracticeWindow::activate()
{
    m_window->activateWindow();
    // A window that never becomes active only logs a warning; the test goes on.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the window did not become active");
}

void PracticeWindow::openPage(int tag)
{
    QTest::mouseClick(m_window->PageButton(tag), Qt::LeftButton);
}

QStringList PracticeWindow::listedSurnames() const
{
    TOEDataSet* list = DM1->setPatient;
    // The column index is looked up once by name. The surnames come from the rows the data set has
    // loaded, not from the file.
    const int last = list->FieldByName(QStringLiteral("Last"))->Index();
    QStringList names;
    for (int row = 0; row < list->RowCount(); ++row)
        names.append(list->ValueAt(row, last).toString());
    return names;
}

QString PracticeWindow::currentSurname() const
{
    return DM1->setPatient->FieldByName(QStringLiteral("Last"))->AsString();
}

QString PracticeWindow::storedValue(const QString& sql, const QVariant& key)
{
    THstmt stmt(m_other.get());
    stmt.SetSQL(sql);
    // With an invalid key nothing is bound, for queries that have no placeholder.
    if (key.isValid())
        stmt.BindParam(1, key);
    stmt.Execute();
    const QString value = stmt.Fetch() ? stmt.ColString(1) : QString();
    stmt.Close();
    return value;
}

void PracticeWindow::refuseUpdates(const QString& table)
{
    THstmt stmt(m_other.get());
    // The table is the test's own constant.
    stmt.SetSQL(QStringLiteral(
        "CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'ieraksts ir slēgts'); END")
                    .arg(table));
    stmt.Execute();
    stmt.Close();
}

void PracticeWindow::acceptUpdates(const QString& table)
{
    THstmt stmt(m_other.get());
    stmt.SetSQL(QStringLiteral("DROP TRIGGER refuse_%1").arg(table));
    stmt.Execute();
    stmt.Close();
}

void PracticeWindow::execute(const QString& sql, const QVariantList& values)
{
    THstmt stmt(m_other.get());
    stmt.SetSQL(sql);
    // Parameters are bound by position, starting at 1.
    for (int i = 0; i < values.size(); ++i)
        stmt.BindParam(i + 1, values[i]);
    stmt.Execute();
    stmt.Close();
}
