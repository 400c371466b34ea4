#pragma once

#include <QWidget>

class QLabel;

// The splash form shown while the long-lived objects are created: no border,
// centred on the screen, one picture stretched over the whole client area.
class TfmFirstScreen : public QWidget {
    Q_OBJECT
public:
    explicit TfmFirstScreen(QWidget* parent = nullptr);

    // Shows the form and paints it at once, before the event loop runs.
    void ShowAndRepaint();

private:
    QLabel* Image1;
};
