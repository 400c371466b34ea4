#pragma once

#include <QString>
#include <QStringList>

// An INI file in the Windows manner: section names are taken literally
// (backslashes and all, so "Users\anna\Calendar" is one flat section), section
// and key names compare without regard to case, and every write goes through
// to the disk at once. Files written here are readable by their owner only.
//
// Objects on the same path and encoding share what they have read, so two objects open at
// once see each other's writes; a change made to the file by another process
// is noticed by its size and time stamp. A write replaces the file only
// with content that stands whole on the disk; one that fails (a full disk,
// a folder that cannot be written) leaves the file exactly as it was and
// nothing of itself behind: later reads give what the file holds.
//
// Values read back exactly as written (line breaks, blanks at the ends and
// quotes included); see IniValueText.h. Reading and writing take time in
// proportion to the file's size.
class IniFile {
public:
    explicit IniFile(QString path, QString encoding = QStringLiteral("UTF-8"));

    const QString& path() const { return m_path; }

    bool hasSection(const QString& section) const;
    // The section's name as the file spells it; empty when there is none.
    QString sectionName(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Each returns false when the file could not be written; writeError()
    // then gives the system's words for why (empty after a good write).
    bool setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);
    const QString& writeError() const { return m_writeError; }

private:
    QString m_path;
    QString m_encoding;
    QString m_writeError;
};
