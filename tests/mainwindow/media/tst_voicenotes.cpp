#include "clinical/voice/dialogSound.h"
#include "core/common/globals.h"
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"
#include "platform/io/WavFile.h"
#include "platform/io/WavePlayer.h"
#include "support/PracticeWindow.h"
#include "support/VoiceNoteWindow.h"
#include "testsupport/FakeAudioDevice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/WaveReadBack.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The voice notes of the record pages through the real main window: the
// "Skaņa" buttons open one window beside it, the window follows the pages
// and rows when it is activated, and closing the main window saves what was recorded.
class VoiceNotesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonsOpenOneWindowBeside();
    void followsRowsOnlyWhenActivated();
    void closingMainWindowSavesRecording();
    void soundOnAnotherRowWhileBusy_data();
    void soundOnAnotherRowWhileBusy();
    void closingMainWindowWhileActivationWaits();

private:
    TfmDlgSound* pressSound(const char* button);
    static void activate(QWidget* window);
    void clickOtherCheckupRow();
    QString note(const char* kind, int key) const
    {
        return QDir(SoundFolder()).filePath(QStringLiteral("%1_%2.wav").arg(QLatin1String(kind)).arg(key));
    }

    std::unique_ptr<PracticeWindow> m_practice;
    std::unique_ptr<FakeSoundCard> m_card;
    TfmMain* m_window = nullptr;
    int m_checkups[2] = {};
    int m_surgery = 0;
};

void VoiceNotesTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    m_card = std::make_unique<FakeSoundCard>();
    const int pacid = m_practice->addPatient(QStringLiteral("Kalniņa"), QStringLiteral("Ilze"));
    m_practice->addRecord(QStringLiteral("checkup"), pacid);
    m_practice->addRecord(QStringLiteral("checkup"), pacid);
    m_practice->addRecord(QStringLiteral("surgery"), pacid);
    m_checkups[0] = m_practice->storedValue(QStringLiteral("SELECT MIN(Checkid) FROM checkup")).toInt();
    m_checkups[1] = m_practice->storedValue(QStringLiteral("SELECT MAX(Checkid) FROM checkup")).toInt();
    m_surgery = m_practice->storedValue(QStringLiteral("SELECT Suid FROM surgery")).toInt();
    m_window = m_practice->logIn();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void VoiceNotesTest::cleanup()
{
    if (auto* window = m_window->findChild<TfmDlgSound*>())
        window->close();
    m_practice.reset();
    m_card.reset();
    QVERIFY(!SoundDialogActive);
}

TfmDlgSound* VoiceNotesTest::pressSound(const char* button)
{
    return PressSound(m_window, button);
}

void VoiceNotesTest::buttonsOpenOneWindowBeside()
{
    m_window->PageButton(CheckupPageTag)->click();
    QCOMPARE(m_window->ActivePageTag(), int(CheckupPageTag));
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_checkups[0]);
    TfmDlgSound* window = pressSound("sbSoundCheckup");
    QVERIFY(window);
    QVERIFY(SoundDialogActive);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(window->frameGeometry().right(), m_window->frameGeometry().right());
    QCOMPARE(window->frameGeometry().top(), m_window->frameGeometry().top());
    QCOMPARE(window->MPlayer->FileName, note("Checkup", m_checkups[0]));
    QVERIFY(QFile::exists(note("Checkup", m_checkups[0])));

    m_window->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == m_window);
    QCOMPARE(pressSound("sbSoundCheckup"), window);
    QCOMPARE(m_window->findChildren<TfmDlgSound*>().size(), 1);

    // The manipulation page's button reaches the same window.
    m_window->PageButton(SurgeryPageTag)->click();
    QCOMPARE(m_window->ActivePageTag(), int(SurgeryPageTag));
    QCOMPARE(pressSound("sbSoundSurgery"), window);
    QCOMPARE(window->MPlayer->FileName, note("Surgery", m_surgery));
    QVERIFY(!QFile::exists(note("Checkup", m_checkups[0]))); // the empty note let go of
}

void VoiceNotesTest::activate(QWidget* window)
{
    window->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == window);
}

void VoiceNotesTest::clickOtherCheckupRow()
{
    TDBGrid* grid = m_window->Grid(CheckupPageTag);
    const int other = grid->currentIndex().row() == 0 ? 1 : 0;
    const QModelIndex cell = grid->model()->index(other, 1);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

// The window follows the main window's row and page only when it is
// itself activated: a dictation goes on into its note while the doctor
// moves about in the main window.
void VoiceNotesTest::followsRowsOnlyWhenActivated()
{
    m_window->PageButton(CheckupPageTag)->click();
    QCOMPARE(m_window->ActivePageTag(), int(CheckupPageTag));
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_checkups[0]);
    TfmDlgSound* window = pressSound("sbSoundCheckup");
    QVERIFY(window);
    window->mpRecord->click();
    m_card->advance(800);

    activate(m_window);
    clickOtherCheckupRow();
    QCOMPARE(DM1->setCheckup->FieldByName(QStringLiteral("Checkid"))->AsInteger(), m_checkups[1]);
    QTest::qWait(50); // any notice the move queued is delivered
    m_card->advance(700);
    QCOMPARE(window->MPlayer->FileName, note("Checkup", m_checkups[0]));
    QVERIFY(window->Timer->isActive());
    QVERIFY(window->mpRecord->isChecked());
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Ieraksts"));
    QVERIFY(!QFile::exists(note("Checkup", m_checkups[1])));

    // Clicking the window takes it to the row now current: the whole
    // dictation is saved into the first row's note.
    activate(window);
    QCOMPARE(window->MPlayer->FileName, note("Checkup", m_checkups[1]));
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Pauze"));
    QCOMPARE(TestSupport::readWave(note("Checkup", m_checkups[0])).Frames, 22050 * 15 / 10);

    // A page without voice notes, shown while the window stays in the
    // background, changes nothing until the window is activated.
    activate(m_window);
    m_window->PageButton(PatientsPageTag)->click();
    QCOMPARE(m_window->ActivePageTag(), int(PatientsPageTag));
    QTest::qWait(50);
    QVERIFY(window->mpPlay->isEnabled());
    QVERIFY(window->MPlayer->IsOpen());
    activate(window);
    QVERIFY(!window->mpPlay->isEnabled());
    QVERIFY(!window->MPlayer->IsOpen());
    QVERIFY(!QFile::exists(note("Checkup", m_checkups[1])));
    QVERIFY(window->isVisible());

    // The grid marks the row that has a note once the window is closed.
    m_window->PageButton(CheckupPageTag)->click();
    QCOMPARE(m_window->ActivePageTag(), int(CheckupPageTag));
    window->close();
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_checkups[0]);
    QVERIFY(DM1->setCheckup->FieldByName(QStringLiteral("Sound"))->AsBoolean());
}

void VoiceNotesTest::closingMainWindowSavesRecording()
{
    m_window->PageButton(SurgeryPageTag)->click();
    QCOMPARE(m_window->ActivePageTag(), int(SurgeryPageTag));
    TfmDlgSound* window = pressSound("sbSoundSurgery");
    QVERIFY(window);
    window->mpRecord->click();
    m_card->advance(1500);
    QVERIFY(window->Timer->isActive());
    m_window->close();
    QVERIFY(!m_window->isVisible());
    QVERIFY(!SoundDialogActive);
    const TestSupport::WaveReaderView saved = TestSupport::readWave(note("Surgery", m_surgery));
    QVERIFY2(saved.Error.isEmpty(), qPrintable(saved.Error));
    QCOMPARE(saved.Frames, 22050 * 3 / 2);
}

// "Skaņa" pressed on another check-up row, or on the manipulation page,
// while a note records or plays: the sound card lets events run while it
// stops, the window's own activation among them; the first note is kept,
// the window takes the row now current, and what the doctor typed into that
// row meanwhile is saved as usual.
void VoiceNotesTest::soundOnAnotherRowWhileBusy_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("stored");
    const QString checkupText = QStringLiteral("SELECT Checkup FROM checkup WHERE Checkid = ?");
    const QString surgeryText = QStringLiteral("SELECT Diagnosis FROM surgery WHERE Suid = ?");
    for (const bool recording : {true, false}) {
        const char* what = recording ? "recording" : "playing";
        QTest::addRow("another check-up, %s", what) << recording << int(CheckupPageTag) << "DBMemo2" << checkupText;
        QTest::addRow("manipulation page, %s", what) << recording << int(SurgeryPageTag) << "DBLUCombo2" << surgeryText;
    }
}

void VoiceNotesTest::soundOnAnotherRowWhileBusy()
{
    QFETCH(bool, recording);
    QFETCH(int, page);
    QFETCH(QString, editor);
    QFETCH(QString, stored);
    const QString first = note("Checkup", m_checkups[0]);
    TWaveSound played;
    played.Format = {1, 22050, 16};
    played.Samples = FakeAudioDevice::Tone(played.Format, 0, 22050 * 3);
    if (!recording) {
        QDir().mkpath(SoundFolder());
        WavFile::Write(first, played);
    }
    QTest::mouseClick(m_window->PageButton(CheckupPageTag), Qt::LeftButton);
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_checkups[0]);
    TfmDlgSound* window = pressSound("sbSoundCheckup");
    QVERIFY(window);
    QTest::mouseClick(recording ? window->mpRecord : window->mpPlay, Qt::LeftButton);
    m_card->advance(1200);
    QVERIFY(window->Timer->isActive());

    // The doctor goes on in the main window: another row, some text.
    activate(m_window);
    int key = m_surgery;
    QString other = note("Surgery", m_surgery);
    if (page == CheckupPageTag) {
        clickOtherCheckupRow();
        key = m_checkups[1];
        other = note("Checkup", m_checkups[1]);
    } else {
        QTest::mouseClick(m_window->PageButton(SurgeryPageTag), Qt::LeftButton);
    }
    QCOMPARE(m_window->ActivePageTag(), page);
    QCOMPARE(m_window->NavigatorSource()->DataSet()->Field(0)->AsInteger(), key);
    auto* field = m_window->findChild<QWidget*>(editor);
    QVERIFY(field);
    TestSupport::typeInto(field, QStringLiteral("Sūdzības nav"));
    QCOMPARE(m_window->NavigatorSource()->DataSet()->State(), dsEdit);

    QTest::mouseClick(m_window->findChild<QAbstractButton*>(
                          QLatin1String(page == CheckupPageTag ? "sbSoundCheckup" : "sbSoundSurgery")),
        Qt::LeftButton);
    QTRY_VERIFY(QApplication::activeWindow() == window);
    QTest::qWait(50); // the activation's own event is delivered as well
    QCOMPARE(window->MPlayer->FileName, other);
    QCOMPARE(window->lbStatus->text(), QStringLiteral("Pauze"));
    QVERIFY(!window->Timer->isActive());
    QVERIFY(QFile::exists(other));
    // A real card frees its stream twice when it is stopped from inside its
    // own stop.
    QCOMPARE(m_card->deepest(), 1);
    const TestSupport::WaveReaderView kept = TestSupport::readWave(first);
    QVERIFY2(kept.Error.isEmpty(), qPrintable(kept.Error));
    QCOMPARE(kept.Frames, recording ? 22050 * 12 / 10 : 22050 * 3);
    if (!recording)
        QCOMPARE(kept.Samples, played.Samples);

    // The typed text is still there and is saved.
    QCOMPARE(m_window->NavigatorSource()->DataSet()->State(), dsEdit);
    activate(m_window);
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_window->NavigatorSource()->DataSet()->State(), dsBrowse);
    QVERIFY(m_practice->storedValue(stored, key).endsWith(QStringLiteral("Sūdzības nav")));
}

// The main window closes while a note records and the voice-note window's
// own activation still waits to be delivered: it comes while the card
// stops, and the note it would load is not made.
void VoiceNotesTest::closingMainWindowWhileActivationWaits()
{
    QTest::mouseClick(m_window->PageButton(CheckupPageTag), Qt::LeftButton);
    DM1->setCheckup->Locate(QStringLiteral("Checkid"), m_checkups[0]);
    TfmDlgSound* window = pressSound("sbSoundCheckup");
    QVERIFY(window);
    QTest::mouseClick(window->mpRecord, Qt::LeftButton);
    m_card->advance(900);
    activate(m_window);
    clickOtherCheckupRow();
    window->activateWindow();
    m_window->close();
    QVERIFY(!m_window->isVisible());
    QVERIFY(!SoundDialogActive);
    QCOMPARE(m_card->deepest(), 1);
    QCOMPARE(TestSupport::readWave(note("Checkup", m_checkups[0])).Frames, 22050 * 9 / 10);
    QTest::qWait(50);
    QVERIFY(!QFile::exists(note("Checkup", m_checkups[1])));
}

#include "tst_voicenotes.moc"
ORDIVALE_TEST(VoiceNotesTest)
