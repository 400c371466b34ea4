/*
 * Sorts database and file failures into a few causes and words each cause in Latvian. SQLite
 * errors are judged by the low byte of their code and by the message's text. A text matches the
 * system's words first (Qt's and the C library's for each errno), then SQLite's English phrases.
 * FailureCauseText gives empty text for Other, so DatabaseErrorText and FileErrorText fall back to
 * the driver's or system's own words.
 */
#include "core/errors/FailureCause.h"

#include "core/errors/DbErrorText.h"
#include "platform/db/EODBC.h"

#include <QList>
#include <QPair>

#include <cerrno>
#include <cstring>

namespace {

using Cause = TFailureCause;

// SQLite's primary result codes (the low byte of an extended code).
constexpr int SqlitePerm = 3;
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteAuth = 23;
constexpr int SqliteNotADb = 26;

Cause causeOfSqliteCode(int code)
{
    // Extended codes carry the primary code in the low byte: 261 keeps 5, which is Busy.
    switch (code & 0xFF) {
    case SqliteBusy:
    case SqliteLocked:
        return Cause::Busy;
    case SqliteFull:
        return Cause::DiskFull;
    case SqliteReadOnly:
        return Cause::ReadOnly;
    case SqlitePerm:
    case SqliteAuth:
        return Cause::NoPermission;
    case SqliteCorrupt:
    case SqliteNotADb:
        return Cause::Damaged;
    case SqliteCantOpen:
        return Cause::CannotOpen;
    default:
        return Cause::Other;
    }
}

// SQLite's own words for its result codes.
const QList<QPair<QString, Cause>>& sqliteWords()
{
    // Built once, on the first call.
    static const QList<QPair<QString, Cause>> words = [] {
        QList<QPair<QString, Cause>> list;
        const QList<QPair<const char*, Cause>> sqlite = {{"database is locked", Cause::Busy},
            {"database table is locked", Cause::Busy}, {"database or disk is full", Cause::DiskFull},
            {"attempt to write a readonly database", Cause::ReadOnly},
            {"unable to open database file", Cause::CannotOpen}, {"database disk image is malformed", Cause::Damaged},
            {"file is not a database", Cause::Damaged}, {"access permission denied", Cause::NoPermission}};
        for (const auto& [text, cause] : sqlite)
            list.append({QString::fromLatin1(text), cause});
        return list;
    }();
    return words;
}

// The system's words for a cause: Qt's in the language of the translations
// installed now (they may come after a first failure), which some of Qt's
// texts are, and the C library's, which the others and outside programs
// (the archiver) print.
QList<QPair<QString, Cause>> systemWords()
{
    const QList<QPair<int, Cause>> numbers = {{ENOSPC, Cause::DiskFull}, {EDQUOT, Cause::DiskFull},
        {EROFS, Cause::ReadOnly}, {ENOENT, Cause::NotFound}, {ENOTDIR, Cause::NotFound}, {EACCES, Cause::NoPermission},
        {EPERM, Cause::NoPermission}, {EBUSY, Cause::Busy}};
    QList<QPair<QString, Cause>> list;
    for (const auto& [number, cause] : numbers) {
        // Each errno adds two texts, Qt's and the C library's, since they may differ in wording or
        // language.
        list.append({qt_error_string(number), cause});
        list.append({QString::fromLocal8Bit(std::strerror(number)), cause});
    }
    return list;
}

Cause causeOfWords(const QString& text, const QList<QPair<QString, Cause>>& words)
{
    // The first entry whose text occurs wins, so list order settles overlaps.
    for (const auto& [known, cause] : words) {
        // An empty entry is skipped: every text contains the empty string and would match it.
        if (!known.isEmpty() && text.contains(known, Qt::CaseInsensitive))
            return cause;
    }
    return Cause::Other;
}

} // namespace

TFailureCause FailureCauseOfText(const QString& systemText)
{
    // SQLite's phrases count only when no system text matched.
    const Cause bySystem = causeOfWords(systemText, systemWords());
    return bySystem != Cause::Other ? bySystem : causeOfWords(systemText, sqliteWords());
}

TFailureCause DatabaseFailureCause(const EODBC& error)
{
    // Our own refusal of a damaged file names what is wrong with it.
    if (error.NativeError == EODBC::DamagedFile || error.NativeError == EODBC::DuplicateKey)
        return Cause::Other;
    // A code of zero or below says nothing; the text alone decides.
    const Cause byCode = error.NativeError > 0 ? causeOfSqliteCode(error.NativeError) : Cause::Other;
    // The system's words may say more than SQLite's code ("cannot open" for
    // a folder without permission).
    const Cause byText = FailureCauseOfText(error.Message);
    // The text wins when the code gives Other, or gives CannotOpen while the text names a cause (a
    // permission text turns CannotOpen into NoPermission); any other code, such as Busy, stands
    // whatever the text says.
    if (byCode == Cause::Other || (byCode == Cause::CannotOpen && byText != Cause::Other))
        return byText;
    return byCode;
}

QString FailureCauseText(TFailureCause cause)
{
    switch (cause) {
    case Cause::Busy:
        return QStringLiteral("Datubāze ir aizņemta vai bloķēta: to pašlaik izmanto cita darbstacija");
    case Cause::DiskFull:
        return QStringLiteral("Diskā nav brīvas vietas");
    case Cause::ReadOnly:
        return QStringLiteral("Disks vai direktorija ir tikai lasāma: tajā nevar ierakstīt");
    case Cause::NotFound:
        return QStringLiteral("Datne vai direktorija nav atrasta");
    case Cause::NoPermission:
        return QStringLiteral("Nav tiesību piekļūt datnei vai direktorijai");
    case Cause::CannotOpen:
        return QStringLiteral("Datni nevar atvērt: tās nav vai tai nav piekļuves tiesību");
    case Cause::Damaged:
        return QStringLiteral("Datubāzes datne ir bojāta");
    case Cause::Other:
        break;
    }
    // Other has no words of ours; callers show the original text instead.
    return QString();
}

QString DatabaseErrorText(const EODBC& error)
{
    const QString ours = FailureCauseText(DatabaseFailureCause(error));
    // With no known cause, the driver's message without its source names is shown.
    return ours.isEmpty() ? DriverMessageCore(error.Message) : ours;
}

QString FileErrorText(const QString& systemText)
{
    const QString ours = FailureCauseText(FailureCauseOfText(systemText));
    // With no known cause, the system text is returned unchanged.
    return ours.isEmpty() ? systemText : ours;
}
