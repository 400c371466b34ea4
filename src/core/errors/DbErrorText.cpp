#include "core/errors/DbErrorText.h"

namespace {
QString CutThroughBracket(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char(']'));
    return end < 0 ? text : text.mid(end + 1);
}
} // namespace

QString DriverMessageCore(const QString& message)
{
    return CutThroughBracket(CutThroughBracket(message)).trimmed();
}

QString ReloadQuestionText(const QString& driverMessage)
{
    return QStringLiteral("Datubāzes kļūda: \"") + DriverMessageCore(driverMessage)
        + QStringLiteral("\"\nVai vēlaties pārlādēt datus?");
}
