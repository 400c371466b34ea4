#pragma once

#include "platform/report/LayoutIni.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// One prescription blank type: a ".rec" layout file of the user's plugins
// folder whose section "Main" has a "Title", with its open reader.
struct PrescriptionBlankFile {
    QString Title;
    QString Path;
    std::unique_ptr<LayoutIni> Ini;
};

// The blank types of one plugins folder, sorted by title as a Latvian
// reader sorts (equal titles by file name).
class TPrescriptionBlanks {
public:
    // Lists the folder's blanks, creating the folder when it is missing;
    // false (and no blanks) when there is none or it cannot be made.
    bool Load(const QString& pluginsFolder);
    void Clear() { m_blanks.clear(); }

    int Count() const { return int(m_blanks.size()); }
    const PrescriptionBlankFile& At(int index) const { return m_blanks.at(size_t(index)); }
    QStringList Titles() const;
    int IndexOfPath(const QString& path) const;

    enum class AddResult { Added, Replaced, NotALayout, Declined, CopyFailed };
    // Copies a chosen file into the folder under its own name and lists it:
    // a file without a title is refused; an existing file of that name is
    // replaced only when `confirmReplace` says so, and its entry follows.
    // The blank's index goes to *index.
    AddResult Add(const QString& chosenFile, const std::function<bool()>& confirmReplace, int* index = nullptr);
    // Deletes the blank's file and its entry; false when the file stays.
    bool Remove(int index);

    // The trimmed "Title" of "Main"; empty for a file that is no blank.
    static QString TitleOf(const LayoutIni& ini);

private:
    int insertSorted(PrescriptionBlankFile blank);

    QString m_folder;
    std::vector<PrescriptionBlankFile> m_blanks;
};
