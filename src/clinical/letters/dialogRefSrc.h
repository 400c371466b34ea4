#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class THdbc;

// The edit dialog of one reference source: name, e-mail and postal address.
// OK closes only with a name that is not empty, fits the patient's source
// column and is not taken by another source of the practice database; the
// fields are trimmed.
class TfmDialogRefSrc : public QDialog {
    Q_OBJECT
public:
    explicit TfmDialogRefSrc(THdbc& practice, QWidget* parent = nullptr);

    static const QString AddCaption;  // "Pievienot Uzziņu avotu"
    static const QString EditCaption; // "Rediģēt Uzziņu avotu"

    // The name being edited; empty while adding.
    QString OldName;

    QString SourceName() const;
    QString Email() const;
    QString Address() const;

    void FormShow();
    void Button1Click();
    bool HotKeyDown(QWidget* control, QKeyEvent* event);

    QLineEdit* Edit1 = nullptr;      // "&Vārds"
    QLineEdit* Edit2 = nullptr;      // "&E-pasts"
    QPlainTextEdit* Memo1 = nullptr; // "&Adrese"
    QPushButton* Button1 = nullptr;  // "Labi"
    QPushButton* Button2 = nullptr;  // "Atcelt"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse(const QString& message, QWidget* focus);

    THdbc& m_practice;
};
