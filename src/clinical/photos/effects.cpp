/*
 * Offers a modal preview of brightness and contrast changes to a picture. RunEffectsDialog
 * registers the form in fmEffects, puts the picture in WorkingBitmap and runs it. Each showing
 * resets both sliders to zero and shows the untouched picture. Preview renders EffectsPreview into
 * Image1 and OK accepts. The caller gets whatever Image1 last showed, so slider moves that were
 * not previewed are not kept.
 */
#include "clinical/photos/effects.h"

#include "clinical/photos/effectsFilters.h"
#include "core/pictures/PictureBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

TfmEffects* fmEffects = nullptr;

namespace EffectsTexts {
const char* const Caption = "Efekti";
const char* const Contrast = "&Kontrasts:";
const char* const Brightness = "&Gaišums:";
const char* const Preview = "&Pārbaudīt";
const char* const Ok = "Labi";
constexpr int Width = 450;
constexpr int Height = 350;
} // namespace EffectsTexts

namespace {

// A page step of 1 makes a click on the groove move the slider by one, like the arrow keys.
QSlider* EffectsTrackBar(const char* name, int minimum, int maximum, QWidget* parent)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTickInterval(1);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

} // namespace

TfmEffects::TfmEffects(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("fmEffects"));
    setWindowTitle(QString::fromUtf8(EffectsTexts::Caption));
    setSizeGripEnabled(true);
    setMinimumSize(EffectsTexts::Width, EffectsTexts::Height);
    resize(EffectsTexts::Width, EffectsTexts::Height);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Dark);
    // Image1 is placed by hand rather than by a layout, so the panel's resize events must reach
    // FormResize through eventFilter.
    Panel1->installEventFilter(this);
    Image1 = new TImage(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QGridLayout(bottom);
    TrackBar1 = EffectsTrackBar("TrackBar1", 0, 20, bottom);
    TrackBar2 = EffectsTrackBar("TrackBar2", -10, 10, bottom);
    auto* contrast = new QLabel(QString::fromUtf8(EffectsTexts::Contrast), bottom);
    contrast->setBuddy(TrackBar1);
    auto* brightness = new QLabel(QString::fromUtf8(EffectsTexts::Brightness), bottom);
    brightness->setBuddy(TrackBar2);
    Button1 = new QPushButton(QString::fromUtf8(EffectsTexts::Preview), bottom);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter runs the preview, not OK.
    Button1->setDefault(true);
    Button2 = new QPushButton(QString::fromUtf8(EffectsTexts::Ok), bottom);
    Button2->setObjectName(QStringLiteral("Button2"));
    grid->addWidget(contrast, 0, 0);
    grid->addWidget(TrackBar1, 0, 1);
    grid->addWidget(Button1, 0, 2);
    grid->addWidget(brightness, 1, 0);
    grid->addWidget(TrackBar2, 1, 1);
    grid->addWidget(Button2, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1, 1);
    layout->addWidget(bottom);

    connect(Button1, &QPushButton::clicked, this, &TfmEffects::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

TfmEffects::~TfmEffects()
{
    // Clears the global only while it still names this form, leaving any other registered form
    // alone.
    if (fmEffects == this)
        fmEffects = nullptr;
}

QImage TfmEffects::PreviewBitmap() const
{
    return Image1->Picture();
}

void TfmEffects::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmEffects::FormShow()
{
    TrackBar1->setValue(0);
    TrackBar2->setValue(0);
    Image1->SetPicture(WorkingBitmap);
    FormResize();
}

// The preview is shrunk to the panel, never enlarged, and centred.
void TfmEffects::FormResize()
{
    const QImage& picture = Image1->Picture();
    // A null or empty picture leaves the geometry as it was and avoids dividing by zero.
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    // The scale is the smaller panel-to-picture ratio, capped at 1. An 800x400 picture in a
    // 400x300 panel gets 0.5 and shows as 400x200 at (0,50); a 200x100 picture stays 200x100 at
    // (100,100).
    const float a = std::min(1.0f,
        float(std::min(double(Panel1->width()) / picture.width(), double(Panel1->height()) / picture.height())));
    const int height = int(double(picture.height()) * double(a));
    const int width = int(double(picture.width()) * double(a));
    Image1->setGeometry((Panel1->width() - width) / 2, (Panel1->height() - height) / 2, width, height);
}

void TfmEffects::Button1Click()
{
    // Always starts from the untouched WorkingBitmap, so previews never stack on each other.
    Image1->SetPicture(EffectsPreview(WorkingBitmap, TrackBar1->value(), TrackBar2->value()));
}

void TfmEffects::FormClose()
{
    WorkingBitmap = QImage();
}

void TfmEffects::done(int result)
{
    // WorkingBitmap is dropped before the dialog ends; the result stays in Image1, which
    // PreviewBitmap reads afterwards.
    FormClose();
    QDialog::done(result);
}

bool TfmEffects::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel1 && event->type() == QEvent::Resize)
        FormResize();
    // The event is passed on, not consumed.
    return QDialog::eventFilter(watched, event);
}

QImage EffectsPreview(const QImage& picture, int contrast, int brightness)
{
    // Works on a deep copy, so the caller's picture is untouched. Brightness is always applied,
    // and applied first; contrast only when nonzero.
    QImage copy = picture.copy();
    ApplyBrightness(copy, brightness);
    if (contrast != 0)
        ApplyContrast(copy, contrast);
    return copy;
}

bool RunEffectsDialog(QWidget* owner, QImage& picture)
{
    TfmEffects form(owner);
    fmEffects = &form;
    form.WorkingBitmap = picture;
    // fmEffects points at this stack form only for the length of exec and is reset before
    // returning.
    const bool ok = form.exec() == QDialog::Accepted;
    if (ok)
        picture = form.PreviewBitmap();
    fmEffects = nullptr;
    return ok;
}
