#pragma once

#include "core/common/FunkcHotkey.h"
#include "core/common/FunkcLists.h"
#include "core/common/FunkcTemplates.h"

#include <QDate>
#include <QString>

// Text helpers shared by every dialog.

// Doubles every apostrophe, for text placed between apostrophes in SQL.
// New statements bind their values instead.
QString QuoteSql(const QString& text);

// A Latvian personal code: DDMMYY-CNNNN, twelve characters with the hyphen
// seventh, and a correct check digit.
bool IsValidPersonalCode(const QString& code);
// The birth date a personal code carries (C = 0, 1, 2 for the 1800s, 1900s,
// 2000s), read from its digits alone; an invalid date when there are not
// exactly eleven digits or they form no date.
QDate BirthDateFromPersonalCode(const QString& code);

// Numbers as they go into SQL and files: "." as the decimal separator
// whatever the locale.
QString FloatToTextDot(double value);
double TextToFloatDot(const QString& text, double defaultValue);
// Format patterns as "0.00", "#,##0.0#", "0.00E+00", "0.0;(0.0);'nulle'":
// "0" a digit always shown, "#" a digit when there is one, "," groups the
// thousands with ",", "E+"/"E-" scientific form, text in quotes as it stands,
// up to three sections for positive, negative and zero values.
QString FormatFloatDot(const QString& format, double value);

// The version of the program file, cut to three parts ("2.7.2"); empty for
// any other file, which carries no version on this system.
QString FileVersionText(const QString& filePath);
// A four-part version text cut before its last "." (at most 11 characters
// kept first); a text without "." comes back whole.
QString ShortVersionText(const QString& fullVersion);
