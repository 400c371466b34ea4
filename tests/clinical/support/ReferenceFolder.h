#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

class TDM1;

// A program folder of its own holding a copy of the shipped reference
// database, with the data module's reference connection pointed at it and a
// user logged in (form placements go to the folder's settings file). Tests
// may change the copy's rows.
class ReferenceFolder {
public:
    ReferenceFolder();
    ~ReferenceFolder();
    ReferenceFolder(const ReferenceFolder&) = delete;
    ReferenceFolder& operator=(const ReferenceFolder&) = delete;

    bool isValid() const { return m_valid; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Runs a statement on the copy, values bound in order.
    void exec(const QString& sql, const QVariantList& values = {});
    int count(const QString& sql, const QVariantList& values = {});
    // Points the reference connection at another file (missing or broken).
    void pointAt(const QString& file);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDM1> m_ownModule;
    bool m_valid = false;
};
