/*
 * Builds the reload question of the database-error handler: a driver message loses its bracketed
 * source prefixes, and a data-layer error first tries a known cause's text.
 */
#include "core/errors/DbErrorText.h"

#include "core/errors/FailureCause.h"
#include "platform/db/EODBC.h"

namespace {
QString CutThroughBracket(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char(']'));
    return end < 0 ? text : text.mid(end + 1);
}
} // namespace

QString DriverMessageCore(const QString& message)
{
    // "[A][B] locked " loses "[A]", then "[B]", and trims to "locked".
    return CutThroughBracket(CutThroughBracket(message)).trimmed();
}

namespace {
QString reloadQuestion(const QString& shown)
{
    return QStringLiteral("Datubāzes kļūda: \"") + shown + QStringLiteral("\"\nVai vēlaties pārlādēt datus?");
}
} // namespace

QString ReloadQuestionText(const QString& driverMessage)
{
    return reloadQuestion(DriverMessageCore(driverMessage));
}

QString ReloadQuestionText(const EODBC& error)
{
    return reloadQuestion(DatabaseErrorText(error));
}
