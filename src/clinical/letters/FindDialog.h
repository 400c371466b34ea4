#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The find dialog: a text and "Meklēt tālāk", shown beside the window it
// searches without blocking it. Each press asks the owner to find the next
// hit; the owner decides where and how.
class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    // Shows the dialog with its top left corner at the point (kept on the
    // screen), the text selected for typing over.
    void Execute(const QPoint& topLeft);

    QLineEdit* edFind = nullptr;
    QPushButton* btFindNext = nullptr;
    QPushButton* btCancel = nullptr;

signals:
    void find();
};
