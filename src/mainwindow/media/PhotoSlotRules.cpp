/*
 * Window-free rules of the photo slots: reading the page letter and slot number out of a label
 * name such as "lbCPhoto3", the column of a slot, the new name of a photo added with renaming on,
 * the check that a rename stays in its folder, and the text of each message. Text from the
 * patient's record passes through PlainNamePart and then CutToFit, so that the built name is one
 * file name of at most 255 bytes in the encoding QFile::encodeName uses.
 */
#include "mainwindow/media/PhotoSlotRules.h"

#include <QFile>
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

// For example, the path "/img/a.jpg" with disk "3" for viewing gives Nevar atvērt foto
// "/img/a.jpg". then a line break, then Ievietojiet disku # 3 un mēģiniet vēlreiz.
QString MissingPhotoText(const QString& fullPath, const char* insertDisk, const QString& disk)
{
    return QString::fromUtf8(PhotoSlotTexts::CannotOpen) + QLatin1Char(' ') + PhotoSlotQuoted(fullPath)
        + QStringLiteral(".\n") + QString::fromUtf8(insertDisk) + disk + QString::fromUtf8(PhotoSlotTexts::TryAgain);
}

// The longest file name the file systems hold, in bytes.
constexpr qsizetype LongestFileName = 255;

// Text from the patient's record made fit for one plain file name: path
// separators, "..", control characters and the characters removable media
// cannot hold in a name become "_".
QString PlainNamePart(const QString& text)
{
    // Besides these characters, every control character also becomes "_".
    static const QString unfit = QStringLiteral("/\\:*?\"<>|");
    QString part;
    part.reserve(text.size());
    for (const QChar c : text)
        part.append(c.category() == QChar::Other_Control || unfit.contains(c) ? QChar(u'_') : c);
    // Each ".." becomes one "_"; for example, "a...b" becomes "a_.b".
    while (part.contains(QLatin1String("..")))
        part.replace(QLatin1String(".."), QLatin1String("_"));
    return part;
}

// Cuts the end of a part of a name (never inside a character) until the
// part and what follows it fit in one file name.
void CutToFit(QString& part, const QString& following)
{
    // Length is counted in encoded bytes, and a surrogate pair is removed whole. If the following
    // text alone is over 255 bytes, the part ends up empty.
    while (!part.isEmpty() && QFile::encodeName(part + following).size() > LongestFileName)
        part.chop(part.size() >= 2 && part.back().isLowSurrogate() ? 2 : 1);
}

bool IsPhotoSlotName(const QString& name)
{
    // The name must be exactly 9 characters. For example, "lbSPhoto8" passes, while "lbCPhoto9",
    // "lbXPhoto1" and "lbCPhoto10" do not.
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
    // digitValue turns '1' to '8' into 1 to 8.
    return IsPhotoSlotName(labelName) ? labelName[8].digitValue() : 0;
}

QString PhotoSlotColumn(int slot)
{
    return QStringLiteral("Photo%1").arg(slot);
}

QString RenamedPhotoPath(const QString& path, bool includeOldName, const PhotoRenameParts& parts)
{
    const QFileInfo info(path);
    const QString folder = info.path() + QLatin1Char('/');
    const QString name = info.fileName();
    // The surname is cut first, then the first name; the rest stays whole.
    QString last = PlainNamePart(parts.Last);
    if (includeOldName) {
        // For example, "/img/IMG_1.jpg" with surname "Aaa" becomes "/img/Aaa IMG_1.jpg".
        const QString following = QLatin1Char(' ') + name;
        CutToFit(last, following);
        return folder + last + following;
    }
    // The extension runs from the last dot and includes it, so "x.tar.gz" keeps ".gz"; a name with
    // no dot gets no extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    // Any page letter other than 'S', including a null QChar, gives " c".
    const QString kind = parts.Page == QLatin1Char('S') ? QStringLiteral(" s") : QStringLiteral(" c");
    // For example, Pacid 42, record 7, slot 3 and ".JPG", on page 'C', give " c4273.JPG", with the
    // numbers written together.
    const QString numbers = kind + QString::number(parts.Pacid) + QString::number(parts.RecordNumber)
        + QString::number(parts.Slot) + extension;
    QString first = PlainNamePart(parts.First);
    CutToFit(last, QLatin1Char(' ') + first + numbers);
    // The first name is cut only as far as the surname's cut above left it too long.
    CutToFit(first, QLatin1Char(' ') + numbers);
    return folder + last + QLatin1Char(' ') + first + numbers;
}

bool PhotoNameStaysInFolder(const QString& oldPath, const QString& newPath)
{
    const QFileInfo from(oldPath);
    const QFileInfo to(newPath);
    const QString name = to.fileName();
    // The rename is refused for an empty name, "." or "..", a name holding a backslash, a name
    // over 255 encoded bytes, or any folder other than the old one.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('\\')) && QFile::encodeName(name).size() <= LongestFileName
        && to.absolutePath() == from.absolutePath();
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
