#include "clinical/voice/dialogSound.h"

#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/errors/FailureCause.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"
#include "platform/io/AudioDevice.h"
#include "platform/io/WavFile.h"
#include "platform/io/WavePlayer.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/OwnerCorner.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

bool SoundDialogActive = false;

namespace SoundDialogTexts {

const char* const Caption = "Skaņa";
const char* const StatusPause = "Pauze";
const char* const StatusPlaying = "Spēlē";
const char* const StatusRecording = "Ieraksts";
const char* const StatusDeleted = "Izdzēsts";
const char* const TimeCaption = "Laiks";
const char* const NoNoteTime = "00:00 / 00:00";
const char* const CloseCaption = "Aizvērt";
const char* const CloseHint = "Aizvērt";
const char* const SoundField = "Sound";

struct ButtonText {
    const char* Name;
    const char* Caption;
    const char* Hint;
};
// The three state buttons first (one of them is always down), then the moves.
const ButtonText Buttons[] = {
    {"mpPlay", ">", "Spēlēt"},
    {"mpStop", "||", "Pauze"},
    {"mpRecord", "O", "Ierakstīt"},
    {"mpPrev", "<<", "Uz sākumu"},
    {"mpNext", ">>", "Uz beigām"},
    {"mpDelete", "X", "Dzēst"},
};
constexpr int TimerMs = 100;

} // namespace SoundDialogTexts

namespace {

// A sound file the system could not write or read is reported with its
// cause in our words (a full disk, a read-only one), not the system's.
template <typename Action>
void inOurWords(Action&& action)
{
    try {
        action();
    } catch (const EWaveFile& failure) {
        if (failure.SystemText().isEmpty())
            throw;
        throw EWaveFile(failure.Failure(), FileErrorText(failure.SystemText()));
    }
}

} // namespace

TfmDlgSound::TfmDlgSound(QWidget* owner, TDBNavigator* navigator)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    , Navigator(navigator)
{
    namespace T = SoundDialogTexts;
    setObjectName(QStringLiteral("fmDlgSound"));
    setWindowTitle(lv(T::Caption));
    setAttribute(Qt::WA_DeleteOnClose);
    NoteRecorded = false;
    SoundDialogActive = true;

    MPlayer = new TWavePlayer(this);
    MPlayer->setObjectName(QStringLiteral("MPlayer"));
    connect(MPlayer, &TWavePlayer::Notify, this, &TfmDlgSound::MPlayerNotify);
    connect(MPlayer, &TWavePlayer::Failed, this, &TfmDlgSound::MPlayerFailed);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(T::TimerMs);
    connect(Timer, &QTimer::timeout, this, &TfmDlgSound::TimerTimer);
    BuildControls();
    // Until a row's note is loaded there is nothing to play.
    EnableNoteControls(false);

    adjustSize();
}

TfmDlgSound::~TfmDlgSound()
{
    // A window taken down with the main window still saves what it holds;
    // it takes no row while the device stops.
    m_closing = true;
    if (MPlayer->IsOpen()) {
        try {
            CloseSoundFile();
        } catch (...) {
        }
    }
    SoundDialogActive = false;
}

void TfmDlgSound::BuildControls()
{
    namespace T = SoundDialogTexts;
    auto* layout = new QVBoxLayout(this);
    TrackBar = new QSlider(Qt::Horizontal, this);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    TrackBar->setRange(0, 0);
    connect(TrackBar, &QSlider::valueChanged, this, &TfmDlgSound::TrackBarChange);
    layout->addWidget(TrackBar);

    auto* labels = new QHBoxLayout;
    lbStatus = new QLabel(lv(T::StatusPause), this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbTime = new QLabel(lv(T::TimeCaption), this);
    lbTime->setObjectName(QStringLiteral("lbTime"));
    lbTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labels->addWidget(lbStatus);
    labels->addStretch();
    labels->addWidget(lbTime);
    layout->addLayout(labels);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    auto* states = new QButtonGroup(this);
    states->setExclusive(true);
    QToolButton** places[] = {&mpPlay, &mpStop, &mpRecord, &mpPrev, &mpNext, &mpDelete};
    for (size_t i = 0; i < std::size(T::Buttons); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(T::Buttons[i].Name));
        button->setText(lv(T::Buttons[i].Caption));
        button->setToolTip(lv(T::Buttons[i].Hint));
        button->setMinimumWidth(28);
        if (i < 3) {
            button->setCheckable(true);
            states->addButton(button);
        }
        *places[i] = button;
        buttons->addWidget(button);
    }
    mpStop->setChecked(true);
    buttons->addStretch();
    btClose = new QPushButton(lv(T::CloseCaption), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setToolTip(lv(T::CloseHint));
    btClose->setAutoDefault(false);
    buttons->addWidget(btClose);
    layout->addLayout(buttons);

    // A sound file that cannot be opened or written is reported here, before
    // the error reaches the button's own code.
    const std::pair<QAbstractButton*, void (TfmDlgSound::*)()> clicks[] = {{mpPlay, &TfmDlgSound::mpPlayClick},
        {mpStop, &TfmDlgSound::mpStopClick}, {mpRecord, &TfmDlgSound::mpRecordClick},
        {mpPrev, &TfmDlgSound::mpPrevClick}, {mpNext, &TfmDlgSound::mpNextClick},
        {mpDelete, &TfmDlgSound::mpDeleteClick}, {btClose, &TfmDlgSound::btCloseClick}};
    for (const auto& [button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this, [this, run = handler] {
            const Busy busy(this);
            RunGuarded([&] { (this->*run)(); });
        });

    // The form sees Enter and space before whichever control has the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);
}

void TfmDlgSound::PlaceBesideOwner()
{
    PlaceAtOwnersTopRight(this, parentWidget());
}

bool TfmDlgSound::TimerRunning() const
{
    return Timer->isActive();
}

void TfmDlgSound::SetStatus(const char* text)
{
    lbStatus->setText(lv(text));
}

void TfmDlgSound::EnableNoteControls(bool on)
{
    for (QWidget* control :
        std::initializer_list<QWidget*>{TrackBar, lbStatus, lbTime, mpPlay, mpStop, mpPrev, mpNext, mpRecord, mpDelete})
        control->setEnabled(on);
}

bool TfmDlgSound::event(QEvent* event)
{
    // Placed once shown, when its frame is known.
    if (event->type() == QEvent::Show && !m_placed) {
        m_placed = true;
        PlaceBesideOwner();
    }
    // Only the window's own activation: a tool window is told of its owner's
    // too, and a move to another row in the main window must change nothing
    // here (a dictation goes on into its note) until the user comes back.
    // A note that cannot be made or read is reported before the error
    // reaches Qt's own frames.
    if (event->type() == QEvent::WindowActivate && QApplication::activeWindow() == this)
        RunGuarded([this] { FormActivate(); });
    return QWidget::event(event);
}

void TfmDlgSound::FormActivate()
{
    // Never inside itself: letting go of a note stops the sound device,
    // which lets events run, this window's own activation among them. One
    // that comes meanwhile runs once this one is done; a closing window
    // takes no row.
    if (m_activating) {
        m_activateAgain = true;
        return;
    }
    const Busy busy(this);
    m_activating = true;
    const auto done = qScopeGuard([this] { m_activating = false; });
    do {
        m_activateAgain = false;
        if (m_closing)
            return;
        LoadCurrentNote();
    } while (m_activateAgain);
}

void TfmDlgSound::LoadCurrentNote()
{
    QString path;
    bool hasRow = false;
    TDataSource* source = Navigator ? Navigator->DataSource() : nullptr;
    TOEDataSet* set = source ? source->DataSet() : nullptr;
    if (set && set->Active() && set->FindField(QString::fromLatin1(SoundDialogTexts::SoundField))) {
        const int key = set->IsEmpty() && set->State() != dsInsert ? 0 : set->Field(0)->AsInteger();
        hasRow = key != 0;
        if (hasRow)
            TDM1::SoundFileExists(set->objectName(), key, &path);
    }
    if (path == MPlayer->FileName)
        return; // the note loaded stays; playing or recording goes on

    StopAction();
    CloseSoundFile();
    if (m_closing)
        return; // closed while the note was let go of
    EnableNoteControls(hasRow);
    if (!hasRow) {
        MPlayer->FileName.clear();
        lbTime->setText(lv(SoundDialogTexts::NoNoteTime));
        return;
    }
    NoteDataSet = set;
    NoteKeyField = set->Field(0)->FieldName();
    // Named before it is made: a note that cannot be made or read is not
    // tried again at each activation (its message activates the window
    // anew), only when "Skaņa" asks for it again.
    MPlayer->FileName = path;
    OpenNote(path);
    TrackBar->setMaximum(int(MPlayer->Length()));
    TrackBar->setValue(0);
    ShowPlayTime();
}

void TfmDlgSound::OpenNote(const QString& path)
{
    try {
        PrepareNoteFile(path);
        inOurWords([this] { MPlayer->Open(); });
    } catch (...) {
        // Nothing to play or record into; a note that cannot be read is
        // kept, and only "X" throws it away.
        EnableNoteControls(false);
        mpDelete->setEnabled(QFile::exists(path));
        lbTime->setText(lv(SoundDialogTexts::NoNoteTime));
        throw;
    }
    EnableNoteControls(true);
}

void TfmDlgSound::PrepareNoteFile(const QString& path)
{
    // An empty note that a full disk cut short holds no sound: it is made
    // anew, and where that fails too it goes, so that none stays behind.
    QFile file(path);
    if (file.exists()
        && !(file.open(QIODevice::ReadOnly) && WavFile::IsCutEmptyNote(file.read(WavFile::EmptyTemplate().size()))))
        return;
    file.close();
    try {
        CreateEmptyWave(path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void TfmDlgSound::AskAgainForNote()
{
    if (!MPlayer->IsOpen())
        MPlayer->FileName.clear();
}

void TfmDlgSound::StopAction()
{
    if (MPlayer->IsOpen())
        MPlayer->Stop();
    Timer->stop();
    mpStop->setChecked(true);
    for (QToolButton* button : {mpRecord, mpDelete, mpPlay, mpPrev, mpNext})
        button->setEnabled(true);
    SetStatus(SoundDialogTexts::StatusPause);
}

void TfmDlgSound::mpStopClick()
{
    if (TimerRunning())
        StopAction();
}

void TfmDlgSound::mpPlayClick()
{
    if (TimerRunning())
        return;
    try {
        MPlayer->Play();
    } catch (...) {
        mpStop->setChecked(true);
        throw;
    }
    Timer->start();
    mpPlay->setChecked(true);
    mpRecord->setEnabled(false);
    mpDelete->setEnabled(false);
    SetStatus(SoundDialogTexts::StatusPlaying);
}

void TfmDlgSound::mpRecordClick()
{
    if (TimerRunning())
        return;
    try {
        MPlayer->StartRecording();
    } catch (...) {
        mpStop->setChecked(true);
        throw;
    }
    Timer->start();
    mpRecord->setChecked(true);
    mpPlay->setEnabled(false);
    mpDelete->setEnabled(false);
    NoteRecorded = true;
    SetStatus(SoundDialogTexts::StatusRecording);
}

void TfmDlgSound::TimerTimer()
{
    TrackBar->setMaximum(int(MPlayer->Length()));
    TrackBar->setValue(int(MPlayer->Position()));
    ShowPlayTime();
}

void TfmDlgSound::TrackBarChange()
{
    if (TimerRunning() || mpRecord->isChecked() || !MPlayer->IsOpen())
        return;
    MPlayer->SetPosition(TrackBar->value());
    ShowPlayTime();
}

void TfmDlgSound::mpPrevClick()
{
    StopAction();
    TrackBar->setValue(0);
}

void TfmDlgSound::mpNextClick()
{
    StopAction();
    TrackBar->setMaximum(int(MPlayer->Length()));
    TrackBar->setValue(int(MPlayer->Length()));
}

void TfmDlgSound::MPlayerNotify()
{
    const Busy busy(this);
    const TWavePlayer::Mode mode = MPlayer->GetMode();
    if ((mode == TWavePlayer::Mode::Stopped || mode == TWavePlayer::Mode::Playing)
        && MPlayer->Position() == MPlayer->Length()) {
        StopAction();
        TrackBar->setValue(TrackBar->maximum());
        ShowPlayTime();
    }
}

void TfmDlgSound::MPlayerFailed(const QString& message)
{
    // The sound service went away mid-way: the window is idle again, what
    // was recorded stays in the note, and the doctor reads what is missing.
    const Busy busy(this);
    RunGuarded([&] {
        StopAction();
        throw EAudioDevice(message);
    });
}

void TfmDlgSound::mpDeleteClick()
{
    const QString path = MPlayer->FileName;
    MPlayer->Close();
    QFile::remove(path);
    OpenNote(path);
    TrackBar->setMaximum(0);
    TrackBar->setValue(0);
    ShowPlayTime();
    SetStatus(SoundDialogTexts::StatusDeleted);
}

void TfmDlgSound::ShowPlayTime()
{
    lbTime->setText(PlayTimeText(MPlayer->Length(), MPlayer->Position()));
}

QString TfmDlgSound::PlayTimeText(qint64 lengthMs, qint64 positionMs)
{
    struct Parts {
        qint64 hours, minutes, seconds;
    };
    const auto parts = [](qint64 v) {
        const qint64 hours = v / 3600000;
        return Parts{hours, v / 60000 - hours * 60, v / 1000 - (v / 60000) * 60};
    };
    const Parts l = parts(lengthMs);
    const Parts p = parts(positionMs);
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (l.hours > 0)
        return QStringLiteral("%1:%2:%3 / %4:%5:%6")
            .arg(two(p.hours), two(p.minutes), two(p.seconds), two(l.hours), two(l.minutes), two(l.seconds));
    return QStringLiteral("%1:%2 / %3:%4").arg(two(p.minutes), two(p.seconds), two(l.minutes), two(l.seconds));
}

void TfmDlgSound::CloseSoundFile()
{
    if (!MPlayer->IsOpen())
        return;
    // What is being recorded or played ends before the note is let go of.
    MPlayer->Stop();
    Timer->stop();
    if (!MPlayer->IsOpen())
        return; // let go of by what ran while the device stopped
    if (MPlayer->Length() == 0) {
        MPlayer->Close();
        QFile::remove(MPlayer->FileName);
        NoteRecorded = false;
    } else if (NoteRecorded) {
        inOurWords([this] { MPlayer->Save(); }); // a failure keeps the note open, so nothing is lost
        MPlayer->Close();
        NoteRecorded = false;
    } else {
        MPlayer->Close();
    }
}

void TfmDlgSound::CreateEmptyWave(const QString& path)
{
    inOurWords([&path] { WavFile::WriteEmpty(path); });
}

bool TfmDlgSound::FormKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (mpStop->isChecked())
            mpRecordClick();
        else if (mpRecord->isChecked())
            mpStopClick();
        return true;
    }
    if (key == Qt::Key_Space) {
        if (mpStop->isChecked())
            mpPlayClick();
        else if (mpPlay->isChecked())
            mpStopClick();
        return true;
    }
    return false;
}

bool TfmDlgSound::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            // Enabled buttons only: a window without a note takes no keys.
            if (mpStop->isEnabled()) {
                const Busy busy(this);
                bool handled = true; // a key whose action failed is used up all the same
                RunGuarded([&] { handled = FormKeyPress(key->key()); });
                if (handled)
                    return true;
            }
            if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return true; // never a click on the focused button as well
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfmDlgSound::FormClose()
{
    // An activation that comes while the note is saved takes no row.
    m_closing = true;
    auto reopen = qScopeGuard([this] { m_closing = false; });
    CloseSoundFile();
    TOEDataSet* set = NoteDataSet;
    if (set && set->Active() && set->State() == dsBrowse && !set->IsEmpty())
        set->Refresh(); // the rows' note marks show the new state
    reopen.dismiss();
    SoundDialogActive = false;
}

void TfmDlgSound::closeEvent(QCloseEvent* event)
{
    // A note that cannot be saved keeps the window open, so it is not lost.
    if (!RunGuarded([this] { FormClose(); })) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_busy > 0) {
        // Closed from an event that ran while the sound card started or
        // stopped: the handler under way still works on the window.
        setAttribute(Qt::WA_DeleteOnClose, false);
        m_freeWhenDone = true;
    }
}

TfmDlgSound::Busy::Busy(TfmDlgSound* window)
    : m_window(window)
{
    ++m_window->m_busy;
}

TfmDlgSound::Busy::~Busy()
{
    if (--m_window->m_busy == 0 && m_window->m_freeWhenDone)
        m_window->deleteLater();
}

void TfmDlgSound::btCloseClick()
{
    close();
}
