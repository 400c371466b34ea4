#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class THdbc;

// The new-user wizard: the user's name, password, date format and photo
// folder; then the profile folder with a fresh practice database and
// prescription blanks, the user's row and first settings.
class TfmUserWizard : public QDialog {
    Q_OBJECT
public:
    explicit TfmUserWizard(QWidget* owner = nullptr);

    // The user's connection (the data module's unless set otherwise); it is
    // pointed at the new database.
    THdbc* Hdbc1 = nullptr;

    // The page checks behind "Nākošais": true when the wizard moved on.
    bool btNextClick();
    void btBackClick();
    // Makes the user; true when it is made and is now the current user.
    // On a failure to copy or to store the user's settings the wizard stays
    // on its last page; on a failure to enter the user it closes with Cancel.
    bool CreateUser();

    QStackedWidget* nbWizard = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btBack = nullptr;
    QPushButton* btNext = nullptr;
    QPushButton* btFinish = nullptr;
    QLineEdit* Edit1 = nullptr;     // user name
    QLineEdit* Edit4 = nullptr;     // first name
    QLineEdit* Edit5 = nullptr;     // surname
    QLineEdit* Edit2 = nullptr;     // password
    QLineEdit* Edit3 = nullptr;     // password again
    QComboBox* ComboBox1 = nullptr; // date format
    QLineEdit* Edit6 = nullptr;     // photo folder
    QPushButton* btBrowse = nullptr;
    QCheckBox* CheckBox1 = nullptr; // rename photos on adding
    QCheckBox* CheckBox2 = nullptr; // keep the old name in it
    QLabel* lbNotRecommended = nullptr;

signals:
    // The user's connection was put back on the previous user's database
    // after a failure: the main window reopens its patient list.
    void previousDatabaseRestored();

public slots:
    void btFinishClick();
    void btBrowseClick();
    void CheckBox1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString PageName() const;
    void ShowPage(int index);
    bool CheckNamePage();
    bool CheckPasswordPage();
    bool CopyBaseData(const QString& folder, QString* error);
    bool CheckExistingUserPassword(const QString& database);
    // The last user and the new user's first settings; throws ESettingsWrite.
    void WriteNewUserSettings(const QString& user);
};
