#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// A small list to pick one text from: a double click or the first button
// takes the chosen one, the second (or Esc) cancels.
class TfmPickList : public QDialog {
    Q_OBJECT
public:
    TfmPickList(const QString& caption, const QStringList& items, const QString& okText, const QString& cancelText,
        QWidget* owner = nullptr);

    QListWidget* lbItems = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    // The chosen text; empty when none is chosen.
    QString Chosen() const;
};
