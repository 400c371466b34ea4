#pragma once

#include "core/options/UserSettings.h"

#include <QList>
#include <QString>

// The rules of the colleague calendar list, apart from its grid.

// Columns of the grid asgCU; 7 and 8 are hidden.
enum CalendarUserColumn {
    cuChecked = 0,
    cuUser = 1,
    cuPassword = 2,
    cuName = 3,
    cuSwatch = 4,
    cuPath = 5,
    cuInterval = 6,
    cuColor = 7,
    cuStoredPasswd = 8,
    cuColumnCount = 9
};

// What the grid shows for a password it holds.
inline const QString PasswordPlaceholder = QStringLiteral("******");

// The section of the n-th colleague calendar (n from 1).
QString CalendarUserSection(const QString& user, int n);

// The colleague calendars stored for user, in order; a section without a
// user name is skipped.
QList<CalendarUserRow> ReadCalendarUserSections(const QString& user);
// Replaces every stored colleague calendar of user by rows.
void WriteCalendarUserSections(const QString& user, const QList<CalendarUserRow>& rows);

// Validates and normalises the rows in order (user cut to 10 characters,
// stored password, display name, folder up to its last separator). Returns the message of the first
// failure, rows before it normalised; empty text when every row passes.
QString NormaliseCalendarUsers(QList<CalendarUserRow>& rows);

// Whether a folder names where it lies: an absolute path, a drive letter
// with colon, or a network share.
bool HasDrivePart(const QString& folder);
// The folder with one final separator (a folder typed without it is taken
// as that folder).
QString WithFinalSeparator(const QString& folder);
// The folder up to and including its last separator ("\" or "/"): a
// database file's path, or a folder typed without its final separator,
// gives the folder it lies in.
QString UpToLastSeparator(const QString& folder);

// A Windows colour number (red in the low byte) as a colour; invalid when
// the text is no number.
class QColor;
QColor ColorFromNumberText(const QString& text);
quint32 ColorNumber(const QColor& color);
