#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class THdbc;

// The login dialog: finds the user's database, connects the user's
// connection to it and checks the password.
class TfmParole : public QDialog {
    Q_OBJECT
public:
    // The result that asks the caller to make a new user (besides
    // Accepted = logged in and Rejected = give up).
    static constexpr int mrYes = 6;
    // What LogIn returns to keep the dialog open.
    static constexpr int StayOpen = -1;

    explicit TfmParole(QWidget* owner = nullptr);

    // The connection pointed at the user's database (the data module's
    // user connection unless set otherwise).
    THdbc* Hdbc1 = nullptr;

    // The check behind "Labi": the result to close with, or StayOpen.
    int LogIn();

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

public slots:
    void btOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool OpenUserDatabase(bool* found, QString* stored, int* result);
    void FocusUserName();
};
