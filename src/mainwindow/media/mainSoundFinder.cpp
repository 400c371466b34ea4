// "&Meklēt skaņu": finds the record of a voice note among the notes of the
// sound folder and shows it.
#include "mainwindow/commands/mainRecordCommands.h"

#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "mainwindow/commands/RecordCommandRules.h"
#include "mainwindow/commands/RecordPageCommandsHost.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/media/dialogPickList.h"
#include "platform/widgets/AppMessageBox.h"

#include <QAction>

namespace SoundFinderTexts {
const QString Item = QStringLiteral("&Meklēt skaņu");
const QString Hint = QStringLiteral("Meklēt skaņas ierakstu");
const QString Caption = QStringLiteral("Skaņas ieraksti");
const QString GoTo = QStringLiteral("Iet uz");
const QString Cancel = QStringLiteral("Atcelt");
const QString NoNotes = QStringLiteral("Šeit nav skaņas ierakstu.");
} // namespace SoundFinderTexts

void TRecordPageCommands::AddFindSoundsItem()
{
    namespace T = SoundFinderTexts;
    // The command is owned by the host's dialog owner and handed to its find commands; its clicks
    // run through RunGuarded.
    miFindSounds = new QAction(T::Item, m_host.DialogOwner());
    miFindSounds->setObjectName(QStringLiteral("miFindSounds"));
    miFindSounds->setToolTip(T::Hint);
    connect(miFindSounds, &QAction::triggered, this, [this] { RunGuarded([this] { miFindSoundsClick(); }); });
    m_host.AddFindCommand(miFindSounds);
}

void TRecordPageCommands::miFindSoundsClick()
{
    namespace T = SoundFinderTexts;
    // Nothing is searched before login.
    if (!m_host.LoggedIn())
        return;
    const QStringList notes = SoundNoteNames(SoundFolder());
    // With no notes in the sound folder a message says so and no list opens.
    if (notes.isEmpty()) {
        AppMessageBox::information(T::NoNotes, m_host.DialogOwner());
        return;
    }
    TfmPickList pick(T::Caption, notes, T::GoTo, T::Cancel, m_host.DialogOwner());
    if (pick.exec() != QDialog::Accepted)
        return;
    // The chosen name gives the record's kind and key; the patient is then looked up through the
    // module's database connection.
    const TSoundNoteRecord record = SoundNoteRecord(pick.Chosen());
    TDM1& module = m_host.Module();
    const int pacid = SoundNotePatient(module.Hdbc1, record);
    // A note whose record is gone, or whose patient the list does not
    // hold now, leads nowhere.
    if (pacid <= 0 || !module.setPatient->Locate(QStringLiteral("Pacid"), pacid))
        return;
    const bool checkup = record.kind == TSoundNoteRecord::Kind::Checkup;
    const int tag = checkup ? CheckupPageTag : SurgeryPageTag;
    // The page switch may not take place; the second check stops the locate when the page of that
    // tag did not become active.
    if (m_host.ActivePageTag() != tag)
        m_host.PageCommand(tag);
    if (m_host.ActivePageTag() != tag)
        return;
    // The record is located in the page's own data set by its key column: Checkid in setCheckup
    // for a check-up, otherwise Suid in setSurgery.
    TOEDataSet* records = checkup ? module.setCheckup : module.setSurgery;
    records->Locate(checkup ? QStringLiteral("Checkid") : QStringLiteral("Suid"), record.key);
}
