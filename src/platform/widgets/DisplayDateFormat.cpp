/*
 * Keeps the display date format in a function-local static string and announces each real change
 * through the single notifier's changed signal.
 */
#include "platform/widgets/DisplayDateFormat.h"

namespace {

QString& displayDateFormatValue()
{
    static QString format = QStringLiteral("dd.MM.yyyy");
    return format;
}

} // namespace

QString DisplayDateFormat()
{
    return displayDateFormatValue();
}

void SetDisplayDateFormat(const QString& format)
{
    // An empty or unchanged format returns before the signal, so grids and pickers repaint only on
    // a real change.
    if (format.isEmpty() || format == displayDateFormatValue())
        return;
    displayDateFormatValue() = format;
    emit TDisplayDateFormat::Notifier()->changed();
}

TDisplayDateFormat* TDisplayDateFormat::Notifier()
{
    static TDisplayDateFormat notifier;
    return &notifier;
}
