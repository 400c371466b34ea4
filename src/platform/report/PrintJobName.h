#pragma once

#include <QString>

// The name a print job goes by. The print dialog offers it, with ".pdf"
// after it, as the file to print into, so it is a plain file name made of
// the title: no folders in it, none of the characters that this or a
// Windows file system refuses (each stands as "_"), no control characters,
// no blanks or dots at its ends, and short enough for any file system's
// names. Empty for a title with nothing left (the dialog then offers its
// own name).
QString PrintJobName(const QString& title);
