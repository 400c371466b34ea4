#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class THdbc;

// A registered patient that resembles the one being added.
struct SimilarPatient {
    QString Last;
    QString First;
    QString Socsec;
    QString Address;
    int Pacid = 0;
};

// The patients whose personal code, surname and first name begin with the
// given texts (each condition only when its text is given; names in any
// case, Latvian letters included), sorted by surname. No condition: none,
// and nothing is asked of the database. The code is "-" when its field is
// empty. Throws EODBC.
QList<SimilarPatient> FindSimilarPatients(THdbc* hdbc, const QString& code, const QString& last, const QString& first);

enum class GuessedSex { None, Female, Male };
// From the first name's last letter: "a", "e" female; "o", "s", "š" male.
GuessedSex SexFromFirstName(const QString& first);

// The completion list of the first-name field: the file of first names
// that ships beside the program, one name a line.
QStringList LoadFirstNames();

// The check before a new patient is added: shows, as the user leaves each
// field, the patients already registered that match what was typed, so the
// same patient is not entered twice. OK adds the typed patient; "&Skatīt"
// names an existing one and closes with Cancel. The search runs on the
// connection the dialog is handed.
class TfmDlgAddPatient : public QDialog {
    Q_OBJECT
public:
    explicit TfmDlgAddPatient(THdbc& connection, QWidget* owner = nullptr);

    // What the data module reads after OK.
    QString Last() const;
    QString First() const;
    // As typed in the mask: six digits, "-", five digits.
    QString PersonalCode() const;
    bool IsMale() const;

    void OnFieldExit();
    void btFindClick();
    void btViewClick();
    void SetButtonState();
    void edFirstChange();
    void edPCodeChange();

    bool FindPressed = false;

    QLineEdit* edLast = nullptr;
    QLineEdit* edFirst = nullptr;
    QLineEdit* edPCode = nullptr;
    QRadioButton* rbSiev = nullptr;
    QRadioButton* rbViir = nullptr;
    QPushButton* btFind = nullptr;
    QPushButton* btView = nullptr;
    QPushButton* btAdd = nullptr;
    QPushButton* btCancel = nullptr;
    QTableWidget* asgAdd = nullptr;

signals:
    // "&Skatīt" chose the registered patient with this key, just before the
    // dialog closes: the owner moves its patient list to her.
    void existingPatientChosen(int pacid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void FillGrid(const QList<SimilarPatient>& patients);
    void SizeGridColumns();
    int SelectedKey() const;
    void SetDefaultButton(QPushButton* button);
    // The button Enter presses when no button has the focus; none when
    // neither a search nor an add is possible.
    QPushButton* DefaultButton() const;

    // While the code field hands the focus to the grid itself, after it
    // has searched already.
    bool m_suppressExit = false;
    THdbc& m_connection;
};
