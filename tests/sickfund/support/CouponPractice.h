#pragma once

#include "core/print/repfunkc.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>

class TDM1;
class TfmDialogDiagTree;
class QTimer;
class QWidget;

// A practice as the coupon dialogs meet it: a program folder of its own
// with the shipped reference database and the settings file, a practice
// database made from the template, the data module pointed at both with the
// coupon dialog registered on its openers, the user's settings with the
// doctor's and the fund's settings, the classifier dialog, and one patient
// current with the coupon page's data set open on him. Database errors that
// reach the application's handler are collected.
class CouponPractice {
public:
    CouponPractice();
    ~CouponPractice();
    CouponPractice(const CouponPractice&) = delete;
    CouponPractice& operator=(const CouponPractice&) = delete;

    bool isValid() const { return m_valid; }
    QString programFolder() const { return m_program.path(); }
    QString path(const QString& name) const { return m_data.filePath(name); }

    // Statements on the practice database, values bound in order.
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant value(const QString& sql, const QVariantList& values = {});
    int count(const QString& sql, const QVariantList& values = {}) { return value(sql, values).toInt(); }

    int addPatient(const QString& first, const QString& last, const QString& socsec, const QString& addrcode,
        const QString& sex = QStringLiteral("vīr"));
    // Makes the patient current and reopens the coupon page on him.
    void showPatient(int pacid);
    // Starts a new coupon row as the data module's opener has it when it
    // opens the dialog, without opening one.
    void startNewCoupon();
    // A stored coupon of the patient; its key.
    int addCoupon(int pacid, const QString& talnr, const QVariantMap& columns = {});
    void addManipulation(int sktid, const QString& code, int count);
    void addDoctor(const QString& last, const QString& first, const QString& pcode, const QString& spec,
        const QString& workcode);

    // The messages of the errors given to the application's handler.
    QStringList errors() const { return m_errors; }
    void clearErrors() { m_errors.clear(); }

    int Pacid = 0;
    PrintSettings Settings;

private:
    QTemporaryDir m_program;
    QTemporaryDir m_data;
    std::unique_ptr<TDM1> m_module;
    std::unique_ptr<TfmDialogDiagTree> m_classifier;
    std::function<void(std::exception_ptr)> m_previousHandler;
    QStringList m_errors;
    bool m_valid = false;
};

// Runs the action on the next modal dialog that opens while it lives
// (polling from the event loop), so that a test can drive a dialog that the
// program shows with exec(). The action gets the dialog's widget.
class OnNextModal {
public:
    explicit OnNextModal(std::function<void(QWidget*)> action);
    ~OnNextModal();
    OnNextModal(const OnNextModal&) = delete;
    OnNextModal& operator=(const OnNextModal&) = delete;

private:
    std::unique_ptr<QTimer> m_timer;
};
