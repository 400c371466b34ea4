/*
 * Drives the voice-note window TfmDlgSound through its life on a practice database, a sound folder
 * and a FakeSoundCard whose clock the tests move by hand with advance(ms). init builds two
 * check-ups and a main window named fmMain that holds a navigator on the check-up data source.
 * Each test opens the window through openWindow, which shows it and waits until the application
 * reports it active. cleanup closes and deletes any window still left, drops the owner, the card
 * and the practice, and then checks that SoundDialogActive was cleared. Saved notes hold 22050
 * frames for each second the card was advanced, as the checks show, so 500 ms gives 11025 frames.
 */
#include "clinical/voice/dialogSound.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "platform/io/WavFile.h"
#include "platform/io/WavePlayer.h"
#include "platform/widgets/DBNavigator.h"
#include "support/ClinicalPractice.h"
#include "testsupport/FakeAudioDevice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WaveReadBack.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The exact bytes of the note file the window writes for a row with no recording; tests compare
// whole files against it.
const QByteArray SoundTestEmptyNote
    = QByteArray::fromHex("524946463200000057415645666d74201200000001000100225600002256000001000800"
                          "28006661637404000000000000006461746100000000");

// Whole contents of a file, or an empty array when it cannot be opened, so a missing note never
// equals SoundTestEmptyNote.
QByteArray noteBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Path of a note in the sound folder, named <kind>_<key>.wav: kind Checkup and key 7 give
// Checkup_7.wav.
QString noteFile(const char* kind, int key)
{
    return QDir(SoundFolder()).filePath(QStringLiteral("%1_%2.wav").arg(QLatin1String(kind)).arg(key));
}

// Makes the note's folder first, then writes rate * seconds sample bytes, each 128: rate 22050 and
// 75 seconds give 1653750 bytes, which the window shows as 01:15.
void writeNote(const QString& path, quint32 rate, qint64 seconds)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TWaveSound sound;
    sound.Format = {1, rate, 8};
    sound.Samples = QByteArray(qsizetype(rate * seconds), char(128));
    WavFile::Write(path, sound);
}

// Runs a call each time the watched object gets an event of the type,
// before the object itself does.
class EventWatch : public QObject {
public:
    // Installs itself on the watched object at once; Qt removes the filter when this object is
    // destroyed, so the watch lasts as long as the local that holds it.
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> call)
        : m_type(type)
        , m_call(std::move(call))
    {
        watched->installEventFilter(this);
    }

protected:
    // Returns false so every event, the watched type included, still reaches the object after the
    // call.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_call();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_call;
};

} // namespace

// The voice-note window on a real practice database, a real sound folder
// and a fake sound card: when activated it takes the check-up row of the
// main window's navigator, makes and deletes the empty note, saves recordings when it lets
// go of them, and takes Enter and space as its own keys.
class DialogSoundTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyNoteMadeAndDeleted();
    void recordingGoesOnWhileRowsMove();
    void recordingSavedOnActivationAfterMove();
    void deleteThenCloseRemovesFile();
    void insertedRowDisablesEverything();
    void pageWithoutNotes();
    void playTimeText_data();
    void playTimeText();
    void timesShownInWindow();
    void playsToTheEndAndStops();
    void enterAndSpace();
    void closeRefreshesSoundMarks();
    void noMicrophoneIsReported();
    void unsavableNoteKeepsWindow();
    void onlyOneWindow();
    void notesKeptFromOtherUsers();
    void closedWhileActivationStops();
    void activationWhileClosing();

private:
    TfmDlgSound* openWindow();
    void activate(TfmDlgSound* window);
    // Records this long on the first row, then the doctor goes on in the
    // main window on the second.
    TfmDlgSound* recordThenMoveOn(int ms);
    QLabel* status() const { return m_window->lbStatus; }

    std::unique_ptr<ClinicalPractice> m_practice;
    std::unique_ptr<FakeSoundCard> m_card;
    std::unique_ptr<QWidget> m_owner;
    TDBNavigator* m_navigator = nullptr;
    // Becomes null once the window is deleted after closing, which the tests wait for with
    // QTRY_VERIFY(!m_window).
    QPointer<TfmDlgSound> m_window;
    // Checkid keys of the two check-ups made in init, used with Locate and noteFile.
    int m_first = 0;
    int m_second = 0;
};

void DialogSoundTest::init()
{
    m_practice = std::make_unique<ClinicalPractice>();
    QVERIFY(m_practice->isValid());
    m_card = std::make_unique<FakeSoundCard>();
    // Both check-ups belong to the practice's patient Pacid; the returned keys name their notes.
    m_first = m_practice->addCheckup(m_practice->Pacid, QStringLiteral("Klepus"));
    m_second = m_practice->addCheckup(m_practice->Pacid, QStringLiteral("Galvassāpes"));
    m_practice->showCheckups();
    m_owner = std::make_unique<QWidget>();
    m_owner->setObjectName(QStringLiteral("fmMain"));
    m_owner->resize(800, 600);
    // The navigator is a child of the owner, so resetting m_owner in cleanup deletes it as well.
    m_navigator = new TDBNavigator(QStringLiteral("DBNavigator1"), m_owner.get());
    m_navigator->SetDataSource(DM1->dsCheckup);
    m_owner->show();
    // Fails here if the main window never shows, since every activation check depends on it.
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
}

void DialogSoundTest::cleanup()
{
    // A window still open is closed first so it can save or remove its note; delete on the
    // QPointer does nothing when the window is already gone.
    if (m_window)
        m_window->close();
    delete m_window;
    // The owner goes before the card and the practice, so the navigator is gone before the data it
    // shows.
    m_owner.reset();
    m_card.reset();
    m_practice.reset();
    // Every test must leave the one-window flag cleared.
    QVERIFY(!SoundDialogActive);
}

TfmDlgSound* DialogSoundTest::openWindow()
{
    // Kept in m_window so cleanup still finds the window when a test fails midway.
    m_window = new TfmDlgSound(m_owner.get(), m_navigator);
    m_window->show();
    activate(m_window);
    return m_window;
}

void DialogSoundTest::activate(TfmDlgSound* window)
{
    // A tool window counts as active while its owner is: wait for the
    // application's own notion of the active window instead.
    m_owner->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == m_owner.get());
    window->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == window);
}

TfmDlgSound* DialogSoundTest::recordThenMoveOn(int ms)
{
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_first);
    TfmDlgSound* window = openWindow();
    window->mpRecord->click();
    m_card->advance(ms);
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_second);
    m_owner->activateWindow();
    // Only warns, so the calling test goes on and its own checks decide; the window is left
    // inactive for the caller to activate.
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == m_owner.get(); }))
        qWarning("the main window did not become active");
    return window;
}

void DialogSoundTest::emptyNoteMadeAndDeleted()
{
    const QString folder = SoundFolder();
    // No sound folder exists before the first window, so opening one has to create it.
    QVERIFY(!QDir(folder).exists());
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_second);
    TfmDlgSound* window = openWindow();
    const QString path = noteFile("Checkup", m_second);
    // Opening on a row with no note writes the empty note at once.
    QCOMPARE(noteBytes(path), SoundTestEmptyNote);
    QCOMPARE(window->lbTime->text(), QStringLiteral("00:00 / 00:00"));
    QVERIFY(window->mpPlay->isEnabled());
    QVERIFY(window->mpStop->isChecked());
    window->btClose->click();
    QTRY_VERIFY(!m_window);
    // Closing with nothing recorded removes that empty file again.
    QVERIFY(!QFile::exists(path));
    QVERIFY(!SoundDialogActive);
}

void DialogSoundTest::recordingGoesOnWhileRowsMove()
{
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_first);
    TfmDlgSound* window = openWindow();
    window->mpRecord->click();
    QCOMPARE(status()->text(), QStringLiteral("Ieraksts"));
    m_card->advance(1000);
    QTRY_COMPARE(window->lbTime->text(), QStringLiteral("00:01 / 00:01"));

    // The row moves while the window stays where it is: the recording goes
    // on into the note it began in.
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_second);
    // Gives the row-change notices time to reach the window before the next second is recorded.
    QTest::qWait(50);
    m_card->advance(1000);
    QTRY_COMPARE(window->lbTime->text(), QStringLiteral("00:02 / 00:02"));
    QCOMPARE(window->MPlayer->FileName, noteFile("Checkup", m_first));
    QCOMPARE(status()->text(), QStringLiteral("Ieraksts"));
    QVERIFY(window->Timer->isActive());
    QVERIFY(!QFile::exists(noteFile("Checkup", m_second)));

    // Activated, it saves the whole recording and takes the row now current.
    activate(window);
    QCOMPARE(window->MPlayer->FileName, noteFile("Checkup", m_second));
    const TestSupport::WaveReaderView saved = TestSupport::readWave(noteFile("Checkup", m_first));
    QVERIFY2(saved.Error.isEmpty(), qPrintable(saved.Error));
    // Two seconds at 22050 frames a second: both halves of the recording went into the first row's
    // note.
    QCOMPARE(saved.Frames, 2 * 22050);
    // The second row had no note, so taking it writes the empty note.
    QCOMPARE(noteBytes(noteFile("Checkup", m_second)), SoundTestEmptyNote);
    QCOMPARE(status()->text(), QStringLiteral("Pauze"));
    QVERIFY(window->mpStop->isChecked());
    QVERIFY(!window->NoteRecorded);
}

void DialogSoundTest::recordingSavedOnActivationAfterMove()
{
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_first);
    TfmDlgSound* window = openWindow();
    window->mpRecord->click();
    m_card->advance(500);
    // The row moves while the window's own notices are not yet delivered;
    // activating the window then saves before it loads the other note.
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_second);
    // Called directly instead of through activate, so the activation runs before any queued notice
    // of the move; 500 ms gives 11025 frames.
    window->FormActivate();
    QCOMPARE(window->MPlayer->FileName, noteFile("Checkup", m_second));
    QCOMPARE(TestSupport::readWave(noteFile("Checkup", m_first)).Frames, 11025);
}

void DialogSoundTest::deleteThenCloseRemovesFile()
{
    TfmDlgSound* window = openWindow();
    // The note of whichever check-up is current after init.
    const QString path = window->MPlayer->FileName;
    window->mpRecord->click();
    m_card->advance(2000);
    window->mpStop->click();
    // Length is in milliseconds: two seconds recorded read back as 2000.
    QCOMPARE(window->MPlayer->Length(), 2000);
    window->mpDelete->click();
    QCOMPARE(status()->text(), QStringLiteral("Izdzēsts"));
    // Delete puts the empty note in place of the recording instead of removing the file, and
    // NoteRecorded stays set.
    QCOMPARE(noteBytes(path), SoundTestEmptyNote);
    QCOMPARE(window->TrackBar->value(), 0);
    QCOMPARE(window->lbTime->text(), QStringLiteral("00:00 / 00:00"));
    QVERIFY(window->NoteRecorded);
    window->close();
    // At close the empty note is removed, as for a window that never recorded.
    QVERIFY(!QFile::exists(path));
}

void DialogSoundTest::insertedRowDisablesEverything()
{
    TfmDlgSound* window = openWindow();
    const QString firstNote = window->MPlayer->FileName;
    // Append puts the check-up set on a new row that has no key yet.
    QVERIFY(DM1->setCheckup->Append());
    activate(window);
    QVERIFY(window->MPlayer->FileName.isEmpty());
    for (QWidget* control : std::initializer_list<QWidget*>{window->TrackBar, window->mpPlay, window->mpStop,
             window->mpRecord, window->mpPrev, window->mpNext, window->mpDelete, window->lbStatus, window->lbTime})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(window->btClose->isEnabled());
    QCOMPARE(window->lbTime->text(), QStringLiteral("00:00 / 00:00"));
    QVERIFY(!QFile::exists(firstNote)); // the empty note was let go of
    // No note is made for the unsaved row, whose key would read as 0.
    QVERIFY(!QFile::exists(noteFile("Checkup", 0)));
    QCOMPARE(QDir(SoundFolder()).entryList(QDir::Files), QStringList());
    // Keys do nothing either.
    QTest::keyClick(window->btClose, Qt::Key_Return);
    QVERIFY(!window->Timer->isActive());
    // Leaves the new row unsaved before cleanup runs.
    DM1->setCheckup->Cancel();
}

void DialogSoundTest::pageWithoutNotes()
{
    TfmDlgSound* window = openWindow();
    const QString path = window->MPlayer->FileName;
    window->mpRecord->click();
    m_card->advance(300);
    // The navigator moves to the accounting data set, a page with no notes.
    DM1->setAccounting->Open();
    m_navigator->SetDataSource(DM1->dsAccounting);
    activate(window);
    QTRY_VERIFY(!window->mpPlay->isEnabled());
    QVERIFY(!window->MPlayer->IsOpen());
    // The 300 ms recorded before the switch are saved: 22050 * 3 / 10 = 6615 frames.
    QCOMPARE(TestSupport::readWave(path).Frames, 22050 * 3 / 10);
    QVERIFY(!window->Timer->isActive());
}

void DialogSoundTest::playTimeText_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QString>("shown");
    // 3725000 ms is 1 h 2 min 5 s; from an hour on, both times get an hours field, the position
    // included.
    QTest::newRow("an hour and more, at the start") << qint64(3725000) << qint64(0) << "00:00:00 / 01:02:05";
    QTest::newRow("75 s at 61 s") << qint64(75000) << qint64(61000) << "01:01 / 01:15";
    QTest::newRow("nothing") << qint64(0) << qint64(0) << "00:00 / 00:00";
    // Parts of a second are dropped, not rounded: 3599.9 s shows as 59:59 and 999 ms as 00:00.
    QTest::newRow("59 min 59.9 s") << qint64(3599900) << qint64(999) << "00:00 / 59:59";
    QTest::newRow("ten hours") << qint64(36000000) << qint64(3600000) << "01:00:00 / 10:00:00";
}

void DialogSoundTest::playTimeText()
{
    QFETCH(qint64, length);
    QFETCH(qint64, position);
    QFETCH(QString, shown);
    QCOMPARE(TfmDlgSound::PlayTimeText(length, position), shown);
}

void DialogSoundTest::timesShownInWindow()
{
    // Lengths of 75 s and 3725 s at different rates; the window shows them as 01:15 and 01:02:05.
    writeNote(noteFile("Checkup", m_first), 22050, 75);
    writeNote(noteFile("Checkup", m_second), 1000, 3725);
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_first);
    TfmDlgSound* window = openWindow();
    QCOMPARE(window->TrackBar->maximum(), 75000);
    // TrackBar runs in milliseconds and moving it seeks the player, so 61000 shows as 01:01.
    window->TrackBar->setValue(61000);
    QCOMPARE(window->lbTime->text(), QStringLiteral("01:01 / 01:15"));
    QCOMPARE(window->MPlayer->Position(), 61000);
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_second);
    activate(window);
    QCOMPARE(window->lbTime->text(), QStringLiteral("00:00:00 / 01:02:05"));
    // mpNext goes to the end of the note and mpPrev back to its start.
    window->mpNext->click();
    QCOMPARE(window->lbTime->text(), QStringLiteral("01:02:05 / 01:02:05"));
    window->mpPrev->click();
    QCOMPARE(window->lbTime->text(), QStringLiteral("00:00:00 / 01:02:05"));
}

void DialogSoundTest::playsToTheEndAndStops()
{
    // Two seconds at 22050 samples a second, 44100 frames, which the final check expects
    // unchanged.
    writeNote(noteFile("Checkup", m_second), 22050, 2);
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_second);
    TfmDlgSound* window = openWindow();
    window->mpPlay->click();
    QCOMPARE(status()->text(), QStringLiteral("Spēlē"));
    QVERIFY(!window->mpRecord->isEnabled());
    QVERIFY(!window->mpDelete->isEnabled());
    QVERIFY(window->Timer->isActive());
    // 1200 ms of play moves the slider to 1200; the next 1000 ms passes the 2000 ms end, where
    // play stops by itself and the slider stays at 2000.
    m_card->advance(1200);
    QTRY_COMPARE(window->TrackBar->value(), 1200);
    m_card->advance(1000);
    QCOMPARE(status()->text(), QStringLiteral("Pauze"));
    QVERIFY(window->mpStop->isChecked());
    QVERIFY(!window->Timer->isActive());
    QVERIFY(window->mpRecord->isEnabled());
    QCOMPARE(window->TrackBar->value(), 2000);
    QCOMPARE(window->lbTime->text(), QStringLiteral("00:02 / 00:02"));
    // Played, not recorded: the file is left as it was.
    window->close();
    QCOMPARE(TestSupport::readWave(noteFile("Checkup", m_second)).Frames, 44100);
}

void DialogSoundTest::enterAndSpace()
{
    writeNote(noteFile("Checkup", m_second), 22050, 3);
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_second);
    TfmDlgSound* window = openWindow();
    // Space plays, space stops; the focused button is not pressed as well.
    QTest::keyClick(window->mpDelete, Qt::Key_Space);
    QCOMPARE(status()->text(), QStringLiteral("Spēlē"));
    QTest::keyClick(window->mpDelete, Qt::Key_Return); // Enter while playing: nothing
    QVERIFY(window->mpPlay->isChecked());
    // No capture was opened: Enter during play did not start recording.
    QCOMPARE(m_card->device()->captures, 0);
    QTest::keyClick(window->mpDelete, Qt::Key_Space);
    QCOMPARE(status()->text(), QStringLiteral("Pauze"));
    QCOMPARE(window->MPlayer->Length(), 3000); // "X" was not clicked

    // Enter records, space meanwhile does nothing, Enter stops.
    QTest::keyClick(window->TrackBar, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(status()->text(), QStringLiteral("Ieraksts"));
    QTest::keyClick(window->TrackBar, Qt::Key_Space);
    QVERIFY(window->mpRecord->isChecked());
    // Still the single playback from before: space did not start play while recording.
    QCOMPARE(m_card->device()->playbacks, 1);
    QTest::keyClick(window->btClose, Qt::Key_Return);
    QCOMPARE(status()->text(), QStringLiteral("Pauze"));
    QVERIFY(window->isVisible()); // Enter on "Aizvērt" did not close
}

void DialogSoundTest::closeRefreshesSoundMarks()
{
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_first);
    TfmDlgSound* window = openWindow();
    // Sound is read from the current row of the check-up set.
    QVERIFY(!DM1->setCheckup->FieldByName(QStringLiteral("Sound"))->AsBoolean());
    window->mpRecord->click();
    m_card->advance(400);
    window->close();
    // Locating again reads the row as it is after close; only the recorded check-up gets the mark.
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_first);
    QVERIFY(DM1->setCheckup->FieldByName(QStringLiteral("Sound"))->AsBoolean());
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_second);
    QVERIFY(!DM1->setCheckup->FieldByName(QStringLiteral("Sound"))->AsBoolean());
}

void DialogSoundTest::noMicrophoneIsReported()
{
    // The fake card refuses to open, as a computer without a sound device would.
    m_card->refuse = true;
    // Made before the window so the message it shows is caught and its text can be compared.
    TestSupport::ScriptedMessages messages;
    TfmDlgSound* window = openWindow();
    QTest::mouseClick(window->mpRecord, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Datoram nav skaņas ierīces.")});
    QVERIFY(window->mpStop->isChecked());
    QVERIFY(!window->Timer->isActive());
    QCOMPARE(status()->text(), QStringLiteral("Pauze"));
    QVERIFY(!window->NoteRecorded);
}

void DialogSoundTest::unsavableNoteKeepsWindow()
{
    TfmDlgSound* window = openWindow();
    const QString path = window->MPlayer->FileName;
    window->mpRecord->click();
    m_card->advance(700);
    window->mpStop->click();
    // Something else took the note's name meanwhile.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    TestSupport::ScriptedMessages messages;
    window->close();
    // The failed save shows exactly one message and cancels the close: the window, the active flag
    // and the 700 ms recording all stay.
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(window->isVisible());
    QVERIFY(SoundDialogActive);
    QCOMPARE(window->MPlayer->Length(), 700);
    // Once the name is free again the note is saved and the window closes.
    QVERIFY(QDir().rmdir(path));
    window->close();
    QTRY_VERIFY(!m_window);
    // 700 ms gives 22050 * 7 / 10 = 15435 frames.
    QCOMPARE(TestSupport::readWave(path).Frames, 22050 * 7 / 10);
}

void DialogSoundTest::onlyOneWindow()
{
    openWindow();
    QVERIFY(SoundDialogActive);
    m_window->close();
    QTRY_VERIFY(!m_window);
    QVERIFY(!SoundDialogActive);
}

#include "tst_dialogsound.moc"
// Under the common umask 022 an empty note and a recorded one are the
// owner's and the group's only.
void DialogSoundTest::notesKeptFromOtherUsers()
{
    // Runs the test under umask 022, under which a file made with the default mode would be
    // readable by others.
    TestSupport::ScopedUmask usual(022);
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_first);
    TfmDlgSound* window = openWindow();
    // The empty note made on opening is already restricted.
    QVERIFY(TestSupport::OwnerAndGroupOnly(noteFile("Checkup", m_first)));
    window->mpRecord->click();
    m_card->advance(1000);
    QTRY_COMPARE(window->lbTime->text(), QStringLiteral("00:01 / 00:01"));
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_second);
    activate(window);
    QCOMPARE(window->MPlayer->FileName, noteFile("Checkup", m_second));
    // One second gives 22050 frames; the rewritten note of the first row and the new empty note of
    // the second are both checked.
    QCOMPARE(TestSupport::readWave(noteFile("Checkup", m_first)).Frames, 22050);
    QVERIFY(TestSupport::OwnerAndGroupOnly(noteFile("Checkup", m_first)));
    QVERIFY(TestSupport::OwnerAndGroupOnly(noteFile("Checkup", m_second)));
}

// A click on the window takes it to the row now current; the doctor closes
// it while the card still stops the recording of the row before: the
// recording is saved, and the window, closed, makes no note for the new row.
void DialogSoundTest::closedWhileActivationStops()
{
    TfmDlgSound* window = recordThenMoveOn(800);
    // The close is queued with singleShot(0) from inside the activation, so it runs on a later
    // pass of the event loop, after the window has begun handling its activation.
    EventWatch closeOnActivation(window, QEvent::WindowActivate,
        [window] { QTimer::singleShot(0, window, [window] { window->close(); }); });
    window->activateWindow();
    QTRY_VERIFY(!m_window);
    QVERIFY(!SoundDialogActive);
    QCOMPARE(m_card->deepest(), 1);
    // 800 ms gives 17640 frames in the first row's note.
    QCOMPARE(TestSupport::readWave(noteFile("Checkup", m_first)).Frames, 22050 * 8 / 10);
    QVERIFY(!QFile::exists(noteFile("Checkup", m_second)));
}

// The window's activation comes while closing stops the recording: it
// takes no row, and the row's note is not made.
void DialogSoundTest::activationWhileClosing()
{
    TfmDlgSound* window = recordThenMoveOn(600);
    int activations = 0;
    // Counts each activation event the window gets, without stopping it.
    EventWatch counted(window, QEvent::WindowActivate, [&activations] { ++activations; });
    window->activateWindow();
    // Called straight after activateWindow without waiting, so the activation arrives while
    // closing is under way.
    window->close();
    QCOMPARE(activations, 1); // delivered while the card stopped
    QVERIFY(!SoundDialogActive);
    QCOMPARE(m_card->deepest(), 1);
    // 600 ms gives 13230 frames.
    QCOMPARE(TestSupport::readWave(noteFile("Checkup", m_first)).Frames, 22050 * 6 / 10);
    QTRY_VERIFY(!m_window);
    QVERIFY(!QFile::exists(noteFile("Checkup", m_second)));
}

ORDIVALE_TEST(DialogSoundTest)
