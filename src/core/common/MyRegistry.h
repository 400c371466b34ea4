#pragma once

#include "platform/settings/IniFile.h"

#include <QString>

// Probes whether the machine-wide registry can be written and sets
// UseRegistry. Linux has no registry, so the INI medium always serves.
bool TestRegistryWritable();

// The settings store: open a section by its path ("Users\anna\Calendar"),
// read and write named values. Created for each use; holds no cache, and
// every write goes through at once.
class MyRegistry {
public:
    // The INI file bears the program's name with ".ini"; it lies beside the
    // program when that folder is writable, else in the user's configuration
    // folder.
    explicit MyRegistry(const QString& programFilePath = QString());

    static QString SettingsFilePath(const QString& programFilePath = QString());

    void OpenSection(const QString& path);
    const QString& CurrentSection() const { return m_section; }

    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);

    QString ReadString(const QString& name, const QString& defaultValue) const;
    int ReadInteger(const QString& name, int defaultValue) const;
    bool ReadBool(const QString& name, bool defaultValue) const;
    bool ValueExists(const QString& name) const;
    void DeleteValue(const QString& name);

    bool SectionExists(const QString& path) const;
    void DeleteSection(const QString& path);

private:
    void write(const QString& name, const QString& text);

    bool m_useRegistry;
    IniFile m_ini;
    QString m_section;
};
