/*
 * Reads and writes the stored work hours, text of kind cal_times, for the options form. The user's
 * own hours go through Hdbc1. A colleague's go through Hdbc2, which is pointed at the colleague's
 * database folder each time. The grid is filled from that text and turned back into text on
 * saving. Writing needs to know whether a stored row already exists, so each save reads first or
 * carries the flag from an earlier read. EODBC failures become message boxes.
 */
#include "core/common/FunkcTemplates.h"
#include "core/common/globals.h"
#include "core/errors/FailureCause.h"
#include "core/options/dialogWorkTime.h"
#include "core/options/options.h"
#include "core/options/optionsCalendarUsers.h"
#include "core/users/Password.h"
#include "core/users/PasswordCheck.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/AppMessageBox.h"

#include <QDir>
#include <QTableWidget>

namespace {

const QString MsgWrongLogin = QStringLiteral("Nepareizs lietotāja vārds vai parole.");
const QString MsgCannotConnect = QStringLiteral("Nevar piekonektēties datubāzei.");
const QString MsgWorkTimeNotSaved = QStringLiteral("Darba laiku nevar saglabāt datubāzē.\n%1");
const QString MsgNoUserDatabase = QStringLiteral("Nav atvērta lietotāja datubāze.");
const QString WorkTimeKind = QStringLiteral("cal_times");

// Disconnects before replacing the attributes, so the next connection opens DefaultDatabaseFile
// inside folder rather than the previous database.
void pointAt(THdbc* connection, const QString& folder)
{
    connection->Disconnect();
    connection->Attributes = {QStringLiteral("DBQ=") + QDir(folder).filePath(DefaultDatabaseFile)};
}

} // namespace

WorkTimeRow ReadWorkTime(THdbc* connection)
{
    const std::optional<QString> stored = KindText(connection, WorkTimeKind);
    // exists tells a later write whether a row is stored; with none, the default hours stand in as
    // the text.
    return {stored.has_value(), stored.value_or(DefaultWorkTimeText())};
}

void WriteWorkTime(THdbc* connection, const QString& text, bool exists)
{
    StoreKindText(connection, WorkTimeKind, text, exists);
}

void TfmOptions::LoadWorkTime()
{
    QString text = DefaultWorkTimeText();
    // Without a user database the grid keeps the default hours.
    if (Hdbc1) {
        try {
            text = ReadWorkTime(Hdbc1).text;
        } catch (const EODBC&) {
            // The hours show their default; saving tells if the database is away.
        }
    }
    FillWorkTimeGrid(asgWorkTime, text);
}

bool TfmOptions::SaveWorkTime()
{
    if (!Hdbc1) {
        AppMessageBox::error(MsgWorkTimeNotSaved.arg(MsgNoUserDatabase), this);
        return false;
    }
    try {
        // The row's existence is read just before writing, so StoreKindText learns whether a row
        // is there at that moment.
        WriteWorkTime(Hdbc1, WorkTimeTextFromGrid(asgWorkTime), ReadWorkTime(Hdbc1).exists);
        return true;
    } catch (const EODBC& e) {
        AppMessageBox::error(MsgWorkTimeNotSaved.arg(DatabaseErrorText(e)), this);
        return false;
    }
}

void TfmOptions::btWorkTimeCUClick()
{
    if (!HasCalendarUsers() || !Hdbc2)
        return;
    // With no current row (-1), the first colleague is taken.
    const int row = qMax(0, asgCU->currentRow());
    const CalendarUserRow colleague = CalendarUserAt(row);
    if (colleague.path.isEmpty())
        return;

    WorkTimeRow hours;
    try {
        pointAt(Hdbc2, colleague.path);
        Hdbc2->Connect();
        // The password kept from the last save of the list, checked against
        // the colleague's own login.
        if (!CheckUserLogin(Hdbc2, colleague.user, UnscramblePassword(colleague.user, colleague.storedPasswd))) {
            Hdbc2->Disconnect();
            AppMessageBox::error(MsgWrongLogin, this);
            return;
        }
        // Read only once the colleague's login has passed.
        hours = ReadWorkTime(Hdbc2);
        Hdbc2->Disconnect();
    } catch (const EODBC&) {
        Hdbc2->Disconnect();
        AppMessageBox::error(MsgCannotConnect, this);
        return;
    }

    // Hdbc2 is already disconnected here, so the connection stays closed while the dialog is open.
    TfmDialogWorkTime dialog(this);
    FillWorkTimeGrid(dialog.asgWorkTime, hours.text);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // hours.exists, read before the dialog, tells the save whether the colleague already had
    // stored hours.
    SaveColleagueWorkTime(colleague.path, WorkTimeTextFromGrid(dialog.asgWorkTime), hours.exists);
}

bool TfmOptions::SaveColleagueWorkTime(const QString& folder, const QString& text, bool exists)
{
    try {
        pointAt(Hdbc2, folder);
        WriteWorkTime(Hdbc2, text, exists);
        Hdbc2->Disconnect();
        return true;
    } catch (const EODBC&) {
        Hdbc2->Disconnect();
        AppMessageBox::error(MsgCannotConnect, this);
        return false;
    }
}
