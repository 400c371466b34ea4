#pragma once

#include <QWidget>

// The photo comparison window, shown beside the main window.
class TfmPhotos : public QWidget {
    Q_OBJECT
public:
    explicit TfmPhotos(QWidget* parent = nullptr);
};

extern TfmPhotos* fmPhotos;
