#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QSlider;
class TImage;

// Brightness and contrast of one picture, previewed by "&Pārbaudīt". The
// caller puts the picture into the working bitmap, shows the form modally
// and, on OK, takes what the preview image shows.
class TfmEffects : public QDialog {
    Q_OBJECT
public:
    explicit TfmEffects(QWidget* owner = nullptr);
    ~TfmEffects() override;

    // The picture the form was given; the previews never change it.
    QImage WorkingBitmap;
    // What the preview shows: the last previewed result, or the unchanged
    // picture when nothing was previewed.
    QImage PreviewBitmap() const;

    QWidget* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    QSlider* TrackBar1 = nullptr;   // contrast 0 to 20
    QSlider* TrackBar2 = nullptr;   // brightness -10 to 10
    QPushButton* Button1 = nullptr; // "&Pārbaudīt"
    QPushButton* Button2 = nullptr; // "Labi"

    void FormShow();
    void FormResize();
    void FormClose();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TfmEffects* fmEffects;

// The picture with brightness and then contrast applied, as "&Pārbaudīt"
// previews it.
QImage EffectsPreview(const QImage& picture, int contrast, int brightness);

// Runs the effects dialog on a picture; true, with the result in `picture`,
// when it closed with "Labi".
bool RunEffectsDialog(QWidget* owner, QImage& picture);
