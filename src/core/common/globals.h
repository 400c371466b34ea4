#pragma once

#include <QString>

// Constants and the little state that every module shares.

inline const QString DefaultDatabaseFile = QStringLiteral("tervix.mdb");
inline const QString ReferenceDatabaseFile = QStringLiteral("dati.mdb");
inline const QString HelpFileName = QStringLiteral("tervix.chm");
inline const QString RegistryKeyPath = QStringLiteral("\\SOFTWARE\\Selvanta\\tervix");
inline const QString ApplicationBaseTitle = QStringLiteral("Ordivale");

// The user whose database is open, and the folder that holds it (native
// path, no trailing separator). Both are empty until login.
extern QString CurrentUser;
extern QString CurrentProfileFolder;
// Which medium the settings store uses; false until the probe runs.
extern bool UseRegistry;

// Derived from CurrentProfileFolder on every call.
QString PluginsFolder();
QString SoundFolder();

// The application title: the caption of every message box and the base of
// the main window's title.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The folder of the executable, which holds the read-only parts that ship
// with the program. Tests point it elsewhere.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
// The program file's path (the program folder and the executable's name).
QString ProgramFilePath();
// Where writable defaults go when the program folder cannot be written.
QString UserDataFolder();
bool IsFolderWritable(const QString& folder);
