#pragma once

#include <QString>

// A user name becomes a folder name and part of settings paths. The texts
// say why a name cannot be used; an empty text means it can.

// 1 to 10 characters of a plain folder name: not "." or "..", no leading
// dot, no path separator, no character a folder name or a settings section
// cannot hold (: * ? " < > | [ ]) and no control character.
QString UserNameProblem(const QString& userName);

// For a new user, beyond UserNameProblem: the name of a file or folder the
// program itself keeps in its folder, or a user who exists already under
// the same name spelt in other letter case (settings sections compare
// without case, so the two would share their settings).
QString NewUserNameConflict(const QString& userName);
