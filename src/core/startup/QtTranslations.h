#pragma once

class QCoreApplication;

// Qt's own texts (the standard buttons OK, Cancel, Yes, No, the file and
// print dialogs, context menus) in Latvian, from the translations Qt ships
// (Debian's qt6-translations-l10n), and the kinds of entries a file dialog
// lists ("Mape"), which that catalogue lacks. False when Qt's translations
// are not installed: the program then runs with Qt's English texts.
bool InstallQtTranslations(QCoreApplication& app);
