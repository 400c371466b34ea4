#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>
#include <memory>

class TDM1;

// A logged-in practice as the clinical dialogs find it: a program folder
// and the user "anna" with a profile folder in a temporary folder, the user's
// database made from the program's template, the data module pointed at it
// with the patient list open on one patient, and the user's settings holding
// the doctor's data and the mail settings.
class ClinicalPractice {
public:
    ClinicalPractice();
    ~ClinicalPractice();
    ClinicalPractice(const ClinicalPractice&) = delete;
    ClinicalPractice& operator=(const ClinicalPractice&) = delete;

    bool isValid() const { return m_valid; }
    QString programFolder() const { return m_dir.path(); }
    QString profileFolder() const;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Moves the user's database into the folder (a disk of the test's own),
    // which becomes the profile folder; the patient list opens again there.
    bool moveDatabaseTo(const QString& folder);

    // Runs one statement on a connection of its own, values bound in order.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid value.
    QVariant value(const QString& sql, const QVariantList& values = {});
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});

    int addPatient(const QString& first, const QString& last, const QString& socsec = QString(),
        const QString& rsource = QString());
    // Reopens the patient list on the patient.
    void showPatient(int pacid);
    // A check-up of the patient; its key.
    int addCheckup(int pacid, const QString& text, const QString& diagcode = QString());
    // Opens the check-up page's data set on the current patient's last check-up.
    void showCheckups();

    // The user's mail settings.
    void setMail(const QString& server, const QString& userId, const QString& returnAddr,
        const QString& subject = QStringLiteral("Paldies par pacientu"));

    int Pacid = 0;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDM1> m_module;
    QString m_database;
    bool m_valid = false;
};
