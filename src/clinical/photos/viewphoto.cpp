/*
 * A modal viewer for one photo, with fit and zoom modes, quarter turns, brightness and contrast
 * effects, loading, saving and printing. ShowPhoto puts a picture into Image1, resets to fit mode,
 * lays the picture out in the scroll box and then runs the dialog. The status bar label holds the
 * path that Save writes to and that printing names. The zoom buttons only change edProcenti; its
 * change handler then clamps the value, sets the button states and lays the picture out again.
 * Panning follows a press, move and release sequence and works only in zoom mode.
 */
#include "clinical/photos/viewphoto.h"

#include "clinical/photos/effects.h"
#include "clinical/photos/photoSettings.h"
#include "clinical/photos/viewphotoPrint.h"
#include "core/common/Funkc_file.h"
#include "core/errors/FailureCause.h"
#include "core/options/optionsWidgets.h"
#include "core/pictures/Changegraphicformat.h"
#include "core/pictures/PictureBox.h"
#include "platform/widgets/AppMessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TfmViewPhoto* fmViewPhoto = nullptr;

namespace ViewPhotoTexts {
const char* const Caption = "Foto skatīšana";
const char* const Effects = "&Efekti";
const char* const Load = "&Ielādēt foto";
const char* const Save = "&Saglabāt";
const char* const SaveAs = "Saglabāt &kā";
const char* const Print = "&Drukāt";
const char* const Percent = "%";
const char* const UnreadablePicture = "Nepareizs foto formāts.";
const char* const SaveFailed = "Foto neizdevās saglabāt";
// The buttons show pictures; the tips say what they do.
struct PictureButton {
    const char* name;
    const char* glyph;
    const char* tip;
};
const PictureButton Fakels{"btFakels", "\xe2\xa4\xa2", "Tālummaiņa"};
const PictureButton Left{"btLeft", "\xe2\x86\xba", "Pagriezt pa kreisi"};
const PictureButton Right{"btRight", "\xe2\x86\xbb", "Pagriezt pa labi"};
const PictureButton Equally{"btEqually", "1:1", "100 %"};
const PictureButton Minus{"btMinus", "\xe2\x88\x92", "Samazināt"};
const PictureButton Plus{"btPlus", "+", "Palielināt"};
// The plus and minus buttons move the zoom by 20, while the spin edit's arrows move it by 10.
constexpr int MinimumPercent = 20;
constexpr int MaximumPercent = 400;
constexpr int PercentStep = 20;
constexpr int SpinStep = 10;
constexpr int NaturalPercent = 100;
constexpr int Width = 512;
constexpr int Height = 440;
constexpr int MinimumWidth = 500;
constexpr int MinimumHeight = 350;
} // namespace ViewPhotoTexts

namespace {

// The button type is a template parameter, and every caller here makes tool buttons; the glyph
// becomes the text and the tip names the action.
template <typename Button>
Button* ViewPhotoPictureButton(const ViewPhotoTexts::PictureButton& kind, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(QLatin1String(kind.name));
    button->setText(QString::fromUtf8(kind.glyph));
    button->setToolTip(QString::fromUtf8(kind.tip));
    return button;
}

QPushButton* ViewPhotoTextButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    // A dialog's push buttons are auto-default, so Enter would press one of them; turning this off
    // leaves Enter unbound.
    button->setAutoDefault(false);
    return button;
}

} // namespace

QString UnreadablePictureText(const QString& path)
{
    // The message, a line break, then the path in quotes; the comparison window uses the same
    // text.
    return QString::fromUtf8(ViewPhotoTexts::UnreadablePicture) + QStringLiteral("\n\"") + path + QLatin1Char('"');
}

TfmViewPhoto::TfmViewPhoto(const TOEDataSet& patients, QWidget* owner)
    : QDialog(owner)
    , m_patients(patients)
{
    setObjectName(QStringLiteral("fmViewPhoto"));
    setWindowTitle(QString::fromUtf8(ViewPhotoTexts::Caption));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setSizeGripEnabled(true);
    setMinimumSize(ViewPhotoTexts::MinimumWidth, ViewPhotoTexts::MinimumHeight);
    resize(ViewPhotoTexts::Width, ViewPhotoTexts::Height);
    BuildControls();
    // The global points at the newest viewer, and the destructor clears it only while it still
    // points here.
    fmViewPhoto = this;
}

TfmViewPhoto::~TfmViewPhoto()
{
    if (fmViewPhoto == this)
        fmViewPhoto = nullptr;
    if (m_panning)
        QApplication::restoreOverrideCursor();
}

void TfmViewPhoto::BuildControls()
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnControls"));
    auto* column = new QVBoxLayout(strip);
    btFakels = ViewPhotoPictureButton<QToolButton>(ViewPhotoTexts::Fakels, strip);
    // The checked state is zoom mode, and the unchecked state is fit mode.
    btFakels->setCheckable(true);
    btLeft = ViewPhotoPictureButton<QToolButton>(ViewPhotoTexts::Left, strip);
    btRight = ViewPhotoPictureButton<QToolButton>(ViewPhotoTexts::Right, strip);
    btEqually = ViewPhotoPictureButton<QToolButton>(ViewPhotoTexts::Equally, strip);
    btMinus = ViewPhotoPictureButton<QToolButton>(ViewPhotoTexts::Minus, strip);
    btPlus = ViewPhotoPictureButton<QToolButton>(ViewPhotoTexts::Plus, strip);
    for (QToolButton* b : {btFakels, btLeft, btRight, btEqually, btMinus, btPlus})
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edProcenti = new TCSpinEdit(ViewPhotoTexts::MinimumPercent, ViewPhotoTexts::MaximumPercent,
        ViewPhotoTexts::SpinStep, strip);
    edProcenti->setObjectName(QStringLiteral("edProcenti"));
    edProcenti->setValue(ViewPhotoTexts::NaturalPercent);
    auto* percent = new QLabel(QString::fromUtf8(ViewPhotoTexts::Percent), strip);
    percent->setBuddy(edProcenti);

    auto* turns = new QHBoxLayout;
    turns->addWidget(btLeft);
    turns->addWidget(btRight);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(btMinus);
    zoom->addWidget(btEqually);
    zoom->addWidget(btPlus);
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(edProcenti, 1);
    percentRow->addWidget(percent);
    btEffects = ViewPhotoTextButton("btEffects", ViewPhotoTexts::Effects, strip);
    btLoad = ViewPhotoTextButton("btLoad", ViewPhotoTexts::Load, strip);
    btSave = ViewPhotoTextButton("btSave", ViewPhotoTexts::Save, strip);
    btSaveAs = ViewPhotoTextButton("btSaveAs", ViewPhotoTexts::SaveAs, strip);
    btPrint = ViewPhotoTextButton("btPrint", ViewPhotoTexts::Print, strip);
    column->addWidget(btFakels);
    column->addLayout(turns);
    column->addLayout(zoom);
    column->addLayout(percentRow);
    column->addSpacing(8);
    for (QPushButton* b : {btEffects, btLoad, btSave, btSaveAs, btPrint})
        column->addWidget(b);
    column->addStretch(1);

    sbPhoto = new TScrollBox(this);
    sbPhoto->setObjectName(QStringLiteral("sbPhoto"));
    Image1 = new TImage(sbPhoto->Canvas());
    Image1->setObjectName(QStringLiteral("Image1"));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The label's text doubles as the current file path, which FilePath reads back.
    m_pathPanel = new QLabel(StatusBar1);
    m_pathPanel->setObjectName(QStringLiteral("Panel0"));
    StatusBar1->addWidget(m_pathPanel, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(strip);
    body->addWidget(sbPhoto, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    connect(btFakels, &QToolButton::clicked, this, &TfmViewPhoto::btFakelsClick);
    connect(btLeft, &QToolButton::clicked, this, &TfmViewPhoto::btLeftClick);
    connect(btRight, &QToolButton::clicked, this, &TfmViewPhoto::btRightClick);
    connect(btEqually, &QToolButton::clicked, this, &TfmViewPhoto::btEquallyClick);
    connect(btMinus, &QToolButton::clicked, this, &TfmViewPhoto::btMinusClick);
    connect(btPlus, &QToolButton::clicked, this, &TfmViewPhoto::btPlusClick);
    connect(edProcenti, &QSpinBox::valueChanged, this, &TfmViewPhoto::edProcentiChange);
    connect(btEffects, &QPushButton::clicked, this, &TfmViewPhoto::btEffectsClick);
    connect(btLoad, &QPushButton::clicked, this, &TfmViewPhoto::btLoadClick);
    connect(btSave, &QPushButton::clicked, this, &TfmViewPhoto::btSaveClick);
    connect(btSaveAs, &QPushButton::clicked, this, &TfmViewPhoto::btSaveAsClick);
    connect(btPrint, &QPushButton::clicked, this, &TfmViewPhoto::btPrintClick);
    connect(Image1, &TImage::mouseDown, this, &TfmViewPhoto::Image1MouseDown);
    connect(Image1, &TImage::mouseMove, this, &TfmViewPhoto::Image1MouseMove);
    connect(Image1, &TImage::mouseUp, this, &TfmViewPhoto::Image1MouseUp);
}

const QImage& TfmViewPhoto::Picture() const
{
    return Image1->Picture();
}

QString TfmViewPhoto::FilePath() const
{
    return m_pathPanel->text();
}

bool TfmViewPhoto::ZoomMode() const
{
    return btFakels->isChecked();
}

void TfmViewPhoto::SetFilePath(const QString& path)
{
    m_pathPanel->setText(path);
}

bool TfmViewPhoto::ShowPhoto(const QString& path, const QImage* bitmap)
{
    // Given a picture, the viewer keeps a copy, so its turns and effects stay out of the caller's
    // image; otherwise the file is read.
    Image1->SetPicture(bitmap ? bitmap->copy() : LoadPictureAsBitmap(path));
    EnterFitMode();
    // When the layout fails, this returns before the path is set or the dialog runs, and LoadFile
    // reports that case as an unreadable picture.
    if (!LayOut())
        return false;
    SetFilePath(path);
    // exec() blocks until the dialog closes. When the dialog is already open, as for a load from
    // inside it, the new picture just replaces the shown one.
    if (!isVisible())
        exec();
    return true;
}

// Fit mode: the zoom controls rest at 100 % and disabled.
void TfmViewPhoto::EnterFitMode()
{
    btFakels->setChecked(false);
    {
        // The blocker keeps edProcentiChange from enabling the zoom controls again.
        const QSignalBlocker quiet(edProcenti);
        edProcenti->setValue(ViewPhotoTexts::NaturalPercent);
    }
    edProcenti->setEnabled(false);
    btEqually->setEnabled(false);
    btPlus->setEnabled(false);
    btMinus->setEnabled(false);
}

bool TfmViewPhoto::LayOut()
{
    return FitImageInBox(Image1, sbPhoto, ZoomMode(), edProcenti->value());
}

void TfmViewPhoto::btFakelsClick()
{
    // Turning zoom on reuses edProcentiChange to clamp the value, enable the controls and lay out
    // at the current percentage; turning it off disables them and refits.
    if (ZoomMode()) {
        edProcentiChange();
        return;
    }
    btMinus->setEnabled(false);
    btPlus->setEnabled(false);
    btEqually->setEnabled(false);
    edProcenti->setEnabled(false);
    LayOut();
}

void TfmViewPhoto::edProcentiChange()
{
    int value = edProcenti->value();
    // At 400 plus is disabled and minus enabled; at 200 both are enabled. Values outside the range
    // are pinned to its ends.
    if (value <= ViewPhotoTexts::MinimumPercent) {
        value = ViewPhotoTexts::MinimumPercent;
        btMinus->setEnabled(false);
        btPlus->setEnabled(true);
    } else if (value >= ViewPhotoTexts::MaximumPercent) {
        value = ViewPhotoTexts::MaximumPercent;
        btPlus->setEnabled(false);
        btMinus->setEnabled(true);
    } else {
        btMinus->setEnabled(true);
        btPlus->setEnabled(true);
    }
    {
        // The blocker keeps the write-back from calling this handler again.
        const QSignalBlocker quiet(edProcenti);
        edProcenti->setValue(value);
    }
    LayOut();
    edProcenti->setEnabled(true);
    btEqually->setEnabled(true);
    // Focus goes back to the dialog itself, away from the button or spin edit that was used.
    setFocus();
}

void TfmViewPhoto::btPlusClick()
{
    // The change goes through the spin edit, which fires edProcentiChange; from 390 the spin
    // edit's range holds the sum at 400.
    edProcenti->setValue(edProcenti->value() + ViewPhotoTexts::PercentStep);
}

void TfmViewPhoto::btMinusClick()
{
    edProcenti->setValue(edProcenti->value() - ViewPhotoTexts::PercentStep);
}

void TfmViewPhoto::btEquallyClick()
{
    edProcenti->setValue(ViewPhotoTexts::NaturalPercent);
}

void TfmViewPhoto::btLeftClick()
{
    // The method turns a copy, puts it back, and lays out again because width and height swap.
    QImage picture = Image1->Picture();
    RotateBitmapLeft(picture);
    Image1->SetPicture(std::move(picture));
    LayOut();
}

void TfmViewPhoto::btRightClick()
{
    QImage picture = Image1->Picture();
    RotateBitmapRight(picture);
    Image1->SetPicture(std::move(picture));
    LayOut();
}

void TfmViewPhoto::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first, so the layout sees the new size.
    QDialog::resizeEvent(event);
    FormResize();
}

void TfmViewPhoto::FormResize()
{
    // An empty viewer has nothing to lay out.
    if (!Image1->Empty())
        LayOut();
}

void TfmViewPhoto::Image1MouseDown(Qt::MouseButton button, QPoint position)
{
    // Panning needs the left button and zoom mode, and the m_panning check keeps a single override
    // cursor pushed.
    if (button != Qt::LeftButton || !ZoomMode() || m_panning)
        return;
    m_panStart = position;
    m_panning = true;
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
}

void TfmViewPhoto::Image1MouseMove(Qt::MouseButtons buttons, QPoint position)
{
    Q_UNUSED(buttons);
    if (!m_panning)
        return;
    sbPhoto->SetHorzPosition(m_panStart.x() + sbPhoto->HorzPosition() - position.x());
    sbPhoto->SetVertPosition(m_panStart.y() + sbPhoto->VertPosition() - position.y());
}

void TfmViewPhoto::Image1MouseUp(Qt::MouseButton button, QPoint position)
{
    Q_UNUSED(button);
    Q_UNUSED(position);
    // A release that started no pan leaves the cursor stack alone.
    if (!m_panning)
        return;
    m_panning = false;
    QApplication::restoreOverrideCursor();
}

void TfmViewPhoto::btEffectsClick()
{
    // The dialog works on a copy, and the shown picture is replaced only when it ends with "Labi".
    QImage picture = Image1->Picture();
    if (RunEffectsDialog(this, picture))
        Image1->SetPicture(std::move(picture));
}

bool TfmViewPhoto::LoadFile(const QString& path)
{
    // ShowPhoto fails only when the layout fails, and this reports that case as an unreadable
    // picture.
    if (ShowPhoto(path, nullptr))
        return true;
    AppMessageBox::error(UnreadablePictureText(path), this);
    return false;
}

void TfmViewPhoto::btLoadClick()
{
    QString file;
    if (ChooseOpenPicture(this, file))
        LoadFile(file);
}

bool TfmViewPhoto::SaveTo(const QString& path)
{
    QString why;
    // JPEG quality comes from the options; on failure, the reason is turned into readable text by
    // FileErrorText.
    if (SavePictureFile(Image1->Picture(), path, PhotoJpegQuality(), &why))
        return true;
    AppMessageBox::error(QString::fromUtf8(ViewPhotoTexts::SaveFailed) + QStringLiteral(" \"") + path
            + QStringLiteral("\":\n") + FileErrorText(why),
        this);
    return false;
}

void TfmViewPhoto::btSaveClick()
{
    // This writes the picture as shown, with turns and effects, over the file named in the status
    // bar.
    SaveTo(FilePath());
}

void TfmViewPhoto::btSaveAsClick()
{
    // The chooser starts from the current path.
    QString file = FilePath();
    if (!ChooseSavePicture(this, file))
        return;
    // Once saved elsewhere, "Saglabāt" writes to the new file, not the old.
    if (SaveTo(file))
        SetFilePath(file);
}

void TfmViewPhoto::btPrintClick()
{
    if (Image1->Empty())
        return;
    // Both names come from the patient list's current record and are empty when there is no
    // patient.
    const QString first = CurrentPatientFirst(m_patients);
    const QString last = CurrentPatientLast(m_patients);
    PrintPhoto(Image1->Picture(), PhotoPrintRate(), PhotoPrintCaption(first, last, FilePath()),
        PhotoPrintJobName(first, last, FilePath()), this);
}
