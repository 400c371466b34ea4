/*
 * Checks user names against the rules for folder and settings-section names. For a new user it
 * also checks what exists already: entries of the program folder and the profiles folder, compared
 * without letter case, and the settings sections. isProfileFolder tells a user's folder from the
 * program's own, which decides whether an entry of the same name blocks the name or only shows
 * another spelling.
 */
#include "core/users/UserNames.h"

#include "core/common/MyRegistry.h"
#include "core/common/ProfileFolders.h"
#include "core/common/globals.h"
#include "core/options/optionsSettings.h"
#include "core/users/Password.h"

#include <QDir>
#include <QFileInfo>

namespace UserNameTexts {
const QString Empty = QStringLiteral("Tukšs lietotāja vārds.");
const QString TooLong = QStringLiteral("Lietotāja vārds ir garāks par %1 zīmēm.");
const QString NotAFolderName
    = QStringLiteral("Lietotāja vārds nedrīkst sākties ar punktu, un tajā nedrīkst būt zīmes / \\ : * ? \" < > | [ ] "
                     "un vadības zīmes.");
const QString ProgramsOwn
    = QStringLiteral("Vārds \"%1\" pieder programmas datnei vai direktorijai. Izvēlieties citu lietotāja vārdu.");
const QString OtherCase
    = QStringLiteral("Lietotājs \"%1\" jau eksistē. Lietotāju vārdos lielos un mazos burtus neatšķir.");
const QString Forbidden = QStringLiteral("/\\:*?\"<>|[]");
} // namespace UserNameTexts

namespace {

bool isUserNameControl(QChar c)
{
    // Format characters count too, such as invisible zero-width marks that would make two names
    // look alike.
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

// The entry of folder whose name equals name without regard to case.
QFileInfo entryNamed(const QString& folder, const QString& name)
{
    const QString folded = name.toCaseFolded();
    // Hidden and system entries are listed as well, so no entry escapes the comparison.
    const auto entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().toCaseFolded() == folded)
            return entry;
    }
    return {};
}

// A folder some user works in (or may: an empty one loses nothing): it
// holds a practice database or prescription blanks, or the settings know a
// user by its name. Any other folder with content is the program's.
bool isProfileFolder(const QFileInfo& entry)
{
    if (!entry.isDir())
        return false;
    const QDir folder(entry.absoluteFilePath());
    // A practice database file or a plugins folder marks a user's folder.
    if (QFileInfo(folder.filePath(DefaultDatabaseFile)).isFile()
        || QFileInfo(folder.filePath(QStringLiteral("plugins"))).isDir())
        return true;
    if (folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return true;
    // Otherwise only a settings section under the folder's name makes the folder a user's.
    return MyRegistry().SectionExists(UserSection(entry.fileName()));
}

// How an existing user spells the name, when only letter case differs.
QString otherSpelling(const QString& userName)
{
    for (const QString& folder : {ProgramFolder(), ProfilesFolder()}) {
        const QFileInfo entry = entryNamed(folder, userName);
        // An entry spelt exactly like the name is the same user, not another spelling.
        if (entry.exists() && entry.fileName() != userName && isProfileFolder(entry))
            return entry.fileName();
    }
    const QString section = MyRegistry().SectionName(UserSection(userName));
    // Strips the section prefix, whose length is taken from UserSection of an empty name, leaving
    // the name as the settings spell it.
    const QString stored = section.mid(UserSection(QString()).size());
    return !section.isEmpty() && stored != userName ? stored : QString();
}

} // namespace

QString UserNameProblem(const QString& userName)
{
    // Blank names are refused; blanks inside or around a name are kept as typed.
    if (userName.trimmed().isEmpty())
        return UserNameTexts::Empty;
    // Counts QString units, so a character outside the basic plane counts twice.
    if (userName.size() > MaxUserNameLength)
        return UserNameTexts::TooLong.arg(MaxUserNameLength);
    // A leading dot also covers "." and "..", so together with the forbidden "/" and "\" no name
    // can point at or above its folder.
    if (userName.startsWith(QLatin1Char('.')))
        return UserNameTexts::NotAFolderName;
    for (QChar c : userName) {
        if (isUserNameControl(c) || UserNameTexts::Forbidden.contains(c))
            return UserNameTexts::NotAFolderName;
    }
    return QString();
}

QString NewUserNameConflict(const QString& userName)
{
    if (const QString problem = UserNameProblem(userName); !problem.isEmpty())
        return problem;
    const QFileInfo own = entryNamed(ProgramFolder(), userName);
    // An entry of the program folder blocks the name unless it is a user's folder. A user folder
    // spelt exactly the same is no conflict at all.
    if (own.exists() && !isProfileFolder(own))
        return UserNameTexts::ProgramsOwn.arg(own.fileName());
    if (const QString spelling = otherSpelling(userName); !spelling.isEmpty())
        return UserNameTexts::OtherCase.arg(spelling);
    return QString();
}
