#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TDM1;

// The data module on a copy of the program's template database in a
// temporary folder, with one patient current: what the photo forms read of
// the current patient.
class PhotoPractice {
public:
    PhotoPractice(const QString& first, const QString& last);
    ~PhotoPractice();
    PhotoPractice(const PhotoPractice&) = delete;
    PhotoPractice& operator=(const PhotoPractice&) = delete;

    bool isValid() const { return m_valid; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDM1> m_ownModule;
    bool m_valid = false;
};
