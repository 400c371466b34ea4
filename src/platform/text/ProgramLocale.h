#pragma once

// Makes Latvian the locale of everything the program and Qt show or read:
// the default locale (QLocale()) and the locale Qt takes for the machine's
// (QLocale::system()), by which Qt's own dialogs write dates and sizes, as
// the file dialogs' lists do. The C library and the programs the program
// starts keep the machine's settings.
// Qt reads the machine's locale once, when the application object is made:
// call this before that.
void UseLatvianLocale();
