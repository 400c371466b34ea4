#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class QLabel;
class QPushButton;

// The maker's details shown by the About box. They are settings (section
// "About") so that a reseller can put in its own; the defaults stand here.
struct AboutDetails {
    QString Maker;
    QString Address;
    QString Phone;
    QString Web;
    QString EMail;

    static AboutDetails Read();
    QUrl WebUrl() const;
    QUrl MailUrl() const;
};

// The About box: the program's picture, its title with the version, the
// maker's details and two links. A click anywhere but on a link closes it.
class TfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget* owner = nullptr);

    void lbWebClick();
    void lbEMailClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addLabel(const QString& name, const QString& text, const QRect& geometry);
    QLabel* addLink(const QString& name, const QString& text, const QRect& geometry);

    AboutDetails m_details;
    QLabel* ProductName = nullptr;
    QLabel* lbWeb = nullptr;
    QLabel* lbEMail = nullptr;
    QPushButton* btClose = nullptr;
};
