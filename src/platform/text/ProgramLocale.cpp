#include "platform/text/ProgramLocale.h"

#include "platform/text/LatvianLocale.h"

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

namespace {

// Qt takes the machine's locale from the environment, the first of these
// that is set winning, and keeps what it read for the rest of the run.
const char* const LocaleVariable = "LC_ALL";
const char* const LatvianLocaleName = "lv_LV.UTF-8";

} // namespace

void UseLatvianLocale()
{
    const bool wasSet = qEnvironmentVariableIsSet(LocaleVariable);
    const QByteArray machine = qgetenv(LocaleVariable);
    qputenv(LocaleVariable, LatvianLocaleName);
    // Asking once makes Qt read and keep it.
    (void)QLocale::system();
    if (wasSet)
        qputenv(LocaleVariable, machine);
    else
        qunsetenv(LocaleVariable);
    QLocale::setDefault(LatvianLocale());
}
