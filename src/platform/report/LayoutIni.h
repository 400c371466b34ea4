#pragma once

#include "platform/settings/IniFile.h"

#include <QString>
#include <QStringList>

// A layout file of a printed form in INI syntax ("kviits.plg", the ".rec"
// prescription blanks and the like), read as the Windows profile functions
// read it: Windows-1257 text unless the file is valid UTF-8 with a byte-order
// mark, and each value trimmed with one pair of surrounding quotes removed.
// Layout files are only read here.
class LayoutIni {
public:
    explicit LayoutIni(const QString& path);

    const QString& path() const { return m_ini.path(); }
    // "UTF-8" or "windows-1257", as found when the file was opened.
    const QString& encoding() const { return m_encoding; }
    bool exists() const;

    bool hasSection(const QString& section) const { return m_ini.hasSection(section); }
    QStringList sections() const { return m_ini.sections(); }
    QStringList keys(const QString& section) const { return m_ini.keys(section); }
    // The value as the profile functions give it, or the default when the key is missing.
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A whole number, or the default when the key is missing or holds no number.
    int intValue(const QString& section, const QString& key, int defaultValue) const;

    // The encoding a layout file of these bytes is read in.
    static QString encodingOf(const QByteArray& content);
    // A raw value as the profile functions give it: trimmed, one pair of
    // surrounding double or single quotes removed.
    static QString profileValue(const QString& raw);

private:
    QString m_encoding;
    IniFile m_ini;
};
