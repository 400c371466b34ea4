/*
 * Makes a copy of the open database in a backup folder, either from the saved settings
 * (MakeUserBackup) or from the options form's unsaved fields (TfmOptions::MakeBackup). Both go
 * through MakeBackupInto. It trims the folder and works out the target path. An automatic run
 * stops quietly when no copy is due. A missing folder, or a target that is the database itself, is
 * reported and stopped. A manual run asks first, copies, and then reports success or the file
 * error.
 */
#include "core/options/BackupCommand.h"

#include "core/common/globals.h"
#include "core/data/Backup.h"
#include "core/errors/FailureCause.h"
#include "core/options/UserSettings.h"
#include "core/options/options.h"
#include "platform/widgets/AppMessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

const QString MsgNoFolder = QStringLiteral("Rezerves kopijas direktorija \"%1\" neeksistē!");
const QString AskBackup = QStringLiteral("Vai vēlaties izveidot rezerves kopiju direktorijā \"%1\"?");
const QString MsgDone = QStringLiteral("Rezerves kopija ir izveidota.");
const QString MsgFailed = QStringLiteral("Rezerves kopiju neizdevās izveidot.\n%1");
const QString MsgTargetIsDatabase = QStringLiteral(
    "Rezerves kopijas direktorija \"%1\" ir pašas datubāzes direktorija: kopija aizstātu atvērto datubāzi. "
    "Izvēlieties citu direktoriju.");

} // namespace

void MakeUserBackup(bool automatic, QWidget* parent)
{
    MakeBackupInto(UserSettings().BackupDir(), UserSettings().AutoBackupType(), automatic, parent);
}

void MakeBackupInto(const QString& typedFolder, int autoBackupType, bool automatic, QWidget* parent)
{
    const QString folder = typedFolder.trimmed();
    const QString target = BackupTargetPath(folder);
    // The due check comes before the folder checks, so an automatic run that is not due shows
    // nothing, even when the folder is missing.
    if (automatic && !AutoBackupDue(target, autoBackupType, QDate::currentDate()))
        return;
    if (!QFileInfo(folder).isDir()) {
        AppMessageBox::error(MsgNoFolder.arg(folder), parent);
        return;
    }
    const QString database = QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile);
    // Said in both modes: the setting itself is wrong.
    if (BackupTargetIsDatabase(database, target)) {
        AppMessageBox::error(MsgTargetIsDatabase.arg(folder), parent);
        return;
    }
    if (!automatic && !AppMessageBox::askYesNo(AskBackup.arg(folder), parent))
        return;
    QString error;
    const bool copied = CopyDatabase(database, target, &error);
    // Automatic runs say nothing after the copy, whether it worked or not; the error text is
    // dropped.
    if (automatic)
        return;
    if (copied)
        AppMessageBox::information(MsgDone, parent);
    else
        AppMessageBox::error(MsgFailed.arg(FileErrorText(error)), parent);
}

void TfmOptions::MakeBackup(bool automatic)
{
    // The folder as the form shows it, typed or chosen but not yet saved.
    MakeBackupInto(edBackup->text(), cbAutoBackupType->currentIndex(), automatic, this);
}
