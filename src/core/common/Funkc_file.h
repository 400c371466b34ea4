#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Filters in the "description|pattern|description|pattern" form; patterns
// within one entry are separated by ";".
extern const QString OpenPictureFilter;
extern const QString SavePictureFilter;
extern const QString SavePictureDefaultExtension;
// Programs: Linux programs carry no extension, so the dialog lists the
// files that may be run (and folders to go through).
extern const QString ProgramFileFilter;

// The filter pairs as Qt's file dialogs take them: one "description
// (pattern pattern)" entry per pair.
QStringList QtNameFilters(const QString& filter);

// Where a file dialog opens and which name it proposes.
struct FileDialogStart {
    QString Folder;
    QString Name;
};
// The folder and name parts of the current value (open and save alike); an
// empty value opens wherever the dialog likes.
FileDialogStart FileStart(const QString& fileName);
// The current value is a folder, or a picture whose folder is used; no name.
FileDialogStart OpenPictureStart(const QString& folderOrFile);
FileDialogStart SavePictureStart(const QString& fileName);
// The folder a folder browse preselects: the start folder when it exists and
// fits the system's path limit, else none.
QString BrowseStartFolder(const QString& startFolder);

// Each returns true when the user confirmed a choice, and only then replaces
// the value it was given.
bool BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder, QString& folder);
bool ChooseOpenFile(QWidget* owner, QString& fileName, const QString& filter);
bool ChooseOpenProgram(QWidget* owner, QString& fileName);
bool ChooseSaveFile(QWidget* owner, QString& fileName, const QString& filter, const QString& defaultExtension);
bool ChooseOpenPicture(QWidget* owner, QString& folderOrFile);
bool ChooseSavePicture(QWidget* owner, QString& fileName);
