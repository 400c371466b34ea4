#include "core/startup/ProgramPictures.h"

#include <QtGlobal>

// The resources are compiled into a static library; nothing would pull them
// into the program without an explicit initialisation.
static void initCoreResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(core);
        return true;
    }();
    Q_UNUSED(done);
}

QPixmap SplashPicture()
{
    initCoreResources();
    return QPixmap(QStringLiteral(":/core/images/splash.png"));
}

QPixmap ProgramPicture()
{
    initCoreResources();
    return QPixmap(QStringLiteral(":/core/images/program.png"));
}
