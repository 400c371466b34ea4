#pragma once

#include <QChar>
#include <QString>

// What a photo slot of the check-up and manipulation pages knows without a
// window: its column, its page, the name a photo takes when it is added and
// the texts of its messages.

// The page letter of a slot label's name ("lbCPhoto3": 'C', "lbSPhoto3":
// 'S') and its slot number 1 to 8; 0 / 0 when the name is no slot's.
QChar PhotoSlotPage(const QString& labelName);
int PhotoSlotNumber(const QString& labelName);
// The row's column of a slot: "Photo1" ... "Photo8".
QString PhotoSlotColumn(int slot);

// The name a photo gets in its own folder when it is added with renaming on:
// "<Last> <old name>" with the old name kept, or else "<Last> <First> c<Pacid>
// <Checknr><slot>.<ext>" (" s" and the manipulation number on that page),
// the numbers written as plain decimals. It is one plain file name: what
// comes from the patient's record has its separators, "..", control
// characters and characters a file name cannot hold replaced by "_", and is
// cut so that the name fits in 255 bytes.
struct PhotoRenameParts {
    QString Last;
    QString First;
    int Pacid = 0;
    int RecordNumber = 0;
    QChar Page;
    int Slot = 0;
};
QString RenamedPhotoPath(const QString& path, bool includeOldName, const PhotoRenameParts& parts);
// Whether the new path is one plain file name in the old path's folder; a
// rename to any other is refused.
bool PhotoNameStaysInFolder(const QString& oldPath, const QString& newPath);

// The messages of the slots.
QString NoFreeSlotText(const QString& file);
QString MissingPhotoViewText(const QString& fullPath, const QString& disk);
QString MissingPhotoDragText(const QString& fullPath, const QString& disk);
QString RenameFailedText(const QString& oldPath, const QString& newPath);
QString EditorFailedText(const QString& program);
// "Nepareizs foto formāts."
QString WrongPhotoFormatText();
