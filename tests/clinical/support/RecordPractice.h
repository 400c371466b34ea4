#pragma once

#include "core/print/repfunkc.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>

class TDM1;
class QWidget;

// A program folder of its own (the template and reference databases and the
// default laboratory catalogue copied from the built program, and the
// settings file beside them), a practice database made from the template,
// the data module (the program-wide DM1) pointed at both, a logged-in user
// and one patient current in the open patient list. Print settings come
// from the fixture.
class RecordPractice {
public:
    RecordPractice();
    ~RecordPractice();
    RecordPractice(const RecordPractice&) = delete;
    RecordPractice& operator=(const RecordPractice&) = delete;

    bool isValid() const { return m_valid; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString programFolder() const { return m_dir.path(); }

    // Statements on the practice database, values bound in order.
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant value(const QString& sql, const QVariantList& values = {});
    int count(const QString& sql, const QVariantList& values = {}) { return value(sql, values).toInt(); }

    int addPatient(const QString& first, const QString& last, const QString& socsec = QString(),
        const QDate& birth = QDate(), const QString& sex = QString());
    // Reopens the patient list and makes the patient current.
    void showPatient(int pacid);

    int Pacid = 0;
    PrintSettings Settings;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDM1> m_ownModule;
    QString m_previousUser;
    bool m_valid = false;
};

// Runs the action on the next modal dialog that opens (the real dialog a
// command shows), so that a test drives it as a user would. A dialog that
// the action leaves open is rejected, and after a few seconds without one
// any modal window is closed, so that a failing test ends instead of waiting.
void OnNextModal(std::function<void(QWidget* dialog)> action);
// Whether OnNextModal's action ran since it was set.
bool ModalActionRan();

// Prints to this PDF file whenever the printer set-up would be shown.
void PrintToPdf(const QString& path);
