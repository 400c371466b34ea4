#include "core/data/Backup.h"
#include "core/common/globals.h"
#include "core/options/options.h"
#include "platform/widgets/AppMessageBox.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString MsgNoFolder = QStringLiteral("Rezerves kopijas direktorija \"%1\" neeksistē!");
const QString AskBackup = QStringLiteral("Vai vēlaties izveidot rezerves kopiju direktorijā \"%1\"?");
const QString MsgDone = QStringLiteral("Rezerves kopija ir izveidota.");
const QString MsgFailed = QStringLiteral("Rezerves kopiju neizdevās izveidot.\n%1");

} // namespace

void TfmOptions::MakeBackup(bool automatic)
{
    const QString folder = BackupDir();
    const QString target = BackupTargetPath(folder);
    if (automatic && !AutoBackupDue(target, AutoBackupType(), QDate::currentDate()))
        return;
    if (!QFileInfo(folder).isDir()) {
        AppMessageBox::error(MsgNoFolder.arg(folder), this);
        return;
    }
    if (!automatic && !AppMessageBox::askYesNo(AskBackup.arg(folder), this))
        return;
    QString error;
    const bool copied = CopyDatabase(QDir(CurrentProfileFolder).filePath(DefaultDatabaseFile), target, &error);
    if (automatic)
        return;
    if (copied)
        AppMessageBox::information(MsgDone, this);
    else
        AppMessageBox::error(MsgFailed.arg(error), this);
}
