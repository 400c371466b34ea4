#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>

class QLabel;
class QPushButton;
class QStatusBar;
class QToolButton;
class TCSpinEdit;
class TImage;
class TOEDataSet;
class TScrollBox;

// One photograph at a time: fitted to the window or zoomed with panning,
// turned, brightened or given contrast, saved, and printed with the
// patient's name. The caller creates it, calls ShowPhoto and frees it when
// ShowPhoto returns.
class TfmViewPhoto : public QDialog {
    Q_OBJECT
public:
    // The print names the current patient of the patient list.
    explicit TfmViewPhoto(const TOEDataSet& patients, QWidget* owner = nullptr);
    ~TfmViewPhoto() override;

    // Shows the picture (a copy of `bitmap` when given, else the file read
    // from `path`) fitted to the window and, when the viewer is not visible
    // yet, shows it modally until it closes. False, with nothing shown, when
    // the picture is empty or unreadable.
    bool ShowPhoto(const QString& path, const QImage* bitmap = nullptr);

    const QImage& Picture() const;
    QString FilePath() const;
    bool ZoomMode() const;

    QToolButton* btFakels = nullptr;
    QToolButton* btLeft = nullptr;
    QToolButton* btRight = nullptr;
    QToolButton* btEqually = nullptr;
    QToolButton* btMinus = nullptr;
    QToolButton* btPlus = nullptr;
    TCSpinEdit* edProcenti = nullptr;
    QPushButton* btEffects = nullptr;
    QPushButton* btLoad = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btSaveAs = nullptr;
    QPushButton* btPrint = nullptr;
    TScrollBox* sbPhoto = nullptr;
    TImage* Image1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void btFakelsClick();
    void btLeftClick();
    void btRightClick();
    void btEquallyClick();
    void btMinusClick();
    void btPlusClick();
    void edProcentiChange();
    void btEffectsClick();
    void btLoadClick();
    void btSaveClick();
    void btSaveAsClick();
    void btPrintClick();
    void FormResize();
    void Image1MouseDown(Qt::MouseButton button, QPoint position);
    void Image1MouseMove(Qt::MouseButtons buttons, QPoint position);
    void Image1MouseUp(Qt::MouseButton button, QPoint position);

    // Saves to a path, telling the user why when it fails.
    bool SaveTo(const QString& path);
    // Loads another file into the open viewer; a file that is no readable
    // picture is reported with its name.
    bool LoadFile(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void EnterFitMode();
    bool LayOut();
    void SetFilePath(const QString& path);

    const TOEDataSet& m_patients;
    QLabel* m_pathPanel = nullptr;
    bool m_panning = false;
    QPoint m_panStart;
};

extern TfmViewPhoto* fmViewPhoto;

// "Nepareizs foto formāts." and, on the next line, the file in quotes.
QString UnreadablePictureText(const QString& path);
