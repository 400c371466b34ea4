#pragma once

#include <QString>

// Two forms of a password.
//
// A login password lives in the table `user` of a practice database as a
// salted slow hash: it is only ever verified, never recovered.
//
// A colleague's calendar password must be recovered by the program, which
// logs into the colleague's database with it; the settings keep it in the
// reversible scramble below, keyed by the colleague's user name.

// User names and passwords are 1 to 10 characters.
constexpr int MaxUserNameLength = 10;
constexpr int MaxPasswordLength = 10;

// The stored form of a password of up to MaxPasswordLength characters:
// three printable characters (A to X) per password character, so that it
// needs no quoting anywhere. Pure functions of their arguments.
QString ScramblePassword(const QString& userName, const QString& password);
// The password back; empty text for a stored form that is not one.
QString UnscramblePassword(const QString& userName, const QString& stored);

// A salted slow hash of the password for `user.Passwd`. Empty text when the
// hash cannot be made (out of memory).
QString HashPassword(const QString& password);
// Whether password matches the stored hash. An empty or malformed stored
// value never matches.
bool VerifyPassword(const QString& password, const QString& storedHash);
