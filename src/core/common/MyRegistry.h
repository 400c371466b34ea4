#pragma once

#include "platform/settings/IniFile.h"

#include <QString>

#include <stdexcept>

// Probes whether the machine-wide registry can be written and sets
// UseRegistry. Linux has no registry, so the INI medium always serves; the
// probe also chooses, once for the run, where the INI file lies.
bool TestRegistryWritable();

// A setting that could not be written: the user is told, and nothing of the
// value stays in effect.
class ESettingsWrite : public std::runtime_error {
public:
    explicit ESettingsWrite(const QString& message);
    // What the user reads: the setting, the file and why it failed.
    QString Message() const { return QString::fromUtf8(what()); }
};

// The settings store: open a section by its path ("Users\anna\Calendar"),
// read and write named values. Created for each use; holds no cache, and
// every write goes through at once.
class MyRegistry {
public:
    // The INI file bears the program's name with ".ini"; it lies beside the
    // program when that folder is writable, else in the user's configuration
    // folder, which then starts as a copy of the file beside the program
    // when there is one. Without a program file the file the probe chose is
    // used.
    explicit MyRegistry(const QString& programFilePath = QString());

    // Where the INI file of a program file lies (the folder is probed).
    static QString SettingsFilePath(const QString& programFilePath = QString());
    // The INI file of this run: chosen by the probe (or by the first use),
    // and again only when the program's folder is another one.
    static QString ChosenSettingsFile();

    void OpenSection(const QString& path);
    const QString& CurrentSection() const { return m_section; }

    // Writes go through at once; a failed write throws ESettingsWrite and
    // leaves the file as it was.
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);

    QString ReadString(const QString& name, const QString& defaultValue) const;
    int ReadInteger(const QString& name, int defaultValue) const;
    bool ReadBool(const QString& name, bool defaultValue) const;
    bool ValueExists(const QString& name) const;
    void DeleteValue(const QString& name);

    bool SectionExists(const QString& path) const;
    // The section's path as the store spells it (sections compare without
    // case); empty when there is none.
    QString SectionName(const QString& path) const;
    void DeleteSection(const QString& path);

private:
    void write(const QString& name, const QString& text);

    bool m_useRegistry;
    IniFile m_ini;
    QString m_section;
};
