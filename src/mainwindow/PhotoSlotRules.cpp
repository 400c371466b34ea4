/*
 * Reads a photo slot's page letter and number from its label name, builds the slot's column name
 * and a photo's new file name, and composes the messages the photo slots show. A slot label
 * follows a fixed nine-character pattern; for any other name, PhotoSlotPage returns an empty
 * character and PhotoSlotNumber returns 0. The message builders join the fixed texts with paths
 * quoted in double quotes.
 */
#include "mainwindow/PhotoSlotRules.h"

#include <QFileInfo>

namespace PhotoSlotTexts {
const char* const NoRoom = "Nav vietas kur pievienot foto";
const char* const CannotOpen = "Nevar atvērt foto";
const char* const InsertDiskView = "Ievietojiet disku # ";
const char* const InsertDiskDrag = "Lūdzu ievietojiet disku # ";
const char* const TryAgain = " un mēģiniet vēlreiz.";
const char* const WrongFormat = "Nepareizs foto formāts.";
const char* const RenameFailed = "Foto neizdevās pārdēvēt par";
const char* const KeepsOldName = "Tas paliek ar veco nosaukumu";
const char* const EditorFailed = "Neizdevās palaist attēlu redaktoru";
} // namespace PhotoSlotTexts

namespace {

QString PhotoSlotQuoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The two missing-photo messages differ only in the insert-disk text passed in, and the disk name
// follows that text directly.
QString MissingPhotoText(const QString& fullPath, const char* insertDisk, const QString& disk)
{
    return QString::fromUtf8(PhotoSlotTexts::CannotOpen) + QLatin1Char(' ') + PhotoSlotQuoted(fullPath)
        + QStringLiteral(".\n") + QString::fromUtf8(insertDisk) + disk + QString::fromUtf8(PhotoSlotTexts::TryAgain);
}

bool IsPhotoSlotName(const QString& name)
{
    // A slot name is exactly nine characters: "lb", the page letter C or S, "Photo", then a digit
    // from 1 to 8. For example, "lbSPhoto3" gives page S and slot 3.
    return name.size() == 9 && name.startsWith(QLatin1String("lb")) && name.mid(3, 5) == QLatin1String("Photo")
        && (name[2] == QLatin1Char('C') || name[2] == QLatin1Char('S')) && name[8] >= QLatin1Char('1')
        && name[8] <= QLatin1Char('8');
}

} // namespace

QChar PhotoSlotPage(const QString& labelName)
{
    return IsPhotoSlotName(labelName) ? labelName[2] : QChar();
}

int PhotoSlotNumber(const QString& labelName)
{
    return IsPhotoSlotName(labelName) ? labelName[8].digitValue() : 0;
}

QString PhotoSlotColumn(int slot)
{
    // Slot 3 maps to column "Photo3"; the slot number is not checked.
    return QStringLiteral("Photo%1").arg(slot);
}

QString RenamedPhotoPath(const QString& path, bool includeOldName, const PhotoRenameParts& parts)
{
    const QFileInfo info(path);
    // The folder keeps its path plus a slash, and only the file name is replaced.
    const QString folder = info.path() + QLatin1Char('/');
    if (includeOldName)
        return folder + parts.Last + QLatin1Char(' ') + info.fileName();
    const QString name = info.fileName();
    // The extension runs from the last dot, dot included; a name without a dot gets no extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    const QString kind = parts.Page == QLatin1Char('S') ? QStringLiteral(" s") : QStringLiteral(" c");
    // The new name is the surname, the first name, " s" or " c" by page, then the patient key, the
    // record number and the slot written with no separators. For example, key 12, record 5 and
    // slot 3 on page S end in " s1253" plus the extension.
    return folder + parts.Last + QLatin1Char(' ') + parts.First + kind + QString::number(parts.Pacid)
        + QString::number(parts.RecordNumber) + QString::number(parts.Slot) + extension;
}

QString NoFreeSlotText(const QString& file)
{
    return QString::fromUtf8(PhotoSlotTexts::NoRoom) + QLatin1Char('\n') + PhotoSlotQuoted(file) + QLatin1Char('.');
}

QString MissingPhotoViewText(const QString& fullPath, const QString& disk)
{
    return MissingPhotoText(fullPath, PhotoSlotTexts::InsertDiskView, disk);
}

QString MissingPhotoDragText(const QString& fullPath, const QString& disk)
{
    return MissingPhotoText(fullPath, PhotoSlotTexts::InsertDiskDrag, disk);
}

QString RenameFailedText(const QString& oldPath, const QString& newPath)
{
    return QString::fromUtf8(PhotoSlotTexts::RenameFailed) + QLatin1Char(' ') + PhotoSlotQuoted(newPath)
        + QStringLiteral(".\n") + QString::fromUtf8(PhotoSlotTexts::KeepsOldName) + QLatin1Char(' ')
        + PhotoSlotQuoted(oldPath) + QLatin1Char('.');
}

QString EditorFailedText(const QString& program)
{
    return QString::fromUtf8(PhotoSlotTexts::EditorFailed) + QLatin1Char(' ') + PhotoSlotQuoted(program)
        + QLatin1Char('.');
}

QString WrongPhotoFormatText()
{
    return QString::fromUtf8(PhotoSlotTexts::WrongFormat);
}
