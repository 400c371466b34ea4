// "&Meklēt skaņu": finds the record of a voice note among the notes of the
// sound folder and shows it.
#include "mainwindow/pages/mainRecordCommands.h"

#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/media/dialogPickList.h"
#include "mainwindow/pages/RecordCommandRules.h"
#include "platform/widgets/AppMessageBox.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace SoundFinderTexts {
const QString Item = QStringLiteral("&Meklēt skaņu");
const QString Hint = QStringLiteral("Meklēt skaņas ierakstu");
const QString Caption = QStringLiteral("Skaņas ieraksti");
const QString GoTo = QStringLiteral("Iet uz");
const QString Cancel = QStringLiteral("Atcelt");
const QString NoNotes = QStringLiteral("Šeit nav skaņas ierakstu.");
const QString DataMenu = QStringLiteral("&Dati");
} // namespace SoundFinderTexts

void TRecordPageCommands::AddFindSoundsItem()
{
    namespace T = SoundFinderTexts;
    miFindSounds = new QAction(T::Item, m_window);
    miFindSounds->setObjectName(QStringLiteral("miFindSounds"));
    miFindSounds->setToolTip(T::Hint);
    connect(miFindSounds, &QAction::triggered, this, [this] { RunGuarded([this] { miFindSoundsClick(); }); });
    for (QAction* item : m_window->menuBar()->actions()) {
        if (item->menu() && item->text() == T::DataMenu) {
            // After the patient search, with the other finding.
            QMenu* data = item->menu();
            const QList<QAction*> items = data->actions();
            const qsizetype after = items.indexOf(m_window->FindCommand());
            data->insertAction(after >= 0 && after + 1 < items.size() ? items.at(after + 1) : nullptr, miFindSounds);
        }
    }
}

void TRecordPageCommands::miFindSoundsClick()
{
    namespace T = SoundFinderTexts;
    if (!DM1 || !m_window->LoggedIn())
        return;
    const QStringList notes = SoundNoteNames(SoundFolder());
    if (notes.isEmpty()) {
        AppMessageBox::information(T::NoNotes, m_window);
        return;
    }
    TfmPickList pick(T::Caption, notes, T::GoTo, T::Cancel, m_window);
    if (pick.exec() != QDialog::Accepted)
        return;
    const TSoundNoteRecord record = SoundNoteRecord(pick.Chosen());
    const int pacid = SoundNotePatient(DM1->Hdbc1, record);
    // A note whose record is gone, or whose patient the list does not
    // hold now, leads nowhere.
    if (pacid <= 0 || !DM1->setPatient->Locate(QStringLiteral("Pacid"), pacid))
        return;
    const bool checkup = record.kind == TSoundNoteRecord::Kind::Checkup;
    const int tag = checkup ? CheckupPageTag : SurgeryPageTag;
    if (m_window->ActivePageTag() != tag)
        m_window->PageCommand(tag);
    if (m_window->ActivePageTag() != tag)
        return;
    TOEDataSet* records = checkup ? DM1->setCheckup : DM1->setSurgery;
    records->Locate(checkup ? QStringLiteral("Checkid") : QStringLiteral("Suid"), record.key);
}
