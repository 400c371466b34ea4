#pragma once

#include <QPixmap>

// The pictures that ship inside the program: the splash picture and the
// program's picture shown by the About box.
QPixmap SplashPicture();
QPixmap ProgramPicture();
