/*
 * Keeps the list of prescription blank types found in one folder, each a ".rec" layout whose
 * "Main" section has a non-empty trimmed "Title", together with its open reader. Load sets the
 * folder and rebuilds the list; Add and Remove then change the folder's files and the list
 * together. Add depends on the folder that Load stored; before a Load it returns CopyFailed. The
 * list stays in blankSortsBefore order, which insertSorted relies on.
 */
#include "clinical/prescriptions/prescribeBlanks.h"

#include "platform/text/LatvianLocale.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString BlankMainSection = QStringLiteral("Main");
const QString BlankTitleKey = QStringLiteral("Title");

// Titles compare under the Latvian collation; equal titles fall back to a case-sensitive file name
// comparison, so "Recepte" in "a.rec" comes before "Recepte" in "b.rec".
bool blankSortsBefore(const PrescriptionBlankFile& a, const PrescriptionBlankFile& b)
{
    static const QCollator collator{LatvianLocale()};
    const int byTitle = collator.compare(a.Title, b.Title);
    if (byTitle != 0)
        return byTitle < 0;
    return QFileInfo(a.Path).fileName() < QFileInfo(b.Path).fileName();
}

// Copies through a temporary file beside the target, so a failed copy
// leaves the blank that was there.
bool copyBlankFile(const QString& from, const QString& to)
{
    // Adding a file that is already the target copies nothing and counts as success.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return true;
    const QString temporary = to + QStringLiteral(".new");
    QFile::remove(temporary);
    if (!QFile::copy(from, temporary))
        return false;
    // The new blank gets owner read/write and group read access.
    QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // The old file is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(to);
    if (QFile::rename(temporary, to))
        return true;
    QFile::remove(temporary);
    return false;
}

} // namespace

QString TPrescriptionBlanks::TitleOf(const LayoutIni& ini)
{
    return ini.value(BlankMainSection, BlankTitleKey).trimmed();
}

bool TPrescriptionBlanks::Load(const QString& pluginsFolder)
{
    m_blanks.clear();
    m_folder = pluginsFolder;
    // mkpath also succeeds when the folder already exists; a failure leaves the list empty.
    if (pluginsFolder.isEmpty() || !QDir().mkpath(pluginsFolder))
        return false;
    // "*.rec" in any case, as the Windows program found them.
    const QFileInfoList files = QDir(pluginsFolder, QStringLiteral("*.rec"), QDir::Name | QDir::IgnoreCase,
        QDir::Files | QDir::Hidden | QDir::System)
                                    .entryInfoList();
    for (const QFileInfo& file : files) {
        auto ini = std::make_unique<LayoutIni>(file.absoluteFilePath());
        const QString title = TitleOf(*ini);
        // Files without a title are left out of the list, but their files stay in the folder.
        if (!title.isEmpty())
            m_blanks.push_back({title, file.absoluteFilePath(), std::move(ini)});
    }
    std::stable_sort(m_blanks.begin(), m_blanks.end(), blankSortsBefore);
    return !m_blanks.empty();
}

QStringList TPrescriptionBlanks::Titles() const
{
    QStringList titles;
    for (const PrescriptionBlankFile& blank : m_blanks)
        titles.append(blank.Title);
    return titles;
}

int TPrescriptionBlanks::IndexOfPath(const QString& path) const
{
    // Paths are compared as absolute paths, not canonical ones; the result is -1 when the path is
    // not listed.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (size_t i = 0; i < m_blanks.size(); ++i) {
        if (QFileInfo(m_blanks[i].Path).absoluteFilePath() == wanted)
            return int(i);
    }
    return -1;
}

int TPrescriptionBlanks::insertSorted(PrescriptionBlankFile blank)
{
    // upper_bound needs the list already sorted, and it places a new blank after any entries that
    // compare equal to it.
    const auto at = std::upper_bound(m_blanks.begin(), m_blanks.end(), blank, blankSortsBefore);
    const auto inserted = m_blanks.insert(at, std::move(blank));
    return int(inserted - m_blanks.begin());
}

TPrescriptionBlanks::AddResult TPrescriptionBlanks::Add(const QString& chosenFile,
    const std::function<bool()>& confirmReplace, int* index)
{
    // The chosen file is read once only to check its title, so a refused file leaves the folder
    // unchanged.
    if (TitleOf(LayoutIni(chosenFile)).isEmpty())
        return AddResult::NotALayout;
    const QString target = QDir(m_folder).filePath(QFileInfo(chosenFile).fileName());
    const bool exists = QFileInfo::exists(target);
    // Without a confirmReplace callback, an existing file is replaced without asking.
    if (exists && confirmReplace && !confirmReplace())
        return AddResult::Declined;
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder) || !copyBlankFile(chosenFile, target))
        return AddResult::CopyFailed;
    auto ini = std::make_unique<LayoutIni>(target);
    const QString title = TitleOf(*ini);
    // The old entry is dropped before the new one is inserted, so a replaced file is listed only
    // once; its position is worked out again because its title may have changed.
    if (const int listed = IndexOfPath(target); listed >= 0)
        m_blanks.erase(m_blanks.begin() + listed);
    const int added = insertSorted({title, target, std::move(ini)});
    if (index)
        *index = added;
    return exists ? AddResult::Replaced : AddResult::Added;
}

bool TPrescriptionBlanks::Remove(int index)
{
    if (index < 0 || index >= Count())
        return false;
    const QString path = m_blanks[size_t(index)].Path;
    // A file that is already gone still loses its entry; a file that cannot be deleted keeps its
    // entry.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    m_blanks.erase(m_blanks.begin() + index);
    return true;
}
