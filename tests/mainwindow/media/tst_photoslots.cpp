/*
 * Tests TPhotoSlots, the eight photo labels on the check-up and manipulation pages of the main
 * window. init builds a practice window with one patient and one check-up row, a temporary photo
 * folder set as ImageDir, a comparison window published through the global fmPhotos, and a message
 * capture started after login. Each test writes Photo columns directly with SQL or adds files
 * through the slots, opens a page and checks the labels, the stored values after Post, renames
 * done on save, drops, menus, the viewer and editor, and the comparison panes. cleanup clears
 * fmPhotos before destroying the objects it points to.
 */
#include "clinical/photos/photos.h"
#include "clinical/photos/viewphoto.h"
#include "core/data/datamod.h"
#include "core/pictures/PhotoPath.h"
#include "core/pictures/PictureBox.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/media/PhotoSlots.h"
#include "mainwindow/pages/CheckupPage.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/TElidedLabel.h"
#include "support/PracticeWindow.h"
#include "testsupport/PictureFiles.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

class PhotoSlotsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void slotsShowTheRowsPhotos();
    void blankColumnShowsNav();
    void addedPhotoIsStoredWithoutItsVolume();
    void photoIsLookedForOnThePhotoFolderVolume();
    void tenFilesOnThreeFreeSlots();
    void dropsOnlyOnTheRecordPages_data();
    void dropsOnlyOnTheRecordPages();
    void clearedSlotsTakeTheNextDrop();
    void renameOnAdd_data();
    void renameOnAdd();
    void renameStaysInThePhotosFolder_data();
    void renameStaysInThePhotosFolder();
    void renameRefusedKeepsTheOldName();
    void cancelledRowRenamesNothing();
    void viewOfAMissingPhotoNamesTheDisk();
    void viewOfAnUnreadablePhoto();
    void viewShowsTheViewer();
    void editorGetsThePhoto();
    void editorThatCannotStartIsReported();
    void menuFollowsTheSlot();
    void rightClickOnSlotEightSetsPaneSeven();
    void sendToAllFillsTheFirstFreePane();
    void labelDraggedOntoAPane();
    void labelOfAMissingPhotoDraggedOntoAPane();
    void comparisonWindowListsTheRecordPhotos();
    void slotsWithoutARowAreDisabled();
    void manipulationSlots();
    void longRenamedNameStaysWithinThePage_data();
    void longRenamedNameStaysWithinThePage();

private:
    QLabel* slot(QChar page, int n) const;
    TPhotoSlots* photoSlots() const;
    QString photo(const QString& relative);
    void dropFiles(const QStringList& files, bool* accepted = nullptr);
    void showCheckups();
    QString stored(int slot, const QString& table = "checkup");

    // No test waits on a real box; those that look at messages keep their own.
    std::unique_ptr<TestSupport::ScriptedMessages> m_quiet;
    // Owns the practice window and its database; everything the tests read back through SQL goes
    // through it.
    std::unique_ptr<PracticeWindow> m_practice;
    // m_photos holds a reference to this object, so cleanup resets m_photos first and this one
    // after it.
    std::unique_ptr<TShownRecordPhotos> m_recordPhotos;
    std::unique_ptr<TfmPhotos> m_photos;
    // Every photo a test writes lives here; ImageDir points at it, and folder listings under it
    // prove that nothing appears elsewhere.
    std::unique_ptr<QTemporaryDir> m_files;
    // Not owned: the window comes from logIn and goes away with m_practice.
    TfmMain* m_window = nullptr;
    // Id of the single patient; it is bound into every WHERE clause and appears inside the renamed
    // file names.
    int m_pacid = 0;
};

void PhotoSlotsTest::init()
{
    // Created first so its path exists before ImageDir is set to it further down.
    m_files = std::make_unique<QTemporaryDir>();
    m_quiet = std::make_unique<TestSupport::ScriptedMessages>();
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_recordPhotos = std::make_unique<TShownRecordPhotos>(*m_practice->window());
    m_photos = std::make_unique<TfmPhotos>(*m_recordPhotos, *DM1->setPatient);
    // The global must point at the test's comparison window because the slot code reaches it
    // through fmPhotos; cleanup sets it back to nullptr.
    fmPhotos = m_photos.get();
    m_pacid = m_practice->addPatient("Bērziņš", "Jānis");
    m_practice->addRecord("checkup", m_pacid);
    // Checknr 3 and Disk 7 are the record values the tests expect: for pacid 12 and slot 5 a
    // renamed check-up photo ends in "c1235", and missing-photo messages name disk 7.
    m_practice->execute("UPDATE checkup SET Checknr = 3, Disk = 7 WHERE Pacid = ?", {m_pacid});
    m_window = m_practice->logIn();
    QVERIFY(photoSlots());
    // Set after login and overridden by single tests, such as the one that points it at a folder
    // that does not exist.
    TestSupport::setUserSetting("", "ImageDir", m_files->path());
    // What the tests look at starts after the login.
    m_quiet.reset();
    m_quiet = std::make_unique<TestSupport::ScriptedMessages>();
}

void PhotoSlotsTest::cleanup()
{
    // Cleared before the window is destroyed so nothing can reach a dangling comparison window
    // through the global.
    fmPhotos = nullptr;
    m_photos.reset();
    m_recordPhotos.reset();
    m_practice.reset();
    m_files.reset();
    m_quiet.reset();
}

QLabel* PhotoSlotsTest::slot(QChar page, int n) const
{
    // Labels are found by object name "lb", page letter, "Photo", slot number, so ('C', 3) looks
    // up "lbCPhoto3"; an unknown name gives nullptr.
    return m_window->findChild<QLabel*>(QString("lb%1Photo%2").arg(page).arg(n));
}

TPhotoSlots* PhotoSlotsTest::photoSlots() const
{
    // Reached through the check-up page object; the tests use it even when the manipulation page
    // is shown.
    return m_window->RecordPage<TCheckupPage>()->PhotoSlots();
}

QString PhotoSlotsTest::photo(const QString& relative)
{
    const QString path = m_files->filePath(relative);
    // Creates any missing sub-folders, then writes a real 64×48 JPEG so viewers and decoders
    // accept it, and returns the absolute path.
    QDir().mkpath(QFileInfo(path).path());
    PictureFiles::WriteJpeg(PictureFiles::Pattern(64, 48), path);
    return path;
}

void PhotoSlotsTest::showCheckups()
{
    // Opening the page must also open the check-up data set, or later Post and State checks would
    // test nothing.
    QVERIFY(m_window->OpenPage(CheckupPageTag));
    QVERIFY(DM1->setCheckup->Active());
}

QString PhotoSlotsTest::stored(int n, const QString& table)
{
    // The table name is formatted into the SQL and only Pacid is bound, so table must be a known
    // table name such as "checkup" or "surgery".
    return m_practice->storedValue(QString("SELECT Photo%1 FROM %2 WHERE Pacid = ?").arg(n).arg(table), m_pacid);
}

// A real drop of file URLs on the main window, as the desktop sends it.
void PhotoSlotsTest::dropFiles(const QStringList& files, bool* accepted)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls.append(QUrl::fromLocalFile(f));
    mime.setUrls(urls);
    const QPoint at = m_window->rect().center();
    // Enter first, as the desktop does; the window decides on the enter event whether it takes the
    // drop at all.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &enter);
    if (accepted)
        *accepted = enter.isAccepted() && m_window->acceptDrops();
    // A window that refuses drops never gets the drop event, the same as under a real desktop.
    if (!m_window->acceptDrops())
        return;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &drop);
}

void PhotoSlotsTest::slotsShowTheRowsPhotos()
{
    // One value with back-slashes and one with forward slashes: both labels must show only the
    // file name.
    m_practice->execute("UPDATE checkup SET Photo2 = ?, Photo8 = ? WHERE Pacid = ?",
        {"Foto\\2009\\a.jpg", "foto/b.jpg", m_pacid});
    showCheckups();
    QCOMPARE(slot('C', 1)->text(), QString("Nav"));
    QCOMPARE(slot('C', 2)->text(), QString("a.jpg"));
    QCOMPARE(slot('C', 8)->text(), QString("b.jpg"));
    // A short name shows whole.
    QCOMPARE(qobject_cast<TElidedLabel*>(slot('C', 8))->ShownText(), QString("b.jpg"));
    QVERIFY(photoSlots()->HoldsPhoto(slot('C', 2)));
    QVERIFY(!photoSlots()->HoldsPhoto(slot('C', 1)));
    // A slot holding a photo shows blue text and an empty one black.
    QCOMPARE(slot('C', 2)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(slot('C', 1)->palette().color(QPalette::WindowText), QColor(Qt::black));
    // An empty slot stays enabled while a row exists, so a photo can still be added to it.
    QVERIFY(slot('C', 1)->isEnabled());
}

void PhotoSlotsTest::blankColumnShowsNav()
{
    // A column of only spaces counts as empty, just like NULL.
    m_practice->execute("UPDATE checkup SET Photo1 = '   ' WHERE Pacid = ?", {m_pacid});
    showCheckups();
    QCOMPARE(slot('C', 1)->text(), QString("Nav"));
    QVERIFY(!photoSlots()->HoldsPhoto(slot('C', 1)));
}

void PhotoSlotsTest::addedPhotoIsStoredWithoutItsVolume()
{
    showCheckups();
    const QString path = photo("Foto/2009/a.jpg");
    photoSlots()->PhotoAdd(slot('C', 3), path);
    // PhotoAdd puts the row into edit state; nothing reaches the table until Post.
    QCOMPARE(DM1->setCheckup->State(), dsEdit);
    QCOMPARE(slot('C', 3)->text(), QString("a.jpg"));
    QVERIFY(DM1->setCheckup->Post());
    const QString value = stored(3);
    QCOMPARE(value, StoredPhotoPath(path));
    // The stored value is relative, with no leading separator, yet still ends in the folders below
    // the photo root.
    QVERIFY(!value.startsWith('/'));
    QVERIFY(value.endsWith("Foto/2009/a.jpg"));
    // Not copied anywhere.
    QVERIFY(QFile::exists(path));
}

void PhotoSlotsTest::photoIsLookedForOnThePhotoFolderVolume()
{
    const QString path = photo("elsewhere/b.jpg");
    m_practice->execute("UPDATE checkup SET Photo1 = ? WHERE Pacid = ?", {StoredPhotoPath(path), m_pacid});
    // The photo folder is moved to a path that does not exist, and the slot must still resolve the
    // stored value to the same file.
    TestSupport::setUserSetting("", "ImageDir", m_files->filePath("photo folder that is not there yet"));
    showCheckups();
    QCOMPARE(QFileInfo(photoSlots()->SlotFullPath(slot('C', 1))).canonicalFilePath(),
        QFileInfo(path).canonicalFilePath());
}

void PhotoSlotsTest::tenFilesOnThreeFreeSlots()
{
    // Slots 3, 6 and 8 are the only free ones.
    m_practice->execute("UPDATE checkup SET Photo1 = 'a.jpg', Photo2 = 'b.jpg', Photo4 = 'c.jpg', Photo5 = 'd.jpg', "
                        "Photo7 = 'e.jpg' WHERE Pacid = ?",
        {m_pacid});
    showCheckups();
    QStringList files;
    for (int i = 0; i < 10; ++i)
        files.append(photo(QString("drop%1.jpg").arg(i)));
    TestSupport::ScriptedMessages& messages = *m_quiet;
    // The first three files fill the free slots in order; each of the seven left gets its own
    // error box, the first naming files[3].
    dropFiles(files);
    QCOMPARE(slot('C', 3)->text(), QString("drop0.jpg"));
    QCOMPARE(slot('C', 6)->text(), QString("drop1.jpg"));
    QCOMPARE(slot('C', 8)->text(), QString("drop2.jpg"));
    QCOMPARE(messages.shown().size(), 7);
    QCOMPARE(messages.texts().first(), "Nav vietas kur pievienot foto\n\"" + files[3] + "\".");
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
}

void PhotoSlotsTest::dropsOnlyOnTheRecordPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("patients") << PatientsPageTag << false;
    QTest::newRow("check-ups") << CheckupPageTag << true;
    QTest::newRow("manipulations") << SurgeryPageTag << true;
}

void PhotoSlotsTest::dropsOnlyOnTheRecordPages()
{
    QFETCH(int, page);
    QFETCH(bool, accepted);
    // A manipulation row is needed so the manipulation page has something to drop onto.
    m_practice->addRecord("surgery", m_pacid);
    // From another page than the one looked at.
    QVERIFY(m_window->OpenPage(page == CheckupPageTag ? SurgeryPageTag : CheckupPageTag));
    QVERIFY(m_window->OpenPage(page));
    bool taken = false;
    TestSupport::ScriptedMessages& messages = *m_quiet;
    dropFiles({photo("x.jpg")}, &taken);
    QCOMPARE(taken, accepted);
    QCOMPARE(m_window->acceptDrops(), accepted);
    if (!accepted)
        QVERIFY(messages.shown().isEmpty());
}

void PhotoSlotsTest::clearedSlotsTakeTheNextDrop()
{
    m_practice->execute("UPDATE checkup SET Photo1 = 'a.jpg', Photo2 = 'b.jpg' WHERE Pacid = ?", {m_pacid});
    showCheckups();
    // Clearing leaves slots 1 and 2 free; a single drop takes the lowest one, so slot 2 is stored
    // empty after Post.
    photoSlots()->PhotoClear(slot('C', 1));
    photoSlots()->PhotoClear(slot('C', 2));
    QCOMPARE(slot('C', 1)->text(), QString("Nav"));
    dropFiles({photo("new.jpg")});
    QCOMPARE(slot('C', 1)->text(), QString("new.jpg"));
    QCOMPARE(slot('C', 2)->text(), QString("Nav"));
    QVERIFY(DM1->setCheckup->Post());
    QVERIFY(stored(2).isEmpty());
    QVERIFY(stored(1).endsWith("new.jpg"));
}

void PhotoSlotsTest::renameOnAdd_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<bool>("keepOld");
    QTest::addColumn<QString>("expected");
    QTest::newRow("off") << false << false << "IMG_0001.JPG";
    // The adjacent literals join into "c%135"; once %1 becomes the pacid, for pacid 12 this reads
    // "c1235": record number 3, then slot 5.
    QTest::newRow("patient and record") << true << false
                                        << "Bērziņš Jānis c%13"
                                           "5.JPG";
    QTest::newRow("with the old name") << true << true << "Bērziņš IMG_0001.JPG";
}

void PhotoSlotsTest::renameOnAdd()
{
    QFETCH(bool, rename);
    QFETCH(bool, keepOld);
    QFETCH(QString, expected);
    // Only the first %1 is replaced, so the record and slot digits after it stay.
    expected.replace("%1", QString::number(m_pacid));
    TestSupport::setUserSetting("", "RenamePhotoOnAdd", rename);
    TestSupport::setUserSetting("", "IncludeOldPhotoNameOnAdd", keepOld);
    showCheckups();
    const QString path = photo("batch/IMG_0001.JPG");
    photoSlots()->PhotoAdd(slot('C', 5), path);
    // Nothing is renamed before the row is saved.
    QVERIFY(QFile::exists(path));
    QVERIFY(DM1->setCheckup->Post());
    const QString now = m_files->filePath("batch/" + expected);
    QVERIFY2(QFile::exists(now), qPrintable(QDir(m_files->filePath("batch")).entryList().join(", ")));
    // Exactly one file in the folder: the photo was moved to its new name, not copied.
    QCOMPARE(QDir(m_files->filePath("batch")).entryList(QDir::Files).size(), 1);
    QCOMPARE(slot('C', 5)->text(), expected);
    QCOMPARE(stored(5), StoredPhotoPath(now));
    // After Post the data set is back in browse state, so the rename did not leave the row dirty.
    QCOMPARE(DM1->setCheckup->State(), dsBrowse);
}

void PhotoSlotsTest::renameStaysInThePhotosFolder_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<bool>("keepOld");
    QTest::addColumn<QString>("expected"); // empty: cut to fit
    // Each ".." and each separator becomes one underscore, so "../../" gives four; control
    // characters and the characters :*?"<>| give one each. Empty expected means the name is cut to
    // fit.
    QTest::newRow("parent folders") << "../../escaped" << false << "____escaped Jānis c%135.JPG";
    QTest::newRow("parent folder, old name kept") << "../x" << true << "__x IMG_0001.JPG";
    QTest::newRow("sub-folder") << "Ozols/Liepa" << false << "Ozols_Liepa Jānis c%135.JPG";
    QTest::newRow("back-slash") << "Ozols\\Liepa" << true << "Ozols_Liepa IMG_0001.JPG";
    QTest::newRow("control characters") << "Ozols\tX\nY" << false << "Ozols_X_Y Jānis c%135.JPG";
    QTest::newRow("characters a disk cannot hold") << "Kalns:*?\"<>|" << false << "Kalns_______ Jānis c%135.JPG";
    // 300 copies of one non-ASCII letter give a name far longer than a file name may be, so the
    // surname has to be shortened while the ending is kept.
    QTest::newRow("long surname") << QString(300, QChar(0x0100)) << false << "";
    QTest::newRow("long surname, old name kept") << QString(300, QChar(0x0100)) << true << "";
}

// A surname as the import stores it, whatever it holds: the photo takes one
// plain name in its own folder, and nothing appears anywhere else.
void PhotoSlotsTest::renameStaysInThePhotosFolder()
{
    QFETCH(QString, surname);
    QFETCH(bool, keepOld);
    QFETCH(QString, expected);
    expected.replace("%1", QString::number(m_pacid));
    // Written straight into the table, past any checks the program makes when a surname is typed
    // in.
    m_practice->execute("UPDATE patient SET Last = ? WHERE Pacid = ?", {surname, m_pacid});
    // The reload shows what the other workstation stored.
    m_practice->control<QAction>("miReload")->trigger();
    QCOMPARE(DM1->setPatient->FieldByName("Last")->AsString(), surname);
    TestSupport::setUserSetting("", "RenamePhotoOnAdd", true);
    TestSupport::setUserSetting("", "IncludeOldPhotoNameOnAdd", keepOld);
    showCheckups();
    const QString path = photo("a/b/batch/IMG_0001.JPG");
    photoSlots()->PhotoAdd(slot('C', 5), path);
    QVERIFY(DM1->setCheckup->Post());
    const QStringList names = QDir(m_files->filePath("a/b/batch")).entryList(QDir::Files);
    QCOMPARE(names.size(), 1);
    const QString name = names.first();
    if (expected.isEmpty()) {
        // The cut name must stay within 255 bytes in the file-name encoding but use more than 240
        // of them, and keep its start and its ending.
        QVERIFY2(QFile::encodeName(name).size() <= 255 && QFile::encodeName(name).size() > 240, qPrintable(name));
        QVERIFY(name.startsWith(QString(10, QChar(0x0100))));
        QVERIFY(name.endsWith(
            keepOld ? QString(" IMG_0001.JPG") : QString(" Jānis c" + QString::number(m_pacid) + "35.JPG")));
    } else {
        QCOMPARE(name, expected);
    }
    // The stored path must name whichever file is actually there.
    QCOMPARE(stored(5), StoredPhotoPath(m_files->filePath("a/b/batch/" + name)));
    // Nothing beside the photo's folder or above it.
    QCOMPARE(QDir(m_files->filePath("a/b")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"batch"});
    QCOMPARE(QDir(m_files->filePath("a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"b"});
    // No box is shown for any of these surnames.
    QVERIFY(m_quiet->shown().isEmpty());
}

void PhotoSlotsTest::renameRefusedKeepsTheOldName()
{
    TestSupport::setUserSetting("", "RenamePhotoOnAdd", true);
    TestSupport::setUserSetting("", "IncludeOldPhotoNameOnAdd", true);
    showCheckups();
    const QString path = photo("batch/a.jpg");
    // The name the rename would choose is already taken by another file.
    const QString taken = photo("batch/Bērziņš a.jpg");
    TestSupport::ScriptedMessages& messages = *m_quiet;
    photoSlots()->PhotoAdd(slot('C', 1), path);
    QVERIFY(DM1->setCheckup->Post());
    QVERIFY(QFile::exists(path));
    // The photo keeps its old path and name, and one box names the file that is in the way.
    QCOMPARE(stored(1), StoredPhotoPath(path));
    QCOMPARE(slot('C', 1)->text(), QString("a.jpg"));
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.texts().first().contains(taken));
}

void PhotoSlotsTest::cancelledRowRenamesNothing()
{
    TestSupport::setUserSetting("", "RenamePhotoOnAdd", true);
    showCheckups();
    const QString path = photo("c.jpg");
    photoSlots()->PhotoAdd(slot('C', 2), path);
    // Cancel drops the added photo; the Edit and Post that follow must not rename the photo that
    // was cancelled.
    DM1->setCheckup->Cancel();
    QCOMPARE(slot('C', 2)->text(), QString("Nav"));
    QVERIFY(DM1->setCheckup->Edit());
    QVERIFY(DM1->setCheckup->Post());
    QVERIFY(QFile::exists(path));
    // Only the original file is left in the photo folder.
    QCOMPARE(QDir(m_files->path()).entryList(QDir::Files).size(), 1);
}

void PhotoSlotsTest::viewOfAMissingPhotoNamesTheDisk()
{
    m_practice->execute("UPDATE checkup SET Photo1 = 'Foto/gone.jpg' WHERE Pacid = ?", {m_pacid});
    showCheckups();
    TestSupport::ScriptedMessages& messages = *m_quiet;
    QTest::mouseClick(slot('C', 1), Qt::LeftButton);
    const QString full = photoSlots()->SlotFullPath(slot('C', 1));
    // The message names the full resolved path and disk 7 from the row set up by init.
    QCOMPARE(messages.texts(),
        QStringList{"Nevar atvērt foto \"" + full + "\".\nIevietojiet disku # 7 un mēģiniet vēlreiz."});
}

void PhotoSlotsTest::viewOfAnUnreadablePhoto()
{
    const QString bad = m_files->filePath("bad.jpg");
    // A file with bytes that are not a picture, so decoding fails.
    QVERIFY(PictureFiles::WriteFile(bad, "no picture"));
    m_practice->execute("UPDATE checkup SET Photo1 = ? WHERE Pacid = ?", {StoredPhotoPath(bad), m_pacid});
    showCheckups();
    TestSupport::ScriptedMessages& messages = *m_quiet;
    // A repeating zero-interval timer keeps firing during any modal loop and closes the viewer if
    // one appears; viewerShown records that it did.
    QTimer guard;
    bool viewerShown = false;
    connect(&guard, &QTimer::timeout, [&] {
        if (auto* v = qobject_cast<TfmViewPhoto*>(QApplication::activeModalWidget())) {
            viewerShown = true;
            v->close();
        }
    });
    guard.start(0);
    QTest::mouseClick(slot('C', 1), Qt::LeftButton);
    QVERIFY(!viewerShown);
    QCOMPARE(messages.texts(), QStringList{"Nepareizs foto formāts."});
}

void PhotoSlotsTest::viewShowsTheViewer()
{
    const QString path = photo("v.jpg");
    m_practice->execute("UPDATE checkup SET Photo1 = ? WHERE Pacid = ?", {StoredPhotoPath(path), m_pacid});
    showCheckups();
    QString shownPath;
    // Runs inside the viewer's modal loop, records the path the viewer got, then closes it so
    // mouseClick returns.
    QTimer::singleShot(0, [&] {
        if (auto* v = qobject_cast<TfmViewPhoto*>(QApplication::activeModalWidget())) {
            shownPath = v->FilePath();
            v->close();
        }
    });
    QTest::mouseClick(slot('C', 1), Qt::LeftButton);
    QCOMPARE(QFileInfo(shownPath).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
}

void PhotoSlotsTest::editorGetsThePhoto()
{
    const QString path = photo("e.jpg");
    m_practice->execute("UPDATE checkup SET Photo1 = ? WHERE Pacid = ?", {StoredPhotoPath(path), m_pacid});
    const QString script = m_files->filePath("editor.sh");
    const QString seen = m_files->filePath("seen.txt");
    QVERIFY(PictureFiles::WriteFile(script, QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(seen).toUtf8()));
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TestSupport::setUserSetting("", "ImageViewApp", script);
    showCheckups();
    // Menu actions work on the remembered slot, so it is set directly before the action is
    // triggered.
    photoSlots()->PhotoSlotLabel = slot('C', 1);
    photoSlots()->pmiPhoto3->trigger();
    const auto argument = [&seen] {
        QFile file(seen);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_VERIFY(!argument().isEmpty());
    QCOMPARE(QFileInfo(argument()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
}

void PhotoSlotsTest::editorThatCannotStartIsReported()
{
    m_practice->execute("UPDATE checkup SET Photo1 = 'a.jpg' WHERE Pacid = ?", {m_pacid});
    // The message quotes the configured editor path exactly as it was set.
    TestSupport::setUserSetting("", "ImageViewApp", "c:\\");
    showCheckups();
    TestSupport::ScriptedMessages& messages = *m_quiet;
    photoSlots()->PhotoViewWEditor(slot('C', 1));
    QCOMPARE(messages.texts(), QStringList{"Neizdevās palaist attēlu redaktoru \"c:\\\"."});
}

void PhotoSlotsTest::menuFollowsTheSlot()
{
    m_practice->execute("UPDATE checkup SET Photo2 = 'a.jpg' WHERE Pacid = ?", {m_pacid});
    showCheckups();
    // An empty slot shows only pmiPhoto1, as the default item; a filled slot hides it, makes
    // pmiPhoto2 the default and shows pmiPhoto7.
    photoSlots()->lbPhotoMouseUp(slot('C', 1));
    QVERIFY(photoSlots()->pmiPhoto1->isVisible());
    QCOMPARE(photoSlots()->pmPhoto->defaultAction(), photoSlots()->pmiPhoto1);
    for (QAction* item : {photoSlots()->pmiPhoto2, photoSlots()->pmiPhoto3, photoSlots()->pmiPhoto4,
             photoSlots()->pmiPhoto5, photoSlots()->pmiPhoto7})
        QVERIFY(!item->isVisible());
    photoSlots()->lbPhotoMouseUp(slot('C', 2));
    QVERIFY(!photoSlots()->pmiPhoto1->isVisible());
    QCOMPARE(photoSlots()->pmPhoto->defaultAction(), photoSlots()->pmiPhoto2);
    QCOMPARE(photoSlots()->pmiPhoto3->text(), QString("Skatīt &Redaktorā"));
    QVERIFY(photoSlots()->pmiPhoto7->isVisible());
    // Clearing through the menu acts on the remembered slot.
    photoSlots()->pmiPhoto5->trigger();
    QCOMPARE(slot('C', 2)->text(), QString("Nav"));
}

void PhotoSlotsTest::rightClickOnSlotEightSetsPaneSeven()
{
    showCheckups();
    // The window must be shown for a real mouse click and for the popup menu.
    m_window->show();
    QTest::mouseClick(slot('C', 8), Qt::RightButton);
    QCOMPARE(fmPhotos->CurrentPane, 7);
    QCOMPARE(photoSlots()->PhotoSlotLabel.data(), slot('C', 8));
    // The popup appears asynchronously, hence QTRY; it is closed so it does not outlive the test.
    QTRY_VERIFY(photoSlots()->pmPhoto->isVisible());
    photoSlots()->pmPhoto->close();
}

void PhotoSlotsTest::sendToAllFillsTheFirstFreePane()
{
    const QString path = photo("s.jpg");
    m_practice->execute("UPDATE checkup SET Photo4 = ? WHERE Pacid = ?", {StoredPhotoPath(path), m_pacid});
    showCheckups();
    // Pane 0 is filled first, so the first free pane is pane 1.
    fmPhotos->LoadImageA(photo("first.jpg"), 0);
    photoSlots()->PhotoSlotLabel = slot('C', 4);
    photoSlots()->pmiPhoto7->trigger();
    QVERIFY(fmPhotos->isVisible());
    QVERIFY(!fmPhotos->PaneEmpty(1));
    QCOMPARE(QFileInfo(fmPhotos->PaneFileName(1)).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
}

void PhotoSlotsTest::labelDraggedOntoAPane()
{
    const QString path = photo("d.jpg");
    m_practice->execute("UPDATE checkup SET Photo1 = ? WHERE Pacid = ?", {StoredPhotoPath(path), m_pacid});
    showCheckups();
    m_window->show();
    fmPhotos->show();
    QVERIFY(QTest::qWaitForWindowExposed(fmPhotos));
    QLabel* label = slot('C', 1);
    const QPoint press = label->rect().center();
    TScrollBox* target = fmPhotos->ScrollBoxes[5];
    // The target is the centre of pane 5, mapped into the label's coordinates; the small first
    // move starts the drag with the right button.
    const QPoint drop = label->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QTest::mousePress(label, Qt::RightButton, {}, press);
    QTest::mouseMove(label, press + QPoint(5, 0));
    QTest::mouseMove(label, drop);
    QTest::mouseRelease(label, Qt::RightButton, {}, drop);
    QCOMPARE(fmPhotos->CurrentPane, 5);
    QVERIFY(!fmPhotos->PaneEmpty(5));
    QCOMPARE(QFileInfo(fmPhotos->PaneFileName(5)).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    // Releasing after a drag must not open the slot's popup menu.
    QVERIFY(!photoSlots()->pmPhoto->isVisible());
}

void PhotoSlotsTest::labelOfAMissingPhotoDraggedOntoAPane()
{
    m_practice->execute("UPDATE checkup SET Photo1 = 'gone.jpg' WHERE Pacid = ?", {m_pacid});
    showCheckups();
    TestSupport::ScriptedMessages& messages = *m_quiet;
    // The drag end is called directly with Images[2] as the target; the photo is missing, so pane
    // 2 stays empty but still becomes current.
    photoSlots()->lbPhotoEndDrag(slot('C', 1), fmPhotos->Images[2]);
    const QString full = photoSlots()->SlotFullPath(slot('C', 1));
    QCOMPARE(messages.texts(),
        QStringList{"Nevar atvērt foto \"" + full + "\".\nLūdzu ievietojiet disku # 7 un mēģiniet vēlreiz."});
    QVERIFY(fmPhotos->PaneEmpty(2));
    QCOMPARE(fmPhotos->CurrentPane, 2);
}

void PhotoSlotsTest::comparisonWindowListsTheRecordPhotos()
{
    m_practice->execute("UPDATE checkup SET Photo3 = 'x/a.jpg', Photo6 = 'b.jpg' WHERE Pacid = ?", {m_pacid});
    showCheckups();
    // Panes and record items count from 0, so Photo3 and Photo6 are listed as items 2 and 5, each
    // showing only the file name.
    fmPhotos->CurrentPane = 0;
    fmPhotos->PreparePaneMenu();
    QList<int> listed;
    for (int i = 0; i < 8; ++i) {
        if (fmPhotos->RecordPhotoItems[i]->isVisible())
            listed.append(i);
    }
    QCOMPARE(listed, (QList<int>{2, 5}));
    QCOMPARE(fmPhotos->RecordPhotoItems[2]->text(), QString("a.jpg"));
    // Away from a record page the menu lists no record photos at all.
    QVERIFY(m_window->OpenPage(PatientsPageTag));
    fmPhotos->PreparePaneMenu();
    for (QAction* item : fmPhotos->RecordPhotoItems)
        QVERIFY(!item->isVisible());
}

void PhotoSlotsTest::slotsWithoutARowAreDisabled()
{
    // With no row, every slot is disabled and shows the empty text, and there is no first empty
    // slot until Append creates a row.
    m_practice->execute("DELETE FROM checkup WHERE Pacid = ?", {m_pacid});
    showCheckups();
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(!slot('C', n)->isEnabled());
        QCOMPARE(slot('C', n)->text(), QString("Nav"));
    }
    QVERIFY(!photoSlots()->FirstEmptyPhotoSlot());
    QVERIFY(DM1->setCheckup->Append());
    QVERIFY(slot('C', 1)->isEnabled());
    QCOMPARE(photoSlots()->FirstEmptyPhotoSlot(), slot('C', 1));
}

void PhotoSlotsTest::manipulationSlots()
{
    TestSupport::setUserSetting("", "RenamePhotoOnAdd", true);
    m_practice->addRecord("surgery", m_pacid);
    // The renamed name ends in "s", the pacid, manipulation number 2 and slot 1, and keeps the
    // lower-case extension: pacid 12 gives "s1221.jpg".
    m_practice->execute("UPDATE surgery SET Sunr = 2 WHERE Pacid = ?", {m_pacid});
    QVERIFY(m_window->OpenPage(SurgeryPageTag));
    const QString path = photo("m.jpg");
    dropFiles({path});
    QCOMPARE(slot('S', 1)->text(), QString("m.jpg"));
    QVERIFY(DM1->setSurgery->Post());
    // Patient, manipulation number 2, slot 1.
    const QString expected = "Bērziņš Jānis s" + QString::number(m_pacid) + "21.jpg";
    QCOMPARE(slot('S', 1)->text(), expected);
    QVERIFY(stored(1, "surgery").endsWith(expected));
}

void PhotoSlotsTest::longRenamedNameStaysWithinThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("keepOld");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QStringList>("controls");
    // Each row lists the controls that must stay fully inside the page's viewport once the slot
    // shows a name long enough to be elided.
    QTest::newRow("check-up") << CheckupPageTag << "gbCheckup" << false << "Bērziņš Jānis c%131.bmp"
                              << QStringList{"lbCPhoto5", "lbCPhoto6", "lbCPhoto7", "lbCPhoto8", "DBEdit32",
                                     "sbPrescribe", "btKonsSleedz", "sbSoundCheckup"};
    QTest::newRow("manipulation, with the old name")
        << SurgeryPageTag << "gbSurgery" << true << "Bērziņš IMG_20261217_172900_HDR.bmp"
        << QStringList{"lbSPhoto5", "lbSPhoto6", "lbSPhoto7", "lbSPhoto8", "DBEdit49", "lbOpRep", "btImplants",
               "btPunkti", "sbSoundSurgery"};
}

// The photo of slot 1 renamed after the patient and the record, on the
// window at the size it is made with: the page keeps its width.
void PhotoSlotsTest::longRenamedNameStaysWithinThePage()
{
    QFETCH(int, page);
    QFETCH(QString, group);
    QFETCH(bool, keepOld);
    QFETCH(QString, renamed);
    QFETCH(QStringList, controls);
    renamed.replace("%1", QString::number(m_pacid));
    TestSupport::setUserSetting("", "RenamePhotoOnAdd", true);
    TestSupport::setUserSetting("", "IncludeOldPhotoNameOnAdd", keepOld);
    m_practice->addRecord("surgery", m_pacid);
    m_practice->execute("UPDATE surgery SET Sunr = 2 WHERE Pacid = ?", {m_pacid});
    // A fixed size keeps the page narrow enough that the renamed name cannot show whole.
    m_window->resize(1024, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_window->OpenPage(page));
    const QString path = photo("2026/IMG_20261217_172900_HDR.bmp");
    dropFiles({path});
    TOEDataSet* set = page == CheckupPageTag ? DM1->setCheckup : DM1->setSurgery;
    QVERIFY(set->Post());
    const QString now = m_files->filePath("2026/" + renamed);
    QVERIFY(QFile::exists(now));
    // Lets the label lay itself out and elide its text before it is measured.
    QCoreApplication::processEvents();

    auto* link = qobject_cast<TElidedLabel*>(slot(page == CheckupPageTag ? 'C' : 'S', 1));
    QVERIFY(link);
    QCOMPARE(link->text(), renamed);
    // The shown text is cut with an ellipsis, is shorter than the name, and fits the label's
    // contents width.
    QVERIFY2(link->ShownText().endsWith(QStringLiteral("…")), qPrintable(link->ShownText()));
    QVERIFY(link->ShownText().size() < renamed.size());
    QVERIFY(link->fontMetrics().horizontalAdvance(link->ShownText()) <= link->contentsRect().width());
    // The tooltip carries the absolute path of the renamed file; slot 2 holds no photo and has no
    // tooltip.
    QCOMPARE(QFileInfo(link->toolTip()).canonicalFilePath(), QFileInfo(now).canonicalFilePath());
    QVERIFY(QFileInfo(link->toolTip()).isAbsolute());
    QVERIFY(slot(page == CheckupPageTag ? 'C' : 'S', 2)->toolTip().isEmpty());

    auto* scroller = m_window->findChild<QScrollArea*>(group + "Scroller");
    QVERIFY(scroller);
    // No horizontal scroll bar and a maximum of 0 mean the long name did not widen the page.
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
    // Across the page: every control beside the photos is in sight.
    const QRect room = scroller->viewport()->rect();
    for (const QString& name : controls) {
        auto* control = m_window->findChild<QWidget*>(name);
        QVERIFY2(control && control->isVisible(), qPrintable(name));
        // Each control's rectangle is taken in viewport coordinates, so it can be compared with
        // the visible width.
        const QRect at(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(at.left() >= room.left() && at.right() <= room.right(),
            qPrintable(QString("%1 from %2 to %3, the page %4 wide")
                           .arg(name)
                           .arg(at.left())
                           .arg(at.right())
                           .arg(room.width())));
    }
}

ORDIVALE_TEST(PhotoSlotsTest)
#include "tst_photoslots.moc"
