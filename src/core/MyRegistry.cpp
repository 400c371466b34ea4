/*
 * Keeps named settings in sections of an ini file, placed beside the program or, when that folder
 * cannot be written, in the user's config folder. OpenSection picks the section that every later
 * read, write and delete uses. Values are stored as text, and the typed reads parse them back.
 */
#include "core/MyRegistry.h"

#include "core/globals.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Always turns UseRegistry off and reports false, so each object constructed afterwards copies
// false into m_useRegistry.
bool TestRegistryWritable()
{
    UseRegistry = false;
    return UseRegistry;
}

QString MyRegistry::SettingsFilePath(const QString& programFilePath)
{
    // An empty path falls back on ProgramFilePath(); a program /opt/app/prog.bin gives prog.ini.
    const QFileInfo program(programFilePath.isEmpty() ? ProgramFilePath() : programFilePath);
    const QString fileName = program.completeBaseName() + QStringLiteral(".ini");
    if (IsFolderWritable(program.absolutePath()))
        return program.absoluteDir().filePath(fileName);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The config folder is made before the path is handed out, so the file can be written there.
    QDir().mkpath(config);
    return QDir(config).filePath(fileName);
}

MyRegistry::MyRegistry(const QString& programFilePath)
    : m_useRegistry(UseRegistry), m_ini(SettingsFilePath(programFilePath))
{
}

void MyRegistry::OpenSection(const QString& path)
{
    m_section = path;
}

void MyRegistry::WriteString(const QString& name, const QString& value)
{
    m_ini.setValue(m_section, name, value);
}

void MyRegistry::WriteInteger(const QString& name, int value)
{
    m_ini.setValue(m_section, name, QString::number(value));
}

void MyRegistry::WriteBool(const QString& name, bool value)
{
    m_ini.setValue(m_section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString MyRegistry::ReadString(const QString& name, const QString& defaultValue) const
{
    return m_ini.value(m_section, name, defaultValue);
}

int MyRegistry::ReadInteger(const QString& name, int defaultValue) const
{
    if (!m_ini.hasKey(m_section, name))
        return defaultValue;
    bool ok = false;
    // Text is trimmed, so " 42 " reads as 42; text that is no integer gives defaultValue, as a
    // missing key does.
    const int value = m_ini.value(m_section, name).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool MyRegistry::ReadBool(const QString& name, bool defaultValue) const
{
    if (!m_ini.hasKey(m_section, name))
        return defaultValue;
    bool ok = false;
    const qlonglong value = m_ini.value(m_section, name).trimmed().toLongLong(&ok);
    // Any non-zero integer reads true, so "2" is true, while "yes" is no integer and gives
    // defaultValue.
    return ok ? value != 0 : defaultValue;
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

void MyRegistry::DeleteSection(const QString& path)
{
    m_ini.removeSection(path);
}
