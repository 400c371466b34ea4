/*
 * Wraps Qt's file and folder dialogs for a filter form of alternating description and pattern
 * fields separated by "|". Start helpers turn the caller's current value into a starting folder
 * and a proposed name. runFileDialog builds one dialog from that start, the converted filters and
 * an optional default suffix, and each public chooser pairs a start helper with a mode and a
 * filter. The chosen path is written back into the caller's string, with native separators, only
 * when the user confirms.
 */
#include "core/common/Funkc_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

const QString OpenPictureFilter
    = QStringLiteral("All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
                     "|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp"
                     "|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
const QString SavePictureFilter
    = QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp"
                     "|All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp");
const QString SavePictureDefaultExtension = QStringLiteral("jpg");
// "*" matches every name; ChooseOpenProgram narrows the listing through directory filters instead.
const QString ProgramFileFilter = QStringLiteral("Programmas (*)|*");

namespace {
// The longest path the folder browse preselects (the system's limit less the
// terminating zero).
constexpr int MaxStartFolderLength = 259;
} // namespace

QStringList QtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Fields are taken in pairs, so a final description without a pattern is dropped: "A|*.a|B"
    // gives one entry.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // "*.jpg;*.jpeg" becomes "*.jpg *.jpeg", and empty pieces from a stray ";" are skipped.
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Qt reads the patterns from the parentheses that end the entry, so a
        // description that already shows them gets them in Qt's spelling.
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        // "JPEG Image File (*.jpg)" with pattern *.jpg comes out the same, because the old
        // parentheses were cut first and are not doubled.
        result.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return result;
}

FileDialogStart FileStart(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    // QFileInfo splits the text: "/home/u/a.txt" gives folder "/home/u" and name "a.txt", and a
    // bare "a.txt" gives folder ".".
    const QFileInfo info(fileName);
    return {info.path(), info.fileName()};
}

FileDialogStart OpenPictureStart(const QString& folderOrFile)
{
    if (folderOrFile.isEmpty())
        return {};
    const QFileInfo info(folderOrFile);
    // isFile looks at the disk: an existing file gives its folder, and anything else, a missing
    // file included, is taken as the folder itself.
    return {info.isFile() ? info.path() : folderOrFile, QString()};
}

FileDialogStart SavePictureStart(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    // Only the folder is kept, so the dialog proposes no name.
    return {QFileInfo(fileName).path(), QString()};
}

QString BrowseStartFolder(const QString& startFolder)
{
    // A missing or too long folder gives no preselection, and the dialog opens where it chooses.
    if (startFolder.isEmpty() || startFolder.size() > MaxStartFolderLength)
        return {};
    return QFileInfo(startFolder).isDir() ? startFolder : QString();
}

namespace {

// One dialog object per call, freed before returning.
bool runFileDialog(QWidget* owner, QFileDialog::AcceptMode mode, const FileDialogStart& start, const QString& filter,
    const QString& defaultExtension, QString& value, QDir::Filters listed = {})
{
    QFileDialog dialog(owner);
    // Only ChooseOpenProgram passes directory filters; an empty set keeps the dialog's default
    // listing.
    if (listed)
        dialog.setFilter(listed);
    dialog.setAcceptMode(mode);
    // Opening requires an existing file, while saving accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Without a value to start from, the dialog opens in the user's home
    // folder, never in whatever folder the program happened to start in.
    dialog.setDirectory(start.Folder.isEmpty() ? QDir::homePath() : start.Folder);
    const QStringList filters = QtNameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // Qt adds the suffix when the typed name has none: "scan" is saved as "scan.jpg".
    if (!defaultExtension.isEmpty())
        dialog.setDefaultSuffix(defaultExtension);
    if (!start.Name.isEmpty())
        dialog.selectFile(start.Name);
    // A cancelled dialog or an empty selection leaves value untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    value = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return true;
}

} // namespace

bool BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder, QString& folder)
{
    // ShowDirsOnly hides files, so only a folder can be picked.
    QFileDialog dialog(owner, title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const QString start = BrowseStartFolder(startFolder);
    if (!start.isEmpty())
        dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return true;
}

bool ChooseOpenFile(QWidget* owner, QString& fileName, const QString& filter)
{
    // fileName is both the starting point and the result.
    return runFileDialog(owner, QFileDialog::AcceptOpen, FileStart(fileName), filter, QString(), fileName);
}

bool ChooseOpenProgram(QWidget* owner, QString& fileName)
{
    return runFileDialog(owner, QFileDialog::AcceptOpen, FileStart(fileName), ProgramFileFilter, QString(), fileName,
        QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
}

bool ChooseSaveFile(QWidget* owner, QString& fileName, const QString& filter, const QString& defaultExtension)
{
    return runFileDialog(owner, QFileDialog::AcceptSave, FileStart(fileName), filter, defaultExtension, fileName);
}

bool ChooseOpenPicture(QWidget* owner, QString& folderOrFile)
{
    return runFileDialog(owner, QFileDialog::AcceptOpen, OpenPictureStart(folderOrFile), OpenPictureFilter, QString(),
        folderOrFile);
}

bool ChooseSavePicture(QWidget* owner, QString& fileName)
{
    return runFileDialog(owner, QFileDialog::AcceptSave, SavePictureStart(fileName), SavePictureFilter,
        SavePictureDefaultExtension, fileName);
}
