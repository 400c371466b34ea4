// The frame's own commands: the manual backup, reload and search, the help
// file, and cut, copy and paste of the focused text control; each in its
// menu and on the tool bar.
#include "mainwindow/frame/main.h"

#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/options/BackupCommand.h"
#include "mainwindow/frame/EditCommands.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/widgets/AppMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

namespace FrameCommandTexts {
const QString Find = QStringLiteral("&Meklēt...");
const QString FindHint = QStringLiteral("Meklēt");
const QString ReloadHint = QStringLiteral("Pārlādēt datus");
const QString Backup = QStringLiteral("&Kopija");
const QString BackupHint = QStringLiteral("Veidot datu rezerves kopiju");
const QString Import = QStringLiteral("&Importēt...");
const QString Contents = QStringLiteral("&Saturs");
// Both messages take the help file's path for %1, shown with the platform's separators: the first
// when no file is there, the second when a false OpenUrl result follows a file that exists.
const QString HelpMissing = QStringLiteral("Palīdzības fails \"%1\" nav atrasts.");
const QString HelpNotOpened = QStringLiteral("Palīdzības failu \"%1\" nevar atvērt: nav programmas, kas to parāda.");

// One edit command as built into the edit menu and the tool bar: object name, UTF-8 caption, theme
// icon, the command handed to RunEditCommand and the standard key shown as its shortcut.
struct EditItem {
    const char* Name;
    const char* Caption;
    const char* IconName; // the desktop theme's icon, when it has one
    EditCommand Command;
    QKeySequence::StandardKey Keys;
};
const EditItem EditItems[] = {
    {"EditCut1", "Izgriez&t", "edit-cut", EditCommand::Cut, QKeySequence::Cut},
    {"EditCopy1", "Kopēt", "edit-copy", EditCommand::Copy, QKeySequence::Copy},
    {"EditPaste1", "Ielīmēt", "edit-paste", EditCommand::Paste, QKeySequence::Paste},
};
} // namespace FrameCommandTexts

// Runs from BuildMenus once miReload exists, since miFind is inserted before it and miReload's
// icon is set here. It also creates tbMain, which AddPrintCommands later extends. miFind and
// miImport stay disabled until login.
void TfmMain::BuildFrameCommands(QMenu* data, QMenu* edit, QMenu* help)
{
    namespace T = FrameCommandTexts;
    tbMain = addToolBar(QStringLiteral("Rīki"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    QToolBar* toolBar = tbMain;

    miReload->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    miFind = new QAction(T::Find, this);
    miFind->setObjectName(QStringLiteral("miFind"));
    miFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    miFind->setToolTip(T::FindHint);
    miFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    miFind->setEnabled(false); // until login
    connect(miFind, &QAction::triggered, this, &TfmMain::miFindClick);
    // miFind goes just before miReload in the data menu; AddFindCommand later puts its items right
    // after miFind.
    data->insertAction(miReload, miFind);
    data->addSeparator();

    miBackup = data->addAction(T::Backup);
    miBackup->setObjectName(QStringLiteral("miBackup"));
    miBackup->setToolTip(T::BackupHint);
    miBackup->setIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
    connect(miBackup, &QAction::triggered, this, &TfmMain::miBackupClick);
    miImport = data->addAction(T::Import);
    miImport->setObjectName(QStringLiteral("miImport"));
    miImport->setEnabled(false); // until login
    connect(miImport, &QAction::triggered, this, &TfmMain::miImportClick);

    toolBar->addAction(miBackup);
    toolBar->addAction(miReload);
    toolBar->addAction(miFind);
    toolBar->addSeparator();

    // Cut, copy and paste, in the array's order, each go into the edit menu and onto the tool bar
    // after the separator.
    for (const T::EditItem& item : T::EditItems) {
        QAction* action = edit->addAction(QString::fromUtf8(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        action->setIcon(QIcon::fromTheme(QString::fromLatin1(item.IconName)));
        // The keys stay the text controls' own; the menu only names them.
        action->setShortcut(QKeySequence(item.Keys));
        action->setShortcutContext(Qt::WidgetShortcut);
        const EditCommand command = item.Command;
        // The target is whichever widget has focus when the action fires, so the command acts on
        // the control the user was in, not on one chosen when the menu was built.
        connect(action, &QAction::triggered, this, [command] { RunEditCommand(QApplication::focusWidget(), command); });
        toolBar->addAction(action);
    }

    QAction* contents = help->addAction(T::Contents);
    contents->setObjectName(QStringLiteral("miContents"));
    connect(contents, &QAction::triggered, this, &TfmMain::miContentsClick);
}

void TfmMain::miBackupClick()
{
    MakeUserBackup(false, this);
}

void TfmMain::miContentsClick()
{
    namespace T = FrameCommandTexts;
    const QString path = QDir(ProgramFolder()).filePath(HelpFileName);
    if (!QFileInfo(path).isFile()) {
        AppMessageBox::error(T::HelpMissing.arg(QDir::toNativeSeparators(path)), this);
        return;
    }
    if (!m_system.OpenUrl(QUrl::fromLocalFile(path)))
        AppMessageBox::error(T::HelpNotOpened.arg(QDir::toNativeSeparators(path)), this);
}

void TfmMain::miFindClick()
{
    // On the calendar page the search looks in the calendar. On every other page it opens the
    // patient search, passing the field of the patient grid's current sort column.
    if (ActivePageTag() == CalendarPageTag) {
        FindInCalendar();
        return;
    }
    OpenPatientSearch(Grid(PatientsPageTag)->ColumnField(m_patientSortColumn));
}

// ShowPage calls this on every page switch, so miFind follows m_loggedIn.
void TfmMain::EnableFindCommand()
{
    // Usable after login: every page has its search.
    miFind->setEnabled(m_loggedIn);
}
