#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class THdbc;

// The change of the current user's password.
class TfmChangePass : public QDialog {
    Q_OBJECT
public:
    explicit TfmChangePass(QWidget* owner = nullptr);

    // The user's connection (the data module's unless set otherwise).
    THdbc* Hdbc1 = nullptr;

    // The checks and the change behind "Labi"; true when the password was
    // changed (the dialog then closes). Database errors propagate.
    bool ChangePassword();

    QLineEdit* Edit1 = nullptr; // old password
    QLineEdit* Edit2 = nullptr; // new password
    QLineEdit* Edit3 = nullptr; // new password again
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
};
