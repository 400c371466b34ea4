#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;
class TDBNavigator;
class TOEDataSet;
class TWavePlayer;

// Whether the voice-note window exists (there is at most one).
extern bool SoundDialogActive;

// The voice-note window ("Skaņa"): records, plays and deletes the wave file
// of the check-up or manipulation that is current in the main window. It is
// the one window of the program that does not block the main window: a tool
// window on top, beside it. It works on the row that is current in the
// main window when the window itself becomes active, and keeps that note
// while the user works in the main window; a note is saved when the window
// lets go of it (activated on another row or on a page without notes,
// closing) and a note still empty is deleted then.
class TfmDlgSound : public QWidget {
    Q_OBJECT
public:
    TfmDlgSound(QWidget* owner, TDBNavigator* navigator);
    ~TfmDlgSound() override;

    QSlider* TrackBar = nullptr;
    QLabel* lbStatus = nullptr;
    QLabel* lbTime = nullptr;
    QToolButton* mpPlay = nullptr;
    QToolButton* mpStop = nullptr;
    QToolButton* mpRecord = nullptr;
    QToolButton* mpPrev = nullptr;
    QToolButton* mpNext = nullptr;
    QToolButton* mpDelete = nullptr;
    QPushButton* btClose = nullptr;
    TWavePlayer* MPlayer = nullptr;
    QTimer* Timer = nullptr;

    TDBNavigator* Navigator = nullptr;
    // The data set and key field of the row whose note is loaded.
    QPointer<TOEDataSet> NoteDataSet;
    QString NoteKeyField;
    bool NoteRecorded = false;

    // ---- handlers -----------------------------------------------------------
    // Loads the note of the navigator's current row, unless it is loaded.
    void FormActivate();
    // "Skaņa" asks for the note again: one that could not be made or read
    // at the last activation is tried anew at the next.
    void AskAgainForNote();
    void FormClose();
    // Enter records or stops a recording, space plays or stops playing;
    // true when the key was taken.
    bool FormKeyPress(int key);
    void TrackBarChange();
    void TimerTimer();
    void MPlayerNotify();
    void MPlayerFailed(const QString& message);
    void mpPlayClick();
    void mpStopClick();
    void mpPrevClick();
    void mpNextClick();
    void mpRecordClick();
    void mpDeleteClick();
    void btCloseClick();

    void ShowPlayTime();
    void CloseSoundFile();
    static void CreateEmptyWave(const QString& path);
    // "mm:ss / mm:ss", or with hours when the length has whole hours.
    static QString PlayTimeText(qint64 lengthMs, qint64 positionMs);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps the window while one of its handlers runs: the sound card lets
    // events run while it starts and stops, a close among them.
    class Busy {
    public:
        explicit Busy(TfmDlgSound* window);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TfmDlgSound* m_window;
    };

    void BuildControls();
    // The activation's work: the note of the navigator's current row.
    void LoadCurrentNote();
    // Opens the note, made first when it is missing; one that cannot be
    // made or read leaves nothing to play or record.
    void OpenNote(const QString& path);
    // The note's file, made when it is missing or is an empty note cut short.
    static void PrepareNoteFile(const QString& path);
    void EnableNoteControls(bool on);
    void StopAction();
    void SetStatus(const char* text);
    void PlaceBesideOwner();
    bool TimerRunning() const;

    bool m_placed = false;
    bool m_activating = false;
    bool m_activateAgain = false;
    bool m_closing = false;
    int m_busy = 0;
    bool m_freeWhenDone = false;
};
