/*
 * Keeps settings in an INI file through IniFile and chooses that file once per run.
 * chooseSettingsFile works out the path from the program file and keeps it in a function-local
 * static. ChosenSettingsFile reuses that path until the program folder changes. The file lies
 * beside the program when that folder is writable; otherwise it lies in the user's configuration
 * folder, seeded from the file beside the program. Each MyRegistry keeps a current section set by
 * OpenSection and passes reads, writes and deletes for it straight to the IniFile; a failed write
 * becomes an ESettingsWrite.
 */
#include "core/common/MyRegistry.h"

#include "core/common/ProfileFolders.h"
#include "core/common/globals.h"
#include "core/errors/FailureCause.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The last choice: the program file it was made for, so that a changed program folder can be
// noticed, and the INI path chosen for it.
struct SettingsFileChoice {
    QString programFile;
    QString settingsFile;
};

SettingsFileChoice& settingsFileChoice()
{
    static SettingsFileChoice choice;
    return choice;
}

QString chooseSettingsFile()
{
    SettingsFileChoice& choice = settingsFileChoice();
    choice.programFile = ProgramFilePath();
    choice.settingsFile = MyRegistry::SettingsFilePath(choice.programFile);
    return choice.settingsFile;
}

// The practice's settings beside a program whose folder cannot be written
// are where this user's settings start from: the file in the configuration
// folder is made from them the first time, and takes the changes from then
// on (the file beside the program stays as it is).
void seedFromBesideProgram(const QString& besideProgram, const QString& fallback)
{
    const QFileInfo seed(besideProgram);
    const QFileInfo own(fallback);
    // A non-empty file of the user's own is never overwritten; only a missing or empty one is
    // seeded.
    if (own.exists() && own.size() > 0)
        return;
    if (!seed.isFile() || !seed.isReadable() || seed.size() == 0)
        return;
    // Clears an empty file left from before, because QFile::copy does not overwrite an existing
    // destination.
    QFile::remove(fallback);
    if (QFile::copy(besideProgram, fallback))
        QFile::setPermissions(fallback, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

bool TestRegistryWritable()
{
    UseRegistry = false;
    // Choosing the file here fixes it for the run; ChosenSettingsFile then returns it without
    // probing again.
    chooseSettingsFile();
    return UseRegistry;
}

ESettingsWrite::ESettingsWrite(const QString& message)
    : std::runtime_error(message.toUtf8().toStdString())
{
}

QString MyRegistry::ChosenSettingsFile()
{
    const SettingsFileChoice& choice = settingsFileChoice();
    // Chooses again when nothing is chosen yet or when the program folder has moved since, for
    // example after SetProgramFolder.
    if (choice.settingsFile.isEmpty() || choice.programFile != ProgramFilePath())
        return chooseSettingsFile();
    return choice.settingsFile;
}

QString MyRegistry::SettingsFilePath(const QString& programFilePath)
{
    const QFileInfo program(programFilePath.isEmpty() ? ProgramFilePath() : programFilePath);
    // completeBaseName drops only the last suffix, so "ordivale.exe" gives "ordivale.ini" and
    // "ordivale" gives the same.
    const QString fileName = program.completeBaseName() + QStringLiteral(".ini");
    const bool ownFolder = QDir(program.absolutePath()) == QDir(ProgramFolder());
    // The program's own folder uses the probe cached for the run; any other folder is probed on
    // every call.
    if (ownFolder ? ProgramFolderWritable() : IsFolderWritable(program.absolutePath()))
        return program.absoluteDir().filePath(fileName);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The configuration folder may not exist yet; it is made so that the fallback file can be
    // created in it.
    QDir().mkpath(config);
    const QString fallback = QDir(config).filePath(fileName);
    seedFromBesideProgram(program.absoluteDir().filePath(fileName), fallback);
    return fallback;
}

MyRegistry::MyRegistry(const QString& programFilePath)
    : m_useRegistry(UseRegistry)
    , m_ini(programFilePath.isEmpty() ? ChosenSettingsFile() : SettingsFilePath(programFilePath))
{
}

void MyRegistry::OpenSection(const QString& path)
{
    m_section = path;
}

void MyRegistry::WriteString(const QString& name, const QString& value)
{
    write(name, value);
}

void MyRegistry::WriteInteger(const QString& name, int value)
{
    write(name, QString::number(value));
}

void MyRegistry::WriteBool(const QString& name, bool value)
{
    write(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void MyRegistry::write(const QString& name, const QString& text)
{
    // IniFile reports a failed write by returning false; the message names the setting, the native
    // file path and the error text from writeError.
    if (!m_ini.setValue(m_section, name, text))
        throw ESettingsWrite(QStringLiteral("Iestatījumu \"%1\" nevar saglabāt datnē \"%2\": %3")
                                 .arg(name, QDir::toNativeSeparators(m_ini.path()), FileErrorText(m_ini.writeError())));
}

QString MyRegistry::ReadString(const QString& name, const QString& defaultValue) const
{
    return m_ini.value(m_section, name, defaultValue);
}

int MyRegistry::ReadInteger(const QString& name, int defaultValue) const
{
    if (!m_ini.hasKey(m_section, name))
        return defaultValue;
    // The value is trimmed before parsing, so " 42 " reads as 42, while "4x" or an empty value
    // gives the default.
    bool ok = false;
    const int value = m_ini.value(m_section, name).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool MyRegistry::ReadBool(const QString& name, bool defaultValue) const
{
    // Stored as "1"/"0"; any other number counts as true, text as missing.
    return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

bool MyRegistry::ValueExists(const QString& name) const
{
    return m_ini.hasKey(m_section, name);
}

void MyRegistry::DeleteValue(const QString& name)
{
    m_ini.removeKey(m_section, name);
}

bool MyRegistry::SectionExists(const QString& path) const
{
    return m_ini.hasSection(path);
}

QString MyRegistry::SectionName(const QString& path) const
{
    return m_ini.sectionName(path);
}

void MyRegistry::DeleteSection(const QString& path)
{
    // Deleting a section that is not there, or failing to, is not an error.
    (void)m_ini.removeSection(path);
}
